// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

struct heif_context;
struct heif_image_handle;

namespace brimlet {

// The primary image of a HEIC or HEIF file, read through libheif. Opening parses the
// container boxes only; pixels are decoded by decode() alone.
class HeifImage final {
public:
    // "public.heic" or "public.heif" as the file's major brand tells, or none for any other file.
    static std::optional<QString> brandType(const QByteArray& bytes);

    // Parses bytes, which must outlive this object; isValid() tells whether that worked.
    explicit HeifImage(const QByteArray& bytes);
    ~HeifImage();
    HeifImage(const HeifImage&) = delete;
    HeifImage& operator=(const HeifImage&) = delete;

    // Whether the file has a readable primary image.
    bool isValid() const { return m_handle != nullptr; }
    // Stored pixel size of the primary image, before its rotation is applied (as the other
    // readers report it); invalid when !isValid().
    QSize size() const;
    // The longest side any image libheif allocates while decoding may have; decode() holds
    // libheif to it. A grid or overlay canvas is sized by the item's own header, which can
    // claim far more than size() says, and libheif bounds each side alike: so a caller bounds
    // the decode's memory by checking a square of this side. 0 when !isValid().
    int decodeSideLimit() const;
    // The primary image as 8-bit RGBA with its rotation, mirroring and cropping applied;
    // a null QImage when decoding fails or an image within it exceeds decodeSideLimit().
    QImage decode() const;

private:
    struct ContextFree {
        void operator()(heif_context* context) const;
    };
    struct HandleRelease {
        void operator()(heif_image_handle* handle) const;
    };
    std::unique_ptr<heif_context, ContextFree> m_context;
    std::unique_ptr<heif_image_handle, HandleRelease> m_handle;
};

} // namespace brimlet
