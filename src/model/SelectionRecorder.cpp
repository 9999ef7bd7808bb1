// SPDX-License-Identifier: MIT
#include "model/SelectionRecorder.h"

#include "capture/PasteboardCapture.h"
#include "capture/PrivacyRules.h"

namespace brimlet {

namespace {

// One text continues the other: the user dragged the selection further (or back).
bool extends(const QByteArray& a, const QByteArray& b)
{
    return a.startsWith(b) || a.endsWith(b) || b.startsWith(a) || b.endsWith(a);
}

} // namespace

SelectionRecorder::SelectionRecorder(History history, QObject* parent)
    : QObject(parent)
    , m_history(std::move(history))
{
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, &SelectionRecorder::settle);
}

SelectionRecorder::~SelectionRecorder() = default;

void SelectionRecorder::setSource(Source source, const RunningApplications& running, bool watched)
{
    m_source = std::move(source);
    m_running = &running;
    m_capture = m_source.board ? std::make_unique<PasteboardCapture>(*m_source.board, running) : nullptr;
    if (m_source.setWatched)
        m_source.setWatched(watched);
}

void SelectionRecorder::setWatched(bool watched, const std::optional<QString>& frontmost)
{
    if (m_source.setWatched)
        m_source.setWatched(watched);
    // What is selected at this moment is never recorded, in either direction.
    if (m_capture)
        m_capture->poll(true, FrontmostApp{frontmost, std::nullopt}, {});
    m_pending.reset();
    m_last.reset();
}

void SelectionRecorder::poll(const FrontmostApp& frontmost)
{
    if (!m_capture)
        return;
    // The selection is polled when it changes, so the application in front now is where the
    // text was selected, as well as the one in front at the previous poll.
    const QSet<QString>& excluded = m_history.excluded();
    const bool ignoring = !m_history.recording() || isExcluded(frontmost.bundleIdentifier, excluded, *m_running);
    PollOutcome outcome = m_capture->poll(ignoring, frontmost, excluded);
    if (outcome.kind == PollOutcome::Kind::captured) {
        // Selected text is kept as text: images or files an owner offers are left out.
        QList<ClipPayload> texts;
        for (ClipPayload& payload : outcome.payloads) {
            if (payload.kind == ClipKind::text || payload.kind == ClipKind::url)
                texts.append(std::move(payload));
        }
        if (!texts.isEmpty())
            m_pending = Pending{std::move(texts), m_history.now()};
        else
            m_pending.reset();
    } else if (outcome.kind != PollOutcome::Kind::unchanged) {
        // A change that is not to be recorded (a secret, an excluded application) ends
        // whatever was still settling.
        m_pending.reset();
    }
    settle();
}

void SelectionRecorder::settle()
{
    if (!m_pending)
        return;
    if (!m_history.recording()) {
        m_pending.reset();
        return;
    }
    const QDateTime now = m_history.now();
    const qint64 waited = m_pending->seenAt.msecsTo(now);
    const bool released = m_source.pointerButtonsDown && m_source.pointerButtonsDown() == false;
    if (!released && waited < settleMilliseconds) {
        m_settle.start(int(settleMilliseconds - waited));
        return;
    }
    m_settle.stop();
    QList<ClipPayload> payloads = std::move(m_pending->payloads);
    m_pending.reset();
    record(payloads, now);
}

void SelectionRecorder::record(const QList<ClipPayload>& payloads, const QDateTime& now)
{
    // A clipboard change since the last selection clip may have merged into it (selecting
    // and copying the same text): that clip is the user's copy now, never replaced.
    if (m_last && m_last->clipboardChange != m_history.clipboardChange())
        m_last.reset();

    const ClipPayload& payload = payloads.first();
    std::optional<QUuid> replaced;
    // A clip the user pinned meanwhile stays; so does one the listing does not show.
    if (m_last && payloads.size() == 1 && payload.sourceApp == m_last->sourceApp &&
        extends(payload.data, m_last->data) && m_history.replaceable(m_last->id))
        replaced = m_last->id;

    QList<QUuid> ids;
    for (qsizetype i = 0; i < payloads.size(); ++i)
        ids.append(QUuid::createUuid());
    m_last.reset();
    // Only a row made under our id is the selection's to replace later.
    if (m_history.store(payloads, ids, replaced, now) && payloads.size() == 1)
        m_last = Last{ids.first(), payload.data, payload.sourceApp, m_history.clipboardChange()};
}

} // namespace brimlet
