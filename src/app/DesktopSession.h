// SPDX-License-Identifier: MIT
#pragma once

#include "app/AppDelegate.h"

#include <memory>

namespace brimlet {

class AppDelegate;
class PlatformSession;
struct SessionReport;
class WindowSystem;

// What a session offers, as status reports it.
SessionReport sessionReportOf(const SessionProbe& probe);

// The real desktop the application runs on, as the session probe found it: its clipboard
// board, the desktop's idea of the frontmost and running applications, the hot-key
// service, the user's preferences and history. Nothing is opened until the model is first
// made, so a copy that hands over to a running one never touches the clipboard or the
// database. Outlives the delegate.
class DesktopSession final {
public:
    DesktopSession();
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // The environment the delegate is built with.
    AppEnvironment environment();
    // Polls at once whenever the clipboard publishes a new snapshot, so a copy is listed
    // within milliseconds, and whenever the frontmost application changes; the delegate's
    // timer runs only where the session cannot announce those.
    void connectChanges(AppDelegate& delegate);

private:
    // The session's answers once it is made, none before.
    class SessionWindows;

    std::unique_ptr<PlatformSession> m_platform;
    std::unique_ptr<SessionWindows> m_windows;
};

} // namespace brimlet
