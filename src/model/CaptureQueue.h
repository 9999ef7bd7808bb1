// SPDX-License-Identifier: MIT
#pragma once

#include "clip/Clip.h"
#include "clip/Payloads.h"
#include "model/StoreWriter.h"

#include <QDateTime>
#include <QList>
#include <QUuid>

#include <functional>
#include <optional>

class QObject;

namespace brimlet {

// The captures on their way to the store: those waiting in memory while storage fails or
// while the store's thread stores them (at most pendingClipLimit clips and pendingByteLimit
// bytes, the oldest dropped first), the growing wait between the retries of failing storage,
// and the store's background thread (StoreWriter) with whether it waits for another
// program's lock. Owns all three; the model decides when to store. Main thread only.
class CaptureQueue final {
public:
    // Failing storage is tried again at the first tick this long after the failure, the
    // wait doubling after each failed try up to the longest; a new copy tries at once.
    static constexpr int firstRetryMilliseconds = 1000;
    static constexpr int longestRetryMilliseconds = 10000;
    // Copies made while storage fails wait in memory (and nowhere else) for it to return:
    // at most this many clips and bytes, the oldest dropped first.
    static constexpr int pendingClipLimit = 64;
    static constexpr qint64 pendingByteLimit = 32 * 1024 * 1024;
    // Content from this many bytes on is stored, and read for a copy back, on the store's
    // background thread: SQLite takes tens of milliseconds for a few megabytes, and rewrites
    // the whole record, content included, to stamp its last use. Captures and stamps that
    // come while such a job is in flight queue behind it; the other writes (pin, delete,
    // clear) stay on this thread and wait for its lock, at most the busy timeout. Captures
    // and prunes that find another program's lock wait for it on the store's thread.
    static constexpr qint64 backgroundStoreBytes = 1024 * 1024;

    // One capture waiting for storage: its payloads in clipboard order, the ids the rows
    // will have, and the tick's time.
    struct Capture {
        QList<ClipPayload> payloads;
        QList<QUuid> ids;
        QDateTime capturedAt;
        bool writing = false; // given to the store's thread, whose report is awaited
    };
    // A clip listed from memory, with its content's size.
    struct WaitingClip {
        Clip clip;
        qint64 bytes = 0;
    };

    // The writer's reports go to the receiver's thread; writesFinished runs there when the
    // last job has reported.
    CaptureQueue(QObject* receiver, std::function<void()> writesFinished);

    // --- the waiting captures ---

    // Queues a capture under new ids behind the others, then drops the oldest clips past the
    // limits; the ids of the dropped clips.
    QList<QUuid> add(const QList<ClipPayload>& payloads, const QDateTime& capturedAt);
    // Oldest first.
    const QList<Capture>& captures() const { return m_captures; }
    bool isEmpty() const { return m_captures.isEmpty(); }
    int clipCount() const;
    // A waiting clip's payload; null when none has the id.
    const ClipPayload* payload(const QUuid& id) const;
    // A waiting clip's content as a copy back carries it (no source); none when none has the id.
    std::optional<ClipPayload> content(const QUuid& id) const;
    // Forgets a waiting clip; *writing tells whether the store's thread has it already.
    bool remove(const QUuid& id, bool* writing = nullptr);
    void clear() { m_captures.clear(); }
    // The waiting clips that the search keeps (every one for an empty search), newest first.
    QList<WaitingClip> clips(const QString& search = {}) const;
    // The waiting clips that the search keeps, newest first, placed among the stored ones as
    // the store orders them: ahead of the unpinned. While the store's thread writes, a
    // listing may hold some of them already; those are not listed twice.
    QList<Clip> placedAmong(const QList<Clip>& stored, const QString& search) const;
    // Whether the search, as the store runs it, keeps the payload.
    static bool matchesSearch(const ClipPayload& payload, const QString& search);

    // --- their way to the store's thread ---

    // Every waiting capture is with the store's thread (true when none waits).
    bool allWriting() const;
    // Some waiting capture is not with the store's thread.
    bool anyNotWriting() const;
    // Some waiting content is large enough for the store's thread.
    bool hasLargeContent() const;
    // Marks the captures not yet with the store's thread as given to it; those captures.
    QList<Capture> takeForWriting();
    // The store's thread stored these clips: they wait no more.
    void stored(const QList<QUuid>& ids);
    // The store's thread did not store these clips: their captures wait for the next try.
    void notStored(const QList<QUuid>& ids);

    // --- retries of failing storage ---

    // When failing storage is tried next.
    const QDateTime& nextRetry() const { return m_nextRetry; }
    // A failure has started the retries (which succeeded() ends).
    bool retrying() const { return m_retryDelay != 0; }
    // The first failure: the first try comes after the shortest wait.
    void firstFailure(const QDateTime& now);
    // A try failed: the next waits twice as long, up to the longest.
    void failedAgain(const QDateTime& now);
    void succeeded() { m_retryDelay = 0; }

    // --- the store's thread ---

    StoreWriter& writer() { return m_writer; }
    // Jobs are in flight on the store's thread.
    bool writing() const { return m_writer.inFlight() > 0; }
    // The store's thread waits for another program's lock.
    bool waitingForLock() const { return m_waitingForLock; }
    void setWaitingForLock(bool waiting) { m_waitingForLock = waiting; }

private:
    QList<Capture> m_captures; // oldest first
    QDateTime m_nextRetry;
    int m_retryDelay = 0; // milliseconds; 0 while storage works
    bool m_waitingForLock = false;
    StoreWriter m_writer; // last member: drained first
};

} // namespace brimlet
