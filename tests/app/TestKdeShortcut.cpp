// SPDX-License-Identifier: MIT
// The hot key under headless KWin with the real desktop portal: the shortcut KDE files for
// us holds the key, invoking it through KDE's shortcut service toggles the panel as a key
// press would, and a key another shortcut holds is reported as not registered.
#include "EnglishText.h"
#include "app/AppDelegate.h"
#include "app/DelegateHarness.h"
#include "app/HistoryPanel.h"
#include "platform/wayland/PortalHotKeyRegistrar.h"
#include "ui/HistoryHarness.h"
#include "ui/SettingsShortcutCard.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QTest>
#include <QWindow>

using namespace brimlet;

namespace {

// The portal starts by activation on the first request, and its KDE backend after it.
constexpr int answerMs = 20000;

const QString kdeShortcuts = QStringLiteral("org.kde.kglobalaccel");
const QString ourComponent = QStringLiteral("/component/brimlet");

// Super+W, which KWin itself holds.
const HistoryShortcut superW{13, carbon::command, QStringLiteral("W")};
const HistoryShortcut ctrlAltB{11, carbon::control | carbon::option, QStringLiteral("B")};

// The keys KDE's shortcut service gives our shortcut; none when it has no such shortcut.
QList<int> heldKeys()
{
    const QDBusMessage reply = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(kdeShortcuts, ourComponent, QStringLiteral("org.kde.kglobalaccel.Component"),
                                       QStringLiteral("allShortcutInfos")));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return {};
    }
    // a(ssssssaiai): six names, the keys held, the default keys.
    const QDBusArgument infos = reply.arguments().constFirst().value<QDBusArgument>();
    QList<int> keys;
    infos.beginArray();
    while (!infos.atEnd()) {
        QString id;
        QString ignored;
        QList<int> held;
        QList<int> defaults;
        infos.beginStructure();
        infos >> id >> ignored >> ignored >> ignored >> ignored >> ignored >> held >> defaults;
        infos.endStructure();
        if (id == QStringLiteral("open-history")) {
            for (const int key : std::as_const(held)) {
                if (key != 0) {
                    keys.append(key);
                }
            }
        }
    }
    infos.endArray();
    return keys;
}

// Whether some client listens for presses of our KDE shortcut: the portal begins to a moment
// after it has answered, and a press before that reaches nobody. Asked of the bus itself.
bool portalListens()
{
    const QDBusMessage reply = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus.Debug.Stats"), QStringLiteral("GetAllMatchRules")));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return false;
    }
    const auto rules = qdbus_cast<QMap<QString, QStringList>>(reply.arguments().constFirst());
    const QString wanted = QStringLiteral("member='globalShortcutPressed',path='") + ourComponent + u'\'';
    for (const QStringList& ofConnection : rules) {
        for (const QString& rule : ofConnection) {
            if (rule.contains(wanted)) {
                return true;
            }
        }
    }
    return false;
}

// Fires our shortcut through KDE's shortcut service, as its key press would.
void invoke()
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        kdeShortcuts, ourComponent, QStringLiteral("org.kde.kglobalaccel.Component"), QStringLiteral("invokeShortcut"));
    call << QStringLiteral("open-history") << QStringLiteral("default");
    QDBusConnection::sessionBus().call(call);
}

// Hidden, and its loss of the keyboard heard: a show before that notice may be undone by it.
bool panelGone(const AppDelegate& delegate)
{
    const HistoryPanel* panel = delegate.historyPanel();
    return panel && !panel->isVisible() && !panel->isActiveWindow();
}

bool panelMapped(const AppDelegate& delegate)
{
    const HistoryPanel* panel = delegate.historyPanel();
    return panel && panel->isVisible() && panel->windowHandle() && panel->windowHandle()->isExposed();
}

std::unique_ptr<AppDelegate> launchWithPortal(HistoryHarness& harness)
{
    harness.makeRegistrar = [] { return std::make_unique<PortalHotKeyRegistrar>(); };
    return makeDelegate(harness);
}

} // namespace

class TestKdeShortcut final : public QObject {
    Q_OBJECT

private slots:
    void invokingTheShortcutTogglesThePanel();
    void recorderChangesTheDesktopsKey();
    void desktopsRememberedKeyIsShown();
};

void TestKdeShortcut::invokingTheShortcutTogglesThePanel()
{
    HistoryHarness harness;
    harness.addTexts(2);
    auto delegate = launchWithPortal(harness);
    BrimletModel& model = delegate->model();
    QVERIFY(!model.shortcutActive());
    QTRY_VERIFY_WITH_TIMEOUT(model.shortcutActive(), answerMs);
    QCOMPARE(heldKeys(), QList<int>{(Qt::SHIFT | Qt::META | Qt::Key_V).toCombined()});
    QCOMPARE(model.shortcutTrigger(), QStringLiteral("Shift+Super+V"));
    QTRY_VERIFY(portalListens());

    invoke();
    QTRY_VERIFY(panelMapped(*delegate));
    invoke();
    QTRY_VERIFY(panelGone(*delegate));
    invoke();
    QTRY_VERIFY(panelMapped(*delegate));
    delegate->terminate();
}

void TestKdeShortcut::recorderChangesTheDesktopsKey()
{
    HistoryHarness harness;
    auto delegate = launchWithPortal(harness);
    BrimletModel& model = delegate->model();
    QTRY_VERIFY_WITH_TIMEOUT(model.shortcutActive(), answerMs);

    // The portal says yes to a key KWin holds; KDE gives our shortcut none.
    model.applyShortcut(superW);
    QTRY_VERIFY_WITH_TIMEOUT(!model.shortcutPending(), answerMs);
    QVERIFY(!model.shortcutActive());
    QCOMPARE(englishOf(model.shortcutIssue()),
             std::optional(QStringLiteral("Super+W is unavailable: another shortcut of the desktop already uses it. "
                                          "Choose another shortcut.")));
    QCOMPARE(SettingsShortcutCard::statusText(model), QStringLiteral("Unavailable"));

    model.applyShortcut(ctrlAltB);
    QTRY_VERIFY_WITH_TIMEOUT(model.shortcutActive(), answerMs);
    QCOMPARE(heldKeys(), QList<int>{(Qt::CTRL | Qt::ALT | Qt::Key_B).toCombined()});
    QCOMPARE(model.shortcutTrigger(), QStringLiteral("Ctrl+Alt+B"));
    QTRY_VERIFY(portalListens());
    invoke();
    QTRY_VERIFY(panelMapped(*delegate));
    invoke();
    QTRY_VERIFY(panelGone(*delegate));

    // Disabling frees the key in the desktop too.
    model.disableShortcut();
    QTRY_VERIFY(heldKeys().isEmpty());

    model.applyShortcut(ctrlAltB);
    QTRY_VERIFY_WITH_TIMEOUT(model.shortcutActive(), answerMs);
    QCOMPARE(heldKeys(), QList<int>{(Qt::CTRL | Qt::ALT | Qt::Key_B).toCombined()});
    delegate->terminate();
}

// KDE keeps the key of our shortcut between starts (its user may change it there): a start
// with another configured key shows the one the desktop kept.
void TestKdeShortcut::desktopsRememberedKeyIsShown()
{
    HistoryHarness harness;
    auto delegate = launchWithPortal(harness);
    BrimletModel& model = delegate->model();
    QTRY_VERIFY_WITH_TIMEOUT(model.shortcutActive(), answerMs);
    QCOMPARE(model.configuredShortcut(), std::optional(HistoryShortcut::defaultShortcut()));
    QCOMPARE(heldKeys(), QList<int>{(Qt::CTRL | Qt::ALT | Qt::Key_B).toCombined()});
    QCOMPARE(model.shortcutTrigger(), QStringLiteral("Ctrl+Alt+B"));
    QCOMPARE(SettingsShortcutCard::statusText(model), QStringLiteral("Ctrl+Alt+B"));
    delegate->terminate();
}

QTEST_MAIN(TestKdeShortcut)
#include "TestKdeShortcut.moc"
