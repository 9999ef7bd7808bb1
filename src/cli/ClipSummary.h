// SPDX-License-Identifier: MIT
#pragma once

#include "clip/Clip.h"
#include "store/StoredClip.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace brimlet {

// One clip as the command line shows it: the stored row with its content size and last
// use, which the panel's list does not read.
struct ClipSummary : StoredClip {
    ClipSummary() = default;
    // Not explicit: a store's rows are summaries as they are.
    ClipSummary(StoredClip stored)
        : StoredClip(std::move(stored))
    {
    }

    // The clip's JSON object: id, kind, title, detail, sourceApp, captured, lastUsed,
    // pinned, bytes.
    QJsonObject toJson() const;
    // The summary a JSON object of toJson's describes; none when it names no valid id or kind.
    static std::optional<ClipSummary> fromJson(const QJsonObject& object);
    // "ID<TAB>title", with tabs and line breaks in the title shown as spaces.
    QString pickerLine() const;
};

// What "brimlet list" asks for.
using ListFilter = ClipFilter;

// The clips of a store's listing as the command line shows them.
QList<ClipSummary> summariesOf(QList<StoredClip> stored);

// An instant as ISO 8601 in UTC with milliseconds ("2026-05-01T09:30:00.000Z").
QString isoUtc(const QDateTime& time);

} // namespace brimlet
