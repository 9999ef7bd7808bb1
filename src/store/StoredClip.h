// SPDX-License-Identifier: MIT
#pragma once

#include "clip/Clip.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace brimlet {

// One stored clip with what the panel's listing leaves out: its last use and content size.
struct StoredClip {
    Clip clip;
    std::optional<QDateTime> lastUsed;
    qint64 bytes = 0;
};

// Which stored clips a listing keeps, in the panel's order.
struct ClipFilter {
    std::optional<ClipKind> kind;
    bool pinnedOnly = false;
    QString search; // the panel's search: title, detail, source and, but for images, the content
    std::optional<qint64> limit;
};

// The history's size: every clip, the pinned ones, and the content's bytes.
struct HistoryTotals {
    qint64 clips = 0;
    qint64 pinned = 0;
    qint64 bytes = 0;
};

} // namespace brimlet
