// SPDX-License-Identifier: MIT
// What the user does to stored clips: copy back, pin, delete, clear.
#include "capture/Clipboard.h"
#include "capture/PasteboardCapture.h"
#include "clip/ClipLimits.h"
#include "model/BrimletModel.h"
#include "store/HistoryStore.h"

namespace brimlet {

namespace {

const UserText readFailureNotice = BRIMLET_TEXT("brimlet::BrimletModel", "Couldn’t read this clip from local history.");
const UserText copyFailureNotice = BRIMLET_TEXT("brimlet::BrimletModel", "Couldn’t copy this clip to the clipboard.");

} // namespace

void BrimletModel::copy(const std::optional<Clip>& clip, CopyDone done)
{
    if (!clip)
        return;
    const bool waiting = m_queue.payload(clip->id) != nullptr;
    if (!waiting && !m_store) {
        if (done)
            done(CopyResult::readFailed);
        return;
    }
    if (!waiting && copyInBackground(*clip, done))
        return;
    copyContent(*clip, content(*clip), false, done);
}

bool BrimletModel::copyInBackground(const Clip& clip, CopyDone& done)
{
    if (m_store->path().isEmpty())
        return false;
    // Behind a write in flight any clip is read there, rather than wait here for its commit.
    // Otherwise a failed size query leaves the copy to the usual read, which reports it.
    if (!storeWriting()) {
        auto size = m_store->payloadSize(clip.id);
        if (!size || !size.value() || *size.value() < CaptureQueue::backgroundStoreBytes)
            return false;
    }
    auto fetched = std::make_shared<std::optional<Result<std::optional<ClipPayload>>>>();
    m_queue.writer().submit(
        m_store->writerOpener(), m_store->busyTimeout(),
        [fetched, clip](HistoryStore& store) -> Result<void> {
            fetched->emplace(store.payload(clip));
            return {};
        },
        [this, fetched, clip, serial = m_store->serial(), done = std::move(done)](const Result<void>& opened) {
            if (!opened) {
                // The connection did not open: the read failed as the store's own would.
                backgroundFailed(serial, opened.error());
                setNotice(readFailureNotice);
                if (done)
                    done(CopyResult::readFailed);
                return;
            }
            if (!**fetched && m_store && m_store->serial() == serial)
                m_store->noteFailure((*fetched)->error());
            copyContent(clip, **fetched, true, done);
        });
    return true;
}

void BrimletModel::copyContent(const Clip& clip, const Result<std::optional<ClipPayload>>& fetched,
                               bool stampInBackground, const CopyDone& done)
{
    const auto ended = [&done](CopyResult result) {
        if (done)
            done(result);
    };
    if (!fetched) {
        storageFailed();
        setNotice(readFailureNotice);
        ended(CopyResult::readFailed);
        return;
    }
    if (!fetched.value()) {
        setNotice(copyFailureNotice);
        ended(CopyResult::gone);
        return;
    }
    // The capture records the write as its own change, so the next tick does not record it.
    if (!m_capture->write({*fetched.value()})) {
        setNotice(copyFailureNotice);
        ended(CopyResult::notWritten);
        return;
    }
    setNotice(std::nullopt);
    if (m_openNotice == copyFailureNotice)
        m_openNotice.reset();
    // The content is on the clipboard whether or not the stamp sticks: the copy succeeded.
    // A clip still waiting for storage has no row to stamp. SQLite rewrites the whole
    // record, content included, to change its last use: a large one is stamped on the
    // store's thread.
    const bool stamps = m_store && !m_queue.payload(clip.id);
    if (stamps && stampInBackground)
        submitBackground([id = clip.id, now = m_clock()](HistoryStore& store) { return store.markUsed(id, now); });
    else if (stamps)
        finishStorage(m_store->markUsed(clip.id, m_clock()).ok());
    emit closeHistoryRequested();
    ended(CopyResult::written);
}

void BrimletModel::whenCopyAnswered(QObject* context, std::function<void(bool held)> answered) const
{
    m_capture->board().whenWriteAnswered(context, std::move(answered));
}

void BrimletModel::writeRefused()
{
    // The board took the write and the panel closed; then the clipboard refused it (an X
    // server gave the selection to another program first). The user learns it now and,
    // if the panel is closed, at its next open.
    setNotice(copyFailureNotice);
    if (!m_openNotice)
        m_openNotice = copyFailureNotice;
}

void BrimletModel::togglePin(const std::optional<Clip>& clip)
{
    if (!clip || !m_store)
        return;
    const QDateTime now = m_clock();
    // Unpinning an expired or surplus clip deletes it in the same transaction.
    const bool succeeded =
        m_store
            ->transaction([&]() -> Result<void> {
                if (auto pinned = m_store->setPinned(clip->id, !clip->pinned); !pinned)
                    return pinned;
                return m_store->prune(m_retentionDays, ClipLimits::maxUnpinnedCount, ClipLimits::maxUnpinnedBytes, now);
            })
            .ok();
    finishStorage(succeeded);
}

void BrimletModel::deleteClip(const std::optional<Clip>& clip)
{
    if (!clip)
        return;
    bool writing = false;
    if (m_queue.remove(clip->id, &writing)) {
        m_previews.forget(clip->id);
        // Never stored, forgetting it is enough; unless the store's thread is storing it,
        // then it is deleted right behind.
        if (writing && m_store)
            submitBackground([id = clip->id](HistoryStore& store) { return store.remove(id); });
        reload();
        return;
    }
    if (!m_store)
        return;
    if (!m_store->remove(clip->id)) {
        storageFailed();
        return;
    }
    m_previews.forget(clip->id);
    finishStorage(true);
}

void BrimletModel::clearUnpinned()
{
    // Clips waiting for storage are unpinned too.
    if (!m_queue.isEmpty()) {
        m_queue.clear();
        if (!m_store) {
            m_previews.forgetAll();
            reload();
            return;
        }
    }
    if (!m_store)
        return;
    // Waits up to the busy timeout for a write in flight on the store's thread to commit.
    // Captures still queued there land after this clear, so a second one follows them.
    if (!m_store->clearUnpinned()) {
        storageFailed();
        return;
    }
    if (storeWriting() && !m_store->path().isEmpty())
        submitBackground([](HistoryStore& store) { return store.clearUnpinned(); });
    // Pinned image clips lose their thumbnails too; they are decoded again on demand.
    m_previews.forgetAll();
    finishStorage(true);
}

} // namespace brimlet
