// SPDX-License-Identifier: MIT
#include "capture/PasteboardCapture.h"

#include "capture/Clipboard.h"
#include "capture/MemoryItem.h"
#include "capture/PasteboardWriter.h"
#include "capture/PrivacyRules.h"
#include "capture/RunningApplications.h"

#include <utility>

namespace brimlet {

// Watches one board through its change counter and keeps what has to be remembered between polls.
// poll settles from that state whether a change deserves reading, passes it to the reader and
// turns the result into an outcome; write builds items, publishes them and stores the resulting
// count so that a later poll recognises it. The constructor takes the present count as already
// seen, which is why existing content is not captured.
PasteboardCapture::PasteboardCapture(Clipboard& board, const RunningApplications& running)
    : m_board(board)
    , m_running(running)
    , m_observedChange(board.changeCount())
{
}

PasteboardCapture::~PasteboardCapture()
{
    // The board outlives this object, so the handler is removed before whatever it captured can go
    // away.
    m_board.setWriteRefusedHandler({});
}

void PasteboardCapture::setWriteRefused(std::function<void()> refused)
{
    m_board.setWriteRefusedHandler(std::move(refused));
}

PollOutcome PasteboardCapture::poll(bool ignoring, const FrontmostApp& frontmost, const QSet<QString>& excluded)
{
    const qint64 change = m_board.changeCount();
    // The application frontmost at the previous poll is where a copy made just before the
    // user switched away came from.
    const std::optional<QString> lastApp = std::exchange(m_previousApp, frontmost.bundleIdentifier);

    // The empty set a paused poll passes does not lift the exclusions.
    if (!ignoring || !excluded.isEmpty())
        updateExcludedIds(frontmost, excluded);

    if (ignoring) {
        m_observedChange = change;
        return {PollOutcome::Kind::skipped, {}, {}};
    }
    if (m_board.access() == ClipboardAccess::denied) {
        m_observedChange = change;
        return {PollOutcome::Kind::inaccessible, {}, {}};
    }
    if (change == m_observedChange)
        return {};
    m_observedChange = change;

    // ownChange stays: the count after our write is compared again on every later change.
    if (m_ownChange && *m_ownChange == change)
        return {PollOutcome::Kind::skipped, {}, {}};
    if (isExcluded(lastApp, excluded, m_running))
        return {PollOutcome::Kind::skipped, {}, {}};

    ReadOutcome outcome = read(m_board, change, frontmost, excluded, false);
    switch (outcome.kind) {
    case ReadOutcome::Kind::payloads:
        return {PollOutcome::Kind::captured, std::move(outcome.payloads), {}};
    case ReadOutcome::Kind::none:
        return {PollOutcome::Kind::skipped, {}, std::move(outcome.notTaken)};
    case ReadOutcome::Kind::noAccess:
        break;
    }
    if (m_board.changeCount() != change)
        return {PollOutcome::Kind::skipped, {}, {}};
    if (m_board.access() == ClipboardAccess::denied)
        return {PollOutcome::Kind::inaccessible, {}, {}};
    return {PollOutcome::Kind::skipped, {}, {}};
}

void PasteboardCapture::updateExcludedIds(const FrontmostApp& frontmost, const QSet<QString>& excluded)
{
    if (excluded == m_excludedFrom && frontmost.bundleIdentifier == m_frontmostFrom)
        return;
    m_excludedFrom = excluded;
    m_frontmostFrom = frontmost.bundleIdentifier;
    // An excluded frontmost application stands for every id its window reports, so a board
    // that looks at the active window itself knows it by any of them.
    QSet<QString> ids = excluded;
    if (isExcluded(frontmost.bundleIdentifier, excluded, m_running)) {
        ids.insert(frontmost.bundleIdentifier->toLower());
        for (const QString& alias : m_running.aliases(*frontmost.bundleIdentifier))
            ids.insert(alias.toLower());
    }
    if (ids == m_boardExcluded)
        return;
    m_boardExcluded = ids;
    m_board.setExcludedIds(ids);
}

ReadOutcome PasteboardCapture::read(const Clipboard& board, qint64 change, const FrontmostApp& frontmost,
                                    const QSet<QString>& excluded, bool asFiles) const
{
    // The qualified name is needed: a plain read would find this member instead of the free
    // function.
    return brimlet::read(board, change, frontmost, excluded, asFiles, m_running);
}

bool PasteboardCapture::write(const QList<ClipPayload>& payloads)
{
    if (payloads.isEmpty())
        return false;
    PasteboardItems items;
    items.reserve(payloads.size());
    // All items are built before the board is touched, so one bad payload leaves the current
    // content in place.
    for (const ClipPayload& payload : payloads) {
        std::shared_ptr<MemoryItem> item = pasteboardItem(payload);
        if (!item)
            return false;
        items.append(std::move(item));
    }

    const qint64 cleared = m_board.prepareForNewContents();
    // Suppose clearing gives count 8. If the write fails, ownChange is 8 and the next poll skips
    // the empty board; if it succeeds, the count is asked for again in case writing moved it.
    const bool written = m_board.writeObjects(items);
    // After a failed write the cleared pasteboard is ours too: it must not be captured.
    m_ownChange = written ? m_board.changeCount() : cleared;
    return written;
}

} // namespace brimlet
