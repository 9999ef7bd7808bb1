// SPDX-License-Identifier: MIT
#include "app/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

namespace brimlet {

namespace {

const QString baseName = QStringLiteral("me.zembrolastine.brimlet");
const QByteArray reopenMessage = QByteArrayLiteral("reopen\n");
const QByteArray acknowledgement = QByteArrayLiteral("ok\n");
constexpr int connectTimeoutMs = 1000;
constexpr int answerTimeoutMs = 2000;

} // namespace

SingleInstance::SingleInstance(QString directory, int claimTimeoutMs, QObject* parent)
    : QObject(parent)
    , m_directory(std::move(directory))
    , m_claimTimeoutMs(claimTimeoutMs)
{
}

SingleInstance::~SingleInstance()
{
    if (m_server) {
        m_server->close();
    }
}

QString SingleInstance::runtimeDirectory()
{
    if (const QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR"); isPrivateDirectory(dir)) {
        return dir;
    }
    // Qt's own choice for a session without a usable one: a directory of the user's in /tmp.
    if (const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        isPrivateDirectory(dir)) {
        return dir;
    }
    return {};
}

bool SingleInstance::isPrivateDirectory(const QString& directory)
{
    if (directory.isEmpty()) {
        return false;
    }
    const QFileInfo info(directory);
    constexpr QFile::Permissions shared =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return info.isDir() && info.ownerId() == ::geteuid() && !(info.permissions() & shared);
}

QString SingleInstance::socketPath() const
{
    return QDir(m_directory).filePath(baseName + QStringLiteral(".socket"));
}

SingleInstance::Role SingleInstance::claim()
{
    if (!isPrivateDirectory(m_directory)) {
        return Role::failed;
    }
    const QString lockPath = QDir(m_directory).filePath(baseName + QStringLiteral(".lock"));
    m_lock = std::make_unique<QLockFile>(lockPath);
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
            QFile::setPermissions(lockPath, QFile::ReadOwner | QFile::WriteOwner);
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
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(connectTimeoutMs)) {
        return false;
    }
    socket.write(reopenMessage);
    if (!socket.waitForBytesWritten(answerTimeoutMs)) {
        return false;
    }
    // The acknowledgement tells us the request was taken before we exit.
    const QDeadlineTimer deadline(answerTimeoutMs);
    while (socket.bytesAvailable() < acknowledgement.size() && !deadline.hasExpired()) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime()))) {
            break;
        }
    }
    return socket.read(acknowledgement.size()) == acknowledgement;
}

bool SingleInstance::listen()
{
    if (m_server || !m_lock || !m_lock->isLocked()) {
        return m_server != nullptr;
    }
    QLocalServer::removeServer(socketPath());
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(socketPath())) {
        delete m_server;
        m_server = nullptr;
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return true;
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Only the one fixed request is understood; anything longer or different
            // closes the connection.
            if (socket->bytesAvailable() < reopenMessage.size()) {
                return;
            }
            const QByteArray request = socket->read(reopenMessage.size());
            if (request == reopenMessage) {
                socket->write(acknowledgement);
                socket->flush();
                emit reopenRequested();
            }
            socket->disconnectFromServer();
        });
    }
}

} // namespace brimlet
