// SPDX-License-Identifier: MIT
// Thumbnail decoding of untrusted image bytes at the sizes the history uses: the result is
// null or fits the requested size.
#include "FuzzSupport.h"
#include "clip/ImageProbe.h"
#include "clip/Payloads.h"

#include <QImage>

#include <algorithm>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    brimlet::fuzz::quietLogs();
    brimlet::applyImageAllocationLimit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte picks the row thumbnail or the preview size, as the two callers do.
    if (size < 1)
        return 0;
    const int maxPixelSize = (data[0] & 1) ? 900 : 108;
    const QByteArray bytes = brimlet::fuzz::bytes(data + 1, size - 1);
    const QImage image = brimlet::makeThumbnail(bytes, maxPixelSize);
    if (!image.isNull())
        brimlet::fuzz::check(std::max(image.width(), image.height()) <= maxPixelSize);
    return 0;
}
