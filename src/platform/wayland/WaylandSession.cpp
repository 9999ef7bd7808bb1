// SPDX-License-Identifier: MIT
#include "platform/wayland/WaylandSession.h"

#include "platform/wayland/PortalHotKeyRegistrar.h"
#include "platform/wayland/VirtualKeyboardPaste.h"
#include "platform/wayland/WaylandClipboard.h"
#include "session/AnonymousDesktop.h"
#include "session/DeniedClipboard.h"

namespace brimlet {

WaylandSession::WaylandSession(SessionProbe probe)
    : PlatformSession(std::move(probe))
    , m_desktop(std::make_unique<AnonymousDesktop>())
{
    if (this->probe().access != ClipboardAccess::standard) {
        m_board = std::make_unique<DeniedClipboard>();
        return;
    }
    auto board = std::make_unique<WaylandClipboard>();
    // A compositor that went away since the probe leaves the board denied on its own.
    board->start();
    announceChanges(*board);
    m_changesSignalled = board->access() != ClipboardAccess::denied;
    m_board = std::move(board);
    // Compositors without a primary selection (a wlr binding before version 2) have none.
    auto selection = std::make_unique<WaylandClipboard>(Selection::primary);
    if (selection->start())
        adoptSelection(std::move(selection));
}

WaylandSession::~WaylandSession() = default;

Clipboard& WaylandSession::board() const
{
    return *m_board;
}

const DesktopIdentity& WaylandSession::desktop() const
{
    return *m_desktop;
}

std::unique_ptr<HotKeyRegistrar> WaylandSession::makeHotKeyRegistrar() const
{
    return std::make_unique<PortalHotKeyRegistrar>();
}

std::unique_ptr<PasteSender> WaylandSession::makePasteSender() const
{
    return std::make_unique<VirtualKeyboardPaste>();
}

} // namespace brimlet
