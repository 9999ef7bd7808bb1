// SPDX-License-Identifier: MIT
// The website's release manifest: a newer release is offered only for a download under
// /upload/ on the manifest's own host over https, naming a package of the running build's
// kind, with a version above the running one.
#include "FuzzSupport.h"
#include "update/WebsiteUpdate.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    brimlet::fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace brimlet;
    const QByteArray body = fuzz::bytes(data, size);
    const QUrl manifest(QStringLiteral("https://downloads.brimlet.test/release.json"));
    const WebsiteUpdate::Outcome outcome =
        WebsiteUpdate::evaluate(body, manifest, QStringLiteral("1.4.2"), QStringLiteral("17"), QStringLiteral("deb"));
    if (const auto* result = std::get_if<WebsiteUpdate::Result>(&outcome);
        result && result->kind == WebsiteUpdate::Result::Kind::available) {
        const QUrl& download = result->release.downloadURL;
        fuzz::check(download.scheme() == QLatin1String("https") && download.host() == manifest.host());
        fuzz::check(download.path().startsWith(QLatin1String("/upload/")) && download.userInfo().isEmpty());
        fuzz::check(download.path().endsWith(QLatin1String(".deb"), Qt::CaseInsensitive));
        const auto offered = WebsiteUpdate::versionNumbers(result->release.version, result->release.build);
        fuzz::check(offered && *offered > (std::array<qint64, 4>{1, 4, 2, 17}));
    }

    // The same bytes as a version and build pair, split at the first line feed.
    const qsizetype newline = body.indexOf('\n');
    const QString version = QString::fromUtf8(newline < 0 ? body : body.first(newline));
    const QString build = newline < 0 ? QString() : QString::fromUtf8(body.sliced(newline + 1));
    if (const auto numbers = WebsiteUpdate::versionNumbers(version, build)) {
        for (const qint64 number : *numbers)
            fuzz::check(number >= 0);
    }
    return 0;
}
