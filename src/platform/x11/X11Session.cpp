// SPDX-License-Identifier: MIT
#include "platform/x11/X11Session.h"

#include "platform/x11/X11Clipboard.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11HotKeyRegistrar.h"
#include "platform/x11/X11PasteSender.h"
#include "platform/x11/X11WindowHints.h"

namespace brimlet {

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

X11Session::X11Session(SessionProbe probe)
    : PlatformSession(std::move(probe))
    , m_board(std::make_unique<X11Clipboard>())
    , m_desktop(std::make_unique<X11DesktopIdentity>())
    , m_windows(std::make_unique<X11WindowSystem>())
{
    announceChanges(*m_board);
    connect(m_board.get(), &X11Clipboard::dragStarted, this, &PlatformSession::dragStarted);
    connect(&m_desktop->desktop(), &X11Desktop::frontmostChanged, this, &PlatformSession::frontmostChanged);
    m_changesSignalled = m_board->access() != ClipboardAccess::denied && m_desktop->desktop().isConnected();
    auto selection = std::make_unique<X11Clipboard>(Selection::primary);
    if (selection->isConnected())
        adoptSelection(std::move(selection));
}

X11Session::~X11Session() = default;

Clipboard& X11Session::board() const
{
    return *m_board;
}

const DesktopIdentity& X11Session::desktop() const
{
    return *m_desktop;
}

std::unique_ptr<HotKeyRegistrar> X11Session::makeHotKeyRegistrar() const
{
    return std::make_unique<X11HotKeyRegistrar>();
}

std::unique_ptr<PasteSender> X11Session::makePasteSender() const
{
    return std::make_unique<X11PasteSender>([this] { return offerClipboardAsSelection(); });
}

std::optional<bool> X11Session::pointerButtonsDown() const
{
    return m_board->pointerButtonsDown();
}

const WindowSystem& X11Session::windows() const
{
    return *m_windows;
}

bool X11Session::offerClipboardAsSelection() const
{
    // The clip was just written to the clipboard: its items are our own, served from memory.
    Clipboard* selection = selectionBoard();
    const std::optional<PasteboardItems> items = m_board->pasteboardItems();
    if (!selection || !items || items->isEmpty()) {
        return false;
    }
    selection->prepareForNewContents();
    // The keys go out next: the terminal must find both takeovers made (a round trip each).
    constexpr int takeoverMs = 500;
    return selection->writeObjects(*items) && selection->settleWrite(takeoverMs) && m_board->settleWrite(takeoverMs);
}

} // namespace brimlet
