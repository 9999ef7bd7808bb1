// SPDX-License-Identifier: MIT
#include "cli/RequestChannel.h"

#include "AppId.h"
#include "clip/ClipLimits.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace brimlet::channel {

namespace {

const QString baseName = QStringLiteral(BRIMLET_APP_ID);
// A reply's header: a status may list a few hundred identifiers after an add.
constexpr qint64 maxReplyBytes = 1024 * 1024;
// A reply's body: a clip's content or a listing of every clip.
constexpr qint64 maxReplyBodyBytes = 64 * 1024 * 1024;
static_assert(maxReplyBodyBytes >= ClipLimits::maxContentBytes);

} // namespace

QString socketPath(const QString& directory)
{
    return QDir(directory).filePath(baseName + QStringLiteral(".socket"));
}

QString lockPath(const QString& directory)
{
    return QDir(directory).filePath(baseName + QStringLiteral(".lock"));
}

QString runtimeDirectory()
{
    if (const QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR"); !dir.isEmpty()) {
        // One the session named but others may enter is refused, never replaced: another
        // copy of the session would find us in neither.
        return isPrivateDirectory(dir) ? dir : QString();
    }
    // Qt's own choice for a session without one: a directory of the user's in /tmp.
    if (const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        isPrivateDirectory(dir)) {
        return dir;
    }
    return {};
}

bool isPrivateDirectory(const QString& directory)
{
    if (directory.isEmpty()) {
        return false;
    }
    const QFileInfo info(directory);
    constexpr QFile::Permissions shared =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // A mode of 0700 passes; 0710 fails, since a single group or other bit is enough to refuse.
    return info.isDir() && info.ownerId() == ::geteuid() && !(info.permissions() & shared);
}

QJsonObject request(const QString& name)
{
    return QJsonObject{{QStringLiteral("request"), name}};
}

QJsonObject reply(int status, const QString& error)
{
    QJsonObject header{{QStringLiteral("status"), status}};
    if (status != 0) {
        header.insert(QStringLiteral("error"), error);
    }
    return header;
}

QString unknownRequest()
{
    return QStringLiteral("the running Brimlet does not know this request; is it an older version?");
}

bool isUnknownRequest(const Frame& reply)
{
    return reply.header.value(QStringLiteral("status")).toInt() == 2 &&
           reply.header.value(QStringLiteral("error")).toString() == unknownRequest();
}

Exchange send(const QString& path, const Frame& request, int connectTimeoutMs, int replyTimeoutMs)
{
    Exchange exchange;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(connectTimeoutMs)) {
        return exchange;
    }
    exchange.outcome = Exchange::Outcome::broken;
    const QDeadlineTimer deadline(replyTimeoutMs);
    socket.write(request.encode());
    while (socket.bytesToWrite() > 0 && !deadline.hasExpired()) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime()))) {
            break;
        }
    }
    FrameParser parser(maxReplyBytes, maxReplyBodyBytes);
    while (!deadline.hasExpired()) {
        parser.feed(socket.readAll());
        if (std::optional<Frame> frame = parser.next()) {
            exchange.outcome = Exchange::Outcome::answered;
            exchange.reply = std::move(*frame);
            return exchange;
        }
        if (parser.error() != FrameParser::Error::none || socket.state() != QLocalSocket::ConnectedState) {
            break;
        }
        socket.waitForReadyRead(int(deadline.remainingTime()));
    }
    // What arrived just before the peer closed still counts.
    parser.feed(socket.readAll());
    if (std::optional<Frame> frame = parser.next()) {
        exchange.outcome = Exchange::Outcome::answered;
        exchange.reply = std::move(*frame);
    }
    return exchange;
}

} // namespace brimlet::channel
