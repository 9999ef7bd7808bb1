// SPDX-License-Identifier: MIT
#include "capture/MemoryItem.h"
#include "capture/PasteboardCapture.h"
#include "capture/PasteboardTypes.h"
#include "capture/PasteboardWriter.h"
#include "capture/PrivacyRules.h"
#include "clip/Payloads.h"
#include "platform/wayland/WaylandClipboard.h"
#include "platform/x11/NoisePng.h"
#include "support/Peers.h"
#include "support/WriteAnswer.h"
#include "support/board/TestBoard.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

using namespace brimlet;

namespace {

constexpr int waitMs = 5000;
constexpr int transferWaitMs = 15000;

// The result of textPayload is dereferenced unchecked, so pass only text that yields a payload.
ClipPayload textClip(const QString& text)
{
    return *textPayload(text, ClipKind::text);
}

// What wl-paste reads from the selection, or its list of types.
QByteArray paste(const QStringList& arguments)
{
    // Waiting here blocks the calling thread without running its event loop. When the selection is
    // our own, wl-paste can therefore finish only if the board serves it from another thread.
    QProcess wlPaste;
    // Without --no-newline wl-paste may add a line break to text, and the exact comparisons in the
    // tests would fail.
    wlPaste.start("wl-paste", QStringList{"--no-newline"} + arguments);
    // The result is ignored: after a timeout the caller gets whatever arrived so far, and its
    // comparison fails.
    wlPaste.waitForFinished(waitMs);
    return wlPaste.readAllStandardOutput();
}

// Asked through the probe, not wl-paste, which waits forever on an empty KWin clipboard.
bool selectionIsEmpty()
{
    QProcess probe;
    probe.start(SELECTION_PROBE, QStringList());
    probe.waitForFinished(waitMs);
    return probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 1;
}

// Linux keeps one directory per thread under /proc/self/task. Without the filter "." and ".."
// would be counted as two more threads.
int threadCount()
{
    return static_cast<int>(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace

// The board against real owners and requestors on a private headless sway, and KWin.
class TestWaylandClipboard final : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Whatever the previous test left on the clipboard is gone before the next board starts.
        QVERIFY(QTest::qWaitFor(selectionIsEmpty, waitMs));
        m_board = std::make_unique<WaylandClipboard>();
        QVERIFY(m_board->start());
        QCOMPARE(m_board->access(), ClipboardAccess::standard);
        // The capture is handed a reference to the board, so the board has to exist first and be
        // replaced only after the capture is gone.
        m_capture = std::make_unique<PasteboardCapture>(*m_board, m_desktop);
    }

    void cleanup()
    {
        // The peers go first, which ends the foreground wl-copy processes and their selections.
        // The capture goes before the board it refers to.
        m_peers.clear();
        m_capture.reset();
        m_board.reset();
    }

    // sway 1.7 offers the wlr protocol only; the probe agrees with the board.
    void bindsTheOfferedProtocol()
    {
        QCOMPARE(m_board->protocolName(), QString("wlr-data-control-unstable-v1"));
        QCOMPARE(waylandDataControlProtocol(), std::optional<QString>("wlr-data-control-unstable-v1"));
    }

    // Nothing on the clipboard is content that can be read: no types at all.
    void emptyClipboardIsReadable()
    {
        // An empty list is not the same as std::nullopt: the first says the clipboard was read and
        // holds nothing, the second is what a denied board returns.
        QCOMPARE(m_board->types(), QStringList());
        QCOMPARE(m_board->pasteboardItems(), PasteboardItems());
        QCOMPARE(m_capture->poll(false, {}, {}).kind, PollOutcome::Kind::unchanged);
    }

    // What is on the clipboard when the board starts is shown, but is not a change.
    void contentAtStartIsNotAChange()
    {
        // The board from init started on an empty clipboard, so it would count this copy as a
        // change. It is dropped, capture first, and a new one is started once the text is there.
        m_capture.reset();
        m_board.reset();
        startCopy({}, "there before");
        // Without this wait the new board could start before wl-copy owns the selection, and the
        // copy would then rightly count as a change.
        QVERIFY(QTest::qWaitFor([] { return !selectionIsEmpty(); }, waitMs));
        m_board = std::make_unique<WaylandClipboard>();
        QVERIFY(m_board->start());
        m_capture = std::make_unique<PasteboardCapture>(*m_board, m_desktop);
        // A started board need not have read the offer yet; the items are dereferenced only after
        // the types have a value.
        QVERIFY(QTest::qWaitFor([&] { return m_board->types().has_value(); }, waitMs));
        QCOMPARE(m_board->pasteboardItems()->first()->data(plainTextType), QByteArray("there before"));
        QCOMPARE(m_capture->poll(false, {}, {}).kind, PollOutcome::Kind::unchanged);
    }

    void copiesAreRecorded_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<ClipKind>("kind");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("text") << QStringList{} << QByteArray("Grüße aus dem Clipboard") << ClipKind::text
                              << QByteArray("Grüße aus dem Clipboard");
        // The kind follows from the content here: wl-copy gets no type argument, yet the text must
        // come out as a URL.
        QTest::newRow("link as text") << QStringList{} << QByteArray("https://example.com/a?b=c") << ClipKind::url
                                      << QByteArray("https://example.com/a?b=c");
        // The line ending belongs to the uri-list format and not to the link, so "\r\n" is in the
        // input but missing from the expected data.
        QTest::newRow("link as uri-list")
            << QStringList{"--type", "text/uri-list"} << QByteArray("https://example.com/page\r\n") << ClipKind::url
            << QByteArray("https://example.com/page");
    }

    void copiesAreRecorded()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(ClipKind, kind);
        QFETCH(QByteArray, data);
        // The spy is in place before the copy starts, so a snapshot published early is counted
        // too.
        QSignalSpy published(m_board.get(), &WaylandClipboard::snapshotPublished);
        startCopy(arguments, input);
        const PollOutcome outcome = pollUntilChanged();
        QCOMPARE(outcome.kind, PollOutcome::Kind::captured);
        QCOMPARE(outcome.payloads.size(), 1);
        QCOMPARE(outcome.payloads.first().kind, kind);
        QCOMPARE(outcome.payloads.first().data, data);
        // wl-copy's offer names no source, and the capture must leave the field unset instead of
        // guessing one.
        QVERIFY(!outcome.payloads.first().sourceApp);
        QTRY_VERIFY_WITH_TIMEOUT(published.count() > 0, waitMs);
    }

    void largePngThroughThePipe()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("noise.png");
        const QByteArray png = noisePng(path);
        QVERIFY(png.size() > 16 * 1000 * 1000);
        QVERIFY(png.size() <= 16 * 1024 * 1024);
        startCopy({"--type", "image/png"}, png);
        // 16 MB through a pipe may take the board's whole transfer limit (10 s) on a loaded
        // machine: the poll waits past it.
        const PollOutcome outcome = pollUntilChanged(transferWaitMs);
        QCOMPARE(outcome.kind, PollOutcome::Kind::captured);
        QCOMPARE(outcome.payloads.size(), 1);
        QCOMPARE(outcome.payloads.first().kind, ClipKind::image);
        QCOMPARE(outcome.payloads.first().type, QString("public.png"));
        QVERIFY(outcome.payloads.first().data == png);
    }

    void twoFilesAreTwoItems()
    {
        // One offer with two lines becomes two items and two payloads in the same order. The
        // escapes are decoded on the way: "first%20file" must arrive as "first file".
        startCopy({"--type", "text/uri-list"}, "file:///tmp/first%20file\r\nfile:///tmp/second\r\n");
        const PollOutcome outcome = pollUntilChanged();
        QCOMPARE(outcome.kind, PollOutcome::Kind::captured);
        QCOMPARE(m_board->pasteboardItems()->size(), 2);
        QCOMPARE(outcome.payloads.size(), 2);
        QCOMPARE(outcome.payloads.at(0).data, QByteArray("/tmp/first file"));
        QCOMPARE(outcome.payloads.at(1).data, QByteArray("/tmp/second"));
    }

    // Several types in one offer: the text, and the source the offer names for itself.
    void offerNamesItsSource()
    {
        // Each argument pairs a type with the value served for it. The unknown type in the offer
        // must not keep the text from being captured.
        startOwner({"org.nspasteboard.source:org.example.Editor", "text/plain;charset=utf-8:attributed",
                    "application/x-unknown:ignored"});
        const PollOutcome outcome = pollUntilChanged();
        QCOMPARE(outcome.kind, PollOutcome::Kind::captured);
        QCOMPARE(outcome.payloads.first().data, QByteArray("attributed"));
        QCOMPARE(outcome.payloads.first().sourceApp, QString("org.example.Editor"));
    }

    // The source type is read first: an excluded application's text is never asked for.
    void offerFromExcludedSourceIsSkipped()
    {
        const QSet<QString> excluded{"org.example.vault"};
        QCOMPARE(m_capture->poll(false, {}, excluded).kind, PollOutcome::Kind::unchanged);
        // Every line the owner prints counts: the board may ask before the owner says it is ready.
        QProcess* owner = m_peers.start(
            SELECTION_OWNER, {"org.nspasteboard.source:org.example.Vault", "text/plain:kept out", "sync/probe:x"});
        PollOutcome outcome;
        QVERIFY(QTest::qWaitFor(
            [&] { return (outcome = m_capture->poll(false, {}, excluded)).kind != PollOutcome::Kind::unchanged; },
            waitMs));
        QCOMPARE(outcome.kind, PollOutcome::Kind::skipped);
        QCOMPARE(m_board->pasteboardItems(), PasteboardItems());
        QCOMPARE(paste({"--type", "sync/probe"}), QByteArray("x"));
        QByteArray requests;
        QVERIFY(QTest::qWaitFor(
            [&] { return (requests += owner->readAllStandardOutput()).contains("request sync/probe"); }, waitMs));
        QVERIFY(requests.contains("request org.nspasteboard.source"));
        QVERIFY(!requests.contains("request text/plain"));
    }

    // The hint is read first; secret, or silent, means no content type is asked for at all.
    void hintKeepsTextUnread_data()
    {
        QTest::addColumn<QStringList>("offer");
        QTest::newRow("secret") << QStringList{"x-kde-passwordManagerHint:secret"};
        QTest::newRow("upper case") << QStringList{"x-kde-passwordManagerHint:SECRET"};
        QTest::newRow("text form with newline") << QStringList{"text/x-kde-passwordManagerHint:secret\n"};
        QTest::newRow("hint never written") << QStringList{"--hang", "x-kde-passwordManagerHint"};
        QTest::newRow("hint closed unwritten") << QStringList{"x-kde-passwordManagerHint"};
        QTest::newRow("hint of only NULs")
            << QStringList{"x-kde-passwordManagerHint:" + valueFile(QByteArray("\0\0", 2))};
        QTest::newRow("hint in UTF-16 LE")
            << QStringList{"x-kde-passwordManagerHint:" + valueFile(QByteArray("s\0e\0c\0r\0e\0t\0", 12))};
        QTest::newRow("hint in UTF-16 BE with mark")
            << QStringList{"x-kde-passwordManagerHint:" + valueFile(QByteArray("\xFE\xFF\0S\0e\0c\0r\0e\0t", 14))};
        QTest::newRow("hint name in capitals") << QStringList{"X-KDE-PASSWORDMANAGERHINT:secret"};
        QTest::newRow("transient by name") << QStringList{"org.nspasteboard.TransientType"};
    }

    void hintKeepsTextUnread()
    {
        QFETCH(QStringList, offer);
        // The text is offered in two forms, so a board that avoided only one of them would still
        // be caught by the check on the requests.
        QProcess* owner = startOwner(offer + QStringList{"text/plain;charset=utf-8:hunter2", "text/plain:hunter2"});
        QCOMPARE(pollUntilChanged().kind, PollOutcome::Kind::skipped);
        // The types still carry a privacy marker although the items are empty; that is how a
        // withheld copy differs from an empty clipboard.
        QVERIFY(hasPrivacyMarker(*m_board->types()));
        QVERIFY(m_board->pasteboardItems()->isEmpty());
        const QByteArray requests = owner->readAllStandardOutput();
        // This prefix matches the plain form and the one with a charset alike.
        QVERIFY(!requests.contains("request text/plain"));
    }

    void nonSecretHintIsRead()
    {
        // The counterpart of hintKeepsTextUnread: the hint being present is not enough to skip a
        // copy, its value decides.
        startOwner({"x-kde-passwordManagerHint:accepted", "text/plain:visible"});
        const PollOutcome outcome = pollUntilChanged();
        QCOMPARE(outcome.kind, PollOutcome::Kind::captured);
        QCOMPARE(outcome.payloads.first().data, QByteArray("visible"));
    }

    // An owner that never writes, writes without end or dies part way costs a bounded time
    // and gives nothing; the next copy is recorded.
    void badOwnerGivesNone_data()
    {
        QTest::addColumn<QStringList>("offer");
        QTest::newRow("never writes") << QStringList{"--hang", "text/plain;charset=utf-8"};
        QTest::newRow("writes forever") << QStringList{"--endless", "text/plain;charset=utf-8"};
        // The value is 65,536 bytes long and the owner exits after 4,096 of them. The part that
        // did arrive must not pass for the whole text.
        QTest::newRow("dies mid-write") << QStringList{"--die-after", "4096", "text/plain;charset=utf-8",
                                                       "text/plain;charset=utf-8:" + QString(64 * 1024, 'a')};
    }

    void badOwnerGivesNone()
    {
        QFETCH(QStringList, offer);
        const qint64 before = m_board->changeCount();
        startOwner(offer);
        // The count moves even when nothing could be read, so a failed copy is still noticed as a
        // change.
        QVERIFY(QTest::qWaitFor([&] { return m_board->changeCount() != before; }, waitMs));
        // Either result is accepted, no types at all or a list without a supported one; value_or
        // turns the first into an empty list.
        QVERIFY(!hasSupportedType(m_board->types().value_or(QStringList())));
        QVERIFY(m_capture->poll(false, {}, {}).kind != PollOutcome::Kind::captured);

        startCopy({}, "after the bad owner");
        PollOutcome outcome;
        // Waits for captured and not just for any change, since polls before the new copy is read
        // may report something else.
        QVERIFY(QTest::qWaitFor(
            [&] { return (outcome = m_capture->poll(false, {}, {})).kind == PollOutcome::Kind::captured; }, waitMs));
        QCOMPARE(outcome.payloads.first().data, QByteArray("after the bad owner"));
    }

    // An offer of thousands of types is read like any other: the types wanted are found
    // after all the others and read, and the same owner's next copy is recorded as soon as
    // it is made.
    void offerOfManyTypesIsRead()
    {
        QProcess* owner = startFlood({"--filler", "10000"});
        PollOutcome outcome;
        QVERIFY(QTest::qWaitFor(
            [&] { return (outcome = m_capture->poll(false, {}, {})).kind == PollOutcome::Kind::captured; }, waitMs));
        QCOMPARE(outcome.payloads.first().data, QByteArray("found among many"));
        nextCopyIsRecorded(owner);
    }

    // An offer whose type events outgrow the socket to the compositor at once, which it
    // gives up on us for not reading in time: the board follows the selection on a new
    // connection, and the next copy is recorded as soon as it is made.
    void boardOutlastsAFloodOfTypes() { nextCopyIsRecorded(startFlood({"--long-filler", "50000"})); }

    // A newer selection replaces the offer being read from an owner that never writes.    // A newer selection replaces
    // the offer being read from an owner that never writes.
    void newerCopyReplacesTheOneBeingRead()
    {
        // startOwner waits for the owner's first line of output before returning, so the wl-copy
        // below is the newer selection.
        startOwner({"--hang", "text/plain;charset=utf-8"});
        startCopy({}, "newer");
        QVERIFY(QTest::qWaitFor(
            [&] {
                const auto items = m_board->pasteboardItems();
                return items && items->size() == 1 && items->first()->data(plainTextType) == "newer";
            },
            waitMs));
    }

    // Selecting text fills the primary selection; only the next copy is a change.
    void primaryIsNeverRead()
    {
        const qint64 before = m_board->changeCount();
        // Our own owner: wl-copy finds no primary selection on KWin, which announces none
        // while it is empty.
        startOwner({"--primary", "text/plain;charset=utf-8:only selected", "UTF8_STRING:only selected"});
        startCopy({}, "copied");
        const PollOutcome outcome = pollUntilChanged();
        QCOMPARE(outcome.kind, PollOutcome::Kind::captured);
        QCOMPARE(outcome.payloads.first().data, QByteArray("copied"));
        QCOMPARE(m_board->changeCount(), before + 1);
    }

    // Clearing for a write leaves the other program's content served until we write.
    void preparingLeavesTheSelection()
    {
        startCopy({}, "still theirs");
        QCOMPARE(pollUntilChanged().kind, PollOutcome::Kind::captured);
        // The returned number is the board's new change count. Our side already shows an empty
        // list while the compositor still hands out the other program's text.
        const qint64 cleared = m_board->prepareForNewContents();
        QCOMPARE(m_board->changeCount(), cleared);
        QCOMPARE(m_board->types(), QStringList());
        QCOMPARE(paste({}), QByteArray("still theirs"));
    }

    void writtenTextIsServed()
    {
        QVERIFY(m_capture->write({textClip("written back")}));
        QVERIFY(writeHeld(*m_board, waitMs));
        const qint64 written = m_board->changeCount();
        QCOMPARE(m_capture->poll(false, {}, {}).kind, PollOutcome::Kind::skipped);

        const QStringList types = QString::fromUtf8(paste({"--list-types"})).split('\n', Qt::SkipEmptyParts);
        for (const char* expected : {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain",
                                     "me.zembrolastine.brimlet.restored", "org.nspasteboard.source"})
            QVERIFY2(types.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(!types.contains(concealedType));
        QCOMPARE(paste({}), QByteArray("written back"));
        QCOMPARE(paste({"--type", "org.nspasteboard.source"}), QByteArray("me.zembrolastine.brimlet"));
        // The compositor announced our own selection by now, and it is not a change.
        QCOMPARE(m_board->changeCount(), written);
        QCOMPARE(m_capture->poll(false, {}, {}).kind, PollOutcome::Kind::unchanged);
    }

    // Served without blocking the board: a requestor reading slowly gets all of it.
    void largeWriteIsServed()
    {
        QByteArray data(3 * 1024 * 1024 + 17, '\0');
        for (qsizetype i = 0; i < data.size(); ++i)
            data[i] = static_cast<char>(i * 7 % 251);
        ClipPayload image{ClipKind::image, "public.png", data, "PNG", "", std::nullopt};
        QVERIFY(m_capture->write({image}));
        QVERIFY(writeHeld(*m_board, waitMs));
        QVERIFY(paste({"--type", "image/png"}) == data);
        QVERIFY(!paste({"--list-types"}).contains("UTF8_STRING"));
    }

    void severalFilesAreServedAsOneList()
    {
        const ClipPayload first{ClipKind::file, "public.file-url", "/tmp/a b", "a b", "", std::nullopt};
        const ClipPayload second{ClipKind::file, "public.file-url", "/tmp/c", "c", "", std::nullopt};
        QVERIFY(m_capture->write({first, second}));
        QVERIFY(writeHeld(*m_board, waitMs));
        QCOMPARE(paste({"--type", "text/uri-list"}), QByteArray("file:///tmp/a%20b\r\nfile:///tmp/c\r\n"));
        QCOMPARE(paste({"--type", "x-special/gnome-copied-files"}),
                 QByteArray("copy\nfile:///tmp/a%20b\nfile:///tmp/c"));
        QCOMPARE(paste({"--type", "text/plain"}), QByteArray("/tmp/a b\n/tmp/c"));
    }

    // Another client's copy cancels our source; a later write takes the selection back.
    void anotherOwnerTakesOver()
    {
        QVERIFY(m_capture->write({textClip("ours")}));
        QVERIFY(writeHeld(*m_board, waitMs));
        QCOMPARE(m_capture->poll(false, {}, {}).kind, PollOutcome::Kind::skipped);
        startCopy({}, "theirs");
        const PollOutcome outcome = pollUntilChanged();
        QCOMPARE(outcome.kind, PollOutcome::Kind::captured);
        QCOMPARE(outcome.payloads.first().data, QByteArray("theirs"));
        QCOMPARE(paste({}), QByteArray("theirs"));
        QVERIFY(m_capture->write({textClip("ours again")}));
        QVERIFY(writeHeld(*m_board, waitMs));
        QCOMPARE(paste({}), QByteArray("ours again"));
        QCOMPARE(m_capture->poll(false, {}, {}).kind, PollOutcome::Kind::skipped);
    }

    void everyCopyIsPublished()
    {
        for (int i = 0; i < 10; ++i) {
            const QByteArray text = "copy " + QByteArray::number(i);
            startCopy({}, text);
            // Each copy is polled before the next one starts, because a newer selection replaces
            // the older and the skipped text could no longer be read.
            const PollOutcome outcome = pollUntilChanged();
            QCOMPARE(outcome.kind, PollOutcome::Kind::captured);
            QCOMPARE(outcome.payloads.first().data, text);
        }
    }

    // A socket that is not there, and no WAYLAND_DISPLAY at all: then a compositor that
    // happens to listen on the default name is not taken for the session's.
    void withoutCompositorTheBoardIsDenied_data()
    {
        QTest::addColumn<QByteArray>("display");
        QTest::newRow("missing socket") << QDir::temp().filePath("no-such-compositor").toUtf8();
        // An empty value stands for removing the variable, not for setting it to an empty string.
        QTest::newRow("unset") << QByteArray();
    }

    void withoutCompositorTheBoardIsDenied()
    {
        QFETCH(QByteArray, display);
        const QByteArray session = qgetenv("WAYLAND_DISPLAY");
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        // The test's own compositor also listens under the default name in this runtime folder.
        QTemporaryDir folder;
        // The Wayland client library falls back to "wayland-0" when WAYLAND_DISPLAY is unset, so
        // this link makes a live compositor reachable there. It points at the variable's value as
        // it is, which must be an absolute path for the link to lead to the socket.
        QVERIFY(QFile::link(QString::fromUtf8(session), folder.filePath("wayland-0")));
        qputenv("XDG_RUNTIME_DIR", folder.path().toUtf8());
        if (display.isEmpty())
            qunsetenv("WAYLAND_DISPLAY");
        else
            qputenv("WAYLAND_DISPLAY", display);
        // Results go into locals and the environment is restored before anything is checked. A
        // failing check returns from the function at once, and the tests after it would then run
        // with the wrong display.
        WaylandClipboard board;
        const bool started = board.start();
        const std::optional<QString> probed = waylandDataControlProtocol();
        qputenv("WAYLAND_DISPLAY", session);
        qputenv("XDG_RUNTIME_DIR", runtime);
        QVERIFY(!started);
        QCOMPARE(probed, std::nullopt);
        QCOMPARE(board.protocolName(), QString());
        QCOMPARE(board.access(), ClipboardAccess::denied);
        QCOMPARE(board.types(), std::nullopt);
        QVERIFY(!board.pasteboardItems());
        QVERIFY(!board.writeObjects({pasteboardItem(textClip("nowhere"))}));
    }

    // Last: it takes the compositor away. The board says denied and its thread ends
    // instead of spinning on the dead socket.
    void compositorGoneIsDenied()
    {
        const qint64 pid = qEnvironmentVariableIntValue("BRIMLET_TEST_COMPOSITOR_PID");
        // An unset or unreadable variable gives 0, and kill with 0 would signal the whole process
        // group, this test included.
        QVERIFY(pid > 0);
        QSignalSpy published(m_board.get(), &WaylandClipboard::snapshotPublished);
        // Counted while the board's thread still runs; the last check expects exactly one thread
        // fewer.
        const int threads = threadCount();
        // Qt Test runs the slots in the order they are declared, so a test added below this one
        // would have no compositor.
        QCOMPARE(::kill(static_cast<pid_t>(pid), SIGTERM), 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_board->access(), ClipboardAccess::denied, waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(published.count() > 0, waitMs);
        QCOMPARE(m_board->types(), std::nullopt);
        QCOMPARE(m_capture->poll(false, {}, {}).kind, PollOutcome::Kind::inaccessible);
        QVERIFY(!m_board->writeObjects({pasteboardItem(textClip("nowhere"))}));
        QTRY_COMPARE_WITH_TIMEOUT(threadCount(), threads - 1, waitMs);
    }

private:
    // wl-copy stays in the foreground so that cleanup can end it.
    QProcess* startCopy(const QStringList& arguments, const QByteArray& input)
    {
        return m_peers.start("wl-copy", QStringList{"--foreground"} + arguments, input);
    }

    // Starts an owner offering text after a flood of other types, able to copy again on a
    // line of input, and waits until its selection is set (or the compositor dropped it,
    // as it drops any client that does not read the flood in time, the owner too).
    QProcess* startFlood(const QStringList& filler)
    {
        QProcess* owner =
            m_peers.launch(SELECTION_OWNER, filler + QStringList{"--then", "the next copy",
                                                                 "text/plain;charset=utf-8:found among many"});
        [[maybe_unused]] const bool settled = QTest::qWaitFor(
            [owner] { return owner->canReadLine() || owner->state() == QProcess::NotRunning; }, 4 * waitMs);
        return owner;
    }

    // The next copy, by the flooding owner while it lives (a new client would be sent the
    // flood first), else by wl-copy once the owner is gone and its selection with it, is
    // recorded.
    void nextCopyIsRecorded(QProcess* owner)
    {
        QByteArray said;
        if (owner->state() == QProcess::Running) {
            owner->write("copy\n");
            owner->waitForBytesWritten(waitMs);
            [[maybe_unused]] const bool answered = QTest::qWaitFor(
                [&] {
                    said += owner->readAll();
                    return said.contains("copied") || owner->state() == QProcess::NotRunning;
                },
                waitMs);
        }
        if (!said.contains("copied"))
            startCopy({}, "the next copy");
        PollOutcome next;
        QVERIFY(QTest::qWaitFor(
            [&] {
                next = m_capture->poll(false, {}, {});
                return next.kind == PollOutcome::Kind::captured && next.payloads.first().data == "the next copy";
            },
            waitMs));
    }

    // "@path" of a file holding the bytes, for an owner's value that no argument can carry.
    QString valueFile(const QByteArray& bytes)
    {
        QFile file(m_files.filePath(QString::number(++m_fileCount)));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return u'@' + file.fileName();
    }

    // Starts the owner of this project and waits until its selection is set.
    QProcess* startOwner(const QStringList& arguments)
    {
        // The first line the owner prints is taken off its output here. On a timeout the owner is
        // returned all the same, and the caller's own checks have to fail.
        QProcess* owner = m_peers.start(SELECTION_OWNER, arguments);
        if (QTest::qWaitFor([owner] { return owner->canReadLine(); }, waitMs))
            owner->readLine();
        return owner;
    }

    PollOutcome pollUntilChanged(int timeoutMs = waitMs) { return brimlet::pollUntilChanged(*m_capture, timeoutMs); }

    QTemporaryDir m_files;
    int m_fileCount = 0;
    // The order matters: members are destroyed in reverse, so the capture goes before the board
    // and the applications it was given.
    TestRunningApplications m_desktop;
    std::unique_ptr<WaylandClipboard> m_board;
    std::unique_ptr<PasteboardCapture> m_capture;
    Peers m_peers;
};

// Without a GUI application Qt opens no display connection of its own, so losing the compositor
// affects only the board under test.
QTEST_GUILESS_MAIN(TestWaylandClipboard)
#include "TestWaylandClipboard.moc"
