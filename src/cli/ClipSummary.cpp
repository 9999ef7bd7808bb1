// SPDX-License-Identifier: MIT
#include "cli/ClipSummary.h"

#include "cli/CommandLine.h"

#include <QJsonValue>

namespace brimlet {

// Converts stored clips to and from the forms the command line exchanges: a JSON object, a picker
// line and a list of summaries. toJson and fromJson share the same keys and the same date format,
// so what one writes the other reads. Only the id and the kind are required when reading; other
// fields fall back to empty values.
QString isoUtc(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

QJsonObject ClipSummary::toJson() const
{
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
    // Inverts kindName by comparing names, so "link" yields ClipKind::url. A missing or unknown
    // name matches nothing and leaves kind empty.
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
    // toJson writes null for a clip without a source; testing for a string keeps that apart from a
    // source whose name is empty.
    if (const QJsonValue source = object.value(QStringLiteral("sourceApp")); source.isString()) {
        summary.clip.sourceApp = source.toString();
    }
    // A null here reads as empty text, which parses to an invalid QDateTime, the state toJson
    // wrote null for.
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
    // The first tab ends the ID and a line break ends the whole entry, so a title must contain
    // neither: "a<TAB>b" becomes "a b".
    for (QChar& c : title) {
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85) ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            c = u' ';
        }
    }
    return uuidText(clip.id) + QLatin1Char('\t') + title;
}

QList<ClipSummary> summariesOf(QList<StoredClip> stored)
{
    QList<ClipSummary> summaries;
    summaries.reserve(stored.size());
    // Taken by non-const reference so that each row can be moved out of the list, which this
    // function owns.
    for (StoredClip& clip : stored) {
        summaries.append(ClipSummary(std::move(clip)));
    }
    return summaries;
}

} // namespace brimlet
