// SPDX-License-Identifier: MIT
#include "clip/ImageProbe.h"

#include "clip/HeifImage.h"
#include "clip/Payloads.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace brimlet {

namespace {

constexpr qint64 maxPixelCount = 40'000'000;

// Type identifier for the format name a Qt image handler reports.
std::optional<QString> typeForQtFormat(const QByteArray& format)
{
    if (format == "png")
        return QStringLiteral("public.png");
    if (format == "tiff" || format == "tif")
        return QStringLiteral("public.tiff");
    if (format == "jpeg" || format == "jpg")
        return QStringLiteral("public.jpeg");
    if (format == "gif")
        return QStringLiteral("com.compuserve.gif");
    if (format == "webp")
        return QStringLiteral("org.webmproject.webp");
    if (format == "bmp")
        return QStringLiteral("com.microsoft.bmp");
    return std::nullopt;
}

// The longer side scaled to maxPixelSize, never enlarged, each side at least one pixel.
QSize fittedSize(QSize size, int maxPixelSize)
{
    if (std::max(size.width(), size.height()) <= maxPixelSize)
        return size;
    const double scale = double(maxPixelSize) / std::max(size.width(), size.height());
    return {std::clamp(int(size.width() * scale + 0.5), 1, maxPixelSize),
            std::clamp(int(size.height() * scale + 0.5), 1, maxPixelSize)};
}

QImage heifThumbnail(const QByteArray& bytes, int maxPixelSize)
{
    const HeifImage heif(bytes);
    const QSize size = heif.size();
    if (!heif.isValid() || !acceptablePixelSize(size.width(), size.height()))
        return {};
    // What libheif may allocate is bounded by a square of its side limit, not by the size.
    const int side = heif.decodeSideLimit();
    if (!acceptablePixelSize(side, side))
        return {};
    const QImage full = heif.decode();
    if (full.isNull())
        return {};
    const QSize fitted = fittedSize(full.size(), maxPixelSize);
    // A copy detaches the small result from libheif's full-size buffer.
    if (fitted == full.size())
        return full.copy();
    return full.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

bool acceptablePixelSize(qint64 width, qint64 height)
{
    return width >= 1 && height >= 1 && height <= maxPixelCount && width <= maxPixelCount / height;
}

void applyImageAllocationLimit()
{
    QImageReader::setAllocationLimit(imageAllocationLimitMiB);
}

void loadImageReaders()
{
    // Listing the formats asks every plugin for its capabilities, which loads it.
    QImageReader::supportedImageFormats();
}

std::optional<ImageHeader> probeImage(const QByteArray& bytes)
{
    // Qt has no HEIF reader, and libheif only parses the boxes here.
    if (const std::optional<QString> heifType = HeifImage::brandType(bytes)) {
        const HeifImage heif(bytes);
        if (!heif.isValid())
            return std::nullopt;
        return ImageHeader{*heifType, heif.size()};
    }
    QBuffer buffer;
    buffer.setData(bytes); // shares the bytes, no copy
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    // No format hint: the handler is chosen by the bytes alone.
    QImageReader reader(&buffer);
    const std::optional<QString> type = typeForQtFormat(reader.format());
    if (!type)
        return std::nullopt;
    // Every handler of the readable types answers this from the header.
    const QSize size = reader.size();
    if (!size.isValid())
        return std::nullopt;
    return ImageHeader{*type, size};
}

QImage makeThumbnail(const QByteArray& bytes, int maxPixelSize)
{
    if (maxPixelSize < 1)
        return {};
    if (HeifImage::brandType(bytes))
        return heifThumbnail(bytes, maxPixelSize);
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    if (!typeForQtFormat(reader.format()))
        return {};
    // The header's size bounds the decode before any pixel memory is allocated.
    const QSize size = reader.size();
    if (!size.isValid() || !acceptablePixelSize(size.width(), size.height()))
        return {};
    // The stored orientation is applied after the handler's scaled read, so the scaled size
    // is computed on the stored (unrotated) size.
    reader.setAutoTransform(true);
    const QSize fitted = fittedSize(size, maxPixelSize);
    if (fitted != size)
        reader.setScaledSize(fitted);
    return reader.read();
}

} // namespace brimlet
