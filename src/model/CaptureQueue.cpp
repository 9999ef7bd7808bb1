// SPDX-License-Identifier: MIT
#include "model/CaptureQueue.h"

#include "store/HistorySearch.h"

#include <QSet>

#include <algorithm>

namespace brimlet {

// Keeps captured clips in memory until they are written to the store, and lets them be listed,
// searched, read and removed meanwhile. Each capture pairs its payloads with ids by position and
// carries a writing flag. A batch from takeForWriting stays in the queue, flagged, until stored
// removes its clips or notStored clears the flag so that a later batch takes them again. The
// failure methods keep the time of the next retry and the delay that led to it.
CaptureQueue::CaptureQueue(QObject* receiver, std::function<void()> writesFinished)
    : m_writer(receiver, std::move(writesFinished))
{
}

// Returns the ids dropped to get back within the limits. They can include ids made by this very
// call, when the new capture alone exceeds a limit.
QList<QUuid> CaptureQueue::add(const QList<ClipPayload>& payloads, const QDateTime& capturedAt)
{
    Capture capture{payloads, {}, capturedAt};
    for (qsizetype i = 0; i < payloads.size(); ++i)
        capture.ids.append(QUuid::createUuid());
    m_captures.append(std::move(capture));

    qsizetype count = 0;
    qint64 bytes = 0;
    for (const Capture& waiting : std::as_const(m_captures)) {
        count += waiting.payloads.size();
        for (const ClipPayload& payload : waiting.payloads)
            bytes += payload.data.size();
    }
    // The oldest clip goes first: the last item of the oldest capture.
    QList<QUuid> dropped;
    // Either limit alone forces a drop. A capture of A, B, C loses C, then B, then A, before the
    // next oldest capture is touched.
    while (!m_captures.isEmpty() && (count > pendingClipLimit || bytes > pendingByteLimit)) {
        Capture& oldest = m_captures.first();
        bytes -= oldest.payloads.constLast().data.size();
        --count;
        dropped.append(oldest.ids.constLast());
        // Payload and id go together, as every lookup pairs them by index.
        oldest.payloads.removeLast();
        oldest.ids.removeLast();
        if (oldest.payloads.isEmpty())
            m_captures.removeFirst();
    }
    return dropped;
}

int CaptureQueue::clipCount() const
{
    qsizetype count = 0;
    for (const Capture& capture : m_captures)
        count += capture.payloads.size();
    return int(count);
}

// The pointer leads into the queue's own list, so use it before the queue next changes.
const ClipPayload* CaptureQueue::payload(const QUuid& id) const
{
    for (const Capture& capture : m_captures) {
        if (const qsizetype index = capture.ids.indexOf(id); index >= 0)
            return &capture.payloads.at(index);
    }
    return nullptr;
}

std::optional<ClipPayload> CaptureQueue::content(const QUuid& id) const
{
    const ClipPayload* waiting = payload(id);
    if (!waiting)
        return std::nullopt;
    // The source stays with the stored row; what is copied back carries none.
    return ClipPayload{waiting->kind, waiting->type, waiting->data, waiting->title, waiting->detail, std::nullopt};
}

// When the id is found, writing tells whether a batch already holds a copy of the clip, which this
// removal does not reach. When it is not found, writing is left untouched.
bool CaptureQueue::remove(const QUuid& id, bool* writing)
{
    for (qsizetype i = 0; i < m_captures.size(); ++i) {
        Capture& capture = m_captures[i];
        if (const qsizetype index = capture.ids.indexOf(id); index >= 0) {
            if (writing)
                *writing = capture.writing;
            capture.payloads.removeAt(index);
            capture.ids.removeAt(index);
            if (capture.payloads.isEmpty())
                m_captures.removeAt(i);
            return true;
        }
    }
    return false;
}

QList<CaptureQueue::WaitingClip> CaptureQueue::clips(const QString& search) const
{
    // One search for the whole listing: its needle is folded once.
    std::optional<MemorySearch> matcher;
    if (!search.trimmed().isEmpty())
        matcher.emplace(search);
    QList<WaitingClip> waiting;
    for (auto capture = m_captures.crbegin(); capture != m_captures.crend(); ++capture) {
        for (qsizetype i = 0; i < capture->payloads.size(); ++i) {
            const ClipPayload& payload = capture->payloads.at(i);
            if (matcher &&
                !matcher->matches(payload.kind, payload.title, payload.detail, payload.sourceApp, payload.data))
                continue;
            // Each later item is dated one millisecond earlier, so times fall in listing order:
            // the third item of a capture made at 12:00:00.000 gets 11:59:59.998.
            waiting.append({Clip{capture->ids.at(i), payload.kind, capture->capturedAt.addMSecs(-i), payload.sourceApp,
                                 payload.title, payload.detail, false},
                            payload.data.size()});
        }
    }
    return waiting;
}

QList<Clip> CaptureQueue::placedAmong(const QList<Clip>& stored, const QString& search) const
{
    if (m_captures.isEmpty())
        return stored;
    // A listing read after the store's thread committed, before its report came, has the
    // rows already.
    QSet<QUuid> storedIds;
    if (writing()) {
        for (const Clip& clip : stored)
            storedIds.insert(clip.id);
    }
    QList<Clip> waiting;
    for (const WaitingClip& clip : clips(search)) {
        if (!storedIds.contains(clip.clip.id))
            waiting.append(clip.clip);
    }
    // Newer than every stored clip, so they lead the unpinned ones.
    QList<Clip> merged;
    merged.reserve(stored.size() + waiting.size());
    // Relies on stored listing its pinned clips first. Stored P1, P2, S1 with waiting W2, W1 gives
    // P1, P2, W2, W1, S1; if all are pinned, the waiting clips come last.
    const auto firstUnpinned =
        std::find_if(stored.cbegin(), stored.cend(), [](const Clip& clip) { return !clip.pinned; });
    merged.append(QList<Clip>(stored.cbegin(), firstUnpinned));
    merged.append(waiting);
    merged.append(QList<Clip>(firstUnpinned, stored.cend()));
    return merged;
}

bool CaptureQueue::matchesSearch(const ClipPayload& payload, const QString& search)
{
    if (search.trimmed().isEmpty())
        return true;
    return MemorySearch(search).matches(payload.kind, payload.title, payload.detail, payload.sourceApp, payload.data);
}

bool CaptureQueue::allWriting() const
{
    // Also true for an empty queue.
    return std::all_of(m_captures.cbegin(), m_captures.cend(), [](const Capture& capture) { return capture.writing; });
}

bool CaptureQueue::anyNotWriting() const
{
    return std::any_of(m_captures.cbegin(), m_captures.cend(), [](const Capture& capture) { return !capture.writing; });
}

bool CaptureQueue::hasLargeContent() const
{
    for (const Capture& capture : m_captures) {
        for (const ClipPayload& payload : capture.payloads) {
            if (payload.data.size() >= backgroundStoreBytes)
                return true;
        }
    }
    return false;
}

QList<CaptureQueue::Capture> CaptureQueue::takeForWriting()
{
    QList<Capture> batch;
    for (Capture& capture : m_captures) {
        if (capture.writing)
            continue;
        // Set before the copy, so the batch's captures carry the flag too and a second call skips
        // them.
        capture.writing = true;
        batch.append(capture);
    }
    return batch;
}

// Ids no longer in the queue, such as clips removed during the write, are passed over.
void CaptureQueue::stored(const QList<QUuid>& ids)
{
    for (const QUuid& id : ids)
        remove(id);
}

void CaptureQueue::notStored(const QList<QUuid>& ids)
{
    for (Capture& capture : m_captures) {
        // One matching id releases the whole capture, since the flag belongs to the capture and
        // not to its clips.
        if (std::any_of(capture.ids.cbegin(), capture.ids.cend(), [&](const QUuid& id) { return ids.contains(id); }))
            capture.writing = false;
    }
}

void CaptureQueue::firstFailure(const QDateTime& now)
{
    m_retryDelay = firstRetryMilliseconds;
    m_nextRetry = now.addMSecs(m_retryDelay);
}

void CaptureQueue::failedAgain(const QDateTime& now)
{
    // Waits grow to two, four, eight times the first delay until the longest caps them. The lower
    // bound matters when no delay is set yet, as doubling zero would stay zero.
    m_retryDelay = std::clamp(m_retryDelay * 2, firstRetryMilliseconds, longestRetryMilliseconds);
    m_nextRetry = now.addMSecs(m_retryDelay);
}

} // namespace brimlet
