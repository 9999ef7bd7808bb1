// SPDX-License-Identifier: MIT
#include "app/AppDelegate.h"
#include "app/DelegateHarness.h"
#include "app/HistoryPanel.h"
#include "app/PanelGeometry.h"
#include "app/PanelSheet.h"
#include "app/SettingsWindow.h"
#include "app/SingleInstance.h"
#include "app/TrayController.h"
#include "capture/PasteboardTypes.h"
#include "cli/RequestChannel.h"
#include "shortcut/GlobalShortcut.h"
#include "ui/HistoryHarness.h"
#include "ui/HistoryView.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

using namespace brimlet;

// The shell on the offscreen platform: a real delegate over a model on the test board, a
// history file in a temporary folder and the fake hot-key service.
class TestAppDelegate final : public QObject {
    Q_OBJECT

private slots:
    void launchStartsEverything();
    void pollTimerOnlyWhereChangesAreNotSignalled_data();
    void pollTimerOnlyWhereChangesAreNotSignalled();
    void laterCopyOpensTheHistory();
    void overlappingRequestsEachGetTheirAnswer();
    void shutDownStoresWhatWasCapturedThenLetsGo();
    void menuTitles_data();
    void menuTitles();
    void panelHeights_data();
    void panelHeights();
    void panelIsClampedIntoTheScreen();
    void toggleAndRecording();
    void trayClicks();
    void trayMenuListsRecentClips();
    void trayShowsThatCaptureIsPaused();
    void firstLaunchSaysHowToOpenTheHistory_data();
    void firstLaunchSaysHowToOpenTheHistory();
    void resizeKeepsTheTopEdge();
    void clearConfirmation();
    void losingTheFocusHides();
    void keys_data();
    void keys();
    void reopenShowsAndRetriesTheHotKey();
    void settingsHideTheHistory();
};

namespace {

// The menu's items as shown: hidden ones left out.
QList<QAction*> shownActions(const QMenu& menu)
{
    QList<QAction*> shown;
    for (QAction* action : menu.actions()) {
        if (action->isVisible()) {
            shown << action;
        }
    }
    return shown;
}

QStringList menuTexts(const QMenu& menu)
{
    QStringList texts;
    for (QAction* action : shownActions(menu)) {
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

// Goes through the same PanelGeometry function for each expectation, so the edge tests hold for
// whatever size the primary screen has.
QRect usableArea()
{
    return PanelGeometry::usableArea(QGuiApplication::primaryScreen()->availableGeometry());
}

} // namespace

void TestAppDelegate::launchStartsEverything()
{
    HistoryHarness harness;
    harness.addTexts(2);
    auto delegate = makeDelegate(harness);
    BrimletModel& model = delegate->model();
    QCOMPARE(model.clips().size(), 2);
    QVERIFY(delegate->pollTimer()->isActive());
    QCOMPARE(delegate->pollTimer()->interval(), 350);
    // The default hot key is registered: V with Super and Shift.
    QVERIFY(harness.registrar->registrationFor(9, carbon::command | carbon::shift).has_value());
    QVERIFY(model.shortcutActive());
    QCOMPARE(delegate->tray()->statusItem()->toolTip(), QStringLiteral("Brimlet"));
    // Not installed here: the tray draws its own mark, windows carry the built-in icon.
    QVERIFY(!delegate->tray()->statusItem()->icon().isNull());
    QVERIFY(!QGuiApplication::windowIcon().pixmap(QSize(32, 32)).isNull());
    QCOMPARE(menuTexts(*delegate->tray()->statusMenu()),
             (QStringList{"Open History", "Pause Capture", "-", "Settings…", "Quit Brimlet"}));
    const QList<QAction*> actions = shownActions(*delegate->tray()->statusMenu());
    QCOMPARE(actions.at(3)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    QCOMPARE(actions.at(4)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QVERIFY(!delegate->historyPanel());

    // A copy is captured by the next poll.
    harness.now = harness.now.addSecs(1);
    harness.board.copy({TestItem::plainText(QStringLiteral("fresh copy"))});
    delegate->poll();
    QCOMPARE(model.clips().first().title, QStringLiteral("fresh copy"));

    // The stop sequence releases the hot key.
    delegate->terminate();
    QVERIFY(!delegate->pollTimer()->isActive());
    QVERIFY(harness.registrar->registrations().isEmpty());
}

void TestAppDelegate::pollTimerOnlyWhereChangesAreNotSignalled_data()
{
    QTest::addColumn<bool>("signalled");
    QTest::newRow("board and frontmost signal") << true;
    QTest::newRow("board cannot signal") << false;
}

// The answer of changesSignalled alone decides whether the timer runs; capture itself is the same
// in both rows.
void TestAppDelegate::pollTimerOnlyWhereChangesAreNotSignalled()
{
    QFETCH(bool, signalled);
    HistoryHarness harness;
    auto delegate = makeDelegate(harness, QPoint(100, 100), [signalled] { return signalled; });
    QCOMPARE(delegate->pollTimer()->isActive(), !signalled);
    // Either way a poll (the signal's or the timer's) captures the copy.
    harness.board.copy({TestItem::plainText(QStringLiteral("signalled copy"))});
    delegate->poll();
    QCOMPARE(delegate->model().clips().first().title, QStringLiteral("signalled copy"));
}

// Checks both halves of the single-instance hand-over: when the socket appears during launch, and
// that a second claim opens the history in the first instance.
void TestAppDelegate::laterCopyOpensTheHistory()
{
    HistoryHarness harness;
    harness.addTexts(1);
    QTemporaryDir runtime;
    // This temporary instance only works out the path. It never calls claim, so it does not take
    // the role the delegate needs.
    const QString socket = SingleInstance(runtime.path()).socketPath();
    // Starts as true, the failing value, so the test cannot pass if makeModel is never called.
    bool answeredWhileStarting = true;
    AppEnvironment environment;
    // Looks for the socket at the moment the delegate asks for its model, which is before capture
    // can run.
    environment.makeModel = [&harness, &answeredWhileStarting, socket] {
        answeredWhileStarting = QFileInfo::exists(socket);
        return harness.makeModel();
    };
    // The delegate and the later claim must use the same folder to meet at one socket. The
    // temporary one keeps the test apart from an instance running on the machine.
    environment.runtimeDirectory = runtime.path();
    environment.useTray = false;
    AppDelegate delegate(std::move(environment));
    QCOMPARE(delegate.launch(), AppDelegate::Launch::running);
    // A later copy finds the socket only once capture runs, so its request can be served.
    QVERIFY(!answeredWhileStarting);
    QVERIFY(QFileInfo::exists(socket));

    // A later copy, as another process would, while this one keeps running its events.
    std::atomic<bool> done = false;
    // Starts as failed, so that only a real answer from claim can satisfy the comparison below.
    SingleInstance::Role role = SingleInstance::Role::failed;
    std::unique_ptr<QThread> later(QThread::create([&] {
        role = SingleInstance(runtime.path()).claim();
        done = true;
    }));
    later->start();
    // The macro runs this thread's events while it waits, and the delegate needs them to answer
    // the claim. Going straight to wait() would block them.
    QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
    // The thread must have ended before role is read here and before the pointer destroys the
    // QThread, which must not be running then.
    later->wait();
    QCOMPARE(role, SingleInstance::Role::secondary);
    // The request arrives as an event, so the panel may not exist yet; the null test has to come
    // first on every try.
    QTRY_VERIFY(delegate.historyPanel() && delegate.historyPanel()->isVisible());
}

// A large copy waits for the clipboard's answer while a delete of the same clip and a copy
// of the deleted clip are answered; then Quit, with another copy still waiting: each
// request gets its own answer, and nothing runs after the model is gone.
void TestAppDelegate::overlappingRequestsEachGetTheirAnswer()
{
    HistoryHarness harness;
    // Large enough to be read for the copy on the store's thread: a small picture, then
    // bytes its readers ignore.
    QByteArray large = HistoryHarness::pngBytes(4, 4);
    large.append(QByteArray(3 * 1024 * 1024, '\0'));
    harness.addPayload(*imagePayload(large, QStringLiteral("public.png")));
    harness.addTexts(1, QStringLiteral("small"));
    QTemporaryDir runtime;
    AppEnvironment environment;
    environment.makeModel = [&harness] { return harness.makeModel(); };
    environment.runtimeDirectory = runtime.path();
    environment.useTray = false;
    auto delegate = std::make_unique<AppDelegate>(std::move(environment));
    QCOMPARE(delegate->launch(), AppDelegate::Launch::running);
    harness.attached = &delegate->model();
    const QList<Clip> clips = delegate->model().clips();
    QCOMPARE(clips.size(), 2);
    const QString largeId = uuidText(clips.at(1).id);
    const QString smallId = uuidText(clips.at(0).id);
    harness.board.setHoldWriteAnswers(true);

    // Each request from a thread of its own, as other processes send them.
    const QString socket = channel::socketPath(runtime.path());
    struct Sent {
        std::unique_ptr<QThread> thread;
        channel::Exchange exchange;
    };
    const auto send = [&socket](Sent& sent, const QString& name, const QString& id) {
        QJsonObject header = channel::request(name);
        header.insert(QStringLiteral("id"), id);
        sent.thread.reset(QThread::create([&sent, socket, header] {
            sent.exchange = channel::send(socket, Frame{Frame::Kind::message, header, {}});
        }));
        sent.thread->start();
    };
    const auto status = [](const Sent& sent) { return sent.exchange.reply.header.value(QStringLiteral("status")); };
    Sent copy;
    send(copy, QStringLiteral("copy"), largeId);
    QTRY_COMPARE_WITH_TIMEOUT(harness.board.heldWriteAnswers(), 1, 10000);
    // Its use is stamped on the store's thread meanwhile; a delete that came now would wait
    // for that lock on this thread, at most the busy timeout, which a loaded machine may pass.
    QTRY_VERIFY_WITH_TIMEOUT(!delegate->model().storeWriting(), 10000);
    Sent removal;
    send(removal, QStringLiteral("delete"), largeId);
    QTRY_VERIFY_WITH_TIMEOUT(removal.thread->isFinished(), 10000);
    QCOMPARE(removal.exchange.outcome, channel::Exchange::Outcome::answered);
    QCOMPARE(status(removal).toInt(-1), 0);
    QCOMPARE(delegate->model().clips().size(), 1);
    Sent again;
    send(again, QStringLiteral("copy"), largeId);
    QTRY_VERIFY_WITH_TIMEOUT(again.thread->isFinished(), 10000);
    QCOMPARE(status(again).toInt(-1), 2);
    QVERIFY(!copy.thread->isFinished());

    // The clipboard takes the large clip, read before the delete: that copy succeeded.
    harness.board.answerHeldWrites();
    QTRY_VERIFY_WITH_TIMEOUT(copy.thread->isFinished(), 10000);
    QCOMPARE(copy.exchange.outcome, channel::Exchange::Outcome::answered);
    QCOMPARE(status(copy).toInt(-1), 0);
    QCOMPARE(harness.board.writtenItems().first()->data(QStringLiteral("public.png")),
             std::optional<QByteArray>(large));

    Sent waiting;
    send(waiting, QStringLiteral("copy"), smallId);
    QTRY_COMPARE_WITH_TIMEOUT(harness.board.heldWriteAnswers(), 1, 10000);
    // Quit, then what main does once the event loop has returned.
    delegate->quit();
    harness.attached = nullptr;
    delegate.reset();
    QTRY_VERIFY_WITH_TIMEOUT(waiting.thread->isFinished(), 10000);
    QCOMPARE(waiting.exchange.outcome, channel::Exchange::Outcome::answered);
    QCOMPARE(status(waiting).toInt(-1), 1);
    QCOMPARE(waiting.exchange.reply.header.value(QStringLiteral("error")).toString(),
             QStringLiteral("Brimlet is quitting"));
    // A late answer from the platform finds nobody waiting.
    harness.board.answerHeldWrites();
    for (Sent* sent : {&copy, &removal, &again, &waiting}) {
        sent->thread->wait();
    }
}

void TestAppDelegate::menuTitles_data()
{
    QTest::addColumn<bool>("refuseHotKey");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<QString>("historyTitle");
    QTest::addColumn<QString>("pauseTitle");
    // The hot key is part of the title text, set off by four spaces, and disappears when the
    // registration was refused.
    QTest::newRow("registered") << false << false << QStringLiteral("Open History    Shift+Super+V") << "Pause Capture";
    QTest::newRow("refused") << true << false << "Open History"
                             << "Pause Capture";
    QTest::newRow("paused") << false << true << QStringLiteral("Open History    Shift+Super+V") << "Resume Capture";
}

void TestAppDelegate::menuTitles()
{
    QFETCH(bool, refuseHotKey);
    QFETCH(bool, paused);
    QFETCH(QString, historyTitle);
    QFETCH(QString, pauseTitle);
    HistoryHarness harness;
    AppEnvironment environment;
    environment.makeModel = [&harness, refuseHotKey] {
        auto model = harness.makeModel();
        if (refuseHotKey) {
            harness.registrar->refuse(9, carbon::command | carbon::shift);
        }
        return model;
    };
    environment.useTray = false;
    AppDelegate delegate(std::move(environment));
    QCOMPARE(delegate.launch(), AppDelegate::Launch::running);
    if (paused) {
        shownActions(*delegate.tray()->statusMenu()).at(1)->trigger();
        QVERIFY(delegate.model().paused());
    }
    delegate.tray()->refreshStatusMenu();
    QCOMPARE(shownActions(*delegate.tray()->statusMenu()).at(0)->text(), historyTitle);
    QCOMPARE(shownActions(*delegate.tray()->statusMenu()).at(1)->text(), pauseTitle);
}

// Together with resizeKeepsTheTopEdge these show both ends of the range: one clip is as high as
// none, 133, and eight are as high as ten, 349.
void TestAppDelegate::panelHeights_data()
{
    QTest::addColumn<int>("clips");
    QTest::addColumn<int>("height");
    QTest::newRow("empty") << 0 << 133;
    QTest::newRow("three") << 3 << 205;
    QTest::newRow("ten") << 10 << 349;
}

void TestAppDelegate::panelHeights()
{
    QFETCH(int, clips);
    QFETCH(int, height);
    HistoryHarness harness;
    harness.addTexts(clips);
    auto delegate = makeDelegate(harness);
    delegate->showHistory(false, QPoint(100, 100));
    HistoryPanel* panel = delegate->historyPanel();
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    // The panel opens 8 pixels right of and below the given point: 100 + 8 = 108 on both axes.
    // Only the height depends on the clips.
    QCOMPARE(panel->geometry(), QRect(108, 108, 354, height));
    const Qt::WindowFlags flags = panel->windowFlags();
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    // Window types are values that share bits, so the masked type is compared as a whole; testFlag
    // would also accept another type that contains the bits of Tool.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    // Every opening starts afresh: first clip selected, the search field focused.
    QCOMPARE(delegate->model().openCount(), 1);
    // An empty history has no first clip to read, and no selection is expected of it.
    if (clips > 0) {
        QCOMPARE(delegate->model().selection(), delegate->model().clips().first().id);
    }
    // The search field can hold the keyboard focus only once its window is active, so the
    // activation is awaited first.
    QVERIFY(QTest::qWaitForWindowActive(panel));
    QTRY_VERIFY(delegate->historyView()->searchFocused());
}

// Tries two opposite corners: at the bottom right the panel must be moved back, at the top left
// the usual offset already fits.
void TestAppDelegate::panelIsClampedIntoTheScreen()
{
    HistoryHarness harness;
    harness.addTexts(3);
    auto delegate = makeDelegate(harness);
    const QRect area = usableArea();
    // With the 8 pixel offset the panel would start outside the area, so both its right and bottom
    // edges have to be pulled in.
    delegate->showHistory(false, area.bottomRight());
    const QRect frame = delegate->historyPanel()->geometry();
    // Clamping moves the panel and does not shrink it: this is the size three clips have anywhere.
    QCOMPARE(frame.size(), QSize(354, 205));
    QCOMPARE(frame.right(), area.right());
    QCOMPARE(frame.bottom(), area.bottom());
    // Shown again (the "Open History" item) it moves rather than hides.
    delegate->showHistory(false, area.topLeft());
    QCOMPARE(delegate->historyPanel()->geometry().topLeft(), area.topLeft() + QPoint(8, 8));
}

// toggleHistory is ignored while a shortcut is being recorded, whereas showFromMenuBar is an
// explicit request and works regardless.
void TestAppDelegate::toggleAndRecording()
{
    HistoryHarness harness;
    auto delegate = makeDelegate(harness);
    delegate->toggleHistory(false, QPoint(50, 50));
    QVERIFY(delegate->historyPanel()->isVisible());
    delegate->toggleHistory(false, QPoint(50, 50));
    QVERIFY(!delegate->historyPanel()->isVisible());

    // The panel is hidden at this point, so a toggle that was not ignored would show it and fail
    // the next check.
    delegate->model().setRecordingShortcut(true);
    delegate->toggleHistory(false, QPoint(50, 50));
    QVERIFY(!delegate->historyPanel()->isVisible());
    // The menu item still opens it.
    delegate->showFromMenuBar();
    QVERIFY(delegate->historyPanel()->isVisible());
}

void TestAppDelegate::trayClicks()
{
    HistoryHarness harness;
    harness.addTexts(1);
    auto delegate = makeDelegate(harness, QPoint(60, 60));
    // The tests emit the icon's own signal, which exercises the connection to the delegate without
    // needing a tray on the platform.
    QSystemTrayIcon* tray = delegate->tray()->statusItem();
    // A left click toggles; without a frame from the tray the panel opens at the pointer.
    emit tray->activated(QSystemTrayIcon::Trigger);
    HistoryPanel* panel = delegate->historyPanel();
    QVERIFY(panel && panel->isVisible());
    // The pointer is fixed at 60, 60 by makeDelegate, and the offset of 8 gives 68, 68.
    QCOMPARE(panel->geometry().topLeft(), QPoint(68, 68));
    emit tray->activated(QSystemTrayIcon::Trigger);
    QVERIFY(!panel->isVisible());
    // Opened again so that the right click below has a visible panel to hide.
    emit tray->activated(QSystemTrayIcon::Trigger);
    QVERIFY(panel->isVisible());
    // A right click opens the menu (the tray does that) and the panel goes away under it.
    emit tray->activated(QSystemTrayIcon::Context);
    QVERIFY(!panel->isVisible());
    // While a shortcut is being recorded a left click does nothing.
    delegate->model().setRecordingShortcut(true);
    emit tray->activated(QSystemTrayIcon::Trigger);
    QVERIFY(!panel->isVisible());
}

void TestAppDelegate::trayMenuListsRecentClips()
{
    HistoryHarness harness;
    harness.addTexts(7);
    harness.addPayload(*textPayload(QStringLiteral("https://example.org/&more"), ClipKind::url));
    auto delegate = makeDelegate(harness);
    BrimletModel& model = delegate->model();
    model.togglePin(model.clips().last()); // "clip 1", the oldest
    // What a search left in the closed panel does not narrow the menu.
    model.setQuery(QStringLiteral("clip 3"));
    QTRY_COMPARE(model.clips().size(), 1);
    TrayController& tray = *delegate->tray();
    tray.refreshStatusMenu();
    QStringList titles;
    for (QAction* action : tray.recentItems()) {
        titles << action->text();
        QVERIFY(!action->icon().isNull());
    }
    // Pinned first, then the most recent; an ampersand stays a character.
    QCOMPARE(titles, (QStringList{"clip 1", "https://example.org/&&more", "clip 7", "clip 6", "clip 5"}));
    QCOMPARE(menuTexts(*tray.statusMenu()).mid(5, 3),
             (QStringList{"-", "Open History    Shift+Super+V", "Pause Capture"}));
    // Opened again, the items are made anew, not added twice.
    tray.refreshStatusMenu();
    QCOMPARE(tray.recentItems().size(), 5);
    QCOMPARE(menuTexts(*tray.statusMenu()).size(), 11);

    // A click copies the clip.
    tray.recentItems().at(2)->trigger();
    QCOMPARE(harness.board.writtenItems().size(), 1);
    QCOMPARE(harness.board.writtenItems().first()->string(plainTextType), QStringLiteral("clip 7"));

    // With nothing kept, the menu has no clip section.
    model.clearUnpinned();
    model.deleteClip(model.clips().first());
    tray.refreshStatusMenu();
    QVERIFY(tray.recentItems().isEmpty());
    QCOMPARE(menuTexts(*tray.statusMenu()).first(), QStringLiteral("Open History    Shift+Super+V"));
}

void TestAppDelegate::trayShowsThatCaptureIsPaused()
{
    HistoryHarness harness;
    auto delegate = makeDelegate(harness);
    TrayController& tray = *delegate->tray();
    const QImage running = tray.statusItem()->icon().pixmap(QSize(32, 32)).toImage();
    QCOMPARE(tray.statusIconName(), QStringLiteral("me.zembrolastine.brimlet-symbolic"));
    delegate->model().togglePause();
    QCOMPARE(tray.statusItem()->toolTip(), QStringLiteral("Brimlet — capture paused"));
    QCOMPARE(tray.statusIconName(), QStringLiteral("me.zembrolastine.brimlet-paused-symbolic"));
    // Not installed here: the drawn mark changes too.
    QVERIFY(tray.statusItem()->icon().pixmap(QSize(32, 32)).toImage() != running);
    delegate->model().togglePause();
    QCOMPARE(tray.statusItem()->toolTip(), QStringLiteral("Brimlet"));
    QCOMPARE(tray.statusItem()->icon().pixmap(QSize(32, 32)).toImage(), running);
}

void TestAppDelegate::firstLaunchSaysHowToOpenTheHistory_data()
{
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("tray");
    QTest::addColumn<bool>("opensByItself");
    QTest::addColumn<QString>("hint"); // empty: the usual empty message
    QTest::newRow("first, no tray") << true << false << true
                                    << "Copies you make will show up here. Open this list again with Shift+Super+V, "
                                       "or run \u201cbrimlet toggle\u201d.";
    QTest::newRow("first, with a tray") << true << true << false
                                        << "Copies you make will show up here. Open this list again with "
                                           "Shift+Super+V or Brimlet's icon in the panel.";
    QTest::newRow("later, no tray") << false << false << false << QString();
}

void TestAppDelegate::firstLaunchSaysHowToOpenTheHistory()
{
    QFETCH(bool, first);
    QFETCH(bool, tray);
    QFETCH(bool, opensByItself);
    QFETCH(QString, hint);
    HistoryHarness harness;
    AppEnvironment environment;
    environment.makeModel = [&harness] { return harness.makeModel(); };
    environment.pointer = [] { return QPoint(100, 100); };
    environment.useTray = false;
    environment.firstLaunch = [first] { return first; };
    environment.trayAvailable = [tray] { return tray; };
    AppDelegate delegate(std::move(environment));
    QCOMPARE(delegate.launch(), AppDelegate::Launch::running);
    harness.attached = &delegate.model();
    if (opensByItself) {
        QTRY_VERIFY(delegate.historyPanel() && delegate.historyPanel()->isVisible());
    } else {
        // The launch's own turn has passed: whatever it scheduled has run.
        QCoreApplication::processEvents();
        QVERIFY(!delegate.historyPanel());
        delegate.showHistory(false, QPoint(100, 100));
    }
    auto* empty = delegate.historyView()->findChild<QLabel*>(QStringLiteral("history-empty"));
    QCOMPARE(empty->text(), hint.isEmpty() ? QStringLiteral("Clipboard history is empty") : hint);
    // The hint fits the panel it opened in.
    QCOMPARE(delegate.historyPanel()->height(), delegate.historyView()->preferredHeight());
    QVERIFY(empty->heightForWidth(empty->width()) <= empty->height());

    // Once something is kept, the hint has done its work.
    harness.addTexts(1);
    delegate.model().reload();
    delegate.model().deleteClip(delegate.model().clips().first());
    QCOMPARE(empty->text(), QStringLiteral("Clipboard history is empty"));
}

// Growth normally extends the panel downwards from a fixed top; the top moves only when the bottom
// would leave the usable area.
void TestAppDelegate::resizeKeepsTheTopEdge()
{
    HistoryHarness harness;
    harness.addTexts(1);
    auto delegate = makeDelegate(harness);
    delegate->showHistory(false, QPoint(100, 100));
    QCOMPARE(delegate->historyPanel()->geometry(), QRect(108, 108, 354, 133));

    // Two copies while the panel is open: the view asks for 205 and the top stays.
    for (const QString& text : {QStringLiteral("second"), QStringLiteral("third")}) {
        harness.now = harness.now.addSecs(1);
        harness.board.copy({TestItem::plainText(text)});
        delegate->poll();
    }
    QCOMPARE(delegate->model().clips().size(), 3);
    // Three clips now, so the height is the 205 of panelHeights, reached by resizing the open
    // panel and not by showing it again.
    QCOMPARE(delegate->historyPanel()->geometry(), QRect(108, 108, 354, 205));

    // Near the bottom the grown panel is pushed back into the area.
    const QRect area = usableArea();
    // The top lands 212 above the area's bottom edge, so the present height of 205 still fits.
    // Grown to 349 the panel would reach 136 beyond the edge and has to move up by that much.
    delegate->showHistory(false, QPoint(100, area.bottom() - 220));
    const int top = delegate->historyPanel()->geometry().top();
    // makeDelegate attached the running model to the harness, so these clips reach the open panel
    // without a poll. Three and five make eight, enough for the full height of 349.
    harness.addTexts(5, QStringLiteral("more"));
    const QRect grown = delegate->historyPanel()->geometry();
    QCOMPARE(grown.height(), 349);
    QCOMPARE(grown.bottom(), area.bottom());
    QVERIFY(grown.top() < top);
}

// Goes through the ways to leave the confirmation in turn: hiding the panel, Cancel and the
// clearing button. Only the last may change the history.
void TestAppDelegate::clearConfirmation()
{
    HistoryHarness harness;
    harness.addTexts(3);
    auto delegate = makeDelegate(harness);
    BrimletModel& model = delegate->model();
    // One pinned clip is needed to tell clearing the unpinned ones from clearing everything.
    model.togglePin(model.clips().last());
    delegate->showHistory(false, QPoint(100, 100));
    HistoryPanel* panel = delegate->historyPanel();

    delegate->confirmClear();
    // The sheet is destroyed when it closes. QPointer turns null at that moment, which is what the
    // later waits for !sheet observe.
    QPointer<PanelSheet> sheet = panel->sheet();
    QVERIFY(sheet);
    QCOMPARE(sheet->text(), QStringLiteral("Clear unpinned history?"));
    QCOMPARE(sheet->informativeText(), QStringLiteral("Pinned clips will stay in your history."));
    QStringList buttons;
    for (QAbstractButton* button : sheet->buttons()) {
        buttons << button->text();
    }
    // The order of dialog buttons can differ between platforms, so only the set of labels is
    // compared.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"Cancel", "Clear Unpinned"}));

    // Return belongs to the confirmation, not to the list.
    QTest::keyClick(panel->windowHandle(), Qt::Key_Return);
    // Return in the list would have copied the selected clip to the board, as the keys test shows;
    // an empty board means the list never received it.
    QVERIFY(harness.board.writtenItems().isEmpty());

    // Hiding the panel cancels the confirmation without clearing.
    delegate->hideHistory();
    // Waits because the sheet may be destroyed only when events run, after hideHistory has
    // returned.
    QTRY_VERIFY(!sheet);
    QCOMPARE(model.clips().size(), 3);

    // "Cancel" leaves the history as it is and the panel open.
    const auto clickButton = [](PanelSheet* box, const QString& text) {
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == text) {
                button->click();
                return true;
            }
        }
        // A missing button gives false, so a renamed label fails the test at the click and not at
        // some later check.
        return false;
    };
    delegate->showHistory(false, QPoint(100, 100));
    delegate->confirmClear();
    // Each confirmClear makes a new sheet, so the pointer has to be fetched again; the previous
    // one is null by now.
    sheet = panel->sheet();
    QVERIFY(clickButton(sheet, QStringLiteral("Cancel")));
    QTRY_VERIFY(!sheet);
    QCOMPARE(model.clips().size(), 3);
    QVERIFY(panel->isVisible());

    delegate->confirmClear();
    sheet = panel->sheet();
    QVERIFY(clickButton(sheet, QStringLiteral("Clear Unpinned")));
    // Clearing happens within the click itself, so the count is compared at once. Of three clips
    // only the pinned one is left.
    QCOMPARE(model.clips().size(), 1);
    QVERIFY(model.clips().first().pinned);
    QVERIFY(panel->isVisible());
}

// Hiding on lost focus has two exceptions to keep: the panel's own confirmation, and the tray
// click that caused the loss.
void TestAppDelegate::losingTheFocusHides()
{
    HistoryHarness harness;
    harness.addTexts(2);
    auto delegate = makeDelegate(harness);
    delegate->showHistory(false, QPoint(100, 100));
    HistoryPanel* panel = delegate->historyPanel();
    QVERIFY(QTest::qWaitForWindowActive(panel));

    // With the confirmation open the panel stays.
    delegate->confirmClear();
    QVERIFY(panel->sheet() && panel->sheet()->isVisible());
    QVERIFY(panel->isVisible());
    // Closes the confirmation first, since the panel stays open as long as it is shown and the
    // next step expects it to hide.
    panel->endSheet();

    QWidget other;
    other.resize(200, 200);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // The change of active window is reported through events, so the panel may hide a moment after
    // the other window has become active.
    QTRY_VERIFY(!panel->isVisible());
    // A tray host that took the keyboard for the click that closed the panel: the click
    // does not open it again at once.
    delegate->statusClicked();
    QVERIFY(!panel->isVisible());
    // Only one click is swallowed. This second one follows at once and must open the panel, so
    // ignoring every click for a fixed time would fail here.
    delegate->statusClicked();
    QVERIFY(panel->isVisible());
}

// Keys and modifiers travel as plain int because the columns are declared so; keys() turns them
// back into the Qt types.
void TestAppDelegate::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("selectedRow"); // afterwards; -1 when the panel hid
    QTest::addColumn<bool>("copied");
    QTest::newRow("return copies") << int(Qt::Key_Return) << 0 << -1 << true;
    // The keypad's Enter carries a modifier of its own, so a handler that accepts only keys
    // without modifiers would miss it.
    QTest::newRow("keypad enter copies") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << -1 << true;
    QTest::newRow("escape hides") << int(Qt::Key_Escape) << 0 << -1 << false;
    QTest::newRow("down moves") << int(Qt::Key_Down) << 0 << 1 << false;
    QTest::newRow("up stays on the first") << int(Qt::Key_Up) << 0 << 0 << false;
    // Unlike the keypad modifier, Shift makes a difference: the same key that moves to row 1 above
    // leaves the selection on row 0.
    QTest::newRow("shift down passes on") << int(Qt::Key_Down) << int(Qt::ShiftModifier) << 0 << false;
    QTest::newRow("typing passes on") << int(Qt::Key_C) << 0 << 0 << false;
}

void TestAppDelegate::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, selectedRow);
    QFETCH(bool, copied);
    HistoryHarness harness;
    harness.addTexts(3);
    auto delegate = makeDelegate(harness);
    delegate->showHistory(false, QPoint(100, 100));
    HistoryPanel* panel = delegate->historyPanel();
    QVERIFY(QTest::qWaitForWindowActive(panel));
    BrimletModel& model = delegate->model();
    // Taken before the key is sent, since copying may change the model's list; the expected rows
    // refer to the order the user saw.
    const QList<Clip> before = model.clips();

    // Sent to the window and not to a widget, so it takes the normal path to whatever has the
    // focus, including any filtering on the way.
    QTest::keyClick(panel->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // Row -1 stands for a hidden panel, so this one column also says whether the panel should
    // still be visible.
    QCOMPARE(panel->isVisible(), selectedRow >= 0);
    if (selectedRow >= 0) {
        QCOMPARE(model.selection(), before.at(selectedRow).id);
    }
    QCOMPARE(harness.board.writtenItems().size(), copied ? 1 : 0);
    if (copied) {
        // Opening selects the first clip and no row moves the selection before copying, so the
        // first title is what must reach the board.
        QCOMPARE(harness.board.writtenItems().first()->string(plainTextType), before.first().title);
    }
}

void TestAppDelegate::reopenShowsAndRetriesTheHotKey()
{
    HistoryHarness harness;
    AppEnvironment environment;
    // As in menuTitles, the refusal is in place before the delegate gets the model, which makes
    // launch succeed without a hot key.
    environment.makeModel = [&harness] {
        auto model = harness.makeModel();
        harness.registrar->refuse(9, carbon::command | carbon::shift);
        return model;
    };
    environment.pointer = [] { return QPoint(40, 40); };
    environment.useTray = false;
    AppDelegate delegate(std::move(environment));
    QCOMPARE(delegate.launch(), AppDelegate::Launch::running);
    QVERIFY(!delegate.model().shortcutActive());

    // Lifting the refusal registers nothing by itself; it is reopen that must try again.
    harness.registrar->allow(9, carbon::command | carbon::shift);
    delegate.reopen();
    QVERIFY(delegate.model().shortcutActive());
    // Without a tray frame the panel opens at the pointer.
    QVERIFY(delegate.historyPanel()->isVisible());
    // The pointer at 40, 40 plus the offset of 8.
    QCOMPARE(delegate.historyPanel()->geometry().topLeft(), QPoint(48, 48));
}

void TestAppDelegate::settingsHideTheHistory()
{
    HistoryHarness harness;
    // The settings window looks for the login item under the configuration folder.
    qputenv("XDG_CONFIG_HOME", harness.dir.filePath(QStringLiteral("config")).toUtf8());
    auto delegate = makeDelegate(harness);
    delegate->showHistory(false, QPoint(100, 100));
    // "Settings…" in the history view's actions menu goes through the model's callback.
    delegate->model().openSettings();
    // Opening the settings both hides the panel and shows the other window, so the history, which
    // stays on top, cannot cover it.
    QVERIFY(!delegate->historyPanel()->isVisible());
    QVERIFY(delegate->settingsWindow());
    QVERIFY(delegate->settingsWindow()->isVisible());
}

void TestAppDelegate::shutDownStoresWhatWasCapturedThenLetsGo()
{
    HistoryHarness harness;
    QTemporaryDir runtime;
    int settleLimit = 0;
    AppEnvironment environment;
    environment.makeModel = [&harness] { return harness.makeModel(); };
    environment.runtimeDirectory = runtime.path();
    environment.useTray = false;
    // Changes are signalled, so no timer polls: the copy below waits for the end's own poll.
    environment.changesSignalled = [] { return true; };
    environment.settleBoards = [&settleLimit](int limitMs) { settleLimit = limitMs; };
    AppDelegate delegate(std::move(environment));
    QCOMPARE(delegate.launch(), AppDelegate::Launch::running);
    harness.attached = &delegate.model();
    const SingleInstance paths(runtime.path());
    QVERIFY(QFileInfo::exists(paths.socketPath()));

    // Copied a moment before the end, and large enough to be stored on the store's thread.
    // A small picture, then bytes its readers ignore.
    QByteArray large = HistoryHarness::pngBytes(4, 4);
    large.append(QByteArray(2 * 1024 * 1024, '\0'));
    harness.board.copy({TestItem().bytes(QStringLiteral("public.png"), large)});
    QSignalSpy finished(&delegate, &AppDelegate::finished);
    delegate.shutDown(0);
    QVERIFY(delegate.shuttingDown());
    QVERIFY(settleLimit > 0 && settleLimit < AppDelegate::shutdownBudgetMs);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
    QCOMPARE(finished.first().first().toInt(), 0);
    QVERIFY(!delegate.model().storeWriting());
    // In the file, not only in memory.
    const auto stored = harness.side().list();
    QVERIFY(stored);
    QCOMPARE(stored->size(), 1);
    const auto content = harness.side().payload(stored->first());
    QVERIFY(content && *content);
    QVERIFY((*content)->data == large);
    QVERIFY(!QFileInfo::exists(paths.socketPath()));
    QVERIFY(!QFileInfo::exists(paths.lockPath()));

    // Capture has stopped, and the end comes once.
    harness.board.copy({TestItem::plainText(QStringLiteral("after the end"))});
    delegate.poll();
    delegate.quit();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(harness.side().list()->size(), 1);
}

// Supplies main with the application object and runs the private slots in the order they are
// declared. The moc file is included below because the Q_OBJECT class is defined in this source
// file.
QTEST_MAIN(TestAppDelegate)
#include "TestAppDelegate.moc"
