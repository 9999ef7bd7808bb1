// SPDX-License-Identifier: MIT
// The capture tick and the other ways content reaches the store: start, drops, pausing.
#include "capture/Clipboard.h"
#include "capture/PasteboardCapture.h"
#include "model/BrimletModel.h"

namespace brimlet {

bool BrimletModel::finishStorage(bool succeeded, bool reloadAfter)
{
    if (!succeeded) {
        setStorageUnavailable(true);
        return false;
    }
    setStorageUnavailable(false);
    if (reloadAfter)
        reload();
    return true;
}

bool BrimletModel::pruneInTransaction(const QDateTime& now)
{
    return m_store
        ->transaction([&] { return m_store->prune(m_retentionDays, maxUnpinnedCount, maxUnpinnedBytes, now); })
        .ok();
}

bool BrimletModel::insertInTransaction(const QList<ClipPayload>& payloads, const QDateTime& now)
{
    return m_store
        ->transaction(
            [&] { return m_store->insert(payloads, now, m_retentionDays, maxUnpinnedCount, maxUnpinnedBytes); })
        .ok();
}

bool BrimletModel::ignoringChanges() const
{
    return m_paused || !m_store || m_storageUnavailable;
}

void BrimletModel::start()
{
    if (!m_store) {
        if (!m_openStore) {
            setStorageUnavailable(true);
            return;
        }
        auto opened = m_openStore();
        if (!opened || !opened.value()) {
            setStorageUnavailable(true);
            return;
        }
        m_store = std::move(opened.value());
    }
    const QDateTime now = m_clock();
    if (!pruneInTransaction(now)) {
        setStorageUnavailable(true);
        return;
    }
    m_lastPrune = now;
    setStorageUnavailable(false);
    reload();
}

void BrimletModel::tick(const FrontmostApp& frontmost)
{
    const QDateTime now = m_clock();
    m_lastFrontmost = frontmost.bundleIdentifier;

    if (m_lastPrune.msecsTo(now) >= qint64(pruneIntervalSeconds) * 1000) {
        // Moves even without a store, so a failing disk is retried once a minute, not every tick.
        m_lastPrune = now;
        if (m_store)
            finishStorage(pruneInTransaction(now));
    }

    // While ignoring, the capture only consumes the change: content copied while paused or
    // while storage fails is never recorded later.
    PollOutcome outcome = m_capture->poll(ignoringChanges(), frontmost, m_excludedSet);
    switch (outcome.kind) {
    case PollOutcome::Kind::unchanged:
    case PollOutcome::Kind::skipped:
        break;
    case PollOutcome::Kind::inaccessible:
        setPasteboardUnavailable(true);
        break;
    case PollOutcome::Kind::captured:
        setPasteboardUnavailable(false);
        // A failed insert drops the payloads: their change count is already consumed.
        if (m_store)
            finishStorage(insertInTransaction(outcome.payloads, now));
        break;
    }
}

DropResult BrimletModel::saveDrop(const Clipboard& dropped, const FrontmostApp& frontmost)
{
    if (ignoringChanges())
        return DropResult::none;

    QList<ClipPayload> payloads;
    if (dropped.access() != ClipboardAccess::denied) {
        ReadOutcome read = m_capture->read(dropped, dropped.changeCount(), frontmost, m_excludedSet, true);
        if (read.kind == ReadOutcome::Kind::payloads)
            payloads = std::move(read.payloads);
    }
    if (payloads.isEmpty())
        return DropResult::none;

    if (!insertInTransaction(payloads, m_clock())) {
        setStorageUnavailable(true);
        return DropResult::none;
    }
    setStorageUnavailable(false);
    reload();
    // The capture remembers this write as its own change, so the next tick skips it.
    return m_capture->write(payloads) ? DropResult::copied : DropResult::saved;
}

void BrimletModel::togglePause()
{
    m_paused = !m_paused;
    emit pausedChanged();
    writePreference(capturePausedKey, m_paused);
    // Marks what is on the clipboard now as seen, in both directions: pausing leaves no
    // pending change behind and resuming does not record what was copied while paused.
    m_capture->poll(true, FrontmostApp{m_lastFrontmost, std::nullopt}, {});
    if (!m_paused)
        refreshPasteboardAccess();
}

void BrimletModel::refreshPasteboardAccess()
{
    m_capture->setWaitForPermission(false);
    setPasteboardUnavailable(m_capture->board().access() == ClipboardAccess::denied);
}

} // namespace brimlet
