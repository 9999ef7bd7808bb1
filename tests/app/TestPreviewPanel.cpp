// SPDX-License-Identifier: MIT
#include "app/HistoryPanel.h"
#include "app/PreviewController.h"
#include "app/PreviewPanel.h"
#include "ui/ClipPreviewView.h"
#include "ui/HistoryHarness.h"
#include "ui/HistoryView.h"

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace brimlet;

// The preview panel's placement rules, and the controller deciding when it shows which
// clip, over a real history panel and model on the offscreen platform.
class TestPreviewPanel final : public QObject {
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
    void panelNeverTakesFocusOrClicks();
    void contentIsBuiltOncePerClip();
    void hoverDelay();
    void leavingARow();
    void hoverSelectsAndNeedsAVisiblePanel();
    void keyboardPreview();
    void keyboardPreviewFollowsTheSelection();
    void vanishedClipShowsNothing();
};

namespace {

// A started model with clips, a history panel hosting its view at a fixed place, and the
// controller wired to it as the shell does.
struct Fixture {
    explicit Fixture(int clips = 3)
    {
        harness.addTexts(clips);
        BrimletModel& model = harness.started();
        auto* view = new HistoryView(model);
        history = std::make_unique<HistoryPanel>(view);
        history->setGeometry(QRect(100, 100, 354, 300));
        controller = std::make_unique<PreviewController>(model, [this] { return pointer; });
        controller->historyPlaced(history.get(), QGuiApplication::primaryScreen());
        controller->setHoverDelay(20);
        QObject::connect(view, &HistoryView::selectionChanged, controller.get(), &PreviewController::selectionChanged);
    }

    void showHistory()
    {
        history->show();
        history->activateWindow();
    }

    const Clip& clip(int row) const { return harness.model->clips().at(row); }
    PreviewPanel* panel() const { return controller->panel(); }
    bool shown() const { return panel() && panel()->isVisible(); }

    HistoryHarness harness;
    std::unique_ptr<HistoryPanel> history;
    std::unique_ptr<PreviewController> controller;
    QPoint pointer = QPoint(200, 160);
};

} // namespace

void TestPreviewPanel::placement_data()
{
    QTest::addColumn<QRect>("history");
    QTest::addColumn<std::optional<QPoint>>("pointer");
    QTest::addColumn<QRect>("expected");
    // Screen 0,0 1000×800; usable area 6,6 to 994,794; preview 300×200.
    const std::optional<QPoint> none;
    QTest::newRow("right, level with the panel top") << QRect(100, 100, 354, 300) << none << QRect(462, 100, 300, 200);
    QTest::newRow("right, 18 above the pointer")
        << QRect(100, 100, 354, 300) << std::optional<QPoint>(QPoint(200, 250)) << QRect(462, 232, 300, 200);
    QTest::newRow("pointer near the top is clamped")
        << QRect(100, 100, 354, 300) << std::optional<QPoint>(QPoint(200, 10)) << QRect(462, 6, 300, 200);
    QTest::newRow("pointer near the bottom is clamped")
        << QRect(100, 400, 354, 300) << std::optional<QPoint>(QPoint(200, 690)) << QRect(462, 594, 300, 200);
    QTest::newRow("at the right edge: left") << QRect(640, 100, 354, 300) << none << QRect(332, 100, 300, 200);
    QTest::newRow("no room either side: below") << QRect(250, 100, 500, 300) << none << QRect(250, 408, 300, 200);
    QTest::newRow("no room below: above") << QRect(250, 400, 500, 300) << none << QRect(250, 192, 300, 200);
    QTest::newRow("nowhere: above, clamped") << QRect(250, 150, 500, 600) << none << QRect(250, 6, 300, 200);
    QTest::newRow("right edge exactly fits") << QRect(386, 100, 300, 300) << none << QRect(694, 100, 300, 200);
    QTest::newRow("one past the edge goes left") << QRect(387, 100, 300, 300) << none << QRect(79, 100, 300, 200);
}

void TestPreviewPanel::placement()
{
    QFETCH(QRect, history);
    QFETCH(std::optional<QPoint>, pointer);
    QFETCH(QRect, expected);
    QCOMPARE(PreviewPanel::placement(QRect(0, 0, 1000, 800), history, QSize(300, 200), pointer), expected);
}

void TestPreviewPanel::panelNeverTakesFocusOrClicks()
{
    Fixture fixture;
    fixture.showHistory();
    QVERIFY(QTest::qWaitForWindowActive(fixture.history.get()));
    fixture.controller->showPreview(fixture.clip(0), std::nullopt);
    PreviewPanel* panel = fixture.panel();
    QVERIFY(panel && panel->isVisible());
    QCOMPARE(panel->windowTitle(), QStringLiteral("Clip Preview"));
    const Qt::WindowFlags flags = panel->windowFlags();
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(flags.testFlag(Qt::WindowTransparentForInput));
    QVERIFY(panel->testAttribute(Qt::WA_ShowWithoutActivating));
    QCoreApplication::processEvents();
    QVERIFY(fixture.history->isActiveWindow());
    QVERIFY(!panel->isActiveWindow());
    QCOMPARE(QApplication::widgetAt(panel->geometry().center()), nullptr);
}

void TestPreviewPanel::contentIsBuiltOncePerClip()
{
    Fixture fixture;
    // Made hidden with the controller, its window too; the first preview builds only its content.
    PreviewPanel* panel = fixture.panel();
    QVERIFY(panel && !panel->isVisible());
    QVERIFY(panel->testAttribute(Qt::WA_WState_Created));
    QCOMPARE(panel->contentBuilds(), 0);
    QCOMPARE(panel->content(), nullptr);

    fixture.showHistory();
    PreviewController& controller = *fixture.controller;
    controller.showPreview(fixture.clip(0), std::nullopt);
    QCOMPARE(fixture.panel(), panel);
    QCOMPARE(panel->contentBuilds(), 1);
    QCOMPARE(panel->previewID(), fixture.clip(0).id);
    QCOMPARE(panel->size(), panel->content()->size());
    QCOMPARE(panel->width(), ClipPreviewView::viewWidth);
    // Level with the history panel's top, 8 to its right.
    QCOMPARE(panel->geometry().topLeft(), QPoint(100 + 354 + 8, 100));
    ClipPreviewView* content = panel->content();

    controller.showPreview(fixture.clip(0), QPoint(200, 250));
    QCOMPARE(panel->contentBuilds(), 1);
    QCOMPARE(panel->content(), content);
    QCOMPARE(panel->geometry().top(), 250 - 18);

    fixture.history->move(120, 110);
    controller.showPreview(fixture.clip(0), std::nullopt);
    QCOMPARE(panel->contentBuilds(), 1);
    QCOMPARE(panel->geometry().topLeft(), QPoint(120 + 354 + 8, 110));

    controller.showPreview(fixture.clip(1), std::nullopt);
    QCOMPARE(panel->contentBuilds(), 2);
    QCOMPARE(panel->content()->clip().id, fixture.clip(1).id);

    controller.hidePreview();
    QVERIFY(!panel->isVisible());
    QCOMPARE(panel->content(), nullptr);
    QCOMPARE(panel->previewID(), std::nullopt);
    controller.showPreview(fixture.clip(1), std::nullopt);
    QCOMPARE(panel->contentBuilds(), 3);
}

void TestPreviewPanel::hoverDelay()
{
    Fixture fixture;
    fixture.showHistory();
    PreviewController& controller = *fixture.controller;
    const QUuid first = fixture.clip(0).id;
    const QUuid second = fixture.clip(1).id;

    // Moving on to the next row before the delay: the first row never shows.
    controller.hover(first, true);
    QVERIFY(controller.hoverPending());
    controller.hover(first, false);
    controller.hover(second, true);
    QTRY_VERIFY(fixture.shown());
    QCOMPARE(fixture.panel()->previewID(), second);
    QCOMPARE(fixture.panel()->contentBuilds(), 1);
    QCOMPARE(fixture.panel()->geometry().top(), fixture.pointer.y() - 18);
    QVERIFY(!controller.hoverPending());

    // Entering another row hides the shown preview at once and starts a new delay.
    controller.hover(first, true);
    QVERIFY(!fixture.shown());
    QVERIFY(controller.hoverPending());
    QTRY_VERIFY(fixture.shown());
    QCOMPARE(fixture.panel()->previewID(), first);

    // A hidden preview cancels a pending delay for good.
    controller.hover(second, true);
    controller.hidePreview();
    QVERIFY(!controller.hoverPending());
    // A later timer fires after the cancelled delay would have: nothing was shown by then.
    QTimer later;
    later.setSingleShot(true);
    later.setTimerType(Qt::PreciseTimer);
    QSignalSpy fired(&later, &QTimer::timeout);
    later.start(60);
    QVERIFY(fired.wait());
    QVERIFY(!fixture.shown());
}

void TestPreviewPanel::leavingARow()
{
    Fixture fixture;
    fixture.showHistory();
    PreviewController& controller = *fixture.controller;
    const QUuid first = fixture.clip(0).id;
    const QUuid second = fixture.clip(1).id;
    controller.hover(first, true);
    QTRY_VERIFY(fixture.shown());

    // A late "left" for a row that is no longer hovered changes nothing.
    controller.hover(second, false);
    QVERIFY(fixture.shown());
    QCOMPARE(controller.hoveredID(), first);

    controller.hover(first, false);
    QVERIFY(!fixture.shown());
    QCOMPARE(controller.hoveredID(), std::nullopt);
}

void TestPreviewPanel::hoverSelectsAndNeedsAVisiblePanel()
{
    Fixture fixture;
    PreviewController& controller = *fixture.controller;
    BrimletModel& model = *fixture.harness.model;
    // The panel is hidden: nothing happens at all.
    controller.hover(fixture.clip(2).id, true);
    QVERIFY(!controller.hoverPending());
    QCOMPARE(controller.hoveredID(), std::nullopt);
    controller.showPreview(fixture.clip(2), std::nullopt);
    QVERIFY(!fixture.shown());

    fixture.showHistory();
    controller.hover(fixture.clip(2).id, true);
    QCOMPARE(model.selection(), fixture.clip(2).id);
    QCOMPARE(controller.hoveredID(), fixture.clip(2).id);
}

void TestPreviewPanel::keyboardPreview()
{
    Fixture fixture;
    fixture.showHistory();
    PreviewController& controller = *fixture.controller;
    BrimletModel& model = *fixture.harness.model;

    model.setSelection(std::nullopt);
    controller.togglePreview();
    QVERIFY(!controller.keyboardPreview());
    QVERIFY(!fixture.shown());

    model.setSelection(fixture.clip(1).id);
    controller.togglePreview();
    QVERIFY(controller.keyboardPreview());
    QVERIFY(fixture.shown());
    QCOMPARE(fixture.panel()->previewID(), fixture.clip(1).id);
    QCOMPARE(fixture.panel()->geometry().top(), fixture.history->geometry().top());

    // Hovering selects and the preview follows; leaving the row leaves it in place.
    controller.hover(fixture.clip(2).id, true);
    QVERIFY(!controller.hoverPending());
    QCOMPARE(fixture.panel()->previewID(), fixture.clip(2).id);
    controller.hover(fixture.clip(2).id, false);
    QVERIFY(fixture.shown());

    // The history panel resized: the preview follows it without a rebuild.
    const int builds = fixture.panel()->contentBuilds();
    fixture.history->setGeometry(QRect(100, 150, 354, 200));
    controller.historyMoved();
    QCOMPARE(fixture.panel()->geometry().top(), 150);
    QCOMPARE(fixture.panel()->contentBuilds(), builds);

    controller.togglePreview();
    QVERIFY(!controller.keyboardPreview());
    QVERIFY(!fixture.shown());

    controller.togglePreview();
    QVERIFY(fixture.shown());
    controller.historyHidden();
    QVERIFY(!controller.keyboardPreview());
    QVERIFY(!fixture.shown());
}

void TestPreviewPanel::keyboardPreviewFollowsTheSelection()
{
    Fixture fixture;
    fixture.showHistory();
    PreviewController& controller = *fixture.controller;
    BrimletModel& model = *fixture.harness.model;
    model.setSelection(fixture.clip(0).id);
    controller.togglePreview();

    model.moveSelection(1);
    QCOMPARE(fixture.panel()->previewID(), fixture.clip(1).id);

    // An empty selection hides the panel; the mode stays on.
    model.setQuery(QStringLiteral("nothing matches this"));
    QTRY_COMPARE(model.selectedClip(), std::nullopt);
    QVERIFY(!fixture.shown());
    QVERIFY(controller.keyboardPreview());
    model.setQuery(QString());
    QVERIFY(fixture.shown());
}

void TestPreviewPanel::vanishedClipShowsNothing()
{
    Fixture fixture;
    fixture.showHistory();
    PreviewController& controller = *fixture.controller;
    // The search answers from another thread, so the delay is held until the list has
    // shrunk and then let run out; a short delay could end before the answer arrives.
    controller.setHoverDelay(60'000);
    controller.hover(fixture.clip(0).id, true);
    fixture.harness.model->setQuery(QStringLiteral("clip 1"));
    QTRY_VERIFY(fixture.harness.model->clips().size() == 1);
    QVERIFY(controller.hoverPending());
    controller.setHoverDelay(0); // restarts the running delay
    QTRY_VERIFY(!controller.hoverPending());
    QVERIFY(!fixture.shown());
}

QTEST_MAIN(TestPreviewPanel)
#include "TestPreviewPanel.moc"
