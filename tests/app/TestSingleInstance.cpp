// SPDX-License-Identifier: MIT
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace brimlet;

// One copy per user: the first claims, later ones hand over and are told apart from a
// stale socket or a copy that holds the lock without answering.
class TestSingleInstance final : public QObject {
    Q_OBJECT

private slots:
    void laterCopyHandsOver();
    void staleSocketIsReplaced();
    void silentLockHolderIsNotTakenOver();
    void foreignRequestsAreIgnored();
    void noDirectoryFails();
};

namespace {

// Claims from a thread of its own, as a second process would, while the test's event loop
// lets the first copy answer.
SingleInstance::Role claimElsewhere(const QString& directory, int timeoutMs = 5000)
{
    SingleInstance::Role role = SingleInstance::Role::failed;
    QThread* thread = QThread::create([&] {
        SingleInstance later(directory, timeoutMs);
        role = later.claim();
    });
    thread->start();
    const QDeadlineTimer deadline(10000);
    while (!thread->isFinished() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    thread->wait();
    delete thread;
    return role;
}

} // namespace

void TestSingleInstance::laterCopyHandsOver()
{
    QTemporaryDir dir;
    SingleInstance first(dir.path());
    QCOMPARE(first.claim(), SingleInstance::Role::primary);
    // The socket is the user's alone.
    const QFileInfo socket(first.socketPath());
    QVERIFY(socket.exists());
    QCOMPARE(socket.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());

    QSignalSpy reopened(&first, &SingleInstance::reopenRequested);
    QCOMPARE(claimElsewhere(dir.path()), SingleInstance::Role::secondary);
    QTRY_COMPARE(reopened.size(), 1);
    QCOMPARE(claimElsewhere(dir.path()), SingleInstance::Role::secondary);
    QTRY_COMPARE(reopened.size(), 2);
}

void TestSingleInstance::staleSocketIsReplaced()
{
    QTemporaryDir dir;
    SingleInstance probe(dir.path());
    // A copy that crashed left its socket file behind; nobody listens on it.
    QFile stale(probe.socketPath());
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();

    QCOMPARE(probe.claim(), SingleInstance::Role::primary);
    QSignalSpy reopened(&probe, &SingleInstance::reopenRequested);
    QCOMPARE(claimElsewhere(dir.path()), SingleInstance::Role::secondary);
    QTRY_COMPARE(reopened.size(), 1);
}

void TestSingleInstance::silentLockHolderIsNotTakenOver()
{
    QTemporaryDir dir;
    // A live copy that holds the lock but is not listening (yet): its name stays its own.
    QLockFile held(dir.filePath(QStringLiteral("me.zembrolastine.brimlet.lock")));
    QVERIFY(held.tryLock(0));
    SingleInstance later(dir.path(), 300);
    QCOMPARE(later.claim(), SingleInstance::Role::failed);
    QVERIFY(!QFileInfo::exists(later.socketPath()));
}

void TestSingleInstance::foreignRequestsAreIgnored()
{
    QTemporaryDir dir;
    SingleInstance first(dir.path());
    QCOMPARE(first.claim(), SingleInstance::Role::primary);
    QSignalSpy reopened(&first, &SingleInstance::reopenRequested);

    QLocalSocket socket;
    socket.connectToServer(first.socketPath());
    QVERIFY(socket.waitForConnected(2000));
    socket.write("delete!\n");
    QVERIFY(socket.waitForBytesWritten(2000));
    QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(reopened.size(), 0);
}

void TestSingleInstance::noDirectoryFails()
{
    SingleInstance nowhere{QString()};
    QCOMPARE(nowhere.claim(), SingleInstance::Role::failed);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "TestSingleInstance.moc"
