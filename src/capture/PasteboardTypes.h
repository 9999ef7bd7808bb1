// SPDX-License-Identifier: MIT
#pragma once

#include "AppId.h"

#include <QString>

namespace brimlet {

// Type identifiers the capture side reads and writes, shared with the platform boards; the
// stored format of a clip's type (ClipPayload::type).
inline const QString plainTextType = QStringLiteral("public.utf8-plain-text");
inline const QString urlType = QStringLiteral("public.url");
inline const QString fileURLType = QStringLiteral("public.file-url");
// Carries the bundle identifier of the application that put an item on the pasteboard.
inline const QString sourceType = QStringLiteral("org.nspasteboard.source");
// Marks content this application wrote back itself, so it is never captured again.
inline const QString restoredType = QStringLiteral(BRIMLET_APP_ID ".restored");
inline const QString concealedType = QStringLiteral("org.nspasteboard.ConcealedType");
// This application's own bundle identifier, written under sourceType.
inline const QString brimletBundleIdentifier = QStringLiteral(BRIMLET_APP_ID);

// The MIME type an image type identifier is offered under ("public.png" → "image/png"),
// or an empty string for a type that is not an image type.
QString mimeTypeForImageType(const QString& type);
// The image type identifier for a MIME type ("image/png" → "public.png"), or an empty string.
QString imageTypeForMimeType(const QString& mimeType);

} // namespace brimlet
