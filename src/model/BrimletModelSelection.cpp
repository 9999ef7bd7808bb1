// SPDX-License-Identifier: MIT
// Keeping selected text: the primary selection recorded as text clips once it settles, a
// selection that grows while the user drags replacing its own earlier clip.
#include "capture/PasteboardCapture.h"
#include "capture/PrivacyRules.h"
#include "clip/ClipLimits.h"
#include "model/BrimletModel.h"
#include "store/HistoryStore.h"

#include <algorithm>

namespace brimlet {

namespace {

// One text continues the other: the user dragged the selection further (or back).
bool extends(const QByteArray& a, const QByteArray& b)
{
    return a.startsWith(b) || a.endsWith(b) || b.startsWith(a) || b.endsWith(a);
}

} // namespace

void BrimletModel::setSelectionSource(SelectionSource source, const RunningApplications& running)
{
    m_selectionSource = std::move(source);
    m_selectionRunning = &running;
    m_selectionCapture =
        m_selectionSource.board ? std::make_unique<PasteboardCapture>(*m_selectionSource.board, running) : nullptr;
    m_selectionSettle.setSingleShot(true);
    connect(&m_selectionSettle, &QTimer::timeout, this, &BrimletModel::settleSelection, Qt::UniqueConnection);
    if (m_selectionSource.setWatched)
        m_selectionSource.setWatched(m_capturePrimary);
}

void BrimletModel::setCapturePrimary(bool on)
{
    if (on == m_capturePrimary)
        return;
    m_capturePrimary = on;
    m_preferences.setValue(Preferences::capturePrimary, on);
    if (m_selectionSource.setWatched)
        m_selectionSource.setWatched(on);
    // What is selected at this moment is never recorded, in either direction.
    if (m_selectionCapture)
        m_selectionCapture->poll(true, FrontmostApp{m_lastFrontmost, std::nullopt}, {});
    m_pendingSelection.reset();
    m_lastSelection.reset();
    emit capturePrimaryChanged();
}

void BrimletModel::tickSelection(const FrontmostApp& frontmost)
{
    if (!m_selectionCapture)
        return;
    // The selection is polled when it changes, so the application in front now is where the
    // text was selected, as well as the one in front at the previous poll.
    const bool ignoring = !m_capturePrimary || m_paused || !m_started ||
                          isExcluded(frontmost.bundleIdentifier, m_excludedSet, *m_selectionRunning);
    PollOutcome outcome = m_selectionCapture->poll(ignoring, frontmost, m_excludedSet);
    if (outcome.kind == PollOutcome::Kind::captured) {
        // Selected text is kept as text: images or files an owner offers are left out.
        QList<ClipPayload> texts;
        for (ClipPayload& payload : outcome.payloads) {
            if (payload.kind == ClipKind::text || payload.kind == ClipKind::url)
                texts.append(std::move(payload));
        }
        if (!texts.isEmpty())
            m_pendingSelection = PendingSelection{std::move(texts), m_clock()};
        else
            m_pendingSelection.reset();
    } else if (outcome.kind != PollOutcome::Kind::unchanged) {
        // A change that is not to be recorded (a secret, an excluded application) ends
        // whatever was still settling.
        m_pendingSelection.reset();
    }
    settleSelection();
}

void BrimletModel::settleSelection()
{
    if (!m_pendingSelection)
        return;
    if (!m_capturePrimary || m_paused || !m_started) {
        m_pendingSelection.reset();
        return;
    }
    const QDateTime now = m_clock();
    const qint64 waited = m_pendingSelection->seenAt.msecsTo(now);
    const bool released = m_selectionSource.pointerButtonsDown && m_selectionSource.pointerButtonsDown() == false;
    if (!released && waited < selectionSettleMilliseconds) {
        m_selectionSettle.start(int(selectionSettleMilliseconds - waited));
        return;
    }
    m_selectionSettle.stop();
    QList<ClipPayload> payloads = std::move(m_pendingSelection->payloads);
    m_pendingSelection.reset();
    recordSelection(payloads, now);
}

bool BrimletModel::selectionSettling() const
{
    return m_pendingSelection.has_value();
}

void BrimletModel::recordSelection(const QList<ClipPayload>& payloads, const QDateTime& now)
{
    // A clipboard change since the last selection clip may have merged into it (selecting
    // and copying the same text): that clip is the user's copy now, never replaced.
    if (m_lastSelection && m_lastSelection->clipboardChange != m_capture->observedChange())
        m_lastSelection.reset();

    if (storageFailing()) {
        queueCapture(payloads, now);
        m_lastSelection.reset();
        return;
    }

    const ClipPayload& payload = payloads.first();
    std::optional<QUuid> replaced;
    if (m_lastSelection && payloads.size() == 1 && payload.sourceApp == m_lastSelection->sourceApp &&
        extends(payload.data, m_lastSelection->data)) {
        // A clip the user pinned meanwhile stays; so does one the listing does not show.
        const QList<Clip>& stored = m_list.storedClips();
        const auto listed = std::find_if(stored.cbegin(), stored.cend(),
                                         [&](const Clip& clip) { return clip.id == m_lastSelection->id; });
        if (listed != stored.cend() && !listed->pinned)
            replaced = m_lastSelection->id;
    }

    QList<QUuid> ids;
    for (qsizetype i = 0; i < payloads.size(); ++i)
        ids.append(QUuid::createUuid());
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
    m_lastSelection.reset();
    if (stored && replaced)
        m_previews.forget(*replaced);
    // Content already in the history merges into its row, which is not the selection's to
    // replace later; only a row made under our id is.
    if (stored && payloads.size() == 1) {
        Clip madeClip;
        madeClip.id = ids.first();
        madeClip.kind = payload.kind;
        const Result<std::optional<ClipPayload>> kept = m_store->payload(madeClip);
        if (kept && kept.value())
            m_lastSelection = LastSelection{ids.first(), payload.data, payload.sourceApp, m_capture->observedChange()};
    }
    // A failed write keeps the selection waiting in memory, as a failed copy does.
    if (!finishStorage(stored))
        queueCapture(payloads, now);
}

} // namespace brimlet
