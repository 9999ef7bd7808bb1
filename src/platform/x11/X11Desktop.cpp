// SPDX-License-Identifier: MIT
#include "platform/x11/X11Desktop.h"

#include "platform/x11/WindowIdentity.h"
#include "platform/x11/XcbConnection.h"

#include <QList>

#include <xcb/xcb.h>

namespace brimlet {

namespace {

// More clients than this is not a desktop anyone works at; the rest are not asked.
constexpr qsizetype maxClients = 1024;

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
    const WindowIdentity identity = WindowIdentity::of(*m_x, {active.first()}).first();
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
    const QList<WindowIdentity> found = WindowIdentity::of(*m_x, clients);
    for (const WindowIdentity& identity : found) {
        if (!identity.id || identity.id->compare(bundleIdentifier, Qt::CaseInsensitive) != 0)
            continue;
        if (std::optional<QString> name = m_entries.name(*identity.id))
            return name;
        return identity.wmClass;
    }
    return std::nullopt;
}

QStringList X11Desktop::aliases(const QString& bundleIdentifier) const
{
    return m_entries.idsForWindowClass(bundleIdentifier);
}

} // namespace brimlet
