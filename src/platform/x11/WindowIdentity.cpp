// SPDX-License-Identifier: MIT
#include "platform/x11/WindowIdentity.h"

#include "desktop/DesktopEntries.h"
#include "platform/x11/XcbConnection.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace brimlet {

namespace {

// More clients than this is not a desktop anyone works at; the rest are not asked.
constexpr qsizetype maxClients = 1024;
// Counted in 32-bit units, as xcb_get_property expects, so at most 1024 * 4 = 4096 bytes of a
// property are read and a longer one is cut there.
constexpr uint32_t maxPropertyLongs = 1024;

// WM_CLASS holds "instance\0class\0"; the class is what names the application.
std::optional<QString> classOf(const QByteArray& wmClass, int part = 1)
{
    // An instance "xterm" and a class "XTerm", each ended by a NUL, split into "xterm", "XTerm"
    // and an empty tail: part 0 is the instance, part 1 the class. The size check vouches for
    // these two only, so part must be 0 or 1.
    const QList<QByteArray> parts = wmClass.split('\0');
    if (parts.size() < 2 || parts.at(part).isEmpty())
        return std::nullopt;
    return QString::fromUtf8(parts.at(part));
}

// One 32-bit value of each window's property, asked for all at once.
QList<std::optional<uint32_t>> cardinals(XcbConnection& x, const QList<uint32_t>& windows, xcb_atom_t property)
{
    xcb_connection_t* c = x.get();
    QList<xcb_get_property_cookie_t> cookies;
    // Every request goes out before the first reply is read, so the wait does not grow with the
    // number of windows.
    for (const uint32_t window : windows)
        cookies.append(xcb_get_property(c, 0, window, property, XCB_ATOM_CARDINAL, 0, 1));
    QList<std::optional<uint32_t>> result;
    for (const xcb_get_property_cookie_t cookie : std::as_const(cookies)) {
        std::optional<uint32_t> value;
        // A window already gone gives no reply; a property of another type comes back without a
        // value, which the length check catches.
        if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
            if (reply->format == 32 && xcb_get_property_value_length(reply) >= 4) {
                uint32_t v = 0;
                std::memcpy(&v, xcb_get_property_value(reply), sizeof v);
                value = v;
            }
            std::free(reply);
        }
        // Appended even when empty, because callers match results to windows by position.
        result.append(value);
    }
    return result;
}

} // namespace

QList<WindowIdentity> WindowIdentity::of(XcbConnection& x, const QList<std::uint32_t>& windows)
{
    xcb_connection_t* c = x.get();
    // The order fixes the indexes used below: 0 and 1 are the announced ids, 2 is WM_CLASS.
    const std::array<xcb_atom_t, 3> properties{x.atom("_GTK_APPLICATION_ID"), x.atom("_KDE_NET_WM_DESKTOP_FILE"),
                                               XCB_ATOM_WM_CLASS};
    const QList<std::optional<uint32_t>> pids = cardinals(x, windows, x.atom("_NET_WM_PID"));
    QList<std::array<xcb_get_property_cookie_t, 3>> cookies;
    for (const uint32_t window : windows) {
        std::array<xcb_get_property_cookie_t, 3> row{};
        for (size_t i = 0; i < properties.size(); ++i)
            row[i] = xcb_get_property(c, 0, window, properties[i], XCB_GET_PROPERTY_TYPE_ANY, 0, maxPropertyLongs);
        cookies.append(row);
    }
    QList<WindowIdentity> result;
    qsizetype index = 0;
    for (const auto& row : std::as_const(cookies)) {
        std::array<std::optional<QByteArray>, 3> values;
        for (size_t i = 0; i < row.size(); ++i) {
            xcb_get_property_reply_t* reply = xcb_get_property_reply(c, row[i], nullptr);
            // An unset property has type NONE and leaves the value disengaged, while one set to
            // nothing gives an empty array, hence the isEmpty checks below. The bytes are copied,
            // since the reply is freed next.
            if (reply && reply->type != XCB_NONE && reply->format == 8)
                values[i] = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                                       xcb_get_property_value_length(reply));
            std::free(reply);
        }
        WindowIdentity identity;
        identity.wmClass = values[2] ? classOf(*values[2]) : std::nullopt;
        identity.wmInstance = values[2] ? classOf(*values[2], 0) : std::nullopt;
        identity.pid = pids.at(index++);
        if (values[0] && !values[0]->isEmpty())
            identity.gtkId = QString::fromUtf8(*values[0]);
        if (values[1] && !DesktopEntries::fileId(QString::fromUtf8(*values[1])).isEmpty())
            identity.desktopId = DesktopEntries::fileId(QString::fromUtf8(*values[1]));
        // The first usable source wins: without a GTK id, a desktop file "/opt/editor.desktop"
        // beats the class "Xeditor" and id becomes "editor". With neither announced, id equals
        // wmClass, which is how ofProcess tells a bare class from an announced id.
        if (values[0] && !values[0]->isEmpty())
            identity.id = QString::fromUtf8(*values[0]);
        else if (values[1] && !DesktopEntries::fileId(QString::fromUtf8(*values[1])).isEmpty())
            identity.id = DesktopEntries::fileId(QString::fromUtf8(*values[1]));
        else
            identity.id = identity.wmClass;
        result.append(identity);
    }
    return result;
}

QStringList WindowIdentity::reportedIds() const
{
    QStringList ids;
    // id repeats one of the later fields, and class and instance may differ only in case: "Editor"
    // and "editor" yield one entry, in the spelling met first.
    for (const std::optional<QString>& reported : {id, gtkId, desktopId, wmClass, wmInstance}) {
        if (reported && !reported->isEmpty() && !ids.contains(*reported, Qt::CaseInsensitive))
            ids.append(*reported);
    }
    return ids;
}

bool WindowIdentity::ours() const
{
    // A window without a pid counts as foreign.
    return pid && *pid == static_cast<std::uint32_t>(QCoreApplication::applicationPid());
}

std::optional<QString> WindowIdentity::ofProcess(XcbConnection& x, std::uint32_t window)
{
    // An id the window announces outright beats the process's clients; its mere WM_CLASS
    // does not, since toolkits give hidden helper windows a class of their own.
    const WindowIdentity own = WindowIdentity::of(x, {window}).first();
    if (own.ours())
        return std::nullopt;
    if (own.id && own.id != own.wmClass)
        return own.id;
    const xcb_atom_t pidAtom = x.atom("_NET_WM_PID");
    const std::optional<uint32_t> pid = cardinals(x, {window}, pidAtom).first();
    // Two missing pids compare equal in the loop below, so without this return any client lacking
    // _NET_WM_PID would pass for the same program.
    if (!pid || *pid == 0)
        return own.id;
    const QList<uint32_t> clients = x.values(x.root(), x.atom("_NET_CLIENT_LIST"), maxClients * 4);
    const QList<std::optional<uint32_t>> pids = cardinals(x, clients, pidAtom);
    QList<uint32_t> same;
    for (qsizetype i = 0; i < clients.size(); ++i) {
        if (pids.at(i) == pid)
            same.append(clients.at(i));
    }
    // Only clients sharing the pid are asked for their full identity; the first in list order that
    // has an id decides.
    for (const WindowIdentity& identity : WindowIdentity::of(x, same)) {
        if (identity.id)
            return identity.id;
    }
    return own.id;
}

} // namespace brimlet
