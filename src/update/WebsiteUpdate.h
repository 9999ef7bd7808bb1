// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <variant>

class QObject;

namespace brimlet::WebsiteUpdate {

// A newer release published on the website.
struct Release {
    QString version;  // as written in the manifest
    QString build;    // as written in the manifest
    QUrl downloadURL; // validated, absolute and standardised

    bool operator==(const Release&) const = default;
};

// A completed check: a newer release, no release published, or nothing newer.
struct Result {
    enum class Kind { available, unpublished, upToDate };
    Kind kind = Kind::upToDate;
    Release release; // set only for `available`

    static Result available(Release release) { return {Kind::available, std::move(release)}; }
    static Result unpublished() { return {Kind::unpublished, {}}; }
    static Result upToDate() { return {Kind::upToDate, {}}; }
    bool operator==(const Result&) const = default;
};

// Why a check failed. Callers treat every case alike; the cases exist for tests.
enum class CheckError {
    invalidManifest, // refused response or manifest: status, redirect, size, fields, address
    decoding,        // not a JSON object, or a member of the wrong type
    transfer,        // the network transfer failed or ran out of time
};

// The outcome of `evaluate` and `check`.
using Outcome = std::variant<Result, CheckError>;

// Limits of one transfer. The defaults are the product's; tests shorten them.
struct Limits {
    std::chrono::milliseconds requestTimeout{10'000};  // longest silence while waiting for data
    std::chrono::milliseconds resourceTimeout{15'000}; // the whole transfer
    std::chrono::milliseconds timeout{60'000};         // cap of the request itself
    qint64 maxBodySize = 16'384;
};

// The file extension of the packages this build is distributed as ("deb" unless the build
// says otherwise), in lower case.
QString buildPackageKind();

// Where and how a check connects. The manifest address comes from the build configuration;
// tests point it at a local server and trust that server's certificate.
struct Endpoint {
    QUrl manifestURL;
    QList<QSslCertificate> extraTrustedCertificates;
    Limits limits;
    QString packageKind = buildPackageKind(); // the only kind of download offered
};

// The four numbers of a version with exactly three dot-separated parts and a build, each
// only ASCII digits and within a signed 64-bit integer; none for anything else.
std::optional<std::array<qint64, 4>> versionNumbers(const QString& version, const QString& build);

// Decodes a manifest body and compares it with the running version and build; the
// download address must lie under /upload/ on the manifest's host and name a package of
// `packageKind` (a file extension, compared in lower case), so that a build installed from
// one kind of package is never offered another.
Outcome evaluate(const QByteArray& body, const QUrl& manifestURL, const QString& version, const QString& build,
                 const QString& packageKind);

// The manifest address of this build: https, path /release.json; empty when the build sets
// none or an unusable one.
QUrl manifestURL();

// Whether this is a build distributed from the website (the only kind offering the check).
bool isDistributionSigned();

// The endpoint of this build with the product's limits.
Endpoint defaultEndpoint();

// Fetches the manifest once and evaluates it. Completes asynchronously on the caller's
// thread through `done`, which is never called once `context` is gone (that also aborts
// the transfer). `done` may itself delete `context`.
void check(const Endpoint& endpoint, const QString& version, const QString& build, QObject* context,
           std::function<void(const Outcome&)> done);

} // namespace brimlet::WebsiteUpdate
