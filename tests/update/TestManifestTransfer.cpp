// SPDX-License-Identifier: MIT
#include "ManifestServer.h"
#include "update/WebsiteUpdate.h"

#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QTest>

using namespace brimlet;
using namespace brimlet::WebsiteUpdate;
using namespace std::chrono_literals;

namespace {

// Runs the update check over real TLS connections and compares the outcome handed to its callback.
// initTestCase starts one server that the tests share, and most tests add a route, call runCheck
// and inspect the outcome or the recorded requests. Server and client share one thread, so they
// progress only while a test waits in the event loop. Tests about trust or the lifetime of the
// context call check directly. This body has no url, so a successful check reports it as
// unpublished even though 9.9.9 is newer than the running 1.0.0.
const QByteArray unpublishedBody = R"({"version":"9.9.9","build":"1"})";

} // namespace

// The transfer rules of the update check, against a local HTTPS server.
class TestManifestTransfer final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void acceptsAPlainResponse();
    void offersAReleaseOnTheManifestHost();
    void refusesResponses_data();
    void refusesResponses();
    void acceptsTheLargestBody();
    void givesUpOnASilentServer();
    void givesUpAtTheWholeTransferLimit();
    void sendsNoCookiesAndUsesNoCache();
    void failsWithoutAManifestAddress();
    void refusesAnUntrustedCertificate();
    void dropsTheCallbackWithItsContext();
    void letsTheCallbackDeleteItsContext();

private:
    std::optional<Outcome> runCheck(const QUrl& url, Limits limits = {}, const QString& version = "1.0.0");

    QTemporaryDir m_folder;
    // Shared by the whole run: its request list and close count keep growing, so tests compare
    // them with a value taken beforehand or look at the last request.
    ManifestServer m_server;
};

void TestManifestTransfer::initTestCase()
{
    // A proxy from the environment must not stand between the check and 127.0.0.1.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    QVERIFY(m_folder.isValid());
    // If this fails, Qt Test runs none of the test functions, so they can rely on a listening
    // server and a loaded certificate.
    QVERIFY(m_server.start(m_folder.path()));
    // Several tests use this route, and the redirect rows name it as their target.
    m_server.route("/release.json", {"200 OK", {}, unpublishedBody, false});
}

// Runs one check to its end and returns the outcome, or nullopt if the callback has not come
// within ten seconds. The server's self-signed certificate is passed along, since the connection
// would be refused without it.
std::optional<Outcome> TestManifestTransfer::runCheck(const QUrl& url, Limits limits, const QString& version)
{
    std::optional<Outcome> outcome;
    // Declared after outcome, so it is destroyed first: the callback writes to outcome by
    // reference, and dropping the context drops the callback.
    QObject context;
    check(Endpoint{url, {m_server.certificate()}, limits}, version, QStringLiteral("1"), &context,
          [&outcome](const Outcome& result) { outcome = result; });
    if (!QTest::qWaitFor([&outcome] { return outcome.has_value(); }, 10'000))
        return std::nullopt;
    return outcome;
}

void TestManifestTransfer::acceptsAPlainResponse()
{
    const qsizetype before = m_server.requests().size();
    const auto outcome = runCheck(m_server.url("/release.json"));
    QVERIFY(outcome);
    QCOMPARE(*outcome, Outcome(Result::unpublished()));
    QCOMPARE(m_server.requests().size(), before + 1);
    const QByteArray head = m_server.requests().last();
    QVERIFY(head.startsWith("GET /release.json HTTP/1.1\r\n"));
    // The recorded head stops before the final blank line, so the header ends in \r\n unless it is
    // the last one.
    QVERIFY2(head.contains("\r\nUser-Agent: Brimlet-Update\r\n") || head.endsWith("\r\nUser-Agent: Brimlet-Update"),
             head.constData());
}

void TestManifestTransfer::offersAReleaseOnTheManifestHost()
{
    // The link names no port while the manifest comes from the server's own port, and the release
    // is still offered. runCheck leaves packageKind at its default, so the .deb link matches only
    // in a build whose kind is deb.
    m_server.route("/offer/release.json",
                   {"200 OK", {}, R"({"version":"2.0.0","build":"45","url":"https://127.0.0.1/upload/B.deb"})", false});
    const auto outcome = runCheck(m_server.url("/offer/release.json"));
    QVERIFY(outcome);
    QCOMPARE(*outcome, Outcome(Result::available({"2.0.0", "45", QUrl("https://127.0.0.1/upload/B.deb")})));
}

void TestManifestTransfer::refusesResponses_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<ManifestServer::Response>("response");
    QTest::addColumn<int>("expected");

    const int invalid = static_cast<int>(CheckError::invalidManifest);
    // The body is a valid manifest that would give unpublished with a 200, so only the status can
    // cause the refusal.
    QTest::newRow("404") << QByteArray("/gone.json") << ManifestServer::Response{"404 Not Found", {}, unpublishedBody}
                         << invalid;
    // Following the redirect would reach /release.json and give unpublished, so an invalidManifest
    // outcome shows it was not followed.
    QTest::newRow("302 to a valid manifest")
        << QByteArray("/moved.json")
        << ManifestServer::Response{"302 Found", "Location: /release.json\r\n", unpublishedBody} << invalid;
    QTest::newRow("301 to a valid manifest")
        << QByteArray("/moved-for-good.json")
        << ManifestServer::Response{"301 Moved Permanently", "Location: /release.json\r\n", {}} << invalid;
    QTest::newRow("204") << QByteArray("/empty.json") << ManifestServer::Response{"204 No Content", {}, {}} << invalid;
    // One byte above the largest accepted body of 16,384. Trailing spaces keep the JSON valid,
    // which leaves the size as the only reason to refuse.
    QTest::newRow("16,385 bytes") << QByteArray("/big.json")
                                  << ManifestServer::Response{"200 OK", {}, unpublishedBody.leftJustified(16'385, ' ')}
                                  << invalid;
    // 1 << 20 is 1,048,576 spaces, which is not JSON either; expecting invalidManifest instead of
    // decoding shows that size is judged before content.
    QTest::newRow("one megabyte") << QByteArray("/huge.json")
                                  << ManifestServer::Response{"200 OK", {}, QByteArray(1 << 20, ' ')} << invalid;
    // A disk image, or any package but this build's kind, is not an update for it.
    QTest::newRow("disk image") << QByteArray("/image.json")
                                << ManifestServer::Response{"200 OK",
                                                            {},
                                                            R"({"version":"2.0.0","build":"45","url":"/upload/B.dmg"})"}
                                << invalid;
    // Status and size are fine here, so the body reaches the parser and the error is decoding.
    QTest::newRow("not json") << QByteArray("/page.json") << ManifestServer::Response{"200 OK", {}, "<html></html>"}
                              << static_cast<int>(CheckError::decoding);
}

void TestManifestTransfer::refusesResponses()
{
    QFETCH(QByteArray, path);
    QFETCH(ManifestServer::Response, response);
    QFETCH(int, expected);
    m_server.route(path, response);
    const auto outcome = runCheck(m_server.url(path));
    QVERIFY(outcome);
    // Checked first because std::get throws when the outcome holds a Result instead.
    QVERIFY(std::holds_alternative<CheckError>(*outcome));
    QCOMPARE(static_cast<int>(std::get<CheckError>(*outcome)), expected);
    // The redirect target was never asked for.
    QCOMPARE(m_server.requests().last().split(' ').value(1), path);
}

void TestManifestTransfer::acceptsTheLargestBody()
{
    // Exactly at the limit: the same padded manifest as the 16,385-byte row, one space shorter.
    m_server.route("/full.json", {"200 OK", {}, unpublishedBody.leftJustified(16'384, ' '), false});
    const auto outcome = runCheck(m_server.url("/full.json"));
    QVERIFY(outcome);
    QCOMPARE(*outcome, Outcome(Result::unpublished()));
}

void TestManifestTransfer::givesUpOnASilentServer()
{
    m_server.route("/silent.json", {{}, {}, {}, true});
    // Only the first limit, 300 ms, can trip soon. The second is 5 seconds, and the third lies
    // beyond the ten seconds runCheck waits.
    const auto outcome = runCheck(m_server.url("/silent.json"), Limits{300ms, 5'000ms, 60'000ms});
    QVERIFY(outcome);
    QCOMPARE(*outcome, Outcome(CheckError::transfer));
}

void TestManifestTransfer::givesUpAtTheWholeTransferLimit()
{
    // The whole-transfer limit holds even when the request limit never trips.
    m_server.route("/slow.json", {{}, {}, {}, true});
    // The first two limits are swapped compared with givesUpOnASilentServer, so the 300 ms now
    // belong to the whole transfer.
    const auto outcome = runCheck(m_server.url("/slow.json"), Limits{5'000ms, 300ms, 60'000ms});
    QVERIFY(outcome);
    QCOMPARE(*outcome, Outcome(CheckError::transfer));
}

void TestManifestTransfer::sendsNoCookiesAndUsesNoCache()
{
    // The response invites both behaviours: a cookie valid for every path, and an hour of caching
    // that would let the second check skip the server.
    m_server.route("/cookie.json",
                   {"200 OK", "Set-Cookie: session=1; Path=/\r\nCache-Control: max-age=3600\r\n", unpublishedBody});
    const qsizetype before = m_server.requests().size();
    QVERIFY(runCheck(m_server.url("/cookie.json")));
    QVERIFY(runCheck(m_server.url("/cookie.json")));
    // Two more requests mean the second check was not answered from a cache.
    QCOMPARE(m_server.requests().size(), before + 2);
    // Header names ignore case, so the head is lowered before the search. The last request is the
    // one that could carry the cookie set by the first.
    QVERIFY(!m_server.requests().last().toLower().contains("\r\ncookie:"));
}

void TestManifestTransfer::failsWithoutAManifestAddress()
{
    // With an empty address the failure still arrives through the callback; otherwise runCheck
    // would return nullopt.
    const auto outcome = runCheck(QUrl());
    QVERIFY(outcome);
    QCOMPARE(*outcome, Outcome(CheckError::invalidManifest));
}

void TestManifestTransfer::refusesAnUntrustedCertificate()
{
    std::optional<Outcome> outcome;
    QObject context;
    // The certificate list is empty, so nothing vouches for the self-signed certificate. runCheck
    // can't be used because it adds that certificate.
    check(Endpoint{m_server.url("/release.json"), {}, Limits{}}, QStringLiteral("1.0.0"), QStringLiteral("1"), &context,
          [&outcome](const Outcome& result) { outcome = result; });
    QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 10'000);
    QCOMPARE(*outcome, Outcome(CheckError::transfer));
}

void TestManifestTransfer::dropsTheCallbackWithItsContext()
{
    m_server.route("/dropped.json", {{}, {}, {}, true});
    bool called = false;
    const qsizetype requested = m_server.requests().size();
    const int closed = m_server.closedConnections();
    {
        QObject context;
        check(Endpoint{m_server.url("/dropped.json"), {m_server.certificate()}, Limits{200ms, 200ms, 200ms}},
              QStringLiteral("1.0.0"), QStringLiteral("1"), &context, [&called](const Outcome&) { called = true; });
        // Waits inside the scope until the server has the request, so the context is destroyed
        // with a transfer under way and not before it began.
        QTRY_COMPARE(m_server.requests().size(), requested + 1);
    }
    // Destroying the context closed the connection, without a late callback.
    QTRY_VERIFY(m_server.closedConnections() > closed);
    QVERIFY(!called);
}

void TestManifestTransfer::letsTheCallbackDeleteItsContext()
{
    // A one-shot context may go away with the outcome; the transfer is one of its children.
    auto* context = new QObject;
    std::optional<Outcome> outcome;
    check(Endpoint{m_server.url("/release.json"), {m_server.certificate()}, Limits{}}, QStringLiteral("1.0.0"),
          QStringLiteral("1"), context, [&outcome, context](const Outcome& result) {
              // Stored before the delete, because the transfer goes away with its parent and
              // nothing it owns may be touched afterwards.
              outcome = result;
              delete context;
          });
    QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 10'000);
    QCOMPARE(*outcome, Outcome(Result::unpublished()));
    // Let any deferred deletion run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_GUILESS_MAIN(TestManifestTransfer)
#include "TestManifestTransfer.moc"
