// SPDX-License-Identifier: MIT
#pragma once

#include <utility>

namespace brimlet {

// The change-notifying setter of the model and its parts: assigns the value and emits the
// owner's change signal, unless the value is equal to the one held, which announces nothing.
// True when it changed.
template <typename Owner, typename T, typename V>
bool assignAndAnnounce(Owner* owner, void (Owner::*changed)(), T& member, V&& value)
{
    if (member == value)
        return false;
    member = std::forward<V>(value);
    (owner->*changed)();
    return true;
}

} // namespace brimlet
