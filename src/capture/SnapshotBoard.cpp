// SPDX-License-Identifier: MIT
#include "capture/SnapshotBoard.h"

#include "capture/PublishedSnapshot.h"

namespace brimlet {

qint64 SnapshotBoard::changeCount() const
{
    return engine().snapshots().changeCount();
}

std::optional<QStringList> SnapshotBoard::types() const
{
    if (!m_started)
        return std::nullopt;
    return engine().snapshots().snapshot()->types;
}

std::optional<PasteboardItems> SnapshotBoard::pasteboardItems() const
{
    if (!m_started)
        return std::nullopt;
    const std::shared_ptr<const BoardSnapshot> snapshot = engine().snapshots().snapshot();
    if (!snapshot->types)
        return std::nullopt;
    return snapshot->items;
}

ClipboardAccess SnapshotBoard::access() const
{
    // A lost connection leaves nothing to read: the same as none at all.
    return m_started && engine().isRunning() ? ClipboardAccess::standard : ClipboardAccess::denied;
}

qint64 SnapshotBoard::prepareForNewContents()
{
    return engine().clear();
}

bool SnapshotBoard::writeObjects(const PasteboardItems& items)
{
    QList<OfferedType> offered = MimeMapping::served(items);
    if (!m_started || offered.isEmpty())
        return false;
    const std::optional<quint64> write = engine().own(std::move(offered), MimeMapping::copied(items));
    m_lastWrite = write.value_or(0);
    return write.has_value();
}

void SnapshotBoard::setWriteRefusedHandler(std::function<void()> refused)
{
    m_refused = std::move(refused);
}

bool SnapshotBoard::settleWrite(int limitMs)
{
    return m_lastWrite == 0 || engine().waitAnswered(m_lastWrite, limitMs);
}

void SnapshotBoard::setWatched(bool watched)
{
    engine().setWatched(watched);
}

std::function<void()> SnapshotBoard::publishedOnThisThread()
{
    const auto queued = callsOnThreadOf(*this);
    return [queued] { queued([](SnapshotBoard& board) { emit board.snapshotPublished(); }); };
}

std::function<void(quint64)> SnapshotBoard::refusedOnThisThread()
{
    const auto queued = callsOnThreadOf(*this);
    return [queued](quint64 write) { queued([write](SnapshotBoard& board) { board.writeRefused(write); }); };
}

void SnapshotBoard::writeRefused(quint64 write)
{
    if (write == m_lastWrite && m_refused)
        m_refused();
}

} // namespace brimlet
