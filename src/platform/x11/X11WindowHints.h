// SPDX-License-Identifier: MIT
#pragma once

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

} // namespace brimlet
