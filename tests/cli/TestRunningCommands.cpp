// SPDX-License-Identifier: MIT
// The commands against a real running copy on a private X server, with xclip as the other
// application, and the socket they share against clients that misbehave.
#include "BrimletProcess.h"
#include "FrameBytes.h"
#include "cli/Frame.h"
#include "support/PlainPng.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTest>

#include <sqlite3.h>

#include <memory>

using namespace brimlet;
using brimlet::testing::framePrefix;

// Starts one long-lived copy of the program in initTestCase() and drives it from outside: xclip
// puts data on the clipboard, short-lived command runs ask for changes or listings, and raw local
// sockets send bytes of the tests' own choosing. The history, the clipboard, the pause switch and
// the panel belong to that one copy and outlast a test, so init() empties the history before each
// test or data row, and tests that pause capture or show the panel undo it themselves. Recording
// is asynchronous, so a test polls listed() after a copy before it asks for an id. Tests that need
// a damaged database or a stuck lock holder use a second BrimletProcess, which leaves the shared
// copy alone.
class TestRunningCommands final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void commands_data();
    void commands();
    void copyPutsTheClipBackOnce();
    void copyFromAPickerLine();
    void getOfACopiedImageIsItsBytes();
    void panelCommands();
    void statusReportsTheRunningCopy();
    void readsSeeWhatThePanelSeesDuringAStorageFault();
    void statusNamesASetAsideFileUntilTheNextStart();
    void malformedFramesAreAnsweredAndClosed_data();
    void malformedFramesAreAnsweredAndClosed();
    void tenMegabyteFrameIsRefusedAtOnce();
    void slowClientIsTimedOut();
    void idleClientsDoNotBlockAHandOver();
    void lockHolderThatNeverAnswers_data();
    void lockHolderThatNeverAnswers();

private:
    QString newestId() const;
    QStringList titles() const;
    void copyWithXclip(const QByteArray& bytes, const QString& type = QStringLiteral("text/plain")) const;
    QByteArray clipboard(const QString& type = QStringLiteral("UTF8_STRING")) const;
    bool listed(const QString& title) const { return titles().contains(title); }

    // Declared before m_running so that it is destroyed after it: the process goes first, then the
    // object whose environment and paths it was started with.
    std::unique_ptr<BrimletProcess> m_brimlet;
    std::unique_ptr<QProcess> m_running;
};

namespace {

// Reads the one reply a connection gets, until the running copy closes it.
std::optional<Frame> replyOn(QLocalSocket& socket, int timeoutMs)
{
    // Replies are parsed with the product's own FrameParser, which keeps the bytes fed so far, so
    // a reply that arrives in several pieces is put together over several rounds of the loop.
    FrameParser parser(1 << 20, 0);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        parser.feed(socket.readAll());
        if (std::optional<Frame> frame = parser.next()) {
            return frame;
        }
        // The peer may send its reply and close between the read above and this check. One last
        // read picks up those bytes; without it a reply sent just before closing could be lost. If
        // they still make no whole frame, the result is empty, as it is on a timeout.
        if (socket.state() != QLocalSocket::ConnectedState) {
            parser.feed(socket.readAll());
            return parser.next();
        }
        // The wait also drives the socket, both reading and sending what write() has buffered,
        // since no event loop runs here. The short step lets the loop look at the state and the
        // time limit again at least about every 50 ms.
        socket.waitForReadyRead(50);
    }
    return std::nullopt;
}

bool closedByPeer(QLocalSocket& socket, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (socket.state() == QLocalSocket::ConnectedState && timer.elapsed() < timeoutMs) {
        // The disconnect is noticed inside this wait, so a loop that only looked at state() would
        // spin until the time limit. Bytes that still arrive are read and dropped: only the
        // closing matters here.
        socket.waitForReadyRead(50);
        socket.readAll();
    }
    return socket.state() != QLocalSocket::ConnectedState;
}

} // namespace

void TestRunningCommands::initTestCase()
{
    m_brimlet = std::make_unique<BrimletProcess>();
    // Set before the environment is handed to m_running, because setProcessEnvironment() takes a
    // copy and a later insert would not reach the process.
    m_brimlet->environment().insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_running = std::make_unique<QProcess>();
    m_running->setProcessEnvironment(m_brimlet->environment());
    m_running->start(BrimletProcess::executable(), {});
    QVERIFY(m_running->waitForStarted());
    // A started process is not yet one that answers. The socket's path appearing is the sign that
    // commands can be sent to it.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_brimlet->socketPath()), 15000);
    // What is on the clipboard while it starts is never recorded: copy probes until one is.
    int probe = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            // The macro can evaluate this lambda many times, even once more after it has returned
            // true, so each evaluation stands alone: it copies a new number and waits for that
            // very title. If "probe 1" falls into the start and goes unrecorded, "probe 2" is
            // tried half a second later.
            copyWithXclip(QStringLiteral("probe %1").arg(++probe).toUtf8());
            QElapsedTimer waited;
            waited.start();
            while (waited.elapsed() < 500) {
                if (listed(QStringLiteral("probe %1").arg(probe))) {
                    return true;
                }
                QTest::qWait(20);
            }
            return false;
        }(),
        15000);
}

void TestRunningCommands::cleanupTestCase()
{
    if (m_running) {
        // Asks the copy to end by itself first and kills it only after five seconds. The second
        // wait collects the killed process, so that the QProcess is not destroyed while it still
        // runs.
        m_running->terminate();
        if (!m_running->waitForFinished(5000)) {
            m_running->kill();
            m_running->waitForFinished();
        }
    }
}

void TestRunningCommands::init()
{
    // A copy that died in an earlier test is reported here, at the start of the next one, rather
    // than as a puzzling failure of some command later on.
    QCOMPARE(m_running->state(), QProcess::Running);
    QCOMPARE(m_brimlet->run({QStringLiteral("clear"), QStringLiteral("--yes")}).exitCode, 0);
    // What is still pinned after the clear is deleted one by one. A line of the plain list holds
    // fields parted by tabs with the id first, so section(tab, 0, 0) turns an "id, tab, more" line
    // into the id.
    for (const QString& id :
         QString::fromUtf8(m_brimlet->run({QStringLiteral("list"), QStringLiteral("--pinned")}).output)
             .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QCOMPARE(m_brimlet->run({QStringLiteral("delete"), id.section(QLatin1Char('\t'), 0, 0)}).exitCode, 0);
    }
    QCOMPARE(titles(), QStringList());
}

// Returns the id in the first row of the list. Pinned clips are listed above the others, so this
// is the newest clip only while nothing else is pinned. An empty list gives an empty string.
QString TestRunningCommands::newestId() const
{
    return QString::fromUtf8(
               m_brimlet->run({QStringLiteral("list"), QStringLiteral("--limit"), QStringLiteral("1")}).output)
        .section(QLatin1Char('\t'), 0, 0);
}

// Takes titles from the JSON list because the plain list shows a tab in a title as a space. Order
// is kept and a pinned clip gets a trailing "*", so one comparison checks content, order and
// pinning. Output that does not parse counts as an empty list, so a poll through listed() simply
// goes on.
QStringList TestRunningCommands::titles() const
{
    QStringList titles;
    const QJsonArray clips =
        QJsonDocument::fromJson(m_brimlet->run({QStringLiteral("list"), QStringLiteral("--json")}).output).array();
    for (const QJsonValue& clip : clips) {
        titles.append(clip[QStringLiteral("title")].toString() +
                      (clip[QStringLiteral("pinned")].toBool() ? QStringLiteral("*") : QString()));
    }
    return titles;
}

void TestRunningCommands::copyWithXclip(const QByteArray& bytes, const QString& type) const
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                          QStringLiteral("-t"), type, QStringLiteral("-i")});
    xclip.waitForStarted();
    xclip.write(bytes);
    // xclip reads its input up to the end of the stream, so without closing the channel it would
    // go on waiting for more and not take the selection.
    xclip.closeWriteChannel();
    // xclip forks to serve the selection; the parent returns once it owns it.
    xclip.waitForFinished(5000);
}

// Asks the current owner of the selection for one type and returns the raw bytes. If xclip fails
// or the type is not offered, the result is empty, which the callers' comparisons then report.
QByteArray TestRunningCommands::clipboard(const QString& type) const
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                          QStringLiteral("clipboard"), QStringLiteral("-t"), type});
    xclip.waitForFinished(5000);
    return xclip.readAllStandardOutput();
}

// Each row runs against two clips that commands() has just copied, "first" and then "second". In
// these rows exit code 1 goes with a request that was understood but not carried out in full, and
// 2 with an id that names no clip. "{oldest}" stands for the id of "first" in the same way as
// "{newest}" does for "second".
void TestRunningCommands::commands_data()
{
    QTest::addColumn<QStringList>("arguments"); // "{newest}" stands for the newest clip's id
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("after"); // titles in the panel's order, "*" when pinned

    const QStringList two{QStringLiteral("second"), QStringLiteral("first")};
    QTest::newRow("add") << QStringList{QStringLiteral("add")} << QByteArray("third") << 0
                         << QStringList{QStringLiteral("third"), QStringLiteral("second"), QStringLiteral("first")};
    QTest::newRow("add of nothing storable")
        << QStringList{QStringLiteral("add"), QStringLiteral("--type"), QStringLiteral("image/png")}
        << QByteArray("not an image") << 1 << two;
    QTest::newRow("pin") << QStringList{QStringLiteral("pin"), QStringLiteral("{oldest}")} << QByteArray() << 0
                         << QStringList{QStringLiteral("first*"), QStringLiteral("second")};
    // With "-" the id comes from standard input. The row passes a whole list line to show that the
    // title after the tab does no harm.
    QTest::newRow("pin -") << QStringList{QStringLiteral("pin"), QStringLiteral("-")} << QByteArray("{oldest}\tfirst\n")
                           << 0 << QStringList{QStringLiteral("first*"), QStringLiteral("second")};
    // Unpinning what is not pinned counts as success and changes nothing, so a script can ask for
    // the state it wants without looking first.
    QTest::newRow("unpin of an unpinned clip")
        << QStringList{QStringLiteral("unpin"), QStringLiteral("{newest}")} << QByteArray() << 0 << two;
    QTest::newRow("delete") << QStringList{QStringLiteral("delete"), QStringLiteral("{newest}")} << QByteArray() << 0
                            << QStringList{QStringLiteral("first")};
    // A well-formed id that belongs to no clip, unlike the next row, whose id is not an id at all.
    // Both end with 2 and leave the list as it was.
    QTest::newRow("delete of no clip") << QStringList{QStringLiteral("delete"),
                                                      QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E")}
                                       << QByteArray() << 2 << two;
    QTest::newRow("copy of a bad id") << QStringList{QStringLiteral("copy"), QStringLiteral("nonsense")} << QByteArray()
                                      << 2 << two;
    // Copied, and not pasted: the switch is off by default.
    QTest::newRow("copy --paste-into with the switch off")
        << QStringList{QStringLiteral("copy"), QStringLiteral("{oldest}"), QStringLiteral("--paste-into"),
                       QStringLiteral("0x400007")}
        << QByteArray() << 1 << QStringList{QStringLiteral("first"), QStringLiteral("second")};
    QTest::newRow("clear") << QStringList{QStringLiteral("clear"), QStringLiteral("--yes")} << QByteArray() << 0
                           << QStringList();
    QTest::newRow("pause") << QStringList{QStringLiteral("pause")} << QByteArray() << 0 << two;
    QTest::newRow("resume") << QStringList{QStringLiteral("resume")} << QByteArray() << 0 << two;
}

void TestRunningCommands::commands()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QStringList, after);
    copyWithXclip("first");
    // The id may be read only once the clip is listed. Asked earlier, newestId() would find an
    // empty list here, or "first" again for the second copy below.
    QTRY_VERIFY_WITH_TIMEOUT(listed(QStringLiteral("first")), 10000);
    const QString oldest = newestId();
    copyWithXclip("second");
    QTRY_VERIFY_WITH_TIMEOUT(listed(QStringLiteral("second")), 10000);
    const QString newest = newestId();
    const auto substitute = [&](QString text) {
        return text.replace(QStringLiteral("{newest}"), newest).replace(QStringLiteral("{oldest}"), oldest);
    };
    for (QString& argument : arguments) {
        argument = substitute(argument);
    }
    const BrimletProcess::Outcome outcome = m_brimlet->run(arguments, substitute(QString::fromUtf8(input)).toUtf8());
    QCOMPARE(outcome.exitCode, exitCode);
    if (exitCode == 0) {
        QCOMPARE(outcome.errors, QByteArray());
    } else {
        // A failure must be exactly one line with the program's name in front, so the count of
        // line ends is checked as well as the start.
        QVERIFY2(outcome.errors.startsWith("brimlet: ") && outcome.errors.count('\n') == 1, outcome.errors);
    }
    QCOMPARE(titles(), after);
    // Undoes the "pause" row. init() does not touch the switch, so without this the copies made by
    // the next row would not be recorded and its wait would run out.
    m_brimlet->run({QStringLiteral("resume")});
}

void TestRunningCommands::copyPutsTheClipBackOnce()
{
    copyWithXclip("older words");
    QTRY_VERIFY_WITH_TIMEOUT(listed(QStringLiteral("older words")), 10000);
    const QString older = newestId();
    copyWithXclip("newer words");
    QTRY_VERIFY_WITH_TIMEOUT(listed(QStringLiteral("newer words")), 10000);

    const BrimletProcess::Outcome copied = m_brimlet->run({QStringLiteral("copy"), older});
    QCOMPARE(copied.exitCode, 0);
    // The command answers once the selection is taken over from xclip, so a paste right
    // after finds the clip.
    QCOMPARE(clipboard(), QByteArray("older words"));
    // Stamped as used: first again, and never stored a second time from the clipboard.
    QCOMPARE(titles(), (QStringList{QStringLiteral("older words"), QStringLiteral("newer words")}));
    const QJsonArray clips =
        QJsonDocument::fromJson(m_brimlet->run({QStringLiteral("list"), QStringLiteral("--json")}).output).array();
    // The first entry is the clip just copied back, as the order above shows, so its use must have
    // left a time in "lastUsed".
    QVERIFY(clips[0][QStringLiteral("lastUsed")].isString());
    // A later copy serves as a marker: once it is listed, the program has had its chance to record
    // its own earlier takeover of the clipboard. Counting the title right after the command could
    // pass before a second entry had been made.
    copyWithXclip("a later copy");
    QTRY_VERIFY_WITH_TIMEOUT(listed(QStringLiteral("a later copy")), 10000);
    QCOMPARE(titles().count(QStringLiteral("older words")), 1);
}

void TestRunningCommands::copyFromAPickerLine()
{
    copyWithXclip("picked\tby a menu");
    QTRY_VERIFY_WITH_TIMEOUT(listed(QStringLiteral("picked\tby a menu")), 10000);
    copyWithXclip("something else");
    QTRY_VERIFY_WITH_TIMEOUT(listed(QStringLiteral("something else")), 10000);
    // What a picker (rofi -dmenu, fzf) hands back: one line of brimlet list.
    const QList<QByteArray> lines = m_brimlet->run({QStringLiteral("list")}).output.split('\n');
    // Two clips give two lines plus an empty last piece, because the output ends with a line
    // break. The older clip is therefore lines[1].
    QCOMPARE(lines.size(), 3);
    // The plain list shows the tab inside the title as a space, which keeps the tab free as the
    // mark between fields.
    QVERIFY(lines[1].endsWith("\tpicked by a menu"));
    const BrimletProcess::Outcome copied =
        m_brimlet->run({QStringLiteral("copy"), QStringLiteral("-")}, lines[1] + '\n');
    QCOMPARE(copied.exitCode, 0);
    // The tab is back on the clipboard although the line passed in had only a space, so the text
    // was looked up by id and not taken from the line.
    QTRY_COMPARE_WITH_TIMEOUT(clipboard(), QByteArray("picked\tby a menu"), 10000);
}

void TestRunningCommands::getOfACopiedImageIsItsBytes()
{
    const QByteArray png = pngBytes(24, 24, Qt::darkMagenta);
    copyWithXclip(png, QStringLiteral("image/png"));
    QTRY_VERIFY_WITH_TIMEOUT(listed(QStringLiteral("PNG image")), 10000);
    const BrimletProcess::Outcome got = m_brimlet->run({QStringLiteral("get"), newestId()});
    QCOMPARE(got.exitCode, 0);
    // Compared byte for byte, so an image that was decoded and written again, or output with a
    // line break added, would fail even if it looked the same.
    QCOMPARE(got.output, png);

    // And back: copied to the clipboard as the same bytes.
    QCOMPARE(m_brimlet->run({QStringLiteral("copy"), newestId()}).exitCode, 0);
    QTRY_COMPARE_WITH_TIMEOUT(clipboard(QStringLiteral("image/png")), png, 10000);
}

void TestRunningCommands::panelCommands()
{
    // xdotool's search exits with 0 only when a window matches. The anchors in the pattern keep
    // out windows that merely contain these words in a longer title.
    const auto panelVisible = [] {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                  QStringLiteral("--name"), QStringLiteral("^Clipboard History$")});
        xdotool.waitForFinished(5000);
        return xdotool.exitCode() == 0;
    };
    // Whether the panel has the keyboard; a request made before the focus has moved would
    // race the panel's own hiding on focus loss.
    const auto panelFocused = [] {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")});
        xdotool.waitForFinished(5000);
        return xdotool.readAllStandardOutput().trimmed() == "Clipboard History";
    };
    // Runs one request and waits until both visibility and focus agree with it, so the next
    // request starts from a settled panel. This matters most for toggle, whose effect depends on
    // the state it finds.
    const auto expectPanel = [&](const QStringList& arguments, bool shown) {
        QCOMPARE(m_brimlet->run(arguments).exitCode, 0);
        QTRY_VERIFY_WITH_TIMEOUT(panelVisible() == shown, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(panelFocused() == shown, 10000);
    };
    QVERIFY(!panelVisible());
    expectPanel({QStringLiteral("show")}, true);
    expectPanel({QStringLiteral("hide")}, false);
    expectPanel({QStringLiteral("toggle")}, true);
    expectPanel({QStringLiteral("toggle")}, false);
    // A plain launch hands over and shows it, as before.
    expectPanel({}, true);
    // Leaves the panel hidden again for the tests that follow, which share this copy.
    expectPanel({QStringLiteral("hide")}, false);
}

void TestRunningCommands::statusReportsTheRunningCopy()
{
    copyWithXclip("counted");
    QTRY_VERIFY_WITH_TIMEOUT(listed(QStringLiteral("counted")), 10000);
    QCOMPARE(m_brimlet->run({QStringLiteral("pin"), newestId()}).exitCode, 0);
    const BrimletProcess::Outcome outcome = m_brimlet->run({QStringLiteral("status"), QStringLiteral("--json")});
    QCOMPARE(outcome.exitCode, 0);
    const QJsonObject status = QJsonDocument::fromJson(outcome.output).object();
    QCOMPARE(status[QStringLiteral("running")].toBool(), true);
    QCOMPARE(status[QStringLiteral("session")].toString(), QStringLiteral("x11"));
    QCOMPARE(status[QStringLiteral("capture")].toString(), QStringLiteral("on"));
    // The default of true makes a missing "tray" entry fail too; with the usual default of false
    // it would look like the expected answer.
    QCOMPARE(status[QStringLiteral("tray")].toBool(true), false); // no tray host on this server
    QCOMPARE(status[QStringLiteral("clipboard")][QStringLiteral("access")].toString(), QStringLiteral("standard"));
    QCOMPARE(status[QStringLiteral("hotKey")][QStringLiteral("registered")].toBool(), true);
    QVERIFY(!status[QStringLiteral("hotKey")][QStringLiteral("shortcut")].toString().isEmpty());
    const QJsonObject storage = status[QStringLiteral("storage")].toObject();
    QCOMPARE(storage[QStringLiteral("state")].toString(), QStringLiteral("ok"));
    QCOMPARE(storage[QStringLiteral("clips")].toInteger(), 1);
    QCOMPARE(storage[QStringLiteral("pinned")].toInteger(), 1);
    // "counted" is seven bytes long, and the one clip is both the whole history and the pinned
    // part of it.
    QCOMPARE(storage[QStringLiteral("bytes")].toInteger(), 7);
    QCOMPARE(storage[QStringLiteral("path")].toString(), m_brimlet->databasePath());
    QVERIFY(!status.contains(QStringLiteral("notKept")));

    // A copy that is not kept is told with why, and with nothing of its content.
    copyWithXclip("lines and curves", QStringLiteral("application/x-example-drawing"));
    // The text to look for stops at the opening bracket, so what the program writes inside it does
    // not have to be known here.
    const QByteArray notKept = "Last copy not kept: Brimlet does not keep content of the type "
                               "application/x-example-drawing (";
    QTRY_VERIFY_WITH_TIMEOUT(m_brimlet->run({QStringLiteral("status")}).output.contains(notKept), 10000);
    const QJsonObject told =
        QJsonDocument::fromJson(m_brimlet->run({QStringLiteral("status"), QStringLiteral("--json")}).output).object();
    QCOMPARE(told[QStringLiteral("notKept")][QStringLiteral("reason")].toString(),
             QStringLiteral("Brimlet does not keep content of the type application/x-example-drawing"));
    QVERIFY(!told[QStringLiteral("notKept")][QStringLiteral("at")].toString().isEmpty());
    QCOMPARE(titles(), QStringList{QStringLiteral("counted*")});

    QCOMPARE(m_brimlet->run({QStringLiteral("pause")}).exitCode, 0);
    const BrimletProcess::Outcome paused = m_brimlet->run({QStringLiteral("status")});
    QVERIFY2(paused.output.contains("Capture: paused\n"), paused.output);
    QVERIFY(paused.output.contains(", running\n"));
    // Capture is switched on again here because the later tests wait for their copies to be
    // recorded.
    QCOMPARE(m_brimlet->run({QStringLiteral("resume")}).exitCode, 0);
}

// Another process holds the database's exclusive lock: the running copy answers from what
// it holds, the stored clips as last listed and the copies waiting in memory, each command
// with its usual output; once the lock goes, the waiting copies are stored.
void TestRunningCommands::readsSeeWhatThePanelSeesDuringAStorageFault()
{
    copyWithXclip("stored before the fault");
    QTRY_VERIFY_WITH_TIMEOUT(listed(QStringLiteral("stored before the fault")), 10000);
    const QString stored = newestId();
    QCOMPARE(m_brimlet->run({QStringLiteral("pin"), stored}).exitCode, 0);
    QCOMPARE(titles(), QStringList{QStringLiteral("stored before the fault*")});

    sqlite3* raw = nullptr;
    QCOMPARE(sqlite3_open_v2(m_brimlet->databasePath().toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr),
             SQLITE_OK);
    // Owns the connection for the rest of the test. If a check returns early, closing it also
    // rolls back the open transaction, so the shared copy gets its database back.
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> holder(raw, &sqlite3_close);
    // EXCLUSIVE takes the lock at this statement, while a plain BEGIN would wait for the first
    // access. Nothing is written under it; holding it is the whole point.
    QCOMPARE(sqlite3_exec(holder.get(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    copyWithXclip("waiting first");
    QTRY_VERIFY_WITH_TIMEOUT(listed(QStringLiteral("waiting first")), 10000);
    copyWithXclip("waiting second");
    QTRY_VERIFY_WITH_TIMEOUT(listed(QStringLiteral("waiting second")), 10000);
    // The pinned clip stays on top, then the waiting ones follow with the newest first, the same
    // order as when they are stored.
    const QStringList during{QStringLiteral("stored before the fault*"), QStringLiteral("waiting second"),
                             QStringLiteral("waiting first")};
    QCOMPARE(titles(), during);

    const BrimletProcess::Outcome plain = m_brimlet->run({QStringLiteral("list")});
    QCOMPARE(plain.exitCode, 0);
    QCOMPARE(plain.errors, QByteArray());
    const QList<QByteArray> lines = plain.output.split('\n');
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[0].startsWith(stored.toUtf8() + '\t'));
    // Ids are taken from the lines because newestId() would give the pinned clip on top. The split
    // has four pieces: three clips and the empty one after the last line break.
    const QString second = QString::fromUtf8(lines[1].split('\t').first());
    const QString first = QString::fromUtf8(lines[2].split('\t').first());
    struct Listing {
        QStringList arguments;
        QList<QByteArray> ids;
    };
    // The rows check that filters work on listed and waiting clips alike. "SECOND" finds "waiting
    // second", so case does not count. The limit of 2 cuts three text clips to the pinned one and
    // the newer waiting one. No match at all is an empty list with exit code 0, not an error.
    const QList<Listing> listings{
        {{QStringLiteral("--search"), QStringLiteral("SECOND")}, {second.toUtf8()}},
        {{QStringLiteral("--search"), QStringLiteral("before the")}, {stored.toUtf8()}},
        {{QStringLiteral("--pinned")}, {stored.toUtf8()}},
        {{QStringLiteral("--kind"), QStringLiteral("text"), QStringLiteral("--limit"), QStringLiteral("2")},
         {stored.toUtf8(), second.toUtf8()}},
        {{QStringLiteral("--kind"), QStringLiteral("image")}, {}},
    };
    for (const Listing& listing : listings) {
        const BrimletProcess::Outcome listed = m_brimlet->run(QStringList{QStringLiteral("list")} + listing.arguments);
        QCOMPARE(listed.exitCode, 0);
        QList<QByteArray> ids;
        for (const QByteArray& line : listed.output.split('\n')) {
            // split() gives an empty piece after the last line break, and one for output that is
            // wholly empty. Skipping them lets the image row compare equal to no ids.
            if (!line.isEmpty()) {
                ids.append(line.split('\t').first());
            }
        }
        QCOMPARE(ids, listing.ids);
    }

    // The waiting clip's content comes from memory, the stored clip's row from the listing.
    const BrimletProcess::Outcome content = m_brimlet->run({QStringLiteral("get"), second});
    QCOMPARE(content.exitCode, 0);
    QCOMPARE(content.output, QByteArray("waiting second"));
    const BrimletProcess::Outcome row = m_brimlet->run({QStringLiteral("get"), stored, QStringLiteral("--json")});
    QCOMPARE(row.exitCode, 0);
    const QJsonObject clip = QJsonDocument::fromJson(row.output).object();
    QCOMPARE(clip[QStringLiteral("title")].toString(), QStringLiteral("stored before the fault"));
    QCOMPARE(clip[QStringLiteral("pinned")].toBool(), true);
    // "stored before the fault" is 23 bytes long. The size is known from the listing even while
    // the content itself cannot be read.
    QCOMPARE(clip[QStringLiteral("bytes")].toInteger(), 23);
    // The stored content only the locked file holds.
    const BrimletProcess::Outcome locked = m_brimlet->run({QStringLiteral("get"), stored});
    QCOMPARE(locked.exitCode, 1);
    QVERIFY2(locked.errors.startsWith("brimlet: the history database is unavailable"), locked.errors);

    // The lock is waited for on the store's thread for up to its busy timeout before storage
    // counts as failing.
    QJsonObject storage;
    // Each poll overwrites the captured storage object, so the checks after the wait look at the
    // report that last met the condition and need no further command.
    const auto failing = [&] {
        const BrimletProcess::Outcome status = m_brimlet->run({QStringLiteral("status"), QStringLiteral("--json")});
        storage = QJsonDocument::fromJson(status.output).object()[QStringLiteral("storage")].toObject();
        return status.exitCode == 0 && storage[QStringLiteral("state")].toString() == QLatin1String("unavailable");
    };
    QTRY_VERIFY_WITH_TIMEOUT(failing(), 5000);
    // Three clips are counted in all: the one in the file and the two in memory, which "waiting"
    // counts on their own.
    QCOMPARE(storage[QStringLiteral("clips")].toInteger(), 3);
    QCOMPARE(storage[QStringLiteral("waiting")].toInteger(), 2);
    QVERIFY2(storage[QStringLiteral("reason")].toString().contains(QStringLiteral("locked")),
             qPrintable(storage[QStringLiteral("reason")].toString()));

    // The commands that name a clip find the waiting ones.
    QCOMPARE(m_brimlet->run({QStringLiteral("delete"), first}).exitCode, 0);
    QCOMPARE(m_brimlet->run({QStringLiteral("copy"), second}).exitCode, 0);
    QCOMPARE(clipboard(), QByteArray("waiting second"));
    QCOMPARE(titles(), (QStringList{QStringLiteral("stored before the fault*"), QStringLiteral("waiting second")}));

    QCOMPARE(sqlite3_exec(holder.get(), "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    // Both parts are needed: storage must be in order again and no clip may still be held in
    // memory, or the titles below could come from memory rather than from the file.
    const auto storedNow = [this] {
        const QJsonObject report =
            QJsonDocument::fromJson(m_brimlet->run({QStringLiteral("status"), QStringLiteral("--json")}).output)
                .object()[QStringLiteral("storage")]
                .toObject();
        return report[QStringLiteral("state")].toString() == QLatin1String("ok") &&
               report[QStringLiteral("waiting")].toInteger() == 0;
    };
    QTRY_VERIFY_WITH_TIMEOUT(storedNow(), 20000);
    QCOMPARE(titles(), (QStringList{QStringLiteral("stored before the fault*"), QStringLiteral("waiting second")}));
    // The id was read while the clip was only waiting, and it still finds the clip now, so storing
    // a waiting clip keeps the id already given out.
    const BrimletProcess::Outcome after = m_brimlet->run({QStringLiteral("get"), second});
    QCOMPARE(after.output, QByteArray("waiting second"));
}

// A damaged history found at start is set aside and a new one started: status names the
// kept file for the rest of that run, and the run after does not.
void TestRunningCommands::statusNamesASetAsideFileUntilTheNextStart()
{
    BrimletProcess other;
    other.environment().insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const QFileInfo database(other.databasePath());
    // The file is planted before this second copy has ever run, so its folder may not exist yet
    // and open() would not create it.
    QVERIFY(QDir().mkpath(database.absolutePath()));
    QFile damaged(database.filePath());
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // An SQLite database begins with a fixed header text, so 8192 letters "D" cannot be taken for
    // one. Closing the file afterwards puts all of them on disk before the program starts.
    damaged.write(QByteArray(8192, 'D'));
    damaged.close();
    const auto start = [&other](QProcess& process) {
        process.setProcessEnvironment(other.environment());
        process.start(BrimletProcess::executable(), {});
        return process.waitForStarted() &&
               QTest::qWaitFor([&other] { return QFileInfo::exists(other.socketPath()); }, 15000);
    };
    // Waits for the process to be gone before returning, because the second run uses the same
    // database and socket path.
    const auto stop = [](QProcess& process) {
        process.terminate();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished();
        }
    };
    const auto storage = [&other] {
        return QJsonDocument::fromJson(other.run({QStringLiteral("status"), QStringLiteral("--json")}).output)
            .object()[QStringLiteral("storage")]
            .toObject();
    };

    QProcess first;
    QVERIFY(start(first));
    const QJsonObject report = storage();
    const BrimletProcess::Outcome told = other.run({QStringLiteral("status")});
    // Both reports are collected before the copy is stopped and checked only afterwards, so a
    // failed check on them does not leave the test with this copy still running.
    stop(first);
    const QString kept = report[QStringLiteral("setAside")].toString();
    QVERIFY2(kept.startsWith(database.fileName() + QStringLiteral(".damaged-")), qPrintable(kept));
    // The report gives a bare file name, so it is resolved against the database's folder. This
    // also shows that the damaged file was kept beside the new one.
    QVERIFY(QFileInfo::exists(database.absoluteDir().filePath(kept)));
    QCOMPARE(report[QStringLiteral("state")].toString(), QStringLiteral("ok"));
    QVERIFY2(told.output.contains("\nDamaged file set aside: " + kept.toUtf8() + '\n'), told.output);

    QProcess second;
    QVERIFY(start(second));
    const QJsonObject later = storage();
    const BrimletProcess::Outcome text = other.run({QStringLiteral("status")});
    stop(second);
    QVERIFY(!later.contains(QStringLiteral("setAside")));
    QVERIFY2(!text.output.contains("Damaged file set aside"), text.output);
}

// The prefix is built from version, kind, header length and body length, so (1, 0, 4, 0) announces
// the four bytes of "nope" and no body. The second and third rows have correct lengths and fail
// only on what they say. The last row announces 20,000,000 bytes of content and sends none of
// them, so the refusal must rest on the announced length alone.
void TestRunningCommands::malformedFramesAreAnsweredAndClosed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("not a frame") << QByteArray("hello there\n") << "malformed";
    QTest::newRow("header not JSON") << framePrefix(1, 0, 4, 0) + "nope"
                                     << "malformed";
    QTest::newRow("unknown version") << framePrefix(9, 0, 2, 0) + "{}"
                                     << "unknown-version";
    QTest::newRow("body on a message") << framePrefix(1, 0, 2, 1) + "{}x"
                                       << "malformed";
    QTest::newRow("content over the drop limit") << framePrefix(1, 1, 2, 20'000'000) << "too-long";
}

void TestRunningCommands::malformedFramesAreAnsweredAndClosed()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QLocalSocket socket;
    socket.connectToServer(m_brimlet->socketPath());
    QVERIFY(socket.waitForConnected(5000));
    socket.write(bytes);
    const std::optional<Frame> reply = replyOn(socket, 5000);
    QVERIFY(reply);
    QCOMPARE(reply->header[QStringLiteral("status")].toInt(), 2);
    QCOMPARE(reply->header[QStringLiteral("error")].toString(), error);
    QVERIFY(closedByPeer(socket, 5000));
    // One bad client may cost only its own connection: a normal command must still be answered
    // afterwards.
    QCOMPARE(m_brimlet->run({QStringLiteral("status")}).exitCode, 0);
}

void TestRunningCommands::tenMegabyteFrameIsRefusedAtOnce()
{
    // A message frame may hold 64 KiB; this one says 10 MB and sends them.
    QLocalSocket socket;
    socket.connectToServer(m_brimlet->socketPath());
    QVERIFY(socket.waitForConnected(5000));
    QElapsedTimer timer;
    timer.start();
    // write() only queues these bytes; they are sent while replyOn() waits. The lengths at the
    // front are enough to refuse the frame, so the answer need not wait for the whole ten million.
    socket.write(framePrefix(1, 0, 10'000'000, 0) + QByteArray(10'000'000, '{'));
    const std::optional<Frame> reply = replyOn(socket, 5000);
    QVERIFY(reply);
    QCOMPARE(reply->header[QStringLiteral("error")].toString(), QStringLiteral("too-long"));
    QVERIFY(closedByPeer(socket, 5000));
    QVERIFY(timer.elapsed() < 4000); // not the request timeout
    // A content frame of the same size is a legitimate add.
    const QByteArray text = QByteArray(1000, 'w');
    // A clip of a thousand bytes goes in and comes out unchanged, so the refusal above did not
    // upset the copy for later requests.
    QCOMPARE(m_brimlet->run({QStringLiteral("add")}, text).exitCode, 0);
    QCOMPARE(m_brimlet->run({QStringLiteral("get"), newestId()}).output, text);
}

void TestRunningCommands::slowClientIsTimedOut()
{
    // Two ways of being slow: this client sends nothing at all, the other one sends the first half
    // of a valid request. Both must run into the same time limit.
    QLocalSocket silent;
    silent.connectToServer(m_brimlet->socketPath());
    QVERIFY(silent.waitForConnected(5000));
    QLocalSocket slow;
    slow.connectToServer(m_brimlet->socketPath());
    QVERIFY(slow.waitForConnected(5000));
    const QByteArray frame =
        Frame{Frame::Kind::message, QJsonObject{{QStringLiteral("request"), QStringLiteral("status")}}, {}}.encode();
    slow.write(frame.left(frame.size() / 2));
    // Pushes the half frame out now. No event loop runs here, so otherwise it would stay in the
    // socket's buffer and this client would be just as silent as the first.
    QVERIFY(slow.waitForBytesWritten(5000));
    // Others are answered meanwhile.
    QCOMPARE(m_brimlet->run({QStringLiteral("status")}).exitCode, 0);
    // The replies are read one after the other, though both clients have been waiting since they
    // connected. The second reply may already be there, or its connection closed, which replyOn()
    // handles by reading before it looks at the state.
    for (QLocalSocket* socket : {&silent, &slow}) {
        const std::optional<Frame> reply = replyOn(*socket, 10000);
        QVERIFY(reply);
        QCOMPARE(reply->header[QStringLiteral("error")].toString(), QStringLiteral("timeout"));
        QVERIFY(closedByPeer(*socket, 5000));
    }
}

void TestRunningCommands::idleClientsDoNotBlockAHandOver()
{
    // The sockets are held by pointer because a QLocalSocket can be neither copied nor moved, and
    // they stay in the vector to keep all hundred connections open from this side.
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < 100; ++i) {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(m_brimlet->socketPath());
        QVERIFY(socket->waitForConnected(5000));
        idle.push_back(std::move(socket));
    }
    // A later launch hands over at once, and commands still work.
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(m_brimlet->run({}).exitCode, 0);
    QVERIFY(timer.elapsed() < 4000);
    // The launch above also shows the panel, so this both tests a second command and puts the
    // panel away.
    QCOMPARE(m_brimlet->run({QStringLiteral("hide")}).exitCode, 0);
    // The running copy kept at most 16 of them open.
    const auto open = [&idle] {
        int count = 0;
        for (auto& socket : idle) {
            // A wait of zero does not block, but lets the socket notice that the other side has
            // closed. Without it the state could still say connected for clients that were
            // dropped. At least 84 of the 100 must be gone for the check to pass.
            socket->waitForReadyRead(0);
            count += socket->state() == QLocalSocket::ConnectedState ? 1 : 0;
        }
        return count;
    };
    QTRY_VERIFY_WITH_TIMEOUT(open() <= 16, 5000);
}

// Empty arguments mean a plain launch, and "pause" stands for a command that needs the running
// copy. Both are tried against a holder with no socket at all and against one that accepts and
// stays silent, since the first fails on connecting and the second on waiting for an answer.
void TestRunningCommands::lockHolderThatNeverAnswers_data()
{
    QTest::addColumn<bool>("listening"); // the holder's socket takes connections, never to answer them
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("never listens: launch") << false << QStringList{};
    QTest::newRow("never listens: a change") << false << QStringList{QStringLiteral("pause")};
    QTest::newRow("listens, never answers: launch") << true << QStringList{};
    QTest::newRow("listens, never answers: a change") << true << QStringList{QStringLiteral("pause")};
}

void TestRunningCommands::lockHolderThatNeverAnswers()
{
    QFETCH(bool, listening);
    QFETCH(QStringList, arguments);
    // A second session of the same user whose copy holds the lock but is stuck.
    BrimletProcess other;
    other.environment().insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QLockFile held(other.lockPath());
    // The test process itself plays the stuck copy: it holds the lock file while other.run()
    // starts a real process that finds it taken. The lock and the server are destroyed before the
    // BrimletProcess whose paths they use.
    QVERIFY(held.tryLock(0));
    // Connections wait in the socket's queue: this test runs no event loop meanwhile.
    QLocalServer silent;
    if (listening) {
        QVERIFY(silent.listen(other.socketPath()));
    }
    const BrimletProcess::Outcome outcome = other.run(arguments);
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.errors.startsWith("brimlet: ") && outcome.errors.count('\n') == 1, outcome.errors);
    QVERIFY2(outcome.errors.contains("does not answer"), outcome.errors);
    // The message must name the lock file, so that a user can tell which holder is meant.
    QVERIFY2(outcome.errors.contains(other.lockPath().toUtf8()), outcome.errors);
}

// The test process needs no GUI application of its own. Only the programs it starts connect to the
// X server.
QTEST_GUILESS_MAIN(TestRunningCommands)
#include "TestRunningCommands.moc"
