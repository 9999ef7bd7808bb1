// SPDX-License-Identifier: MIT
#include "app/SingleInstance.h"
#include "cli/RequestChannel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLocalSocket>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace brimlet;

// One copy per user: the first claims, later ones hand over and are told apart from a
// stale socket or a copy that holds the lock without answering.
class TestSingleInstance final : public QObject {
    Q_OBJECT

private slots:
    void laterCopyHandsOver();
    void startingCopyIsWaitedFor();
    void staleSocketIsReplaced();
    void silentLockHolderIsNotTakenOver();
    void foreignRequestsAreIgnored();
    void framedRequestsReachTheHandler();
    void answersComeWhenTheWorkReports();
    void plainReopenLineStillWorks();
    void incompleteRequestTimesOut();
    void idlestConnectionMakesRoom();
    void listeningSurvivesRunningOutOfDescriptors();
    void noDirectoryFails();
    void sharedDirectoryIsRefused_data();
    void sharedDirectoryIsRefused();
};

namespace {

// Claims from a thread of its own, as a second process would, while the test's event loop
// lets the first copy answer.
SingleInstance::Role claimElsewhere(const QString& directory, int timeoutMs = 5000)
{
    // Written by the other thread and read here only after wait() has returned, so the two never
    // touch it at the same time.
    SingleInstance::Role role = SingleInstance::Role::failed;
    // The later copy is built, used and destroyed inside the thread, so whatever it owns belongs
    // to that thread and not to the test's. The lambda captures by reference, which holds because
    // this function does not return before wait() does.
    QThread* thread = QThread::create([&] {
        SingleInstance later(directory, timeoutMs);
        role = later.claim();
    });
    thread->start();
    // Twice the default claim timeout, so a claim that runs out of time still finishes while
    // events are being processed. Past the deadline only the pumping stops; the wait() below has
    // no limit of its own.
    const QDeadlineTimer deadline(10000);
    // A plain wait() here would block the very thread whose event loop has to accept and answer
    // the later copy, and the claim would run into its timeout.
    while (!thread->isFinished() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Deleting a QThread that still runs is a fatal error in Qt, so the thread is joined first,
    // even when isFinished() is already true.
    thread->wait();
    delete thread;
    return role;
}

// Sends one request from a thread of its own while the test's event loop lets the copy answer.
channel::Exchange exchangeElsewhere(const QString& socketPath, const Frame& request)
{
    // Filled in by the worker and returned after the join, in the same way as the role in
    // claimElsewhere().
    channel::Exchange exchange;
    QThread* thread = QThread::create([&] { exchange = channel::send(socketPath, request); });
    thread->start();
    // Longer than the limit in claimElsewhere(), since a request may carry a body and wait for a
    // handler as well.
    const QDeadlineTimer deadline(15000);
    while (!thread->isFinished() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    thread->wait();
    delete thread;
    return exchange;
}

} // namespace

void TestSingleInstance::laterCopyHandsOver()
{
    QTemporaryDir dir;
    SingleInstance first(dir.path());
    // Claiming and listening are separate steps: claim() takes the lock and settles the role, and
    // only listen() creates the socket that later copies connect to.
    QCOMPARE(first.claim(), SingleInstance::Role::primary);
    QVERIFY(first.listen());
    // The socket and the lock are the user's alone.
    constexpr QFile::Permissions shared = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    const QFileInfo socket(first.socketPath());
    QVERIFY(socket.exists());
    // The mask holds the read and write bits of group and others. A mode of 0600 leaves nothing
    // after the AND, while 0644 would leave both read bits and fail. Execute bits are not looked
    // at.
    QCOMPARE(socket.permissions() & shared, QFile::Permissions());
    const QFileInfo lock(dir.filePath(QStringLiteral("me.zembrolastine.brimlet.lock")));
    QVERIFY(lock.exists());
    QCOMPARE(lock.permissions() & shared, QFile::Permissions());

    // The spy is in place before any other copy starts, so the counts below cover both hand-overs
    // from the beginning.
    QSignalSpy reopened(&first, &SingleInstance::reopenRequested);
    QCOMPARE(claimElsewhere(dir.path()), SingleInstance::Role::secondary);
    QTRY_COMPARE(reopened.size(), 1);
    // A second round shows that serving one hand-over does not use up the socket: the first copy
    // goes on listening, and each later copy causes exactly one more signal.
    QCOMPARE(claimElsewhere(dir.path()), SingleInstance::Role::secondary);
    QTRY_COMPARE(reopened.size(), 2);
}

void TestSingleInstance::startingCopyIsWaitedFor()
{
    QTemporaryDir dir;
    SingleInstance first(dir.path());
    QCOMPARE(first.claim(), SingleInstance::Role::primary);
    // Still starting: it holds the lock but answers nobody yet.
    QVERIFY(!QFileInfo::exists(first.socketPath()));
    QSignalSpy reopened(&first, &SingleInstance::reopenRequested);
    // A copy launched meanwhile keeps asking until the first listens, and hands over.
    QTimer::singleShot(100, &first, [&first] { first.listen(); });
    // The timer set above can fire only because claimElsewhere() processes events on this thread.
    // Its 100 ms are far below the 5000 ms the later copy is willing to wait, so the claim begins
    // with no socket there and ends with one.
    QCOMPARE(claimElsewhere(dir.path()), SingleInstance::Role::secondary);
    QTRY_COMPARE(reopened.size(), 1);
}

void TestSingleInstance::staleSocketIsReplaced()
{
    QTemporaryDir dir;
    // The same object gives the socket path and later claims it; socketPath() can be asked before
    // claim().
    SingleInstance probe(dir.path());
    // A copy that crashed left its socket file behind; nobody listens on it.
    QFile stale(probe.socketPath());
    // An ordinary file is enough to occupy the name. Binding a local socket to a path that exists
    // fails, so listen() can succeed below only if the leftover is removed first.
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();

    QCOMPARE(probe.claim(), SingleInstance::Role::primary);
    QVERIFY(probe.listen());
    QSignalSpy reopened(&probe, &SingleInstance::reopenRequested);
    // A true result from listen() does not yet prove that the path leads to the new socket. A full
    // hand-over from a second copy does.
    QCOMPARE(claimElsewhere(dir.path()), SingleInstance::Role::secondary);
    QTRY_COMPARE(reopened.size(), 1);
}

void TestSingleInstance::silentLockHolderIsNotTakenOver()
{
    QTemporaryDir dir;
    // A live copy that holds the lock but is not listening (yet): its name stays its own.
    QLockFile held(dir.filePath(QStringLiteral("me.zembrolastine.brimlet.lock")));
    // A timeout of 0 makes a single attempt without waiting. The lock names this running process
    // as its owner, so it does not count as left over from a dead one.
    QVERIFY(held.tryLock(0));
    // The short timeout keeps the test quick: nobody will ever answer, so claim() has to use up
    // its whole 300 ms before it gives up. It can run on the test's own thread because no event
    // loop is needed for an answer.
    SingleInstance later(dir.path(), 300);
    QCOMPARE(later.claim(), SingleInstance::Role::failed);
    // A failed claim must leave nothing at the socket path, or the holder of the lock would find
    // its name taken when it starts listening.
    QVERIFY(!QFileInfo::exists(later.socketPath()));
}

void TestSingleInstance::foreignRequestsAreIgnored()
{
    QTemporaryDir dir;
    SingleInstance first(dir.path());
    QCOMPARE(first.claim(), SingleInstance::Role::primary);
    QVERIFY(first.listen());
    QSignalSpy reopened(&first, &SingleInstance::reopenRequested);

    QLocalSocket socket;
    // Client and listener share one thread here. The connection still succeeds, because the system
    // completes it from the listen queue before the first copy has accepted it.
    socket.connectToServer(first.socketPath());
    QVERIFY(socket.waitForConnected(2000));
    socket.write("delete!\n");
    QVERIFY(socket.waitForBytesWritten(2000));
    // The wait runs the event loop, in which the first copy reads the line and drops the
    // connection. Checking for the signal only after that makes the zero below meaningful: the
    // request has been dealt with, not merely delayed.
    QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(reopened.size(), 0);
}

void TestSingleInstance::framedRequestsReachTheHandler()
{
    QTemporaryDir dir;
    SingleInstance first(dir.path());
    QCOMPARE(first.claim(), SingleInstance::Role::primary);
    QVERIFY(first.listen());
    QStringList seen;
    // The handler answers before it returns. It records the request's name and sends back the size
    // of the body it was given, so the client can tell whether the whole body arrived.
    first.setHandler([&seen](const Frame& request, const SingleInstance::Reply& answer) {
        seen.append(request.header.value(QStringLiteral("request")).toString());
        QJsonObject reply = channel::reply(0);
        reply.insert(QStringLiteral("echo"), request.body.size());
        answer(Frame{Frame::Kind::message, reply, {}});
    });
    // A body of 100000 bytes is large enough that it may arrive in several reads, and the handler
    // must still get it as one frame.
    Frame request{Frame::Kind::content, channel::request(QStringLiteral("add")), QByteArray(100000, 'x')};
    const channel::Exchange exchange = exchangeElsewhere(first.socketPath(), request);
    QCOMPARE(exchange.outcome, channel::Exchange::Outcome::answered);
    // Any smaller number would mean that the handler was called with part of the body.
    QCOMPARE(exchange.reply.header.value(QStringLiteral("echo")).toInt(), 100000);
    // The list has one entry, so the request reached the handler once and not once for each piece
    // that was read.
    QCOMPARE(seen, QStringList{QStringLiteral("add")});
}

// A request whose work takes a while does not hold up the next; at shutdown the ones
// still waiting are told, and a late answer to them goes nowhere.
void TestSingleInstance::answersComeWhenTheWorkReports()
{
    QTemporaryDir dir;
    // Held by pointer so that the instance can be destroyed in the middle of the test, while
    // answers taken from it are still around.
    auto first = std::make_unique<SingleInstance>(dir.path());
    QCOMPARE(first->claim(), SingleInstance::Role::primary);
    QVERIFY(first->listen());
    // Keeps copies of the answer callbacks after the handler has returned. That is how work that
    // finishes later reports its result.
    QList<SingleInstance::Reply> waiting;
    first->setHandler([&waiting](const Frame& request, const SingleInstance::Reply& answer) {
        const QString name = request.header.value(QStringLiteral("request")).toString();
        QJsonObject reply = channel::reply(0);
        reply.insert(QStringLiteral("echo"), name);
        if (name == QLatin1String("quick")) {
            answer(Frame{Frame::Kind::message, reply, {}});
        } else {
            waiting.append(answer);
        }
    });
    // Copied out up front so that the client threads need only the path and never call into the
    // instance, which belongs to this thread.
    const QString socketPath = first->socketPath();
    // The thread starts after this lambda has returned, so it takes the path and the name by
    // value. The result is written through a reference, so each Exchange has to outlive its
    // thread; they are declared before the thread pointers for that reason.
    const auto sendElsewhere = [&socketPath](const QString& name, channel::Exchange& into) {
        return QThread::create([&into, socketPath, name] {
            into = channel::send(socketPath, Frame{Frame::Kind::message, channel::request(name), {}});
        });
    };
    channel::Exchange slow;
    channel::Exchange later;
    channel::Exchange quick;
    std::unique_ptr<QThread> slowThread(sendElsewhere(QStringLiteral("slow"), slow));
    slowThread->start();
    // Waiting for the first request before sending the second fixes the order in the list: index 0
    // is "slow" and index 1 is "later". The direct calls further down rely on this.
    QTRY_COMPARE(waiting.size(), 1);
    std::unique_ptr<QThread> laterThread(sendElsewhere(QStringLiteral("later"), later));
    laterThread->start();
    QTRY_COMPARE(waiting.size(), 2);
    QCOMPARE(first->pendingCount(), 2);
    std::unique_ptr<QThread> quickThread(sendElsewhere(QStringLiteral("quick"), quick));
    quickThread->start();
    // The quick request is sent while two others are unanswered, so it can finish only if requests
    // on different connections do not queue behind one another.
    QTRY_VERIFY(quickThread->isFinished());
    QCOMPARE(quick.outcome, channel::Exchange::Outcome::answered);
    QCOMPARE(quick.reply.header.value(QStringLiteral("echo")).toString(), QStringLiteral("quick"));
    QVERIFY(!slowThread->isFinished());

    // The second answers first, and only once.
    QJsonObject reply = channel::reply(0);
    reply.insert(QStringLiteral("echo"), QStringLiteral("later"));
    waiting.at(1)(Frame{Frame::Kind::message, reply, {}});
    // The second call must have no effect. Had it been sent in place of the first, the reply would
    // carry status 1 and no echo, and the comparison below would fail.
    waiting.at(1)(Frame{Frame::Kind::message, channel::reply(1, QStringLiteral("twice")), {}});
    QTRY_VERIFY(laterThread->isFinished());
    QCOMPARE(later.outcome, channel::Exchange::Outcome::answered);
    QCOMPARE(later.reply.header.value(QStringLiteral("echo")).toString(), QStringLiteral("later"));
    // Two were waiting and one was answered twice. A count of 0 here would mean that the repeated
    // answer had also been taken off the pending ones.
    QCOMPARE(first->pendingCount(), 1);

    // Sends the given text as an error to every request still waiting. Here that is only "slow",
    // whose client gets a proper reply with status 1 instead of a dropped connection.
    first->answerPending(QStringLiteral("Brimlet is quitting"));
    QTRY_VERIFY(slowThread->isFinished());
    QCOMPARE(slow.outcome, channel::Exchange::Outcome::answered);
    QCOMPARE(slow.reply.header.value(QStringLiteral("status")).toInt(), 1);
    QCOMPARE(slow.reply.header.value(QStringLiteral("error")).toString(), QStringLiteral("Brimlet is quitting"));
    QCOMPARE(first->pendingCount(), 0);
    // Answered already, and then with the instance gone: neither reaches anything.
    waiting.at(0)(Frame{Frame::Kind::message, channel::reply(0), {}});
    // The stored callbacks outlive the instance, so a callback must notice that its instance is
    // gone. The last call has no comparison after it; the test passes by getting through it.
    first.reset();
    waiting.at(0)(Frame{Frame::Kind::message, channel::reply(0), {}});
}

void TestSingleInstance::plainReopenLineStillWorks()
{
    QTemporaryDir dir;
    SingleInstance first(dir.path());
    QCOMPARE(first.claim(), SingleInstance::Role::primary);
    QVERIFY(first.listen());
    QSignalSpy reopened(&first, &SingleInstance::reopenRequested);
    QLocalSocket socket;
    socket.connectToServer(first.socketPath());
    QVERIFY(socket.waitForConnected(2000));
    // Written in two pieces, as a slow peer would.
    socket.write("reo");
    QVERIFY(socket.waitForBytesWritten(2000));
    // Runs the event loop once between the two writes, so the first copy can read "reo" alone and
    // has to keep it until the line end arrives.
    QTest::qWait(0);
    socket.write("pen\n");
    QTRY_COMPARE(reopened.size(), 1);
    // The expected answer "ok\n" is 3 bytes long. A closed connection also ends the wait, so a
    // missing answer shows up in the exact comparison below and not as a timeout here.
    QTRY_VERIFY(socket.bytesAvailable() >= 3 || socket.state() == QLocalSocket::UnconnectedState);
    QCOMPARE(socket.readAll(), QByteArray("ok\n"));
}

void TestSingleInstance::incompleteRequestTimesOut()
{
    QTemporaryDir dir;
    SingleInstance first(dir.path());
    // Set before listen(), so the very first connection already gets the short limit.
    first.setRequestTimeout(200);
    QCOMPARE(first.claim(), SingleInstance::Role::primary);
    QVERIFY(first.listen());
    QLocalSocket socket;
    socket.connectToServer(first.socketPath());
    QVERIFY(socket.waitForConnected(2000));
    // Only the first 10 bytes of the encoded frame are sent and nothing follows, so the parser on
    // the other side can never complete the request.
    socket.write(Frame{Frame::Kind::message, channel::request(QStringLiteral("status")), {}}.encode().left(10));
    QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
    // Bytes received before the disconnect stay readable on the socket. Parsing them shows that
    // the peer was told the reason in a whole frame before the connection was closed.
    FrameParser parser;
    parser.feed(socket.readAll());
    const std::optional<Frame> reply = parser.next();
    QVERIFY(reply);
    QCOMPARE(reply->header.value(QStringLiteral("error")).toString(), QStringLiteral("timeout"));
    // The client can see the close before the instance has dropped its own entry, so the count is
    // waited for and not read once.
    QTRY_COMPARE(first.connectionCount(), 0);
}

void TestSingleInstance::idlestConnectionMakesRoom()
{
    QTemporaryDir dir;
    SingleInstance first(dir.path());
    // Only eviction closes connections here, however slow the machine.
    first.setRequestTimeout(120000);
    QCOMPARE(first.claim(), SingleInstance::Role::primary);
    QVERIFY(first.listen());
    std::vector<std::unique_ptr<QLocalSocket>> sockets;
    // Goes four past the limit, so the last four connections each need an older one to be closed.
    for (int i = 0; i < SingleInstance::maxConnections + 4; ++i) {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(first.socketPath());
        QVERIFY(socket->waitForConnected(2000));
        // The vector keeps the client ends open. A socket destroyed at the end of the loop body
        // would disconnect by itself, and the count would fall without any eviction.
        sockets.push_back(std::move(socket));
        // Waiting after each connection lets the instance take them in one by one, which fixes
        // which is the oldest. The count rises by one each round until i + 1 reaches
        // maxConnections and then stays there.
        QTRY_COMPARE(first.connectionCount(), std::min(i + 1, SingleInstance::maxConnections));
    }
    // The first ones, idle longest, were closed; the newest are still open.
    QTRY_COMPARE(sockets.front()->state(), QLocalSocket::UnconnectedState);
    QCOMPARE(sockets.back()->state(), QLocalSocket::ConnectedState);
    // The table is still full at this point, so this hand-over shows that a new copy gets in even
    // when it has to displace an idle connection.
    QSignalSpy reopened(&first, &SingleInstance::reopenRequested);
    QCOMPARE(claimElsewhere(dir.path()), SingleInstance::Role::secondary);
    QTRY_COMPARE(reopened.size(), 1);
}

void TestSingleInstance::listeningSurvivesRunningOutOfDescriptors()
{
    QTemporaryDir dir;
    SingleInstance first(dir.path());
    QCOMPARE(first.claim(), SingleInstance::Role::primary);
    QVERIFY(first.listen());
    // The limit applies to the whole process, so the old value is kept and put back for the steps
    // and tests that follow.
    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    // Use up every descriptor but the client's own.
    std::vector<int> filler;
    rlimit tight = saved;
    // Lowers only the soft limit, so that 256 descriptors at most have to be filled. The hard
    // limit stays as it was, which lets an ordinary process raise the soft one again.
    tight.rlim_cur = 256;
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    while (true) {
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        // A failed open ends the loop: from here on the process cannot get another descriptor.
        if (fd < 0) {
            break;
        }
        filler.push_back(fd);
    }
    QVERIFY(filler.size() > 2);
    ::close(filler.back());
    // Gives back exactly one descriptor, which the client socket below takes, so nothing is left
    // for the accepting side.
    filler.pop_back();
    // A plain system socket uses one descriptor and no more, which keeps the count exact.
    const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    QVERIFY(client >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(first.socketPath());
    // The copied length leaves out the terminating zero; the zeroed structure supplies it.
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    // Connecting succeeds although the first copy cannot accept: the connection waits in the
    // listen queue and needs no descriptor there until it is accepted.
    QCOMPARE(::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    // The copy cannot take it in, but must neither spin nor stop listening.
    QTest::qWait(100);
    QVERIFY(first.isListening());
    ::close(client);
    // The descriptors have to be free again before the hand-over below, which needs some for its
    // thread and for both ends of the connection.
    for (int fd : filler) {
        ::close(fd);
    }
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    QSignalSpy reopened(&first, &SingleInstance::reopenRequested);
    QCOMPARE(claimElsewhere(dir.path()), SingleInstance::Role::secondary);
    QTRY_COMPARE(reopened.size(), 1);
}

void TestSingleInstance::noDirectoryFails()
{
    // Braces are needed here; with parentheses the line would declare a function instead of an
    // object.
    SingleInstance nowhere{QString()};
    QCOMPARE(nowhere.claim(), SingleInstance::Role::failed);
}

void TestSingleInstance::sharedDirectoryIsRefused_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("usable");
    // Any permission for group or others makes a directory unusable. Masked with 077 the modes
    // give 0, 055, 070 and 001, and only the first is accepted; the last shows that a single enter
    // bit is enough for refusal.
    QTest::newRow("owner only") << 0700 << true;
    QTest::newRow("readable by all") << 0755 << false;
    QTest::newRow("group may write") << 0770 << false;
    QTest::newRow("others may enter") << 0701 << false;
}

void TestSingleInstance::sharedDirectoryIsRefused()
{
    QFETCH(int, mode);
    QFETCH(bool, usable);
    QTemporaryDir dir;
    // QTemporaryDir creates a directory for its owner alone, so the mode under test has to be set
    // explicitly.
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), mode_t(mode)) == 0);
    QCOMPARE(SingleInstance::isPrivateDirectory(dir.path()), usable);
    // Another user could put a socket there that answers in our place.
    SingleInstance copy(dir.path());
    QCOMPARE(copy.claim() == SingleInstance::Role::primary, usable);
    // Holds for every row: a refused directory gets no socket, and in the usable one claim() alone
    // does not create it either.
    QVERIFY(!QFileInfo::exists(copy.socketPath()));

    // A variable that is set but empty differs from one that is not set, and qgetenv() alone
    // cannot tell them apart. Both facts are kept to restore the exact state.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    const QString chosen = SingleInstance::runtimeDirectory();
    // Restored before anything is compared, because a failing QCOMPARE returns at once and would
    // leave the changed variable to later tests.
    if (wasSet) {
        qputenv("XDG_RUNTIME_DIR", saved);
    } else {
        qunsetenv("XDG_RUNTIME_DIR");
    }
    QCOMPARE(chosen == dir.path(), usable);
    // When the directory is refused, the result may be empty or some other directory, but a
    // fallback has to pass the same privacy check.
    QVERIFY(chosen.isEmpty() || SingleInstance::isPrivateDirectory(chosen));
}

// Runs the slots under a QCoreApplication, so no display is needed. The .moc file is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSingleInstance)
#include "TestSingleInstance.moc"
