// SPDX-License-Identifier: MIT
#include "platform/x11/XcbConnection.h"

#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>

using namespace brimlet;

// The atom-name cache against owners that offer thousands of made-up targets.
class TestXcbConnection final : public QObject {
    Q_OBJECT

private slots:
    void atomNamesStayBounded()
    {
        auto x = XcbConnection::open();
        QVERIFY(x);
        xcb_connection_t* peer = xcb_connect(nullptr, nullptr);
        QVERIFY(!xcb_connection_has_error(peer));
        // Three times the limit, so one list alone overflows the cache and a full answer cannot
        // rely on every name staying cached.
        const qsizetype offered = 3 * XcbConnection::atomCacheLimit;
        for (int round = 0; round < 2; ++round) {
            // A new owner each round, with names no one has used before.
            QList<xcb_intern_atom_cookie_t> cookies;
            QStringList expected;
            for (qsizetype i = 0; i < offered; ++i) {
                const QByteArray name =
                    "BRIMLET_TEST_TARGET_" + QByteArray::number(round) + '_' + QByteArray::number(i);
                expected.append(QString::fromLatin1(name));
                // All requests go out before the first reply is awaited, which spares a round trip
                // per name.
                cookies.append(xcb_intern_atom(peer, 0, uint16_t(name.size()), name.constData()));
            }
            QByteArray list;
            for (const xcb_intern_atom_cookie_t& cookie : std::as_const(cookies)) {
                xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(peer, cookie, nullptr);
                QVERIFY(reply);
                // Copied out because the reply is freed before the value is appended.
                const std::uint32_t atom = reply->atom;
                std::free(reply);
                // The list is packed 32-bit atoms in native byte order, in the same order as the
                // expected names.
                list.append(reinterpret_cast<const char*>(&atom), sizeof atom);
            }
            QCOMPARE(x->atomNames(list), expected);
            // The bound has to hold right after a list larger than the cache, in the second round
            // as well as the first.
            QVERIFY(x->cachedAtomCount() <= XcbConnection::atomCacheLimit);
        }
        // Interning still works once the cache has started over.
        const std::uint32_t targets = x->atom("TARGETS");
        QVERIFY(targets != XCB_NONE);
        // A list of one atom, four bytes long, resolves back to the name it was interned from.
        QCOMPARE(x->atomNames(QByteArray(reinterpret_cast<const char*>(&targets), sizeof targets)),
                 QStringList{QStringLiteral("TARGETS")});
        xcb_disconnect(peer);
    }
};

QTEST_GUILESS_MAIN(TestXcbConnection)
#include "TestXcbConnection.moc"
