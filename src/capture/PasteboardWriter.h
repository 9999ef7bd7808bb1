// SPDX-License-Identifier: MIT
#pragma once

#include "clip/Clip.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QMimeData;

namespace brimlet {

class MemoryItem;
class WritableItem;

// Fills an item with a payload's content entries, then the restored marker and this
// application's source identifier. False when the data of a non-image payload is not valid
// UTF-8 or the item refuses any entry; the item may then hold part of the entries.
bool fillPasteboardItem(WritableItem& item, const ClipPayload& payload);

// A new item holding the payload as it is written back to the pasteboard, or null when
// an entry cannot be set.
std::shared_ptr<MemoryItem> pasteboardItem(const ClipPayload& payload);

// The percent-encoded absolute "file" URL of an absolute path; a trailing "/" names a folder.
QString fileURLString(const QString& path);

// The content of a clip for a drag out of the history. Never null: content that cannot be
// offered gives an empty QMimeData.
std::unique_ptr<QMimeData> itemProvider(ClipKind kind, const QString& type, const QByteArray& data);

} // namespace brimlet
