// SPDX-License-Identifier: MIT
#include "model/SearchWorker.h"

namespace brimlet {

SearchWorker::SearchWorker(std::unique_ptr<HistorySearch> search, Done done)
    : m_search(std::move(search))
    , m_done(std::move(done))
    , m_thread([this] { run(); })
{
}

SearchWorker::~SearchWorker()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_pending.reset();
        if (m_running != 0)
            m_search->interrupt();
    }
    m_wake.notify_all();
    m_thread.join();
}

void SearchWorker::request(std::uint64_t generation, const QString& search)
{
    {
        const std::lock_guard lock(m_mutex);
        m_latest = generation;
        m_pending.emplace(generation, search);
        interruptStaleLocked();
    }
    m_wake.notify_all();
}

void SearchWorker::cancel(std::uint64_t generation)
{
    const std::lock_guard lock(m_mutex);
    m_latest = generation;
    m_pending.reset();
    interruptStaleLocked();
}

void SearchWorker::interruptStaleLocked()
{
    if (m_running != 0 && m_running != m_latest) {
        // The interrupt may land on the next search instead, if that starts first; run()
        // counts interrupts and repeats a newest search that one of them ended.
        ++m_interrupts;
        m_search->interrupt();
    }
}

void SearchWorker::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || m_pending; });
        if (m_stopping)
            return;
        auto [generation, text] = std::move(*m_pending);
        m_pending.reset();
        m_running = generation;
        std::optional<Result<QList<Clip>>> result;
        for (;;) {
            const std::uint64_t interruptsBefore = m_interrupts;
            lock.unlock();
            result.emplace(m_search->list(text));
            lock.lock();
            const bool hitByStaleInterrupt = !result->ok() && m_interrupts != interruptsBefore;
            if (!hitByStaleInterrupt || generation != m_latest || m_stopping)
                break;
        }
        m_running = 0;
        if (generation != m_latest || m_stopping)
            continue;
        // Reported without the lock, so a request from the callback's receiver never waits.
        lock.unlock();
        m_done(generation, std::move(*result));
        lock.lock();
    }
}

} // namespace brimlet
