// SPDX-License-Identifier: MIT
// Keeping selected text: the SelectionRecorder's settled selections stored as text clips
// under the clipboard's rules, a selection that grows while the user drags replacing its own
// earlier clip.
#include "capture/PasteboardCapture.h"
#include "clip/ClipLimits.h"
#include "model/BrimletModel.h"
#include "store/HistoryStore.h"

#include <algorithm>

namespace brimlet {

SelectionRecorder::History BrimletModel::recordedSelections()
{
    SelectionRecorder::History history;
    history.recording = [this] { return m_capturePrimary && !m_paused && m_started; };
    history.excluded = [this]() -> const QSet<QString>& { return m_excludedSet; };
    history.clipboardChange = [this] { return m_capture->observedChange(); };
    history.replaceable = [this](const QUuid& id) {
        const QList<Clip>& stored = m_list.storedClips();
        const auto listed =
            std::find_if(stored.cbegin(), stored.cend(), [&](const Clip& clip) { return clip.id == id; });
        return listed != stored.cend() && !listed->pinned;
    };
    history.store = [this](const QList<ClipPayload>& payloads, const QList<QUuid>& ids,
                           const std::optional<QUuid>& replaced, const QDateTime& now) {
        if (storageFailing()) {
            queueCapture(payloads, now);
            return false;
        }
        const bool stored = m_store
                                ->transaction([&]() -> Result<void> {
                                    if (replaced) {
                                        if (Result<void> removed = m_store->remove(*replaced); !removed)
                                            return removed;
                                    }
                                    return m_store->insert(payloads, now, m_retentionDays, ClipLimits::maxUnpinnedCount,
                                                           ClipLimits::maxUnpinnedBytes, ids);
                                })
                                .ok();
        if (stored && replaced)
            m_previews.forget(*replaced);
        // Content already in the history merges into its row, which is not the selection's
        // to replace later; only a row made under our id is.
        bool made = false;
        if (stored && payloads.size() == 1) {
            Clip madeClip;
            madeClip.id = ids.first();
            madeClip.kind = payloads.first().kind;
            const Result<std::optional<ClipPayload>> kept = m_store->payload(madeClip);
            made = kept && kept.value();
        }
        // A failed write keeps the selection waiting in memory, as a failed copy does.
        if (!finishStorage(stored))
            queueCapture(payloads, now);
        return made;
    };
    history.now = [this] { return m_clock(); };
    return history;
}

void BrimletModel::setSelectionSource(SelectionSource source, const RunningApplications& running)
{
    m_recorder.setSource(std::move(source), running, m_capturePrimary);
}

void BrimletModel::setCapturePrimary(bool on)
{
    if (on == m_capturePrimary)
        return;
    m_capturePrimary = on;
    m_preferences.setValue(Preferences::capturePrimary, on);
    m_recorder.setWatched(on, m_lastFrontmost);
    emit capturePrimaryChanged();
}

void BrimletModel::tickSelection(const FrontmostApp& frontmost)
{
    m_recorder.poll(frontmost);
}

bool BrimletModel::selectionSettling() const
{
    return m_recorder.settling();
}

} // namespace brimlet
