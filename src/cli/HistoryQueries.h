// SPDX-License-Identifier: MIT
#pragma once

#include "clip/Clip.h"
#include "store/Result.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace brimlet {

class HistoryStore;

// One clip as the command line shows it: the row's fields with its content size and last
// use, which the panel's list does not read.
struct ClipSummary {
    Clip clip;
    std::optional<QDateTime> lastUsed;
    qint64 bytes = 0;

    // The clip's JSON object: id, kind, title, detail, sourceApp, captured, lastUsed,
    // pinned, bytes.
    QJsonObject toJson() const;
    // The summary a JSON object of toJson's describes; none when it names no valid id or kind.
    static std::optional<ClipSummary> fromJson(const QJsonObject& object);
    // "ID<TAB>title", with tabs and line breaks in the title shown as spaces.
    QString pickerLine() const;
};

// What "brimlet list" asks for.
struct ListFilter {
    std::optional<ClipKind> kind;
    bool pinnedOnly = false;
    QString search; // the panel's search: title, detail, source and text content
    std::optional<qint64> limit;
};

// The history's size for the status report.
struct HistoryTotals {
    qint64 clips = 0;
    qint64 pinned = 0;
    qint64 bytes = 0;
};

// Read-only queries of the command line over an open store, in the panel's order (pinned
// first, then most recently used or captured). Any connection will do: the running copy's
// or one opened read-only.
namespace history {

Result<QList<ClipSummary>> list(HistoryStore& store, const ListFilter& filter);
// The clip with this id, or none.
Result<std::optional<ClipSummary>> find(HistoryStore& store, const QUuid& id);
// The clip's stored bytes, or none when no row has the id.
Result<std::optional<QByteArray>> content(HistoryStore& store, const QUuid& id);
Result<HistoryTotals> totals(HistoryStore& store);

// The ids of the rows holding these payloads' contents (after an insert, new or merged).
Result<QList<QUuid>> idsOf(HistoryStore& store, const QList<ClipPayload>& payloads);

} // namespace history

// An instant as ISO 8601 in UTC with milliseconds ("2026-05-01T09:30:00.000Z").
QString isoUtc(const QDateTime& time);

} // namespace brimlet
