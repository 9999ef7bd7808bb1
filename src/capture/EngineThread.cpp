// SPDX-License-Identifier: MIT
#include "capture/EngineThread.h"

namespace brimlet {

// Runs a given loop on its own thread and passes it writes through a queue. A write's content is
// published first, and the number this yields travels with the queued offer and goes back to the
// caller. ThreadedEngine works through the object thread() returns.
EngineThread::EngineThread(std::function<void()> published, std::function<void(quint64, bool)> answered)
    : m_published(std::move(published))
    , m_queue(std::move(answered))
{
}

EngineThread::~EngineThread()
{
    stopThread();
}

void EngineThread::setWatched(bool watched)
{
    m_watched = watched;
    if (m_running)
        m_queue.wake();
}

std::optional<quint64> EngineThread::own(QList<OfferedType> offered, MappedContent content)
{
    if (!m_running)
        return std::nullopt;
    const quint64 write = m_published.publishWrite(std::move(content));
    m_queue.push({std::move(offered), write});
    // A connection lost meanwhile may have refused the queue before this write was in it.
    if (!m_running)
        return std::nullopt;
    return write;
}

bool EngineThread::launch(std::function<void()> loop)
{
    if (!m_queue.open())
        return false;
    // Set before the thread starts: set afterwards, it could overwrite the false of a loop that
    // lost its connection at once.
    m_running = true;
    m_thread = std::thread(std::move(loop));
    return true;
}

void EngineThread::stopThread()
{
    if (!m_thread.joinable())
        return;
    // Set before the wake, so the woken loop finds it; otherwise join could wait forever.
    m_stop = true;
    m_queue.wake();
    m_thread.join();
}

void EngineThread::connectionLost()
{
    // Cleared before the queue is refused, so an own() that pushes after the refusal fails its
    // second check.
    m_running = false;
    m_queue.refuseQueued();
    m_published.publish({}, true, false);
}

bool ThreadedEngine::isRunning() const
{
    return thread().isRunning();
}

void ThreadedEngine::setWatched(bool watched)
{
    thread().setWatched(watched);
}

const PublishedSnapshot& ThreadedEngine::snapshots() const
{
    return thread().snapshots();
}

qint64 ThreadedEngine::clear()
{
    return thread().snapshots().publish({}, true);
}

std::optional<quint64> ThreadedEngine::own(QList<OfferedType> offered, MappedContent content)
{
    return thread().own(std::move(offered), std::move(content));
}

} // namespace brimlet
