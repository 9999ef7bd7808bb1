// SPDX-License-Identifier: MIT
#include "capture/PasteboardTypes.h"

#include <QHash>

namespace brimlet {

namespace {

// Holds the pairing of image type identifiers and MIME types in a single table, built on first
// use, so that lookups in both directions agree and an unknown name gives an empty string.
const QHash<QString, QString>& imageMimeTypes()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("public.png"), QStringLiteral("image/png")},
        {QStringLiteral("public.tiff"), QStringLiteral("image/tiff")},
        {QStringLiteral("public.jpeg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("com.compuserve.gif"), QStringLiteral("image/gif")},
        {QStringLiteral("public.heic"), QStringLiteral("image/heic")},
        {QStringLiteral("public.heif"), QStringLiteral("image/heif")},
        {QStringLiteral("org.webmproject.webp"), QStringLiteral("image/webp")},
        {QStringLiteral("com.microsoft.bmp"), QStringLiteral("image/bmp")},
    };
    return table;
}

} // namespace

QString mimeTypeForImageType(const QString& type)
{
    return imageMimeTypes().value(type);
}

QString imageTypeForMimeType(const QString& mimeType)
{
    // key() scans the values, so each MIME type must appear only once in the table for the answer
    // to be definite.
    return imageMimeTypes().key(mimeType);
}

} // namespace brimlet
