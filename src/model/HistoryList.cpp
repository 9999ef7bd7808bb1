// SPDX-License-Identifier: MIT
#include "model/HistoryList.h"

#include "model/Announce.h"
#include "model/Handoff.h"
#include "model/SearchWorker.h"
#include "store/HistoryStore.h"

#include <QMetaObject>

#include <algorithm>
#include <utility>

namespace brimlet {

namespace {

bool categoryKeeps(HistoryList::Category category, const Clip& clip)
{
    switch (category) {
    case HistoryList::Category::all:
        return true;
    case HistoryList::Category::pinned:
        return clip.pinned;
    case HistoryList::Category::text:
        return clip.kind == ClipKind::text;
    case HistoryList::Category::links:
        return clip.kind == ClipKind::url;
    case HistoryList::Category::images:
        return clip.kind == ClipKind::image;
    case HistoryList::Category::files:
        return clip.kind == ClipKind::file;
    }
    // Reached only by a value outside the enumerators: such a filter keeps nothing.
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

HistoryList::HistoryList(CurrentStore currentStore, WithWaiting withWaiting, std::function<void()> listingFailed,
                         Announce announce, QObject* parent)
    : QObject(parent)
    , m_currentStore(std::move(currentStore))
    , m_withWaiting(std::move(withWaiting))
    , m_listingFailed(std::move(listingFailed))
    , m_announce(std::move(announce))
{
}

// Defined here because the header only declares SearchWorker, and destroying the unique_ptr to it
// needs the complete type.
HistoryList::~HistoryList() = default;

// These titles are also the raw values that categoryFromRaw compares against, so rewording one
// changes which raw strings are recognised.
QString HistoryList::categoryTitle(Category category)
{
    switch (category) {
    case Category::all:
        return QStringLiteral("All clips");
    case Category::pinned:
        return QStringLiteral("Pinned");
    case Category::text:
        return QStringLiteral("Text");
    case Category::links:
        return QStringLiteral("Links");
    case Category::images:
        return QStringLiteral("Images");
    case Category::files:
        return QStringLiteral("Files");
    }
    return {};
}

std::optional<HistoryList::Category> HistoryList::categoryFromRaw(const QString& raw)
{
    // The match is exact, case included: "Pinned" finds a category, "pinned" finds none.
    for (Category category : allCategories()) {
        if (categoryTitle(category) == raw)
            return category;
    }
    return std::nullopt;
}

const std::array<HistoryList::Category, 6>& HistoryList::allCategories()
{
    // A new category has to be added here too, or categoryFromRaw cannot find it.
    static const std::array<Category, 6> categories{Category::all,   Category::pinned, Category::text,
                                                    Category::links, Category::images, Category::files};
    return categories;
}

void HistoryList::reload()
{
    // Raised before anything else, so that an answer still on its way is outdated at once: with
    // search 5 out, this makes 6, and the answer carrying 5 is dropped.
    ++m_generation;
    HistoryStore* store = m_currentStore();
    // A search reads every stored text, which takes too long for the interface thread: it
    // runs on the worker, and its result is applied when it comes back, if still the newest.
    if (store && !m_query.trimmed().isEmpty()) {
        if (SearchWorker* worker = searchWorker(*store)) {
            worker->request(m_generation, m_query);
            // The applied generation now lags behind, which keeps searching() true until the
            // answer is applied.
            return;
        }
    }
    if (m_searchWorker)
        m_searchWorker->cancel(m_generation);
    // Reached for an empty search, without a store, or when no worker could be opened. Having no
    // store is passed as no listing rather than a failed one, so m_listingFailed is not called.
    applyListing(store ? std::optional(store->list(m_query)) : std::nullopt);
}

void HistoryList::showWaiting()
{
    // Applying now would mark the running search's generation as applied and filter the previous
    // listing as if it were the answer.
    if (!searching())
        applyListing(std::nullopt);
}

SearchWorker* HistoryList::searchWorker(HistoryStore& store)
{
    if (m_searchStore != store.serial()) {
        m_searchWorker.reset();
        // Noted before the open is tried, so a failed open is not repeated for the same store:
        // later calls return null until the serial differs.
        m_searchStore = store.serial();
        auto search = HistorySearch::open(store, HistorySearch::defaultConnections());
        if (search) {
            m_searchWorker = std::make_unique<SearchWorker>(
                std::move(search).value(), [this](std::uint64_t generation, Result<QList<Clip>> listed) {
                    const auto report = [this](auto call) {
                        QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
                    };
                    handOver(report, [this, generation, listed = std::move(listed)]() mutable {
                        // Compared only once the call runs on this object's thread, where reload
                        // raises the number; a reload made while the answer was queued therefore
                        // still outdates it.
                        if (generation == m_generation)
                            applyListing(std::move(listed));
                    });
                });
        }
    }
    return m_searchWorker.get();
}

void HistoryList::applyListing(std::optional<Result<QList<Clip>>> listed)
{
    m_appliedGeneration = m_generation;
    // Taken from the old list before it is replaced; a selection that is missing or not listed
    // counts as row 0.
    const qsizetype previousIndex = std::max<qsizetype>(indexOf(m_clips, m_selection), 0);
    if (listed) {
        // On failure the user keeps seeing the last good list.
        if (*listed)
            m_storedClips = std::move(listed->value());
        else
            m_listingFailed();
    }
    // Copies waiting for storage show as if stored.
    QList<Clip> visible;
    // Non-const iteration detaches the returned QList, so moving clips out of it leaves
    // m_storedClips whole even if both shared data.
    for (Clip& clip : m_withWaiting(m_storedClips, m_query)) {
        if (categoryKeeps(m_category, clip))
            visible.append(std::move(clip));
    }
    assignAndAnnounce(this, &HistoryList::clipsChanged, m_clips, std::move(visible));

    // Keep the selected clip when it survived, otherwise the same row.
    if (indexOf(m_clips, m_selection) >= 0)
        return;
    // With row 1 of five deleted, the clip that moved up into row 1 is selected; with row 4
    // selected and three clips left, it is row 2, the last.
    if (m_clips.isEmpty())
        setSelection(std::nullopt);
    else
        setSelection(m_clips.at(std::min(m_clips.size() - 1, previousIndex)).id);
}

void HistoryList::setQuery(const QString& query)
{
    if (assignAndAnnounce(this, &HistoryList::queryChanged, m_query, query))
        reload();
}

void HistoryList::setCategory(Category category)
{
    // The kind filter is applied in applyListing, so a change goes through a full reload, which
    // with a search text means a new request to the worker.
    if (assignAndAnnounce(this, &HistoryList::categoryChanged, m_category, category))
        reload();
}

void HistoryList::setSelection(const std::optional<QUuid>& selection)
{
    assignAndAnnounce(this, &HistoryList::selectionChanged, m_selection, selection);
}

void HistoryList::moveSelection(int step)
{
    // An empty list has no first or last clip, and the clamp below would get an upper bound of -1,
    // under its lower one.
    if (m_clips.isEmpty())
        return;
    const qsizetype current = indexOf(m_clips, m_selection);
    if (current < 0) {
        // Nothing selected: the up arrow starts at the bottom, the down arrow at the top.
        setSelection(step < 1 ? m_clips.constLast().id : m_clips.constFirst().id);
        return;
    }
    // Widened before adding, so a large step cannot overflow int. From row 1 of four clips, a step
    // of -5 gives -4, clamped to 0.
    const qint64 target = std::clamp<qint64>(qint64(current) + step, 0, m_clips.size() - 1);
    setSelection(m_clips.at(target).id);
}

std::optional<Clip> HistoryList::selectedClip() const
{
    const qsizetype index = indexOf(m_clips, m_selection);
    if (index < 0)
        return std::nullopt;
    return m_clips.at(index);
}

void HistoryList::resetForOpen()
{
    setQuery(QString());
    setCategory(Category::all);
    // The setters reload only on a change, so this one makes sure the list is read again. The
    // search is empty by now, so the listing is applied before reload returns and the first clip
    // below comes from it.
    reload();
    setSelection(m_clips.isEmpty() ? std::nullopt : std::optional<QUuid>(m_clips.constFirst().id));
}

} // namespace brimlet
