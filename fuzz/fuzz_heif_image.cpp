// SPDX-License-Identifier: MIT
// HEIC and HEIF files through libheif as the probe and the thumbnail read them: brand,
// container parse, size and the full decode.
#include "FuzzSupport.h"
#include "clip/HeifImage.h"
#include "clip/ImageProbe.h"

#include <QImage>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    brimlet::fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace brimlet;
    const QByteArray bytes = fuzz::bytes(data, size);
    const std::optional<QString> brand = HeifImage::brandType(bytes);
    if (brand)
        fuzz::check(*brand == QLatin1String("public.heic") || *brand == QLatin1String("public.heif"));
    const HeifImage heif(bytes);
    if (!heif.isValid())
        return 0;
    const QSize stored = heif.size();
    const int side = heif.decodeSideLimit();
    // The decode is bounded as the thumbnail's is: only acceptable sizes are decoded.
    if (!acceptablePixelSize(stored.width(), stored.height()) || !acceptablePixelSize(side, side))
        return 0;
    const QImage image = heif.decode();
    if (!image.isNull()) {
        fuzz::check(image.format() == QImage::Format_RGBA8888 && image.width() >= 1 && image.height() >= 1);
        fuzz::check(image.width() <= side && image.height() <= side);
    }
    return 0;
}
