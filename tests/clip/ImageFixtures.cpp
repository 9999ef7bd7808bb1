// SPDX-License-Identifier: MIT
#include "clip/ImageFixtures.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>

#include <libheif/heif.h>

#include <array>
#include <cstring>
#include <memory>

namespace brimlet::fixtures {

namespace {

// Makes small encoded images in memory and rewrites fields in their headers, so a reader can be
// given good files as well as files that state a false size or a stored rotation. quadrantImage
// draws the picture, one of the encoders turns it into bytes, and the patching functions then
// overwrite fixed offsets, so they depend on the byte layout the encoders emit. After decoding,
// colourAt and sameColour tell where each quadrant went. The order of this array is shared:
// drawing, the GIF colour table and the GIF pixel codes all use the same index.
constexpr std::array<QRgb, 4> quadrantColours{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};

// CRC-32 as PNG chunks use it (ISO 3309), bit by bit: fixtures are tiny.
quint32 crc32(const char* data, qsizetype size)
{
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i) {
        // The cast stops a signed char from being sign-extended: a byte such as 0x89 would
        // otherwise also flip the upper 24 bits.
        crc ^= quint8(data[i]);
        // 0u minus the low bit is all ones or zero, so the polynomial is mixed in only when the
        // bit shifted out was 1.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

int nearestQuadrantColour(QRgb colour)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < int(quadrantColours.size()); ++i) {
        const QRgb c = quadrantColours[size_t(i)];
        const int distance =
            qAbs(qRed(c) - qRed(colour)) + qAbs(qGreen(c) - qGreen(colour)) + qAbs(qBlue(c) - qBlue(colour));
        // The strict comparison gives ties to the lowest index: yellow (255, 255, 0) is 255 away
        // from red, green and white, and becomes red.
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// Packs LZW codes least significant bit first, as GIF wants.
class BitWriter final {
public:
    // A code may straddle two bytes. Writing 4, 0 and 1 at width 3 gives 0x44, with the last bit
    // of the third code opening a second byte.
    void write(int code, int width)
    {
        for (int bit = 0; bit < width; ++bit) {
            if (m_bits == 0)
                m_bytes.append('\0');
            if (code & (1 << bit))
                m_bytes.back() = char(quint8(m_bytes.back()) | (1 << m_bits));
            m_bits = (m_bits + 1) % 8;
        }
    }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    // Next free bit in the last byte, 0 to 7; 0 means the next bit needs a new byte.
    int m_bits = 0;
};

void appendLittle16(QByteArray& out, quint16 value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

// libheif's write callback. It appends, so output handed over in several pieces still joins up in
// the QByteArray behind userdata.
heif_error appendToByteArray(heif_context*, const void* data, size_t size, void* userdata)
{
    static_cast<QByteArray*>(userdata)->append(static_cast<const char*>(data), qsizetype(size));
    return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
}

} // namespace

QImage quadrantImage(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Doubling the coordinate avoids a rounded half. With an odd width of 5, columns 0 to
            // 2 are left and 3 to 4 are right.
            const int quadrant = (y * 2 >= size.height() ? 2 : 0) + (x * 2 >= size.width() ? 1 : 0);
            image.setPixel(x, y, quadrantColours[size_t(quadrant)]);
        }
    }
    return image;
}

// The clamp makes a fraction of 1.0 hit the last pixel instead of one past it. The image must not
// be empty.
QRgb colourAt(const QImage& image, double x, double y)
{
    return image.pixel(qBound(0, int(x * image.width()), image.width() - 1),
                       qBound(0, int(y * image.height()), image.height() - 1));
}

bool sameColour(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

QByteArray encoded(const QImage& image, const char* format, QImageIOHandler::Transformations stored)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setTransformation(stored);
    if (!writer.write(image))
        return {};
    return bytes;
}

// Width and height must fit in 16 bits. The fixed 13-byte header and 12-byte colour table are what
// withGifSize counts on.
QByteArray gif(const QImage& image)
{
    QByteArray out("GIF89a");
    appendLittle16(out, quint16(image.width()));
    appendLittle16(out, quint16(image.height()));
    out.append(char(0x91)); // global colour table of 4 entries
    out.append(2, '\0');    // background index, aspect ratio
    for (QRgb c : quadrantColours) {
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    out.append(',');
    appendLittle16(out, 0);
    appendLittle16(out, 0);
    appendLittle16(out, quint16(image.width()));
    appendLittle16(out, quint16(image.height()));
    out.append('\0');
    // With a minimum code size of 2, codes are 3 bits wide until the table reaches 8
    // entries; a clear code after every two pixels keeps it from ever growing.
    constexpr int clearCode = 4;
    constexpr int endCode = 5;
    BitWriter bits;
    // Starting at 2 makes the very first code a clear. A 4 × 4 image gives 8 clears, 16 pixels and
    // one end code: 25 codes, 75 bits, 10 bytes.
    int sinceClear = 2;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (sinceClear == 2) {
                bits.write(clearCode, 3);
                sinceClear = 0;
            }
            bits.write(nearestQuadrantColour(image.pixel(x, y)), 3);
            ++sinceClear;
        }
    }
    bits.write(endCode, 3);
    out.append(char(2));
    // A sub-block's length is a single byte, hence the pieces of 255; the zero byte after the loop
    // ends the list.
    for (qsizetype i = 0; i < bits.bytes().size(); i += 255) {
        const QByteArray block = bits.bytes().mid(i, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append('\0');
    out.append(';');
    return out;
}

bool canEncodeHeic()
{
    return heif_have_encoder_for_format(heif_compression_HEVC) != 0;
}

// The smart pointers release the libheif objects on every early return, the encoder before its
// context. The brand swap trades four bytes for four, so box sizes stay right.
QByteArray heif(const QImage& image, int orientation, bool mif1Brand)
{
    std::unique_ptr<heif_context, decltype(&heif_context_free)> context(heif_context_alloc(), &heif_context_free);
    heif_encoder* rawEncoder = nullptr;
    if (heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &rawEncoder).code != heif_error_Ok)
        return {};
    std::unique_ptr<heif_encoder, decltype(&heif_encoder_release)> encoder(rawEncoder, &heif_encoder_release);
    heif_encoder_set_lossy_quality(encoder.get(), 90);

    heif_image* rawImage = nullptr;
    if (heif_image_create(image.width(), image.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &rawImage)
            .code != heif_error_Ok)
        return {};
    std::unique_ptr<heif_image, decltype(&heif_image_release)> heifImage(rawImage, &heif_image_release);
    heif_image_add_plane(heifImage.get(), heif_channel_interleaved, image.width(), image.height(), 8);
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(heifImage.get(), heif_channel_interleaved, &stride);
    // Both sides may pad their rows, so pixels are copied row by row, three bytes each, and the
    // plane advances by its own stride.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(plane + qsizetype(y) * stride, rgb.constScanLine(y), size_t(rgb.width()) * 3);

    std::unique_ptr<heif_encoding_options, decltype(&heif_encoding_options_free)> options(heif_encoding_options_alloc(),
                                                                                          &heif_encoding_options_free);
    options->image_orientation = static_cast<heif_orientation>(orientation);
    if (heif_context_encode_image(context.get(), heifImage.get(), encoder.get(), options.get(), nullptr).code !=
        heif_error_Ok)
        return {};
    QByteArray bytes;
    heif_writer writer{1, &appendToByteArray};
    if (heif_context_write(context.get(), &writer, &bytes).code != heif_error_Ok)
        return {};
    // The file starts with the ftyp box: size, "ftyp", then the major brand.
    if (mif1Brand && bytes.mid(4, 8) == "ftypheic")
        bytes.replace(8, 4, "mif1");
    return bytes;
}

QByteArray withExifOrientation(QByteArray jpeg, quint16 orientation)
{
    // APP1 with a big-endian TIFF header and one directory entry: 0x0112, SHORT, count 1.
    QByteArray app1 = QByteArray::fromHex("ffe10022") + QByteArray("Exif\0\0", 6) +
                      QByteArray::fromHex("4d4d002a00000008"
                                          "0001"
                                          "011200030000000100000000"
                                          "00000000");
    // Skips marker and length (4), the Exif tag (6), TIFF header (8), entry count (2) and the
    // entry's tag, type and count (8). Orientation 6 leaves 00 06 00 00 in the value field.
    qToBigEndian(orientation, app1.data() + 4 + 6 + 8 + 2 + 8);
    jpeg.insert(2, app1); // right after the start-of-image marker
    return jpeg;
}

QByteArray withPngSize(QByteArray png, quint32 width, quint32 height)
{
    // Signature (8), IHDR length (4), "IHDR" (4), width, height, …, CRC over type and data.
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    // Must come after both size writes, since they are part of the checksum. It covers 4 type
    // bytes and 13 data bytes from offset 12, so it is stored at 12 + 17 = 29.
    qToBigEndian(crc32(png.constData() + 12, 17), png.data() + 29);
    return png;
}

QByteArray withBmpSize(QByteArray bmp, qint32 width, qint32 height)
{
    // The 14-byte file header and the 4-byte header length come first. There is no checksum to
    // renew.
    qToLittleEndian(width, bmp.data() + 18);
    qToLittleEndian(height, bmp.data() + 22);
    return bmp;
}

QByteArray withGifSize(QByteArray gif, quint16 width, quint16 height)
{
    // Logical screen size after the 6-byte signature; the first frame's descriptor follows
    // the 4-entry colour table.
    qToLittleEndian(width, gif.data() + 6);
    qToLittleEndian(height, gif.data() + 8);
    // 13 bytes of header and 12 of colours, then the separator, left and top (5 bytes) lead to the
    // frame's width.
    qToLittleEndian(width, gif.data() + 13 + 12 + 5);
    qToLittleEndian(height, gif.data() + 13 + 12 + 7);
    return gif;
}

} // namespace brimlet::fixtures
