// SPDX-License-Identifier: MIT
#pragma once

#include "session/PlatformSession.h"

#include <memory>

namespace brimlet {

class ShellBridge;
class ShellClipboard;
class ShellDesktop;

// GNOME's Wayland session, where Mutter offers no data-control protocol: the clipboard, the
// primary selection, the hot key and the paste keystroke all go through the Brimlet
// extension in GNOME Shell. Without it the board is denied and says why.
class GnomeSession final : public PlatformSession {
public:
    explicit GnomeSession(SessionProbe probe);
    ~GnomeSession() override;

    Clipboard& board() const override;
    const DesktopIdentity& desktop() const override;
    bool changesSignalled() const override;
    SessionProbe current() const override;
    std::unique_ptr<HotKeyRegistrar> makeHotKeyRegistrar() const override;
    std::unique_ptr<PasteSender> makePasteSender() const override;

private:
    std::unique_ptr<ShellBridge> m_bridge;
    std::unique_ptr<ShellClipboard> m_board;
    std::unique_ptr<ShellDesktop> m_desktop;
};

// What a GNOME Wayland session offers, asked of GNOME Shell on the session bus; none when
// GNOME Shell is not running.
std::optional<SessionProbe> probeGnomeShell();

} // namespace brimlet
