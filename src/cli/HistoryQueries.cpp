// SPDX-License-Identifier: MIT
#include "cli/HistoryQueries.h"

#include "cli/CommandLine.h"
#include "store/HistoryStore.h"

#include <QJsonValue>

#include <string>

namespace brimlet {

namespace {

// Builds the command line's SQL over the clips table and turns the rows into summaries, totals,
// ids or bytes. list and find share this column list and readSummary, which reads the columns by
// position, so a change to the order here must be made there too. A failed query returns its error
// in place of partial results, while a query that matches no row succeeds. The summaries carry the
// content's length only; content fetches the data itself.
constexpr std::string_view summaryHead =
    "SELECT id, kind, captured, title, detail, pinned, source_app, last_used, length(data) FROM clips";
// The panel's search haystack: title, detail, source and, except for images, the content.
constexpr std::string_view searchCondition =
    "brimlet_contains(title || ' ' || detail || ' ' || coalesce(source_app, '') || ' ' || "
    "CASE kind WHEN 3 THEN '' ELSE CAST(data AS TEXT) END, ?)";
// A clip captured at 100 and last used at 500 comes before one captured at 400 and never used. The
// id settles ties, so equal times keep a fixed order.
constexpr std::string_view panelOrder = " ORDER BY pinned DESC, coalesce(last_used, captured) DESC, id";

Result<void> readSummary(const Row& row, ClipSummary& summary)
{
    summary.clip.id = uuidFromText(row.text(0));
    const std::optional<ClipKind> kind = clipKindFromRaw(row.integer(1));
    // NULL is tested on its own because an integer read cannot tell it from a number. A row with
    // an unreadable id or kind is a failure and is not skipped.
    if (summary.clip.id.isNull() || !kind || row.isNull(1)) {
        return Failure::unavailable;
    }
    summary.clip.kind = *kind;
    summary.clip.capturedAt = fromReferenceSeconds(row.real(2));
    summary.clip.title = row.text(3);
    summary.clip.detail = row.text(4);
    summary.clip.pinned = row.integer(5) != 0;
    if (!row.isNull(6)) {
        summary.clip.sourceApp = row.text(6);
    }
    if (!row.isNull(7)) {
        summary.lastUsed = fromReferenceSeconds(row.real(7));
    }
    summary.bytes = row.integer(8);
    return {};
}

} // namespace

QString isoUtc(const QDateTime& time)
{
    // Converting to UTC first gives the text its Z suffix: 11:30 at +02:00 becomes 09:30:00.000Z.
    return time.toUTC().toString(Qt::ISODateWithMs);
}

QJsonObject ClipSummary::toJson() const
{
    // All nine keys are present in each object; an unknown source, an invalid capture time or a
    // clip never used gives null, so scripts need not test for a missing key.
    return QJsonObject{
        {QStringLiteral("id"), uuidText(clip.id)},
        {QStringLiteral("kind"), kindName(clip.kind)},
        {QStringLiteral("title"), clip.title},
        {QStringLiteral("detail"), clip.detail},
        {QStringLiteral("sourceApp"), clip.sourceApp ? QJsonValue(*clip.sourceApp) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("captured"), clip.capturedAt.isValid() ? QJsonValue(isoUtc(clip.capturedAt)) : QJsonValue()},
        {QStringLiteral("lastUsed"), lastUsed ? QJsonValue(isoUtc(*lastUsed)) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("pinned"), clip.pinned},
        {QStringLiteral("bytes"), bytes},
    };
}

std::optional<ClipSummary> ClipSummary::fromJson(const QJsonObject& object)
{
    ClipSummary summary;
    const std::optional<QUuid> id = parseClipId(object.value(QStringLiteral("id")).toString());
    std::optional<ClipKind> kind;
    for (ClipKind candidate : allClipKinds()) {
        if (kindName(candidate) == object.value(QStringLiteral("kind")).toString()) {
            kind = candidate;
        }
    }
    if (!id || !kind) {
        return std::nullopt;
    }
    summary.clip.id = *id;
    summary.clip.kind = *kind;
    summary.clip.title = object.value(QStringLiteral("title")).toString();
    summary.clip.detail = object.value(QStringLiteral("detail")).toString();
    if (const QJsonValue source = object.value(QStringLiteral("sourceApp")); source.isString()) {
        summary.clip.sourceApp = source.toString();
    }
    summary.clip.capturedAt =
        QDateTime::fromString(object.value(QStringLiteral("captured")).toString(), Qt::ISODateWithMs);
    if (const QJsonValue used = object.value(QStringLiteral("lastUsed")); used.isString()) {
        summary.lastUsed = QDateTime::fromString(used.toString(), Qt::ISODateWithMs);
    }
    summary.clip.pinned = object.value(QStringLiteral("pinned")).toBool();
    summary.bytes = object.value(QStringLiteral("bytes")).toInteger();
    return summary;
}

QString ClipSummary::pickerLine() const
{
    QString title = clip.title;
    // Each break becomes one space, so a carriage return with a line feed leaves two. With no tab
    // or line break left in the title, a clip stays on one line and the title is all that follows
    // the separating tab.
    for (QChar& c : title) {
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85) ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            c = u' ';
        }
    }
    return uuidText(clip.id) + QLatin1Char('\t') + title;
}

namespace history {

Result<QList<ClipSummary>> list(HistoryStore& store, const ListFilter& filter)
{
    std::string sql(summaryHead);
    QList<Binding> bindings;
    std::string conditions;
    // The first condition opens the WHERE clause and later ones join with AND, so the filters
    // combine in whatever mix is set. A condition holding a placeholder must have its binding
    // appended in the same order.
    const auto addCondition = [&conditions](std::string_view condition) {
        conditions += conditions.empty() ? " WHERE " : " AND ";
        conditions += condition;
    };
    // A search of nothing but spaces counts as no search.
    if (const QString search = filter.search.trimmed(); !search.isEmpty()) {
        addCondition(searchCondition);
        bindings.append(Binding::text(search));
    }
    if (filter.kind) {
        addCondition("kind = ?");
        bindings.append(Binding::number(rawValue(*filter.kind)));
    }
    if (filter.pinnedOnly) {
        addCondition("pinned != 0");
    }
    sql += conditions;
    sql += panelOrder;
    // The limit comes last in the text and in the bindings. Search, kind, pinnedOnly and a limit
    // of 5 together give three bindings: the search text, the kind's number and 5; pinnedOnly
    // binds nothing.
    if (filter.limit) {
        sql += " LIMIT ?";
        bindings.append(Binding::number(*filter.limit));
    }
    QList<ClipSummary> clips;
    Result<void> result = store.queryRows(sql, bindings, [&clips](const Row& row) -> Result<void> {
        ClipSummary summary;
        if (Result<void> read = readSummary(row, summary); !read) {
            return read;
        }
        clips.append(std::move(summary));
        return {};
    });
    if (!result) {
        return result.error();
    }
    return clips;
}

Result<std::optional<ClipSummary>> find(HistoryStore& store, const QUuid& id)
{
    std::string sql(summaryHead);
    sql += " WHERE id = ?";
    // Stays empty when no row has the id, which the caller sees as a success without a clip.
    std::optional<ClipSummary> found;
    Result<void> result = store.queryRows(sql, {Binding::text(uuidText(id))}, [&found](const Row& row) -> Result<void> {
        ClipSummary summary;
        if (Result<void> read = readSummary(row, summary); !read) {
            return read;
        }
        found = std::move(summary);
        return {};
    });
    if (!result) {
        return result.error();
    }
    return found;
}

Result<std::optional<QByteArray>> content(HistoryStore& store, const QUuid& id)
{
    // The optional tells a missing row from a clip whose content is empty: the latter yields an
    // engaged, empty array.
    std::optional<QByteArray> found;
    Result<void> result = store.queryRows("SELECT data FROM clips WHERE id = ?", {Binding::text(uuidText(id))},
                                          [&found](const Row& row) -> Result<void> {
                                              found = row.bytes(0);
                                              return {};
                                          });
    if (!result) {
        return result.error();
    }
    return found;
}

Result<HistoryTotals> totals(HistoryStore& store)
{
    HistoryTotals totals;
    // The comparison yields 0 or 1 for a row, so its sum counts the pinned clips. On an empty
    // table sum gives NULL, which coalesce turns into 0.
    Result<void> result =
        store.queryRows("SELECT count(*), coalesce(sum(pinned != 0), 0), coalesce(sum(length(data)), 0) FROM clips", {},
                        [&totals](const Row& row) -> Result<void> {
                            totals.clips = row.integer(0);
                            totals.pinned = row.integer(1);
                            totals.bytes = row.integer(2);
                            return {};
                        });
    if (!result) {
        return result.error();
    }
    return totals;
}

// Looks the rows up by content digest, one query per payload in the given order. A payload without
// a row adds nothing, and the same content given twice adds its id twice, so ids need not pair up
// with payloads.
Result<QList<QUuid>> idsOf(HistoryStore& store, const QList<ClipPayload>& payloads)
{
    QList<QUuid> ids;
    for (const ClipPayload& payload : payloads) {
        Result<void> result = store.queryRows("SELECT id FROM clips WHERE digest = ?", {Binding::blob(digest(payload))},
                                              [&ids](const Row& row) -> Result<void> {
                                                  ids.append(uuidFromText(row.text(0)));
                                                  return {};
                                              });
        if (!result) {
            return result.error();
        }
    }
    return ids;
}

} // namespace history

} // namespace brimlet
