// SPDX-License-Identifier: MIT
#include "app/AppDelegate.h"

#include "AppId.h"
#include "app/AppLog.h"
#include "app/DropPanel.h"
#include "app/DropZone.h"
#include "app/HistoryPanel.h"
#include "app/KeyboardNavigation.h"
#include "app/PanelGeometry.h"
#include "app/PanelSheet.h"
#include "app/PasteAfterCopy.h"
#include "app/PreviewController.h"
#include "app/RequestHandler.h"
#include "app/SettingsWindow.h"
#include "app/SingleInstance.h"
#include "app/TrayController.h"
#include "model/BrimletModel.h"
#include "session/WindowSystem.h"
#include "shortcut/GlobalShortcut.h"
#include "ui/HistoryView.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace brimlet {

namespace {

// The delegate as the key handling sees it.
class DelegateKeyboardHost final : public KeyboardHost {
public:
    DelegateKeyboardHost(AppDelegate& delegate, std::function<QPoint()> pointer, const WindowSystem* windows)
        : m_delegate(delegate)
        , m_pointer(std::move(pointer))
        , m_windows(windows)
    {
    }

    BrimletModel& model() override { return m_delegate.model(); }
    HistoryPanel* historyPanel() const override { return m_delegate.historyPanel(); }
    QLineEdit* searchField() const override
    {
        HistoryView* view = m_delegate.historyView();
        return view ? view->searchField() : nullptr;
    }
    QWidget* settingsWindow() const override { return m_delegate.settingsWindow(); }
    bool keyboardPreview() const override { return m_delegate.keyboardPreview(); }
    QPoint pointer() const override { return m_pointer(); }
    const WindowSystem* windows() const override { return m_windows; }
    void toggleHistory(QPoint point) override { m_delegate.toggleHistory(false, point); }
    void hideHistory() override { m_delegate.hideHistory(); }
    void toggleKeyboardPreview() override { m_delegate.togglePreview(); }
    void hidePreview() override { m_delegate.hidePreview(); }
    void showSettings() override { m_delegate.showSettings(); }
    void quit() override { m_delegate.quit(); }

private:
    AppDelegate& m_delegate;
    std::function<QPoint()> m_pointer;
    const WindowSystem* m_windows;
};

// Where the compositor places every window (Wayland): no position of ours is honoured, and
// the pointer's is not known outside our own windows.
bool compositorPlacesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The output the user works on, as far as a client can tell: the one holding our focused
// window, else the primary one.
QScreen* activeScreen()
{
    if (const QWindow* focused = QGuiApplication::focusWindow()) {
        return focused->screen();
    }
    return QGuiApplication::primaryScreen();
}

QScreen* screenAt(QPoint point)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens) {
        if (screen->geometry().contains(point)) {
            return screen;
        }
    }
    return QGuiApplication::primaryScreen();
}

} // namespace

AppDelegate::AppDelegate(AppEnvironment environment, QObject* parent)
    : QObject(parent)
    , m_environment(std::move(environment))
{
    if (!m_environment.pointer) {
        m_environment.pointer = [] { return QCursor::pos(); };
    }
    if (!m_environment.frontmost) {
        m_environment.frontmost = [] { return FrontmostApp{}; };
    }
    m_keyHost = std::make_unique<DelegateKeyboardHost>(*this, m_environment.pointer, m_environment.windows);
    m_keys = std::make_unique<KeyboardNavigation>(*m_keyHost);
}

AppDelegate::~AppDelegate()
{
    terminate();
    // Windows go before the model they show.
    m_settings.reset();
    m_paste.reset();
    m_dropPanel.reset();
    m_preview.reset();
    m_history.reset();
    m_tray.reset();
}

AppDelegate::Launch AppDelegate::launch()
{
    if (!m_environment.runtimeDirectory.isEmpty()) {
        m_instance = new SingleInstance(m_environment.runtimeDirectory, 5000, this);
        switch (m_instance->claim()) {
        case SingleInstance::Role::primary:
            connect(m_instance, &SingleInstance::reopenRequested, this, &AppDelegate::reopen);
            installRequestHandler(*this, *m_instance);
            break;
        case SingleInstance::Role::secondary:
            m_redirectingLaunch = true;
            return Launch::handedOver;
        case SingleInstance::Role::failed:
            m_redirectingLaunch = true;
            return Launch::failed;
        }
    }

    m_firstLaunch = m_environment.firstLaunch && m_environment.firstLaunch();
    // Asked once, before our icon is announced: the answer can take a call to the tray's
    // host, which must not wait on one of ours.
    m_trayShown =
        !m_firstLaunch || (m_environment.trayAvailable ? m_environment.trayAvailable() : m_environment.useTray);
    // Windows show the application icon; a copy that is not installed carries its own.
    QGuiApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral(BRIMLET_APP_ID), QIcon(QStringLiteral(":/brimlet/" BRIMLET_APP_ID ".svg"))));
    BrimletModel& brimlet = model();
    createTray();
    m_paste = std::make_unique<PasteAfterCopy>(brimlet, m_environment.makePasteSender ? m_environment.makePasteSender()
                                                                                      : nullptr);
    connect(&brimlet, &BrimletModel::closeHistoryRequested, this, [this] {
        const bool fromPanel = m_history && m_history->isVisible();
        hideHistory();
        if (fromPanel) {
            m_paste->copied();
        }
    });
    connect(&brimlet, &BrimletModel::openSettingsRequested, this, &AppDelegate::showSettings);
    connect(&brimlet, &BrimletModel::shortcutPressed, this, [this] { toggleHistory(false, m_environment.pointer()); });
    brimlet.start();
    if (const auto shortcut = brimlet.configuredShortcut()) {
        brimlet.applyShortcut(*shortcut);
    }

    m_timer = new QTimer(this);
    m_timer->setInterval(pollIntervalMs);
    // A coarse timer may be moved by a few percent so the system can batch wake-ups.
    m_timer->setTimerType(Qt::CoarseTimer);
    connect(m_timer, &QTimer::timeout, this, &AppDelegate::poll);
    // Even a timer that finds nothing wakes the process three times a second.
    if (!m_environment.changesSignalled || !m_environment.changesSignalled()) {
        m_timer->start();
    }

    m_keys->setMonitoring(true);

    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) {
            // Checked after the event turn: while the keyboard passes between two of our
            // windows (a confirmation closing over the panel) none of them may be active
            // for a moment.
            QTimer::singleShot(0, this, &AppDelegate::applicationDeactivated);
        }
    });
    connect(qApp, &QCoreApplication::aboutToQuit, this, &AppDelegate::terminate);
    // Answer later copies only now: one that finds the socket finds a copy whose capture
    // runs and that can show its history; until then it waits for us.
    if (m_instance) {
        m_instance->listen();
    }
    // Without a tray nothing would show that Brimlet runs: the first launch opens the
    // history once, and it says how to open it again.
    if (m_firstLaunch && !m_trayShown) {
        QTimer::singleShot(0, this, &AppDelegate::reopen);
    }
    return Launch::running;
}

void AppDelegate::applicationDeactivated()
{
    if (QGuiApplication::applicationState() == Qt::ApplicationActive || m_redirectingLaunch || !m_tray ||
        historyHoldsKeyboard()) {
        return;
    }
    const bool wasVisible = m_history && m_history->isVisible();
    // Qt reports the loss of a window hidden a moment ago only once its focus-in wait runs
    // out: a panel shown since then, still waiting for the window manager to give it the
    // keyboard, has lost nothing.
    if (wasVisible && !m_history->activatedSinceShown()) {
        return;
    }
    model().setRecordingShortcut(false);
    if (wasVisible && pointerHeld()) {
        holdHistoryUntilRelease();
        return;
    }
    hideHistory();
    if (wasVisible) {
        m_hiddenByFocusLoss.start();
    }
}

void AppDelegate::terminate()
{
    if (m_terminated) {
        return;
    }
    m_terminated = true;
    if (m_timer) {
        m_timer->stop();
    }
    m_keys->setMonitoring(false);
    // A copy that handed over never made a model; creating one now would open the database.
    if (!m_redirectingLaunch && m_model) {
        m_model->shortcut().invalidate();
    }
}

BrimletModel& AppDelegate::model()
{
    if (!m_model) {
        m_model = m_environment.makeModel();
    }
    return *m_model;
}

void AppDelegate::poll()
{
    if (m_terminated || m_redirectingLaunch) {
        return;
    }
    model().tick(m_environment.frontmost());
}

void AppDelegate::createTray()
{
    m_tray = std::make_unique<TrayController>(model(), m_environment.useTray);
    connect(m_tray.get(), &TrayController::clicked, this, &AppDelegate::statusClicked);
    // The panel goes away under the menu.
    connect(m_tray.get(), &TrayController::menuOpening, this, &AppDelegate::hideHistory);
    connect(m_tray.get(), &TrayController::openHistoryRequested, this, &AppDelegate::showFromMenuBar);
    connect(m_tray.get(), &TrayController::settingsRequested, this, &AppDelegate::showSettings);
    connect(m_tray.get(), &TrayController::quitRequested, this, &AppDelegate::quit);
}

std::optional<QRect> AppDelegate::trayFrame() const
{
    return m_tray ? m_tray->statusButtonFrame() : std::nullopt;
}

void AppDelegate::anchorAndShow(bool toggle)
{
    const std::optional<QRect> frame = trayFrame();
    const bool anchored = frame.has_value();
    const QPoint point = anchored ? frame->topLeft() : m_environment.pointer();
    if (toggle) {
        toggleHistory(anchored, point);
    } else {
        showHistory(anchored, point);
    }
}

void AppDelegate::statusClicked()
{
    // Tray hosts that run in their own window (StatusNotifierItem panels) take the keyboard
    // on the click, so the panel has just hidden for losing it; the click meant "close".
    constexpr qint64 sameClickMs = 300;
    if (m_hiddenByFocusLoss.isValid() && m_hiddenByFocusLoss.elapsed() < sameClickMs) {
        m_hiddenByFocusLoss.invalidate();
        return;
    }
    anchorAndShow(true);
}

void AppDelegate::showFromMenuBar()
{
    anchorAndShow(false);
}

void AppDelegate::reopen()
{
    if (m_redirectingLaunch || !m_tray) {
        return;
    }
    BrimletModel& brimlet = model();
    if (!brimlet.shortcutActive() && brimlet.configuredShortcut()) {
        brimlet.applyShortcut(*brimlet.configuredShortcut());
    }
    if (m_history && m_history->isVisible()) {
        m_history->raise();
        m_history->activateWindow();
        return;
    }
    anchorAndShow(false);
}

void AppDelegate::toggleHistory(bool anchored, QPoint point)
{
    if (model().recordingShortcut()) {
        return;
    }
    if (m_history && m_history->isVisible()) {
        hideHistory();
    } else {
        showHistory(anchored, point);
    }
}

void AppDelegate::showHistory(bool anchored, QPoint point)
{
    const bool placedByCompositor = compositorPlacesWindows();
    QScreen* screen = placedByCompositor ? activeScreen() : screenAt(point);
    if (!screen) {
        return;
    }
    if (m_paste && !(m_history && m_history->isVisible())) {
        m_paste->panelOpening();
    }
    poll();
    m_historyScreen = screen;
    BrimletModel& brimlet = model();
    brimlet.prepareForOpen();
    if (!m_history) {
        createHistory();
    }
    const int height = m_view->preferredHeight();
    const std::optional<QRect> tray = trayFrame();
    const QRect frame = placedByCompositor
                            ? PanelGeometry::centredFrame(screen->availableGeometry(), height)
                            : PanelGeometry::historyFrame(screen->availableGeometry(), anchored, point, tray, height);
    m_historyOpensUpwards =
        !placedByCompositor && PanelGeometry::opensUpwards(screen->availableGeometry(), anchored, point, tray);
    m_preview->historyPlaced(m_history.get(), screen);
    // Minimum and maximum size alike: tiling compositors float a window they cannot resize.
    m_history->setFixedSize(frame.size());
    m_history->setGeometry(frame);
    m_history->show();
    m_history->raise();
    m_history->activateWindow();
}

void AppDelegate::createHistory()
{
    m_view = new HistoryView(model());
    m_history = std::make_unique<HistoryPanel>(m_view, m_environment.windows);
    m_preview = std::make_unique<PreviewController>(model(), m_environment.pointer);
    connect(m_view, &HistoryView::hoverChanged, m_preview.get(), &PreviewController::hover);
    connect(m_view, &HistoryView::heightChanged, this, &AppDelegate::resizeHistory);
    connect(m_view, &HistoryView::togglePreviewRequested, m_preview.get(), &PreviewController::togglePreview);
    connect(m_view, &HistoryView::selectionChanged, m_preview.get(), &PreviewController::selectionChanged);
    connect(m_view, &HistoryView::confirmClearRequested, this, &AppDelegate::confirmClear);
    connect(m_view, &HistoryView::quitRequested, this, &AppDelegate::quit);
    connect(m_history.get(), &HistoryPanel::cancelled, this, &AppDelegate::hideHistory);
    connect(m_history.get(), &HistoryPanel::deactivated, this, &AppDelegate::historyDeactivated);

    m_dropZone = new DropZone(model(), m_environment.frontmost);
    m_history->setOverlay(m_dropZone);
    m_dropZone->watch(m_history.get());
    connect(m_dropZone, &DropZone::feedbackChanged, this, [this](DropZone::Feedback feedback) {
        if (feedback != DropZone::Feedback::idle) {
            m_dragEnteredWhileHeld = true;
        }
    });
    m_keys->watchComposition(m_view->searchField());
    if (m_firstLaunch) {
        m_view->setFirstRunHint(firstRunHint());
    }
}

QString AppDelegate::firstRunHint()
{
    BrimletModel& brimlet = model();
    const std::optional<HistoryShortcut>& shortcut = brimlet.configuredShortcut();
    return HistoryView::firstRunHint(shortcut && brimlet.shortcutActive() ? shortcut->displayText() : QString(),
                                     m_trayShown);
}

void AppDelegate::resizeHistory(int height)
{
    if (!m_history || !m_history->isVisible() || !m_historyScreen) {
        return;
    }
    const QRect frame = PanelGeometry::resizedFrame(m_history->geometry(), height, m_historyScreen->availableGeometry(),
                                                    m_historyOpensUpwards);
    m_history->setFixedSize(frame.size());
    m_history->setGeometry(frame);
    // A keyboard preview follows the panel.
    if (m_preview) {
        m_preview->historyMoved();
    }
}

bool AppDelegate::historyHoldsKeyboard() const
{
    // Qt announces a focus loss a tenth of a second late (a closed menu's, say); a panel
    // shown in that time may have the keyboard already, and its focus event is on its way.
    return m_history && m_history->isVisible() && m_environment.windows &&
           m_environment.windows->hasKeyboardFocus(m_history->windowHandle());
}

void AppDelegate::historyDeactivated()
{
    // Checked after the event turn: a confirmation opening, or focus coming straight
    // back, must not close the panel.
    QTimer::singleShot(0, this, [this] {
        if (m_history && m_history->isVisible() && !m_history->isActiveWindow() && !m_history->sheet() &&
            !historyHoldsKeyboard()) {
            if (pointerHeld()) {
                holdHistoryUntilRelease();
                return;
            }
            hideHistory();
            m_hiddenByFocusLoss.start();
        }
    });
}

void AppDelegate::hideHistory()
{
    if (m_preview) {
        m_preview->historyHidden();
    }
    if (m_history) {
        m_history->endSheet();
        m_history->hide();
    }
}

void AppDelegate::hidePreview()
{
    if (m_preview) {
        m_preview->hidePreview();
    }
}

void AppDelegate::togglePreview()
{
    if (m_preview) {
        m_preview->togglePreview();
    }
}

bool AppDelegate::keyboardPreview() const
{
    return m_preview && m_preview->keyboardPreview();
}

bool AppDelegate::handleKeyDown(QKeyEvent* event, QWindow* window)
{
    return m_keys->handleKeyDown(*event, window);
}

void AppDelegate::showSettings()
{
    hideHistory();
    if (!m_settings) {
        m_settings = std::make_unique<SettingsWindow>(model());
    }
    m_settings->showSettings();
}

void AppDelegate::confirmClear()
{
    if (!m_history) {
        return;
    }
    hidePreview();
    if (m_history->sheet()) {
        // One confirmation at a time.
        return;
    }
    auto* sheet = new PanelSheet(m_history.get());
    sheet->setText(tr("Clear unpinned history?"));
    sheet->setInformativeText(tr("Pinned clips will stay in your history."));
    QPushButton* cancel = sheet->addButton(tr("Cancel"));
    QPushButton* clear = sheet->addButton(tr("Clear Unpinned"), /*destructive=*/true);
    // A slip of Return must not wipe the history.
    sheet->setDefaultButton(cancel);
    connect(sheet, &PanelSheet::finished, this, [this, sheet, clear] {
        if (sheet->clickedButton() == clear) {
            model().clearUnpinned();
        }
    });
    m_history->attachSheet(sheet);
    sheet->open();
}

bool AppDelegate::pointerHeld() const
{
    return m_environment.pointerButtonsDown && m_environment.pointerButtonsDown().value_or(false);
}

void AppDelegate::holdHistoryUntilRelease()
{
    if (!m_releaseWatch) {
        m_releaseWatch = new QTimer(this);
        m_releaseWatch->setInterval(DropPanel::buttonPollMs);
        connect(m_releaseWatch, &QTimer::timeout, this, &AppDelegate::releaseChecked);
    }
    if (!m_releaseWatch->isActive()) {
        m_dragEnteredWhileHeld = false;
        m_releaseWatch->start();
    }
}

void AppDelegate::releaseChecked()
{
    if (pointerHeld()) {
        return;
    }
    m_releaseWatch->stop();
    if (!m_history || !m_history->isVisible() || m_history->isActiveWindow() || m_history->sheet()) {
        return;
    }
    if (m_dragEnteredWhileHeld || (m_dropZone && m_dropZone->feedback() != DropZone::Feedback::idle)) {
        // Something was dropped on the panel: it stays, and a later loss of the keyboard
        // hides it as usual.
        m_history->activateWindow();
        return;
    }
    hideHistory();
    m_hiddenByFocusLoss.start();
}

void AppDelegate::dragStarted()
{
    if (m_terminated || m_redirectingLaunch || !m_tray) {
        return;
    }
    if (!m_dropPanel) {
        m_dropPanel = std::make_unique<DropPanel>(model(), m_environment.frontmost, m_environment.pointerButtonsDown,
                                                  m_environment.windows);
    }
    const std::optional<QRect> tray = trayFrame();
    QScreen* screen = tray ? screenAt(tray->center()) : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    m_dropPanel->dragStarted(screen->availableGeometry(), tray);
}

void AppDelegate::quit()
{
    shutDown(0);
}

void AppDelegate::shutDown(int exitCode)
{
    if (m_shuttingDown) {
        return;
    }
    m_shuttingDown = true;
    m_exitCode = exitCode;
    QElapsedTimer elapsed;
    elapsed.start();
    qCDebug(appLog) << "shutting down";
    // From here a later copy or command waits for the lock rather than talking to us.
    if (m_instance) {
        m_instance->stopListening();
    }
    hideHistory();
    if (m_redirectingLaunch || !m_model) {
        terminate();
        finishShutdown();
        return;
    }
    // The last copy before a logout is often made a moment before it: the boards publish
    // what they were told of, and one more poll reads it.
    if (m_environment.settleBoards) {
        m_environment.settleBoards(shutdownBudgetMs / 2);
    }
    poll();
    terminate();
    BrimletModel& brimlet = *m_model;
    if (brimlet.pendingClipCount() > 0 && brimlet.storageUnavailable()) {
        // One more try for what waits in memory, as "Retry Storage" does.
        brimlet.start();
    }
    if (!brimlet.storeWriting()) {
        finishShutdown();
        return;
    }
    // The store's thread commits what it has; its report ends the wait, or the budget does.
    connect(&brimlet, &BrimletModel::storeWritesFinished, this, &AppDelegate::finishShutdown);
    const int remaining = std::max(0, shutdownBudgetMs - int(elapsed.elapsed()));
    QTimer::singleShot(remaining, this, [this] {
        if (!m_shutdownFinished) {
            qCWarning(appLog) << "the store's thread did not finish within" << shutdownBudgetMs << "ms";
            finishShutdown();
        }
    });
}

void AppDelegate::finishShutdown()
{
    if (m_shutdownFinished) {
        return;
    }
    m_shutdownFinished = true;
    if (m_instance) {
        // Requests still waiting for their work (a paste, a write the desktop has not
        // answered) are told so, before the socket goes.
        answerPendingRequests(*m_instance);
        m_instance->release();
    }
    qCDebug(appLog) << "shut down, exit status" << m_exitCode;
    emit finished(m_exitCode);
}

void AppDelegate::abandon()
{
    m_shuttingDown = true;
    if (m_instance) {
        m_instance->release();
    }
}

} // namespace brimlet
