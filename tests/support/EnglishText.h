// SPDX-License-Identifier: MIT
#pragma once

#include "text/UserText.h"

#include <QString>

#include <optional>

namespace brimlet {

// A sentence of the model or the desktop layers as the command line reads it; none for none.
inline std::optional<QString> englishOf(const std::optional<UserText>& text)
{
    return text ? std::optional<QString>(text->english()) : std::nullopt;
}

} // namespace brimlet
