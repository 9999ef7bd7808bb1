// SPDX-License-Identifier: MIT
#include "platform/x11/X11WindowHints.h"

#include "platform/x11/X11HotKeyRegistrar.h"

#include <QGuiApplication>
#include <QList>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace brimlet {

namespace {

// Sets window manager hints on Qt windows and reads the keyboard focus, over the X connection that
// Qt already uses. The free functions do the work and quietly do nothing, or return false, when
// the platform is not xcb or there is no connection. X11WindowSystem passes its calls on to them
// and to the scan code lookup. How a hint is set depends on whether the window is already visible.
struct FreeDeleter {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

// Waits for the server's answer. The 0 asks for the atom to be created if it does not exist, so
// XCB_ATOM_NONE here means that the request failed.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

void setSkipTaskbar(QWindow* window)
{
    if (!window || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) {
        return;
    }
    // winId() creates the native window if there is none yet, so the hint can be set before the
    // first show.
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const std::array<xcb_atom_t, 2> wanted{internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                           internAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    if (state == XCB_ATOM_NONE || wanted.at(0) == XCB_ATOM_NONE || wanted.at(1) == XCB_ATOM_NONE) {
        return;
    }

    if (window->isVisible()) {
        // A mapped window's state belongs to the window manager: ask it on the root window.
        const Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
        if (!geometry) {
            return;
        }
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = state;
        message.data.data32[0] = 1; // _NET_WM_STATE_ADD
        // One state message has room for two atoms, so both hints are added by a single request.
        message.data.data32[1] = wanted[0];
        message.data.data32[2] = wanted[1];
        message.data.data32[3] = 1; // from an application
        xcb_send_event(connection, 0, geometry->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection);
        return;
    }

    // Before mapping the client sets the property itself. Qt merges its own states (above,
    // modal…) into what it finds here when it maps the window, so ours stay.
    QList<xcb_atom_t> atoms;
    // Reads the states already set, at most 64 atoms, because the write below replaces the whole
    // property and would drop them.
    const Reply<xcb_get_property_reply_t> current(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 64), nullptr));
    // A property that is not set comes back with another type, and the list then starts empty.
    if (current && current->type == XCB_ATOM_ATOM && current->format == 32) {
        const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(current.get()));
        // The length is in bytes: 12 bytes are 3 atoms of 4 bytes each.
        const int count = xcb_get_property_value_length(current.get()) / int(sizeof(xcb_atom_t));
        atoms = QList<xcb_atom_t>(values, values + count);
    }
    for (const xcb_atom_t atom : wanted) {
        // Adding only what is absent makes a repeated call leave the list as it was.
        if (!atoms.contains(atom)) {
            atoms.append(atom);
        }
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.constData());
    xcb_flush(connection);
}

bool hasKeyboardFocus(QWindow* window)
{
    // The handle test comes first so that winId() below does not create a native window just to
    // answer this question.
    if (!window || !window->handle() || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return false;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) {
        return false;
    }
    const Reply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    // Only an exact match counts: focus on a child X window gives false.
    return focus && focus->focus == static_cast<xcb_window_t>(window->winId());
}

void X11WindowSystem::setSkipTaskbar(QWindow* window) const
{
    // The namespace is spelled out because the bare name would find this member and call it
    // without end.
    brimlet::setSkipTaskbar(window);
}

bool X11WindowSystem::hasKeyboardFocus(QWindow* window) const
{
    return brimlet::hasKeyboardFocus(window);
}

std::optional<quint32> X11WindowSystem::keyCodeForScanCode(quint32 scanCode) const
{
    return brimlet::keyCodeForScanCode(scanCode);
}

} // namespace brimlet
