// SPDX-License-Identifier: MIT
// The hot key of a Wayland desktop: the delegate registers its shortcut with the desktop
// portal (a scripted one on a private session bus), and each Activated signal toggles the
// history panel as a press of the X11 grab does.
#include "EnglishText.h"
#include "app/AppDelegate.h"
#include "app/DelegateHarness.h"
#include "app/HistoryPanel.h"
#include "platform/wayland/PortalHotKeyRegistrar.h"
#include "ui/HistoryHarness.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QProcess>
#include <QTest>

using namespace brimlet;

// The tests depend on their order. The first starts the portal process and kills it at the end;
// the second needs the portal's name to be free on the bus. Qt Test runs them as declared here.
class TestPortalToggle final : public QObject {
    Q_OBJECT

private slots:
    void activatedTogglesThePanel();
    void withoutThePortalTheShortcutSaysHowToBindOne();
};

namespace {

const QString portalName = QStringLiteral("org.freedesktop.portal.Desktop");

// Asks the scripted portal which shortcuts it holds. A failed call gives an empty list, so callers
// can poll this until an entry appears.
QStringList bound()
{
    QDBusInterface portal(portalName, QStringLiteral("/control"),
                          QStringLiteral("me.zembrolastine.brimlet.TestPortal"));
    const QDBusReply<QStringList> reply = portal.call(QStringLiteral("Bound"));
    return reply.isValid() ? reply.value() : QStringList();
}

// Takes an entry as bound() returns it and sends its first two space-separated fields as separate
// arguments.
void press(const QString& boundEntry)
{
    QDBusInterface portal(portalName, QStringLiteral("/control"),
                          QStringLiteral("me.zembrolastine.brimlet.TestPortal"));
    portal.call(QStringLiteral("Press"), boundEntry.section(u' ', 0, 0), boundEntry.section(u' ', 1, 1));
}

} // namespace

void TestPortalToggle::activatedTogglesThePanel()
{
    QProcess portal;
    portal.start(QStringLiteral(BRIMLET_TEST_PORTAL), {});
    QVERIFY(portal.waitForStarted());
    // A started process may not own its bus name yet, and the delegate must find the portal when
    // it registers.
    QTRY_VERIFY(QDBusConnection::sessionBus().interface()->isServiceRegistered(portalName));

    HistoryHarness harness;
    harness.addTexts(2);
    // Set before makeDelegate(), so the delegate is built with the portal registrar.
    harness.makeRegistrar = [] { return std::make_unique<PortalHotKeyRegistrar>(); };
    auto delegate = makeDelegate(harness);
    // Registered once the portal's answer lists the shortcut, not before.
    QVERIFY(delegate->model().shortcutPending());
    QVERIFY(!delegate->model().shortcutActive());
    QTRY_VERIFY(delegate->model().shortcutActive());
    QCOMPARE(delegate->model().shortcutTrigger(), QStringLiteral("SHIFT+LOGO+v"));
    QTRY_COMPARE(bound().size(), 1);
    QVERIFY(bound().first().endsWith(QStringLiteral(" SHIFT+LOGO+v")));

    press(bound().first());
    // The signal arrives over the bus, so each change of the panel is awaited rather than checked
    // at once. The first condition also covers a panel that does not exist yet.
    QTRY_VERIFY(delegate->historyPanel() && delegate->historyPanel()->isVisible());
    press(bound().first());
    QTRY_VERIFY(!delegate->historyPanel()->isVisible());
    press(bound().first());
    QTRY_VERIFY(delegate->historyPanel()->isVisible());

    // The delegate ends while the portal still runs; only then is the process killed and reaped.
    delegate->terminate();
    portal.kill();
    portal.waitForFinished();
}

void TestPortalToggle::withoutThePortalTheShortcutSaysHowToBindOne()
{
    // The bus frees the name only when it notices that the killed process has disconnected, which
    // can take a moment.
    QTRY_VERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(portalName));
    HistoryHarness harness;
    harness.makeRegistrar = [] { return std::make_unique<PortalHotKeyRegistrar>(); };
    auto delegate = makeDelegate(harness);
    QVERIFY(!delegate->model().shortcutActive());
    QCOMPARE(englishOf(delegate->model().shortcutIssue()),
             std::optional(QStringLiteral("This desktop does not offer global shortcuts to applications. Bind a key "
                                          "in the desktop’s settings to the command brimlet toggle.")));
    delegate->terminate();
}

QTEST_MAIN(TestPortalToggle)
#include "TestPortalToggle.moc"
