// SPDX-License-Identifier: MIT
#include "platform/wayland/WaylandClipboard.h"

#include "platform/wayland/DataControlEngine.h"

namespace brimlet {

// Puts one Wayland selection behind the SnapshotBoard interface by delegating to a
// DataControlEngine built along with the board; start() must succeed before protocolName() asks
// the engine for a name.
WaylandClipboard::WaylandClipboard(QObject* parent)
    : WaylandClipboard(Selection::clipboard, parent)
{
}

WaylandClipboard::WaylandClipboard(Selection selection, QObject* parent)
    : SnapshotBoard(parent)
    , m_engine(std::make_unique<DataControlEngine>(publishedOnThisThread(), answeredOnThisThread(), DataControlTiming{},
                                                   selection))
{
    // Set before start() can run: true for the regular clipboard, false for any other selection.
    m_engine->setWatched(selection == Selection::clipboard);
}

WaylandClipboard::~WaylandClipboard() = default;

bool WaylandClipboard::start()
{
    // Once started, repeated calls leave the engine alone; after a failed start the next call
    // tries again.
    if (!isStarted())
        setStarted(m_engine->start());
    return isStarted();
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
