// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

namespace brimlet {

// What an image file's header tells without decoding any pixel.
struct ImageHeader {
    QString type; // detected container type, one of imageTypes()
    QSize size;   // pixel size of the first image
};

// The content-detected type and first-image size of one of the readable image types; none
// for anything else or a header that cannot be read. Never decodes pixels.
std::optional<ImageHeader> probeImage(const QByteArray& bytes);

// Whether a pixel size is within the shape limits: each side at least 1 and at most
// 40,000,000 pixels in all (width at most 40,000,000 divided by the height).
bool acceptablePixelSize(qint64 width, qint64 height);

// The most memory, in MiB, one image decode may allocate: a full first image at the largest
// accepted pixel count and 32 bits per pixel. Qt keeps this limit process-wide, so the
// application applies it once at start through applyImageAllocationLimit().
inline constexpr int imageAllocationLimitMiB = 160;
// Sets Qt's process-wide image allocation limit to imageAllocationLimitMiB. Call before any
// thread reads images.
void applyImageAllocationLimit();
// Loads Qt's image format plugins, which the first read that detects a type by content
// otherwise loads on its own thread (some 12 ms). Any thread.
void loadImageReaders();

} // namespace brimlet
