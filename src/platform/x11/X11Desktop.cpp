// SPDX-License-Identifier: MIT
#include "platform/x11/X11Desktop.h"

#include "platform/x11/WindowIdentity.h"
#include "platform/x11/XcbConnection.h"

#include <QList>
#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <cstdlib>

namespace brimlet {

namespace {

// More clients than this is not a desktop anyone works at; the rest are not asked.
constexpr qsizetype maxClients = 1024;

void selectEvents(xcb_connection_t* c, std::uint32_t window, std::uint32_t mask)
{
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
}

} // namespace

X11Desktop::X11Desktop(DesktopEntries entries, QObject* parent)
    : QObject(parent)
    , m_entries(std::move(entries))
    , m_x(XcbConnection::open())
{
    if (!m_x)
        return;
    xcb_connection_t* c = m_x->get();
    m_activeAtom = m_x->atom("_NET_ACTIVE_WINDOW");
    // Selected before the first read, so a change right after it is not missed.
    selectEvents(c, m_x->root(), XCB_EVENT_MASK_PROPERTY_CHANGE);
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(c), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11Desktop::readEvents);
    activeWindowMoved();
}

X11Desktop::~X11Desktop() = default;

bool X11Desktop::isConnected() const
{
    return m_x != nullptr;
}

void X11Desktop::readEvents()
{
    xcb_connection_t* c = m_x->get();
    if (xcb_connection_has_error(c)) {
        // The server went away: nothing is frontmost, and the dead socket must not wake us.
        m_notifier->setEnabled(false);
        if (m_active != XCB_NONE || m_frontmost != FrontmostApp{}) {
            m_active = XCB_NONE;
            m_frontmost = {};
            emit frontmostChanged();
        }
        return;
    }
    bool moved = false;
    bool destroyed = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
        switch (event->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            moved = moved || (notify->window == m_x->root() && notify->atom == m_activeAtom);
            break;
        }
        case XCB_DESTROY_NOTIFY:
            destroyed = destroyed || reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == m_active;
            break;
        default:
            // Errors of a window that went away before its events were selected, and the
            // active window's other structure events.
            break;
        }
        std::free(event);
    }
    if (destroyed && !moved) {
        // The window manager usually names the next window at once; until then the root
        // still points at a window that no longer names an application.
        setActiveWindow(XCB_NONE);
    }
    if (moved)
        activeWindowMoved();
}

void X11Desktop::activeWindowMoved()
{
    const QList<uint32_t> active = m_x->values(m_x->root(), m_activeAtom, 4);
    setActiveWindow(active.isEmpty() ? XCB_NONE : active.first());
    // The replies may have brought events along that the socket no longer signals.
    if (xcb_connection_t* c = m_x->get(); !xcb_connection_has_error(c))
        QMetaObject::invokeMethod(this, &X11Desktop::readEvents, Qt::QueuedConnection);
}

void X11Desktop::setActiveWindow(std::uint32_t window)
{
    if (window == m_active && window != XCB_NONE)
        return;
    xcb_connection_t* c = m_x->get();
    if (m_active != XCB_NONE)
        selectEvents(c, m_active, XCB_EVENT_MASK_NO_EVENT);
    m_active = window;
    FrontmostApp app;
    QStringList ids;
    if (window != XCB_NONE) {
        // Only its destruction matters; a window already gone answers with an error event.
        selectEvents(c, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
        const WindowIdentity identity = WindowIdentity::of(*m_x, {window}).first();
        if (!identity.ours()) {
            app.bundleIdentifier = identity.id;
            ids = identity.reportedIds();
        }
        if (app.bundleIdentifier)
            app.name = m_entries.name(*app.bundleIdentifier);
        if (!app.name && !identity.ours())
            app.name = identity.wmClass;
    }
    xcb_flush(c);
    m_frontmostIds = ids;
    if (app == m_frontmost)
        return;
    m_frontmost = std::move(app);
    emit frontmostChanged();
}

std::optional<QString> X11Desktop::localizedName(const QString& bundleIdentifier) const
{
    if (!m_x || bundleIdentifier.isEmpty())
        return std::nullopt;
    QList<uint32_t> clients = m_x->values(m_x->root(), m_x->atom("_NET_CLIENT_LIST"), maxClients * 4);
    const QList<WindowIdentity> found = WindowIdentity::of(*m_x, clients);
    // The replies may have brought events along that the socket no longer signals.
    QMetaObject::invokeMethod(const_cast<X11Desktop*>(this), &X11Desktop::readEvents, Qt::QueuedConnection);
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
    QStringList reported{bundleIdentifier};
    if (m_frontmost.bundleIdentifier &&
        m_frontmost.bundleIdentifier->compare(bundleIdentifier, Qt::CaseInsensitive) == 0)
        reported = m_frontmostIds;
    QStringList result = reported;
    for (const QString& id : m_entries.idsForWindow(reported)) {
        if (!result.contains(id, Qt::CaseInsensitive))
            result.append(id);
    }
    result.removeIf([&](const QString& id) { return id.compare(bundleIdentifier, Qt::CaseInsensitive) == 0; });
    return result;
}

} // namespace brimlet
