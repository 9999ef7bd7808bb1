// SPDX-License-Identifier: MIT
#include "platform/x11/X11Clipboard.h"

#include "platform/x11/ClipboardEngine.h"

namespace brimlet {

X11Clipboard::X11Clipboard(QObject* parent)
    : X11Clipboard(Selection::clipboard, parent)
{
}

X11Clipboard::X11Clipboard(Selection selection, QObject* parent)
    : SnapshotBoard(parent)
    , m_engine(
          std::make_unique<ClipboardEngine>(publishedOnThisThread(), answeredOnThisThread(), EngineTiming{}, selection))
{
    // Must precede start: an engine is watched from its start unless told otherwise, and PRIMARY's
    // owners would be asked at once.
    m_engine->setWatched(selection == Selection::clipboard);
    // Drags are the clipboard board's to report; a second watcher would report each twice.
    if (selection == Selection::clipboard) {
        // The drag callback runs on the engine's thread, so the signal is emitted through a call
        // queued to the board's thread.
        const auto queued = callsOnThreadOf(*this);
        m_engine->watchDrags([queued] { queued([](X11Clipboard& board) { emit board.dragStarted(); }); });
    }
    setStarted(m_engine->start());
}

X11Clipboard::~X11Clipboard() = default;

std::optional<bool> X11Clipboard::pointerButtonsDown() const
{
    // None means the state is unknown, unlike false, which means no button is held.
    return isStarted() ? m_engine->pointerButtonsDown() : std::nullopt;
}

bool X11Clipboard::isConnected() const
{
    return isStarted();
}

BoardEngine& X11Clipboard::engine() const
{
    return *m_engine;
}

} // namespace brimlet
