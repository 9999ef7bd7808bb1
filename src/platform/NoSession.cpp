// SPDX-License-Identifier: MIT
#include "platform/NoSession.h"

#include "capture/DeniedAccess.h"
#include "desktop/PasteSender.h"
#include "platform/x11/X11HotKeyRegistrar.h"
#include "session/AnonymousDesktop.h"
#include "session/DeniedClipboard.h"

namespace brimlet {

namespace {

// Where no window can be typed into: never pastes, and says why.
class NoPasteSender final : public PasteSender {
public:
    UserText unavailableReason() const override { return pasteUnavailableExplanation(); }
    Window activeWindow() const override { return noWindow; }
    void paste(Window, Finished done) override
    {
        if (done) {
            done(PasteOutcome::failed);
        }
    }
};

} // namespace

NoSession::NoSession(SessionProbe probe)
    : PlatformSession(std::move(probe))
    , m_board(std::make_unique<DeniedClipboard>())
    , m_desktop(std::make_unique<AnonymousDesktop>())
{
}

NoSession::~NoSession() = default;

Clipboard& NoSession::board() const
{
    return *m_board;
}

const DesktopIdentity& NoSession::desktop() const
{
    return *m_desktop;
}

std::unique_ptr<HotKeyRegistrar> NoSession::makeHotKeyRegistrar() const
{
    // Reports the service unavailable without an X display.
    return std::make_unique<X11HotKeyRegistrar>();
}

std::unique_ptr<PasteSender> NoSession::makePasteSender() const
{
    return std::make_unique<NoPasteSender>();
}

} // namespace brimlet
