// SPDX-License-Identifier: MIT
#pragma once

#include "session/PlatformSession.h"

#include <memory>

namespace brimlet {

class X11Clipboard;
class X11DesktopIdentity;
class X11WindowSystem;

// An X11 session: the CLIPBOARD and PRIMARY boards, the active window's application, key
// grabs on the root window, XTest for the paste keystroke and the window manager's hints.
class X11Session final : public PlatformSession {
public:
    explicit X11Session(SessionProbe probe);
    ~X11Session() override;

    Clipboard& board() const override;
    const DesktopIdentity& desktop() const override;
    bool changesSignalled() const override { return m_changesSignalled; }
    std::unique_ptr<HotKeyRegistrar> makeHotKeyRegistrar() const override;
    std::unique_ptr<PasteSender> makePasteSender() const override;
    std::optional<bool> pointerButtonsDown() const override;
    const WindowSystem& windows() const override;

private:
    // Puts what is on the clipboard on the primary selection too, for terminals that
    // paste only that by key; offered hears, on the main thread, whether both selections
    // are ours now (never once context is gone).
    void offerClipboardAsSelection(QObject* context, std::function<void(bool)> offered) const;

    std::unique_ptr<X11Clipboard> m_board;
    std::unique_ptr<X11DesktopIdentity> m_desktop;
    std::unique_ptr<X11WindowSystem> m_windows;
    bool m_changesSignalled = false;
};

} // namespace brimlet
