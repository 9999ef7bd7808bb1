// SPDX-License-Identifier: MIT
#include "platform/wayland/WaylandClipboard.h"

#include "platform/wayland/DataControlEngine.h"

namespace brimlet {

WaylandClipboard::WaylandClipboard(QObject* parent)
    : WaylandClipboard(Selection::clipboard, parent)
{
}

WaylandClipboard::WaylandClipboard(Selection selection, QObject* parent)
    : QObject(parent)
{
    // The engine calls back on its own thread; the board hears of it on ours.
    const auto queued = callsOnThreadOf(*this);
    m_engine = std::make_unique<DataControlEngine>(
        [queued] { queued([](WaylandClipboard& board) { emit board.snapshotPublished(); }); },
        [queued](quint64 write) { queued([write](WaylandClipboard& board) { board.writeRefused(write); }); },
        DataControlTiming{}, selection);
    m_engine->setWatched(selection == Selection::clipboard);
}

WaylandClipboard::~WaylandClipboard() = default;

bool WaylandClipboard::start()
{
    if (!isStarted())
        setStarted(m_engine->start());
    return isStarted();
}

void WaylandClipboard::setWatched(bool watched)
{
    m_engine->setWatched(watched);
}

QString WaylandClipboard::protocolName() const
{
    return isStarted() ? m_engine->protocolName() : QString();
}

BoardEngine& WaylandClipboard::engine() const
{
    return *m_engine;
}

std::optional<QString> waylandDataControlProtocol()
{
    return probeDataControl();
}

} // namespace brimlet
