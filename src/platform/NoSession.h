// SPDX-License-Identifier: MIT
#pragma once

#include "session/PlatformSession.h"

#include <memory>

namespace brimlet {

class AnonymousDesktop;
class DeniedClipboard;

// No graphical session: a denied board, nobody frontmost, and nothing typed anywhere.
class NoSession final : public PlatformSession {
public:
    explicit NoSession(SessionProbe probe);
    ~NoSession() override;

    Clipboard& board() const override;
    const DesktopIdentity& desktop() const override;
    bool changesSignalled() const override { return false; }
    std::unique_ptr<HotKeyRegistrar> makeHotKeyRegistrar() const override;
    std::unique_ptr<PasteSender> makePasteSender() const override;

private:
    std::unique_ptr<DeniedClipboard> m_board;
    std::unique_ptr<AnonymousDesktop> m_desktop;
};

} // namespace brimlet
