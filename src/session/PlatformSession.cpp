// SPDX-License-Identifier: MIT
#include "session/PlatformSession.h"

#include "capture/SnapshotBoard.h"

namespace brimlet {

// Holds the session's probe and relays snapshot signals from its boards as signals of its own. The
// clipboard board is only connected here, while the selection board is owned here and its signals
// pass only while it is watched.
PlatformSession::PlatformSession(SessionProbe probe)
    : m_probe(std::move(probe))
{
}

PlatformSession::~PlatformSession() = default;

Clipboard* PlatformSession::selectionBoard() const
{
    return m_selectionBoard.get();
}

void PlatformSession::announceChanges(SnapshotBoard& board)
{
    connect(&board, &SnapshotBoard::snapshotPublished, this, &PlatformSession::boardChanged);
}

void PlatformSession::adoptSelection(std::unique_ptr<SnapshotBoard> board)
{
    connect(board.get(), &SnapshotBoard::snapshotPublished, this, [this] {
        if (m_selectionWatched)
            emit selectionChanged();
    });
    m_selectionBoard = std::move(board);
}

void PlatformSession::setSelectionWatched(bool watched)
{
    // Without a selection board the request is dropped, not remembered for a later adoptSelection.
    if (!m_selectionBoard || watched == m_selectionWatched)
        return;
    m_selectionWatched = watched;
    m_selectionBoard->setWatched(watched);
}

} // namespace brimlet
