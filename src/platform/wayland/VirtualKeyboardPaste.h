// SPDX-License-Identifier: MIT
#pragma once

#include "desktop/HandoffPasteSender.h"

#include <memory>

namespace brimlet {

// Pastes in a Wayland session through the compositor's zwp_virtual_keyboard_v1 (sway,
// Hyprland): a keyboard of our own, with a keymap of just the keys it presses, types Ctrl+V
// once none of our windows has the keyboard any more, so the compositor has handed it back
// to the window the user came from. Wayland names no windows and no application ids, so
// the target is always the window the keyboard returns to and terminals get Ctrl+V too.
// The compositor keeps this keyboard's modifiers apart from the physical keyboard's, so a
// key the user still holds does not change the chord. Own connection, main thread.
class VirtualKeyboardPaste final : public HandoffPasteSender {
public:
    VirtualKeyboardPaste();
    ~VirtualKeyboardPaste() override;

private:
    struct Connection;

    bool working() const override;
    bool send() override;

    std::unique_ptr<Connection> m_wayland;
};

} // namespace brimlet
