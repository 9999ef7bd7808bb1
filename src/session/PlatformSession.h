// SPDX-License-Identifier: MIT
#pragma once

#include "capture/Clipboard.h"
#include "capture/FrontmostApp.h"
#include "capture/RunningApplications.h"
#include "session/WindowSystem.h"
#include "shortcut/HotKeyRegistrar.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace brimlet {

class PasteSender;
class SnapshotBoard;

// The kind of graphical session the process was started in.
enum class SessionKind { x11, wayland, gnome, none };

// What the session offers for capture, decided once at start.
struct SessionProbe {
    SessionKind kind = SessionKind::none;
    // "x11", the Wayland data-control protocol in use, "gnome-shell", or "none".
    QString backend;
    ClipboardAccess access = ClipboardAccess::denied;
    // Why capture is off; empty when access is standard.
    QString reason;
};

// The desktop's idea of who is frontmost and running, as far as the session tells.
class DesktopIdentity : public RunningApplications {
public:
    // The application of the active window; empty where the session does not tell.
    virtual FrontmostApp frontmostApplication() const = 0;
};

// Everything the running application takes from one kind of desktop, built once at start:
// the clipboard board, the desktop identity, the hot-key service, the paste keystroke and
// the answers about our own windows. Each desktop implements it in its own platform
// folder; the board is `denied` wherever the session cannot be read in the background.
// Main thread.
class PlatformSession : public QObject {
    Q_OBJECT
public:
    ~PlatformSession() override;
    PlatformSession(const PlatformSession&) = delete;
    PlatformSession& operator=(const PlatformSession&) = delete;

    const SessionProbe& probe() const { return m_probe; }
    // What the session offers now: the probe, brought up to date where the desktop's answer
    // can change while we run (GNOME Shell's extension).
    virtual SessionProbe current() const { return m_probe; }
    // The desktop's clipboard as a board.
    virtual Clipboard& board() const = 0;
    // The desktop's primary selection (what selecting text sets) as a board; nullptr where
    // the session has none. Written at any time; read only while watched.
    Clipboard* selectionBoard() const;
    // Starts or stops reading the primary selection's owners (while selected text is kept).
    void setSelectionWatched(bool watched);
    // Who is frontmost and running.
    virtual const DesktopIdentity& desktop() const = 0;
    // Whether boardChanged and frontmostChanged announce every change, so nobody needs to
    // poll; false where the board cannot tell (no connection, capture denied).
    virtual bool changesSignalled() const = 0;
    // A hot-key service for this session; one per process.
    virtual std::unique_ptr<HotKeyRegistrar> makeHotKeyRegistrar() const = 0;
    // Types the paste keystroke into other windows; one that says why it cannot wherever
    // the desktop lets no application do that.
    virtual std::unique_ptr<PasteSender> makePasteSender() const = 0;
    // Whether a pointer button is held now; none where the session does not tell.
    virtual std::optional<bool> pointerButtonsDown() const { return std::nullopt; }
    // The window system's answers about our own windows; by default those of one that
    // tells nothing.
    virtual const WindowSystem& windows() const { return m_silentWindows; }

signals:
    // The board published a new snapshot, so the application can poll at once.
    void boardChanged();
    // The selection board published a new snapshot while watched.
    void selectionChanged();
    // A drag began in another application, so the drop panel can offer itself; only
    // sessions that tell of drags elsewhere emit it.
    void dragStarted();
    // The frontmost application changed, where the session tells.
    void frontmostChanged();

protected:
    explicit PlatformSession(SessionProbe probe);
    // Announces each snapshot the board publishes as boardChanged.
    void announceChanges(SnapshotBoard& board);
    // Keeps the primary selection's board and announces its snapshots while watched.
    void adoptSelection(std::unique_ptr<SnapshotBoard> board);

private:
    SessionProbe m_probe;
    std::unique_ptr<SnapshotBoard> m_selectionBoard;
    bool m_selectionWatched = false;
    WindowSystem m_silentWindows;
};

} // namespace brimlet
