// SPDX-License-Identifier: MIT
#include "capture/MemoryItem.h"
#include "capture/PasteboardCapture.h"
#include "capture/PasteboardTypes.h"
#include "capture/PasteboardWriter.h"
#include "clip/Payloads.h"
#include "platform/x11/X11Clipboard.h"
#include "platform/x11/X11Desktop.h"
#include "support/Peers.h"
#include "support/WriteAnswer.h"

#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace brimlet;

namespace {

constexpr int waitMs = 5000;

// What a requestor of the test's own reads from a selection.
QByteArray output(const QString& selection, const QStringList& arguments = {})
{
    return runPeer("xclip", QStringList{"-o", "-selection", selection} + arguments, waitMs);
}

} // namespace

// The PRIMARY board against real owners on a private X server: read only while watched,
// written at any time, and apart from CLIPBOARD.
class TestX11PrimarySelection final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // xsel offers UTF8_STRING only when the atom exists already, as it does on every
        // desktop but not on a fresh server.
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        std::free(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 11, "UTF8_STRING"), nullptr));
        xcb_disconnect(c);
    }

    void init()
    {
        m_board = std::make_unique<X11Clipboard>(Selection::primary);
        QVERIFY(m_board->isConnected());
        m_capture = std::make_unique<PasteboardCapture>(*m_board, m_desktop);
    }

    void cleanup()
    {
        m_peers.clear();
        m_capture.reset();
        m_board.reset();
    }

    void watchedSelectionIsRead()
    {
        m_board->setWatched(true);
        selectText("selected with the mouse");
        const PollOutcome outcome = pollUntilChanged(*m_capture, waitMs);
        QCOMPARE(outcome.kind, PollOutcome::Kind::captured);
        QCOMPARE(outcome.payloads.first().data, QByteArray("selected with the mouse"));
    }

    // Until watching begins the owner is asked nothing, not even its targets.
    void unwatchedOwnerIsAskedNothing()
    {
        QProcess* peer = startPeer({"--primary", "UTF8_STRING=private selection"});
        const QByteArray requests = requestsUntilSync(peer);
        QVERIFY(requests.contains("request SYNC_PROBE"));
        QVERIFY(!requests.contains("request TARGETS"));
        QVERIFY(!requests.contains("request UTF8_STRING"));
        QVERIFY(m_board->pasteboardItems()->isEmpty());
    }

    // What is selected when watching begins is shown without counting as a change.
    void selectionWhenWatchingBeginsIsNotAChange()
    {
        const qint64 before = m_board->changeCount();
        selectText("there before");
        // Unwatched, the owner change is published as unknown content.
        QVERIFY(QTest::qWaitFor([&] { return m_board->changeCount() != before; }, waitMs));
        m_capture = std::make_unique<PasteboardCapture>(*m_board, m_desktop);
        m_board->setWatched(true);
        QVERIFY(QTest::qWaitFor(
            [&] {
                const auto items = m_board->pasteboardItems();
                return items && !items->isEmpty() && items->first()->data(plainTextType) == "there before";
            },
            waitMs));
        QCOMPARE(m_capture->poll(false, {}, {}).kind, PollOutcome::Kind::unchanged);
        selectText("chosen later");
        QCOMPARE(pollUntilChanged(*m_capture, waitMs).payloads.first().data, QByteArray("chosen later"));
    }

    // The password-manager hint keeps the content out of PRIMARY as it does on CLIPBOARD.
    void secretHintIsHonoured_data()
    {
        QTest::addColumn<QString>("hint");
        QTest::newRow("secret") << "x-kde-passwordManagerHint=secret";
        QTest::newRow("empty") << "x-kde-passwordManagerHint=";
        QTest::newRow("name in capitals") << "X-KDE-PASSWORDMANAGERHINT=Secret";
    }

    void secretHintIsHonoured()
    {
        QFETCH(QString, hint);
        m_board->setWatched(true);
        QProcess* peer = startPeer({"--primary", hint, "UTF8_STRING=hunter2"});
        QCOMPARE(pollUntilChanged(*m_capture, waitMs).kind, PollOutcome::Kind::skipped);
        QVERIFY(m_board->types()->contains(concealedType));
        const QByteArray requests = requestsUntilSync(peer);
        QVERIFY(!requests.contains("request UTF8_STRING"));
    }

    // An excluded application's selection is not read while its window is active: its owner
    // is asked for TARGETS alone.
    void excludedActiveApplicationIsNeverRead()
    {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        const auto atom = [c](const char* name) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
                c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
            const xcb_atom_t result = reply ? reply->atom : XCB_NONE;
            std::free(reply);
            return result;
        };
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const xcb_window_t active = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, active, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        const QByteArray id = "org.keepassxc.KeePassXC";
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, active, atom("_GTK_APPLICATION_ID"), atom("UTF8_STRING"), 8,
                            static_cast<uint32_t>(id.size()), id.constData());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32, 1,
                            &active);
        xcb_flush(c);
        const auto cleanup = qScopeGuard([&] {
            xcb_delete_property(c, root, atom("_NET_ACTIVE_WINDOW"));
            xcb_disconnect(c);
        });
        QVERIFY(QTest::qWaitFor(
            [&] { return m_desktop.frontmostApplication().bundleIdentifier == QString::fromUtf8(id); }, waitMs));
        const QSet<QString> excluded{"org.keepassxc.keepassxc"};
        m_board->setWatched(true);
        QCOMPARE(m_capture->poll(false, m_desktop.frontmostApplication(), excluded).kind, PollOutcome::Kind::unchanged);

        QProcess* peer = startPeer({"--primary", "UTF8_STRING=hunter2"});
        PollOutcome outcome;
        QVERIFY(QTest::qWaitFor(
            [&] {
                outcome = m_capture->poll(false, m_desktop.frontmostApplication(), excluded);
                return outcome.kind != PollOutcome::Kind::unchanged;
            },
            waitMs));
        QCOMPARE(outcome.kind, PollOutcome::Kind::skipped);
        const QByteArray requests = requestsUntilSync(peer);
        QVERIFY(requests.contains("request TARGETS"));
        QVERIFY(!requests.contains("request UTF8_STRING"));
    }

    // Stopping the watch drops what was read and asks later owners nothing.
    void stoppingTheWatchForgetsTheSelection()
    {
        m_board->setWatched(true);
        selectText("seen while watched");
        QCOMPARE(pollUntilChanged(*m_capture, waitMs).kind, PollOutcome::Kind::captured);
        m_board->setWatched(false);
        QVERIFY(QTest::qWaitFor([&] { return m_board->pasteboardItems() == PasteboardItems(); }, waitMs));
        QProcess* peer = startPeer({"--primary", "UTF8_STRING=after the watch"});
        const QByteArray requests = requestsUntilSync(peer);
        QVERIFY(!requests.contains("request TARGETS"));
    }

    // Writing needs no watch, and leaves CLIPBOARD alone.
    void writingWorksUnwatched()
    {
        QProcess* clipboard = m_peers.start("xclip", {"-quiet", "-selection", "clipboard", "-i"}, "on the clipboard");
        QVERIFY(QTest::qWaitFor([] { return output("clipboard") == "on the clipboard"; }, waitMs));
        QVERIFY(m_capture->write({*textPayload("for the terminal", ClipKind::text)}));
        QVERIFY(writeHeld(*m_board, waitMs));
        QCOMPARE(output("primary"), QByteArray("for the terminal"));
        QCOMPARE(output("clipboard"), QByteArray("on the clipboard"));
        QCOMPARE(m_capture->poll(false, {}, {}).kind, PollOutcome::Kind::skipped);
        QCOMPARE(clipboard->state(), QProcess::Running);
    }

    // The CLIPBOARD board never sees the selection.
    void clipboardBoardIgnoresTheSelection()
    {
        X11Clipboard clipboard;
        QVERIFY(clipboard.isConnected());
        m_board->setWatched(true);
        const qint64 before = clipboard.changeCount();
        selectText("only selected");
        QCOMPARE(pollUntilChanged(*m_capture, waitMs).kind, PollOutcome::Kind::captured);
        QCOMPARE(clipboard.changeCount(), before);
    }

private:
    // xsel owns PRIMARY until it is killed, as a text selection in another program does.
    void selectText(const QByteArray& text)
    {
        m_peers.start("xsel", {"--nodetach", "--primary", "--input"}, text);
        QVERIFY(QTest::qWaitFor([&] { return output("primary") == text; }, waitMs));
    }

    QProcess* startPeer(const QStringList& arguments)
    {
        QProcess* peer = m_peers.start(CLIPBOARD_PEER, arguments, {});
        if (QTest::qWaitFor([peer] { return peer->canReadLine(); }, waitMs))
            peer->readLine();
        return peer;
    }

    // The requests the peer saw up to a final one of our own, which orders them all.
    QByteArray requestsUntilSync(QProcess* peer)
    {
        output("primary", {"-t", "SYNC_PROBE"});
        QByteArray seen;
        readUntil(peer, seen, "request SYNC_PROBE", waitMs);
        return seen;
    }

    X11Desktop m_desktop;
    std::unique_ptr<X11Clipboard> m_board;
    std::unique_ptr<PasteboardCapture> m_capture;
    Peers m_peers;
};

QTEST_GUILESS_MAIN(TestX11PrimarySelection)
#include "TestX11PrimarySelection.moc"
