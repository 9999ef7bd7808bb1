// SPDX-License-Identifier: MIT
#pragma once

#include "store/HistoryStore.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brimlet {

// Searches the history on read connections of its own, so a search runs off the thread
// that owns the store. A long history is cut into rowid ranges of about equal content size,
// each scanned on its own connection and thread; the matches are then listed in display
// order. Finds the same clips as HistoryStore::list. One caller at a time.
class HistorySearch final {
public:
    // Below this much stored content one connection is as quick as starting threads.
    static constexpr qint64 defaultParallelBytes = 4 * 1024 * 1024;

    // Opens up to `connections` read connections to the store's file; at least one must open.
    // A history of less than parallelBytes of content is searched on one of them.
    static Result<std::unique_ptr<HistorySearch>> open(const HistoryStore& store, int connections,
                                                       qint64 parallelBytes = defaultParallelBytes);
    // How many connections suit this machine.
    static int defaultConnections();

    ~HistorySearch();
    HistorySearch(const HistorySearch&) = delete;
    HistorySearch& operator=(const HistorySearch&) = delete;

    // The clips as HistoryStore::list(search) lists them.
    Result<QList<Clip>> list(const QString& search);
    // Ends a running list() early (it fails); callable from any thread.
    void interrupt();

private:
    HistorySearch(std::vector<std::unique_ptr<HistoryStore>> readers, qint64 parallelBytes);

    std::vector<std::unique_ptr<HistoryStore>> m_readers;
    qint64 m_parallelBytes;
};

// The history's search over clips held in memory (not yet stored, or last listed), matching
// as the store's search condition matches a row: title, detail and source and, but for an
// image, the content, ignoring case and diacritics under the default locale's rules.
class MemorySearch final {
public:
    // The search text is trimmed; an empty one matches nothing.
    explicit MemorySearch(const QString& search);

    // Whether the clip matches; content that is not given is not searched.
    bool matches(ClipKind kind, const QString& title, const QString& detail, const std::optional<QString>& sourceApp,
                 const QByteArray& content = {});

private:
    SearchFold m_fold;
    std::string m_needle;
    std::string m_folded; // reused for every clip
};

} // namespace brimlet
