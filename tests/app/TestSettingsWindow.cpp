// SPDX-License-Identifier: MIT
#include "app/LoginItem.h"
#include "app/SettingsWindow.h"
#include "ui/SettingsView.h"
#include "ui/SettingsViewHarness.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace brimlet;

namespace {

// The offscreen screen the tests run on: tall enough for the window to grow.
const QRect screenArea(0, 0, 1200, 1400);

// A settings window over a started model, with the login item in a temporary folder.
struct WindowHarness {
    WindowHarness()
        : window(models.startedModel(),
                 std::make_unique<LoginItem>(folder.filePath(QStringLiteral("brimlet.desktop")),
                                             QStringLiteral("/usr/bin/brimlet")),
                 SettingsAbout{QStringLiteral("0.1.0"), QStringLiteral("1"), {}, false, {}})
    {
    }
    BrimletModel& model() { return *models.model; }
    // The content height once the view's first report has been applied.
    int settledHeight()
    {
        // A view shorter than the initial height leaves the window at that height, so the larger
        // of the two is expected. The screen's height is not considered, which makes this valid
        // only while the content fits on it.
        const int measured = window.view().measuredContentHeight();
        return std::max(SettingsWindow::initialContentHeight, measured);
    }

    // The declaration order matters: the window is built from the folder's path and the started
    // model, so both must come before it. Destruction runs the other way round, and the window
    // goes first.
    QTemporaryDir folder;
    ModelHarness models;
    SettingsWindow window;
};

// What the window system's frame adds to the content size, both sides together; zero for a window
// without a frame.
QSize frameExtra(const QWidget& window)
{
    return window.frameGeometry().size() - window.geometry().size();
}

} // namespace

// The settings window's opening, sizing, placement and closing.
class TestSettingsWindow final : public QObject {
    Q_OBJECT
private slots:
    void placesFrames_data();
    void placesFrames();
    void opensCentred();
    void growsWithItsContentButNeverShrinks();
    void limitsResizing();
    void staysInPlaceWhileOpen();
    void endsRecordingWhenClosed();
    void refreshesTheLoginItemWhenShown();
};

// Each row gives a usable area, the current frame and the needed content size. The expected frames
// show the order of the rules: width from the content, height the larger of current and needed,
// both cut to the area, then the position centred or moved inside.
void TestSettingsWindow::placesFrames_data()
{
    QTest::addColumn<QRect>("visible");
    QTest::addColumn<QRect>("current");
    QTest::addColumn<QSize>("needed");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<QRect>("expected");

    const QRect tall(0, 0, 1200, 1400);
    // Half of the free space on each axis: (1200 - 590) / 2 = 305 and (1400 - 600) / 2 = 400.
    QTest::newRow("centred") << tall << QRect(0, 0, 590, 600) << QSize(590, 600) << true << QRect(305, 400, 590, 600);
    QTest::newRow("taller content grows down")
        << tall << QRect(100, 100, 590, 600) << QSize(590, 800) << false << QRect(100, 100, 590, 800);
    QTest::newRow("shorter content keeps height")
        << tall << QRect(100, 100, 590, 800) << QSize(590, 500) << false << QRect(100, 100, 590, 800);
    QTest::newRow("width reset to content")
        << tall << QRect(100, 100, 900, 600) << QSize(590, 600) << false << QRect(100, 100, 590, 600);
    // Only 500 high, so the height drops from 600 to 500 and the top can only be 30.
    QTest::newRow("as high as a short screen")
        << QRect(0, 30, 1200, 500) << QRect(100, 100, 590, 600) << QSize(590, 600) << false << QRect(100, 30, 590, 500);
    // The furthest position that still fits is 1200 - 590 = 610 across and 1400 - 600 = 800 down.
    QTest::newRow("pushed back inside") << tall << QRect(1000, 1300, 590, 600) << QSize(590, 600) << false
                                        << QRect(610, 800, 590, 600);
    QTest::newRow("narrow screen") << QRect(0, 0, 400, 1400) << QRect(50, 0, 590, 600) << QSize(590, 600) << false
                                   << QRect(0, 0, 400, 600);
    // The area's own origin counts: 1200 + (1000 - 590) / 2 = 1405, whatever the current position
    // was.
    QTest::newRow("second screen") << QRect(1200, 0, 1000, 800) << QRect(0, 0, 590, 600) << QSize(590, 600) << true
                                   << QRect(1405, 100, 590, 600);
}

void TestSettingsWindow::placesFrames()
{
    QFETCH(QRect, visible);
    QFETCH(QRect, current);
    QFETCH(QSize, needed);
    QFETCH(bool, centred);
    QFETCH(QRect, expected);
    QCOMPARE(placedSettingsFrame(visible, current, needed, centred), expected);
}

void TestSettingsWindow::opensCentred()
{
    // The expected positions and limits rest on this screen, so a configuration that was not
    // picked up shows here first.
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), screenArea);
    WindowHarness harness;
    SettingsWindow& window = harness.window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Brimlet Settings"));
    window.showSettings();
    QVERIFY(window.isVisible());
    QCOMPARE(window.geometry().size(), QSize(590, 600));
    QCOMPARE(window.frameGeometry().center().x(), screenArea.center().x());

    // The view's first report sizes the window, its top edge staying put.
    const int top = window.frameGeometry().top();
    // The report arrives through the event loop, so the content height is awaited first and the
    // window's height after it.
    QTRY_COMPARE(window.settingsContentHeight(), window.view().measuredContentHeight());
    QTRY_COMPARE(window.geometry().height(), harness.settledHeight());
    QCOMPARE(window.frameGeometry().top(), top);
    QCOMPARE(window.geometry().width(), 590);
}

void TestSettingsWindow::growsWithItsContentButNeverShrinks()
{
    WindowHarness harness;
    SettingsWindow& window = harness.window;
    window.showSettings();
    QTRY_COMPARE(window.geometry().height(), harness.settledHeight());
    // Taken only after the first report has been applied; earlier, the opening resize would be
    // mistaken for growth.
    const QRect before = window.frameGeometry();

    for (int i = 0; i < 12; ++i)
        QVERIFY(harness.model().addExcludedApp(QStringLiteral("org.example.app%1").arg(i)));
    // Waits until the content is higher than the old frame, so the window has to grow for the next
    // check to pass.
    QTRY_VERIFY(window.settingsContentHeight() > before.height());
    QTRY_COMPARE(window.geometry().height(), window.settingsContentHeight());
    QCOMPARE(window.frameGeometry().topLeft(), before.topLeft());
    const int grown = window.geometry().height();

    for (int i = 0; i < 12; ++i)
        harness.model().removeExcludedApp(QStringLiteral("org.example.app%1").arg(i));
    // Without waiting for the shorter content, the unchanged height below would prove nothing.
    QTRY_VERIFY(window.settingsContentHeight() < grown);
    QCOMPARE(window.geometry().height(), grown);

    // Taller than the screen: as high as its available area.
    for (int i = 0; i < 60; ++i)
        QVERIFY(harness.model().addExcludedApp(QStringLiteral("org.example.many%1").arg(i)));
    QTRY_VERIFY(window.settingsContentHeight() > screenArea.height());
    // The frame is measured here, not the content, because the decorations must fit on the screen
    // too.
    QTRY_COMPARE(window.frameGeometry().height(), screenArea.height());
    QVERIFY(screenArea.contains(window.frameGeometry()));
}

void TestSettingsWindow::limitsResizing()
{
    WindowHarness harness;
    SettingsWindow& window = harness.window;
    window.showSettings();
    QTRY_COMPARE(window.geometry().height(), harness.settledHeight());
    // Qt's maximum size excludes the frame, so the frame's share is taken off the screen's size.
    QCOMPARE(window.maximumSize(), screenArea.size() - frameExtra(window));
    QCOMPARE(window.minimumHeight(), window.settingsContentHeight());
    // Dragging the bottom edge up stops at the content's height.
    window.resize(590, 100);
    QCOMPARE(window.geometry().height(), window.settingsContentHeight());
    // Wider and narrower are the user's choice, and stay while the content changes.
    window.resize(700, window.height());
    QCOMPARE(window.width(), 700);
    for (int i = 0; i < 12; ++i)
        QVERIFY(harness.model().addExcludedApp(QStringLiteral("org.example.app%1").arg(i)));
    QTRY_COMPARE(window.geometry().height(), window.settingsContentHeight());
    QCOMPARE(window.width(), 700);
    window.resize(480, window.height());
    // A new width can change the height the view needs, so the window must have caught up before
    // its width is checked.
    QTRY_COMPARE(window.settingsContentHeight(), window.view().measuredContentHeight());
    QCOMPARE(window.width(), 480);
    // Showing a window that is already open must not reset the width to 590; only closing it first
    // does, as the end of this test shows.
    window.showSettings();
    QCOMPARE(window.width(), 480);
    // Never wider than the screen; reopened, it starts at the content width again.
    window.resize(5000, window.height());
    QCOMPARE(window.frameGeometry().width(), screenArea.width());
    window.close();
    window.showSettings();
    QCOMPARE(window.width(), 590);
}

// The switch has to follow the desktop entry on disk, which other programs can change. The test
// edits that file behind the window's back, once while it is open and once while it is closed, and
// expects each showSettings() to read it again.
void TestSettingsWindow::refreshesTheLoginItemWhenShown()
{
    WindowHarness harness;
    SettingsWindow& window = harness.window;
    auto* loginSwitch = window.findChild<QCheckBox*>(QStringLiteral("loginSwitch"));
    QVERIFY(loginSwitch);
    window.showSettings();
    QVERIFY(!loginSwitch->isChecked());
    loginSwitch->click();
    QVERIFY(loginSwitch->isChecked());

    // Hidden from outside while the window is open, then shown again by the menu.
    const QString entry = harness.folder.filePath(QStringLiteral("brimlet.desktop"));
    QFile file(entry);
    QVERIFY(file.open(QIODevice::Append));
    // In a desktop entry this key means the entry counts as deleted, although the file is still
    // there.
    file.write("Hidden=true\n");
    // Closing flushes the line to disk before the window reads the entry.
    file.close();
    window.showSettings();
    QVERIFY(!loginSwitch->isChecked());

    // Enabled from outside while the window is closed.
    window.close();
    QVERIFY(QFile::remove(entry));
    // A separate object for the same path, so the window can learn of the change only from the
    // file. The old one was removed first, and its Hidden line with it.
    LoginItem(entry, QStringLiteral("/usr/bin/brimlet")).registerItem();
    window.showSettings();
    QVERIFY(loginSwitch->isChecked());
}

void TestSettingsWindow::staysInPlaceWhileOpen()
{
    WindowHarness harness;
    SettingsWindow& window = harness.window;
    window.showSettings();
    // Lets the opening resize finish, so that it cannot interfere with the move.
    QTRY_COMPARE(window.geometry().height(), harness.settledHeight());
    window.move(20, 30);
    QTRY_COMPARE(window.frameGeometry().topLeft(), QPoint(20, 30));
    window.showSettings();
    QCOMPARE(window.frameGeometry().topLeft(), QPoint(20, 30));

    // Reopened after closing, it is centred again.
    window.close();
    QVERIFY(!window.isVisible());
    window.showSettings();
    QVERIFY(window.isVisible());
    QCOMPARE(window.frameGeometry().center().x(), screenArea.center().x());
}

// Recording is switched on through the model and no key is pressed, so closing must end it and
// leave the default shortcut as it was.
void TestSettingsWindow::endsRecordingWhenClosed()
{
    WindowHarness harness;
    harness.window.showSettings();
    harness.model().setRecordingShortcut(true);
    harness.window.close();
    QVERIFY(!harness.model().recordingShortcut());
    QCOMPARE(harness.model().configuredShortcut(), HistoryShortcut::defaultShortcut());
}

// Written by hand instead of using QTEST_MAIN, because the screen must be described before the
// application object exists: the platform plugin is loaded in the QApplication constructor and
// reads its settings there. The temporary folder lives until main returns, so the file outlasts
// the tests.
int main(int argc, char** argv)
{
    // The offscreen platform's screen is set by a configuration file.
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    // With screenArea as it stands this gives x 0, y 0, width 1200 and height 1400; taking the
    // numbers from the constant keeps the screen and the expectations in step.
    file.write(QStringLiteral(R"({"screens":[{"name":"tall","x":%1,"y":%2,"width":%3,"height":%4}]})")
                   .arg(screenArea.x())
                   .arg(screenArea.y())
                   .arg(screenArea.width())
                   .arg(screenArea.height())
                   .toUtf8());
    // The file must be complete on disk before the platform plugin opens it.
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    TestSettingsWindow test;
    // Returns the number of failed tests, so zero means success to the test runner.
    return QTest::qExec(&test, argc, argv);
}

#include "TestSettingsWindow.moc"
