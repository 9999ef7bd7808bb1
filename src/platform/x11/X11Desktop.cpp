// SPDX-License-Identifier: MIT
#include "platform/x11/X11Desktop.h"

#include "platform/x11/XcbConnection.h"

#include <QList>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>

namespace brimlet {

namespace {

// More clients than this is not a desktop anyone works at; the rest are not asked.
constexpr qsizetype maxClients = 1024;
constexpr uint32_t maxPropertyLongs = 1024;

struct WindowIdentity {
    std::optional<QString> id;
    std::optional<QString> wmClass;
};

// WM_CLASS holds "instance\0class\0"; the class is what names the application.
std::optional<QString> classOf(const QByteArray& wmClass)
{
    const QList<QByteArray> parts = wmClass.split('\0');
    if (parts.size() < 2 || parts.at(1).isEmpty())
        return std::nullopt;
    return QString::fromUtf8(parts.at(1));
}

// Asks for the three identity properties of every window at once, then collects the
// replies: one round trip for the whole client list.
QList<WindowIdentity> identities(XcbConnection& x, const QList<uint32_t>& windows)
{
    xcb_connection_t* c = x.get();
    const std::array<xcb_atom_t, 3> properties{x.atom("_GTK_APPLICATION_ID"), x.atom("_KDE_NET_WM_DESKTOP_FILE"),
                                               XCB_ATOM_WM_CLASS};
    QList<std::array<xcb_get_property_cookie_t, 3>> cookies;
    for (const uint32_t window : windows) {
        std::array<xcb_get_property_cookie_t, 3> row{};
        for (size_t i = 0; i < properties.size(); ++i)
            row[i] = xcb_get_property(c, 0, window, properties[i], XCB_GET_PROPERTY_TYPE_ANY, 0, maxPropertyLongs);
        cookies.append(row);
    }
    QList<WindowIdentity> result;
    for (const auto& row : std::as_const(cookies)) {
        std::array<std::optional<QByteArray>, 3> values;
        for (size_t i = 0; i < row.size(); ++i) {
            xcb_get_property_reply_t* reply = xcb_get_property_reply(c, row[i], nullptr);
            if (reply && reply->type != XCB_NONE && reply->format == 8)
                values[i] = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                                       xcb_get_property_value_length(reply));
            std::free(reply);
        }
        WindowIdentity identity;
        identity.wmClass = values[2] ? classOf(*values[2]) : std::nullopt;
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

} // namespace

X11Desktop::X11Desktop(DesktopEntries entries)
    : m_entries(std::move(entries))
    , m_x(XcbConnection::open())
{
}

X11Desktop::~X11Desktop() = default;

bool X11Desktop::isConnected() const
{
    return m_x != nullptr;
}

FrontmostApp X11Desktop::frontmostApplication() const
{
    if (!m_x)
        return {};
    const QList<uint32_t> active = m_x->values(m_x->root(), m_x->atom("_NET_ACTIVE_WINDOW"), 4);
    if (active.isEmpty() || active.first() == XCB_NONE)
        return {};
    const WindowIdentity identity = identities(*m_x, {active.first()}).first();
    FrontmostApp app;
    app.bundleIdentifier = identity.id;
    if (identity.id)
        app.name = m_entries.name(*identity.id);
    if (!app.name)
        app.name = identity.wmClass;
    return app;
}

std::optional<QString> X11Desktop::localizedName(const QString& bundleIdentifier) const
{
    if (!m_x || bundleIdentifier.isEmpty())
        return std::nullopt;
    QList<uint32_t> clients = m_x->values(m_x->root(), m_x->atom("_NET_CLIENT_LIST"), maxClients * 4);
    const QList<WindowIdentity> found = identities(*m_x, clients);
    for (const WindowIdentity& identity : found) {
        if (!identity.id || identity.id->compare(bundleIdentifier, Qt::CaseInsensitive) != 0)
            continue;
        if (std::optional<QString> name = m_entries.name(*identity.id))
            return name;
        return identity.wmClass;
    }
    return std::nullopt;
}

} // namespace brimlet
