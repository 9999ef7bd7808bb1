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
};

// The hand-over of snapshots from a board's own thread to the main thread: the latest
// snapshot behind a lock, its count readable without one, so a poll never waits on the
// board's thread for more than a pointer copy.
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

    // Publishes content as the new snapshot and returns its count; movesCount false keeps
    // the count (our own write after clear), present false publishes an unreadable board.
    qint64 publish(MappedContent content, bool movesCount, bool present = true)
    {
        qint64 count = 0;
        {
            std::lock_guard lock(m_mutex);
            count = movesCount ? m_count.load() + 1 : m_count.load();
            auto next = std::make_shared<BoardSnapshot>();
            next->changeCount = count;
            if (present)
                next->types = std::move(content.types);
            next->items = std::move(content.items);
            m_snapshot = std::move(next);
            m_count = count;
        }
        if (m_published)
            m_published();
        return count;
    }

private:
    std::function<void()> m_published;
    mutable std::mutex m_mutex;
    std::shared_ptr<const BoardSnapshot> m_snapshot;
    std::atomic<qint64> m_count{0};
};

} // namespace brimlet
