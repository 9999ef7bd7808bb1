// SPDX-License-Identifier: MIT
#include "store/HistorySearch.h"

#include <algorithm>
#include <thread>

namespace brimlet {

namespace {

// Each row costs about this much beyond its content (title, detail, the row itself).
constexpr qint64 rowOverheadBytes = 512;

// A run of rowids with both ends included; the default, 0 to -1, holds no row.
struct Range {
    qint64 first = 0;
    qint64 last = -1;
};

// Cuts the rows into at most `count` runs of consecutive rowids of about equal size.
std::vector<Range> splitRows(const QList<std::pair<qint64, qint64>>& sizes, int count, qint64 parallelBytes)
{
    qint64 total = 0;
    for (const auto& [rowid, size] : sizes)
        total += size + rowOverheadBytes;
    std::vector<Range> ranges;
    if (sizes.isEmpty())
        return ranges;
    if (total < parallelBytes || count < 2) {
        ranges.push_back({sizes.constFirst().first, sizes.constLast().first});
        return ranges;
    }
    // Rowids 4, 7 and 9 with contents of 3000, 1000 and 1000 bytes weigh 3512, 1512 and 1512 with
    // the overhead, 6536 in all. For two connections the share is 3269, so rowid 4 fills the first
    // range and the cut gives 4 to 4 and 7 to 9.
    const qint64 share = total / count + 1;
    qint64 filled = 0;
    Range current{sizes.constFirst().first, sizes.constFirst().first};
    for (const auto& [rowid, size] : sizes) {
        // The cut falls before a row, so no row is split, and the last permitted range takes
        // whatever remains.
        if (filled >= share && static_cast<int>(ranges.size()) < count - 1) {
            ranges.push_back(current);
            current = {rowid, rowid};
            filled = 0;
        }
        current.last = rowid;
        filled += size + rowOverheadBytes;
    }
    ranges.push_back(current);
    return ranges;
}

} // namespace

// Needs at least one reader, which open() ensures; list() takes the front one unchecked.
HistorySearch::HistorySearch(std::vector<std::unique_ptr<HistoryStore>> readers, qint64 parallelBytes)
    : m_readers(std::move(readers))
    , m_parallelBytes(parallelBytes)
{
}

HistorySearch::~HistorySearch() = default;

// hardware_concurrency() may return 0 when the count is unknown, which becomes 1 here; 16 becomes
// 6.
int HistorySearch::defaultConnections()
{
    // Memory bandwidth, not cores, bounds the scan past a handful of threads.
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 6U));
}

Result<std::unique_ptr<HistorySearch>> HistorySearch::open(const HistoryStore& store, int connections,
                                                           qint64 parallelBytes)
{
    std::vector<std::unique_ptr<HistoryStore>> readers;
    for (int i = 0; i < std::max(connections, 1); ++i) {
        auto reader = store.openReader();
        // Only a failure of the first reader is an error. After a later one the search runs on the
        // connections already open.
        if (!reader) {
            if (readers.empty())
                return reader.error();
            break;
        }
        readers.push_back(std::move(reader).value());
    }
    return std::unique_ptr<HistorySearch>(new HistorySearch(std::move(readers), parallelBytes));
}

// Reaches every reader, since each may be scanning its own range; a statement started afterwards
// is not affected.
void HistorySearch::interrupt()
{
    for (const auto& reader : m_readers)
        reader->interrupt();
}

Result<QList<Clip>> HistorySearch::list(const QString& search)
{
    const QString trimmed = search.trimmed();
    HistoryStore& first = *m_readers.front();
    if (trimmed.isEmpty())
        return first.list();

    auto sizes = first.rowSizes();
    if (!sizes)
        return sizes.error();
    // Passing the number of readers as the limit keeps each range index a valid reader index.
    const std::vector<Range> ranges = splitRows(*sizes, static_cast<int>(m_readers.size()), m_parallelBytes);
    if (ranges.empty())
        return QList<Clip>();

    // Sized before the threads start, so each writes its own slot without a lock and nothing
    // reallocates under them.
    std::vector<Result<QList<qint64>>> found(ranges.size(), Result<QList<qint64>>(Failure::unavailable));
    {
        std::vector<std::jthread> workers;
        for (size_t i = 1; i < ranges.size(); ++i) {
            workers.emplace_back([this, i, &ranges, &found, &trimmed] {
                found[i] = m_readers[i]->matchingRowids(trimmed, ranges[i].first, ranges[i].last);
            });
        }
        // The calling thread scans the first range itself, so n ranges need n - 1 threads.
        found[0] = first.matchingRowids(trimmed, ranges[0].first, ranges[0].last);
    } // the workers join here

    QList<qint64> rowids;
    // One failed range fails the whole search rather than giving a partial list.
    for (const auto& part : found) {
        if (!part)
            return part.error();
        rowids.append(*part);
    }
    return first.listRowids(rowids);
}

MemorySearch::MemorySearch(const QString& search)
    : m_fold(SearchFold::defaultRules())
{
    const QByteArray needle = search.trimmed().toUtf8();
    m_needle = m_fold.fold(std::string_view(needle.constData(), size_t(needle.size())));
}

// Not for concurrent calls on one object: each call overwrites m_folded, which the folded view
// reads.
bool MemorySearch::matches(ClipKind kind, const QString& title, const QString& detail,
                           const std::optional<QString>& sourceApp, const QByteArray& content)
{
    // The head of the store's search condition, then the content as its own piece.
    const QByteArray head = title.toUtf8() + ' ' + detail.toUtf8() + ' ' + sourceApp.value_or(QString()).toUtf8() + ' ';
    std::string_view folded = m_fold.foldInto(std::string_view(head.constData(), size_t(head.size())), m_folded);
    if (kind != ClipKind::image && !content.isEmpty())
        folded =
            m_fold.foldAppend(std::string_view(content.constData(), size_t(content.size())), m_folded, folded.size());
    return SearchFold::find(folded, m_needle);
}

} // namespace brimlet
