// SPDX-License-Identifier: MIT
#include "ManifestServer.h"

#include <QFile>
#include <QProcess>
#include <QSslSocket>

// Runs the HTTPS server that the transfer tests talk to. start has the openssl tool write a key
// and certificate into a folder, loads both and begins listening; connections depend on that key
// pair, so it has to succeed first. Each connection gathers bytes until a request head is
// complete, records the head, then looks its path up in the route table. The reply goes out and
// the connection closes, unless the route is silent.
bool ManifestServer::start(const QString& folder)
{
    const QString keyPath = folder + QStringLiteral("/key.pem");
    const QString certificatePath = folder + QStringLiteral("/certificate.pem");
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), keyPath,
                   QStringLiteral("-out"), certificatePath});
    if (!openssl.waitForFinished(20'000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0)
        return false;
    QFile keyFile(keyPath);
    QFile certificateFile(certificatePath);
    if (!keyFile.open(QIODevice::ReadOnly) || !certificateFile.open(QIODevice::ReadOnly))
        return false;
    m_key = QSslKey(&keyFile, QSsl::Ec);
    m_certificate = QSslCertificate(&certificateFile);
    // No port is given, so the system picks a free one; url() reads it back through serverPort().
    return !m_key.isNull() && !m_certificate.isNull() && listen(QHostAddress::LocalHost);
}

QUrl ManifestServer::url(const QByteArray& path) const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(serverPort()).arg(QString::fromLatin1(path)));
}

void ManifestServer::incomingConnection(qintptr descriptor)
{
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(m_certificate);
    socket->setPrivateKey(m_key);
    auto* buffer = new QByteArray;
    // The buffer has no parent, so it is freed when its socket is destroyed.
    connect(socket, &QObject::destroyed, socket, [buffer] { delete buffer; });
    connect(socket, &QSslSocket::disconnected, this, [this, socket] {
        ++m_closedConnections;
        socket->deleteLater();
    });
    connect(socket, &QSslSocket::readyRead, this, [this, socket, buffer] {
        *buffer += socket->readAll();
        // A head may arrive in several reads, so nothing is answered until its closing blank line
        // is there.
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer->left(end);
        buffer->clear();
        m_requests.append(head);
        // "GET /release.json HTTP/1.1" splits at the spaces, giving /release.json at index 1.
        const QByteArray path = head.split(' ').value(1);
        const Response response = m_routes.value(path, Response{"404 Not Found", {}, "missing", false});
        // The request is already recorded, so a test can see it arrive while the connection stays
        // open.
        if (response.silent)
            return;
        socket->write("HTTP/1.1 " + response.status + "\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n" + response.headers +
                      "\r\n" + response.body);
        socket->disconnectFromHost();
    });
    socket->startServerEncryption();
}
