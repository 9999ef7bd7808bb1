// SPDX-License-Identifier: MIT
#include "update/ManifestTransfer.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>

#include <algorithm>

namespace brimlet::WebsiteUpdate {

void ManifestTransfer::start(const Endpoint& endpoint, QObject* context, Done done)
{
    // Owned by the context from here on; deletes itself after completing.
    new ManifestTransfer(endpoint, context, std::move(done));
}

ManifestTransfer::ManifestTransfer(const Endpoint& endpoint, QObject* context, Done done)
    : QObject(context)
    , m_endpoint(endpoint)
    , m_done(std::move(done))
{
    if (!m_endpoint.manifestURL.isValid() || m_endpoint.manifestURL.scheme() != QLatin1String("https")) {
        // Still asynchronous, so callers see one behaviour.
        QMetaObject::invokeMethod(
            this, [this] { complete(CheckError::invalidManifest); }, Qt::QueuedConnection);
        return;
    }
    // A fresh manager per check keeps nothing between checks; it has no cache, and the
    // in-memory cookie jar is neither read nor written below.
    m_network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_network.setStrictTransportSecurityEnabled(false);

    const Limits& limits = m_endpoint.limits;
    QNetworkRequest request(m_endpoint.manifestURL);
    request.setRawHeader("User-Agent", "Brimlet-Update");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setTransferTimeout(static_cast<int>(std::min(limits.requestTimeout, limits.timeout).count()));
    if (!m_endpoint.extraTrustedCertificates.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(m_endpoint.extraTrustedCertificates);
        request.setSslConfiguration(tls);
    }

    m_deadline.setSingleShot(true);
    m_deadline.setInterval(std::min(limits.resourceTimeout, limits.timeout));
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        m_timedOut = true;
        m_reply->abort();
    });

    m_reply = m_network.get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &ManifestTransfer::readBody);
    connect(m_reply, &QNetworkReply::finished, this, &ManifestTransfer::finish);
    m_deadline.start();
}

ManifestTransfer::~ManifestTransfer()
{
    // The manager aborts the reply while it is destroyed, after this object's own members
    // are gone; its last signals must not reach us.
    if (m_reply)
        m_reply->disconnect(this);
}

void ManifestTransfer::readBody()
{
    if (m_oversized)
        return;
    m_body += m_reply->readAll();
    if (m_body.size() > m_endpoint.limits.maxBodySize) {
        // Stop reading at once rather than buffer whatever the server keeps sending.
        m_oversized = true;
        m_body.clear();
        m_reply->abort();
    }
}

void ManifestTransfer::finish()
{
    m_deadline.stop();
    if (!m_oversized && !m_timedOut && m_reply->error() == QNetworkReply::NoError)
        readBody();
    if (m_oversized) {
        complete(CheckError::invalidManifest);
        return;
    }
    if (m_timedOut) {
        complete(CheckError::transfer);
        return;
    }
    // A response that arrived but is not a plain 200 (an error page, a redirect) is
    // refused as a manifest, not reported as a network failure.
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() != 200) {
        complete(CheckError::invalidManifest);
        return;
    }
    if (m_reply->error() != QNetworkReply::NoError) {
        complete(CheckError::transfer);
        return;
    }
    if (!status.isValid() || m_reply->url() != m_endpoint.manifestURL) {
        complete(CheckError::invalidManifest);
        return;
    }
    complete(m_body);
}

void ManifestTransfer::complete(const Body& body)
{
    if (m_completed)
        return;
    m_completed = true;
    m_deadline.stop();
    if (m_reply)
        m_reply->disconnect(this);
    // Delivered from an event of our own rather than inside the reply's signal: the callback
    // may delete its context, and with it this transfer and the reply.
    QMetaObject::invokeMethod(
        this,
        [this, body] {
            deleteLater();
            const Done done = std::move(m_done);
            done(body);
        },
        Qt::QueuedConnection);
}

} // namespace brimlet::WebsiteUpdate
