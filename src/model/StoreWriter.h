// SPDX-License-Identifier: MIT
#pragma once

#include <QThreadPool>

#include <functional>
#include <memory>

class QObject;

namespace brimlet {

class HistoryStore;
class StoreError;
template <typename T> class Result;

// The store's background thread: runs jobs one at a time in the order they were given, each
// on a writable connection of its own, and reports each job's ending on the receiver's
// thread in the same order. The model gives it the writes and reads of large content, so
// the interface thread never waits on SQLite rewriting megabytes.
class StoreWriter final {
public:
    // Opens the job's connection on the background thread.
    using Opener = std::function<Result<std::unique_ptr<HistoryStore>>()>;
    // The work, on the background thread; it touches only what it was given.
    using Job = std::function<Result<void>(HistoryStore& store)>;
    // The job's ending (or the open's failure), on the receiver's thread.
    using Done = std::function<void(const Result<void>& result)>;

    // Reports go to the receiver's thread; idle runs there when the last job has reported.
    StoreWriter(QObject* receiver, std::function<void()> idle);
    // Runs the jobs already given to their end, so what they store is kept; their reports
    // are dropped with the receiver.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Queues the job behind every earlier one. busyTimeout is how long its statements wait
    // for another connection's lock.
    void submit(Opener open, int busyTimeout, Job job, Done done);
    // Jobs given and not yet reported.
    int inFlight() const { return m_inFlight; }

private:
    QObject* m_receiver;
    std::function<void()> m_idle;
    int m_inFlight = 0;
    QThreadPool m_pool; // last member: drained first
};

} // namespace brimlet
