// SPDX-License-Identifier: MIT
#pragma once

#include "app/AppDelegate.h"

#include <memory>

namespace brimlet {

class AppDelegate;
class X11Clipboard;
class X11Desktop;

// The real desktop the application runs on: the X11 clipboard, the window manager's idea
// of the frontmost and running applications, the hot-key grabs, the user's preferences and
// history. Nothing is opened until the model is first made, so a copy that hands over to
// a running one never touches the clipboard or the database. Outlives the delegate.
class DesktopSession final {
public:
    DesktopSession();
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // The environment the delegate is built with.
    AppEnvironment environment();
    // Polls at once whenever the clipboard publishes a new snapshot, so a copy is listed
    // within milliseconds; the delegate's timer stays as the floor.
    void connectChanges(AppDelegate& delegate);

private:
    std::unique_ptr<X11Clipboard> m_board;
    std::unique_ptr<X11Desktop> m_desktop;
};

} // namespace brimlet
