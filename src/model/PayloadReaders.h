// SPDX-License-Identifier: MIT
#pragma once

#include "store/HistoryStore.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace brimlet {

// Read-only connections to one store's file, so pool threads can read a clip's content
// without the main thread. Each read borrows a free connection, or opens one when all are
// lent and fewer than maxConnections are open, or else waits for one; a connection goes back
// to the list when its read ends. Thread-safe.
class PayloadReaders final {
public:
    // As many as the thumbnail pool has threads: each open connection holds a file handle and
    // SQLite's page cache.
    static constexpr std::size_t maxConnections = 2;

    // Readers of the store's file, opening nothing yet; none for an in-memory store.
    static std::shared_ptr<PayloadReaders> open(const HistoryStore& store);

    PayloadReaders(const PayloadReaders&) = delete;
    PayloadReaders& operator=(const PayloadReaders&) = delete;

    // HistoryStore::serial() of the store these read.
    std::uint64_t storeSerial() const { return m_storeSerial; }
    // The clip's stored content as HistoryStore::payload reads it, on the calling thread.
    Result<std::optional<ClipPayload>> payload(const Clip& clip);

private:
    PayloadReaders(HistoryStore::Opener openReader, std::uint64_t storeSerial);
    std::unique_ptr<HistoryStore> borrow();
    void giveBack(std::unique_ptr<HistoryStore> reader);
    // A borrowed connection that is closed rather than given back.
    void dropOne();

    const std::uint64_t m_storeSerial;
    std::mutex m_mutex;
    // Connections are opened on the reading threads: an open may wait for a lock on the file.
    const HistoryStore::Opener m_openReader;
    std::vector<std::unique_ptr<HistoryStore>> m_free;
    std::size_t m_open = 0; // free and lent
    std::condition_variable m_changed;
};

} // namespace brimlet
