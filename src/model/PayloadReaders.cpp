// SPDX-License-Identifier: MIT
#include "model/PayloadReaders.h"

namespace brimlet {

// Lends store connections to reading threads, with m_mutex guarding the free list and the count of
// open ones. A payload read borrows a connection, queries it outside the lock, then either returns
// it to the list or lowers the count; both wake one waiter. The shared_ptr is built with new
// because the constructor is private.
std::shared_ptr<PayloadReaders> PayloadReaders::open(const HistoryStore& store)
{
    HistoryStore::Opener openReader = store.readerOpener();
    if (!openReader)
        return nullptr;
    return std::shared_ptr<PayloadReaders>(new PayloadReaders(std::move(openReader), store.serial()));
}

PayloadReaders::PayloadReaders(HistoryStore::Opener openReader, std::uint64_t storeSerial)
    : m_storeSerial(storeSerial)
    , m_openReader(std::move(openReader))
{
}

Result<std::optional<ClipPayload>> PayloadReaders::payload(const Clip& clip)
{
    std::unique_ptr<HistoryStore> reader = borrow();
    if (!reader)
        return Failure::unavailable;
    Result<std::optional<ClipPayload>> read = reader->payload(clip);
    // A connection that fails may have lost its file; the next read opens a fresh one.
    if (read)
        giveBack(std::move(reader));
    else
        dropOne();
    return read;
}

std::unique_ptr<HistoryStore> PayloadReaders::borrow()
{
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_free.empty() || m_open < maxConnections; });
        if (!m_free.empty()) {
            std::unique_ptr<HistoryStore> reader = std::move(m_free.back());
            m_free.pop_back();
            return reader;
        }
        // The slot is counted before the lock is released, so threads opening at the same time
        // cannot exceed maxConnections. A failed open must hand it back through dropOne, or the
        // slot would be lost for good.
        ++m_open;
    }
    auto opened = m_openReader();
    if (!opened) {
        dropOne();
        return nullptr;
    }
    return std::move(opened).value();
}

void PayloadReaders::giveBack(std::unique_ptr<HistoryStore> reader)
{
    {
        const std::lock_guard lock(m_mutex);
        m_free.push_back(std::move(reader));
    }
    m_changed.notify_one();
}

void PayloadReaders::dropOne()
{
    {
        const std::lock_guard lock(m_mutex);
        --m_open;
    }
    m_changed.notify_one();
}

} // namespace brimlet
