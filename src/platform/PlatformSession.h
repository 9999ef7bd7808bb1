// SPDX-License-Identifier: MIT
#pragma once

#include "capture/Clipboard.h"
#include "capture/FrontmostApp.h"
#include "capture/RunningApplications.h"
#include "shortcut/HotKeyRegistrar.h"

#include <QObject>
#include <QString>

#include <memory>

namespace brimlet {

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
    const DesktopIdentity& desktop() const { return *m_desktop; }
    // A hot-key service for this session; one per process.
    std::unique_ptr<HotKeyRegistrar> makeHotKeyRegistrar() const;

signals:
    // The board published a new snapshot, so the application can poll at once.
    void boardChanged();

private:
    explicit PlatformSession(SessionProbe probe);

    SessionProbe m_probe;
    std::unique_ptr<Clipboard> m_board;
    std::unique_ptr<DesktopIdentity> m_desktop;
};

} // namespace brimlet
