// SPDX-License-Identifier: MIT
// Selected text kept in the history, end to end: the session's primary selection board, the
// model on a real store, and real selection owners on a private X server or headless sway.
#include "capture/PasteboardCapture.h"
#include "model/BrimletModel.h"
#include "platform/PlatformSession.h"
#include "store/HistoryStore.h"
#include "support/Peers.h"
#include "support/registrar/FakeHotKeyRegistrar.h"

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace brimlet;

namespace {

constexpr int waitMs = 5000;
const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dog");

bool x11()
{
    return probeSession().kind == SessionKind::x11;
}

} // namespace

class TestSelectionHistory final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // xsel offers UTF8_STRING only when the atom exists already, as it does on every
        // desktop but not on a fresh server; asking for it makes it.
        if (x11())
            runPeer("xclip", {"-o", "-selection", "secondary", "-t", "UTF8_STRING"}, waitMs);
    }

    void init()
    {
        QVERIFY(m_dir.isValid());
        m_session = createPlatformSession(probeSession());
        QVERIFY(m_session->selectionBoard());
        auto capture = std::make_unique<PasteboardCapture>(m_session->board(), m_session->desktop());
        const QString storePath = m_dir.filePath(QStringLiteral("History-%1.sqlite3").arg(++m_run));
        m_model = std::make_unique<BrimletModel>(
            std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("Brimlet.conf")), QSettings::IniFormat),
            std::move(capture), [storePath] { return HistoryStore::open(storePath); },
            std::make_unique<FakeHotKeyRegistrar>(), Clock());
        m_model->start();
        PlatformSession* session = m_session.get();
        m_model->setSelectionSource({session->selectionBoard(), [session] { return session->pointerButtonsDown(); },
                                     [session](bool on) { session->setSelectionWatched(on); }},
                                    m_session->desktop());
        connect(session, &PlatformSession::selectionChanged, m_model.get(),
                [this] { m_model->tickSelection(m_session->desktop().frontmostApplication()); });
        m_model->setCapturePrimary(true);
    }

    void cleanup()
    {
        if (x11())
            runPeer("xdotool", {"mouseup", "1"}, waitMs);
        m_peers.clear();
        m_model.reset();
        m_session.reset();
    }

    void selectedTextIsRecorded()
    {
        select("picked with the mouse");
        QTRY_COMPARE_WITH_TIMEOUT(titles(), QStringList{QStringLiteral("picked with the mouse")}, waitMs);
    }

    // A text view retakes PRIMARY at every move of the pointer while the button is held.
    void draggingOwnerMakesOneClip_data()
    {
        QTest::addColumn<int>("intervalMs");
        QTest::newRow("quick drag") << 30;
        QTest::newRow("drag with pauses") << 700;
    }

    void draggingOwnerMakesOneClip()
    {
        if (!x11())
            QSKIP("the pointer is the X server's to hold");
        QFETCH(int, intervalMs);
        runPeer("xdotool", {"mousedown", "1"}, waitMs);
        QProcess* dragger = m_peers.start(SELECTION_DRAGGER, {"10", QString::number(intervalMs), sentence}, {});
        QByteArray output;
        QVERIFY(readUntil(dragger, output, "step 10\n", waitMs + 10 * intervalMs));
        runPeer("xdotool", {"mouseup", "1"}, waitMs);
        QTRY_COMPARE_WITH_TIMEOUT(titles(), QStringList{sentence}, waitMs);
        QVERIFY(!m_model->selectionSettling());
        QCOMPARE(titles(), QStringList{sentence});
    }

    // Selected in a password manager: no content is asked for, nothing is recorded.
    void passwordManagerHintIsHonoured()
    {
        QProcess* owner =
            x11() ? m_peers.start(
                        CLIPBOARD_PEER,
                        {"--primary", "x-kde-passwordManagerHint=secret", "UTF8_STRING=hunter2", "SYNC_PROBE=x"}, {})
                  : m_peers.start(SELECTION_OWNER,
                                  {"--primary", "x-kde-passwordManagerHint:secret", "text/plain;charset=utf-8:hunter2",
                                   "sync/probe:x"},
                                  {});
        QByteArray output;
        QVERIFY(readUntil(owner, output, "request x-kde-passwordManagerHint", waitMs));
        // Something selected next is recorded, and the secret before it was not.
        select("selected afterwards");
        QTRY_COMPARE_WITH_TIMEOUT(titles(), QStringList{QStringLiteral("selected afterwards")}, waitMs);
        output += owner->readAll();
        QVERIFY(!output.contains("request UTF8_STRING"));
        QVERIFY(!output.contains("request text/plain"));
    }

    void switchedOffRecordsNothing()
    {
        m_model->setCapturePrimary(false);
        QProcess* owner = x11()
                              ? m_peers.start(CLIPBOARD_PEER, {"--primary", "UTF8_STRING=not kept", "SYNC_PROBE=x"}, {})
                              : m_peers.start(SELECTION_OWNER,
                                              {"--primary", "text/plain;charset=utf-8:not kept", "sync/probe:x"}, {});
        // A request of the test's own orders everything the owner was asked before it.
        QByteArray output;
        QVERIFY(readUntil(owner, output, "ready", waitMs));
        if (x11())
            runPeer("xclip", {"-o", "-selection", "primary", "-t", "SYNC_PROBE"}, waitMs);
        else
            runPeer("wl-paste", {"--primary", "--type", "sync/probe"}, waitMs);
        QVERIFY(QTest::qWaitFor(
            [&] {
                output += owner->readAll();
                return output.contains("request SYNC_PROBE") || output.contains("request sync/probe");
            },
            waitMs));
        QVERIFY(!output.contains("request TARGETS"));
        QVERIFY(!output.contains("request text/plain"));
        m_model->tickSelection({});
        QVERIFY(m_model->clips().isEmpty());
    }

private:
    // The user selects text in another program, which owns the selection until killed.
    void select(const QByteArray& text)
    {
        if (x11())
            m_peers.start("xsel", {"--nodetach", "--primary", "--input"}, text);
        else
            m_peers.start("wl-copy", {"--foreground", "--primary"}, text);
    }

    QStringList titles() const
    {
        QStringList result;
        for (const Clip& clip : m_model->clips())
            result.append(clip.title);
        return result;
    }

    QTemporaryDir m_dir;
    int m_run = 0;
    std::unique_ptr<PlatformSession> m_session;
    std::unique_ptr<BrimletModel> m_model;
    Peers m_peers;
};

QTEST_GUILESS_MAIN(TestSelectionHistory)
#include "TestSelectionHistory.moc"
