// SPDX-License-Identifier: MIT
// What the user does to stored clips: copy back, pin, delete, clear.
#include "capture/PasteboardCapture.h"
#include "model/BrimletModel.h"

namespace brimlet {

namespace {

const QString readFailureNotice = QStringLiteral("Couldn\u2019t read this clip from local history.");
const QString copyFailureNotice = QStringLiteral("Couldn\u2019t copy this clip to the pasteboard.");

} // namespace

void BrimletModel::copy(const std::optional<Clip>& clip)
{
    if (!clip || !m_store)
        return;
    auto fetched = m_store->payload(*clip);
    if (!fetched) {
        setStorageUnavailable(true);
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
    // The content is on the clipboard whether or not the stamp sticks: the copy succeeded.
    finishStorage(m_store->markUsed(clip->id, m_clock()).ok());
    if (m_closeHistory)
        m_closeHistory();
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
    if (!clip || !m_store)
        return;
    if (!m_store->remove(clip->id)) {
        setStorageUnavailable(true);
        return;
    }
    m_thumbnails.remove(clip->id);
    finishStorage(true);
}

void BrimletModel::clearUnpinned()
{
    if (!m_store)
        return;
    if (!m_store->clearUnpinned()) {
        setStorageUnavailable(true);
        return;
    }
    // Pinned image clips lose their thumbnails too; they are decoded again on demand.
    m_thumbnails.clear();
    finishStorage(true);
}

} // namespace brimlet
