// SPDX-License-Identifier: MIT
#include "SettingsViewHarness.h"
#include "ui/SettingsAboutCard.h"
#include "update/ManifestServer.h"

#include <QNetworkProxy>
#include <QPushButton>

using namespace brimlet;
using namespace std::chrono_literals;

// The about card's update check against a local HTTPS release manifest.
class TestSettingsUpdates final : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this slot once before the others, so the server is already listening when a
    // test asks it for a URL.
    void initTestCase();
    void showsEachOutcome_data();
    void showsEachOutcome();
    void clearsTheOutcomeWhileChecking();

private:
    // Builds the card's input for one manifest path. It reads the address and certificate from
    // m_server, so it is useful only after initTestCase has started the server.
    SettingsAbout about(const QByteArray& path) const;

    // Handed to the server at start. Declared before m_server, so the server is destroyed first
    // and the folder is still there until then.
    QTemporaryDir m_folder;
    ManifestServer m_server;
};

void TestSettingsUpdates::initTestCase()
{
    // Requests go to a server on this machine, so a proxy configured on the test host must not get
    // between them.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    QVERIFY(m_folder.isValid());
    QVERIFY(m_server.start(m_folder.path()));
}

SettingsAbout TestSettingsUpdates::about(const QByteArray& path) const
{
    // Version 1.2.3 build 10 is the installed state that the manifests are compared with: 2.0.0
    // counts as newer, and the same pair as up to date. The true flag is needed for the card to
    // have an update button at all. The server's own certificate goes into the endpoint so that
    // the HTTPS connection to it can be accepted.
    return SettingsAbout{QStringLiteral("1.2.3"),
                         QStringLiteral("10"),
                         {},
                         true,
                         WebsiteUpdate::Endpoint{m_server.url(path),
                                                 {m_server.certificate()},
                                                 WebsiteUpdate::Limits{300ms, 2'000ms, 60'000ms}}};
}

// Each row pairs a server response with the button text it must lead to and whether a download is
// offered. Only the newer release offers one.
void TestSettingsUpdates::showsEachOutcome_data()
{
    QTest::addColumn<ManifestServer::Response>("response");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("download");

    // Wraps a body as a successful response. The last field is false because the server is to
    // reply; the row named "no answer" sets it to true.
    const auto ok = [](const QByteArray& body) { return ManifestServer::Response{"200 OK", {}, body, false}; };
    QTest::newRow("newer") << ok(R"({"version":"2.0.0","build":"45","url":"https://127.0.0.1/upload/B.deb"})")
                           << QStringLiteral("Brimlet 2.0.0 (build 45) is available.") << true;
    QTest::newRow("same") << ok(R"({"version":"1.2.3","build":"10","url":"https://127.0.0.1/upload/B.deb"})")
                          << QStringLiteral("You’re up to date.") << false;
    // The version is newer, but the manifest has neither build nor url. That counts as nothing
    // published, not as a failed check.
    QTest::newRow("unpublished") << ok(R"({"version":"2.0.0"})") << QStringLiteral("No website release is available.")
                                 << false;
    // An HTTP error and a server that stays silent end in the same message, so the card's text
    // does not tell the two apart.
    QTest::newRow("server error") << ManifestServer::Response{"500 Internal Server Error", {}, {}, false}
                                  << QStringLiteral("Couldn’t check for updates. Try again later.") << false;
    QTest::newRow("no answer") << ManifestServer::Response{{}, {}, {}, true}
                               << QStringLiteral("Couldn’t check for updates. Try again later.") << false;
}

void TestSettingsUpdates::showsEachOutcome()
{
    QFETCH(ManifestServer::Response, response);
    QFETCH(QString, message);
    QFETCH(bool, download);

    // Gives every row its own route, so no response carries over from another row. The tag "server
    // error" becomes "/server-error/release.json", since a space does not belong in the path.
    const QByteArray path = "/" + QByteArray(QTest::currentDataTag()).replace(' ', '-') + "/release.json";
    m_server.route(path, response);
    SettingsViewHarness harness(about(path));
    SettingsAboutCard* card = harness.view->aboutCard();
    QVERIFY(card);
    auto* button = card->findChild<QPushButton*>(QStringLiteral("updateButton"));
    auto* link = card->findChild<QPushButton*>(QStringLiteral("downloadLink"));

    // The click runs synchronously and the event loop has not turned since, so the next two checks
    // see the busy state before any reply can be handled.
    button->click();
    QCOMPARE(button->text(), QStringLiteral("Checking…"));
    QVERIFY(!button->isEnabled());
    // Keeps processing events until the check ends, which the network reply and the card's timers
    // need. The ten seconds are an upper bound, not a fixed wait.
    QTRY_VERIFY_WITH_TIMEOUT(!card->checkingForUpdates(), 10'000);
    QCOMPARE(button->text(), message);
    QCOMPARE(button->toolTip(), message);
    QVERIFY(button->isEnabled());
    // The view is never shown here, so isVisible would be false for every child. isVisibleTo asks
    // whether the link would appear if the card did.
    QCOMPARE(link->isVisibleTo(card), download);
    QCOMPARE(link->text(), QStringLiteral("Download"));
    QCOMPARE(card->availableUpdate().has_value(), download);
    if (download)
        QCOMPARE(card->availableUpdate()->downloadURL, QUrl("https://127.0.0.1/upload/B.deb"));
}

// Runs three checks on one card, a refused manifest, an available update and then silence, to show
// that a new check starts by dropping the earlier result.
void TestSettingsUpdates::clearsTheOutcomeWhileChecking()
{
    const QByteArray path = "/again/release.json";
    m_server.route(path, {"200 OK", {}, R"({"version":"2.0.0","build":"45","url":"/upload/B.deb"})", false});
    SettingsViewHarness harness(about(path));
    SettingsAboutCard* card = harness.view->aboutCard();
    auto* button = card->findChild<QPushButton*>(QStringLiteral("updateButton"));
    auto* link = card->findChild<QPushButton*>(QStringLiteral("downloadLink"));
    // The relative address resolves to the test server's port, which the rules refuse.
    button->click();
    QTRY_VERIFY_WITH_TIMEOUT(!card->checkingForUpdates(), 10'000);
    QCOMPARE(button->text(), QStringLiteral("Couldn’t check for updates. Try again later."));

    // Replaces the response on the same path, because the card keeps the endpoint it was built
    // with. The absolute address without a port is one the card accepts.
    m_server.route(path,
                   {"200 OK", {}, R"({"version":"2.0.0","build":"45","url":"https://127.0.0.1/upload/B.deb"})", false});
    button->click();
    QTRY_VERIFY_WITH_TIMEOUT(!card->checkingForUpdates(), 10'000);
    QVERIFY(link->isVisibleTo(card));

    // With no answer the check stays pending, which leaves time to look at the card while it is
    // checking.
    m_server.route(path, {{}, {}, {}, true});
    // Taken before the click, since the two earlier checks have already been counted.
    const qsizetype requests = m_server.requests().size();
    button->click();
    QCOMPARE(button->text(), QStringLiteral("Checking…"));
    // The tooltip goes back to the button's idle text while the label says "Checking…". After a
    // finished check both carry the outcome, as showsEachOutcome expects.
    QCOMPARE(button->toolTip(), QStringLiteral("Check for Updates"));
    QVERIFY(!link->isVisibleTo(card));
    QVERIFY(!card->availableUpdate());
    QVERIFY(!card->updateMessage());
    // A second press while checking starts nothing.
    card->checkForUpdates();
    QTRY_VERIFY_WITH_TIMEOUT(!card->checkingForUpdates(), 10'000);
    // The direct call goes round the disabled button, so this count tests the card's own guard. A
    // second check would have added two requests instead of one.
    QCOMPARE(m_server.requests().size(), requests + 1);
    QCOMPARE(button->text(), QStringLiteral("Couldn’t check for updates. Try again later."));
}

QTEST_MAIN(TestSettingsUpdates)
#include "TestSettingsUpdates.moc"
