// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <optional>

class QWindow;

namespace brimlet {

// What the window system answers about our own windows and the keys typed into them. The
// answers given here are those of a window system that tells nothing (Wayland, no session).
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Keeps one of our windows out of taskbars and pagers. Call it before every show: window
    // managers drop the hint while a window is hidden.
    virtual void setSkipTaskbar(QWindow* window) const { (void)window; }
    // Whether the window system has the keyboard on this window of ours now; false where it
    // cannot tell.
    virtual bool hasKeyboardFocus(QWindow* window) const
    {
        (void)window;
        return false;
    }
    // The key-position code of the letter or digit that a key event's native scan code types
    // without modifiers; none for other keys or where scan codes mean nothing to us. For
    // recording shortcuts.
    virtual std::optional<quint32> keyCodeForScanCode(quint32 scanCode) const
    {
        (void)scanCode;
        return std::nullopt;
    }
};

} // namespace brimlet
