// SPDX-License-Identifier: MIT
// The image header probe and image payloads over untrusted bytes: the probe must never
// decode pixels, and a payload is made only for the type the bytes really are.
#include "FuzzSupport.h"
#include "clip/ImageProbe.h"
#include "clip/Payloads.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    brimlet::fuzz::quietLogs();
    brimlet::applyImageAllocationLimit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace brimlet;
    const QByteArray bytes = fuzz::bytes(data, size);
    const std::optional<ImageHeader> header = probeImage(bytes);
    if (header)
        fuzz::check(imageTypes().contains(header->type));
    for (const QString& type : imageTypes()) {
        const std::optional<ClipPayload> payload = imagePayload(bytes, type);
        if (!payload)
            continue;
        // Only the probed type makes a payload, and only for an acceptable size.
        fuzz::check(header && header->type == type);
        fuzz::check(acceptablePixelSize(header->size.width(), header->size.height()));
        fuzz::check(payload->kind == ClipKind::image && payload->data == bytes && payload->type == type);
    }
    return 0;
}
