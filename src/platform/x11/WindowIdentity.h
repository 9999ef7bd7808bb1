// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace brimlet {

class XcbConnection;

// The application a window belongs to, as its properties announce it: the application id
// is _GTK_APPLICATION_ID, else the desktop file named by _KDE_NET_WM_DESKTOP_FILE, else the
// WM_CLASS class.
struct WindowIdentity {
    std::optional<QString> id;
    std::optional<QString> wmClass;
    std::optional<QString> wmInstance; // the WM_CLASS instance, usually the program's name
    std::optional<QString> gtkId;      // _GTK_APPLICATION_ID as announced
    std::optional<QString> desktopId;  // the file id of _KDE_NET_WM_DESKTOP_FILE
    std::optional<std::uint32_t> pid;  // _NET_WM_PID

    // Every id the window reports for its application, each once.
    QStringList reportedIds() const;
    // Whether the window is one of this process's own.
    bool ours() const;

    // The identities of the windows, asked for all at once: one round trip for the list.
    static QList<WindowIdentity> of(XcbConnection& x, const QList<std::uint32_t>& windows);

    // The application id of the program owning a window that is usually no client window
    // itself (a selection owner): the _GTK_APPLICATION_ID or desktop file the window
    // announces, else that of the first client in _NET_CLIENT_LIST with the same
    // _NET_WM_PID, else the window's WM_CLASS class. None when none of these names one.
    static std::optional<QString> ofProcess(XcbConnection& x, std::uint32_t window);
};

} // namespace brimlet
