// SPDX-License-Identifier: MIT
#include "clip/Payloads.h"

namespace brimlet {

std::optional<ClipPayload> textPayload(const QString&, ClipKind)
{
    return std::nullopt;
}

std::optional<ClipPayload> filePayload(const QUrl&)
{
    return std::nullopt;
}

std::optional<ClipPayload> imagePayload(const QByteArray&, const QString&)
{
    return std::nullopt;
}

const QStringList& imageTypes()
{
    static const QStringList types{"public.png",  "public.tiff", "public.jpeg",          "com.compuserve.gif",
                                   "public.heic", "public.heif", "org.webmproject.webp", "com.microsoft.bmp"};
    return types;
}

const QHash<QString, QString>& imageTypeNames()
{
    static const QHash<QString, QString> names{{"public.png", "PNG"},
                                               {"public.tiff", "TIFF"},
                                               {"public.jpeg", "JPEG"},
                                               {"com.compuserve.gif", "GIF"},
                                               {"public.heic", "HEIC"},
                                               {"public.heif", "HEIF"},
                                               {"org.webmproject.webp", "WebP"},
                                               {"com.microsoft.bmp", "BMP"}};
    return names;
}

QImage makeThumbnail(const QByteArray&, int)
{
    return {};
}

} // namespace brimlet
