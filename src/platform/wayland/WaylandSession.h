// SPDX-License-Identifier: MIT
#pragma once

#include "session/PlatformSession.h"

#include <memory>

namespace brimlet {

class AnonymousDesktop;

// A Wayland session: the data-control boards where the compositor offers the protocol (a
// denied board otherwise), the portal's global shortcuts and a virtual keyboard for the
// paste keystroke. Wayland tells no client who is frontmost or running.
class WaylandSession final : public PlatformSession {
public:
    explicit WaylandSession(SessionProbe probe);
    ~WaylandSession() override;

    Clipboard& board() const override;
    const DesktopIdentity& desktop() const override;
    bool changesSignalled() const override { return m_changesSignalled; }
    std::unique_ptr<HotKeyRegistrar> makeHotKeyRegistrar() const override;
    std::unique_ptr<PasteSender> makePasteSender() const override;

private:
    std::unique_ptr<Clipboard> m_board;
    std::unique_ptr<AnonymousDesktop> m_desktop;
    bool m_changesSignalled = false;
};

} // namespace brimlet
