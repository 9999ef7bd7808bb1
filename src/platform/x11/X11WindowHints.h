// SPDX-License-Identifier: MIT
#pragma once

#include "session/WindowSystem.h"

class QWindow;

namespace brimlet {

// Keeps a window out of taskbars and pagers. Qt gives a tool window no such hint, so
// panels such as tint2 list the history panel as an application window. Must be called
// on a window that is about to be mapped (window managers drop the hint when a window is
// withdrawn, so before every show); a mapped window is asked for it through the window
// manager. Does nothing off X11.
void setSkipTaskbar(QWindow* window);

// Whether the X server has the keyboard focus on this window now. Qt reports a loss of the
// focus a moment late, and a window shown meanwhile may hold the focus already. False off
// X11 or when the server cannot be asked.
bool hasKeyboardFocus(QWindow* window);

// The X11 answers about our own windows: the hints and the focus above, and X keycodes as
// key positions.
class X11WindowSystem final : public WindowSystem {
public:
    void setSkipTaskbar(QWindow* window) const override;
    bool hasKeyboardFocus(QWindow* window) const override;
    std::optional<quint32> keyCodeForScanCode(quint32 scanCode) const override;
};

} // namespace brimlet
