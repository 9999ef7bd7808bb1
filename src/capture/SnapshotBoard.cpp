// SPDX-License-Identifier: MIT
#include "capture/SnapshotBoard.h"

#include "capture/PublishedSnapshot.h"

namespace brimlet {

// Serves main-thread reads from the engine's latest published snapshot, so a read never waits on
// another program. Writes go to the engine, which answers them later by number. Those answers come
// back through queued calls to the board's thread, where writeAnswered settles the refused handler
// and the callbacks held in m_waiters. Since that state is touched on one thread, it needs no
// lock.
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
    // One snapshot is held for both steps: a second fetch could pair the types of one publication
    // with the items of another.
    const std::shared_ptr<const BoardSnapshot> snapshot = engine().snapshots().snapshot();
    if (!snapshot->types)
        return std::nullopt;
    return snapshot->items;
}

std::optional<NotTaken> SnapshotBoard::notTaken() const
{
    if (!m_started)
        return std::nullopt;
    return engine().snapshots().snapshot()->notTaken;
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
    // 0 stands for no write to wait for, so whenWriteAnswered then answers at once.
    m_lastWrite = write.value_or(0);
    return write.has_value();
}

void SnapshotBoard::setWriteRefusedHandler(std::function<void()> refused)
{
    m_refused = std::move(refused);
}

void SnapshotBoard::setExcludedIds(const QSet<QString>& ids)
{
    engine().setExcludedIds(ids);
}

void SnapshotBoard::whenWriteAnswered(QObject* context, std::function<void(bool held)> answered)
{
    if (m_lastWrite == 0 || m_answered >= m_lastWrite) {
        answered(m_lastWrite == 0 || m_answered > m_lastWrite || m_answeredHeld);
        return;
    }
    // Whether a context was given is stored apart, because a QPointer that has gone null looks the
    // same as one that never had an object.
    m_waiters.push_back({m_lastWrite, context != nullptr, QPointer<QObject>(context), std::move(answered)});
}

bool SnapshotBoard::settleChanges(int limitMs)
{
    return !m_started || engine().settleChanges(limitMs);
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

std::function<void(quint64, bool)> SnapshotBoard::answeredOnThisThread()
{
    const auto queued = callsOnThreadOf(*this);
    return [queued](quint64 write, bool held) {
        queued([write, held](SnapshotBoard& board) { board.writeAnswered(write, held); });
    };
}

void SnapshotBoard::writeAnswered(quint64 write, bool held)
{
    // An answer older than the newest one seen must not overwrite its result.
    if (write >= m_answered) {
        m_answered = write;
        m_answeredHeld = held;
    }
    if (!held && write == m_lastWrite && m_refused)
        m_refused();
    // Taken out first: an answer may write again, or wait again.
    std::vector<Waiter> due;
    // An answer settles older writes too: with waiters for 3, 4 and 6, answer 4 takes out 3 and 4
    // and leaves 6.
    for (auto waiter = m_waiters.begin(); waiter != m_waiters.end();) {
        if (waiter->write <= write) {
            due.push_back(std::move(*waiter));
            waiter = m_waiters.erase(waiter);
        } else {
            ++waiter;
        }
    }
    for (Waiter& waiter : due) {
        // Checked just before each call, as an earlier callback may have destroyed this context.
        if (!waiter.bound || waiter.context)
            waiter.answered(held);
    }
}

} // namespace brimlet
