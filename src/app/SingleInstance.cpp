// SPDX-License-Identifier: MIT
#include "app/SingleInstance.h"

#include "app/AppLog.h"
#include "cli/RequestChannel.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QLocalSocket>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace brimlet {

namespace {

const QByteArray legacyReopen = QByteArrayLiteral("reopen\n");
const QByteArray legacyAcknowledgement = QByteArrayLiteral("ok\n");
const QString reopenRequest = QStringLiteral("reopen");
constexpr int connectTimeoutMs = 1000;
constexpr int answerTimeoutMs = 2000;

int openSpareDescriptor()
{
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

} // namespace

struct SingleInstance::Connection {
    FrameParser parser;
    quint64 lastActive = 0; // the instance's activity count when it last delivered bytes
    QTimer* deadline = nullptr;
    bool legacy = false;
    QByteArray legacyLine;
    bool answered = false; // the request was read: it is answered, or pending
    bool pending = false;  // with the handler, whose reply has not come yet
};

SingleInstance::SingleInstance(QString directory, int claimTimeoutMs, QObject* parent)
    : QObject(parent)
    , m_directory(std::move(directory))
    , m_claimTimeoutMs(claimTimeoutMs)
{
}

SingleInstance::~SingleInstance()
{
    // Nobody is left to answer them.
    answerPending(QStringLiteral("Brimlet is quitting"));
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
        it.key()->disconnect(this);
        // A reply given just now is written out before the connection goes.
        it.key()->flush();
        it.key()->abort();
        delete it.key();
    }
    m_connections.clear();
    stopListening();
}

void SingleInstance::stopListening()
{
    if (m_listener >= 0) {
        delete m_notifier;
        m_notifier = nullptr;
        ::close(m_listener);
        m_listener = -1;
        // Only our own socket goes: a later copy may already have replaced it after we
        // stopped listening, but not while we hold the lock.
        if (m_lock && m_lock->isLocked()) {
            ::unlink(QFile::encodeName(socketPath()).constData());
        }
    }
    if (m_spareDescriptor >= 0) {
        ::close(m_spareDescriptor);
        m_spareDescriptor = -1;
    }
}

void SingleInstance::release()
{
    stopListening();
    const QList<QLocalSocket*> sockets = m_connections.keys();
    for (QLocalSocket* socket : sockets) {
        // A reply is a few hundred bytes: the socket's buffer takes it without waiting.
        socket->flush();
        drop(socket);
    }
    if (m_lock && m_lock->isLocked()) {
        m_lock->unlock();
    }
}

QString SingleInstance::runtimeDirectory()
{
    return channel::runtimeDirectory();
}

QString SingleInstance::runtimeDirectoryProblem()
{
    if (!runtimeDirectory().isEmpty()) {
        return {};
    }
    const QString named = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (named.isEmpty()) {
        return QStringLiteral("no private runtime directory: XDG_RUNTIME_DIR is not set and Qt's fallback is not "
                              "private; set XDG_RUNTIME_DIR to a directory of yours with mode 0700");
    }
    const QFileInfo info(named);
    if (!info.isDir() || info.ownerId() != ::geteuid()) {
        return QStringLiteral("the runtime directory %1 (XDG_RUNTIME_DIR) is not a directory of yours; set "
                              "XDG_RUNTIME_DIR to one that is, with mode 0700")
            .arg(named);
    }
    return QStringLiteral("the runtime directory %1 (XDG_RUNTIME_DIR) is open to other users; make it yours "
                          "alone with \"chmod 0700 %1\", then try again")
        .arg(named);
}

bool SingleInstance::isPrivateDirectory(const QString& directory)
{
    return channel::isPrivateDirectory(directory);
}

QString SingleInstance::socketPath() const
{
    return channel::socketPath(m_directory);
}

QString SingleInstance::lockPath() const
{
    return channel::lockPath(m_directory);
}

SingleInstance::Role SingleInstance::claim()
{
    if (!isPrivateDirectory(m_directory)) {
        return Role::failed;
    }
    const QString path = lockPath();
    m_lock = std::make_unique<QLockFile>(path);
    // The lock is held for the life of the process: only a lock whose process has died is
    // stale, never one that is merely old.
    m_lock->setStaleLockTime(0);
    // A copy that holds the lock is either starting (not listening yet) or answering; keep
    // asking until it answers or the deadline passes.
    const QDeadlineTimer deadline(m_claimTimeoutMs);
    while (true) {
        if (askRunningCopy()) {
            return Role::secondary;
        }
        if (m_lock->tryLock(0)) {
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            // Nobody answered before we took the lock, and nobody can start listening
            // while we hold it: the socket, if any, is stale and goes in listen().
            if (askRunningCopy()) {
                m_lock->unlock();
                return Role::secondary;
            }
            return Role::primary;
        }
        if (deadline.hasExpired()) {
            return Role::failed;
        }
        QThread::msleep(50);
    }
}

bool SingleInstance::askRunningCopy()
{
    const channel::Exchange exchange =
        channel::send(socketPath(), Frame{Frame::Kind::message, channel::request(reopenRequest), {}}, connectTimeoutMs,
                      answerTimeoutMs);
    if (exchange.outcome == channel::Exchange::Outcome::answered) {
        return exchange.reply.header.value(QStringLiteral("status")).toInt(-1) == 0;
    }
    if (exchange.outcome == channel::Exchange::Outcome::notRunning) {
        return false;
    }
    // A copy from before the framed requests closes on a frame; it knows the plain line.
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(connectTimeoutMs)) {
        return false;
    }
    socket.write(legacyReopen);
    if (!socket.waitForBytesWritten(answerTimeoutMs)) {
        return false;
    }
    const QDeadlineTimer deadline(answerTimeoutMs);
    while (socket.bytesAvailable() < legacyAcknowledgement.size() && !deadline.hasExpired()) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime()))) {
            break;
        }
    }
    return socket.read(legacyAcknowledgement.size()) == legacyAcknowledgement;
}

bool SingleInstance::listen()
{
    if (m_listener >= 0 || !m_lock || !m_lock->isLocked()) {
        return m_listener >= 0;
    }
    const QByteArray path = QFile::encodeName(socketPath());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof(address.sun_path)) {
        qCWarning(appLog) << "socket path too long";
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener < 0) {
        return false;
    }
    ::unlink(path.constData());
    // The directory is the user's alone; the socket is made owner-only as well.
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(listener, 64) != 0) {
        qCWarning(appLog) << "cannot listen, errno" << errno;
        ::close(listener);
        return false;
    }
    m_listener = listener;
    m_spareDescriptor = openSpareDescriptor();
    m_notifier = new QSocketNotifier(qintptr(m_listener), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SingleInstance::acceptConnections);
    return true;
}

void SingleInstance::acceptConnections()
{
    // Accepting ourselves: QLocalServer closes its listening socket for good when accept()
    // fails, so once descriptors ran out every later launch would find nobody.
    for (int accepted = 0; accepted < 64; ++accepted) {
        const int descriptor = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor >= 0) {
            adopt(descriptor);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED) {
            continue;
        }
        if ((errno == EMFILE || errno == ENFILE) && m_spareDescriptor >= 0) {
            // Out of descriptors: free the spare one to take the waiting connection in and
            // close it at once, so it does not wake us again and again.
            // Linux reports EMFILE before it looks at the queue, so an empty queue shows
            // only once a descriptor is free.
            ::close(m_spareDescriptor);
            const int rejected = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (rejected >= 0) {
                ::close(rejected);
                // printf-style: the stream form's checks can need descriptors we do not have.
                qCWarning(appLog, "out of descriptors with %lld connections", qlonglong(m_connections.size()));
            }
            m_spareDescriptor = openSpareDescriptor();
            if (rejected >= 0) {
                continue;
            }
            return;
        }
        return; // EAGAIN: nothing more waits
    }
}

void SingleInstance::adopt(int descriptor)
{
    if (int(m_connections.size()) >= maxConnections) {
        evictIdlest();
    }
    auto* socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        ::close(descriptor);
        delete socket;
        return;
    }
    auto connection = std::make_shared<Connection>();
    connection->lastActive = ++m_activity;
    connection->deadline = new QTimer(socket);
    connection->deadline->setSingleShot(true);
    connect(connection->deadline, &QTimer::timeout, socket, [this, socket] {
        qCDebug(appLog) << "request incomplete after" << m_requestTimeoutMs << "ms";
        refuse(socket, QStringLiteral("timeout"));
    });
    connection->deadline->start(m_requestTimeoutMs);
    m_connections.insert(socket, connection);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { drop(socket); });
    if (socket->bytesAvailable() > 0) {
        readFrom(socket);
    }
}

void SingleInstance::evictIdlest()
{
    // A connection still sending goes before one whose request is being worked on.
    QLocalSocket* idlest = nullptr;
    bool idlestPending = true;
    quint64 oldest = std::numeric_limits<quint64>::max();
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
        const bool pending = it.value()->pending;
        if ((idlestPending && !pending) || (pending == idlestPending && it.value()->lastActive < oldest)) {
            oldest = it.value()->lastActive;
            idlest = it.key();
            idlestPending = pending;
        }
    }
    if (!idlest) {
        return;
    }
    qCDebug(appLog) << "closing the connection idle longest of" << m_connections.size();
    if (idlestPending) {
        m_connections.value(idlest)->pending = false;
        idlest->write(Frame{
            Frame::Kind::message,
            channel::reply(1, QStringLiteral("Brimlet is answering too many requests; try again")),
            {}}.encode());
        idlest->flush();
    }
    drop(idlest);
}

int SingleInstance::pendingCount() const
{
    int pending = 0;
    for (const std::shared_ptr<Connection>& connection : m_connections) {
        pending += connection->pending ? 1 : 0;
    }
    return pending;
}

void SingleInstance::answerPending(const QString& reason)
{
    const QByteArray reply = Frame{Frame::Kind::message, channel::reply(1, reason), {}}.encode();
    // Collected first: a socket that closes at once is dropped from the table.
    QList<QPointer<QLocalSocket>> waiting;
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
        if (it.value()->pending) {
            it.value()->pending = false;
            waiting.append(it.key());
        }
    }
    for (const QPointer<QLocalSocket>& socket : std::as_const(waiting)) {
        if (!socket) {
            continue;
        }
        socket->write(reply);
        // Out now: the event loop may not run again.
        socket->flush();
        socket->disconnectFromServer();
    }
}

void SingleInstance::readFrom(QLocalSocket* socket)
{
    const auto found = m_connections.constFind(socket);
    if (found == m_connections.cend() || found.value()->answered) {
        socket->readAll();
        return;
    }
    const std::shared_ptr<Connection> connection = found.value();
    const QByteArray bytes = socket->readAll();
    if (bytes.isEmpty()) {
        return;
    }
    connection->lastActive = ++m_activity;
    if (connection->parser.buffered() == 0 && !connection->legacy &&
        legacyReopen.startsWith(bytes.left(legacyReopen.size()))) {
        connection->legacy = true;
    }
    if (connection->legacy) {
        // The plain line of earlier copies: "reopen\n", answered "ok\n".
        connection->legacyLine += bytes;
        const QByteArray& seen = connection->legacyLine;
        if (seen.size() < legacyReopen.size() && legacyReopen.startsWith(seen)) {
            return;
        }
        connection->answered = true;
        connection->deadline->stop();
        if (seen.left(legacyReopen.size()) == legacyReopen) {
            socket->write(legacyAcknowledgement);
            emit reopenRequested();
        }
        socket->disconnectFromServer();
        return;
    }
    connection->parser.feed(bytes);
    const std::optional<Frame> request = connection->parser.next();
    if (connection->parser.error() != FrameParser::Error::none) {
        qCDebug(appLog) << "refused a request:" << FrameParser::errorName(connection->parser.error());
        refuse(socket, QString::fromLatin1(FrameParser::errorName(connection->parser.error())));
        return;
    }
    if (!request) {
        return;
    }
    connection->answered = true;
    connection->deadline->stop();
    const QString name = request->header.value(QStringLiteral("request")).toString();
    if (name == reopenRequest) {
        answer(socket, Frame{Frame::Kind::message, channel::reply(0), {}});
        emit reopenRequested();
        return;
    }
    if (!m_handler) {
        answer(socket, Frame{Frame::Kind::message, channel::reply(1, QStringLiteral("unsupported request")), {}});
        return;
    }
    // The reply may come from the event loop, after the client or this object went.
    connection->pending = true;
    const QPointer<SingleInstance> self(this);
    const QPointer<QLocalSocket> guard(socket);
    const std::weak_ptr<Connection> waiting = connection;
    m_handler(*request, [self, guard, waiting](const Frame& reply) {
        const std::shared_ptr<Connection> open = waiting.lock();
        if (!self || !guard || !open || !open->pending) {
            return;
        }
        open->pending = false;
        self->answer(guard, reply);
    });
}

void SingleInstance::answer(QLocalSocket* socket, const Frame& reply)
{
    socket->write(reply.encode());
    socket->disconnectFromServer();
}

void SingleInstance::refuse(QLocalSocket* socket, const QString& error)
{
    if (const auto found = m_connections.constFind(socket); found != m_connections.cend()) {
        found.value()->answered = true;
        found.value()->deadline->stop();
    }
    answer(socket, Frame{Frame::Kind::message, channel::reply(2, error), {}});
    // An unread request must not keep the connection open while the reply drains.
    if (socket->state() != QLocalSocket::UnconnectedState) {
        QTimer::singleShot(answerTimeoutMs, socket, [this, socket] { drop(socket); });
    }
}

void SingleInstance::drop(QLocalSocket* socket)
{
    if (m_connections.remove(socket) == 0) {
        return;
    }
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

} // namespace brimlet
