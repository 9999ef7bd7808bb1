// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QImageIOHandler>
#include <QSize>

namespace brimlet::fixtures {

// An image whose quadrants are red, green, blue and white (top left, top right, bottom
// left, bottom right), so a test can tell how it was rotated or mirrored.
QImage quadrantImage(QSize size);
// Colour of the pixel nearest to a point given in fractions of the image's width and height.
QRgb colourAt(const QImage& image, double x, double y);
// True when two colours differ by at most tolerance in each channel (lossy codecs).
bool sameColour(QRgb a, QRgb b, int tolerance = 40);

// The image encoded by Qt's writer for format ("png", "jpeg", "tiff", "webp", "bmp"), with
// the orientation metadata to store, or empty when the writer fails.
QByteArray encoded(const QImage& image, const char* format,
                   QImageIOHandler::Transformations stored = QImageIOHandler::TransformationNone);
// A GIF of the image reduced to the four quadrant colours, LZW-coded without compression.
QByteArray gif(const QImage& image);
// Whether libheif can encode HEVC here.
bool canEncodeHeic();
// The image as HEVC-coded HEIF with the given stored rotation (libheif orientation value,
// 1 = none, 6 = rotate 90° clockwise). With mif1Brand the major brand is "mif1", as in a
// generic HEIF file, instead of "heic". Empty when encoding fails.
QByteArray heif(const QImage& image, int orientation = 1, bool mif1Brand = false);

// The same JPEG with an Exif segment that stores the given orientation (Exif value, 6 =
// rotate 90° clockwise to display). Qt's writer rotates the pixels instead of storing one.
QByteArray withExifOrientation(QByteArray jpeg, quint16 orientation);
// The same PNG with its header claiming another size (the checksum is fixed up).
QByteArray withPngSize(QByteArray png, quint32 width, quint32 height);
// The same BMP with its header claiming another size.
QByteArray withBmpSize(QByteArray bmp, qint32 width, qint32 height);
// The same GIF with its screen and first frame claiming another size.
QByteArray withGifSize(QByteArray gif, quint16 width, quint16 height);

} // namespace brimlet::fixtures
