// SPDX-License-Identifier: MIT
#include "platform/PlatformSession.h"

#include "capture/DeniedAccess.h"
#include "desktop/DesktopEntries.h"
#include "desktop/PasteSender.h"
#include "platform/DeniedClipboard.h"
#include "platform/wayland/PortalHotKeyRegistrar.h"
#include "platform/wayland/VirtualKeyboardPaste.h"
#include "platform/wayland/WaylandClipboard.h"
#include "platform/x11/X11Clipboard.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11HotKeyRegistrar.h"
#include "platform/x11/X11PasteSender.h"
#include "platform/x11/X11WindowHints.h"

namespace brimlet {

namespace {

bool environmentSet(const char* name)
{
    return !qEnvironmentVariableIsEmpty(name);
}

// What a Wayland session tells a client about other applications: nothing. An app id an
// offer names still stands for the desktop entries whose windows report it.
class AnonymousDesktop final : public DesktopIdentity {
public:
    FrontmostApp frontmostApplication() const override { return {}; }
    std::optional<QString> localizedName(const QString&) const override { return std::nullopt; }
    QStringList aliases(const QString& bundleIdentifier) const override
    {
        return DesktopEntries::fromEnvironment().idsForWindow({bundleIdentifier});
    }
};

class X11DesktopIdentity final : public DesktopIdentity {
public:
    X11Desktop& desktop() { return m_desktop; }
    FrontmostApp frontmostApplication() const override { return m_desktop.frontmostApplication(); }
    std::optional<QString> localizedName(const QString& bundleIdentifier) const override
    {
        return m_desktop.localizedName(bundleIdentifier);
    }
    QStringList aliases(const QString& bundleIdentifier) const override { return m_desktop.aliases(bundleIdentifier); }

private:
    X11Desktop m_desktop;
};

// Where no window can be typed into: never pastes, and says why.
class NoPasteSender final : public PasteSender {
public:
    QString unavailableReason() const override { return pasteUnavailableExplanation(); }
    Window activeWindow() const override { return noWindow; }
    void paste(Window, Finished done) override
    {
        if (done) {
            done(PasteOutcome::failed);
        }
    }
};

} // namespace

SessionProbe probeSession()
{
    SessionProbe probe;
    if (environmentSet("WAYLAND_DISPLAY")) {
        probe.kind = SessionKind::wayland;
        if (const std::optional<QString> protocol = waylandDataControlProtocol()) {
            probe.backend = *protocol;
            probe.access = ClipboardAccess::standard;
        } else {
            probe.backend = QStringLiteral("none");
            probe.access = ClipboardAccess::denied;
            probe.reason = deniedAccessExplanation();
        }
    } else if (environmentSet("DISPLAY")) {
        probe.kind = SessionKind::x11;
        probe.backend = QStringLiteral("x11");
        probe.access = ClipboardAccess::standard;
    } else {
        probe.kind = SessionKind::none;
        probe.backend = QStringLiteral("none");
        probe.access = ClipboardAccess::denied;
        probe.reason = QStringLiteral("No graphical session was found.");
    }
    return probe;
}

void chooseQtPlatform()
{
    if (environmentSet("QT_QPA_PLATFORM")) {
        return;
    }
    qputenv("QT_QPA_PLATFORM", environmentSet("WAYLAND_DISPLAY") ? "wayland" : "xcb");
}

PlatformSession::PlatformSession(SessionProbe probe)
    : m_probe(std::move(probe))
{
}

PlatformSession::~PlatformSession() = default;

std::unique_ptr<PlatformSession> PlatformSession::create(const SessionProbe& probe)
{
    std::unique_ptr<PlatformSession> session(new PlatformSession(probe));
    PlatformSession* self = session.get();
    if (probe.kind == SessionKind::x11) {
        auto board = std::make_unique<X11Clipboard>();
        QObject::connect(board.get(), &X11Clipboard::snapshotPublished, self, &PlatformSession::boardChanged);
        QObject::connect(board.get(), &X11Clipboard::dragStarted, self, &PlatformSession::dragStarted);
        session->m_board = std::move(board);
        auto desktop = std::make_unique<X11DesktopIdentity>();
        QObject::connect(&desktop->desktop(), &X11Desktop::frontmostChanged, self, &PlatformSession::frontmostChanged);
        session->m_changesSignalled =
            session->m_board->access() != ClipboardAccess::denied && desktop->desktop().isConnected();
        session->m_desktop = std::move(desktop);
        auto selection = std::make_unique<X11Clipboard>(Selection::primary);
        if (selection->isConnected())
            session->adoptSelection(std::move(selection));
        return session;
    }
    // Wayland tells no client who is frontmost or running; without a session there is
    // nobody to ask either.
    session->m_desktop = std::make_unique<AnonymousDesktop>();
    if (probe.kind == SessionKind::wayland && probe.access == ClipboardAccess::standard) {
        auto board = std::make_unique<WaylandClipboard>();
        // A compositor that went away since the probe leaves the board denied on its own.
        board->start();
        QObject::connect(board.get(), &WaylandClipboard::snapshotPublished, self, &PlatformSession::boardChanged);
        session->m_changesSignalled = board->access() != ClipboardAccess::denied;
        session->m_board = std::move(board);
        // Compositors without a primary selection (a wlr binding before version 2) have none.
        auto selection = std::make_unique<WaylandClipboard>(Selection::primary);
        if (selection->start())
            session->adoptSelection(std::move(selection));
    } else {
        session->m_board = std::make_unique<DeniedClipboard>();
    }
    return session;
}

template <class Board> void PlatformSession::adoptSelection(std::unique_ptr<Board> board)
{
    QObject::connect(board.get(), &Board::snapshotPublished, this, [this] {
        if (m_selectionWatched)
            emit selectionChanged();
    });
    Board* watched = board.get();
    m_watchSelection = [watched](bool on) { watched->setWatched(on); };
    m_selectionBoard = std::move(board);
}

void PlatformSession::setSelectionWatched(bool watched)
{
    if (!m_watchSelection || watched == m_selectionWatched)
        return;
    m_selectionWatched = watched;
    m_watchSelection(watched);
}

std::unique_ptr<HotKeyRegistrar> PlatformSession::makeHotKeyRegistrar() const
{
    if (m_probe.kind == SessionKind::wayland) {
        return std::make_unique<PortalHotKeyRegistrar>();
    }
    return std::make_unique<X11HotKeyRegistrar>();
}

std::optional<bool> PlatformSession::pointerButtonsDown() const
{
    const auto* board = dynamic_cast<const X11Clipboard*>(m_board.get());
    return board ? board->pointerButtonsDown() : std::nullopt;
}

void PlatformSession::setSkipTaskbar(QWindow* window)
{
    brimlet::setSkipTaskbar(window);
}

bool PlatformSession::hasKeyboardFocus(QWindow* window)
{
    return brimlet::hasKeyboardFocus(window);
}

std::optional<quint32> PlatformSession::keyCodeForScanCode(quint32 scanCode)
{
    return brimlet::keyCodeForScanCode(scanCode);
}

std::unique_ptr<PasteSender> PlatformSession::makePasteSender() const
{
    switch (m_probe.kind) {
    case SessionKind::x11:
        return std::make_unique<X11PasteSender>([this] { return offerClipboardAsSelection(); });
    case SessionKind::wayland:
        return std::make_unique<VirtualKeyboardPaste>();
    case SessionKind::none:
        break;
    }
    return std::make_unique<NoPasteSender>();
}

bool PlatformSession::offerClipboardAsSelection() const
{
    // The clip was just written to the clipboard: its items are our own, served from memory.
    const std::optional<PasteboardItems> items = m_board->pasteboardItems();
    if (!m_selectionBoard || !items || items->isEmpty()) {
        return false;
    }
    m_selectionBoard->prepareForNewContents();
    // The keys go out next: the terminal must find both takeovers made (a round trip each).
    constexpr int takeoverMs = 500;
    return m_selectionBoard->writeObjects(*items) && m_selectionBoard->settleWrite(takeoverMs) &&
           m_board->settleWrite(takeoverMs);
}

} // namespace brimlet
