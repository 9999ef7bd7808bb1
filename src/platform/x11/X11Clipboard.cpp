// SPDX-License-Identifier: MIT
#include "platform/x11/X11Clipboard.h"

#include "platform/x11/ClipboardEngine.h"

namespace brimlet {

X11Clipboard::X11Clipboard(QObject* parent)
    : X11Clipboard(Selection::clipboard, parent)
{
}

X11Clipboard::X11Clipboard(Selection selection, QObject* parent)
    : QObject(parent)
{
    // The engine calls back on its own thread; the board hears of it on ours.
    const auto queued = callsOnThreadOf(*this);
    m_engine = std::make_unique<ClipboardEngine>(
        [queued] { queued([](X11Clipboard& board) { emit board.snapshotPublished(); }); },
        [queued](quint64 write) { queued([write](X11Clipboard& board) { board.writeRefused(write); }); },
        EngineTiming{}, selection);
    m_engine->setWatched(selection == Selection::clipboard);
    // Drags are the clipboard board's to report; a second watcher would report each twice.
    if (selection == Selection::clipboard)
        m_engine->watchDrags([queued] { queued([](X11Clipboard& board) { emit board.dragStarted(); }); });
    setStarted(m_engine->start());
}

X11Clipboard::~X11Clipboard() = default;

std::optional<bool> X11Clipboard::pointerButtonsDown() const
{
    return isStarted() ? m_engine->pointerButtonsDown() : std::nullopt;
}

void X11Clipboard::setWatched(bool watched)
{
    m_engine->setWatched(watched);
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
