// SPDX-License-Identifier: MIT
// The visible list: search in the store, the kind filter in memory, the selection rules.
#include "model/Announce.h"
#include "model/BrimletModel.h"
#include "model/Handoff.h"
#include "model/SearchWorker.h"
#include "store/HistoryStore.h"

#include <QMetaObject>

#include <algorithm>
#include <utility>

namespace brimlet {

namespace {

bool categoryKeeps(BrimletModel::Category category, const Clip& clip)
{
    switch (category) {
    case BrimletModel::Category::all:
        return true;
    case BrimletModel::Category::pinned:
        return clip.pinned;
    case BrimletModel::Category::text:
        return clip.kind == ClipKind::text;
    case BrimletModel::Category::links:
        return clip.kind == ClipKind::url;
    case BrimletModel::Category::images:
        return clip.kind == ClipKind::image;
    case BrimletModel::Category::files:
        return clip.kind == ClipKind::file;
    }
    return false;
}

// The row of the first clip with the id, or -1.
qsizetype indexOf(const QList<Clip>& clips, const std::optional<QUuid>& id)
{
    if (!id)
        return -1;
    const auto found = std::find_if(clips.cbegin(), clips.cend(), [&](const Clip& clip) { return clip.id == *id; });
    return found == clips.cend() ? -1 : found - clips.cbegin();
}

} // namespace

void BrimletModel::reload()
{
    ++m_searchGeneration;
    // A search reads every stored text, which takes too long for the interface thread: it
    // runs on the worker, and its result is applied when it comes back, if still the newest.
    if (m_store && !m_query.trimmed().isEmpty()) {
        if (SearchWorker* worker = searchWorker()) {
            worker->request(m_searchGeneration, m_query);
            return;
        }
    }
    if (m_searchWorker)
        m_searchWorker->cancel(m_searchGeneration);
    applyListing(m_store ? std::optional(m_store->list(m_query)) : std::nullopt);
}

SearchWorker* BrimletModel::searchWorker()
{
    if (m_searchStore != m_store->serial()) {
        m_searchWorker.reset();
        m_searchStore = m_store->serial();
        auto search = HistorySearch::open(*m_store, HistorySearch::defaultConnections());
        if (search) {
            m_searchWorker = std::make_unique<SearchWorker>(
                std::move(search).value(), [this](std::uint64_t generation, Result<QList<Clip>> listed) {
                    const auto report = [this](auto call) {
                        QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
                    };
                    handOver(report, [this, generation, listed = std::move(listed)]() mutable {
                        if (generation == m_searchGeneration)
                            applyListing(std::move(listed));
                    });
                });
        }
    }
    return m_searchWorker.get();
}

bool BrimletModel::searching() const
{
    return m_appliedGeneration != m_searchGeneration;
}

void BrimletModel::applyListing(std::optional<Result<QList<Clip>>> listed)
{
    m_appliedGeneration = m_searchGeneration;
    const qsizetype previousIndex = std::max<qsizetype>(indexOf(m_clips, m_selection), 0);
    if (listed) {
        // On failure the user keeps seeing the last good list.
        if (*listed)
            m_storedClips = std::move(listed->value());
        else
            storageFailed();
    }
    // Copies waiting for storage show as if stored.
    QList<Clip> visible;
    for (Clip& clip : withPending(m_storedClips)) {
        if (categoryKeeps(m_category, clip))
            visible.append(std::move(clip));
    }
    setClips(std::move(visible));

    // Keep the selected clip when it survived, otherwise the same row.
    if (indexOf(m_clips, m_selection) >= 0)
        return;
    if (m_clips.isEmpty())
        setSelection(std::nullopt);
    else
        setSelection(m_clips.at(std::min(m_clips.size() - 1, previousIndex)).id);
}

void BrimletModel::setQuery(const QString& query)
{
    if (assignAndAnnounce(this, &BrimletModel::queryChanged, m_query, query))
        reload();
}

void BrimletModel::setCategory(Category category)
{
    if (assignAndAnnounce(this, &BrimletModel::categoryChanged, m_category, category))
        reload();
}

void BrimletModel::setSelection(const std::optional<QUuid>& selection)
{
    assignAndAnnounce(this, &BrimletModel::selectionChanged, m_selection, selection);
}

void BrimletModel::moveSelection(int step)
{
    if (m_clips.isEmpty())
        return;
    const qsizetype current = indexOf(m_clips, m_selection);
    if (current < 0) {
        // Nothing selected: the up arrow starts at the bottom, the down arrow at the top.
        setSelection(step < 1 ? m_clips.constLast().id : m_clips.constFirst().id);
        return;
    }
    const qint64 target = std::clamp<qint64>(qint64(current) + step, 0, m_clips.size() - 1);
    setSelection(m_clips.at(target).id);
}

std::optional<Clip> BrimletModel::selectedClip() const
{
    const qsizetype index = indexOf(m_clips, m_selection);
    if (index < 0)
        return std::nullopt;
    return m_clips.at(index);
}

void BrimletModel::prepareForOpen()
{
    // A new history started over a damaged file is told once, at the next open.
    setNotice(std::exchange(m_openNotice, std::nullopt));
    setQuery(QString());
    setCategory(Category::all);
    reload();
    setSelection(m_clips.isEmpty() ? std::nullopt : std::optional<QUuid>(m_clips.constFirst().id));
    ++m_openCount;
    emit openCountChanged();
}

} // namespace brimlet
