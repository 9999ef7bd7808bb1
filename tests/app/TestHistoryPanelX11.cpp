// SPDX-License-Identifier: MIT
#include "app/AppDelegate.h"
#include "app/DelegateHarness.h"
#include "app/HistoryPanel.h"
#include "app/PanelSheet.h"
#include "platform/x11/X11WindowHints.h"
#include "ui/HistoryHarness.h"
#include "ui/HistoryView.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

using namespace brimlet;

// The history panel on a real X server: taskbars and pagers leave it and its confirmation
// out, every time it is shown; the keyboard moves between it and its confirmation.
class TestHistoryPanelX11 final : public QObject {
    Q_OBJECT

private slots:
    void panelStaysOutOfTaskbars();
    void toolWindowAloneIsListed();
    void confirmationKeys_data();
    void confirmationKeys();
    void confirmationKeepsThePanelOpen();
    void answeredConfirmationGivesTheKeyboardBack_data();
    void answeredConfirmationGivesTheKeyboardBack();
    void keyboardLeavingTheApplicationHides();
    void lateFocusLossKeepsThePanelThatHasTheKeyboard();

private:
    // A launched delegate that asks this X server about its windows, as the X11 session does.
    std::unique_ptr<AppDelegate> launch(HistoryHarness& harness)
    {
        return makeDelegate(harness, QPoint(100, 100), {}, &m_windows);
    }

    X11WindowSystem m_windows;
};

namespace {

// The window's _NET_WM_STATE as the server holds it, read by another client.
QStringList netWmState(const QWidget& widget)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(widget.winId()), QStringLiteral("_NET_WM_STATE")});
    if (!xprop.waitForFinished(5000)) {
        return {QStringLiteral("xprop failed")};
    }
    const QString output = QString::fromLatin1(xprop.readAllStandardOutput()).trimmed();
    const qsizetype equals = output.indexOf(QLatin1Char('='));
    if (equals < 0) {
        return {};
    }
    QStringList states = output.mid(equals + 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString& state : states) {
        state = state.trimmed();
    }
    return states;
}

// What a window manager does when a window is withdrawn.
bool dropNetWmState(const QWidget& widget)
{
    return QProcess::execute(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(widget.winId()),
                                                       QStringLiteral("-remove"), QStringLiteral("_NET_WM_STATE")}) ==
           0;
}

bool skipsTaskbar(const QStringList& states)
{
    return states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")) &&
           states.contains(QStringLiteral("_NET_WM_STATE_SKIP_PAGER"));
}

} // namespace

void TestHistoryPanelX11::panelStaysOutOfTaskbars()
{
    HistoryHarness harness;
    harness.addTexts(2);
    const std::unique_ptr<AppDelegate> launched = launch(harness);
    AppDelegate& delegate = *launched;

    delegate.showHistory(false, QPoint(100, 100));
    HistoryPanel* panel = delegate.historyPanel();
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    QStringList states = netWmState(*panel);
    QVERIFY2(skipsTaskbar(states), qPrintable(states.join(u' ')));
    // Qt's own state for an always-on-top window is kept beside ours.
    QVERIFY2(states.contains(QStringLiteral("_NET_WM_STATE_ABOVE")), qPrintable(states.join(u' ')));

    // Hidden, the window manager forgets the state; the next show sets it again.
    delegate.hideHistory();
    QTRY_VERIFY(!panel->windowHandle()->isExposed());
    QVERIFY(dropNetWmState(*panel));
    QVERIFY(netWmState(*panel).isEmpty());
    delegate.showHistory(false, QPoint(100, 100));
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    states = netWmState(*panel);
    QVERIFY2(skipsTaskbar(states), qPrintable(states.join(u' ')));
    QCOMPARE(states.count(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")), 1);

    // The confirmation is drawn inside the panel: no window of its own to list.
    delegate.confirmClear();
    PanelSheet* sheet = panel->sheet();
    QVERIFY(sheet);
    QVERIFY(!sheet->isWindow());
    QCOMPARE(sheet->window(), panel);
    QVERIFY(sheet->isVisible());
    QCOMPARE(sheet->geometry(), panel->rect());
    delegate.hideHistory();
}

void TestHistoryPanelX11::toolWindowAloneIsListed()
{
    // Without the hint a tool window gets no such state from Qt: the reason for it.
    QWidget tool(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    tool.resize(100, 100);
    tool.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tool));
    QVERIFY(!skipsTaskbar(netWmState(tool)));

    // Asked for while mapped, it goes to the window manager instead (none runs here), and
    // the window is left as it was.
    setSkipTaskbar(tool.windowHandle());
    QVERIFY(!skipsTaskbar(netWmState(tool)));
    tool.hide();
    QTRY_VERIFY(!tool.windowHandle()->isExposed());
    setSkipTaskbar(tool.windowHandle());
    tool.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tool));
    QVERIFY(skipsTaskbar(netWmState(tool)));

    // Off X11 (no window at all) it does nothing.
    setSkipTaskbar(nullptr);
}

void TestHistoryPanelX11::confirmationKeys_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("clipsAfter");
    QTest::newRow("return presses cancel") << QList<int>{Qt::Key_Return} << 2;
    QTest::newRow("escape cancels") << QList<int>{Qt::Key_Escape} << 2;
    QTest::newRow("tab to clear, return") << QList<int>{Qt::Key_Tab, Qt::Key_Return} << 0;
    QTest::newRow("tab goes round the buttons") << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return} << 2;
    QTest::newRow("typing goes nowhere") << QList<int>{Qt::Key_A, Qt::Key_Down, Qt::Key_Escape} << 2;
}

void TestHistoryPanelX11::confirmationKeys()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, clipsAfter);
    HistoryHarness harness;
    harness.addTexts(2);
    const std::unique_ptr<AppDelegate> launched = launch(harness);
    AppDelegate& delegate = *launched;
    delegate.showHistory(false, QPoint(100, 100));
    HistoryPanel* panel = delegate.historyPanel();
    QVERIFY(QTest::qWaitForWindowActive(panel));
    QLineEdit* search = delegate.historyView()->searchField();
    QTRY_VERIFY(search->hasFocus());

    delegate.confirmClear();
    QPointer<PanelSheet> sheet = panel->sheet();
    QVERIFY(sheet);
    QCOMPARE(sheet->text(), QStringLiteral("Clear unpinned history?"));
    for (const int key : keys)
        QTest::keyClick(panel->windowHandle(), Qt::Key(key));
    QTRY_VERIFY(!sheet);
    QCOMPARE(delegate.model().clips().size(), clipsAfter);
    QCOMPARE(search->text(), QString());
    QVERIFY(panel->isVisible());
    QTRY_VERIFY(search->hasFocus());
    QVERIFY(harness.board.writtenItems().isEmpty());
}

void TestHistoryPanelX11::confirmationKeepsThePanelOpen()
{
    HistoryHarness harness;
    harness.addTexts(2);
    const std::unique_ptr<AppDelegate> launched = launch(harness);
    AppDelegate& delegate = *launched;
    delegate.showHistory(false, QPoint(100, 100));
    HistoryPanel* panel = delegate.historyPanel();
    QVERIFY(QTest::qWaitForWindowActive(panel));
    delegate.confirmClear();
    QPointer<PanelSheet> sheet = panel->sheet();

    QWidget other;
    other.resize(200, 200);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // The panel checks its loss of the keyboard after the event turn.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(panel->isVisible());
    QVERIFY(sheet);
}

void TestHistoryPanelX11::answeredConfirmationGivesTheKeyboardBack_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("clipsAfter");
    QTest::newRow("cancel") << QStringLiteral("Cancel") << 2;
    QTest::newRow("clear") << QStringLiteral("Clear Unpinned") << 0;
}

void TestHistoryPanelX11::answeredConfirmationGivesTheKeyboardBack()
{
    QFETCH(QString, button);
    QFETCH(int, clipsAfter);
    HistoryHarness harness;
    harness.addTexts(2);
    const std::unique_ptr<AppDelegate> launched = launch(harness);
    AppDelegate& delegate = *launched;
    delegate.showHistory(false, QPoint(100, 100));
    HistoryPanel* panel = delegate.historyPanel();
    QVERIFY(QTest::qWaitForWindowActive(panel));

    delegate.confirmClear();
    QPointer<PanelSheet> sheet = panel->sheet();
    QVERIFY(sheet && sheet->isVisible());
    QVERIFY(panel->isActiveWindow());
    // Asked again while it is open, the same confirmation stays the only one.
    delegate.confirmClear();
    QCOMPARE(panel->sheet(), sheet.data());
    for (QAbstractButton* candidate : sheet->buttons()) {
        if (candidate->text() == button) {
            candidate->click();
        }
    }
    QTRY_VERIFY(!sheet);
    QCOMPARE(delegate.model().clips().size(), clipsAfter);
    // The panel neither hides for the moment no window of ours has the keyboard, nor
    // stays open without it.
    QVERIFY(QTest::qWaitForWindowActive(panel));
    QVERIFY(panel->isVisible());
}

void TestHistoryPanelX11::keyboardLeavingTheApplicationHides()
{
    HistoryHarness harness;
    harness.addTexts(1);
    const std::unique_ptr<AppDelegate> launched = launch(harness);
    AppDelegate& delegate = *launched;
    delegate.showHistory(false, QPoint(100, 100));
    HistoryPanel* panel = delegate.historyPanel();
    QVERIFY(QTest::qWaitForWindowActive(panel));
    delegate.model().setRecordingShortcut(true);

    // Another client gives the keyboard to the root window, as a click elsewhere would.
    QProcess root;
    root.start(QStringLiteral("xwininfo"), {QStringLiteral("-root")});
    QVERIFY(root.waitForFinished(5000));
    const QString info = QString::fromLatin1(root.readAllStandardOutput());
    const qsizetype at = info.indexOf(QStringLiteral("Window id: "));
    QVERIFY(at >= 0);
    const QString rootId = info.mid(at + 11).section(QLatin1Char(' '), 0, 0);
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), rootId}), 0);

    QTRY_VERIFY(!panel->isVisible());
    QVERIFY(!delegate.model().recordingShortcut());
}

void TestHistoryPanelX11::lateFocusLossKeepsThePanelThatHasTheKeyboard()
{
    HistoryHarness harness;
    harness.addTexts(1);
    const std::unique_ptr<AppDelegate> launched = launch(harness);
    AppDelegate& delegate = *launched;
    delegate.showHistory(false, QPoint(100, 100));
    HistoryPanel* panel = delegate.historyPanel();
    QVERIFY(QTest::qWaitForWindowActive(panel));
    QTRY_VERIFY(hasKeyboardFocus(panel->windowHandle()));

    // A focus loss that reaches Qt while the server still gives the panel the keyboard, as
    // when a closed menu's loss is reported after the panel shown meanwhile took it.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY(x11 && x11->connection());
    xcb_focus_out_event_t lost{};
    lost.response_type = XCB_FOCUS_OUT;
    lost.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    lost.mode = XCB_NOTIFY_MODE_NORMAL;
    lost.event = static_cast<xcb_window_t>(panel->winId());
    xcb_send_event(x11->connection(), 0, lost.event, XCB_EVENT_MASK_FOCUS_CHANGE, reinterpret_cast<const char*>(&lost));
    xcb_flush(x11->connection());
    QTRY_COMPARE(QGuiApplication::applicationState(), Qt::ApplicationInactive);
    // The panel and the application check their loss of the keyboard after the event turn.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(panel->isVisible());
    QVERIFY(hasKeyboardFocus(panel->windowHandle()));
}

QTEST_MAIN(TestHistoryPanelX11)
#include "TestHistoryPanelX11.moc"
