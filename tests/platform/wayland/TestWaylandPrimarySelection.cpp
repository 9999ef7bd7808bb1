// SPDX-License-Identifier: MIT
#include "capture/PasteboardCapture.h"
#include "capture/PasteboardTypes.h"
#include "clip/Payloads.h"
#include "platform/wayland/WaylandClipboard.h"
#include "support/Peers.h"
#include "support/WriteAnswer.h"
#include "support/board/TestBoard.h"

#include <QProcess>
#include <QTest>

#include <memory>

using namespace brimlet;

namespace {

constexpr int waitMs = 5000;

// What wl-paste reads from a selection.
QByteArray paste(const QStringList& arguments)
{
    return runPeer("wl-paste", QStringList{"--no-newline"} + arguments, waitMs);
}

} // namespace

// The primary selection's board on a private headless sway or KWin: read only while watched,
// written at any time, and apart from the clipboard.
class TestWaylandPrimarySelection final : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_board = std::make_unique<WaylandClipboard>(Selection::primary);
        QVERIFY(m_board->start());
        QCOMPARE(m_board->access(), ClipboardAccess::standard);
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

    // Until watching begins the owner is asked for nothing.
    void unwatchedOwnerIsAskedNothing()
    {
        QProcess* owner = startOwner({"--primary", "text/plain;charset=utf-8:private selection", "sync/probe:x"});
        QCOMPARE(paste({"--primary", "--type", "sync/probe"}), QByteArray("x"));
        const QByteArray requests = requestsUntil(owner, "request sync/probe");
        QVERIFY(requests.contains("request sync/probe"));
        QVERIFY(!requests.contains("request text/plain"));
        QVERIFY(m_board->pasteboardItems()->isEmpty());
    }

    // What is selected when watching begins is shown without counting as a change.
    void selectionWhenWatchingBeginsIsNotAChange()
    {
        const qint64 before = m_board->changeCount();
        selectText("there before");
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

    // The password-manager hint keeps the content out of the primary selection too.
    void secretHintIsHonoured_data()
    {
        QTest::addColumn<QString>("hint");
        QTest::newRow("secret") << "x-kde-passwordManagerHint:secret";
        QTest::newRow("closed unwritten") << "x-kde-passwordManagerHint";
        QTest::newRow("name in capitals") << "X-KDE-PASSWORDMANAGERHINT:secret";
    }

    void secretHintIsHonoured()
    {
        QFETCH(QString, hint);
        m_board->setWatched(true);
        QProcess* owner = startOwner({"--primary", hint, "text/plain;charset=utf-8:hunter2", "sync/probe:x"});
        QCOMPARE(pollUntilChanged(*m_capture, waitMs).kind, PollOutcome::Kind::skipped);
        QVERIFY(m_board->types()->contains(concealedType));
        QCOMPARE(paste({"--primary", "--type", "sync/probe"}), QByteArray("x"));
        const QByteArray requests = requestsUntil(owner, "request sync/probe");
        QVERIFY(requests.contains("request " + hint.section(u':', 0, 0).toUtf8()));
        QVERIFY(!requests.contains("request text/plain"));
    }

    // Writing needs no watch, and leaves the clipboard alone.
    void writingWorksUnwatched()
    {
        m_peers.start("wl-copy", {"--foreground"}, "on the clipboard");
        QVERIFY(QTest::qWaitFor([] { return paste({}) == "on the clipboard"; }, waitMs));
        QVERIFY(m_capture->write({*textPayload("for the terminal", ClipKind::text)}));
        QVERIFY(writeHeld(*m_board, waitMs));
        QCOMPARE(paste({"--primary"}), QByteArray("for the terminal"));
        QCOMPARE(paste({}), QByteArray("on the clipboard"));
        QCOMPARE(m_capture->poll(false, {}, {}).kind, PollOutcome::Kind::skipped);
    }

    // The clipboard's board never sees the primary selection.
    void clipboardBoardIgnoresTheSelection()
    {
        WaylandClipboard clipboard;
        QVERIFY(clipboard.start());
        m_board->setWatched(true);
        const qint64 before = clipboard.changeCount();
        selectText("only selected");
        QCOMPARE(pollUntilChanged(*m_capture, waitMs).kind, PollOutcome::Kind::captured);
        QCOMPARE(clipboard.changeCount(), before);
    }

private:
    void selectText(const QByteArray& text)
    {
        // Our own owner: wl-copy finds no primary selection on KWin, which announces none
        // while it is empty. It says "ready" once the selection is set.
        const QString value = QString::fromUtf8(text);
        startOwner({"--primary", "text/plain;charset=utf-8:" + value, "UTF8_STRING:" + value});
        QVERIFY(m_ownerOutput.contains("ready\n"));
    }

    QProcess* startOwner(const QStringList& arguments)
    {
        QProcess* owner = m_peers.start(SELECTION_OWNER, arguments, {});
        m_ownerOutput.clear();
        readUntil(owner, m_ownerOutput, "ready\n", waitMs);
        return owner;
    }

    // What the owner printed up to a request of the test's own, which orders the others
    // before it ("ready" may come before or after the board's first request).
    QByteArray requestsUntil(QProcess* owner, const QByteArray& last)
    {
        readUntil(owner, m_ownerOutput, last, waitMs);
        return m_ownerOutput;
    }

    TestRunningApplications m_desktop;
    std::unique_ptr<WaylandClipboard> m_board;
    std::unique_ptr<PasteboardCapture> m_capture;
    Peers m_peers;
    QByteArray m_ownerOutput;
};

QTEST_GUILESS_MAIN(TestWaylandPrimarySelection)
#include "TestWaylandPrimarySelection.moc"
