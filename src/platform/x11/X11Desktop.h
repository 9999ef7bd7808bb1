// SPDX-License-Identifier: MIT
#pragma once

#include "capture/FrontmostApp.h"
#include "capture/RunningApplications.h"
#include "desktop/DesktopEntries.h"

#include <QString>

#include <memory>
#include <optional>

namespace brimlet {

class XcbConnection;

// Who is on the desktop, as the window manager announces it: the frontmost application
// (_NET_ACTIVE_WINDOW) and the running applications (_NET_CLIENT_LIST). A window's
// application id is its _GTK_APPLICATION_ID, else the desktop file named by
// _KDE_NET_WM_DESKTOP_FILE, else its WM_CLASS class; its name is the Name of the matching
// desktop entry, else the WM_CLASS class. Everything is read again on every call, so a
// closed or reused window is never answered from memory. Main thread only.
class X11Desktop final : public RunningApplications {
public:
    explicit X11Desktop(DesktopEntries entries = DesktopEntries::fromEnvironment());
    ~X11Desktop() override;

    // Whether an X server was reached; without one nothing is frontmost or running.
    bool isConnected() const;

    // The application of the active window; empty when no window is active.
    FrontmostApp frontmostApplication() const;

    // The name of the first client window whose application id matches, ignoring case.
    std::optional<QString> localizedName(const QString& bundleIdentifier) const override;
    // The desktop entries whose StartupWMClass is this window class.
    QStringList aliases(const QString& bundleIdentifier) const override;

private:
    DesktopEntries m_entries;
    std::unique_ptr<XcbConnection> m_x;
};

} // namespace brimlet
