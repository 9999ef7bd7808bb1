// SPDX-License-Identifier: MIT
#pragma once

#include "desktop/PasteSender.h"

#include <QElapsedTimer>
#include <QTimer>

namespace brimlet {

class ShellBridge;

// The paste keystroke on GNOME's Wayland session: once none of our windows has the keyboard,
// the extension types Control+V (Control+Shift+V into a terminal, by its app id) through a
// Clutter virtual keyboard into the focused window.
class ShellPasteSender final : public PasteSender {
public:
    explicit ShellPasteSender(ShellBridge& bridge);

    QString unavailableReason() const override;
    Window activeWindow() const override;
    void paste(Window target, Finished done) override;

    // Whether an app id is one of the terminals that paste the clipboard with Control+Shift+V.
    static bool isTerminal(const QString& appId);

    static constexpr int stepMs = 5;

private:
    void step();
    void finish(PasteOutcome outcome);

    ShellBridge& m_bridge;
    QTimer m_timer;
    Finished m_done;
    QElapsedTimer m_waiting;
    bool m_pending = false;
    bool m_handedBack = false;
};

} // namespace brimlet
