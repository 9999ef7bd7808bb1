// SPDX-License-Identifier: MIT
#pragma once

#include "clip/Clip.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace brimlet {

class HistoryStore;
class SearchWorker;
template <typename T> class Result;

// The visible history: the store's listing for the search text (read on a SearchWorker's
// thread while a search is typed, the newest request's answer applied), the clips waiting
// for storage placed among it, the kind filter, and the selection with its repair rules.
// Owns the search text, the kind filter, the selection, the last good listing and the
// worker; each change of a property is announced to the owner (which the model turns into
// its own signals without a second signal between), and an equal write announces nothing.
// Main thread only.
class HistoryList final : public QObject {
    Q_OBJECT

public:
    // The history view's kind filter, in the order the filter control offers it.
    enum class Category { all, pinned, text, links, images, files };
    Q_ENUM(Category)

    // What changed.
    enum class Change { clips, query, category, selection };
    using Announce = std::function<void(Change)>;
    // The store to list; null while none is open.
    using CurrentStore = std::function<HistoryStore*()>;
    // The clips waiting for storage that the search keeps, placed among the stored ones.
    using WithWaiting = std::function<QList<Clip>(const QList<Clip>& stored, const QString& search)>;

    // listingFailed is called when the store's listing fails; the list keeps the last good one.
    HistoryList(CurrentStore currentStore, WithWaiting withWaiting, std::function<void()> listingFailed,
                Announce announce, QObject* parent = nullptr);
    // Interrupts a running search; nothing is applied after this.
    ~HistoryList() override;

    // The title and raw value of a category ("All clips", "Pinned", "Text", "Links",
    // "Images", "Files").
    static QString categoryTitle(Category category);
    // The category with that raw value, or none.
    static std::optional<Category> categoryFromRaw(const QString& raw);
    // All categories in display order.
    static const std::array<Category, 6>& allCategories();

    // The clips visible in the history, in display order.
    const QList<Clip>& clips() const { return m_clips; }
    // The search text.
    const QString& query() const { return m_query; }
    // The kind filter.
    Category category() const { return m_category; }
    // The selected clip's id.
    const std::optional<QUuid>& selection() const { return m_selection; }
    // The last good listing of the store, before the kind filter.
    const QList<Clip>& storedClips() const { return m_storedClips; }
    // Forgets the listing of a store that was released; the next reload lists anew.
    void forgetStored() { m_storedClips.clear(); }

    // Rebuilds the visible list and repairs the selection: a search runs on the worker and
    // is applied when it comes back, unless a newer reload came first; without a store the
    // last good listing stays.
    void reload();
    // Lists the clips waiting for storage among the last listing, without reading the store;
    // a search still out brings them with its answer.
    void showWaiting();
    // A search started by reload has not been applied yet.
    bool searching() const { return m_appliedGeneration != m_generation; }
    // Sets the search text; reloads when it changed.
    void setQuery(const QString& query);
    // Sets the kind filter; reloads when it changed.
    void setCategory(Category category);
    // Sets the selected clip's id (not checked against the list).
    void setSelection(const std::optional<QUuid>& selection);
    // Moves the selection by a signed number of rows, clamped; with no selection a step
    // below 1 selects the last clip, otherwise the first.
    void moveSelection(int step);
    // The first visible clip with the selected id.
    std::optional<Clip> selectedClip() const;
    // Empty search, all kinds, the list read again and its first clip selected.
    void resetForOpen();

private:
    // The change announcements, in the form the setter helper takes.
    void clipsChanged() { m_announce(Change::clips); }
    void queryChanged() { m_announce(Change::query); }
    void categoryChanged() { m_announce(Change::category); }
    void selectionChanged() { m_announce(Change::selection); }
    // Steps after the listing of a reload (none without a store): the kind filter and the
    // selection repair.
    void applyListing(std::optional<Result<QList<Clip>>> listed);
    // The worker over read connections of the open store, made on first use; null when none opens.
    SearchWorker* searchWorker(HistoryStore& store);

    const CurrentStore m_currentStore;
    const WithWaiting m_withWaiting;
    const std::function<void()> m_listingFailed;
    const Announce m_announce;
    QList<Clip> m_clips;
    QString m_query;
    Category m_category = Category::all;
    std::optional<QUuid> m_selection;
    QList<Clip> m_storedClips;
    std::uint64_t m_generation = 0; // raised by every reload; only its result is applied
    std::uint64_t m_appliedGeneration = 0;
    std::uint64_t m_searchStore = 0; // HistoryStore::serial() of the store m_searchWorker reads
    std::unique_ptr<SearchWorker> m_searchWorker;
};

} // namespace brimlet
