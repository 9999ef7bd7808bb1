// SPDX-License-Identifier: MIT
#include "platform/x11/X11Session.h"

#include "platform/x11/X11Clipboard.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11HotKeyRegistrar.h"
#include "platform/x11/X11PasteSender.h"
#include "platform/x11/X11WindowHints.h"

namespace brimlet {

// Assembles the X11 implementations behind the platform session interface and forwards their
// change signals. The constructor creates the clipboard, desktop and window objects that the
// accessors lend out by reference, while the hot key registrar and the paste sender are made on
// request and belong to the caller. The paste sender gets a callback into the session that copies
// the clipboard's items to the selection board, so the session must still exist whenever that
// callback runs.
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
    // Worked out once, here: signals are relied on only if the clipboard is not denied and the
    // desktop has its connection.
    m_changesSignalled = m_board->access() != ClipboardAccess::denied && m_desktop->desktop().isConnected();
    auto selection = std::make_unique<X11Clipboard>(Selection::primary);
    // Without a connection the board is not adopted and is destroyed when the constructor returns.
    if (selection->isConnected())
        adoptSelection(std::move(selection));
}

// Defined here because the header only forward-declares the member types, and unique_ptr needs
// them complete to delete them.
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
    return std::make_unique<X11PasteSender>([this](QObject* context, std::function<void(bool)> offered) {
        offerClipboardAsSelection(context, std::move(offered));
    });
}

std::optional<bool> X11Session::pointerButtonsDown() const
{
    return m_board->pointerButtonsDown();
}

const WindowSystem& X11Session::windows() const
{
    return *m_windows;
}

void X11Session::offerClipboardAsSelection(QObject* context, std::function<void(bool)> offered) const
{
    // The clip was just written to the clipboard: its items are our own, served from memory.
    Clipboard* selection = selectionBoard();
    const std::optional<PasteboardItems> items = m_board->pasteboardItems();
    // Nothing to offer is answered at once, before this function returns, so the caller must be
    // ready for the answer before it calls.
    if (!selection || !items || items->isEmpty()) {
        offered(false);
        return;
    }
    selection->prepareForNewContents();
    if (!selection->writeObjects(*items)) {
        offered(false);
        return;
    }
    // The keys go out next: the terminal must find both takeovers made (a round trip each).
    Clipboard* clipboard = m_board.get();
    // The answers are chained: the clipboard is asked only after the selection was held, so
    // offered hears true only when both succeeded. The same context guards both waits.
    selection->whenWriteAnswered(context, [clipboard, context, offered](bool held) {
        if (!held) {
            offered(false);
            return;
        }
        clipboard->whenWriteAnswered(context, offered);
    });
}

} // namespace brimlet
