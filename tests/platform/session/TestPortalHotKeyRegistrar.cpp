// SPDX-License-Identifier: MIT
// The portal hot-key service against a scripted portal on a private session bus.
#include "platform/wayland/PortalHotKeyRegistrar.h"
#include "shortcut/GlobalShortcut.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace brimlet;

namespace {

// Runs the registrar, mostly through the GlobalShortcut that owns it, against a portal in a child
// process, and compares what both sides report. Registration is asynchronous: the call returns
// while the answer is still pending, so the tests wait with QTRY macros, which run the event loop.
// The portal's /control object lists the bound and closed sessions and sends presses on request.
// init() and cleanup() surround each test and data row, so a portal started by one is gone before
// the next.
const HistoryShortcut shortcutB{11, carbon::control | carbon::option, QStringLiteral("B")};

} // namespace

class TestPortalHotKeyRegistrar final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void preferredTrigger_data();
    void preferredTrigger();
    void registrationIsBoundAndActivatedPresses();
    void changedShortcutClosesTheOldSessionAndIgnoresItsPresses();
    void changeBeforeTheAnswerBindsOnlyTheLatest_data();
    void changeBeforeTheAnswerBindsOnlyTheLatest();
    void outcomeFollowsTheAnswer_data();
    void outcomeFollowsTheAnswer();
    void unregisterClosesTheSession();
    void refusedBindDeliversNothing();
    void missingPortalRefuses_data();
    void missingPortalRefuses();

private:
    // Starts the scripted portal and waits until its name is on the bus.
    void startPortal(const QStringList& arguments = {});
    // Calls an argument-less method of the portal's /control object and returns its list. A failed
    // call gives the single entry "error" and not an empty list, so a check for emptiness cannot
    // pass because the portal did not answer.
    QStringList control(const QString& method);
    void press(const QString& boundEntry);

    // One process object serves the tests in turn, so it must have finished before startPortal()
    // can start it again.
    QProcess m_portal;
};

void TestPortalHotKeyRegistrar::init()
{
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no private session bus");
}

// Killing the process is not enough: the bus drops the name only once it notices the closed
// connection, and until then the next startPortal() could take the old name for its own portal's.
void TestPortalHotKeyRegistrar::cleanup()
{
    if (m_portal.state() != QProcess::NotRunning) {
        m_portal.kill();
        m_portal.waitForFinished();
    }
    // The next test's portal takes the name afresh.
    QTRY_VERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QStringLiteral("org.freedesktop.portal.Desktop")));
}

void TestPortalHotKeyRegistrar::startPortal(const QStringList& arguments)
{
    m_portal.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_portal.start(QStringLiteral(BRIMLET_TEST_PORTAL), arguments);
    QVERIFY(m_portal.waitForStarted());
    // A started process has not yet claimed its name; a registrar made before that would find no
    // portal.
    QTRY_VERIFY(QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QStringLiteral("org.freedesktop.portal.Desktop")));
}

QStringList TestPortalHotKeyRegistrar::control(const QString& method)
{
    QDBusInterface portal(QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/control"),
                          QStringLiteral("me.zembrolastine.brimlet.TestPortal"));
    const QDBusReply<QStringList> reply = portal.call(method);
    return reply.isValid() ? reply.value() : QStringList{QStringLiteral("error")};
}

// Presses the shortcut of a Bound() entry ("session id trigger").
void TestPortalHotKeyRegistrar::press(const QString& boundEntry)
{
    // An entry such as "/org/.../session/x open-history SHIFT+LOGO+v" gives the session and the
    // shortcut id; the trigger is not needed. value() yields an empty string where a part is
    // missing, so a short entry does not go out of range.
    const QStringList parts = boundEntry.split(u' ');
    QDBusInterface portal(QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/control"),
                          QStringLiteral("me.zembrolastine.brimlet.TestPortal"));
    // The call returns once the portal has replied, but the handler runs from the event loop, so
    // callers wait for their count to change.
    portal.call(QStringLiteral("Press"), parts.value(0), parts.value(1));
}

void TestPortalHotKeyRegistrar::preferredTrigger_data()
{
    QTest::addColumn<quint32>("keyCode");
    QTest::addColumn<quint32>("modifiers");
    QTest::addColumn<QString>("trigger");
    QTest::newRow("default") << quint32(9) << (carbon::command | carbon::shift) << QStringLiteral("SHIFT+LOGO+v");
    // The flags are combined in another order than the trigger lists them: the result is CTRL,
    // ALT, SHIFT, LOGO whatever the order in the expression. Option becomes ALT and command
    // becomes LOGO.
    QTest::newRow("all modifiers in order")
        << quint32(11) << (carbon::command | carbon::shift | carbon::option | carbon::control)
        << QStringLiteral("CTRL+ALT+SHIFT+LOGO+b");
    QTest::newRow("digit") << quint32(18) << carbon::control << QStringLiteral("CTRL+1");
    // Without a label there is no trigger at all, not a bare "CTRL+".
    QTest::newRow("key without a label") << quint32(53) << carbon::control << QString();
}

void TestPortalHotKeyRegistrar::preferredTrigger()
{
    QFETCH(quint32, keyCode);
    QFETCH(quint32, modifiers);
    QFETCH(QString, trigger);
    QCOMPARE(PortalHotKeyRegistrar::preferredTrigger(keyCode, modifiers), trigger);
}

void TestPortalHotKeyRegistrar::registrationIsBoundAndActivatedPresses()
{
    startPortal();
    auto owned = std::make_unique<PortalHotKeyRegistrar>();
    // The raw pointer is taken before the move and stays usable because the shortcut keeps the
    // registrar alive; it is there to read boundCount().
    PortalHotKeyRegistrar* registrar = owned.get();
    GlobalShortcut shortcut(std::move(owned));
    int presses = 0;
    shortcut.setOnPress([&presses] { ++presses; });

    QVERIFY(shortcut.serviceOffered());
    QVERIFY(shortcut.registerShortcut(HistoryShortcut::defaultShortcut()));
    QTRY_COMPARE(registrar->boundCount(), 1);
    const QStringList bound = control(QStringLiteral("Bound"));
    QCOMPARE(bound.size(), 1);
    // The space before the id makes the check cover the whole id, not just the end of a longer
    // one.
    QVERIFY2(bound.first().endsWith(QStringLiteral(" open-history SHIFT+LOGO+v")), qPrintable(bound.first()));
    QVERIFY(bound.first().startsWith(QStringLiteral("/org/freedesktop/portal/desktop/session/")));

    press(bound.first());
    QTRY_COMPARE(presses, 1);
    press(bound.first());
    QTRY_COMPARE(presses, 2);
    // Another shortcut id of the same session is not ours.
    press(bound.first().section(u' ', 0, 0) + QStringLiteral(" something-else"));
    // Messages on one connection keep their order, so the press with the foreign id comes before
    // this one. If both counted, the total would be 4 and not 3.
    press(bound.first());
    QTRY_COMPARE(presses, 3);
    QCOMPARE(presses, 3);
}

void TestPortalHotKeyRegistrar::changedShortcutClosesTheOldSessionAndIgnoresItsPresses()
{
    startPortal();
    auto owned = std::make_unique<PortalHotKeyRegistrar>();
    PortalHotKeyRegistrar* registrar = owned.get();
    GlobalShortcut shortcut(std::move(owned));
    int presses = 0;
    shortcut.setOnPress([&presses] { ++presses; });

    QVERIFY(shortcut.registerShortcut(HistoryShortcut::defaultShortcut()));
    QTRY_COMPARE(registrar->boundCount(), 1);
    const QString first = control(QStringLiteral("Bound")).first();
    QVERIFY(shortcut.registerShortcut(shortcutB));
    // No event loop has run since the call, so the second answer cannot have been handled yet.
    QVERIFY(shortcut.pending());
    // The session goes before the next one with the same name is made, so the desktop
    // files the shortcut under one name.
    QTRY_COMPARE(control(QStringLiteral("Closed")), QStringList{first.section(u' ', 0, 0)});
    // The portal's list keeps the entry of the closed session, so it grows to 2 with the new one
    // at index 1, while the registrar's boundCount() stays at 1 because it counts what is bound
    // now.
    QTRY_COMPARE(control(QStringLiteral("Bound")).size(), 2);
    // The portal can list the binding before its answer has been handled here, so the state is
    // read only after pending() clears.
    QTRY_VERIFY(!shortcut.pending());
    QCOMPARE(registrar->boundCount(), 1);
    const QStringList bound = control(QStringLiteral("Bound"));
    QVERIFY(bound.at(1).endsWith(QStringLiteral(" CTRL+ALT+b")));
    QCOMPARE(control(QStringLiteral("Closed")).size(), 1);
    QVERIFY(shortcut.registered());
    QCOMPARE(shortcut.desktopTrigger(), QStringLiteral("CTRL+ALT+b"));

    press(bound.at(1));
    QTRY_COMPARE(presses, 1);
    press(bound.at(1));
    QTRY_COMPARE(presses, 2);
}

void TestPortalHotKeyRegistrar::changeBeforeTheAnswerBindsOnlyTheLatest_data()
{
    QTest::addColumn<bool>("firstSent");
    QTest::newRow("in the same turn") << false;
    QTest::newRow("once the first request is out") << true;
}

// Two registrations follow each other before an answer. In the same turn, the first never reaches
// the portal and no session is closed; after one turn of the event loop its session exists and has
// to be closed, which gives 1. Both rows must end with one outcome and one binding, for
// CTRL+ALT+b.
void TestPortalHotKeyRegistrar::changeBeforeTheAnswerBindsOnlyTheLatest()
{
    QFETCH(bool, firstSent);
    startPortal();
    GlobalShortcut shortcut(std::make_unique<PortalHotKeyRegistrar>());
    QList<HotKeyOutcome> outcomes;
    shortcut.setOnOutcome([&outcomes](const HotKeyOutcome& outcome) { outcomes.append(outcome); });
    QVERIFY(shortcut.registerShortcut(HistoryShortcut::defaultShortcut()));
    if (firstSent) {
        // The next turn sends CreateSession for it; the portal has not answered yet.
        QCoreApplication::processEvents();
    }
    QVERIFY(shortcut.registerShortcut(shortcutB));
    // The replaced request reports no outcome of its own: the one that arrives belongs to the
    // second shortcut.
    QTRY_COMPARE(outcomes.size(), 1);
    QVERIFY(outcomes.first().registered);
    QCOMPARE(outcomes.first().trigger, QStringLiteral("CTRL+ALT+b"));
    QVERIFY(shortcut.registered());
    const QStringList bound = control(QStringLiteral("Bound"));
    QCOMPARE(bound.size(), 1);
    QVERIFY2(bound.first().endsWith(QStringLiteral(" open-history CTRL+ALT+b")), qPrintable(bound.first()));
    // A session made for the first is closed before the second's is made.
    QCOMPARE(control(QStringLiteral("Closed")).size(), firstSent ? 1 : 0);
}

void TestPortalHotKeyRegistrar::outcomeFollowsTheAnswer_data()
{
    QTest::addColumn<QStringList>("portalArguments");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<HotKeyOutcome::Refusal>("refusal");
    QTest::newRow("bound in BindShortcuts")
        << QStringList() << true << QStringLiteral("SHIFT+LOGO+v") << HotKeyOutcome::Refusal::none;
    QTest::newRow("bound only from CreateSession, as Plasma 5.27 does")
        << QStringList{QStringLiteral("--plasma-5-27")} << true << QStringLiteral("SHIFT+LOGO+v")
        << HotKeyOutcome::Refusal::none;
    // An answer without the shortcut and a refused bind both leave it unregistered with an empty
    // trigger; only the refusal value tells them apart.
    QTest::newRow("answer lists no shortcut")
        << QStringList{QStringLiteral("--bind-nothing")} << false << QString() << HotKeyOutcome::Refusal::noKeyBound;
    QTest::newRow("bind refused") << QStringList{QStringLiteral("--refuse-bind")} << false << QString()
                                  << HotKeyOutcome::Refusal::refused;
}

void TestPortalHotKeyRegistrar::outcomeFollowsTheAnswer()
{
    QFETCH(QStringList, portalArguments);
    QFETCH(bool, registered);
    QFETCH(QString, trigger);
    QFETCH(HotKeyOutcome::Refusal, refusal);
    startPortal(portalArguments);
    GlobalShortcut shortcut(std::make_unique<PortalHotKeyRegistrar>());
    int presses = 0;
    shortcut.setOnPress([&presses] { ++presses; });
    QList<HotKeyOutcome> outcomes;
    shortcut.setOnOutcome([&outcomes](const HotKeyOutcome& outcome) { outcomes.append(outcome); });

    QVERIFY(shortcut.registerShortcut(HistoryShortcut::defaultShortcut()));
    // Registering returned true although the portal may still refuse: it only means that the
    // request was taken on. The outcome decides the rest.
    QVERIFY(shortcut.pending());
    QTRY_COMPARE(outcomes.size(), 1);
    QCOMPARE(outcomes.first().registered, registered);
    QCOMPARE(outcomes.first().trigger, trigger);
    QCOMPARE(outcomes.first().refusal, refusal);
    QVERIFY(!shortcut.pending());
    QCOMPARE(shortcut.registered(), registered);
    // After a refusal active() is empty, so the requested shortcut is not shown as being in force.
    QCOMPARE(shortcut.active().has_value(), registered);
    QCOMPARE(shortcut.desktopTrigger(), trigger);
    if (registered) {
        const QStringList bound = control(QStringLiteral("Bound"));
        QCOMPARE(bound.size(), 1);
        QVERIFY2(bound.first().endsWith(QStringLiteral(" open-history SHIFT+LOGO+v")), qPrintable(bound.first()));
        press(bound.first());
        QTRY_COMPARE(presses, 1);
    } else {
        // The session that was opened for it is closed again.
        QTRY_COMPARE(control(QStringLiteral("Closed")).size(), 1);
    }
}

void TestPortalHotKeyRegistrar::unregisterClosesTheSession()
{
    startPortal();
    auto owned = std::make_unique<PortalHotKeyRegistrar>();
    PortalHotKeyRegistrar* registrar = owned.get();
    GlobalShortcut shortcut(std::move(owned));
    int presses = 0;
    shortcut.setOnPress([&presses] { ++presses; });
    QVERIFY(shortcut.registerShortcut(HistoryShortcut::defaultShortcut()));
    QTRY_COMPARE(registrar->boundCount(), 1);
    // The first space-separated field of the entry is the session path, the form in which the
    // Closed list names it.
    const QString session = control(QStringLiteral("Bound")).first().section(u' ', 0, 0);

    shortcut.unregister();
    // The registrar forgets the binding at once, without waiting; the portal learns of it later,
    // so its list is polled.
    QCOMPARE(registrar->boundCount(), 0);
    QTRY_COMPARE(control(QStringLiteral("Closed")), QStringList{session});
    // A press the portal still sends for the closed session reaches nobody; a fresh
    // registration afterwards works.
    press(session + QStringLiteral(" open-history"));
    QVERIFY(shortcut.registerShortcut(HistoryShortcut::defaultShortcut()));
    QTRY_COMPARE(registrar->boundCount(), 1);
    // The list still holds the first session's entry, so the fresh one is the last.
    press(control(QStringLiteral("Bound")).last());
    // The press for the closed session was sent earlier; had it been delivered too, the count
    // would reach 2.
    QTRY_COMPARE(presses, 1);
    QCOMPARE(presses, 1);
}

// Uses the registrar without GlobalShortcut, so the handler sees whatever the registrar itself
// lets through.
void TestPortalHotKeyRegistrar::refusedBindDeliversNothing()
{
    startPortal({QStringLiteral("--refuse-bind")});
    PortalHotKeyRegistrar registrar;
    int presses = 0;
    QVERIFY(registrar.installHandler([&presses](const HotKeyID&) {
        ++presses;
        return true;
    }));
    const std::optional<HotKeyRef> ref = registrar.registerHotKey(9, carbon::command | carbon::shift, HotKeyID{1, 1});
    // A reference is handed out before the portal has answered, so having one does not mean the
    // key is bound.
    QVERIFY(ref);
    // The session that was opened for it is closed again once the portal says no.
    QTRY_COMPARE(control(QStringLiteral("Closed")).size(), 1);
    QCOMPARE(registrar.boundCount(), 0);
    // Closed entries are bare session paths, so the shortcut id is added to make the "session id"
    // form that press() splits.
    press(control(QStringLiteral("Closed")).first() + QStringLiteral(" open-history"));
    QVERIFY(control(QStringLiteral("Bound")).isEmpty()); // a full round trip to the portal
    QCOMPARE(presses, 0);
}

void TestPortalHotKeyRegistrar::missingPortalRefuses_data()
{
    QTest::addColumn<bool>("portalRuns");
    QTest::newRow("no portal on the bus") << false;
    QTest::newRow("portal without global shortcuts") << true;
}

void TestPortalHotKeyRegistrar::missingPortalRefuses()
{
    QFETCH(bool, portalRuns);
    if (portalRuns) {
        startPortal({QStringLiteral("--without-shortcuts")});
    }
    GlobalShortcut shortcut(std::make_unique<PortalHotKeyRegistrar>());
    // The refusal comes from the call itself, with no wait: a portal that is missing or lacks the
    // shortcuts interface is noticed before a request is pending.
    QVERIFY(!shortcut.registerShortcut(HistoryShortcut::defaultShortcut()));
    QVERIFY(!shortcut.serviceOffered());
    QVERIFY(!shortcut.registered());
}

// Needs no display, but a QCoreApplication must exist: D-Bus signals and replies are delivered
// through its event loop.
QTEST_GUILESS_MAIN(TestPortalHotKeyRegistrar)
#include "TestPortalHotKeyRegistrar.moc"
