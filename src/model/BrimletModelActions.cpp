// SPDX-License-Identifier: MIT
// What the user does to stored clips: copy back, pin, delete, clear.
#include "capture/PasteboardCapture.h"
#include "model/BrimletModel.h"
#include "store/HistoryStore.h"

namespace brimlet {

namespace {

const QString readFailureNotice = QStringLiteral("Couldn\u2019t read this clip from local history.");
const QString copyFailureNotice = QStringLiteral("Couldn\u2019t copy this clip to the clipboard.");

} // namespace

void BrimletModel::copy(const std::optional<Clip>& clip)
{
    if (!clip)
        return;
    const bool waiting = pendingPayload(clip->id) != nullptr;
    if (!waiting && !m_store)
        return;
    auto fetched = content(*clip);
    if (!fetched) {
        storageFailed();
        setNotice(readFailureNotice);
        return;
    }
    if (!fetched.value()) {
        setNotice(copyFailureNotice);
        return;
    }
    // The capture records the write as its own change, so the next tick does not record it.
    if (!m_capture->write({*fetched.value()})) {
        setNotice(copyFailureNotice);
        return;
    }
    setNotice(std::nullopt);
    if (m_openNotice == copyFailureNotice)
        m_openNotice.reset();
    // The content is on the clipboard whether or not the stamp sticks: the copy succeeded.
    // A clip still waiting for storage has no row to stamp.
    if (!waiting)
        finishStorage(m_store->markUsed(clip->id, m_clock()).ok());
    emit closeHistoryRequested();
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
    const bool succeeded = m_store
                               ->transaction([&]() -> Result<void> {
                                   if (auto pinned = m_store->setPinned(clip->id, !clip->pinned); !pinned)
                                       return pinned;
                                   return m_store->prune(m_retentionDays, maxUnpinnedCount, maxUnpinnedBytes, now);
                               })
                               .ok();
    finishStorage(succeeded);
}

void BrimletModel::deleteClip(const std::optional<Clip>& clip)
{
    if (!clip)
        return;
    if (removePending(clip->id)) {
        // Never stored: forgetting it is enough.
        m_thumbnails.remove(clip->id);
        reload();
        return;
    }
    if (!m_store)
        return;
    if (!m_store->remove(clip->id)) {
        storageFailed();
        return;
    }
    m_thumbnails.remove(clip->id);
    finishStorage(true);
}

void BrimletModel::clearUnpinned()
{
    // Clips waiting for storage are unpinned too.
    if (!m_pending.isEmpty()) {
        m_pending.clear();
        if (!m_store) {
            m_thumbnails.clear();
            reload();
            return;
        }
    }
    if (!m_store)
        return;
    if (!m_store->clearUnpinned()) {
        storageFailed();
        return;
    }
    // Pinned image clips lose their thumbnails too; they are decoded again on demand.
    m_thumbnails.clear();
    finishStorage(true);
}

} // namespace brimlet
