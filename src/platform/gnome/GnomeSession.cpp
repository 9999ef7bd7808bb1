// SPDX-License-Identifier: MIT
#include "platform/gnome/GnomeSession.h"

#include "platform/gnome/ShellBridge.h"
#include "platform/gnome/ShellClipboard.h"
#include "platform/gnome/ShellDesktop.h"
#include "platform/gnome/ShellHotKeyRegistrar.h"
#include "platform/gnome/ShellPasteSender.h"

namespace brimlet {

namespace {

// How long the start waits for the extension to connect; it answers within milliseconds.
constexpr int connectLimitMs = 2000;

} // namespace

// The bridge starts first because both clipboards and the desktop are built on it. start() may
// block for up to connectLimitMs. Its result is dropped: the session is made whether or not the
// extension connected, and current() reads the state afresh.
GnomeSession::GnomeSession(SessionProbe probe)
    : PlatformSession(std::move(probe))
    , m_bridge(std::make_unique<ShellBridge>())
{
    m_bridge->start(connectLimitMs);
    m_board = std::make_unique<ShellClipboard>(*m_bridge, Selection::clipboard);
    m_desktop = std::make_unique<ShellDesktop>(*m_bridge);
    announceChanges(*m_board);
    adoptSelection(std::make_unique<ShellClipboard>(*m_bridge, Selection::primary));
}

GnomeSession::~GnomeSession() = default;

Clipboard& GnomeSession::board() const
{
    return *m_board;
}

const DesktopIdentity& GnomeSession::desktop() const
{
    return *m_desktop;
}

// Keeps the kind and backend of probe() but works out access and reason from the bridge's present
// state, so a shell that quits turns standard into denied here.
SessionProbe GnomeSession::current() const
{
    SessionProbe now = probe();
    now.access = m_bridge->isConnected() ? ClipboardAccess::standard : ClipboardAccess::denied;
    now.reason = shellBridgeExplanation(m_bridge->state()).english();
    return now;
}

bool GnomeSession::changesSignalled() const
{
    return m_bridge->isConnected();
}

std::unique_ptr<HotKeyRegistrar> GnomeSession::makeHotKeyRegistrar() const
{
    return std::make_unique<ShellHotKeyRegistrar>(*m_bridge);
}

std::unique_ptr<PasteSender> GnomeSession::makePasteSender() const
{
    return std::make_unique<ShellPasteSender>(*m_bridge);
}

std::optional<SessionProbe> probeGnomeShell()
{
    // None lets probeSession fall through to its denied Wayland answer.
    if (!gnomeShellRunning())
        return std::nullopt;
    SessionProbe probe;
    probe.kind = SessionKind::gnome;
    probe.backend = QStringLiteral("gnome-shell");
    // A disabled extension, for example, gives denied access and the text that it is turned off;
    // the kind is gnome all the same, so a GnomeSession is still built.
    const ShellBridge::State state = installedExtensionState();
    probe.access = state == ShellBridge::State::connected ? ClipboardAccess::standard : ClipboardAccess::denied;
    probe.reason = shellBridgeExplanation(state).english();
    return probe;
}

} // namespace brimlet
