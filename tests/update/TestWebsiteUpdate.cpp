// SPDX-License-Identifier: MIT
#include "update/WebsiteUpdate.h"

#include <QTest>

using namespace brimlet;
using namespace brimlet::WebsiteUpdate;

// Checks the manifest rules by passing bodies straight to evaluate, with no server or event loop
// involved. The _data functions fill tables, and the test of the same name runs once for each row.
// Manifests are mostly built by manifestBody, and outcomes are turned into text by describe before
// they are compared. Further tests cover the package kind of this build and the reading of version
// numbers. The declaration below lets an Outcome be stored in a table column.
Q_DECLARE_METATYPE(brimlet::WebsiteUpdate::Outcome)

namespace {

// Stands for the address the manifest came from: relative links resolve against it, and absolute
// links have to match its scheme, host and port.
const QUrl manifest(QStringLiteral("https://updates.example.com/release.json"));

// Fills the three members as they are, without JSON escaping, so arguments must not contain quotes
// or backslashes. The defaults describe version 1.2.3, build 10, which many rows rely on.
QByteArray manifestBody(const QString& url, const QString& version = QStringLiteral("1.2.3"),
                        const QString& build = QStringLiteral("10"))
{
    return QStringLiteral(R"({"version":"%1","build":"%2","url":"%3"})").arg(version, build, url).toUtf8();
}

Outcome available(const QString& version, const QString& build, const QString& url)
{
    return Result::available(Release{version, build, QUrl(url)});
}

// Gives either alternative a distinct text, so a failed comparison prints what differed. An error
// becomes "error" and its number; a result becomes its kind, version, build and link.
QString describe(const Outcome& outcome)
{
    if (const auto* error = std::get_if<CheckError>(&outcome))
        return QStringLiteral("error %1").arg(static_cast<int>(*error));
    const Result& result = std::get<Result>(outcome);
    return QStringLiteral("result %1 %2 %3 %4")
        .arg(static_cast<int>(result.kind))
        .arg(result.release.version, result.release.build, result.release.downloadURL.toString());
}

} // namespace

// The manifest rules, evaluated without a network.
class TestWebsiteUpdate final : public QObject {
    Q_OBJECT
private slots:
    void evaluatesManifests_data();
    void evaluatesManifests();
    void offersOnlyThePackageKind_data();
    void offersOnlyThePackageKind();
    void checksForThisBuildsKind();
    void readsVersionNumbers_data();
    void readsVersionNumbers();
};

void TestWebsiteUpdate::evaluatesManifests_data()
{
    QTest::addColumn<QByteArray>("body");
    // This column and the next hold the running program's version and build; the manifest's own
    // are inside the body.
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("build");
    QTest::addColumn<Outcome>("expected");

    const QString deb = QStringLiteral("/upload/brimlet_1.2.3_amd64.deb");
    const QString resolved = QStringLiteral("https://updates.example.com/upload/brimlet_1.2.3_amd64.deb");
    const Outcome invalid = CheckError::invalidManifest;
    const Outcome decoding = CheckError::decoding;
    const Outcome upToDate = Result::upToDate();
    const Outcome unpublished = Result::unpublished();

    // The versions are equal, so the builds decide: 10 is above 9 and the release is offered.
    QTest::newRow("older build") << manifestBody(deb) << "1.2.3"
                                 << "9" << available("1.2.3", "10", resolved);
    QTest::newRow("same build") << manifestBody(deb) << "1.2.3"
                                << "10" << upToDate;
    // The version outranks the build: the running 1.3.0 is ahead of 1.2.3 although its build 1 is
    // below 10.
    QTest::newRow("newer version") << manifestBody(deb) << "1.3.0"
                                   << "1" << upToDate;
    // Parts compare as numbers, so 10 beats 2, where a text comparison would put "1.4.10" before
    // "1.4.2". The lower build, 1 against 57, does not matter once the versions differ.
    QTest::newRow("numeric order") << manifestBody(deb, "1.4.10", "1") << "1.4.2"
                                   << "57" << available("1.4.10", "1", resolved);
    // 01.02.003 with build 010 reads as 1.2.3 with build 10, the same as the running program.
    QTest::newRow("leading zeros") << manifestBody(deb, "01.02.003", "010") << "1.2.3"
                                   << "10" << upToDate;
    // Without a url there is nothing to download, so even 9.9.9 counts as unpublished.
    QTest::newRow("no url") << QByteArray(R"({"version":"9.9.9","build":"1"})") << "1.0.0"
                            << "1" << unpublished;
    QTest::newRow("no url, no version") << QByteArray(R"({"build":"1"})") << "1.0.0"
                                        << "1" << unpublished;
    // A null url is treated like a missing one.
    QTest::newRow("null url") << QByteArray(R"({"version":"9.9.9","build":"1","url":null})") << "1.0.0"
                              << "1" << unpublished;
    QTest::newRow("empty object") << QByteArray("{}") << "1.0.0"
                                  << "1" << unpublished;
    QTest::newRow("extra members ignored")
        << QByteArray(R"({"version":"1.2.3","build":"10","url":"/upload/a.deb","notes":[1,2]})") << "1.2.3"
        << "9" << available("1.2.3", "10", "https://updates.example.com/upload/a.deb");
    // With a url present the running version is needed for the comparison, and 1.2 lacks its third
    // part.
    QTest::newRow("running version of two parts, url") << manifestBody(deb) << "1.2"
                                                       << "9" << invalid;
    // The same running version does no harm here: a missing url settles the outcome before any
    // version numbers matter.
    QTest::newRow("running version of two parts, no url") << QByteArray(R"({"version":"1.2.3","build":"1"})") << "1.2"
                                                          << "9" << unpublished;
    // A missing member is invalidManifest once a url is present; a member of the wrong type,
    // further down, is decoding.
    QTest::newRow("no version") << QByteArray(R"({"build":"10","url":"/upload/a.deb"})") << "1.0.0"
                                << "1" << invalid;
    QTest::newRow("no build") << QByteArray(R"({"version":"1.2.3","url":"/upload/a.deb"})") << "1.0.0"
                              << "1" << invalid;
    QTest::newRow("version of two parts") << manifestBody(deb, "1.2") << "1.0.0"
                                          << "1" << invalid;
    QTest::newRow("version of four parts") << manifestBody(deb, "1.2.3.4") << "1.0.0"
                                           << "1" << invalid;
    QTest::newRow("empty version part") << manifestBody(deb, "1..3") << "1.0.0"
                                        << "1" << invalid;
    // Parts may hold digits only, so a pre-release suffix is refused and not cut off.
    QTest::newRow("suffix") << manifestBody(deb, "2.0.0-beta") << "1.0.0"
                            << "1" << invalid;
    QTest::newRow("sign") << manifestBody(deb, "+2.0.0") << "1.0.0"
                          << "1" << invalid;
    QTest::newRow("build 10a") << manifestBody(deb, "1.2.3", "10a") << "1.0.0"
                               << "1" << invalid;
    QTest::newRow("empty build") << manifestBody(deb, "1.2.3", "") << "1.0.0"
                                 << "1" << invalid;
    // 12345678901234567890 is above 9223372036854775807, the largest qint64, so the build is
    // refused and not wrapped or clamped.
    QTest::newRow("build of twenty digits") << manifestBody(deb, "1.2.3", "12345678901234567890") << "1.0.0"
                                            << "1" << invalid;
    QTest::newRow("other host") << manifestBody("https://evil.example.com/upload/a.deb") << "1.0.0"
                                << "1" << invalid;
    QTest::newRow("plain http") << manifestBody("http://updates.example.com/upload/a.deb") << "1.0.0"
                                << "1" << invalid;
    // QUrl lowers the scheme when it parses, so this refusal has to come from looking at the text
    // as it was written.
    QTest::newRow("scheme in capitals") << manifestBody("HTTPS://updates.example.com/upload/a.deb") << "1.0.0"
                                        << "1" << invalid;
    QTest::newRow("port 8443") << manifestBody("https://updates.example.com:8443/upload/a.deb") << "1.0.0"
                               << "1" << invalid;
    // 443 is the default port of https, so naming it changes nothing about the origin. The offered
    // link keeps the port as written.
    QTest::newRow("port 443") << manifestBody("https://updates.example.com:443/upload/a.deb") << "1.0.0"
                              << "1" << available("1.2.3", "10", "https://updates.example.com:443/upload/a.deb");
    QTest::newRow("user name") << manifestBody("https://me@updates.example.com/upload/a.deb") << "1.0.0"
                               << "1" << invalid;
    QTest::newRow("password") << manifestBody("https://me:pw@updates.example.com/upload/a.deb") << "1.0.0"
                              << "1" << invalid;
    QTest::newRow("outside upload") << manifestBody("/downloads/a.deb") << "1.0.0"
                                    << "1" << invalid;
    // The path is matched with case, unlike the file extension below.
    QTest::newRow("upload in capitals") << manifestBody("/Upload/a.deb") << "1.0.0"
                                        << "1" << invalid;
    // The dots are resolved before the folder is checked: this becomes /secret/a.deb, which lies
    // outside /upload/.
    QTest::newRow("dot segments leave upload") << manifestBody("/upload/../secret/a.deb") << "1.0.0"
                                               << "1" << invalid;
    // Dots are allowed as long as the result stays inside: /upload/old/../a.deb becomes
    // /upload/a.deb, and that shorter form is what gets offered.
    QTest::newRow("dot segments stay inside")
        << manifestBody("/upload/old/../a.deb") << "1.0.0"
        << "1" << available("1.2.3", "10", "https://updates.example.com/upload/a.deb");
    // Resolves beside release.json, to /a.deb, and so misses /upload/.
    QTest::newRow("relative to the manifest folder") << manifestBody("a.deb") << "1.0.0"
                                                     << "1" << invalid;
    QTest::newRow("zip") << manifestBody("/upload/a.zip") << "1.0.0"
                         << "1" << invalid;
    // The name ends in the letters deb but has no dot before them, so it has no extension.
    QTest::newRow("no extension") << manifestBody("/upload/deb") << "1.0.0"
                                  << "1" << invalid;
    // The extension matches in either case, while the link keeps its capitals.
    QTest::newRow("extension in capitals")
        << manifestBody("/upload/A.DEB") << "1.0.0"
        << "1" << available("1.2.3", "10", "https://updates.example.com/upload/A.DEB");
    // The space makes the link malformed, and it is refused instead of being corrected to %20.
    QTest::newRow("unparsable url") << manifestBody("https://updates.example.com/upload/a b.deb") << "1.0.0"
                                    << "1" << invalid;
    // An empty string is still a url that is present, so this is invalid and not unpublished as
    // with null.
    QTest::newRow("empty url") << manifestBody("") << "1.0.0"
                               << "1" << invalid;
    QTest::newRow("not json") << QByteArray("version=1.2.3") << "1.0.0"
                              << "1" << decoding;
    // Valid JSON, but the top level has to be an object.
    QTest::newRow("array") << QByteArray(R"([{"url":"/upload/a.deb"}])") << "1.0.0"
                           << "1" << decoding;
    QTest::newRow("numeric build") << QByteArray(R"({"version":"1.2.3","build":10,"url":"/upload/a.deb"})") << "1.0.0"
                                   << "1" << decoding;
    // Types are checked before the missing url is considered; otherwise this row would be
    // unpublished.
    QTest::newRow("numeric version, no url") << QByteArray(R"({"version":1,"build":"10"})") << "1.0.0"
                                             << "1" << decoding;
    QTest::newRow("numeric url") << QByteArray(R"({"version":"1.2.3","build":"10","url":5})") << "1.0.0"
                                 << "1" << decoding;
    QTest::newRow("truncated") << QByteArray(R"({"version":"1.2.3")") << "1.0.0"
                               << "1" << decoding;
}

void TestWebsiteUpdate::evaluatesManifests()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, version);
    QFETCH(QString, build);
    QFETCH(Outcome, expected);
    // The kind is fixed to deb so that the table gives the same results whatever kind this build
    // has.
    QCOMPARE(describe(evaluate(body, manifest, version, build, QStringLiteral("deb"))), describe(expected));
}

void TestWebsiteUpdate::offersOnlyThePackageKind_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("offered");

    QTest::newRow("deb for deb") << "/upload/b.deb"
                                 << "deb" << true;
    QTest::newRow("disk image for deb") << "/upload/b.dmg"
                                        << "deb" << false;
    QTest::newRow("rpm for deb") << "/upload/b.rpm"
                                 << "deb" << false;
    // Only the end of the file name counts, and here that is .asc.
    QTest::newRow("signature of a deb") << "/upload/b.deb.asc"
                                        << "deb" << false;
    // The .deb belongs to a folder, and the file itself is named readme.
    QTest::newRow("deb inside a folder name") << "/upload/b.deb/readme"
                                              << "deb" << false;
    QTest::newRow("rpm for rpm") << "/upload/b.rpm"
                                 << "rpm" << true;
    QTest::newRow("deb for rpm") << "/upload/b.deb"
                                 << "rpm" << false;
    QTest::newRow("two-part kind") << "/upload/b.tar.gz"
                                   << "tar.gz" << true;
    // The whole of tar.gz has to match, so .gz alone is not enough.
    QTest::newRow("half of a two-part kind") << "/upload/b.gz"
                                             << "tar.gz" << false;
    QTest::newRow("kind in capitals") << "/upload/b.AppImage"
                                      << "AppImage" << true;
    // With no kind given, even a well-placed .deb link is refused.
    QTest::newRow("no kind") << "/upload/b.deb" << QString() << false;
}

void TestWebsiteUpdate::offersOnlyThePackageKind()
{
    QFETCH(QString, url);
    QFETCH(QString, kind);
    QFETCH(bool, offered);
    // The running 1.0.0 is older than the manifest's 1.2.3, so the kind alone decides whether the
    // release is offered.
    const Outcome outcome = evaluate(manifestBody(url), manifest, QStringLiteral("1.0.0"), QStringLiteral("1"), kind);
    if (offered)
        QCOMPARE(describe(outcome), describe(available("1.2.3", "10", "https://updates.example.com" + url)));
    else
        QCOMPARE(describe(outcome), describe(CheckError::invalidManifest));
}

void TestWebsiteUpdate::checksForThisBuildsKind()
{
    // The build's setting, in lower case, is what every check of this build asks for.
    QCOMPARE(buildPackageKind(), QStringLiteral(BRIMLET_TEST_PACKAGE_KIND).toLower());
    QCOMPARE(defaultEndpoint().packageKind, buildPackageKind());
    // A default Endpoint carries the kind too, so a caller that leaves the field out, as the
    // transfer tests do, still asks for this build's packages.
    QCOMPARE(Endpoint{}.packageKind, buildPackageKind());
}

void TestWebsiteUpdate::readsVersionNumbers_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("build");
    // Four numbers are expected: the three version parts, then the build.
    QTest::addColumn<QList<qint64>>("expected"); // empty: none

    QTest::newRow("plain") << "1.4.2"
                           << "57" << QList<qint64>{1, 4, 2, 57};
    QTest::newRow("leading zeros") << "07.0.00"
                                   << "007" << QList<qint64>{7, 0, 0, 7};
    // The largest qint64 is still accepted; the next row is one higher and gives no numbers at
    // all.
    QTest::newRow("largest") << "9223372036854775807.0.0"
                             << "0" << QList<qint64>{9223372036854775807LL, 0, 0, 0};
    QTest::newRow("overflow") << "9223372036854775808.0.0"
                              << "0" << QList<qint64>{};
    QTest::newRow("two parts") << "1.2"
                               << "1" << QList<qint64>{};
    // The trailing dot leaves an empty third part, which does not count as zero.
    QTest::newRow("trailing dot") << "1.2."
                                  << "1" << QList<qint64>{};
    // Input is not trimmed, so the space makes the last part something other than digits.
    QTest::newRow("space") << "1.2.3 "
                           << "1" << QList<qint64>{};
    QTest::newRow("negative") << "1.-2.3"
                              << "1" << QList<qint64>{};
    // U+0663 is the Arabic-Indic digit three. Unicode calls it a digit, but only ASCII 0 to 9 are
    // read.
    QTest::newRow("non-ASCII digit") << QStringLiteral("1.2.\u0663") << "1" << QList<qint64>{};
    QTest::newRow("empty build") << "1.2.3"
                                 << "" << QList<qint64>{};
}

void TestWebsiteUpdate::readsVersionNumbers()
{
    QFETCH(QString, version);
    QFETCH(QString, build);
    QFETCH(QList<qint64>, expected);
    const auto numbers = versionNumbers(version, build);
    // No valid reading gives an empty list, so an empty one can stand for input that must be
    // refused.
    if (expected.isEmpty()) {
        QVERIFY(!numbers);
        return;
    }
    QVERIFY(numbers);
    // Copied into a QList to match the type of the expected column.
    QCOMPARE(QList<qint64>(numbers->begin(), numbers->end()), expected);
}

QTEST_GUILESS_MAIN(TestWebsiteUpdate)
#include "TestWebsiteUpdate.moc"
