// SPDX-License-Identifier: MIT
#pragma once

#include "clip/Clip.h"
#include "session/PlatformSession.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QWindow;

namespace brimlet {

class BrimletModel;
class DropPanel;
class DropZone;
class KeyboardHost;
class KeyboardNavigation;
class PasteAfterCopy;
class PasteSender;
class PreviewController;
class HistoryPanel;
class HistoryView;
class SettingsWindow;
class SingleInstance;
class TrayController;

// What the shell is given by its caller: how to make the model, where the desktop is.
struct AppEnvironment {
    // Builds the model on first use (board, preferences, store opener, hot-key registrar).
    std::function<std::unique_ptr<BrimletModel>()> makeModel;
    // The frontmost application at this moment.
    std::function<FrontmostApp()> frontmost;
    // The pointer's global position.
    std::function<QPoint()> pointer;
    // The directory of the single-instance socket; empty skips the check (tests).
    QString runtimeDirectory;
    // Whether to put an icon in the tray.
    bool useTray = true;
    // Whether a pointer button is held now; none where the desktop does not tell.
    std::function<std::optional<bool>()> pointerButtonsDown;
    // Whether the board and the frontmost application announce their changes, so that the
    // caller polls on those and no timer is needed; unset polls on the timer.
    std::function<bool()> changesSignalled;
    // Types the paste keystroke into other windows; unset where nothing can (tests).
    std::function<std::unique_ptr<PasteSender>()> makePasteSender;
    // The window system's answers about our own windows; unset answers as one that tells
    // nothing (tests). Outlives the delegate.
    const WindowSystem* windows = nullptr;
    // Whether this is the user's first launch (no history kept yet); unset: it is not.
    // Asked once, before the store opens.
    std::function<bool()> firstLaunch;
    // Whether a tray host shows the icon; unset follows useTray.
    std::function<bool()> trayAvailable;
    // Waits at most the milliseconds given for the boards to publish what their owners
    // changed before the call, so a copy made just before quitting is read; unset returns.
    std::function<void(int)> settleBoards;
    // What the session offers now, for status; unset or none before the session is made.
    std::function<std::optional<SessionProbe>()> session;
};

// The application shell: owns the model, the tray, the windows (history, preview, settings,
// drop panel), the poll timer and the key filter; keeps the order of start and stop and
// connects the model's, the tray's and the views' signals to the window operations. Main
// thread only.
class AppDelegate final : public QObject {
    Q_OBJECT
public:
    // How launch() ended.
    enum class Launch {
        running,    // this is the running copy
        handedOver, // an older copy was asked to show its history; exit now
        failed,     // another copy holds the lock but does not answer; exit with an error
    };

    static constexpr int pollIntervalMs = 350;
    // How long quitting may take to store what was captured: the session's logout waits
    // for no longer.
    static constexpr int shutdownBudgetMs = 2000;

    explicit AppDelegate(AppEnvironment environment, QObject* parent = nullptr);
    ~AppDelegate() override;

    // The launch sequence: hand over to a running copy (creating nothing else), or create
    // the model and the tray, connect them, start the model, register the hot key, start
    // the poll timer, install the key filter and start answering later copies.
    Launch launch();
    // The stop sequence: the timer, the key filter, the hot key. Safe to call twice.
    void terminate();

    // The model, created on first use.
    BrimletModel& model();
    // What the session offers now; none where the environment does not tell (tests).
    std::optional<SessionProbe> sessionState() const
    {
        return m_environment.session ? m_environment.session() : std::nullopt;
    }

    // One capture poll with the frontmost application; the timer, the board's change
    // signal and showing the history call it.
    void poll();

    // Shows (or moves) the history panel, anchored to the tray icon or at a pointer point.
    void showHistory(bool anchored, QPoint point);
    // Hides the history panel (and the preview), cancelling an open confirmation.
    void hideHistory();
    // The tray click and the hot key: hides a visible panel, shows a hidden one; nothing
    // while a shortcut is being recorded.
    void toggleHistory(bool anchored, QPoint point);
    // A later copy asked this one to reopen.
    void reopen();

    // Every key press the application receives, once, before any widget; true swallows it.
    bool handleKeyDown(QKeyEvent* event, QWindow* window);

    // Cancels a pending hover preview and hides the preview; the keyboard preview stays on.
    void hidePreview();
    // Switches the keyboard preview on or off (Control+Y, the Preview button).
    void togglePreview();
    // Opens the settings window.
    void showSettings();
    // Asks before clearing the unpinned history.
    void confirmClear();
    // Quits the application: shutDown(0).
    void quit();
    // The orderly end (Quit, "brimlet quit", SIGTERM and its kin): stops answering later
    // copies, reads what the boards still hold, stops capture, lets the store finish what
    // waits in memory and on its thread within shutdownBudgetMs, answers the requests
    // still open, removes the socket and the lock, then emits finished(exitCode). Once.
    void shutDown(int exitCode = 0);
    // Whether shutDown has begun.
    bool shuttingDown() const { return m_shuttingDown; }
    // The end when the display is gone and nothing may wait: only the socket and the
    // lock are removed, so the next launch starts at once.
    void abandon();
    // A drag started somewhere on the desktop: the drop panel shows beside the tray icon.
    void dragStarted();

    // The tray click: the panel under the icon, or at the pointer when the tray gives no frame.
    void statusClicked();
    // "Open History" from the tray menu: always shows (or re-places) the panel.
    void showFromMenuBar();

    // The parts, for tests and the key handling; null until created.
    HistoryPanel* historyPanel() const { return m_history.get(); }
    HistoryView* historyView() const { return m_view; }
    TrayController* tray() const { return m_tray.get(); }
    SettingsWindow* settingsWindow() const { return m_settings.get(); }
    QTimer* pollTimer() const { return m_timer; }
    bool keyboardPreview() const;
    PreviewController* previewController() const { return m_preview.get(); }
    DropPanel* dropPanel() const { return m_dropPanel.get(); }
    KeyboardNavigation& keyboardNavigation() const { return *m_keys; }
    PasteAfterCopy* pasteAfterCopy() const { return m_paste.get(); }

signals:
    // shutDown has done its work; the application ends with this exit status.
    void finished(int exitCode);

private:
    void finishShutdown();

    void createTray();
    // The tray icon's frame when there is a tray that reports one.
    std::optional<QRect> trayFrame() const;
    void createHistory();
    // The first launch's hint: how to open the history again on this desktop.
    QString firstRunHint();
    void resizeHistory(int height);
    void historyDeactivated();
    // No window of ours has the keyboard any more: the history hides, recording stops.
    void applicationDeactivated();
    void anchorAndShow(bool toggle);
    bool pointerHeld() const;
    // Whether the history panel is shown and the window system has the keyboard on it now.
    bool historyHoldsKeyboard() const;
    // The panel lost the keyboard to a press that may start a drag: it hides once the
    // buttons are up unless a drag came into it meanwhile.
    void holdHistoryUntilRelease();
    void releaseChecked();

    AppEnvironment m_environment;
    std::unique_ptr<BrimletModel> m_model;
    SingleInstance* m_instance = nullptr;
    bool m_redirectingLaunch = false;
    bool m_firstLaunch = false; // the empty history tells how to open it again
    bool m_trayShown = true;    // on a first launch: whether a tray host shows our icon
    bool m_terminated = false;
    bool m_shuttingDown = false;
    bool m_shutdownFinished = false;
    int m_exitCode = 0;
    std::unique_ptr<TrayController> m_tray; // made at launch, unless this copy handed over
    std::unique_ptr<HistoryPanel> m_history;
    HistoryView* m_view = nullptr;
    QPointer<QScreen> m_historyScreen;
    bool m_historyOpensUpwards = false; // hangs above a tray at the bottom
    QElapsedTimer m_hiddenByFocusLoss;  // since the panel last hid because it lost the keyboard
    std::unique_ptr<SettingsWindow> m_settings;
    QTimer* m_timer = nullptr;
    std::unique_ptr<PreviewController> m_preview; // made with the history panel
    DropZone* m_dropZone = nullptr;               // laid over the history panel
    std::unique_ptr<DropPanel> m_dropPanel;       // made at the first drag
    QTimer* m_releaseWatch = nullptr;
    bool m_dragEnteredWhileHeld = false;
    std::unique_ptr<KeyboardHost> m_keyHost;
    std::unique_ptr<KeyboardNavigation> m_keys;
    std::unique_ptr<PasteAfterCopy> m_paste; // made at launch
};

} // namespace brimlet
