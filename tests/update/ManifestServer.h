// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QUrl>

// A small HTTPS server on 127.0.0.1 with a self-signed certificate made for each test run.
// Each path answers with a canned response, or never answers.
class ManifestServer final : public QTcpServer {
    Q_OBJECT
public:
    // What one path answers.
    struct Response {
        QByteArray status = "200 OK";
        QByteArray headers; // extra header lines, each ending in \r\n
        QByteArray body;
        bool silent = false; // accept the request and never answer
    };

    // Makes a certificate with the openssl tool in `folder` and listens; false on failure.
    bool start(const QString& folder);
    void route(const QByteArray& path, const Response& response) { m_routes.insert(path, response); }
    QUrl url(const QByteArray& path) const;
    const QSslCertificate& certificate() const { return m_certificate; }
    // The head (request line and headers) of every request received, in order.
    const QList<QByteArray>& requests() const { return m_requests; }
    // How many connections have been closed, by either side.
    int closedConnections() const { return m_closedConnections; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
    QHash<QByteArray, Response> m_routes;
    QList<QByteArray> m_requests;
    int m_closedConnections = 0;
};
