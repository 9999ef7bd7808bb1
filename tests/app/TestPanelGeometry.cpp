// SPDX-License-Identifier: MIT
#include "app/PanelGeometry.h"
#include "ui/HistoryView.h"

#include <QTest>

using namespace brimlet;

Q_DECLARE_METATYPE(std::optional<QRect>)

// Placement of the history panel on a screen, without a window.
class TestPanelGeometry final : public QObject {
    Q_OBJECT

private slots:
    void heights_data();
    void heights();
    void placement_data();
    void placement();
    void resizeKeepsTheTopEdge_data();
    void resizeKeepsTheTopEdge();
    void centredWhereTheCompositorPlaces_data();
    void centredWhereTheCompositorPlaces();
};

void TestPanelGeometry::heights_data()
{
    QTest::addColumn<int>("clips");
    QTest::addColumn<int>("height");
    QTest::newRow("empty") << 0 << 133;
    QTest::newRow("one") << 1 << 133;
    QTest::newRow("three") << 3 << 205;
    QTest::newRow("seven") << 7 << 349;
    QTest::newRow("ten") << 10 << 349;
}

void TestPanelGeometry::heights()
{
    QFETCH(int, clips);
    QFETCH(int, height);
    // The panel is exactly as high as its view.
    QCOMPARE(HistoryView::heightFor(clips), height);
}

void TestPanelGeometry::placement_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<bool>("anchored");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<std::optional<QRect>>("icon");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("frame");

    const QRect screen(0, 0, 1280, 800);
    // The hot key: top-left corner 8 right of and 8 below the pointer.
    QTest::newRow("pointer") << screen << false << QPoint(100, 100) << std::optional<QRect>() << 205
                             << QRect(108, 108, 354, 205);
    // Near the bottom-right corner the panel is pushed inside the area inset by 6.
    QTest::newRow("pointer in the corner") << screen << false << QPoint(1270, 790) << std::optional<QRect>() << 205
                                           << QRect(1280 - 6 - 354, 800 - 6 - 205, 354, 205);
    QTest::newRow("pointer on a second screen") << QRect(1280, 0, 1920, 1080) << false << QPoint(1500, 500)
                                                << std::optional<QRect>() << 133 << QRect(1508, 508, 354, 133);
    // A tray at the top: right edge flush with the icon's, top 6 below the panel's edge.
    QTest::newRow("tray at the top") << QRect(0, 24, 1280, 776) << true << QPoint(1200, 0)
                                     << std::optional<QRect>(QRect(1200, 0, 24, 24)) << 349
                                     << QRect(1224 - 354, 30, 354, 349);
    // A tray at the bottom: the panel sits 6 above it.
    QTest::newRow("tray at the bottom") << QRect(0, 0, 1280, 770) << true << QPoint(1240, 774)
                                        << std::optional<QRect>(QRect(1240, 774, 22, 22)) << 205
                                        << QRect(1262 - 354, 770 - 6 - 205, 354, 205);
    // Without the icon's frame its width counts as nothing.
    QTest::newRow("anchored without a frame")
        << screen << true << QPoint(1000, 0) << std::optional<QRect>() << 133 << QRect(1000 - 354, 6, 354, 133);
    QTest::newRow("tray icon at the far left")
        << QRect(0, 24, 1280, 776) << true << QPoint(4, 0) << std::optional<QRect>(QRect(4, 0, 24, 24)) << 133
        << QRect(6, 30, 354, 133);
    // A screen too short for the panel: the top edge wins, so the search field stays.
    QTest::newRow("taller than the screen")
        << QRect(0, 0, 800, 300) << false << QPoint(10, 200) << std::optional<QRect>() << 349 << QRect(18, 6, 354, 349);
}

void TestPanelGeometry::placement()
{
    QFETCH(QRect, available);
    QFETCH(bool, anchored);
    QFETCH(QPoint, point);
    QFETCH(std::optional<QRect>, icon);
    QFETCH(int, height);
    QFETCH(QRect, frame);
    QCOMPARE(PanelGeometry::historyFrame(available, anchored, point, icon, height), frame);
}

void TestPanelGeometry::resizeKeepsTheTopEdge_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("upwards");
    QTest::addColumn<QRect>("resized");
    QTest::newRow("shrinks under a fixed top")
        << QRect(100, 100, 354, 349) << 133 << false << QRect(100, 100, 354, 133);
    QTest::newRow("grows under a fixed top") << QRect(100, 100, 354, 133) << 349 << false << QRect(100, 100, 354, 349);
    QTest::newRow("grows into the bottom edge")
        << QRect(100, 600, 354, 133) << 349 << false << QRect(100, 800 - 6 - 349, 354, 349);
    // Above a tray at the bottom the bottom edge stays next to the tray.
    QTest::newRow("shrinks over a fixed bottom")
        << QRect(900, 445, 354, 349) << 133 << true << QRect(900, 661, 354, 133);
    QTest::newRow("grows into the top edge") << QRect(900, 100, 354, 133) << 349 << true << QRect(900, 6, 354, 349);
}

void TestPanelGeometry::resizeKeepsTheTopEdge()
{
    QFETCH(QRect, frame);
    QFETCH(int, height);
    QFETCH(bool, upwards);
    QFETCH(QRect, resized);
    QCOMPARE(PanelGeometry::resizedFrame(frame, height, QRect(0, 0, 1280, 800), upwards), resized);
}

void TestPanelGeometry::centredWhereTheCompositorPlaces_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("frame");
    QTest::newRow("one output") << QRect(0, 0, 1280, 800) << 133 << QRect(463, 333, 354, 133);
    QTest::newRow("second output with a top bar") << QRect(1920, 30, 1280, 770) << 349 << QRect(2383, 240, 354, 349);
    // Taller than the usable area: the top edge stays inside, so the search field shows.
    QTest::newRow("too short an output") << QRect(0, 0, 800, 300) << 349 << QRect(223, 6, 354, 349);
}

void TestPanelGeometry::centredWhereTheCompositorPlaces()
{
    QFETCH(QRect, available);
    QFETCH(int, height);
    QFETCH(QRect, frame);
    QCOMPARE(PanelGeometry::centredFrame(available, height), frame);
}

QTEST_APPLESS_MAIN(TestPanelGeometry)
#include "TestPanelGeometry.moc"
