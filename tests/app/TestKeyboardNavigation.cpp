// SPDX-License-Identifier: MIT
#include "app/AppDelegate.h"
#include "app/DelegateHarness.h"
#include "app/HistoryPanel.h"
#include "app/KeyboardNavigation.h"
#include "app/PreviewController.h"
#include "app/PreviewPanel.h"
#include "app/SettingsWindow.h"
#include "capture/PasteboardTypes.h"
#include "shortcut/GlobalShortcut.h"
#include "ui/ClipListView.h"
#include "ui/HistoryHarness.h"
#include "ui/HistoryView.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include <algorithm>

using namespace brimlet;

// The shell's key handling as a table of key presses against a running delegate on the
// offscreen platform: which stage claims each key and what it does.
class TestKeyboardNavigation final : public QObject {
    Q_OBJECT

private slots:
    // QTest runs a slot named with the suffix _data before its namesake and then calls the
    // namesake once per row added, so the two names must stay in step.
    void historyKeys_data();
    void historyKeys();
    void settingsKeys_data();
    void settingsKeys();
    void recordingLeavesTheHistoryAlone();
    void composingKeysReachTheInputMethod();
    void confirmationTakesTheKeys();
    void selectAllNeedsTheSearchField();
    void returnWithNothingSelected();
    void listKeysWithAnEmptySearch();
    void quitFromEitherWindow_data();
    void quitFromEitherWindow();
};

namespace {

// What a key did, checked after it was pressed.
enum class Effect {
    nothing,         // the panel is still open with the first clip selected
    copiedFirst,     // the first clip went to the clipboard and the panel closed
    hidden,          // the panel closed, nothing copied
    selectedSecond,  // the selection moved down one row
    previewShown,    // the keyboard preview came on and shows the selection
    settingsShown,   // the settings window opened (and the panel closed)
    searchSelected,  // the search text is selected
    settingsClosed,  // the settings window closed
    recordingEnded,  // recording stopped, the shortcut unchanged
    recordingGoesOn, // still recording, the shortcut unchanged
    recorded,        // the shortcut in the row's columns was stored
    deletedFirst,    // the first clip is gone, the panel still open
    pinnedFirst,     // the first clip is pinned
    selectedLast,    // the selection moved to the last row
    rowMenuShown,    // the selected row's menu is open
};

// Holds what one test needs. Three clips are stored before the delegate is built, and each table
// row makes its own Shell, so a clip deleted or pinned in one row cannot change the next.
struct Shell {
    Shell()
    {
        harness.addTexts(3);
        delegate = makeDelegate(harness);
    }

    // Returns the outcome instead of checking it here, because QVERIFY leaves the function with a
    // bare return. Callers wrap the call in QVERIFY, which stops the test if the panel never gets
    // the keyboard.
    bool openHistory()
    {
        delegate->showHistory(false, QPoint(100, 100));
        return QTest::qWaitForWindowActive(delegate->historyPanel());
    }

    // The window is fetched only after showSettings. The settings tests need this call first,
    // since they take the native window handle from the window it shows.
    bool openSettings()
    {
        delegate->showSettings();
        return QTest::qWaitForWindowActive(delegate->settingsWindow());
    }

    BrimletModel& model() { return delegate->model(); }
    // Names the stage that claimed the latest key, or none if it was passed on. The next key
    // handled replaces it, so tests read it straight after the key they are about.
    KeyboardNavigation::Stage stage() const { return delegate->keyboardNavigation().lastStage(); }

    // Must stay declared before the delegate: members are destroyed in reverse order, so the
    // harness the delegate was built from outlives it.
    HistoryHarness harness;
    std::unique_ptr<AppDelegate> delegate;
};

using Stage = KeyboardNavigation::Stage;

} // namespace

// Makes Effect a metatype so that it can be a test data column. The macro specialises a Qt
// template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Effect)

void TestKeyboardNavigation::historyKeys_data()
{
    // Rows stream their values in the order of these columns and with exactly these types, which
    // is why the Qt enums below are cast to int: QTest rejects a value of another type.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<Stage>("stage");
    QTest::addColumn<Effect>("effect");
    const int none = 0;
    const int control = int(Qt::ControlModifier);
    // Super+Shift with V has to match the shortcut the delegate starts with. If that default
    // changes, the two hot key rows no longer reach the globalShortcut stage.
    const int hotKey = int(Qt::MetaModifier | Qt::ShiftModifier);
    QTest::newRow("return copies") << int(Qt::Key_Return) << none << false << Stage::navigation << Effect::copiedFirst;
    // Qt marks keypad keys with KeypadModifier, so this row checks that the flag does not count as
    // a held modifier and make Enter pass on.
    QTest::newRow("keypad enter copies") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << Stage::navigation
                                         << Effect::copiedFirst;
    QTest::newRow("escape hides") << int(Qt::Key_Escape) << none << false << Stage::navigation << Effect::hidden;
    QTest::newRow("down moves") << int(Qt::Key_Down) << none << false << Stage::navigation << Effect::selectedSecond;
    // List keys are claimed only with the right modifiers: Down alone moves the selection, while
    // Down with Shift or Alt is left for the focused widget.
    QTest::newRow("shift down passes on")
        << int(Qt::Key_Down) << int(Qt::ShiftModifier) << false << Stage::none << Effect::nothing;
    QTest::newRow("alt down passes on") << int(Qt::Key_Down) << int(Qt::AltModifier) << false << Stage::none
                                        << Effect::nothing;
    QTest::newRow("typing passes on") << int(Qt::Key_C) << none << false << Stage::none << Effect::nothing;
    QTest::newRow("control w hides") << int(Qt::Key_W) << control << false << Stage::command << Effect::hidden;
    // Control+W with Shift added is a different key press and must not hide the panel.
    QTest::newRow("control shift w passes on")
        << int(Qt::Key_W) << int(Qt::ControlModifier | Qt::ShiftModifier) << false << Stage::none << Effect::nothing;
    QTest::newRow("control y previews") << int(Qt::Key_Y) << control << false << Stage::command << Effect::previewShown;
    QTest::newRow("control comma opens settings")
        << int(Qt::Key_Comma) << control << false << Stage::command << Effect::settingsShown;
    QTest::newRow("control a selects the search text")
        << int(Qt::Key_A) << control << false << Stage::command << Effect::searchSelected;
    QTest::newRow("control k passes on") << int(Qt::Key_K) << control << false << Stage::none << Effect::nothing;
    // The test has put text in the search, so a bare Delete belongs to that field. With an empty
    // search the same key deletes the clip, as listKeysWithAnEmptySearch checks.
    QTest::newRow("delete edits the search") << int(Qt::Key_Delete) << none << false << Stage::none << Effect::nothing;
    QTest::newRow("shift delete deletes the clip")
        << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << false << Stage::navigation << Effect::deletedFirst;
    QTest::newRow("control p pins") << int(Qt::Key_P) << control << false << Stage::command << Effect::pinnedFirst;
    // Only three clips exist, so a page reaches past the end and stops at the last row, index 2.
    QTest::newRow("page down moves a page")
        << int(Qt::Key_PageDown) << none << false << Stage::navigation << Effect::selectedLast;
    // Control is what sends End to the list; without it the key stays with the search field, as
    // the end row below checks.
    QTest::newRow("control end selects the last")
        << int(Qt::Key_End) << control << false << Stage::navigation << Effect::selectedLast;
    QTest::newRow("end moves the caret") << int(Qt::Key_End) << none << false << Stage::none << Effect::nothing;
    QTest::newRow("menu key opens the row menu")
        << int(Qt::Key_Menu) << none << false << Stage::navigation << Effect::rowMenuShown;
    QTest::newRow("shift f10 opens the row menu")
        << int(Qt::Key_F10) << int(Qt::ShiftModifier) << false << Stage::navigation << Effect::rowMenuShown;
    QTest::newRow("f10 passes on") << int(Qt::Key_F10) << none << false << Stage::none << Effect::nothing;
    QTest::newRow("hot key closes the panel")
        << int(Qt::Key_V) << hotKey << false << Stage::globalShortcut << Effect::hidden;
    // Differs from the row above only in the repeat flag. The key is still claimed but does not
    // toggle, so keeping the hot key held down does not close the panel.
    QTest::newRow("held hot key is swallowed")
        << int(Qt::Key_V) << hotKey << true << Stage::globalShortcut << Effect::nothing;
}

// Runs one row: opens the history with the first clip selected and the search focused, hands the
// key to the delegate, checks which stage claimed it, then checks the effect on the panel, model
// and clipboard.
void TestKeyboardNavigation::historyKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, autoRepeat);
    QFETCH(Stage, stage);
    QFETCH(Effect, effect);
    Shell shell;
    QVERIFY(shell.openHistory());
    HistoryPanel* panel = shell.delegate->historyPanel();
    QLineEdit* search = shell.delegate->historyView()->searchField();
    // Control+A is a command only while the search field has the keyboard, so the row for it
    // depends on this.
    QVERIFY(search->hasFocus());
    // A search that keeps every clip, so Control+A has something to select.
    search->setText(QStringLiteral("clip"));
    // Starts with no selected text, so the searchSelected check can pass only through the key
    // itself.
    search->deselect();
    BrimletModel& model = shell.model();
    // A copy taken before the key, as the model's own list shrinks or changes after a delete or a
    // pin. Later checks compare against these ids.
    const QList<Clip> clips = model.clips();
    // The effects are all measured from the first row: selectedSecond expects index 1, and
    // copying, deleting and pinning must hit index 0.
    QCOMPARE(model.selection(), clips.first().id);

    QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), autoRepeat);
    // The handler is called directly, so a key it passes on is not delivered to any widget here.
    // The nothing rows therefore show that the handler left the key alone, not what the search
    // field does with it.
    const bool swallowed = shell.delegate->handleKeyDown(&event, panel->windowHandle());
    QCOMPARE(shell.stage(), stage);
    // The return value and the stage must agree: a key is swallowed exactly when some stage
    // claimed it.
    QCOMPARE(swallowed, stage != Stage::none);

    const bool copied = !shell.harness.board.writtenItems().isEmpty();
    switch (effect) {
    case Effect::nothing:
        QVERIFY(panel->isVisible());
        QCOMPARE(model.selection(), clips.first().id);
        QVERIFY(!copied);
        break;
    case Effect::copiedFirst:
        QVERIFY(!panel->isVisible());
        QVERIFY(copied);
        // A write alone would not show which clip was copied, so the plain text is compared with
        // the title of the clip that was first before the key.
        QCOMPARE(shell.harness.board.writtenItems().first()->string(plainTextType), clips.first().title);
        break;
    case Effect::hidden:
        QVERIFY(!panel->isVisible());
        QVERIFY(!copied);
        break;
    case Effect::selectedSecond:
        QCOMPARE(model.selection(), clips.at(1).id);
        break;
    case Effect::previewShown:
        QVERIFY(shell.delegate->keyboardPreview());
        QVERIFY(shell.delegate->previewController()->panel()->isVisible());
        // A visible preview is not enough; it has to show the selected clip.
        QCOMPARE(shell.delegate->previewController()->panel()->previewID(), clips.first().id);
        QVERIFY(panel->isVisible());
        break;
    case Effect::settingsShown:
        QVERIFY(shell.delegate->settingsWindow() && shell.delegate->settingsWindow()->isVisible());
        QVERIFY(!panel->isVisible());
        break;
    case Effect::searchSelected:
        QCOMPARE(search->selectedText(), QStringLiteral("clip"));
        break;
    case Effect::deletedFirst:
        QVERIFY(panel->isVisible());
        // Shift+Delete must act on the clip and leave the typed search as it was.
        QCOMPARE(search->text(), QStringLiteral("clip"));
        // Polled, since the shorter list may arrive only after the event loop has run. Here the
        // count goes from 3 to 2, and the check after it makes sure that the missing clip is the
        // right one.
        QTRY_COMPARE(model.clips().size(), clips.size() - 1);
        QVERIFY(std::none_of(model.clips().cbegin(), model.clips().cend(),
                             [&](const Clip& clip) { return clip.id == clips.first().id; }));
        break;
    case Effect::pinnedFirst:
        QVERIFY(panel->isVisible());
        QTRY_VERIFY(model.clips().first().pinned);
        // Pinning must not move the clip from the top, which also lets the second press act on the
        // same clip.
        QCOMPARE(model.clips().first().id, clips.first().id);
        // Pressed again, it unpins.
        QVERIFY(shell.delegate->handleKeyDown(&event, panel->windowHandle()));
        QTRY_VERIFY(!model.clips().first().pinned);
        break;
    case Effect::selectedLast:
        QCOMPARE(model.selection(), clips.last().id);
        break;
    case Effect::rowMenuShown: {
        // The menu is fetched after the key, since the key is what opens it. It is closed again
        // below because an open popup keeps the keyboard from the search field.
        QMenu* menu = shell.delegate->historyView()->openRowMenu();
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("Copy to Clipboard"));
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("Pin"));
        menu->close();
        // Once it closes, typing reaches the search again.
        QTRY_VERIFY(search->hasFocus());
        break;
    }
    default:
        // A row whose effect has no case here fails instead of passing unchecked.
        QFAIL("not a history effect");
    }
}

// Rows with recording set go to the shortcut recorder; the others check the ordinary commands
// while the settings window is in front.
void TestKeyboardNavigation::settingsKeys_data()
{
    QTest::addColumn<bool>("recording");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<Stage>("stage");
    QTest::addColumn<Effect>("effect");
    // Read only by the recorded case. The other rows give an empty label and 0, which must not be
    // looked up, as there is no first character to take.
    QTest::addColumn<QString>("label"); // recorded: the key
    QTest::addColumn<uint>("bits");     // recorded: the modifier mask
    const int control = int(Qt::ControlModifier);
    // The stored mask is not Qt's own modifier value: Super with Shift gives 0x300, Control gives
    // 0x1000, and Alt adds 0x800, so Control+Alt is 0x1800.
    QTest::newRow("super shift k is recorded") << true << int(Qt::Key_K) << int(Qt::MetaModifier | Qt::ShiftModifier)
                                               << Stage::recording << Effect::recorded << "K" << 0x300u;
    QTest::newRow("control 1 is recorded")
        << true << int(Qt::Key_1) << control << Stage::recording << Effect::recorded << "1" << 0x1000u;
    QTest::newRow("control alt d is recorded") << true << int(Qt::Key_D) << int(Qt::ControlModifier | Qt::AltModifier)
                                               << Stage::recording << Effect::recorded << "D" << 0x1800u;
    // Alt alone is too little for a shortcut, though Control+Alt above is accepted. The recorder
    // still claims the key, so it does not leak to the window, and keeps waiting for another.
    QTest::newRow("alt k is ignored") << true << int(Qt::Key_K) << int(Qt::AltModifier) << Stage::recording
                                      << Effect::recordingGoesOn << "" << 0u;
    // Here the modifier is fine but the key is not one the recorder takes; the same goes for F5
    // below.
    QTest::newRow("control slash is ignored")
        << true << int(Qt::Key_Slash) << control << Stage::recording << Effect::recordingGoesOn << "" << 0u;
    QTest::newRow("control f5 is ignored")
        << true << int(Qt::Key_F5) << control << Stage::recording << Effect::recordingGoesOn << "" << 0u;
    QTest::newRow("escape ends recording")
        << true << int(Qt::Key_Escape) << 0 << Stage::recording << Effect::recordingEnded << "" << 0u;
    QTest::newRow("control w closes the settings")
        << false << int(Qt::Key_W) << control << Stage::command << Effect::settingsClosed << "" << 0u;
    // Control+Y is a command of the history panel only, so with the settings in front it is passed
    // on.
    QTest::newRow("control y passes on") << false << int(Qt::Key_Y) << control << Stage::none << Effect::nothing << ""
                                         << 0u;
    // Opening the settings from the settings is claimed but does not toggle: the window stays.
    QTest::newRow("control comma keeps the settings")
        << false << int(Qt::Key_Comma) << control << Stage::command << Effect::settingsShown << "" << 0u;
    QTest::newRow("return passes on") << false << int(Qt::Key_Return) << 0 << Stage::none << Effect::nothing << ""
                                      << 0u;
}

void TestKeyboardNavigation::settingsKeys()
{
    QFETCH(bool, recording);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(Stage, stage);
    QFETCH(Effect, effect);
    QFETCH(QString, label);
    QFETCH(uint, bits);
    Shell shell;
    QVERIFY(shell.openSettings());
    BrimletModel& model = shell.model();
    // Set before the key is sent, because it decides whether the recording stage or the ordinary
    // commands see the key.
    model.setRecordingShortcut(recording);
    // Kept so that refused, cancelled and unrelated keys can be shown to leave the shortcut as it
    // was.
    const std::optional<HistoryShortcut> before = model.configuredShortcut();
    SettingsWindow* settings = shell.delegate->settingsWindow();

    QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    const bool swallowed = shell.delegate->handleKeyDown(&event, settings->windowHandle());
    QCOMPARE(shell.stage(), stage);
    QCOMPARE(swallowed, stage != Stage::none);

    switch (effect) {
    case Effect::recorded:
        QVERIFY(!model.recordingShortcut());
        // The label's first character is looked up to get the key code. For the row with K and
        // 0x300 the model must hold that code, that mask and the label K.
        QCOMPARE(model.configuredShortcut(), HistoryShortcut({*keyCodeForLabel(label.at(0)), quint32(bits), label}));
        // Storing the shortcut is not enough; it must also be registered as a hot key, or pressing
        // it would do nothing.
        QVERIFY(shell.harness.registrar->registrationFor(*keyCodeForLabel(label.at(0)), bits).has_value());
        break;
    case Effect::recordingGoesOn:
        QVERIFY(model.recordingShortcut());
        QCOMPARE(model.configuredShortcut(), before);
        break;
    case Effect::recordingEnded:
        QVERIFY(!model.recordingShortcut());
        QCOMPARE(model.configuredShortcut(), before);
        break;
    case Effect::settingsClosed:
        QVERIFY(!settings->isVisible());
        break;
    // Both effects look the same from outside, so the stage compared above tells them apart:
    // command for Control+comma, none for keys passed on.
    case Effect::settingsShown:
    case Effect::nothing:
        QVERIFY(settings->isVisible());
        QCOMPARE(model.configuredShortcut(), before);
        break;
    default:
        QFAIL("not a settings effect");
    }
}

void TestKeyboardNavigation::recordingLeavesTheHistoryAlone()
{
    Shell shell;
    QVERIFY(shell.openSettings());
    // The history panel has the keyboard now; recording does not take its keys.
    QVERIFY(shell.openHistory());
    HistoryPanel* panel = shell.delegate->historyPanel();
    shell.model().setRecordingShortcut(true);
    const QList<Clip> clips = shell.model().clips();
    // Set by hand so that Down has a known start and must land on index 1.
    shell.model().setSelection(clips.first().id);
    // Unlike a direct call to the handler, keyClick sends a press and a release through the
    // window, so this also covers the way keys reach the delegate.
    QTest::keyClick(panel->windowHandle(), Qt::Key_Down);
    QCOMPARE(shell.stage(), Stage::navigation);
    QCOMPARE(shell.model().selection(), clips.at(1).id);
    QVERIFY(shell.model().recordingShortcut());
}

void TestKeyboardNavigation::composingKeysReachTheInputMethod()
{
    Shell shell;
    QVERIFY(shell.openHistory());
    HistoryPanel* panel = shell.delegate->historyPanel();
    QLineEdit* search = shell.delegate->historyView()->searchField();
    // Preedit text that is not empty puts the search field in the middle of a composition, as an
    // input method does before the user has chosen the characters.
    QInputMethodEvent composing(QStringLiteral("にほん"), {});
    QCoreApplication::sendEvent(search, &composing);
    QVERIFY(shell.delegate->keyboardNavigation().composing());
    // Return, Escape and Down would each be claimed otherwise, so passing them on shows that
    // composition comes before the navigation keys.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Down, Qt::Key_Up}) {
        QTest::keyClick(panel->windowHandle(), key);
        QCOMPARE(shell.stage(), Stage::none);
    }
    QVERIFY(panel->isVisible());
    QVERIFY(shell.harness.board.writtenItems().isEmpty());

    // An event with a commit string and no preedit text ends the composition, after which Escape
    // hides the panel again.
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("日本"));
    QCoreApplication::sendEvent(search, &committed);
    QVERIFY(!shell.delegate->keyboardNavigation().composing());
    QTest::keyClick(panel->windowHandle(), Qt::Key_Escape);
    QCOMPARE(shell.stage(), Stage::navigation);
    QVERIFY(!panel->isVisible());
}

void TestKeyboardNavigation::confirmationTakesTheKeys()
{
    Shell shell;
    QVERIFY(shell.openHistory());
    HistoryPanel* panel = shell.delegate->historyPanel();
    shell.delegate->confirmClear();
    // The sheet must be open before the keys are sent, since it is the reason they are passed on.
    QVERIFY(panel->sheet());
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Down}) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        // The direct call does not deliver the key to the sheet, so nothing is confirmed or
        // cancelled: below, the sheet is still open and the three clips remain.
        QVERIFY(!shell.delegate->handleKeyDown(&event, panel->windowHandle()));
        QCOMPARE(shell.stage(), Stage::none);
    }
    QVERIFY(shell.harness.board.writtenItems().isEmpty());
    QCOMPARE(shell.model().clips().size(), 3);
    QVERIFY(panel->isVisible());
    QVERIFY(panel->sheet());
}

void TestKeyboardNavigation::selectAllNeedsTheSearchField()
{
    Shell shell;
    QVERIFY(shell.openHistory());
    HistoryPanel* panel = shell.delegate->historyPanel();
    QLineEdit* search = shell.delegate->historyView()->searchField();
    search->setText(QStringLiteral("clip"));
    search->deselect();
    // With the list focused, Control+A is no command of ours and goes on to the list.
    QWidget* list = shell.delegate->historyView()->list();
    list->setFocus();
    // Focus may move only after the event loop runs, and a key sent too early would still find the
    // search field focused.
    QTRY_VERIFY(list->hasFocus());
    QKeyEvent event(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(!shell.delegate->handleKeyDown(&event, panel->windowHandle()));
    QCOMPARE(shell.stage(), Stage::none);
    QVERIFY(search->selectedText().isEmpty());
}

void TestKeyboardNavigation::returnWithNothingSelected()
{
    Shell shell;
    QVERIFY(shell.openHistory());
    HistoryPanel* panel = shell.delegate->historyPanel();
    shell.model().setQuery(QStringLiteral("matches nothing at all"));
    // Waits for the search result; until then a clip could still be selected and Return would copy
    // it.
    QTRY_VERIFY(shell.model().clips().isEmpty());
    QTest::keyClick(panel->windowHandle(), Qt::Key_Return);
    // Return is claimed even with nothing to copy, and the panel stays open instead of closing as
    // it does after a copy.
    QCOMPARE(shell.stage(), Stage::navigation);
    QVERIFY(panel->isVisible());
    QVERIFY(shell.harness.board.writtenItems().isEmpty());
}

void TestKeyboardNavigation::listKeysWithAnEmptySearch()
{
    Shell shell;
    // Added to the three clips from Shell before the panel opens, which gives the ten rows that
    // the page steps below count on.
    shell.harness.addTexts(7, QStringLiteral("more"));
    QVERIFY(shell.openHistory());
    QWindow* window = shell.delegate->historyPanel()->windowHandle();
    BrimletModel& model = shell.model();
    const QList<Clip> clips = model.clips();
    QCOMPARE(clips.size(), 10);
    // Returns whether the key was claimed, so each step can check that before it looks at the
    // selection.
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        return shell.delegate->handleKeyDown(&event, window);
    };
    // A page is six rows: the seven shown less the one that stays in view.
    QVERIFY(press(Qt::Key_PageDown));
    // From index 0 a page of six leads to 6. The next would reach 12 and stops at the last row, 9,
    // and Page Up from there goes back to 3.
    QCOMPARE(model.selection(), clips.at(6).id);
    QVERIFY(press(Qt::Key_PageDown));
    QCOMPARE(model.selection(), clips.last().id);
    QVERIFY(press(Qt::Key_PageUp));
    QCOMPARE(model.selection(), clips.at(3).id);
    QVERIFY(press(Qt::Key_Home, Qt::ControlModifier));
    QCOMPARE(model.selection(), clips.first().id);
    QVERIFY(press(Qt::Key_End, Qt::ControlModifier));
    QCOMPARE(model.selection(), clips.last().id);
    // With nothing typed, Delete deletes the selected clip.
    QVERIFY(press(Qt::Key_Delete));
    QCOMPARE(shell.stage(), Stage::navigation);
    QTRY_COMPARE(model.clips().size(), 9);
    // Deleting the last row must leave another clip selected, so the keyboard can go on from
    // there.
    QVERIFY(model.selectedClip().has_value());
    QVERIFY(shell.delegate->historyPanel()->isVisible());
}

void TestKeyboardNavigation::quitFromEitherWindow_data()
{
    QTest::addColumn<bool>("fromSettings");
    QTest::newRow("history panel") << false;
    QTest::newRow("settings window") << true;
}

void TestKeyboardNavigation::quitFromEitherWindow()
{
    QFETCH(bool, fromSettings);
    Shell shell;
    // Opens only the window the row asks for; its native handle is taken afterwards, once the
    // window has been shown.
    QVERIFY(fromSettings ? shell.openSettings() : shell.openHistory());
    QWindow* window = fromSettings ? shell.delegate->settingsWindow()->windowHandle()
                                   : shell.delegate->historyPanel()->windowHandle();
    QKeyEvent event(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(shell.delegate->handleKeyDown(&event, window));
    QCOMPARE(shell.stage(), Stage::command);
}

// Supplies a main that runs the test slots under a QApplication. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestKeyboardNavigation)
#include "TestKeyboardNavigation.moc"
