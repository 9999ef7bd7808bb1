// SPDX-License-Identifier: MIT
#pragma once

#include "capture/FrontmostApp.h"
#include "capture/RunningApplications.h"
#include "desktop/DesktopEntries.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QSocketNotifier;

namespace brimlet {

class XcbConnection;

// Who is on the desktop, as the window manager announces it: the frontmost application
// (_NET_ACTIVE_WINDOW) and the running applications (_NET_CLIENT_LIST). A window's
// application id is its _GTK_APPLICATION_ID, else the desktop file named by
// _KDE_NET_WM_DESKTOP_FILE, else its WM_CLASS class; its name is the Name of the matching
// desktop entry, else the WM_CLASS class. Windows of this process are never frontmost:
// a hidden panel the window manager still names active stands for no application. The frontmost application follows the
// root's property changes and the active window's destruction as events, so asking for it costs no round trip; it is
// looked up again only when the active window changes. The running applications are read again on every call. Main
// thread only, with an event loop.
class X11Desktop final : public QObject, public RunningApplications {
    Q_OBJECT
public:
    explicit X11Desktop(DesktopEntries entries = DesktopEntries::fromEnvironment(), QObject* parent = nullptr);
    ~X11Desktop() override;

    // Whether an X server was reached; without one nothing is frontmost or running.
    bool isConnected() const;

    // The application of the active window; empty when no window is active.
    FrontmostApp frontmostApplication() const { return m_frontmost; }

    // The name of the first client window whose application id matches, ignoring case.
    std::optional<QString> localizedName(const QString& bundleIdentifier) const override;
    // The other ids an application id stands for: for the frontmost application every id
    // its window reports (class, instance, announced application ids), and for any id the
    // desktop entries whose windows report one of those ids.
    QStringList aliases(const QString& bundleIdentifier) const override;

signals:
    // The frontmost application is another one now.
    void frontmostChanged();

private:
    // Handles every event that has arrived, including those a reply brought along.
    void readEvents();
    // Reads _NET_ACTIVE_WINDOW and, when it names another window, that window's application.
    void activeWindowMoved();
    void setActiveWindow(std::uint32_t window);

    DesktopEntries m_entries;
    std::unique_ptr<XcbConnection> m_x;
    QSocketNotifier* m_notifier = nullptr;
    std::uint32_t m_activeAtom = 0;
    std::uint32_t m_active = 0; // the window whose application m_frontmost is
    FrontmostApp m_frontmost;
    QStringList m_frontmostIds; // every id the active window reports
};

} // namespace brimlet
