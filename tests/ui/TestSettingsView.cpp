// SPDX-License-Identifier: MIT
#include "SettingsViewHarness.h"
#include "desktop/PasteSender.h"
#include "shortcut/GlobalShortcut.h"
#include "ui/ApplicationPicker.h"
#include "ui/SettingsAboutCard.h"
#include "ui/SettingsExcludedAppsCard.h"
#include "ui/SettingsGeneralCard.h"
#include "ui/SettingsShortcutCard.h"
#include "ui/SettingsView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

using namespace brimlet;

// Registers the type with the meta-type system, through which QTest's columns and QFETCH carry the
// rows of showsTheAboutCard_data. The macro specialises a template at global scope, so it stands
// outside any namespace and names the type in full.
Q_DECLARE_METATYPE(brimlet::SettingsAbout)

namespace {

// Gathers titles by object name in the order of the object tree, so the comparisons below fix the
// order in which the cards hang in the view, not their measured positions on screen. A label with
// another object name is passed over silently.
QStringList cardTitles(const SettingsView& view)
{
    QStringList titles;
    for (const QLabel* label : view.findChildren<QLabel*>(QStringLiteral("cardTitle")))
        titles.append(label->text());
    return titles;
}

// Sends real key events one at a time, so the field reacts as it does to a user, including signals
// that setText would not emit. Clearing first keeps earlier input out of the result. Return is
// left to the caller.
void typeInto(QLineEdit* field, const QString& text)
{
    field->clear();
    QTest::keyClicks(field, text);
}

} // namespace

// The settings view's texts, controls and height reports, on the offscreen platform.
class TestSettingsView final : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in the order declared here. A slot ending in _data is no test
    // of its own: it fills the table of rows for the slot of the same name, which then runs once
    // per row.
    void showsTheCardsInOrder();
    void drivesCapture();
    void drivesPasteAfterCopy();
    void explainsWhyPastingIsUnavailable();
    void keepsSelectedTextOnlyWhereThereIsASelection();
    void showsPasteboardAccessOnlyWhileUnavailable();
    void offersTheRetentionPeriods();
    void showsShortcutStates_data();
    void showsShortcutStates();
    void withoutGlobalShortcutsTheRecorderIsOffAndTheCommandShown();
    void bindingLineOfKnownDesktops_data();
    void bindingLineOfKnownDesktops();
    void recordsDisablesAndResetsTheShortcut();
    void addsTypedIdentifiers();
    void removesExcludedApps();
    void tabReachesExcludedAppsInPlace();
    void excludesChosenApps_data();
    void excludesChosenApps();
    void choosesNothingWithoutAnActiveWindow();
    void choosesAnInstalledApplication();
    void showsTheAboutCard_data();
    void showsTheAboutCard();
    void reportsItsContentHeight();
};

void TestSettingsView::showsTheCardsInOrder()
{
    // A version with its build number is enough to bring up the fifth card, even without a privacy
    // link.
    SettingsViewHarness harness(SettingsAbout{QStringLiteral("0.1.0"), QStringLiteral("1"), {}, false, {}});
    QCOMPARE(cardTitles(*harness.view),
             (QStringList{"General", "Capture", "Keyboard Shortcut", "Excluded Apps", "About"}));
    // Without about details the card is missing altogether, and aboutCard() returns null rather
    // than an empty card, so callers have to test the pointer.
    SettingsViewHarness bare;
    QCOMPARE(cardTitles(*bare.view), (QStringList{"General", "Capture", "Keyboard Shortcut", "Excluded Apps"}));
    QVERIFY(!bare.view->aboutCard());
}

void TestSettingsView::drivesCapture()
{
    // The switch shows the inverse of paused(): checked means capturing. The test goes both ways,
    // first from the click to the model and then from the model back to the switch.
    SettingsViewHarness harness;
    auto* captureSwitch = harness.child<QCheckBox>(QStringLiteral("captureSwitch"));
    QVERIFY(captureSwitch->isChecked());
    QCOMPARE(captureSwitch->accessibleName(), QStringLiteral("Capture clipboard changes"));
    captureSwitch->click();
    QVERIFY(harness.model().paused());
    QVERIFY(!captureSwitch->isChecked());
    // This bypasses the widget, so the check mark can return only if the view follows the model's
    // changes.
    harness.model().togglePause();
    QVERIFY(captureSwitch->isChecked());
}

void TestSettingsView::drivesPasteAfterCopy()
{
    SettingsViewHarness harness;
    auto* pasteSwitch = harness.child<QCheckBox>(QStringLiteral("pasteSwitch"));
    QCOMPARE(pasteSwitch->accessibleName(), QStringLiteral("Paste after copying"));
    QVERIFY(pasteSwitch->isEnabled());
    QVERIFY(!pasteSwitch->isChecked());
    QVERIFY(!harness.shown(QStringLiteral("pasteUnavailable")));
    pasteSwitch->click();
    QVERIFY(harness.model().pasteAfterCopy());
    // Reads the stored value under its literal key. Renaming the key in the preferences would lose
    // users' earlier choices, and this line would fail.
    QVERIFY(harness.models.preferences()->value(QStringLiteral("pasteAfterCopy")).toBool());
    harness.model().setPasteAfterCopy(false);
    QVERIFY(!pasteSwitch->isChecked());
}

void TestSettingsView::explainsWhyPastingIsUnavailable()
{
    SettingsViewHarness harness;
    // Turned on first, so that the unchecked switch below is due to pasting being unavailable and
    // not to a choice that was off anyway.
    harness.model().setPasteAfterCopy(true);
    harness.model().setPasteUnavailable(pasteUnavailableExplanation());
    // A second card is built after the model has learned that pasting is unavailable, which tests
    // the state a card takes up at construction. The harness's own view already existed by then
    // and is not looked at.
    SettingsGeneralCard card(harness.loginItem, harness.model());
    auto* pasteSwitch = card.findChild<QCheckBox*>(QStringLiteral("pasteSwitch"));
    QVERIFY(!pasteSwitch->isEnabled());
    QVERIFY(!pasteSwitch->isChecked());
    auto* reason = card.findChild<QLabel*>(QStringLiteral("pasteUnavailable"));
    // The card is never shown, so isVisible() would be false for everything in it. isVisibleTo()
    // asks whether the label would appear if the card did.
    QVERIFY(reason->isVisibleTo(&card));
    QCOMPARE(reason->text(), QStringLiteral("This desktop does not let applications type into other windows."));
}

void TestSettingsView::keepsSelectedTextOnlyWhereThereIsASelection()
{
    // Without a primary selection the switch stays off and cannot be turned on.
    SettingsViewHarness bare;
    auto* disabled = bare.child<QCheckBox>(QStringLiteral("capturePrimarySwitch"));
    QVERIFY(!disabled->isEnabled());
    QVERIFY(!disabled->isChecked());

    TestBoard selection; // outlives the model
    ModelHarness models;
    BrimletModel& model = models.startedModel();
    // The source is set before the view below is built, so the view meets a model that already has
    // a selection. That is why this part assembles its own objects instead of using the harness,
    // whose view comes ready made.
    model.setSelectionSource({&selection, {}, {}}, models.running);
    QTemporaryDir folder;
    // The autostart entry lies in a temporary folder, so the test cannot touch the real one of
    // whoever runs it.
    LoginItem loginItem(folder.filePath(QStringLiteral("autostart/brimlet.desktop")),
                        QStringLiteral("/usr/bin/brimlet"));
    SettingsView view(model, 0, loginItem, {});
    auto* primarySwitch = view.findChild<QCheckBox*>(QStringLiteral("capturePrimarySwitch"));
    QVERIFY(primarySwitch);
    QCOMPARE(primarySwitch->accessibleName(), QStringLiteral("Also keep selected text"));
    QVERIFY(primarySwitch->isEnabled());
    QVERIFY(!primarySwitch->isChecked());
    primarySwitch->click();
    QVERIFY(model.capturePrimary());
    // The way back: a change made in the model alone has to clear the check mark.
    model.setCapturePrimary(false);
    QVERIFY(!primarySwitch->isChecked());
}

void TestSettingsView::showsPasteboardAccessOnlyWhileUnavailable()
{
    SettingsViewHarness harness;
    QVERIFY(!harness.shown(QStringLiteral("pasteboardAccessRow")));
    QVERIFY(!harness.shown(QStringLiteral("pasteboardAccessHelp")));

    // Two steps are needed: the test board changes its answer, then the model is told to look
    // again. The same pair brings access back further down.
    harness.models.board.setAccess(ClipboardAccess::denied);
    harness.model().refreshPasteboardAccess();
    QVERIFY(harness.model().pasteboardUnavailable());
    QVERIFY(harness.shown(QStringLiteral("pasteboardAccessRow")));
    QCOMPARE(harness.text(QStringLiteral("pasteboardAccessState")), QStringLiteral("Not allowed on this desktop"));
    // Capture cannot run, so its switch is off and out of reach, and no retry is offered.
    auto* captureSwitch = harness.child<QCheckBox>(QStringLiteral("captureSwitch"));
    QVERIFY(!captureSwitch->isChecked());
    QVERIFY(!captureSwitch->isEnabled());
    // Being unavailable is kept apart from being paused. The switch is off although the user
    // paused nothing, which is why it can return to checked by itself once access is back.
    QVERIFY(!harness.model().paused());
    // Searches the push buttons by their text and not by object name, so a retry button is noticed
    // whatever it is called and wherever in the view it sits.
    const QList<QPushButton*> buttons = harness.view->findChildren<QPushButton*>();
    QVERIFY(std::none_of(buttons.cbegin(), buttons.cend(),
                         [](const QPushButton* button) { return button->text().contains(QStringLiteral("Retry")); }));
    QCOMPARE(harness.text(QStringLiteral("pasteboardAccessHelp")),
             QStringLiteral("This desktop does not let applications read the clipboard in the background. Brimlet "
                            "records copies on a desktop that offers a data-control protocol, or in an X11 session."));
    // Relies on the caption being the first label in the row's object tree, ahead of the one that
    // shows the state.
    const auto labels = harness.child<QWidget>(QStringLiteral("pasteboardAccessRow"))->findChildren<QLabel*>();
    QCOMPARE(labels.first()->text(), QStringLiteral("Clipboard access"));

    harness.models.board.setAccess(ClipboardAccess::standard);
    harness.model().refreshPasteboardAccess();
    QVERIFY(!harness.model().pasteboardUnavailable());
    // No click and no togglePause() came in between: the switch recovers from the refresh alone.
    QVERIFY(captureSwitch->isChecked());
    QVERIFY(captureSwitch->isEnabled());
    QVERIFY(!harness.shown(QStringLiteral("pasteboardAccessRow")));
    QVERIFY(!harness.shown(QStringLiteral("pasteboardAccessHelp")));
}

void TestSettingsView::offersTheRetentionPeriods()
{
    SettingsViewHarness harness;
    auto* picker = harness.child<QComboBox>(QStringLiteral("retentionPicker"));
    QStringList items;
    for (int i = 0; i < picker->count(); ++i)
        items.append(picker->itemText(i));
    QCOMPARE(items, (QStringList{"1 day", "7 days", "30 days", "90 days"}));
    // The picker starts on the third entry, so the Home key below makes a real change.
    QCOMPARE(picker->currentText(), QStringLiteral("30 days"));
    QCOMPARE(picker->accessibleName(), QStringLiteral("Keep unpinned clips for"));

    // Choosing as the user does: through the popup's activation.
    picker->setFocus();
    // Home on the closed box moves to the first entry, 1 day, and emits activated as well as the
    // index change. A plain setCurrentIndex call would not emit activated, so it would not stand
    // for a user's choice.
    QTest::keyClick(picker, Qt::Key_Home);
    QCOMPARE(harness.model().retentionDays(), 1);
    QCOMPARE(harness.models.preferences()->value(Preferences::retentionDays.key).toInt(), 1);

    // The value is a number of days, not an index: 90 has to select the fourth entry, "90 days".
    harness.model().setRetentionDays(90);
    QCOMPARE(picker->currentText(), QStringLiteral("90 days"));
}

namespace {
// The situations the table below names. showsShortcutStates turns each into constructor arguments
// or model calls, so a new value needs a case in its switch as well as a row.
enum class ShortcutState { registeredDefault, disabled, recording, refusedDefault, otherRegistered, noService };
}
// Placed after the unnamed namespace closes, because the macro has to stand at global scope.
Q_DECLARE_METATYPE(ShortcutState)

void TestSettingsView::showsShortcutStates_data()
{
    // The three bool columns say whether the disable button, the default button and the recording
    // hint are shown. They say nothing about whether the buttons are enabled.
    QTest::addColumn<ShortcutState>("state");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("disable");
    QTest::addColumn<bool>("useDefault");
    QTest::addColumn<bool>("hint");
    QTest::addColumn<QString>("issue"); // empty: none shown

    // The default is in force, so there is nothing to go back to and its button is hidden.
    QTest::newRow("default registered") << ShortcutState::registeredDefault << QStringLiteral("Shift+Super+V")
                                        << QStringLiteral("Record…") << true << false << false << QString();
    // The two buttons swap: nothing is left to disable, and the default becomes the way back.
    QTest::newRow("disabled") << ShortcutState::disabled << QStringLiteral("Disabled") << QStringLiteral("Record…")
                              << false << true << false << QString();
    // The one state with the hint. The record button becomes the way out, and the status gives way
    // to the listening text although the default is still configured.
    QTest::newRow("recording") << ShortcutState::recording << QStringLiteral("Listening…") << QStringLiteral("Cancel")
                               << true << false << true << QString();
    // The default button is offered although the default is the very shortcut that was refused, so
    // its visibility cannot be decided from the configured shortcut alone: the first row has the
    // same one and hides it.
    QTest::newRow("default refused") << ShortcutState::refusedDefault << QStringLiteral("Unavailable")
                                     << QStringLiteral("Record…") << true << true << false
                                     << QStringLiteral("Shift+Super+V is unavailable. Choose another shortcut.");
    // A working shortcut other than the default keeps both buttons, one to drop it and one to go
    // back.
    QTest::newRow("another registered") << ShortcutState::otherRegistered << QStringLiteral("Ctrl+K")
                                        << QStringLiteral("Record…") << true << true << false << QString();
    // Both buttons stay visible here too. That they cannot be pressed is checked in
    // withoutGlobalShortcutsTheRecorderIsOffAndTheCommandShown.
    QTest::newRow("desktop without global shortcuts")
        << ShortcutState::noService << QStringLiteral("Unavailable") << QStringLiteral("Record…") << true << true
        << false
        << QStringLiteral("This desktop does not offer global shortcuts to applications. Bind a key in the "
                          "desktop’s settings to the command brimlet toggle.");
}

void TestSettingsView::showsShortcutStates()
{
    QFETCH(ShortcutState, state);
    QFETCH(QString, status);
    QFETCH(QString, record);
    QFETCH(bool, disable);
    QFETCH(bool, useDefault);
    QFETCH(bool, hint);
    QFETCH(QString, issue);

    // The default shortcut is asked for while the harness sets itself up, so a refusal has to be
    // arranged through its constructor. The other states are reached by calls on the finished
    // view, which therefore has to follow the model.
    SettingsViewHarness harness({}, 0, state == ShortcutState::refusedDefault);
    BrimletModel& model = harness.model();
    switch (state) {
    case ShortcutState::registeredDefault:
    case ShortcutState::refusedDefault:
        break;
    case ShortcutState::disabled:
        model.disableShortcut();
        break;
    case ShortcutState::recording:
        model.setRecordingShortcut(true);
        break;
    case ShortcutState::otherRegistered:
        // The control modifier with the key labelled K gives the status "Ctrl+K" that the row
        // expects.
        model.applyShortcut(HistoryShortcut{*keyCodeForLabel(u'K'), carbon::control, QStringLiteral("K")});
        break;
    case ShortcutState::noService:
        // As at a launch on such a desktop: the stored shortcut is asked for and refused.
        model.shortcut().unregister();
        // The harness has already registered the default, so that registration is given up before
        // the service goes missing. The applyShortcut call that follows makes a fresh request,
        // which is the one that meets the missing service.
        harness.models.registrar->setServiceMissing(true);
        model.applyShortcut(HistoryShortcut::defaultShortcut());
        break;
    }

    QCOMPARE(harness.text(QStringLiteral("shortcutStatus")), status);
    QCOMPARE(harness.buttonText(QStringLiteral("recordButton")), record);
    QCOMPARE(harness.shown(QStringLiteral("disableButton")), disable);
    QCOMPARE(harness.shown(QStringLiteral("useDefaultButton")), useDefault);
    QCOMPARE(harness.shown(QStringLiteral("shortcutHint")), hint);
    if (hint)
        QCOMPARE(harness.text(QStringLiteral("shortcutHint")),
                 QStringLiteral("Press a letter or number with Super or Control. Keys the desktop already uses "
                                "can’t be recorded. Esc cancels."));
    // An empty issue in the row stands for a hidden label. Its text is then not compared, so a
    // hidden label may keep an old one.
    QCOMPARE(harness.shown(QStringLiteral("shortcutIssue")), !issue.isEmpty());
    if (!issue.isEmpty())
        QCOMPARE(harness.text(QStringLiteral("shortcutIssue")), issue);
}

void TestSettingsView::withoutGlobalShortcutsTheRecorderIsOffAndTheCommandShown()
{
    SettingsViewHarness harness;
    BrimletModel& model = harness.model();
    // The starting point, with the service present: the recorder can be used and no command is
    // shown. Without this check the later ones could pass on a card that never changes.
    QVERIFY(!harness.shown(QStringLiteral("shortcutBinding")));
    QVERIFY(harness.child<QPushButton>(QStringLiteral("recordButton"))->isEnabled());

    model.shortcut().unregister();
    harness.models.registrar->setServiceMissing(true);
    model.applyShortcut(HistoryShortcut::defaultShortcut());
    // The buttons remain on the card but are disabled, since none of them could achieve anything
    // here. QVERIFY2 names the button that failed, which the loop would otherwise hide.
    for (const QString& button :
         {QStringLiteral("recordButton"), QStringLiteral("disableButton"), QStringLiteral("useDefaultButton")})
        QVERIFY2(!harness.child<QPushButton>(button)->isEnabled(), qPrintable(button));
    QVERIFY(harness.shown(QStringLiteral("shortcutBinding")));
    // The label holds rich text, so the markup is part of the match. Only this fragment is
    // compared, and the words around it may change.
    QVERIFY(harness.text(QStringLiteral("shortcutBinding")).contains(QStringLiteral("<code>brimlet toggle</code>")));
}

void TestSettingsView::bindingLineOfKnownDesktops_data()
{
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<HistoryShortcut>("shortcut");
    QTest::addColumn<QString>("line");
    // Holds all four modifiers to show how each is written: control, option, shift and command
    // become Ctrl, Mod1, Shift and Mod4 for sway, and CTRL, ALT, SHIFT and SUPER for Hyprland.
    const HistoryShortcut all{*keyCodeForLabel(u'K'),
                              carbon::control | carbon::option | carbon::shift | carbon::command, QStringLiteral("K")};
    // sway joins the modifiers and the key with plus signs and takes the key in lower case, so the
    // default Shift+Super+V becomes Shift+Mod4+v.
    QTest::newRow("sway, default") << QStringLiteral("sway") << HistoryShortcut::defaultShortcut()
                                   << QStringLiteral("bindsym Shift+Mod4+v exec brimlet toggle");
    QTest::newRow("sway, every modifier")
        << QStringLiteral("sway") << all << QStringLiteral("bindsym Ctrl+Mod1+Shift+Mod4+k exec brimlet toggle");
    // Hyprland separates the modifiers with spaces and puts the key in a field of its own after a
    // comma, in upper case.
    QTest::newRow("Hyprland, default") << QStringLiteral("Hyprland") << HistoryShortcut::defaultShortcut()
                                       << QStringLiteral("bind = SHIFT SUPER, V, exec, brimlet toggle");
    QTest::newRow("Hyprland, every modifier")
        << QStringLiteral("Hyprland") << all << QStringLiteral("bind = CTRL ALT SHIFT SUPER, K, exec, brimlet toggle");
    // A desktop whose syntax is not known gets an empty line, not a guess.
    QTest::newRow("unknown desktop") << QStringLiteral("weston") << HistoryShortcut::defaultShortcut() << QString();
}

void TestSettingsView::bindingLineOfKnownDesktops()
{
    QFETCH(QString, desktop);
    QFETCH(HistoryShortcut, shortcut);
    QFETCH(QString, line);
    // The desktop is passed as an argument, so the rows do not depend on the session the test runs
    // in, and no view or model is needed.
    QCOMPARE(SettingsShortcutCard::bindingLine(desktop, shortcut), line);
}

void TestSettingsView::recordsDisablesAndResetsTheShortcut()
{
    SettingsViewHarness harness;
    BrimletModel& model = harness.model();
    auto* record = harness.child<QPushButton>(QStringLiteral("recordButton"));
    record->click();
    QVERIFY(model.recordingShortcut());
    // The second click cancels, and the shortcut configured before recording has to survive it.
    record->click();
    QVERIFY(!model.recordingShortcut());
    QCOMPARE(model.configuredShortcut(), HistoryShortcut::defaultShortcut());

    // Recording is started again so that disabling happens in the middle of it: the one click has
    // to end the recording and clear the shortcut. An empty configuredShortcut() is what stands
    // for disabled.
    record->click();
    harness.child<QPushButton>(QStringLiteral("disableButton"))->click();
    QVERIFY(!model.recordingShortcut());
    QVERIFY(!model.configuredShortcut());
    QCOMPARE(harness.text(QStringLiteral("shortcutStatus")), QStringLiteral("Disabled"));

    harness.child<QPushButton>(QStringLiteral("useDefaultButton"))->click();
    QCOMPARE(model.configuredShortcut(), HistoryShortcut::defaultShortcut());
    // Being configured is not enough; the default also has to be registered again, as a refused
    // shortcut would be configured without being active.
    QVERIFY(model.shortcutActive());
    QCOMPARE(harness.text(QStringLiteral("shortcutStatus")), QStringLiteral("Shift+Super+V"));
    QVERIFY(!harness.shown(QStringLiteral("useDefaultButton")));
}

void TestSettingsView::addsTypedIdentifiers()
{
    SettingsViewHarness harness;
    auto* field = harness.child<QLineEdit>(QStringLiteral("applicationIdField"));
    auto* add = harness.child<QPushButton>(QStringLiteral("addButton"));
    QCOMPARE(field->placeholderText(), QStringLiteral("Application ID"));
    QCOMPARE(harness.buttonText(QStringLiteral("chooseAppButton")), QStringLiteral("Choose App…"));

    // Blanks alone count as no input and leave the button disabled.
    typeInto(field, QStringLiteral("   "));
    QVERIFY(!add->isEnabled());

    // A space inside the text does not disable the button. The identifier is judged only on
    // submission, which lets the card explain what is wrong, and the text stays in the field to be
    // corrected.
    typeInto(field, QStringLiteral("two words"));
    QVERIFY(add->isEnabled());
    add->click();
    QCOMPARE(harness.text(QStringLiteral("exclusionIssue")), QStringLiteral("An application ID can't contain spaces."));
    QVERIFY(harness.shown(QStringLiteral("exclusionIssue")));
    QCOMPARE(field->text(), QStringLiteral("two words"));
    QVERIFY(harness.model().excluded().isEmpty());

    // Surrounding blanks are cut and the case is folded: "  Com.Example.App " is stored as
    // "com.example.app". Success also empties the field and removes the message left by the failed
    // attempt.
    typeInto(field, QStringLiteral("  Com.Example.App "));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(harness.model().excluded(), QStringList{"com.example.app"});
    QCOMPARE(field->text(), QString());
    QVERIFY(!harness.shown(QStringLiteral("exclusionIssue")));

    // The same identifier again, this time with the keypad's Enter. A duplicate adds neither an
    // entry nor a second row.
    typeInto(field, QStringLiteral("com.example.app"));
    QTest::keyClick(field, Qt::Key_Enter);
    QCOMPARE(harness.model().excluded(), QStringList{"com.example.app"});
    const auto rows = harness.view->findChildren<QWidget*>(QStringLiteral("excludedRow"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first()->findChild<QLabel*>()->text(), QStringLiteral("com.example.app"));
    // The button's accessible name includes the identifier, so that the remove buttons of several
    // rows can be told apart without seeing them.
    QCOMPARE(rows.first()->findChild<QToolButton*>()->accessibleName(), QStringLiteral("Remove com.example.app"));
}

void TestSettingsView::tabReachesExcludedAppsInPlace()
{
    SettingsViewHarness harness(SettingsAbout{
        QStringLiteral("0.1.0"), QStringLiteral("7"), QStringLiteral("https://example.com/privacy"), true, {}});
    // Both apps are added after the view, About card included, has been built. New widgets join
    // the end of the focus chain by default, so without explicit ordering their buttons would come
    // after the card below.
    QVERIFY(harness.model().addExcludedApp(QStringLiteral("com.example.one")));
    QVERIFY(harness.model().addExcludedApp(QStringLiteral("com.example.two")));
    // The stops Tab makes after the field, by name: the rows made later come before the card below.
    auto* field = harness.child<QLineEdit>(QStringLiteral("applicationIdField"));
    QStringList stops;
    // The focus chain is a ring, so the walk ends when it comes back to the field. It also passes
    // labels and containers, which the focus policy check filters out.
    for (QWidget* widget = field->nextInFocusChain(); widget != field; widget = widget->nextInFocusChain()) {
        // The accessible name is preferred because it tells the remove buttons apart. A control
        // without one, such as chooseAppButton, is listed by its object name.
        if (widget->focusPolicy() & Qt::TabFocus)
            stops << (widget->accessibleName().isEmpty() ? widget->objectName() : widget->accessibleName());
    }
    const qsizetype choose = stops.indexOf(QStringLiteral("chooseAppButton"));
    QVERIFY(choose >= 0);
    QCOMPARE(stops.mid(choose, 3),
             (QStringList{QStringLiteral("chooseAppButton"), QStringLiteral("Remove com.example.one"),
                          QStringLiteral("Remove com.example.two")}));
    // The remove buttons take the places choose + 1 and choose + 2, so the About card's button has
    // to come later. If it were missing, indexOf would give -1 and the check would fail too.
    QVERIFY(stops.indexOf(QStringLiteral("updateButton")) > choose + 2);
}

void TestSettingsView::removesExcludedApps()
{
    SettingsViewHarness harness;
    BrimletModel& model = harness.model();
    // Added as b, then a, so that finding a in the first row shows that the list is sorted and not
    // kept in order of entry.
    QVERIFY(model.addExcludedApp(QStringLiteral("org.example.b")));
    QVERIFY(model.addExcludedApp(QStringLiteral("org.example.a")));
    harness.view->excludedAppsCard().excludeChosenApp(QString()); // leaves a message to keep
    auto rows = harness.view->findChildren<QWidget*>(QStringLiteral("excludedRow"));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.first()->findChild<QLabel*>()->text(), QStringLiteral("org.example.a"));

    // The row holding this button goes away as a result of the click, so the pointers in rows must
    // not be used after it.
    rows.first()->findChild<QToolButton*>()->click();
    QCOMPARE(model.excluded(), QStringList{"org.example.b"});
    // The model is compared at once, but the row count is polled: a row whose own button is
    // handling the click may be deleted only when the event loop runs again.
    QTRY_COMPARE(harness.view->findChildren<QWidget*>(QStringLiteral("excludedRow")).size(), 1);
    // Removing an app is unrelated to the earlier message and must not clear it.
    QVERIFY(harness.shown(QStringLiteral("exclusionIssue")));
}

void TestSettingsView::excludesChosenApps_data()
{
    QTest::addColumn<QString>("id"); // empty: nothing chosen
    QTest::addColumn<QStringList>("excluded");

    // The id is folded to lower case, as a typed identifier is.
    QTest::newRow("reverse dns") << "org.example.Editor" << QStringList{"org.example.editor"};
    // A desktop entry's id need not be in reverse-DNS form, so the missing dot is no reason to
    // refuse it.
    QTest::newRow("id without a dot") << "debian-xterm" << QStringList{"debian-xterm"};
    QTest::newRow("id with a space") << "odd name" << QStringList{};
    QTest::newRow("nothing chosen") << QString() << QStringList{};
}

void TestSettingsView::excludesChosenApps()
{
    QFETCH(QString, id);
    QFETCH(QStringList, excluded);

    SettingsViewHarness harness;
    SettingsExcludedAppsCard& card = harness.view->excludedAppsCard();
    auto* field = harness.child<QLineEdit>(QStringLiteral("applicationIdField"));
    // Text waiting in the field belongs to the user. Choosing an app, whether it succeeds or not,
    // must neither submit nor clear it.
    typeInto(field, QStringLiteral("left alone"));
    card.excludeChosenApp(id);
    QCOMPARE(harness.model().excluded(), excluded);
    // An empty list in the row also means that the message is expected. Nothing chosen and an
    // unusable id give the same one.
    QCOMPARE(card.exclusionIssue(),
             excluded.isEmpty() ? std::optional<QString>(QStringLiteral("This app has no usable application ID."))
                                : std::nullopt);
    QCOMPARE(field->text(), QStringLiteral("left alone"));
}

void TestSettingsView::choosesNothingWithoutAnActiveWindow()
{
    SettingsViewHarness harness;
    // The precondition, checked first: the harness does not show its view, so no window is active.
    // chooseApp() then has to return without opening a picker.
    QVERIFY(!QApplication::activeWindow());
    harness.view->excludedAppsCard().chooseApp();
    // Goes through the application's top-level widgets and not the view's children, so a picker
    // opened without a parent would be found as well.
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<ApplicationPicker*>(top));
}

void TestSettingsView::choosesAnInstalledApplication()
{
    SettingsViewHarness harness;
    SettingsExcludedAppsCard& card = harness.view->excludedAppsCard();
    // Creates the folders on the way, which vendor/tool.desktop needs. QVERIFY returns from the
    // lambda only: a failure is recorded, yet the test carries on. The file is closed when the
    // lambda ends, so its content is on disk before the entries are read.
    const auto write = [&](const QString& relative, const QByteArray& entry) {
        const QString path = harness.folder.filePath(QStringLiteral("data/applications/") + relative);
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(entry);
    };
    write(QStringLiteral("org.example.Viewer.desktop"), "[Desktop Entry]\nType=Application\nName=Viewer\n");
    write(QStringLiteral("debian-xterm.desktop"),
          "[Desktop Entry]\nType=Application\nName=XTerm\nIcon=utilities-terminal\nStartupWMClass=XTerm\n");
    // The subfolder becomes part of the id, with the slash turned into a dash: vendor/tool.desktop
    // is known as vendor-tool below.
    write(QStringLiteral("vendor/tool.desktop"), "[Desktop Entry]\nType=Application\nName=A Tool\n");
    // This entry and the next must stay out of the picker, one for NoDisplay and the other for
    // Hidden.
    write(QStringLiteral("helper.desktop"), "[Desktop Entry]\nType=Application\nName=Helper\nNoDisplay=true\n");
    write(QStringLiteral("gone.desktop"), "[Desktop Entry]\nType=Application\nName=Gone\nHidden=true\n");
    // Limits the card to the temporary folder, so the applications installed on the machine play
    // no part. The fixed locale keeps names and their order the same everywhere.
    card.setDesktopEntries(DesktopEntries({harness.folder.filePath(QStringLiteral("data"))}, QStringLiteral("C")));
    harness.view->show();
    harness.view->activateWindow();
    // Activation arrives asynchronously, and chooseApp() opens nothing without an active window,
    // so the test has to wait for it.
    QVERIFY(QTest::qWaitForWindowActive(harness.view.get()));
    // Leaves a message on the card on purpose, so that cancelling the picker has something it
    // could wrongly clear.
    card.excludeChosenApp(QString());
    const auto message = card.exclusionIssue();
    QVERIFY(message);

    card.chooseApp();
    auto* picker = harness.view->findChild<ApplicationPicker*>();
    QVERIFY(picker);
    QCOMPARE(picker->windowModality(), Qt::WindowModal);
    auto* list = picker->findChild<QListWidget*>(QStringLiteral("applicationList"));
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        names.append(list->item(row)->text());
    // Sorted by displayed name. By id, debian-xterm would have come first.
    QCOMPARE(names, (QStringList{"A Tool", "Viewer", "XTerm"}));
    QVERIFY(!list->item(2)->icon().isNull());
    // The first row is chosen from the start, without a click.
    QCOMPARE(picker->chosenId(), QStringLiteral("vendor-tool"));
    // "A Tool" gives no way to tell its windows, and the picker says so while it is chosen.
    QVERIFY(picker->unrecognisableNoteShown());
    // Row 2 is XTerm, whose entry states a StartupWMClass, so its windows can be told and the note
    // goes away.
    list->setCurrentRow(2);
    QCOMPARE(picker->chosenId(), QStringLiteral("debian-xterm"));
    QVERIFY(!picker->unrecognisableNoteShown());
    list->setCurrentRow(0);
    // Cancelling changes nothing, not even the message.
    picker->reject();
    // The closed picker is deleted only once the event loop runs. Waiting for that also ensures
    // that the next findChild cannot return the old one.
    QTRY_VERIFY(!harness.view->findChild<ApplicationPicker*>());
    QVERIFY(harness.model().excluded().isEmpty());
    QCOMPARE(card.exclusionIssue(), message);

    // The picker had taken the activation, so the view needs it back before chooseApp() will open
    // another.
    harness.view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(harness.view.get()));
    card.chooseApp();
    picker = harness.view->findChild<ApplicationPicker*>();
    QVERIFY(picker);
    QVERIFY(QTest::qWaitForWindowActive(picker));
    auto* search = picker->findChild<QLineEdit*>(QStringLiteral("applicationSearch"));
    // The search ignores case, so "xt" finds XTerm, and the choice moves to the match by itself.
    QTest::keyClicks(search, QStringLiteral("xt"));
    QCOMPARE(picker->chosenId(), QStringLiteral("debian-xterm"));
    // The keys are appended, making the search "xtzz", which matches nothing. With no row left
    // there is no chosen id, and the exclude button is disabled.
    QTest::keyClicks(search, QStringLiteral("zz"));
    QVERIFY(picker->chosenId().isEmpty());
    QVERIFY(!picker->findChild<QPushButton*>(QStringLiteral("excludeAppButton"))->isEnabled());
    search->clear();
    // "t" matches A Tool and XTerm but not Viewer, and the first match is chosen.
    QTest::keyClicks(search, QStringLiteral("t"));
    QCOMPARE(picker->chosenId(), QStringLiteral("vendor-tool"));
    // Down moves the choice while the focus stays in the search field, and it skips Viewer, which
    // the search has filtered out.
    QTest::keyClick(search, Qt::Key_Down);
    QCOMPARE(picker->chosenId(), QStringLiteral("debian-xterm"));
    QTest::keyClick(search, Qt::Key_Return);
    QTRY_VERIFY(!harness.view->findChild<ApplicationPicker*>());
    QCOMPARE(harness.model().excluded(), QStringList{"debian-xterm"});
    // A successful choice clears the message that cancelling had kept.
    QVERIFY(!card.exclusionIssue());

    // "A Tool" names no program, window class or reverse-DNS id: it is excluded by its id,
    // and the card says that its windows may go unrecognised.
    card.excludeChosenApp(QStringLiteral("vendor-tool"));
    QCOMPARE(harness.model().excluded(), (QStringList{"debian-xterm", "vendor-tool"}));
    // The message accompanies an exclusion that did take place, so a set exclusionIssue() does not
    // by itself mean that nothing was added.
    QCOMPARE(card.exclusionIssue(), std::optional<QString>(QStringLiteral(
                                        "A Tool doesn't say how to recognise its windows, so its copies may still be "
                                        "kept. Pause capture while you use it.")));
}

void TestSettingsView::showsTheAboutCard_data()
{
    QTest::addColumn<SettingsAbout>("about");
    QTest::addColumn<bool>("withCard");
    QTest::addColumn<QString>("version"); // empty: no version line
    QTest::addColumn<bool>("updateButton");
    QTest::addColumn<QString>("privacy"); // the link's address; empty: no link

    const QString policy = QStringLiteral("https://example.com/privacy");
    const std::optional<QString> version = QStringLiteral("0.1.0");
    const std::optional<QString> build = QStringLiteral("7");
    // This row and the next differ only in the fourth field, which decides whether the update
    // button appears.
    QTest::newRow("version, link, local build")
        << SettingsAbout{version, build, policy, false, {}} << true << "Version 0.1.0" << false << policy;
    QTest::newRow("version, link, distribution build")
        << SettingsAbout{version, build, policy, true, {}} << true << "Version 0.1.0" << true << policy;
    QTest::newRow("version only") << SettingsAbout{version, build, {}, false, {}} << true << "Version 0.1.0" << false
                                  << QString();
    // The fourth field is true here as well, yet without a version there is no update button.
    QTest::newRow("link only") << SettingsAbout{std::nullopt, std::nullopt, policy, true, {}} << true << QString()
                               << false << policy;
    // A version counts only together with its build, and an http address is not accepted as the
    // link. Nothing is left to show, so there is no card.
    QTest::newRow("no build, http link") << SettingsAbout{version, std::nullopt, "http://example.com/privacy", true, {}}
                                         << false << QString() << false << QString();
    // With a single slash the address has a scheme and a path but an empty host, so it is refused
    // although it begins with https.
    QTest::newRow("link without host") << SettingsAbout{std::nullopt, std::nullopt, "https:/privacy", false, {}}
                                       << false << QString() << false << QString();
    // QUrl turns a scheme to lower case when parsing, so a check made on the parsed URL would let
    // this one through. The row demands that the scheme be written in lower case.
    QTest::newRow("link in capitals") << SettingsAbout{std::nullopt, std::nullopt, "HTTPS://example.com/", false, {}}
                                      << false << QString() << false << QString();
    QTest::newRow("nothing") << SettingsAbout{} << false << QString() << false << QString();
}

void TestSettingsView::showsTheAboutCard()
{
    QFETCH(SettingsAbout, about);
    QFETCH(bool, withCard);
    QFETCH(QString, version);
    QFETCH(bool, updateButton);
    QFETCH(QString, privacy);

    SettingsViewHarness harness(about);
    QCOMPARE(harness.view->aboutCard() != nullptr, withCard);
    // The remaining columns describe the inside of the card and mean nothing without one.
    if (!withCard)
        return;
    SettingsAboutCard* card = harness.view->aboutCard();
    auto* versionLabel = card->findChild<QLabel*>(QStringLiteral("versionLabel"));
    // A missing label is read as an empty string, which lets one comparison cover both the text
    // and the absence of the version line.
    QCOMPARE(versionLabel ? versionLabel->text() : QString(), version);
    auto* button = card->findChild<QPushButton*>(QStringLiteral("updateButton"));
    QCOMPARE(button != nullptr, updateButton);
    if (button) {
        QCOMPARE(button->text(), QStringLiteral("Check for Updates"));
        QCOMPARE(button->toolTip(), QStringLiteral("Check for Updates"));
        QCOMPARE(button->accessibleDescription(), QStringLiteral("Checks for a newer version of Brimlet."));
        // The download link already exists as a child when the card is built, but it starts out
        // hidden.
        QVERIFY(!card->findChild<QPushButton*>(QStringLiteral("downloadLink"))->isVisibleTo(card));
    }
    // The link is there exactly once.
    const auto links = card->findChildren<QLabel*>(QStringLiteral("privacyLink"));
    QCOMPARE(links.size(), privacy.isEmpty() ? 0 : 1);
    if (!links.isEmpty()) {
        // The address is compared through the label's url property, which avoids picking it out of
        // the rich text.
        QCOMPARE(links.first()->property("url").toUrl(), QUrl(privacy));
        QVERIFY(links.first()->text().contains(QStringLiteral(">Privacy Policy</a>")));
    }
}

void TestSettingsView::reportsItsContentHeight()
{
    const int inset = 12;
    // The inset is not part of the measured height. It is added to each reported value, so the
    // reports compared below are the content's height plus 12.
    SettingsViewHarness harness({}, inset);
    harness.view->show();
    // Reports arrive through the event loop after layout, so they are polled for and not read
    // straight after show().
    QTRY_VERIFY(!harness.reports.isEmpty());
    const int first = harness.reports.last();
    QCOMPARE(first, harness.view->measuredContentHeight() + inset);

    QVERIFY(harness.model().addExcludedApp(QStringLiteral("org.example.a")));
    // Waits for a greater height rather than for a new report, as a layout pass may report other
    // heights on the way.
    QTRY_VERIFY(harness.reports.last() > first);
    const int withRow = harness.reports.last();
    QCOMPARE(withRow, harness.view->measuredContentHeight() + inset);

    // The access row and its help text come on top of the excluded app's row, so the height has to
    // grow a second time.
    harness.models.board.setAccess(ClipboardAccess::denied);
    harness.model().refreshPasteboardAccess();
    QTRY_VERIFY(harness.reports.last() > withRow);

    harness.model().removeExcludedApp(QStringLiteral("org.example.a"));
    harness.models.board.setAccess(ClipboardAccess::standard);
    harness.model().refreshPasteboardAccess();
    // With both additions undone, the height has to return to exactly the first value. A leftover
    // margin or an empty row would show up here.
    QTRY_COMPARE(harness.reports.last(), first);
    // Only changes are reported.
    for (qsizetype i = 1; i < harness.reports.size(); ++i)
        QVERIFY(harness.reports[i] != harness.reports[i - 1]);
}

// Provides the main function with a QApplication, which the widgets need. The moc output is
// included below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestSettingsView)
#include "TestSettingsView.moc"
