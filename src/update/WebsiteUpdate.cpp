// SPDX-License-Identifier: MIT
#include "update/WebsiteUpdate.h"

#include "update/ManifestTransfer.h"
#include "update/UpdateBuildConfig.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

namespace brimlet::WebsiteUpdate {

namespace {

// One optional string member: absent and null are none, any other type fails decoding.
bool readMember(const QJsonObject& object, const QString& name, std::optional<QString>& out)
{
    // QJsonObject gives an undefined value for a missing key, so a member that is absent and one
    // written as null both end up as none.
    const QJsonValue value = object.value(name);
    if (value.isUndefined() || value.isNull()) {
        out.reset();
        return true;
    }
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

// Stricter than toLongLong, which would also take a sign or surrounding spaces: "+1", " 1" and
// digits of other scripts fail here, and so does empty text.
bool isDecimal(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// The download address resolved against the manifest's, or none when it does not parse.
std::optional<QUrl> resolveDownload(const QString& text, const QUrl& manifest)
{
    // QUrl's tolerant parsing would quietly repair spaces and stray characters.
    const QUrl reference(text, QUrl::StrictMode);
    if (text.isEmpty() || !reference.isValid())
        return std::nullopt;
    // QUrl lower-cases schemes; the rule compares the scheme as written.
    if (!reference.isRelative() && !text.startsWith(QLatin1String("https:")))
        return std::nullopt;
    // Dot segments are removed before the path is tested, so "/upload/../x.deb" becomes "/x.deb"
    // and fails the /upload/ prefix in isAcceptedDownload.
    const QUrl resolved = manifest.resolved(reference).adjusted(QUrl::NormalizePathSegments);
    if (!resolved.isValid())
        return std::nullopt;
    return resolved;
}

// Whether the last path segment ends in "." and the kind; a kind may have several parts
// (tar.gz), so the segment's end is compared rather than the text after its last dot.
bool hasPackageExtension(const QString& path, const QString& packageKind)
{
    if (packageKind.isEmpty())
        return false;
    // Both sides are lower-cased: with kind "deb", "/upload/App.DEB" yields "app.deb" and matches
    // ".deb". A path ending in a slash has an empty last segment and never matches.
    const QString last = path.section(u'/', -1).toLower();
    return last.endsWith(u'.' + packageKind.toLower());
}

// Expects the resolved, normalised address from resolveDownload, since the prefix test is plain
// text comparison. Port -1 means that the address names no port.
bool isAcceptedDownload(const QUrl& url, const QUrl& manifest, const QString& packageKind)
{
    return url.scheme() == QLatin1String("https") && url.host() == manifest.host() &&
           (url.port() == -1 || url.port() == 443) && url.userName().isEmpty() && url.password().isEmpty() &&
           url.path().startsWith(QLatin1String("/upload/")) && hasPackageExtension(url.path(), packageKind);
}

} // namespace

std::optional<std::array<qint64, 4>> versionNumbers(const QString& version, const QString& build)
{
    // Empty parts are kept so that they count: "1.2.3." has four parts and is refused here, while
    // "1..3" has three and fails in isDecimal.
    const QStringList parts = version.split(u'.', Qt::KeepEmptyParts);
    if (parts.size() != 3)
        return std::nullopt;
    const std::array<QString, 4> texts{parts[0], parts[1], parts[2], build};
    std::array<qint64, 4> numbers{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!isDecimal(texts[i]))
            return std::nullopt;
        // The digits are already checked, so the conversion fails only on overflow, for example at
        // 9223372036854775808.
        bool ok = false;
        numbers[i] = texts[i].toLongLong(&ok, 10);
        if (!ok)
            return std::nullopt;
    }
    return numbers;
}

Outcome evaluate(const QByteArray& body, const QUrl& manifest, const QString& version, const QString& build,
                 const QString& packageKind)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return CheckError::decoding;
    const QJsonObject object = document.object();
    std::optional<QString> published;
    std::optional<QString> publishedBuild;
    std::optional<QString> address;
    // The types of all three members are checked before any of their values, so a numeric build
    // fails decoding even when no url is given.
    if (!readMember(object, QStringLiteral("version"), published) ||
        !readMember(object, QStringLiteral("build"), publishedBuild) ||
        !readMember(object, QStringLiteral("url"), address))
        return CheckError::decoding;

    // Only an absent or null url means unpublished, whatever the other members hold. An empty
    // string is still an address and is refused below.
    if (!address)
        return Result::unpublished();
    if (!published || !publishedBuild)
        return CheckError::invalidManifest;
    const auto offered = versionNumbers(*published, *publishedBuild);
    const auto running = versionNumbers(version, build);
    if (!offered || !running)
        return CheckError::invalidManifest;
    // The address is checked before the versions are compared, so a bad one is an error even when
    // the manifest offers nothing newer.
    const auto download = resolveDownload(*address, manifest);
    if (!download || !isAcceptedDownload(*download, manifest, packageKind))
        return CheckError::invalidManifest;
    // Arrays compare number by number from the left: 1.9.0 build 7 is older than 1.10.0 build 1,
    // which text comparison would reverse. The build decides only between equal versions.
    if (*running < *offered)
        return Result::available(Release{*published, *publishedBuild, *download});
    return Result::upToDate();
}

QUrl manifestURL()
{
    const QUrl url(QString::fromUtf8(UpdateBuildConfig::manifestURL), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() ||
        url.path() != QLatin1String("/release.json") || url.hasQuery() || url.hasFragment() ||
        !url.userInfo().isEmpty())
        return {};
    return url;
}

QString buildPackageKind()
{
    return QString::fromUtf8(UpdateBuildConfig::packageKind);
}

bool isDistributionSigned()
{
    return UpdateBuildConfig::distributionBuild;
}

Endpoint defaultEndpoint()
{
    // The package kind is left out, so it takes the member's default, buildPackageKind().
    return Endpoint{manifestURL(), {}, Limits{}};
}

void check(const Endpoint& endpoint, const QString& version, const QString& build, QObject* context,
           std::function<void(const Outcome&)> done)
{
    // Everything is captured by value because the callback runs after this function has returned.
    // The manifest address is needed again there, as the base for a relative download address.
    ManifestTransfer::start(endpoint, context, [endpoint, version, build, done](const ManifestTransfer::Body& body) {
        if (const auto* error = std::get_if<CheckError>(&body))
            done(*error);
        else
            done(evaluate(std::get<QByteArray>(body), endpoint.manifestURL, version, build, endpoint.packageKind));
    });
}

} // namespace brimlet::WebsiteUpdate
