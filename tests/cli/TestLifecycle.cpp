// SPDX-License-Identifier: MIT
// The running copy's start and end as a session sees them: the real executable on a private
// X server with xclip as the other application, ended by the signals of a logout, by
// "brimlet quit" and by the loss of its X server, and refused a runtime directory others
// may enter.
#include "BrimletProcess.h"
#include "store/HistoryStore.h"
#include "support/store/RawSql.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>

using namespace brimlet;

class TestLifecycle final : public QObject {
    Q_OBJECT

private slots:
    void stopStoresTheLastCopy_data();
    void stopStoresTheLastCopy();
    void stopWithALargeCaptureInFlight();
    void quitWithoutARunningCopy();
    void serverLossEndsTheCopy();
    void sharedRuntimeDirectoryIsRefused_data();
    void sharedRuntimeDirectoryIsRefused();
};

namespace {

// PNG bytes that do not compress: a noise image of about 3 bytes a pixel.
QByteArray noisePng(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A running copy on the display its environment names, with the commands that talk to it.
class RunningCopy {
public:
    explicit RunningCopy(const QString& display = qEnvironmentVariable("DISPLAY"))
        : m_display(display)
    {
        m_brimlet.environment().insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_brimlet.environment().insert(QStringLiteral("DISPLAY"), display);
    }

    ~RunningCopy()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    BrimletProcess& brimlet() { return m_brimlet; }
    QProcess& process() { return m_process; }

    // Starts it and waits until it records copies: what is on the clipboard while it starts
    // is never recorded, so probes are copied until one is.
    bool start()
    {
        m_process.setProcessEnvironment(m_brimlet.environment());
        m_process.start(BrimletProcess::executable(), {});
        if (!m_process.waitForStarted()) {
            return false;
        }
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(m_brimlet.socketPath())) {
            if (waited.elapsed() > 15000 || m_process.state() == QProcess::NotRunning) {
                return false;
            }
            QTest::qWait(20);
        }
        for (int probe = 1; waited.elapsed() < 30000; ++probe) {
            const QString text = QStringLiteral("probe %1").arg(probe);
            if (!copy(text.toUtf8())) {
                return false;
            }
            QElapsedTimer settle;
            settle.start();
            while (settle.elapsed() < 500) {
                if (titles().contains(text)) {
                    return true;
                }
                QTest::qWait(20);
            }
        }
        return false;
    }

    // Copies with xclip, which serves the clipboard from then on. Its parent may return
    // before the child that serves has sent the takeover, so the copy is done once the X
    // server names a new owner; false when it never does.
    bool copy(const QByteArray& bytes, const QString& type = QStringLiteral("text/plain")) const
    {
        const quint32 before = clipboardOwner();
        QProcess xclip;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        xclip.setProcessEnvironment(environment);
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                              QStringLiteral("-t"), type, QStringLiteral("-i")});
        xclip.waitForStarted();
        xclip.write(bytes);
        xclip.closeWriteChannel();
        xclip.waitForFinished(10000);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000) {
            if (const quint32 owner = clipboardOwner(); owner != 0 && owner != before) {
                return true;
            }
            QTest::qWait(5);
        }
        return false;
    }

    QStringList titles() const
    {
        QStringList titles;
        const QJsonArray clips =
            QJsonDocument::fromJson(m_brimlet.run({QStringLiteral("list"), QStringLiteral("--json")}).output).array();
        for (const QJsonValue& clip : clips) {
            titles.append(clip[QStringLiteral("title")].toString());
        }
        return titles;
    }

    // Ends it with a signal and waits for its end; false when it did not end normally.
    bool endsAfter(int signalNumber, int timeoutMs = 10000)
    {
        ::kill(pid_t(m_process.processId()), signalNumber);
        return endedNormally(timeoutMs);
    }

    bool endedNormally(int timeoutMs = 10000)
    {
        return m_process.waitForFinished(timeoutMs) && m_process.exitStatus() == QProcess::NormalExit;
    }

    // Neither the socket nor the lock file is left behind.
    bool leftNothing() const
    {
        return !QFileInfo::exists(m_brimlet.socketPath()) && !QFileInfo::exists(m_brimlet.lockPath());
    }

private:
    // The window that owns CLIPBOARD, asked on a connection of the test's own; 0 for none.
    quint32 clipboardOwner() const
    {
        xcb_connection_t* c = xcb_connect(m_display.toLocal8Bit().constData(), nullptr);
        quint32 owner = 0;
        if (!xcb_connection_has_error(c)) {
            xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 9, "CLIPBOARD"), nullptr);
            if (atom) {
                if (xcb_get_selection_owner_reply_t* reply =
                        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr)) {
                    owner = reply->owner;
                    std::free(reply);
                }
                std::free(atom);
            }
        }
        xcb_disconnect(c);
        return owner;
    }

    QString m_display;
    BrimletProcess m_brimlet;
    QProcess m_process;
};

QStringList integrityOf(const QString& path)
{
    QStringList integrity;
    auto store = HistoryStore::open(path);
    if (!store) {
        return {QStringLiteral("does not open")};
    }
    if (!RawSql::queryRows(**store, "PRAGMA integrity_check", {}, [&integrity](const Row& row) {
            integrity.append(row.text(0));
            return Result<void>();
        })) {
        return {QStringLiteral("cannot be checked")};
    }
    return integrity;
}

} // namespace

void TestLifecycle::stopStoresTheLastCopy_data()
{
    QTest::addColumn<int>("signalNumber"); // 0: "brimlet quit"
    QTest::newRow("SIGTERM (logout, kill)") << int(SIGTERM);
    QTest::newRow("SIGINT (Control+C)") << int(SIGINT);
    QTest::newRow("SIGHUP (terminal closed)") << int(SIGHUP);
    QTest::newRow("brimlet quit") << 0;
}

void TestLifecycle::stopStoresTheLastCopy()
{
    QFETCH(int, signalNumber);
    RunningCopy running;
    QVERIFY(running.start());
    // Copied a moment before the end: the copy has not polled it yet.
    QVERIFY(running.copy("last words before the end"));
    if (signalNumber != 0) {
        QVERIFY(running.endsAfter(signalNumber));
    } else {
        const BrimletProcess::Outcome quit = running.brimlet().run({QStringLiteral("quit")});
        QVERIFY2(quit.exitCode == 0 && quit.errors.isEmpty(), quit.errors);
        // "quit" answers once the copy let go of its lock.
        QVERIFY(running.endedNormally());
    }
    QCOMPARE(running.process().exitCode(), 0);
    QVERIFY(running.leftNothing());
    QVERIFY(running.titles().contains(QStringLiteral("last words before the end")));
    // The next launch starts at once.
    QVERIFY(running.start());
    QVERIFY(running.endsAfter(SIGTERM));
}

void TestLifecycle::stopWithALargeCaptureInFlight()
{
    RunningCopy running;
    QVERIFY(running.start());
    const QByteArray png = noisePng(1500);
    QVERIFY(png.size() > 6 * 1024 * 1024);
    // Megabytes come through INCR and are stored on the store's thread: both are under way
    // when the signal comes.
    QVERIFY(running.copy(png, QStringLiteral("image/png")));
    QVERIFY(running.endsAfter(SIGTERM));
    QCOMPARE(running.process().exitCode(), 0);
    QVERIFY(running.leftNothing());
    const QJsonArray clips = QJsonDocument::fromJson(running.brimlet()
                                                         .run({QStringLiteral("list"), QStringLiteral("--kind"),
                                                               QStringLiteral("image"), QStringLiteral("--json")})
                                                         .output)
                                 .array();
    QCOMPARE(clips.size(), 1);
    const BrimletProcess::Outcome got =
        running.brimlet().run({QStringLiteral("get"), clips.first()[QStringLiteral("id")].toString()});
    QCOMPARE(got.exitCode, 0);
    QVERIFY(got.output == png);
}

void TestLifecycle::quitWithoutARunningCopy()
{
    BrimletProcess brimlet;
    const BrimletProcess::Outcome quit = brimlet.run({QStringLiteral("quit")});
    QCOMPARE(quit.exitCode, 1);
    QVERIFY2(quit.errors.startsWith("brimlet: ") && quit.errors.count('\n') == 1, quit.errors);
    QVERIFY2(quit.errors.contains("not running"), quit.errors);
}

void TestLifecycle::serverLossEndsTheCopy()
{
    // An X server of the test's own, to end while the copy runs on it.
    QProcess xvfb;
    xvfb.start(QStringLiteral("Xvfb"),
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QVERIFY(xvfb.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(xvfb.canReadLine(), 20000);
    const QString display = QLatin1Char(':') + QString::fromLatin1(xvfb.readLine().trimmed());
    {
        RunningCopy running(display);
        QVERIFY(running.start());
        xvfb.kill();
        QVERIFY(xvfb.waitForFinished());
        QVERIFY(running.endedNormally());
        QCOMPARE(running.process().exitCode(), 1);
        const QByteArray errors = running.process().readAllStandardError();
        QVERIFY2(errors.startsWith("brimlet: ") && errors.count('\n') == 1, errors);
        QVERIFY2(errors.contains("DISPLAY"), errors);
        QVERIFY(running.leftNothing());
        QCOMPARE(integrityOf(running.brimlet().databasePath()), QStringList{QStringLiteral("ok")});
        // The probe that showed it records is kept.
        QVERIFY(!running.titles().isEmpty());
    }
}

void TestLifecycle::sharedRuntimeDirectoryIsRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("launch") << QStringList{} << 1;
    QTest::newRow("show") << QStringList{QStringLiteral("show")} << 1;
    QTest::newRow("a change") << QStringList{QStringLiteral("pause")} << 1;
    QTest::newRow("a read") << QStringList{QStringLiteral("list")} << 0;
}

void TestLifecycle::sharedRuntimeDirectoryIsRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    // A copy of the session runs with its private directory...
    RunningCopy running;
    QVERIFY(running.start());
    // ...and another is started in the same session by a program whose runtime directory
    // was left open to everyone.
    BrimletProcess& brimlet = running.brimlet();
    QProcessEnvironment shared = brimlet.environment();
    QTemporaryDir open;
    QVERIFY(::chmod(QFile::encodeName(open.path()).constData(), 0755) == 0);
    shared.insert(QStringLiteral("XDG_RUNTIME_DIR"), open.path());
    QProcess other;
    other.setProcessEnvironment(shared);
    other.start(BrimletProcess::executable(), arguments);
    QVERIFY(other.waitForFinished(20000));
    QCOMPARE(other.exitCode(), exitCode);
    const QByteArray errors = other.readAllStandardError();
    if (exitCode != 0) {
        QVERIFY2(errors.startsWith("brimlet: ") && errors.count('\n') == 1, errors);
        QVERIFY2(errors.contains(QFile::encodeName(open.path())), errors);
        QVERIFY2(errors.contains("chmod 0700"), errors);
    }
    QVERIFY(QDir(open.path()).isEmpty());
    // The first copy is still the only one, and still records.
    QCOMPARE(running.process().state(), QProcess::Running);
    QVERIFY(running.copy("after the refusal"));
    QTRY_VERIFY_WITH_TIMEOUT(running.titles().contains(QStringLiteral("after the refusal")), 10000);
    QVERIFY(running.endsAfter(SIGTERM));
}

QTEST_GUILESS_MAIN(TestLifecycle)
#include "TestLifecycle.moc"
