// SPDX-License-Identifier: MIT
#pragma once

#include "store/HistorySearch.h"

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace brimlet {

// Runs history searches on a thread of its own, newest request first: a request supersedes
// the one waiting and interrupts the one running, whose result is never reported. Results
// arrive through `done` on the worker thread, tagged with the request's generation.
class SearchWorker final {
public:
    using Done = std::function<void(std::uint64_t generation, Result<QList<Clip>> clips)>;

    SearchWorker(std::unique_ptr<HistorySearch> search, Done done);
    // Interrupts a running search and waits for the thread; nothing is reported after this.
    ~SearchWorker();
    SearchWorker(const SearchWorker&) = delete;
    SearchWorker& operator=(const SearchWorker&) = delete;

    // Searches for the text; every earlier request is dropped. Generations must grow.
    void request(std::uint64_t generation, const QString& search);
    // Drops every request made so far, running or waiting.
    void cancel(std::uint64_t generation);

private:
    void run();
    // Interrupts the running search unless it is the newest; the lock is held.
    void interruptStaleLocked();

    std::unique_ptr<HistorySearch> m_search;
    Done m_done;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<std::pair<std::uint64_t, QString>> m_pending;
    std::uint64_t m_latest = 0;
    std::uint64_t m_running = 0; // 0 when idle
    std::uint64_t m_interrupts = 0;
    bool m_stopping = false;
    std::thread m_thread; // last: started once everything above exists
};

} // namespace brimlet
