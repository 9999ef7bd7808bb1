// SPDX-License-Identifier: MIT
#include "app/DropPanel.h"
#include "app/DropZone.h"
#include "app/HistoryPanel.h"
#include "capture/PasteboardTypes.h"
#include "ui/HistoryHarness.h"
#include "ui/HistoryView.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QWindow>

using namespace brimlet;

// The history panel's drop zone over a real panel and model on the offscreen platform.
// Drags arrive as the platform delivers them: drag events sent to the panel's window.
class TestDropZone final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs these private slots one after another, and a slot ending in _data fills the
    // rows for the test of the same name. The class has no fields, so no test depends on what an
    // earlier one left behind.
    void acceptedOperation_data();
    void acceptedOperation();
    void dropsAreStored_data();
    void dropsAreStored();
    void dropOfTwoFiles();
    void dragOverAndAway();
    void refusedDragClosesTheZone();
    void refusedWhilePausedOrWithoutStorage();
    void failedStoreReturnsToIdle();
    void dropPanelPlacement_data();
    void dropPanelPlacement();
    void dropPanelStaysAwayWhenNothingCanBeStored();
    void dropPanelLastsAsLongAsTheDrag();
};

namespace {

// Members are destroyed in reverse order, so the panel and its view go before the harness whose
// model they refer to. Keep the harness declared first.
struct Fixture {
    Fixture()
    {
        // The one clip every Fixture starts with. The counts in the tests include it: 1 means
        // nothing was stored, 2 one drop, 3 two files.
        harness.addTexts(1);
        BrimletModel& model = harness.started();
        harness.now = harness.now.addSecs(60); // drops are newer than the clip already there
        history = std::make_unique<HistoryPanel>(new HistoryView(model));
        history->setGeometry(QRect(100, 100, 354, 300));
        // Names the application a drop is credited to. dropsAreStored expects the second string,
        // "Files", as the clip's source.
        zone = new DropZone(model, [] {
            return FrontmostApp{QStringLiteral("org.gnome.Nautilus"), QStringLiteral("Files")};
        });
        history->setOverlay(zone);
        zone->watch(history.get());
        // Short delays keep the waits for idle brief. The checks of resetPending() come directly
        // after a leave or a drop, before the timer has had its turn.
        zone->setResetDelays(30, 30);
        // A top-level widget has no window handle until its native window is created, which
        // showing it does. window() would answer null before this.
        history->show();
    }

    QWindow* window() const { return history->windowHandle(); }

    // Sends a drag enter and a move, as the platform does; answers the move's action.
    Qt::DropAction dragOver(const QMimeData& data, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction)
    {
        const QPoint at(50, 50);
        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window(), &enter);
        QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window(), &move);
        // A drop event starts out with a default action of its own, even when nobody accepts it,
        // so the action counts only together with acceptance.
        return move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    }

    // A whole drag: over the panel, then dropped; answers whether the drop was taken.
    bool drop(const QMimeData& data, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction)
    {
        // The answer is ignored on purpose: the drop is sent even after a refused move, so a false
        // result shows that the drop itself was turned down too.
        dragOver(data, actions);
        QDropEvent dropped(QPointF(50, 50), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window(), &dropped);
        // Only a copy counts as taken. After a move the source may delete its own data.
        return dropped.isAccepted() && dropped.dropAction() == Qt::CopyAction;
    }

    // Starts the delayed return to idle; the zone is still in its ready state when this returns.
    void leave()
    {
        QDragLeaveEvent left;
        QCoreApplication::sendEvent(window(), &left);
    }

    HistoryHarness harness;
    std::unique_ptr<HistoryPanel> history;
    // Created in the constructor and handed to the panel as its overlay; the fixture itself does
    // not delete it.
    DropZone* zone = nullptr;
};

// Drag events keep only a pointer to the data, so the caller must hold the result until the events
// have been sent.
std::unique_ptr<QMimeData> textData(const QString& text)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    return data;
}

} // namespace

void TestDropZone::acceptedOperation_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("actions");
    QTest::addColumn<bool>("fromThisApp");
    QTest::addColumn<bool>("accepted");
    // The same pair of actions that dragOver() offers by default.
    const int copyMove = int(Qt::CopyAction | Qt::MoveAction);
    QTest::newRow("text") << "text/plain" << copyMove << false << true;
    QTest::newRow("utf-8 text") << "text/plain;charset=utf-8" << copyMove << false << true;
    QTest::newRow("uri list") << "text/uri-list" << copyMove << false << true;
    QTest::newRow("gnome files") << "x-special/gnome-copied-files" << copyMove << false << true;
    QTest::newRow("firefox link") << "text/x-moz-url" << copyMove << false << true;
    QTest::newRow("png") << "image/png" << copyMove << false << true;
    QTest::newRow("heic") << "image/heic" << copyMove << false << true;
    QTest::newRow("webp") << "image/webp" << copyMove << false << true;
    // The actions here are fine, so the format alone causes the refusal; the same goes for the
    // unknown format below.
    QTest::newRow("html only") << "text/html" << copyMove << false << false;
    QTest::newRow("unknown") << "application/x-something" << copyMove << false << false;
    // From here on the format is an accepted one. These two rows fail because copying is not
    // offered, the last because of its source.
    QTest::newRow("move only") << "text/plain" << int(Qt::MoveAction) << false << false;
    QTest::newRow("link only") << "text/plain" << int(Qt::LinkAction) << false << false;
    QTest::newRow("from this application") << "text/plain" << copyMove << true << false;
}

void TestDropZone::acceptedOperation()
{
    QFETCH(QString, format);
    QFETCH(int, actions);
    QFETCH(bool, fromThisApp);
    QFETCH(bool, accepted);
    Fixture fixture;
    QMimeData data;
    // One letter is no valid picture or link, so the rows for those formats show that a drag is
    // judged by its format name, before its bytes are read.
    data.setData(format, "x");
    QObject source;
    QCOMPARE(fixture.zone->acceptedOperation(&data, fromThisApp ? &source : nullptr, Qt::DropActions(actions)),
             accepted ? Qt::CopyAction : Qt::IgnoreAction);
    // Events built by hand have no source object, as with a drag from another process. A drag from
    // this application can therefore be tried only through the direct call above.
    if (!fromThisApp) {
        QCOMPARE(fixture.dragOver(data, Qt::DropActions(actions)), accepted ? Qt::CopyAction : Qt::IgnoreAction);
        QCOMPARE(fixture.zone->feedback(), accepted ? DropZone::Feedback::ready : DropZone::Feedback::idle);
    }
}

void TestDropZone::dropsAreStored_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ClipKind>("kind");
    QTest::newRow("text") << "text/plain" << QByteArray("dropped words") << ClipKind::text;
    // A web address in a URI list has to become a link clip, not a file clip. Lines in this format
    // end with CR LF.
    QTest::newRow("link") << "text/uri-list" << QByteArray("https://example.org/page\r\n") << ClipKind::url;
    // A real picture this time, because the bytes are decoded and stored, not just offered.
    QTest::newRow("image") << "image/png" << HistoryHarness::pngBytes(40, 30) << ClipKind::image;
}

void TestDropZone::dropsAreStored()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, bytes);
    QFETCH(ClipKind, kind);
    Fixture fixture;
    BrimletModel& model = *fixture.harness.model;
    QMimeData data;
    data.setData(format, bytes);
    // Connected before the first drag, so that the change to ready is counted as well.
    QSignalSpy states(fixture.zone, &DropZone::feedbackChanged);

    QCOMPARE(fixture.dragOver(data), Qt::CopyAction);
    QVERIFY(fixture.zone->isVisible());
    QCOMPARE(fixture.zone->geometry(), fixture.history->rect());
    QCOMPARE(fixture.zone->accessibleName(), QStringLiteral("Drop to copy"));
    QCOMPARE(DropZone::symbolFor(fixture.zone->feedback()), Symbol::arrowDown);
    QVERIFY(fixture.zone->appearing());
    // Let the growing-in finish first. Otherwise the check after the drop could not tell an
    // animation that was started again from one still running.
    QTRY_VERIFY(!fixture.zone->appearing());
    // drop() sends its own enter and move first. The zone is already ready by then, so these add
    // no state change to the count below.
    QVERIFY(fixture.drop(data));
    // The zone stays: no second growing in for the outcome.
    QVERIFY(!fixture.zone->appearing());

    QCOMPARE(model.clips().size(), 2);
    // The new clip comes first because the fixture moved the clock 60 seconds past the existing
    // one.
    const Clip& stored = model.clips().first();
    QCOMPARE(stored.kind, kind);
    QCOMPARE(stored.sourceApp, QStringLiteral("Files"));
    // A drop is also put on the clipboard, which is what makes the outcome "copied" and not merely
    // "saved".
    QCOMPARE(fixture.harness.board.writtenItems().size(), 1);
    QCOMPARE(fixture.zone->feedback(), DropZone::Feedback::copied);
    QCOMPARE(fixture.zone->accessibleName(), QStringLiteral("Copied"));
    QCOMPARE(DropZone::symbolFor(fixture.zone->feedback()), Symbol::checkmark);
    QVERIFY(fixture.zone->resetPending());
    QTRY_COMPARE(fixture.zone->feedback(), DropZone::Feedback::idle);
    QVERIFY(!fixture.zone->isVisible());
    QCOMPARE(states.size(), 3); // ready, copied, idle
}

void TestDropZone::dropOfTwoFiles()
{
    Fixture fixture;
    BrimletModel& model = *fixture.harness.model;
    QList<QUrl> urls;
    for (const char* name : {"one.txt", "two.txt"}) {
        // The file object ends with each round of the loop, which flushes and closes the file
        // before the drop reads it.
        QFile file(fixture.harness.dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("content");
        urls << QUrl::fromLocalFile(file.fileName());
    }
    QMimeData data;
    data.setUrls(urls);
    // Saved but not copied: the clipboard refuses the write.
    fixture.harness.board.setRefuseWrites(true);
    // The drop still counts as taken: keeping the files is enough, even though the clipboard write
    // fails.
    QVERIFY(fixture.drop(data));

    // One clip for each file plus the text from the fixture: 1 + 2 = 3.
    QCOMPARE(model.clips().size(), 3);
    QStringList titles;
    for (const Clip& clip : model.clips()) {
        if (clip.kind == ClipKind::file) {
            titles << clip.title;
        }
    }
    // Sorted because the test makes no claim about the order of two clips from the same drop.
    titles.sort();
    QCOMPARE(titles, QStringList({QStringLiteral("one.txt"), QStringLiteral("two.txt")}));
    QCOMPARE(fixture.zone->feedback(), DropZone::Feedback::saved);
    QCOMPARE(fixture.zone->accessibleName(), QStringLiteral("Saved to history"));
    QCOMPARE(DropZone::symbolFor(fixture.zone->feedback()), Symbol::checkmark);
    QTRY_COMPARE(fixture.zone->feedback(), DropZone::Feedback::idle);
}

void TestDropZone::dragOverAndAway()
{
    Fixture fixture;
    const auto data = textData(QStringLiteral("passing by"));
    fixture.dragOver(*data);
    fixture.leave();
    QCOMPARE(fixture.zone->feedback(), DropZone::Feedback::ready);
    QVERIFY(fixture.zone->resetPending());
    // Coming back before the delay cancels the return to idle.
    fixture.dragOver(*data);
    QVERIFY(!fixture.zone->resetPending());
    // Leaving again starts a new delay, and this time nothing interrupts it.
    fixture.leave();
    QTRY_COMPARE(fixture.zone->feedback(), DropZone::Feedback::idle);
    QVERIFY(!fixture.zone->isVisible());
    QCOMPARE(fixture.harness.model->clips().size(), 1);
}

void TestDropZone::refusedDragClosesTheZone()
{
    Fixture fixture;
    // The temporary data lives until the end of this statement, and the events are delivered
    // within it.
    fixture.dragOver(*textData(QStringLiteral("words")));
    QCOMPARE(fixture.zone->feedback(), DropZone::Feedback::ready);
    QMimeData html;
    html.setHtml(QStringLiteral("<b>x</b>"));
    // Makes sure that only HTML is offered, the case that acceptedOperation() refuses.
    html.removeFormat(QStringLiteral("text/plain"));
    QCOMPARE(fixture.dragOver(html), Qt::IgnoreAction);
    // Compared at once, without waiting: a refused drag closes the zone directly, while a leave
    // goes through the delay.
    QCOMPARE(fixture.zone->feedback(), DropZone::Feedback::idle);
    QVERIFY(!fixture.drop(html));
    QCOMPARE(fixture.harness.model->clips().size(), 1);
}

void TestDropZone::refusedWhilePausedOrWithoutStorage()
{
    {
        Fixture fixture;
        fixture.harness.model->togglePause();
        const auto data = textData(QStringLiteral("while paused"));
        QCOMPARE(fixture.dragOver(*data), Qt::IgnoreAction);
        QVERIFY(!fixture.drop(*data));
        QCOMPARE(fixture.zone->feedback(), DropZone::Feedback::idle);
        QVERIFY(!fixture.zone->isVisible());
        // Resumed before counting, so a drop that was merely held back during the pause would show
        // up here.
        fixture.harness.model->togglePause();
        QCOMPARE(fixture.harness.model->clips().size(), 1);
    }
    {
        // A model whose store was never opened.
        HistoryHarness harness;
        std::unique_ptr<BrimletModel> model = harness.makeModel();
        // Text offered for copying would normally be accepted, so only the unopened store can
        // cause the refusal. No window is needed, as the question is put to the zone directly.
        DropZone zone(*model, {});
        QMimeData data;
        data.setText(QStringLiteral("x"));
        QCOMPARE(zone.acceptedOperation(&data, nullptr, Qt::CopyAction), Qt::IgnoreAction);
    }
}

void TestDropZone::failedStoreReturnsToIdle()
{
    Fixture fixture;
    BrimletModel& model = *fixture.harness.model;
    // The table goes while the model is running. The model notices only when it tries to store,
    // which is why the first drag is still accepted.
    fixture.harness.exec("DROP TABLE clips");
    const auto data = textData(QStringLiteral("cannot be stored"));
    QCOMPARE(fixture.dragOver(*data), Qt::CopyAction);
    QVERIFY(!fixture.drop(*data));
    QCOMPARE(fixture.zone->feedback(), DropZone::Feedback::idle);
    QVERIFY(model.storageUnavailable());
    // With storage failing, the next drag is refused outright.
    QCOMPARE(fixture.dragOver(*data), Qt::IgnoreAction);
    // The failed drop did not reach the clipboard either.
    QVERIFY(fixture.harness.board.writtenItems().isEmpty());
}

void TestDropZone::dropPanelPlacement_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<std::optional<QRect>>("tray");
    QTest::addColumn<QRect>("expected");
    const QRect screen(0, 0, 1280, 776); // a panel of 24 at the bottom
    // Centred on the tray icon: its middle is 1100 + 11 = 1111, less half the width of 228 gives
    // 997. The lower edge meets the end of the work area, 692 + 84 = 776.
    QTest::newRow("above a tray at the bottom")
        << screen << std::optional<QRect>(QRect(1100, 778, 22, 22)) << QRect(997, 692, 228, 84);
    QTest::newRow("below a tray at the top")
        << QRect(0, 24, 1280, 776) << std::optional<QRect>(QRect(1100, 1, 22, 22)) << QRect(997, 24, 228, 84);
    // Centring would give 1255 + 11 - 114 = 1152 and run past the edge, so the panel stops at 1280
    // - 228 = 1052.
    QTest::newRow("kept inside on the right")
        << screen << std::optional<QRect>(QRect(1255, 778, 22, 22)) << QRect(1052, 692, 228, 84);
    // Centring would give 2 + 11 - 114 = -101, so the left edge is held at 0.
    QTest::newRow("kept inside on the left")
        << screen << std::optional<QRect>(QRect(2, 778, 22, 22)) << QRect(0, 692, 228, 84);
    // A gap of 8 on both sides: 1280 - 8 - 228 = 1044 across and 30 + 8 = 38 down.
    QTest::newRow("no tray: top right of the work area")
        << QRect(100, 30, 1180, 770) << std::optional<QRect>() << QRect(1044, 38, 228, 84);
}

void TestDropZone::dropPanelPlacement()
{
    QFETCH(QRect, available);
    QFETCH(std::optional<QRect>, tray);
    QFETCH(QRect, expected);
    QCOMPARE(DropPanel::placement(available, tray), expected);
}

void TestDropZone::dropPanelStaysAwayWhenNothingCanBeStored()
{
    HistoryHarness harness;
    BrimletModel& model = harness.started();
    // The last argument answers whether the mouse buttons are held; here they stay down, so no
    // release ends the drag.
    DropPanel panel(model, {}, [] { return std::optional<bool>(true); });
    const QRect screen(0, 0, 1280, 800);
    model.togglePause();
    panel.dragStarted(screen, std::nullopt);
    QVERIFY(!panel.isVisible());
    model.togglePause();
    panel.dragStarted(screen, std::nullopt);
    QVERIFY(panel.isVisible());
    // Unlike the overlay in the history panel, which hides when idle, this zone is visible and
    // labelled before the drag reaches it.
    QCOMPARE(panel.zone().feedback(), DropZone::Feedback::idle);
    QVERIFY(panel.zone().isVisible());
    QCOMPARE(panel.zone().accessibleName(), QStringLiteral("Drop to copy"));
}

void TestDropZone::dropPanelLastsAsLongAsTheDrag()
{
    HistoryHarness harness;
    BrimletModel& model = harness.started();
    // Both variables are captured by reference, so they are declared before the panel and outlive
    // it.
    bool held = true;
    int polls = 0;
    DropPanel panel(model, {}, [&] {
        ++polls;
        return std::optional<bool>(held);
    });
    QSignalSpy dismissed(&panel, &DropPanel::dismissed);
    const QRect screen(0, 0, 1280, 800);
    panel.setQuietHideMs(50);
    panel.dragStarted(screen, std::nullopt);
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // The card before any drag is over it, kept for the colour comparison below.
    const QImage idle = panel.grab().toImage();

    // A slow drag: the buttons stay down for many polls, far beyond the quiet time, and
    // the panel stays.
    QTRY_VERIFY(polls >= 12);
    QVERIFY(panel.isVisible());
    QVERIFY(dismissed.isEmpty());

    // Over the panel, the card lights up.
    const auto data = textData(QStringLiteral("dragged slowly"));
    QDragEnterEvent enter(QPoint(100, 40), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel.windowHandle(), &enter);
    QDragMoveEvent move(QPoint(100, 40), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel.windowHandle(), &move);
    QCOMPARE(panel.zone().feedback(), DropZone::Feedback::ready);
    // A picture taken during the animation could catch a colour partway, so wait for the final
    // look.
    QTRY_VERIFY(!panel.zone().appearing());
    const QImage over = panel.grab().toImage();
    const QPoint inside(30, DropPanel::panelHeight / 2);
    const QColor before = idle.pixelColor(inside);
    const QColor after = over.pixelColor(inside);
    const int difference = std::abs(before.red() - after.red()) + std::abs(before.green() - after.green()) +
                           std::abs(before.blue() - after.blue());
    // The differences of the three channels are added up. A shift of 20 in each gives 60 and is
    // not enough; 21 in each gives 63 and passes.
    QVERIFY2(difference > 60, qPrintable(QStringLiteral("%1 against %2").arg(before.name(), after.name())));

    // Leaving it with the buttons held keeps it; letting go elsewhere hides it at once.
    QDragLeaveEvent left;
    QCoreApplication::sendEvent(panel.windowHandle(), &left);
    // Counts from the moment of leaving: four more polls show that the panel outlasts the leave
    // and keeps watching the buttons.
    const int leftAt = polls;
    QTRY_VERIFY(polls >= leftAt + 4);
    QVERIFY(panel.isVisible());
    held = false;
    // No events run between the release and this wait, so the signal cannot arrive unnoticed
    // beforehand. The wait answers false if it does not come within five seconds.
    QVERIFY(dismissed.wait(5000));
    QVERIFY(!panel.isVisible());

    // Where the buttons cannot be read, the quiet time still ends a drag that never came.
    DropPanel blind(model, {}, [] { return std::optional<bool>(); });
    QSignalSpy blindDismissed(&blind, &DropPanel::dismissed);
    blind.setQuietHideMs(50);
    blind.dragStarted(screen, std::nullopt);
    QVERIFY(blindDismissed.wait(5000));
    QVERIFY(!blind.isVisible());
}

// Creates the QApplication that widgets require before they are constructed.
QTEST_MAIN(TestDropZone)
#include "TestDropZone.moc"
