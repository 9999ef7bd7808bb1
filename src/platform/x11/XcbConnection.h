// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

struct xcb_connection_t;

namespace brimlet {

// One connection to the X server with the helpers the board and the desktop lookups
// share: interned atoms (cached, since the server never forgets an atom), window
// properties and small helper windows. Used by one thread at a time.
class XcbConnection final {
public:
    // Connects to the display named by DISPLAY; null when there is none.
    static std::unique_ptr<XcbConnection> open();
    ~XcbConnection();
    XcbConnection(const XcbConnection&) = delete;
    XcbConnection& operator=(const XcbConnection&) = delete;

    xcb_connection_t* get() const { return m_connection; }
    std::uint32_t root() const { return m_root; }

    // How many atom names the cache keeps at most.
    static constexpr qsizetype atomCacheLimit = 1024;

    // The atom of a name, interned on first use.
    std::uint32_t atom(const QByteArray& name);
    // The names of a list of atoms as a property holds them (32-bit values).
    QStringList atomNames(const QByteArray& atoms);
    // Names the cache holds now.
    qsizetype cachedAtomCount() const { return m_names.size(); }
    // An unmapped input-only window selecting the given events.
    std::uint32_t createWindow(std::uint32_t eventMask);

    // A property's bytes, at most limit of them; none when it is missing or too long.
    std::optional<QByteArray> property(std::uint32_t window, std::uint32_t property, qsizetype limit = 65536);
    // A property holding 32-bit values (WINDOW, CARDINAL lists): those in its first limit
    // bytes, so a longer list is cut rather than lost; empty for any other format.
    QList<std::uint32_t> values(std::uint32_t window, std::uint32_t property, qsizetype limit = 65536);

private:
    XcbConnection(xcb_connection_t* connection, std::uint32_t root);
    void remember(std::uint32_t atom, const QByteArray& name);

    xcb_connection_t* m_connection;
    std::uint32_t m_root;
    QHash<QByteArray, std::uint32_t> m_atoms;
    QHash<std::uint32_t, QString> m_names;
};

} // namespace brimlet
