// SPDX-License-Identifier: MIT
#pragma once

#include "capture/Clipboard.h"
#include "capture/FrontmostApp.h"
#include "capture/RunningApplications.h"
#include "shortcut/HotKeyRegistrar.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWindow;

namespace brimlet {

class PasteSender;

// The kind of graphical session the process was started in.
enum class SessionKind { x11, wayland, none };

// What the session offers for capture, decided once at start.
struct SessionProbe {
    SessionKind kind = SessionKind::none;
    // "x11", the Wayland data-control protocol in use, or "none".
    QString backend;
    ClipboardAccess access = ClipboardAccess::denied;
    // Why capture is off; empty when access is standard.
    QString reason;
};

// Looks at the environment and, in a Wayland session, asks the compositor which
// data-control protocol it offers. Opens no board; cheap enough to run at every start.
// WAYLAND_DISPLAY wins over DISPLAY: XWayland's CLIPBOARD is not the desktop's clipboard.
SessionProbe probeSession();

// Sets QT_QPA_PLATFORM when the user has not: "wayland" in a Wayland session, "xcb"
// otherwise. Called before the QApplication is made.
void chooseQtPlatform();

// The desktop's idea of who is frontmost and running, as far as the session tells.
class DesktopIdentity : public RunningApplications {
public:
    // The application of the active window; empty where the session does not tell.
    virtual FrontmostApp frontmostApplication() const = 0;
};

// Everything the running application takes from the desktop, built once from the probe:
// the clipboard board, the desktop identity and the system-wide hot-key service. The
// board is `denied` wherever the session cannot be read in the background. Main thread.
class PlatformSession final : public QObject {
    Q_OBJECT
public:
    ~PlatformSession() override;
    PlatformSession(const PlatformSession&) = delete;
    PlatformSession& operator=(const PlatformSession&) = delete;

    // Connects to the desktop the probe describes.
    static std::unique_ptr<PlatformSession> create(const SessionProbe& probe);

    const SessionProbe& probe() const { return m_probe; }
    Clipboard& board() const { return *m_board; }
    // The desktop's primary selection (what selecting text sets) as a board; nullptr where
    // the session has none. Written at any time; read only while watched.
    Clipboard* selectionBoard() const { return m_selectionBoard.get(); }
    // Starts or stops reading the primary selection's owners (while selected text is kept).
    void setSelectionWatched(bool watched);
    const DesktopIdentity& desktop() const { return *m_desktop; }
    // Whether boardChanged and frontmostChanged announce every change, so nobody needs to
    // poll; false where the board cannot tell (no connection, capture denied).
    bool changesSignalled() const { return m_changesSignalled; }
    // A hot-key service for this session; one per process.
    std::unique_ptr<HotKeyRegistrar> makeHotKeyRegistrar() const;
    // Whether a pointer button is held now; none where the session does not tell (only X11 does).
    std::optional<bool> pointerButtonsDown() const;

    // Keeps one of our windows out of taskbars and pagers. Call it before every show: window
    // managers drop the hint while a window is hidden. Does nothing off X11.
    static void setSkipTaskbar(QWindow* window);
    // Whether the window system has the keyboard on this window of ours now; false where it
    // cannot tell (off X11).
    static bool hasKeyboardFocus(QWindow* window);
    // The key-position code of the letter or digit that an X keycode (QKeyEvent's native scan
    // code) types without modifiers; none for other keys or off X11. For recording shortcuts.
    static std::optional<quint32> keyCodeForScanCode(quint32 scanCode);
    // Types the paste keystroke into other windows; one that says why it cannot wherever
    // the desktop lets no application do that (Wayland without virtual keyboards).
    std::unique_ptr<PasteSender> makePasteSender() const;

signals:
    // The board published a new snapshot, so the application can poll at once.
    void boardChanged();
    // The selection board published a new snapshot while watched.
    void selectionChanged();
    // A drag began in another application, so the drop panel can offer itself; only X11
    // tells of drags elsewhere.
    void dragStarted();
    // The frontmost application changed (X11; a Wayland session never tells).
    void frontmostChanged();

private:
    explicit PlatformSession(SessionProbe probe);
    // Keeps the primary selection's board and forwards its snapshots while watched.
    template <class Board> void adoptSelection(std::unique_ptr<Board> board);
    // Puts what is on the clipboard on the primary selection too, for terminals that
    // paste only that by key; false when it could not.
    bool offerClipboardAsSelection() const;

    SessionProbe m_probe;
    std::unique_ptr<Clipboard> m_board;
    std::unique_ptr<Clipboard> m_selectionBoard;
    std::function<void(bool)> m_watchSelection;
    bool m_selectionWatched = false;
    std::unique_ptr<DesktopIdentity> m_desktop;
    bool m_changesSignalled = false;
};

} // namespace brimlet
