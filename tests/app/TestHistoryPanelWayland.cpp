// SPDX-License-Identifier: MIT
#include "app/AppDelegate.h"
#include "app/DelegateHarness.h"
#include "app/HistoryPanel.h"
#include "app/PreviewController.h"
#include "app/PreviewPanel.h"
#include "ui/HistoryHarness.h"
#include "ui/HistoryView.h"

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

QTEST_MAIN(TestHistoryPanelWayland)
#include "TestHistoryPanelWayland.moc"
