// SPDX-License-Identifier: MIT
#pragma once

#include "clip/Clip.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace brimlet {

// The factories below turn raw content into payloads with their title and detail; they
// decide whether content is acceptable at all. All are pure and safe on any thread.

// A text or link payload, or none for another kind, an empty text or one over 1 MiB of UTF-8.
std::optional<ClipPayload> textPayload(const QString& text, ClipKind kind);
// A file payload for an already validated file URL, or none when its path is too long.
std::optional<ClipPayload> filePayload(const QUrl& fileUrl);
// An image payload for image file bytes read under a pasteboard type, or none when the bytes
// are too big, unreadable, of absurd dimensions or of another format than the type says.
// Reads only the header: pixels are never decoded here.
std::optional<ClipPayload> imagePayload(const QByteArray& bytes, const QString& type);

// The readable image types, in the order the reader tries them.
const QStringList& imageTypes();
// Display name of each readable image type ("public.png" → "PNG").
const QHash<QString, QString>& imageTypeNames();

// The first image of the bytes scaled to fit maxPixelSize on its longer side, with its stored
// orientation applied; a null QImage when the bytes cannot be decoded.
QImage makeThumbnail(const QByteArray& bytes, int maxPixelSize);

} // namespace brimlet
