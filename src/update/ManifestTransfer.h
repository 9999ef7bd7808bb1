// SPDX-License-Identifier: MIT
#pragma once

#include "update/WebsiteUpdate.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QTimer>

#include <functional>
#include <variant>

class QNetworkReply;

namespace brimlet::WebsiteUpdate {

// One GET of the manifest on its own network access manager: no cookies, no cache, no
// redirects, no stored credentials; the response must be a 200 from the manifest address
// itself within the body limit. Lives as a child of the caller's context and deletes
// itself when done.
class ManifestTransfer final : public QObject {
    Q_OBJECT
public:
    // The accepted body, or why the transfer was refused.
    using Body = std::variant<QByteArray, CheckError>;
    using Done = std::function<void(const Body&)>;

    // Starts a transfer; `done` runs once, later, unless `context` is destroyed first.
    static void start(const Endpoint& endpoint, QObject* context, Done done);
    ~ManifestTransfer() override;

private:
    ManifestTransfer(const Endpoint& endpoint, QObject* context, Done done);
    void readBody();
    void finish();
    void complete(const Body& body);

    Endpoint m_endpoint;
    Done m_done;
    QNetworkAccessManager m_network;
    QNetworkReply* m_reply = nullptr;
    QTimer m_deadline;
    QByteArray m_body;
    bool m_oversized = false;
    bool m_timedOut = false;
    bool m_completed = false;
};

} // namespace brimlet::WebsiteUpdate
