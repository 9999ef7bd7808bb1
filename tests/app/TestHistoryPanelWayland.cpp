// SPDX-License-Identifier: MIT
#include "app/AppDelegate.h"
#include "app/DelegateHarness.h"
#include "app/HistoryPanel.h"
#include "app/PreviewController.h"
#include "app/PreviewPanel.h"
#include "app/SettingsWindow.h"
#include "ui/HistoryHarness.h"
#include "ui/HistoryView.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include <functional>

using namespace brimlet;

// The history panel under a real tiling compositor (headless sway), which places every
// window itself: the panel must float at its own fixed size, take the keyboard, keep its
// preview as a popup of its own, and hide when the keyboard goes elsewhere.
class TestHistoryPanelWayland final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void panelFloatsAtAFixedSize_data();
    void panelFloatsAtAFixedSize();
    void previewIsAPopupOfThePanel();
    void focusElsewhereHides();
    void roundedCornersShowTheDesktop();
    void hoverPreviewIsAPopupBesideThePanel();
    void settingsWindowFloatsAtItsNaturalWidth();
};

namespace {

// sway's tree as JSON, asked over its IPC socket as a user's script would.
QJsonObject swayTree()
{
    QProcess swaymsg;
    swaymsg.start(QStringLiteral("swaymsg"), {QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("get_tree")});
    if (!swaymsg.waitForFinished(5000) || swaymsg.exitCode() != 0) {
        return {};
    }
    return QJsonDocument::fromJson(swaymsg.readAllStandardOutput()).object();
}

struct FoundView {
    QJsonObject node;
    bool floating = false;
};

// The views (windows) in the tree whose title is the given one, with whether each sits
// among a workspace's floating nodes.
QList<FoundView> viewsNamed(const QString& title)
{
    QList<FoundView> found;
    std::function<void(const QJsonObject&, bool)> walk = [&](const QJsonObject& node, bool floating) {
        if (node.value(QStringLiteral("name")).toString() == title && node.contains(QStringLiteral("app_id"))) {
            found.append({node, floating});
        }
        for (const QJsonValue child : node.value(QStringLiteral("nodes")).toArray()) {
            walk(child.toObject(), floating);
        }
        for (const QJsonValue child : node.value(QStringLiteral("floating_nodes")).toArray()) {
            walk(child.toObject(), true);
        }
    };
    walk(swayTree(), false);
    return found;
}

int viewCount()
{
    int count = 0;
    std::function<void(const QJsonObject&)> walk = [&](const QJsonObject& node) {
        if (node.contains(QStringLiteral("app_id")) && node.value(QStringLiteral("pid")).toInt() > 0) {
            ++count;
        }
        for (const char* list : {"nodes", "floating_nodes"}) {
            for (const QJsonValue child : node.value(QLatin1String(list)).toArray()) {
                walk(child.toObject());
            }
        }
    };
    walk(swayTree());
    return count;
}

const QString panelTitle = QStringLiteral("Clipboard History");

} // namespace

void TestHistoryPanelWayland::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    QVERIFY2(!swayTree().isEmpty(), "swaymsg cannot reach the compositor");
}

void TestHistoryPanelWayland::panelFloatsAtAFixedSize_data()
{
    QTest::addColumn<int>("clips");
    QTest::addColumn<int>("height");
    QTest::newRow("empty history") << 0 << 133;
    QTest::newRow("three clips") << 3 << 205;
    QTest::newRow("more than seven") << 10 << 349;
}

void TestHistoryPanelWayland::panelFloatsAtAFixedSize()
{
    QFETCH(int, clips);
    QFETCH(int, height);
    HistoryHarness harness;
    harness.addTexts(clips);
    auto delegate = makeDelegate(harness);
    delegate->toggleHistory(false, QPoint(10, 10));
    HistoryPanel* panel = delegate->historyPanel();
    QVERIFY(panel);
    QTRY_VERIFY(panel->isActiveWindow());
    // The compositor cannot resize it, so a tiling layout floats it.
    QCOMPARE(panel->minimumSize(), panel->maximumSize());
    QCOMPARE(panel->size(), QSize(HistoryView::viewWidth, height));

    QList<FoundView> views;
    QTRY_VERIFY((views = viewsNamed(panelTitle)).size() == 1 &&
                views.first().node.value(QStringLiteral("rect")).toObject().value(QStringLiteral("height")).toInt() ==
                    height);
    const FoundView& view = views.first();
    QVERIFY2(view.floating, "the panel was tiled");
    QCOMPARE(view.node.value(QStringLiteral("type")).toString(), QStringLiteral("floating_con"));
    QCOMPARE(view.node.value(QStringLiteral("fullscreen_mode")).toInt(), 0);
    QVERIFY(view.node.value(QStringLiteral("focused")).toBool());
    const QJsonObject rect = view.node.value(QStringLiteral("rect")).toObject();
    QCOMPARE(rect.value(QStringLiteral("width")).toInt(), HistoryView::viewWidth);
    QCOMPARE(rect.value(QStringLiteral("height")).toInt(), height);

    delegate->hideHistory();
    QTRY_VERIFY(viewsNamed(panelTitle).isEmpty());
}

void TestHistoryPanelWayland::previewIsAPopupOfThePanel()
{
    HistoryHarness harness;
    harness.addTexts(2);
    auto delegate = makeDelegate(harness);
    delegate->toggleHistory(false, QPoint(10, 10));
    QTRY_VERIFY(delegate->historyPanel()->isActiveWindow());
    QTRY_COMPARE(viewsNamed(panelTitle).size(), 1);
    const int views = viewCount();

    delegate->togglePreview();
    QVERIFY(delegate->keyboardPreview());
    QWidget* preview = delegate->previewController()->panel();
    QVERIFY(preview);
    QTRY_VERIFY(preview->isVisible());
    QCOMPARE(preview->windowHandle()->transientParent(), delegate->historyPanel()->windowHandle());
    // A popup is no window of its own for the compositor to place or tile; the panel keeps
    // the keyboard.
    QTRY_VERIFY(preview->windowHandle()->isExposed());
    QCOMPARE(viewCount(), views);
    QVERIFY(delegate->historyPanel()->isActiveWindow());
    QCOMPARE(viewsNamed(panelTitle).first().floating, true);
}

void TestHistoryPanelWayland::focusElsewhereHides()
{
    HistoryHarness harness;
    harness.addTexts(1);
    auto delegate = makeDelegate(harness);
    delegate->toggleHistory(false, QPoint(10, 10));
    HistoryPanel* panel = delegate->historyPanel();
    QTRY_VERIFY(panel->isActiveWindow());

    // Another window takes the keyboard, as a click into another application does.
    QWidget other;
    other.setWindowTitle(QStringLiteral("Another Application"));
    other.resize(300, 200);
    other.show();
    QTRY_COMPARE(viewsNamed(QStringLiteral("Another Application")).size(), 1);
    QProcess::execute(QStringLiteral("swaymsg"), {QStringLiteral("[title=\"Another Application\"] focus")});
    QTRY_VERIFY(!panel->isVisible());
    QTRY_VERIFY(viewsNamed(panelTitle).isEmpty());

    // And it opens again, floating, on the next toggle.
    delegate->toggleHistory(false, QPoint(10, 10));
    QTRY_VERIFY(panel->isActiveWindow());
    QTRY_COMPARE(viewsNamed(panelTitle).size(), 1);
    QVERIFY(viewsNamed(panelTitle).first().floating);
}

// One pixel of the output as the compositor shows it, read back with grim.
QColor screenPixel(int x, int y)
{
    QProcess grim;
    grim.start(QStringLiteral("grim"), {QStringLiteral("-g"), QStringLiteral("%1,%2 1x1").arg(x).arg(y),
                                        QStringLiteral("-t"), QStringLiteral("ppm"), QStringLiteral("-")});
    if (!grim.waitForFinished(5000) || grim.exitCode() != 0) {
        return {};
    }
    const QImage image = QImage::fromData(grim.readAllStandardOutput(), "PPM");
    return image.isNull() ? QColor() : image.pixelColor(0, 0);
}

void TestHistoryPanelWayland::roundedCornersShowTheDesktop()
{
    HistoryHarness harness;
    harness.addTexts(2);
    auto delegate = makeDelegate(harness);
    delegate->toggleHistory(false, QPoint(10, 10));
    HistoryPanel* panel = delegate->historyPanel();
    QTRY_VERIFY(panel->isActiveWindow());
    QList<FoundView> views;
    QTRY_VERIFY((views = viewsNamed(panelTitle)).size() == 1);
    const QJsonObject rect = views.first().node.value(QStringLiteral("rect")).toObject();
    const int x = rect.value(QStringLiteral("x")).toInt();
    const int y = rect.value(QStringLiteral("y")).toInt();
    const int width = rect.value(QStringLiteral("width")).toInt();
    const QColor panelColour = panel->palette().color(QPalette::Window);
    // Only the panel is mapped (windows of earlier cases are gone), and once the compositor
    // has drawn that, the middle of its top edge has its colour...
    QTRY_COMPARE(viewCount(), 1);
    QTRY_COMPARE(screenPixel(x + width / 2, y + 3).rgb(), panelColour.rgb());
    // ...while each corner outside the rounded outline shows what lies beneath: the
    // compositor's backdrop, as just outside the panel.
    QColor backdrop;
    QTRY_VERIFY((backdrop = screenPixel(x - 4, y - 4)).isValid() && backdrop.rgb() != panelColour.rgb());
    QCOMPARE(screenPixel(x + 1, y + 1).rgb(), backdrop.rgb());
    QCOMPARE(screenPixel(x + width - 2, y + 1).rgb(), backdrop.rgb());
}

void TestHistoryPanelWayland::hoverPreviewIsAPopupBesideThePanel()
{
    HistoryHarness harness;
    harness.addTexts(3);
    auto delegate = makeDelegate(harness);
    delegate->toggleHistory(false, QPoint(10, 10));
    HistoryPanel* panel = delegate->historyPanel();
    QTRY_VERIFY(panel->isActiveWindow());
    QTRY_COMPARE(viewsNamed(panelTitle).size(), 1);
    const int views = viewCount();

    // The pointer rests on the second row.
    const QUuid hovered = delegate->model().clips().at(1).id;
    delegate->previewController()->hover(hovered, true);
    QWidget* preview = delegate->previewController()->panel();
    QTRY_VERIFY(preview->isVisible());
    QCOMPARE(preview->windowHandle()->transientParent(), panel->windowHandle());
    QTRY_VERIFY(preview->windowHandle()->isExposed());
    QCOMPARE(viewCount(), views);
    QVERIFY(panel->isActiveWindow());
    // Beside the panel, as placed relative to it.
    QCOMPARE(preview->geometry().x(), panel->frameGeometry().right() + 1 + PreviewPanel::horizontalGap);

    // Leaving the row hides it; resting on another shows that row's, a popup again.
    delegate->previewController()->hover(hovered, false);
    QTRY_VERIFY(!preview->isVisible());
    delegate->previewController()->hover(delegate->model().clips().at(2).id, true);
    QTRY_VERIFY(preview->isVisible());
    QCOMPARE(preview->windowHandle()->transientParent(), panel->windowHandle());
    QTRY_VERIFY(preview->windowHandle()->isExposed());
    QCOMPARE(viewCount(), views);
}

void TestHistoryPanelWayland::settingsWindowFloatsAtItsNaturalWidth()
{
    HistoryHarness harness;
    auto delegate = makeDelegate(harness);
    delegate->showSettings();
    SettingsWindow* settings = delegate->settingsWindow();
    QVERIFY(settings);
    const QString title = QStringLiteral("Brimlet Settings");
    QList<FoundView> views;
    QTRY_VERIFY((views = viewsNamed(title)).size() == 1);
    QVERIFY2(views.first().floating, "the settings window was tiled");
    // The output is 1280 wide; the cards keep their own width.
    QTRY_COMPARE((views = viewsNamed(title))
                     .first()
                     .node.value(QStringLiteral("window_rect"))
                     .toObject()
                     .value(QStringLiteral("width"))
                     .toInt(),
                 SettingsWindow::settingsWidth);
    QCOMPARE(settings->width(), SettingsWindow::settingsWidth);
    settings->close();
}

QTEST_MAIN(TestHistoryPanelWayland)
#include "TestHistoryPanelWayland.moc"
