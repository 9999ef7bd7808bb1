// SPDX-License-Identifier: MIT
#pragma once

#include "capture/Clipboard.h"
#include "capture/MimeMapping.h"

#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace brimlet {

// What a board shows the main thread between two owner changes. Never changed once
// published: a newer state is a new snapshot.
struct BoardSnapshot {
    qint64 changeCount = 0;
    std::optional<QStringList> types;
    PasteboardItems items;
    std::optional<NotTaken> notTaken;
};

// The hand-over of snapshots from a board's own thread to the main thread: the latest
// snapshot behind a lock, its count readable without one, so a poll never waits on the
// board's thread for more than a pointer copy. Our own writes are published by the main
// thread at once, ahead of the board's thread taking them; until it has, whatever that
// thread fetched is older than the write and is dropped instead of replacing it.
class PublishedSnapshot final {
public:
    // published is called on the publishing thread after each snapshot.
    explicit PublishedSnapshot(std::function<void()> published)
        : m_published(std::move(published))
        , m_snapshot(std::make_shared<const BoardSnapshot>())
    {
    }

    // The latest snapshot; never null.
    std::shared_ptr<const BoardSnapshot> snapshot() const
    {
        std::lock_guard lock(m_mutex);
        return m_snapshot;
    }

    // The latest snapshot's count.
    qint64 changeCount() const { return m_count.load(); }

    // The number of our latest published write; 0 before the first.
    quint64 writes() const { return m_writes.load(); }

    // Publishes content as the new snapshot and returns its count; movesCount false keeps
    // the count, present false publishes an unreadable board.
    qint64 publish(MappedContent content, bool movesCount, bool present = true)
    {
        qint64 count = 0;
        {
            std::lock_guard lock(m_mutex);
            count = replace(std::move(content), movesCount, present);
        }
        notify();
        return count;
    }

    // Publishes our own write as the new snapshot, moving the count, and returns the
    // write's number for the board's thread to take.
    quint64 publishWrite(MappedContent content)
    {
        quint64 write = 0;
        {
            std::lock_guard lock(m_mutex);
            replace(std::move(content), true, true);
            write = ++m_writes;
        }
        notify();
        return write;
    }

    // Publishes what the board's thread fetched, unless a write newer than taken (the
    // latest write that thread has taken) was published meanwhile.
    void publishFetched(MappedContent content, bool movesCount, quint64 taken)
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_writes.load() != taken)
                return;
            replace(std::move(content), movesCount, true);
        }
        notify();
    }

private:
    qint64 replace(MappedContent content, bool movesCount, bool present)
    {
        const qint64 count = movesCount ? m_count.load() + 1 : m_count.load();
        auto next = std::make_shared<BoardSnapshot>();
        next->changeCount = count;
        if (present)
            next->types = std::move(content.types);
        next->items = std::move(content.items);
        next->notTaken = std::move(content.notTaken);
        m_snapshot = std::move(next);
        m_count = count;
        return count;
    }

    void notify()
    {
        if (m_published)
            m_published();
    }

    std::function<void()> m_published;
    mutable std::mutex m_mutex;
    std::shared_ptr<const BoardSnapshot> m_snapshot;
    std::atomic<qint64> m_count{0};
    std::atomic<quint64> m_writes{0};
};

} // namespace brimlet
