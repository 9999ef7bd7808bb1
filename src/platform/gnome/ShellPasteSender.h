// SPDX-License-Identifier: MIT
#pragma once

#include "desktop/HandoffPasteSender.h"

namespace brimlet {

class ShellBridge;

// The paste keystroke on GNOME's Wayland session: once none of our windows has the keyboard,
// the extension types Control+V (Control+Shift+V into a terminal, by its app id) through a
// Clutter virtual keyboard into the focused window.
class ShellPasteSender final : public HandoffPasteSender {
public:
    explicit ShellPasteSender(ShellBridge& bridge);

    // Whether an app id is one of the terminals that paste the clipboard with Control+Shift+V.
    static bool isTerminal(const QString& appId);

private:
    bool working() const override;
    bool send() override;

    ShellBridge& m_bridge;
};

} // namespace brimlet
