// SPDX-License-Identifier: MIT
#pragma once

#include "capture/MimeMapping.h"
#include "capture/PublishedSnapshot.h"
#include "capture/SnapshotBoard.h"
#include "capture/WriteQueue.h"

#include <QList>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

namespace brimlet {

// The thread a platform engine runs its connection on, with what that thread shares with
// the main thread: the snapshots it publishes, the writes on their way to it, the watched
// flag and the stop flag. An engine's worker derives from it, starts its loop with launch()
// and ends it with stopThread() first thing in its own destructor, while the loop's state
// is still alive.
class EngineThread {
public:
    EngineThread(const EngineThread&) = delete;
    EngineThread& operator=(const EngineThread&) = delete;

    // Whether the loop runs and its connection is up.
    bool isRunning() const { return m_running; }
    // Sets the watched flag the loop follows and wakes the loop to follow it.
    void setWatched(bool watched);
    PublishedSnapshot& snapshots() { return m_published; }
    WriteQueue& queue() { return m_queue; }
    // Publishes our write at once and queues it for the loop; none without a connection.
    std::optional<quint64> own(QList<OfferedType> offered, MappedContent content);

protected:
    // published is called on the publishing thread after each snapshot; answered on the
    // loop's thread with the number of each write the loop answered and whether it holds.
    EngineThread(std::function<void()> published, std::function<void(quint64, bool)> answered);
    ~EngineThread();

    // Opens the wake descriptor and runs loop on a thread of its own until the stop flag is
    // set; false when the system gives no descriptor.
    bool launch(std::function<void()> loop);
    // Sets the stop flag, wakes the loop and waits for its thread to end; safe to call twice.
    void stopThread();
    // The loop's connection is gone: writes are refused from now on, queued ones too, and
    // the board reads as unreadable. Called on the loop's thread.
    void connectionLost();

    PublishedSnapshot m_published;
    WriteQueue m_queue;
    std::atomic<bool> m_watched{true}; // set from any thread
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};

private:
    std::thread m_thread;
};

// The half of BoardEngine that every engine built on an EngineThread answers alike.
class ThreadedEngine : public BoardEngine {
public:
    bool isRunning() const final;
    void setWatched(bool watched) final;
    const PublishedSnapshot& snapshots() const final;
    qint64 clear() final;
    std::optional<quint64> own(QList<OfferedType> offered, MappedContent content) final;

protected:
    // The engine's worker, alive as long as the engine.
    virtual EngineThread& thread() const = 0;
};

} // namespace brimlet
