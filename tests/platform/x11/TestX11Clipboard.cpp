// SPDX-License-Identifier: MIT
#include "NoisePng.h"
#include "capture/MemoryItem.h"
#include "capture/PasteboardCapture.h"
#include "capture/PasteboardTypes.h"
#include "capture/PasteboardWriter.h"
#include "capture/PrivacyRules.h"
#include "clip/Payloads.h"
#include "platform/x11/X11Clipboard.h"
#include "platform/x11/X11Desktop.h"
#include "support/Peers.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

using namespace brimlet;

namespace {

constexpr int waitMs = 5000;
constexpr int transferWaitMs = 15000;

// The current owner of a selection, asked on a connection of the test's own.
xcb_window_t selectionOwner(const QByteArray& selection)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(selection.size()), selection.constData()), nullptr);
    xcb_window_t owner = XCB_NONE;
    if (atom) {
        if (xcb_get_selection_owner_reply_t* reply =
                xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr)) {
            owner = reply->owner;
            std::free(reply);
        }
        std::free(atom);
    }
    xcb_disconnect(c);
    return owner;
}

xcb_window_t clipboardOwner()
{
    return selectionOwner("CLIPBOARD");
}

xcb_atom_t atom(xcb_connection_t* c, const QByteArray& name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.constData()), nullptr);
    const xcb_atom_t result = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return result;
}

ClipPayload textClip(const QString& text)
{
    return *textPayload(text, ClipKind::text);
}

} // namespace

// The board against real owners and requestors on a private X server.
class TestX11Clipboard final : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Whatever the previous test left on the clipboard is gone before the next board starts.
        QVERIFY(QTest::qWaitFor([] { return clipboardOwner() == XCB_NONE; }, waitMs));
        m_board = std::make_unique<X11Clipboard>();
        QVERIFY(m_board->isConnected());
        QCOMPARE(m_board->access(), ClipboardAccess::standard);
        m_capture = std::make_unique<PasteboardCapture>(*m_board, m_desktop);
    }

    void cleanup()
    {
        m_peers.clear();
        m_capture.reset();
        m_board.reset();
    }

    // Nothing on the clipboard is content that can be read: no types at all.
    void emptyClipboardIsReadable()
    {
        QCOMPARE(m_board->types(), QStringList());
        QCOMPARE(m_board->pasteboardItems(), PasteboardItems());
        QCOMPARE(m_capture->poll(false, {}, {}).kind, PollOutcome::Kind::unchanged);
    }

    void textFromPeers_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("xclip") << "xclip" << QStringList{"-quiet", "-selection", "clipboard", "-i"};
        QTest::newRow("xsel") << "xsel" << QStringList{"--nodetach", "--clipboard", "--input"};
    }

    void textFromPeers()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QSignalSpy published(m_board.get(), &X11Clipboard::snapshotPublished);
        const QString text = QString::fromUtf8("Grüße aus dem Clipboard");
        m_peers.start(program, arguments, text.toUtf8());
        const PollOutcome outcome = pollUntilChanged();
        QCOMPARE(outcome.kind, PollOutcome::Kind::captured);
        QCOMPARE(outcome.payloads.size(), 1);
        QCOMPARE(outcome.payloads.first().kind, ClipKind::text);
        QCOMPARE(outcome.payloads.first().data, text.toUtf8());
        QTRY_VERIFY_WITH_TIMEOUT(published.count() > 0, waitMs);
    }

    // Concealed by the password-manager hint or marked by name: the text is never asked for.
    // A hint that gives no value may be secret too.
    void markedContentIsNeverFetched_data()
    {
        QTest::addColumn<QStringList>("offer");
        QTest::addColumn<QString>("marker");
        const QString hint = QStringLiteral("x-kde-passwordManagerHint");
        QTest::newRow("hint") << QStringList{hint + "=secret"} << concealedType;
        QTest::newRow("text hint") << QStringList{"text/x-kde-passwordManagerHint=secret"} << concealedType;
        QTest::newRow("hint name in capitals") << QStringList{"X-KDE-PASSWORDMANAGERHINT=secret"} << concealedType;
        QTest::newRow("empty hint") << QStringList{hint + "="} << concealedType;
        QTest::newRow("hint of one NUL") << QStringList{hint + "=" + valueFile(QByteArray("\0", 1))} << concealedType;
        QTest::newRow("hint in UTF-16 LE with mark")
            << QStringList{hint + "=" + valueFile(QByteArray("\xFF\xFEs\0e\0c\0r\0e\0t\0", 14))} << concealedType;
        QTest::newRow("hint in UTF-16 BE")
            << QStringList{hint + "=" + valueFile(QByteArray("\0S\0E\0C\0R\0E\0T", 12))} << concealedType;
        QTest::newRow("hint refused") << QStringList{"--refuse", hint} << concealedType;
        QTest::newRow("hint never answered") << QStringList{"--hang-on", hint} << concealedType;
        QTest::newRow("transient by name")
            << QStringList{"org.nspasteboard.TransientType="} << QString("org.nspasteboard.TransientType");
        QTest::newRow("our own write-back") << QStringList{restoredType + "="} << restoredType;
    }

    void markedContentIsNeverFetched()
    {
        QFETCH(QStringList, offer);
        QFETCH(QString, marker);
        QProcess* peer = startPeer(offer + QStringList{"UTF8_STRING=hunter2", "text/plain;charset=utf-8=hunter2"});
        QCOMPARE(pollUntilChanged().kind, PollOutcome::Kind::skipped);
        QVERIFY(m_board->types()->contains(marker));
        QVERIFY(m_board->pasteboardItems()->isEmpty());
        const QByteArray requests = requestsUntilSync(peer);
        QVERIFY(requests.contains("request SYNC_PROBE"));
        QVERIFY(!requests.contains("request UTF8_STRING"));
        QVERIFY(!requests.contains("request text/plain"));
    }

    // Atoms the server never made, and None, among the TARGETS are passed over.
    void garbageTargetsAreSkipped()
    {
        startPeer({"--garbage-targets", "UTF8_STRING=still readable"});
        const PollOutcome outcome = pollUntilChanged();
        QCOMPARE(outcome.kind, PollOutcome::Kind::captured);
        QCOMPARE(outcome.payloads.first().data, QByteArray("still readable"));
        QCOMPARE(m_board->types(), QStringList({plainTextType}));
    }

    void nonSecretHintIsCaptured()
    {
        startPeer({"x-kde-passwordManagerHint=accepted", "UTF8_STRING=visible"});
        const PollOutcome outcome = pollUntilChanged();
        QCOMPARE(outcome.kind, PollOutcome::Kind::captured);
        QCOMPARE(outcome.payloads.first().data, QByteArray("visible"));
    }

    void sourceTargetAttributesTheContent()
    {
        startPeer({"org.nspasteboard.source=org.example.Editor", "UTF8_STRING=attributed"});
        const PollOutcome outcome = pollUntilChanged();
        QCOMPARE(outcome.kind, PollOutcome::Kind::captured);
        QCOMPARE(outcome.payloads.first().sourceApp, QString("org.example.Editor"));
    }

    // A selection owner without a source target is attributed to the application its window
    // announces, else to the client window of its process, as _NET_WM_PID tells.
    void ownerAttributesTheContent_data()
    {
        QTest::addColumn<QStringList>("offer");
        QTest::addColumn<QString>("sourceApp");
        QTest::addColumn<QByteArray>("source");
        QTest::newRow("client of the same process")
            << QStringList{"--pid", "4242"} << QString("Owner App") << QByteArray("org.example.Owner");
        QTest::newRow("owner window names itself") << QStringList{"--app-id", "org.example.Self", "--pid", "4242"}
                                                   << QString("org.example.Self") << QByteArray("org.example.Self");
        QTest::newRow("owner window's class yields to its process")
            << QStringList{"--wm-class", "Helper", "--pid", "4242"} << QString("Owner App")
            << QByteArray("org.example.Owner");
        QTest::newRow("owner window's class alone")
            << QStringList{"--wm-class", "Helper", "--pid", "4343"} << QString("Helper") << QByteArray("Helper");
        QTest::newRow("unknown process") << QStringList{"--pid", "4343"} << QString() << QByteArray();
    }

    void ownerAttributesTheContent()
    {
        QFETCH(QStringList, offer);
        QFETCH(QString, sourceApp);
        QFETCH(QByteArray, source);
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const xcb_window_t client = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, client, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        const uint32_t pid = 4242;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, client, atom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
        const QByteArray id = "org.example.Owner";
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, client, atom(c, "_GTK_APPLICATION_ID"), atom(c, "UTF8_STRING"), 8,
                            static_cast<uint32_t>(id.size()), id.constData());
        const QByteArray wmClass("owner\0Owner App\0", 16);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, client, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            static_cast<uint32_t>(wmClass.size()), wmClass.constData());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 32, 1,
                            &client);
        xcb_flush(c);

        startPeer(offer + QStringList{"UTF8_STRING=from a background program"});
        const PollOutcome outcome = pollUntilChanged();
        xcb_delete_property(c, root, atom(c, "_NET_CLIENT_LIST"));
        xcb_disconnect(c);
        QCOMPARE(outcome.kind, PollOutcome::Kind::captured);
        QCOMPARE(outcome.payloads.first().sourceApp, sourceApp.isNull() ? std::nullopt : std::optional(sourceApp));
        QCOMPARE(m_board->pasteboardItems()->first()->data(sourceType),
                 source.isNull() ? std::nullopt : std::optional(source));
    }

    // While the active window belongs to an excluded application, or the owner names one as
    // its program or source, the owner is asked for nothing past TARGETS and its source:
    // the text never enters the process. Another application active is read as ever.
    void excludedApplicationIsNeverFetched_data()
    {
        QTest::addColumn<QByteArray>("activeId");
        QTest::addColumn<QByteArray>("activeClass");
        QTest::addColumn<QStringList>("offer");
        QTest::addColumn<bool>("fetched");
        const QByteArray none;
        QTest::newRow("active window announces the id")
            << QByteArray("org.keepassxc.KeePassXC") << none << QStringList() << false;
        QTest::newRow("active window's class")
            << none << QByteArray("keepassxc\0KeePassXC\0", 20) << QStringList() << false;
        QTest::newRow("owner's own program")
            << QByteArray("org.example.Editor") << none << QStringList{"--app-id", "org.example.Vault"} << false;
        QTest::newRow("owner's source target") << QByteArray("org.example.Editor") << none
                                               << QStringList{"org.nspasteboard.source=ORG.EXAMPLE.VAULT"} << false;
        QTest::newRow("another application active")
            << QByteArray("org.example.Editor") << none << QStringList() << true;
    }

    void excludedApplicationIsNeverFetched()
    {
        QFETCH(QByteArray, activeId);
        QFETCH(QByteArray, activeClass);
        QFETCH(QStringList, offer);
        QFETCH(bool, fetched);
        // One connection for every row: a window id of a closed connection comes back, and
        // the desktop takes the same id for the same window.
        static xcb_connection_t* const c = xcb_connect(nullptr, nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const xcb_window_t active = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, active, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        if (!activeId.isEmpty())
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, active, atom(c, "_GTK_APPLICATION_ID"),
                                atom(c, "UTF8_STRING"), 8, static_cast<uint32_t>(activeId.size()),
                                activeId.constData());
        if (!activeClass.isEmpty())
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, active, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                                static_cast<uint32_t>(activeClass.size()), activeClass.constData());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, atom(c, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32, 1,
                            &active);
        xcb_flush(c);
        const auto cleanup = qScopeGuard([root, active] {
            xcb_delete_property(c, root, atom(c, "_NET_ACTIVE_WINDOW"));
            xcb_destroy_window(c, active);
            xcb_flush(c);
        });
        const QSet<QString> excluded{"org.keepassxc.keepassxc", "keepassxc", "org.example.vault"};
        const QString expected = activeId.isEmpty() ? QString("KeePassXC") : QString::fromUtf8(activeId);
        QVERIFY(QTest::qWaitFor([&] { return m_desktop.frontmostApplication().bundleIdentifier == expected; }, waitMs));
        // The board learns of the exclusions at a poll before the copy, as it does at start.
        QCOMPARE(m_capture->poll(false, m_desktop.frontmostApplication(), excluded).kind, PollOutcome::Kind::unchanged);

        QProcess* peer = startPeer(offer + QStringList{"UTF8_STRING=kept out", "text/plain=kept out"});
        PollOutcome outcome;
        QVERIFY(QTest::qWaitFor(
            [&] {
                outcome = m_capture->poll(false, m_desktop.frontmostApplication(), excluded);
                return outcome.kind != PollOutcome::Kind::unchanged;
            },
            waitMs));
        const QByteArray requests = requestsUntilSync(peer);
        QVERIFY(requests.contains("request TARGETS"));
        QCOMPARE(requests.contains("request UTF8_STRING"), fetched);
        QVERIFY(!requests.contains("request text/plain"));
        QCOMPARE(outcome.kind, fetched ? PollOutcome::Kind::captured : PollOutcome::Kind::skipped);
        if (!fetched)
            QCOMPARE(m_board->pasteboardItems(), PasteboardItems());
    }

    void uriListGivesOneItemPerFile()
    {
        m_peers.start("xclip", {"-quiet", "-selection", "clipboard", "-t", "text/uri-list", "-i"},
                      "file:///tmp/first%20file\r\nfile:///tmp/second\r\n");
        const PollOutcome outcome = pollUntilChanged();
        QCOMPARE(outcome.kind, PollOutcome::Kind::captured);
        QCOMPARE(m_board->pasteboardItems()->size(), 2);
        QCOMPARE(outcome.payloads.size(), 2);
        QCOMPARE(outcome.payloads.at(0).data, QByteArray("/tmp/first file"));
        QCOMPARE(outcome.payloads.at(1).data, QByteArray("/tmp/second"));
    }

    // xclip hands over anything larger than about 1 MiB by INCR.
    void largeImageArrivesByIncr()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("noise.png");
        const QByteArray png = noisePng(path);
        QVERIFY(png.size() > 16 * 1000 * 1000);
        QVERIFY(png.size() <= 16 * 1024 * 1024);
        m_peers.start("xclip", {"-quiet", "-selection", "clipboard", "-t", "image/png", "-i", path}, {});
        // 16 MB by INCR may take the board's whole transfer limit (10 s) on a loaded
        // machine: the poll waits past it.
        const PollOutcome outcome = pollUntilChanged(transferWaitMs);
        QCOMPARE(outcome.kind, PollOutcome::Kind::captured);
        QCOMPARE(outcome.payloads.size(), 1);
        QCOMPARE(outcome.payloads.first().kind, ClipKind::image);
        QCOMPARE(outcome.payloads.first().type, QString("public.png"));
        QVERIFY(outcome.payloads.first().data == png);
    }

    // The INCR transfer goes over the text limit part way and is dropped, not cut short.
    void tooLargeTextIsDropped()
    {
        m_peers.start("xclip", {"-quiet", "-selection", "clipboard", "-i"}, QByteArray(1024 * 1024 + 1, 'a'));
        QCOMPARE(pollUntilChanged().kind, PollOutcome::Kind::skipped);
        QVERIFY(m_board->pasteboardItems()->isEmpty());
    }

    // Selecting text fills PRIMARY; only the next copy to CLIPBOARD is a change.
    void primaryIsNeverRead()
    {
        const qint64 before = m_board->changeCount();
        m_peers.start("xclip", {"-quiet", "-selection", "primary", "-i"}, "only selected");
        QVERIFY(QTest::qWaitFor([] { return selectionOwner("PRIMARY") != XCB_NONE; }, waitMs));
        m_peers.start("xclip", {"-quiet", "-selection", "clipboard", "-i"}, "copied");
        const PollOutcome outcome = pollUntilChanged();
        QCOMPARE(outcome.kind, PollOutcome::Kind::captured);
        QCOMPARE(outcome.payloads.first().data, QByteArray("copied"));
        QCOMPARE(m_board->changeCount(), before + 1);
    }

    // Clearing for a write leaves the other program's content served until we write.
    void preparingTakesNoOwnership()
    {
        m_peers.start("xclip", {"-quiet", "-selection", "clipboard", "-i"}, "still theirs");
        QCOMPARE(pollUntilChanged().kind, PollOutcome::Kind::captured);
        const xcb_window_t owner = clipboardOwner();
        const qint64 cleared = m_board->prepareForNewContents();
        QCOMPARE(m_board->changeCount(), cleared);
        QCOMPARE(m_board->types(), QStringList());
        QCOMPARE(clipboardOwner(), owner);
        QCOMPARE(output({}), QByteArray("still theirs"));
    }

    void writtenTextIsServed()
    {
        QVERIFY(writeAndOwn({textClip("written back")}));
        const qint64 written = m_board->changeCount();
        QCOMPARE(m_capture->poll(false, {}, {}).kind, PollOutcome::Kind::skipped);

        const QStringList targets = QString::fromUtf8(output({"-t", "TARGETS"})).split('\n', Qt::SkipEmptyParts);
        for (const char* expected : {"TARGETS", "TIMESTAMP", "text/plain;charset=utf-8", "UTF8_STRING", "text/plain",
                                     "me.zembrolastine.brimlet.restored", "org.nspasteboard.source"})
            QVERIFY2(targets.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(!targets.contains(concealedType));
        QCOMPARE(output({}), QByteArray("written back"));
        QCOMPARE(output({"-t", "org.nspasteboard.source"}), QByteArray("me.zembrolastine.brimlet"));
        // Our own takeover was seen by now, and it is not a change of its own.
        QCOMPARE(m_board->changeCount(), written);
        QCOMPARE(m_capture->poll(false, {}, {}).kind, PollOutcome::Kind::unchanged);
    }

    void writtenTextIsServedThroughMultiple()
    {
        QVERIFY(writeAndOwn({textClip("in one go")}));
        QProcess requestor;
        requestor.start(CLIPBOARD_PEER, {"--request-multiple", "UTF8_STRING", "image/png", "org.nspasteboard.source"});
        QVERIFY(requestor.waitForFinished(waitMs));
        QCOMPARE(requestor.exitCode(), 0);
        QCOMPARE(
            requestor.readAllStandardOutput(),
            QByteArray("UTF8_STRING=in one go\nimage/png refused\norg.nspasteboard.source=me.zembrolastine.brimlet\n"));
    }

    void largeWriteIsServedByIncr()
    {
        QByteArray data(3 * 1024 * 1024 + 17, '\0');
        for (qsizetype i = 0; i < data.size(); ++i)
            data[i] = static_cast<char>(i * 7 % 251);
        ClipPayload image{ClipKind::image, "public.png", data, "PNG", "", std::nullopt};
        QVERIFY(writeAndOwn({image}));
        QVERIFY(output({"-t", "image/png"}) == data);
        QVERIFY(!output({"-t", "TARGETS"}).contains("UTF8_STRING"));
    }

    void severalFilesAreServedAsOneList()
    {
        const ClipPayload first{ClipKind::file, "public.file-url", "/tmp/a b", "a b", "", std::nullopt};
        const ClipPayload second{ClipKind::file, "public.file-url", "/tmp/c", "c", "", std::nullopt};
        QVERIFY(writeAndOwn({first, second}));
        QCOMPARE(output({"-t", "text/uri-list"}), QByteArray("file:///tmp/a%20b\r\nfile:///tmp/c\r\n"));
        QCOMPARE(output({"-t", "x-special/gnome-copied-files"}), QByteArray("copy\nfile:///tmp/a%20b\nfile:///tmp/c"));
        QCOMPARE(output({}), QByteArray("/tmp/a b\n/tmp/c"));
    }

    void anotherOwnerTakesOver()
    {
        QVERIFY(writeAndOwn({textClip("ours")}));
        QCOMPARE(m_capture->poll(false, {}, {}).kind, PollOutcome::Kind::skipped);
        m_peers.start("xclip", {"-quiet", "-selection", "clipboard", "-i"}, "theirs");
        const PollOutcome outcome = pollUntilChanged();
        QCOMPARE(outcome.kind, PollOutcome::Kind::captured);
        QCOMPARE(outcome.payloads.first().data, QByteArray("theirs"));
        QCOMPARE(output({}), QByteArray("theirs"));
        // Writing again after losing the clipboard takes it back.
        QVERIFY(writeAndOwn({textClip("ours again")}));
        QCOMPARE(output({}), QByteArray("ours again"));
    }

    // An owner that never answers, answers TARGETS and then hangs, or answers in a shape
    // no owner may use gives nothing and leaves the board following the next copy.
    void unansweringOwnerGivesNone_data()
    {
        QTest::addColumn<QStringList>("offer");
        QTest::newRow("hangs on TARGETS") << QStringList{"--hang-on", "TARGETS", "UTF8_STRING=never"};
        QTest::newRow("hangs on text") << QStringList{"--hang-on", "UTF8_STRING"};
        QTest::newRow("dies mid-INCR") << QStringList{"--die-incr", "image/png"};
        QTest::newRow("INCR announcing 4 GiB") << QStringList{"--incr", "UTF8_STRING", "4294967295"};
        QTest::newRow("INCR that never ends") << QStringList{"--incr", "UTF8_STRING", "1024"};
        QTest::newRow("TARGETS as bytes") << QStringList{"--targets-format", "8", "UTF8_STRING=bogus"};
        QTest::newRow("text as 32-bit values") << QStringList{"--format32", "UTF8_STRING", "UTF8_STRING=abcd"};
    }

    void unansweringOwnerGivesNone()
    {
        QFETCH(QStringList, offer);
        const qint64 before = m_board->changeCount();
        startPeer(offer);
        QVERIFY(QTest::qWaitFor([&] { return m_board->changeCount() != before; }, waitMs));
        QVERIFY(!hasSupportedType(*m_board->types()));
        QVERIFY(m_capture->poll(false, {}, {}).kind != PollOutcome::Kind::captured);

        m_peers.start("xclip", {"-quiet", "-selection", "clipboard", "-i"}, "after the bad owner");
        PollOutcome outcome;
        QVERIFY(QTest::qWaitFor(
            [&] { return (outcome = m_capture->poll(false, {}, {})).kind == PollOutcome::Kind::captured; }, waitMs));
        QCOMPARE(outcome.payloads.first().data, QByteArray("after the bad owner"));
    }

    // The uri-list is answered after its deadline, right before the text: into its own
    // property, which the board no longer reads.
    void lateReplyIsNotTakenForTheNextRequest()
    {
        startPeer({"--late", "text/uri-list", "text/uri-list=file:///tmp/stale", "UTF8_STRING=fresh"});
        const PollOutcome outcome = pollUntilChanged();
        QCOMPARE(outcome.kind, PollOutcome::Kind::captured);
        QCOMPARE(outcome.payloads.size(), 1);
        QCOMPARE(outcome.payloads.first().data, QByteArray("fresh"));
        QVERIFY(!m_board->types()->contains(fileURLType));
    }

    // Our write is newer than the fetch from a hung owner; that fetch's deadline must not
    // replace our snapshot with nothing later.
    void writeAbandonsHungFetch()
    {
        startPeer({"--hang-on", "TARGETS"});
        QVERIFY(writeAndOwn({textClip("mine")}));
        const qint64 written = m_board->changeCount();
        QCOMPARE(output({}), QByteArray("mine"));
        // Well past the fetch deadline, the board still shows our own write.
        QVERIFY(!QTest::qWaitFor([&] { return m_board->changeCount() != written; }, 600));
        QCOMPARE(m_board->pasteboardItems()->first()->data(plainTextType), QByteArray("mine"));
    }

    void newerCopyAbandonsHungFetch()
    {
        startPeer({"--hang-on", "TARGETS"});
        m_peers.start("xclip", {"-quiet", "-selection", "clipboard", "-i"}, "newer");
        QVERIFY(QTest::qWaitFor(
            [&] {
                const auto items = m_board->pasteboardItems();
                return items && items->size() == 1 && items->first()->data(plainTextType) == "newer";
            },
            waitMs));
    }

    // The write answers at once, with our content on the board, while the X server hears
    // no one but another client; the takeover follows once it hears us again.
    void writeWaitsForNoServer()
    {
        QProcess* holder = startHolder({});
        QVERIFY(m_capture->write({textClip("held up")}));
        QCOMPARE(m_board->pasteboardItems()->first()->data(plainTextType), QByteArray("held up"));
        QCOMPARE(m_capture->poll(false, {}, {}).kind, PollOutcome::Kind::skipped);
        release(holder);
        QVERIFY(QTest::qWaitFor([] { return clipboardOwner() != XCB_NONE; }, waitMs));
        QCOMPARE(output({}), QByteArray("held up"));
        QCOMPARE(m_capture->poll(false, {}, {}).kind, PollOutcome::Kind::unchanged);
    }

    // Another program takes CLIPBOARD after the time our takeover was stamped with: the X
    // server refuses the takeover, the capture hears of it, and what the clipboard holds
    // instead is captured like any copy.
    void refusedTakeoverIsReported()
    {
        QVERIFY(writeAndOwn({textClip("first")}));
        const xcb_window_t ours = clipboardOwner();
        int refused = 0;
        m_capture->setWriteRefused([&] { ++refused; });
        QProcess* peer = startHolder({"--outrun", QString::number(ours), "UTF8_STRING=theirs"});
        QVERIFY(m_capture->write({textClip("second")}));
        QCOMPARE(m_board->pasteboardItems()->first()->data(plainTextType), QByteArray("second"));
        release(peer);
        QTRY_COMPARE_WITH_TIMEOUT(refused, 1, waitMs);
        // The count of our own refused write may come first, passed over as ours.
        PollOutcome outcome;
        QVERIFY(QTest::qWaitFor(
            [&] { return (outcome = m_capture->poll(false, {}, {})).kind == PollOutcome::Kind::captured; }, waitMs));
        QCOMPARE(outcome.payloads.first().data, QByteArray("theirs"));
        QCOMPARE(output({}), QByteArray("theirs"));
        QCOMPARE(refused, 1);
    }

    // Only the latest write is reported on: one a newer write replaced is not refused.
    void overtakenWriteIsNotReported()
    {
        int refused = 0;
        m_capture->setWriteRefused([&] { ++refused; });
        QProcess* holder = startHolder({});
        QVERIFY(m_capture->write({textClip("older")}));
        QVERIFY(m_capture->write({textClip("newer")}));
        release(holder);
        QVERIFY(QTest::qWaitFor([] { return clipboardOwner() != XCB_NONE; }, waitMs));
        QCOMPARE(output({}), QByteArray("newer"));
        QCOMPARE(refused, 0);
    }

    void withoutDisplayTheBoardIsDenied()
    {
        const QByteArray display = qgetenv("DISPLAY");
        qputenv("DISPLAY", ":65000");
        X11Clipboard board;
        const X11Desktop desktop;
        qputenv("DISPLAY", display);
        QVERIFY(!board.isConnected());
        QCOMPARE(board.access(), ClipboardAccess::denied);
        QCOMPARE(board.types(), std::nullopt);
        QVERIFY(!board.pasteboardItems());
        QVERIFY(!board.writeObjects({pasteboardItem(textClip("nowhere"))}));
        QCOMPARE(desktop.frontmostApplication(), FrontmostApp{});
        QCOMPARE(desktop.localizedName("org.example.App"), std::nullopt);
    }

    void everyCopyIsPublished()
    {
        for (int i = 0; i < 10; ++i) {
            const QByteArray text = "copy " + QByteArray::number(i);
            m_peers.start("xclip", {"-quiet", "-selection", "clipboard", "-i"}, text);
            const PollOutcome outcome = pollUntilChanged();
            QCOMPARE(outcome.kind, PollOutcome::Kind::captured);
            QCOMPARE(outcome.payloads.first().data, text);
        }
    }

private:
    // "@path" of a file holding the bytes, for a peer's value that no argument can carry.
    QString valueFile(const QByteArray& bytes)
    {
        QFile file(m_files.filePath(QString::number(++m_fileCount)));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return u'@' + file.fileName();
    }

    // Starts the misbehaving owner and waits until it owns CLIPBOARD.
    QProcess* startPeer(const QStringList& arguments)
    {
        QProcess* peer = m_peers.start(CLIPBOARD_PEER, arguments, {});
        if (QTest::qWaitFor([peer] { return peer->canReadLine(); }, waitMs))
            peer->readLine();
        return peer;
    }

    // Starts the peer that holds the X server and waits until it does; a line on its input
    // lets it go on.
    QProcess* startHolder(const QStringList& arguments)
    {
        QProcess* peer = m_peers.launch(CLIPBOARD_PEER, QStringList{"--hold-server"} + arguments);
        if (QTest::qWaitFor([peer] { return peer->canReadLine(); }, waitMs))
            peer->readLine();
        return peer;
    }

    // Lets the holding peer go on. Written at once: a test blocked on the held server runs
    // no event loop that would write it later.
    static void release(QProcess* holder)
    {
        holder->write("go\n");
        holder->waitForBytesWritten(waitMs);
    }

    // Writes through the capture and waits until the X server has made the board the owner
    // instead of whoever owned CLIPBOARD before: the write answers before that.
    bool writeAndOwn(const QList<ClipPayload>& payloads)
    {
        const xcb_window_t before = clipboardOwner();
        if (!m_capture->write(payloads))
            return false;
        return QTest::qWaitFor(
            [before] {
                const xcb_window_t owner = clipboardOwner();
                return owner != XCB_NONE && owner != before;
            },
            waitMs);
    }

    // The requests the peer saw up to a final one of our own, which orders them all.
    QByteArray requestsUntilSync(QProcess* peer)
    {
        output({"-t", "SYNC_PROBE"});
        QByteArray seen;
        [[maybe_unused]] const bool synced = QTest::qWaitFor(
            [&] {
                seen += peer->readAll();
                return seen.contains("request SYNC_PROBE");
            },
            waitMs);
        return seen;
    }

    // What xclip reads from the clipboard.
    QByteArray output(const QStringList& arguments)
    {
        QProcess xclip;
        xclip.start("xclip", QStringList{"-o", "-selection", "clipboard"} + arguments);
        xclip.waitForFinished(waitMs);
        return xclip.readAllStandardOutput();
    }

    PollOutcome pollUntilChanged(int timeoutMs = waitMs)
    {
        PollOutcome outcome;
        if (!QTest::qWaitFor(
                [&] { return (outcome = m_capture->poll(false, {}, {})).kind != PollOutcome::Kind::unchanged; },
                timeoutMs))
            outcome.kind = PollOutcome::Kind::unchanged;
        return outcome;
    }

    QTemporaryDir m_files;
    int m_fileCount = 0;
    X11Desktop m_desktop;
    std::unique_ptr<X11Clipboard> m_board;
    std::unique_ptr<PasteboardCapture> m_capture;
    Peers m_peers;
};

QTEST_GUILESS_MAIN(TestX11Clipboard)
#include "TestX11Clipboard.moc"
