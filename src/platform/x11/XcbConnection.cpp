// SPDX-License-Identifier: MIT
#include "platform/x11/XcbConnection.h"

#include <QSet>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace brimlet {

// Turns raw xcb requests into values a caller can keep: atoms in both directions, property
// contents and a small helper window. Opening settles the connection and the root window once, and
// the later calls work on those two. Lookups by name and by atom fill both cache maps through
// remember, so an answer in one direction also serves the other without a round trip. xcb
// allocates its replies with malloc, so each helper copies what it needs and frees the reply
// before returning.
std::unique_ptr<XcbConnection> XcbConnection::open()
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns an object even when it fails, so the error has to be asked for, and the
    // failed object still needs a disconnect to release it.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Screens can only be reached by stepping: screenNumber 1 takes one step. Running past the
    // last screen leaves rem at 0, which the next check refuses.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<XcbConnection>(new XcbConnection(connection, screens.data->root));
}

XcbConnection::XcbConnection(xcb_connection_t* connection, std::uint32_t root)
    : m_connection(connection)
    , m_root(root)
{
}

XcbConnection::~XcbConnection()
{
    xcb_disconnect(m_connection);
}

std::uint32_t XcbConnection::atom(const QByteArray& name)
{
    if (const auto it = m_atoms.constFind(name); it != m_atoms.cend())
        return *it;
    // The 0 is only_if_exists, so the server creates an atom for a name it does not know yet.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(name.size()), name.constData()), nullptr);
    // A failure is not cached, so the next call asks the server again.
    if (!reply)
        return XCB_NONE;
    const std::uint32_t result = reply->atom;
    std::free(reply);
    remember(result, name);
    return result;
}

void XcbConnection::remember(std::uint32_t atom, const QByteArray& name)
{
    // Clipboard owners may offer any number of made-up targets; the cache starts over
    // rather than keep every name ever seen.
    if (m_names.size() >= atomCacheLimit) {
        // Both maps are emptied together so that neither direction keeps an entry the other has
        // lost.
        m_names.clear();
        m_atoms.clear();
    }
    m_atoms.insert(name, atom);
    m_names.insert(atom, QString::fromUtf8(name));
}

QStringList XcbConnection::atomNames(const QByteArray& atoms)
{
    // Four bytes make one atom and a trailing remainder is dropped: 10 bytes give 2 atoms.
    QList<std::uint32_t> list(atoms.size() / 4);
    if (!list.isEmpty())
        std::memcpy(list.data(), atoms.constData(), static_cast<size_t>(list.size()) * 4);
    // Ask for all unknown names at once, then collect the replies.
    QHash<std::uint32_t, QString> found;
    QList<std::pair<std::uint32_t, xcb_get_atom_name_cookie_t>> pending;
    for (const std::uint32_t value : std::as_const(list)) {
        // XCB_NONE names no atom, and asking for its name would only bring an error.
        if (value == XCB_NONE || found.contains(value))
            continue;
        if (const auto it = m_names.constFind(value); it != m_names.cend())
            found.insert(value, *it);
        else
            pending.append({value, xcb_get_atom_name(m_connection, value)});
    }
    for (const auto& [value, cookie] : pending) {
        xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(m_connection, cookie, nullptr);
        // An invalid atom brings an error instead of a reply; it is left out and the others still
        // resolve.
        if (!reply)
            continue;
        // The name in the reply has no terminating NUL, so its length is passed, and the copy is
        // made before the reply is freed.
        const QByteArray name(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
        std::free(reply);
        found.insert(value, QString::fromUtf8(name));
        remember(value, name);
    }
    QStringList names;
    QSet<QString> listed;
    // Walks the input list rather than the hash, which has no order, so names come out in the
    // property's order without repeats.
    for (const std::uint32_t value : std::as_const(list)) {
        if (const auto it = found.constFind(value); it != found.cend() && !listed.contains(*it)) {
            listed.insert(*it);
            names.append(*it);
        }
    }
    return names;
}

std::uint32_t XcbConnection::createWindow(std::uint32_t eventMask)
{
    const xcb_window_t window = xcb_generate_id(m_connection);
    // The values must stand in ascending order of their mask bits: override-redirect first, then
    // the event mask.
    const uint32_t values[] = {1, eventMask};
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK,
                      values);
    return window;
}

std::optional<QByteArray> XcbConnection::property(std::uint32_t window, std::uint32_t property, qsizetype limit)
{
    // The length is counted in 4-byte units, and the extra one covers a limit that is no multiple
    // of 4. A limit of 65536 asks for 16385 units, or 65540 bytes, so the length is checked again
    // below.
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(m_connection,
                               xcb_get_property(m_connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                                                static_cast<uint32_t>(limit / 4 + 1)),
                               nullptr);
    if (!reply)
        return std::nullopt;
    std::optional<QByteArray> result;
    const int length = xcb_get_property_value_length(reply);
    // Type NONE means there is no such property, and bytes_after above 0 means some of it was left
    // behind. A property that exists but is empty gives an empty array, not nullopt.
    if (reply->type != XCB_NONE && reply->bytes_after == 0 && length <= limit)
        result = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), length);
    std::free(reply);
    return result;
}

QList<std::uint32_t> XcbConnection::values(std::uint32_t window, std::uint32_t property, qsizetype limit)
{
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(m_connection,
                               xcb_get_property(m_connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                                                static_cast<uint32_t>(limit / 4)),
                               nullptr);
    if (!reply)
        return {};
    QList<std::uint32_t> result;
    // A missing property reports format 0, so it ends as an empty list too.
    if (reply->format == 32) {
        result.resize(xcb_get_property_value_length(reply) / 4);
        if (!result.isEmpty())
            std::memcpy(result.data(), xcb_get_property_value(reply), static_cast<size_t>(result.size()) * 4);
    }
    std::free(reply);
    return result;
}

} // namespace brimlet
