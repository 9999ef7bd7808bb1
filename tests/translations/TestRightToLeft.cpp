// SPDX-License-Identifier: MIT
#include "app/DelegateHarness.h"
#include "app/HistoryPanel.h"
#include "app/PreviewController.h"
#include "app/PreviewPanel.h"
#include "app/SettingsWindow.h"
#include "ui/ClipRowDelegate.h"
#include "ui/HistoryView.h"

#include <QApplication>
#include <QStyleOptionViewItem>
#include <QTest>

using namespace brimlet;

namespace {

// A rect's mirror image in a container of the width.
QRectF mirrored(const QRectF& rect, qreal left, qreal width)
{
    // The distance from the right edge becomes the distance from the left: in a container at 0 and
    // 100 wide, a rect from 10 to 40 lands at 0 + 100 - 40 = 60 and ends at 90. This relies on
    // QRectF, whose right() is x plus width; that of QRect is one less and would shift the result
    // by a pixel.
    return QRectF(2 * left + width - rect.right(), rect.top(), rect.width(), rect.height());
}

// The name joins class name and object name. windowsMirror uses it to make sure that it compares
// the same widget in both directions.
struct Placed {
    QString name;
    QRect rect; // in the window's coordinates
};

// Every visible widget of the window, in the order they were made, where it is.
QList<Placed> placedWidgets(const QWidget& window)
{
    QList<Placed> placed;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // Positions are mapped to the window rather than left relative to the parent, so that
        // nested widgets can be mirrored in one step with the window's width.
        if (widget->isVisibleTo(&window))
            placed.append(
                {QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName(),
                 QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size())});
    }
    return placed;
}

} // namespace

// Right to left, the panel, its rows, the preview and the settings are the mirror image of
// their left-to-right layout.
class TestRightToLeft final : public QObject {
    Q_OBJECT

public:
    enum class Window { history, preview, settings };
    Q_ENUM(Window)

private slots:
    // The direction belongs to the whole application, and laidOut leaves it as last set; restoring
    // it here works after a failed row as well.
    void cleanup() { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }

    void rowPartsMirror_data()
    {
        QTest::addColumn<bool>("image");
        QTest::addColumn<bool>("pinned");
        QTest::newRow("text") << false << false;
        QTest::newRow("pinned text") << false << true;
        QTest::newRow("pinned image") << true << true;
    }

    void rowPartsMirror()
    {
        QFETCH(bool, image);
        QFETCH(bool, pinned);
        QStyleOptionViewItem option;
        // The row starts at x 0 and is 336 wide, the container handed to mirrored below; y 72
        // stands for a row further down the list.
        option.rect = QRect(0, 72, 336, ClipRowDelegate::rowHeight);
        option.direction = Qt::LeftToRight;
        const ClipRowDelegate::Parts ltr = ClipRowDelegate::layout(option, image, pinned);
        option.direction = Qt::RightToLeft;
        const ClipRowDelegate::Parts rtl = ClipRowDelegate::layout(option, image, pinned);

        QCOMPARE(rtl.artwork, mirrored(ltr.artwork, 0, 336));
        QCOMPARE(QRectF(rtl.title), mirrored(QRectF(ltr.title), 0, 336));
        // A row that is not pinned must yield an empty pin rect, so there is no position to
        // mirror.
        QCOMPARE(rtl.pin.isEmpty(), !pinned);
        if (pinned)
            QCOMPARE(rtl.pin, mirrored(ltr.pin, 0, 336));
        // The artwork leads at the right, the pin mark trails at the left.
        QVERIFY(rtl.artwork.left() >= rtl.title.right());
        // Mirroring alone would also hold for parts that overlap, so their order is checked too.
        QVERIFY(!pinned || rtl.pin.right() <= rtl.title.left());
    }

    void previewGoesToTheTrailingSide_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<QRect>("history");
        QTest::addColumn<int>("x");
        // The panel 354 wide, the preview 300, 8 between them, the screen inset by 6.
        QTest::newRow("left to right: right") << Qt::LeftToRight << QRect(400, 100, 354, 300) << 400 + 354 + 8;
        // The preview would span 92 to 392, which is inside the inset of 6 at the left.
        QTest::newRow("right to left: left") << Qt::RightToLeft << QRect(400, 100, 354, 300) << 400 - 8 - 300;
        // At the left it would start at 100 - 8 - 300 = -208, off the screen, so it goes to the
        // other side at 462.
        QTest::newRow("right to left, no room at the left: right")
            << Qt::RightToLeft << QRect(100, 100, 354, 300) << 100 + 354 + 8;
        // The panel spans 250 to 1150. The left would begin at -58 and the right would end at
        // 1458, past 1394, so the preview goes below, starting at 850 to end at 1150 like the
        // panel.
        QTest::newRow("right to left, room on neither side: below, right edges level")
            << Qt::RightToLeft << QRect(250, 100, 900, 300) << 250 + 900 - 300;
    }

    void previewGoesToTheTrailingSide()
    {
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(QRect, history);
        QFETCH(int, x);
        QCOMPARE(PreviewPanel::placement(QRect(0, 0, 1400, 800), history, QSize(300, 200), std::nullopt, direction).x(),
                 x);
    }

    void windowsMirror_data()
    {
        QTest::addColumn<Window>("window");
        QTest::newRow("history panel") << Window::history;
        QTest::newRow("preview") << Window::preview;
        QTest::newRow("settings") << Window::settings;
    }

    void windowsMirror()
    {
        QFETCH(Window, window);
        QList<Placed> ltr;
        int width = 0;
        laidOut(window, Qt::LeftToRight, &ltr, &width);
        QList<Placed> rtl;
        int rtlWidth = 0;
        laidOut(window, Qt::RightToLeft, &rtl, &rtlWidth);
        // A failed check inside laidOut returns from that function only. Without this stop, lists
        // that were not filled would be compared and add misleading failures.
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(rtlWidth, width);
        // Widgets are paired by index, so both lists need the same length, and the name check in
        // the loop catches a change of order.
        QCOMPARE(rtl.size(), ltr.size());
        int moved = 0;
        for (qsizetype i = 0; i < ltr.size(); ++i) {
            QCOMPARE(rtl.at(i).name, ltr.at(i).name);
            // For a window 354 wide, a widget at x 12 that is 100 wide is expected at 354 - 112 =
            // 242.
            const QRect expected = mirrored(QRectF(ltr.at(i).rect), 0, width).toRect();
            // Layouts may round a pixel differently in the two directions.
            const QRect got = rtl.at(i).rect;
            // Only left edge and width get the pixel of tolerance; top and height do not depend on
            // the direction and must match exactly.
            QVERIFY2(std::abs(got.left() - expected.left()) <= 1 && got.top() == expected.top() &&
                         std::abs(got.width() - expected.width()) <= 1 && got.height() == expected.height(),
                     qPrintable(QStringLiteral("%1: %2,%3 %4×%5, mirrored %6,%7 %8×%9")
                                    .arg(ltr.at(i).name)
                                    .arg(got.x())
                                    .arg(got.y())
                                    .arg(got.width())
                                    .arg(got.height())
                                    .arg(expected.x())
                                    .arg(expected.y())
                                    .arg(expected.width())
                                    .arg(expected.height())));
            // Widgets that span the window stay in place when mirrored, so not all have to move,
            // but at least one must do so by more than a pixel.
            moved += std::abs(got.left() - ltr.at(i).rect.left()) > 1 ? 1 : 0;
        }
        // Not a layout that is its own mirror image.
        QVERIFY(moved > 0);
    }

private:
    // The window laid out in the direction: where each of its visible widgets is.
    static void laidOut(Window window, Qt::LayoutDirection direction, QList<Placed>* placed, int* width)
    {
        // Set before the delegate exists, so that its windows are built in this direction; the
        // check further down confirms that the window took it on.
        QGuiApplication::setLayoutDirection(direction);
        HistoryHarness harness;
        harness.addTexts(3);
        auto delegate = makeDelegate(harness);
        BrimletModel& model = delegate->model();
        // One pinned clip brings the texts and marks of a pinned row into the layout.
        model.togglePin(model.clips().last());
        QWidget* shown = nullptr;
        switch (window) {
        case Window::history:
            delegate->showHistory(false, QPoint(200, 200));
            shown = delegate->historyPanel();
            break;
        case Window::preview: {
            delegate->showHistory(false, QPoint(200, 200));
            delegate->previewController()->showPreview(model.clips().first(), std::nullopt);
            shown = delegate->previewController()->panel();
            break;
        }
        case Window::settings:
            delegate->showSettings();
            shown = delegate->settingsWindow();
            break;
        }
        // QVERIFY leaves by a plain return, so this function has to be void and hands its results
        // over through pointers.
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QCOMPARE(shown->layoutDirection(), direction);
        *placed = placedWidgets(*shown);
        *width = shown->width();
        // The results are copied values without pointers to widgets, so they stay usable once the
        // delegate has quit.
        delegate->quit();
    }
};

QTEST_MAIN(TestRightToLeft)
#include "TestRightToLeft.moc"
