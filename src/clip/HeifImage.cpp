// SPDX-License-Identifier: MIT
#include "clip/HeifImage.h"

#include <libheif/heif.h>

#include <algorithm>

namespace brimlet {

namespace {

// Loads libheif's codec plugins once; safe from any thread through the static's guard.
void ensureHeifInitialised()
{
    static const bool initialised = [] {
        heif_init(nullptr);
        return true;
    }();
    Q_UNUSED(initialised);
}

void releaseHeifImage(void* image)
{
    heif_image_release(static_cast<heif_image*>(image));
}

} // namespace

std::optional<QString> HeifImage::brandType(const QByteArray& bytes)
{
    // libheif needs the first 12 bytes: the ftyp box header and its major brand.
    if (bytes.size() < 12)
        return std::nullopt;
    switch (heif_main_brand(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<int>(bytes.size()))) {
    case heif_heic:
    case heif_heix:
    case heif_heim:
    case heif_heis:
        return QStringLiteral("public.heic");
    case heif_mif1:
        return QStringLiteral("public.heif");
    default:
        // Sequences, AVIF and other brands are not among the readable image types.
        return std::nullopt;
    }
}

HeifImage::HeifImage(const QByteArray& bytes)
{
    ensureHeifInitialised();
    m_context.reset(heif_context_alloc());
    if (!m_context)
        return;
    if (heif_context_read_from_memory_without_copy(m_context.get(), bytes.constData(), size_t(bytes.size()), nullptr)
            .code != heif_error_Ok)
        return;
    heif_image_handle* handle = nullptr;
    if (heif_context_get_primary_image_handle(m_context.get(), &handle).code != heif_error_Ok)
        return;
    m_handle.reset(handle);
}

HeifImage::~HeifImage() = default;

QSize HeifImage::size() const
{
    if (!m_handle)
        return {};
    // The ispe box holds the coded size; files without one fall back to the displayed size.
    const int width = heif_image_handle_get_ispe_width(m_handle.get());
    const int height = heif_image_handle_get_ispe_height(m_handle.get());
    if (width > 0 && height > 0)
        return {width, height};
    return {heif_image_handle_get_width(m_handle.get()), heif_image_handle_get_height(m_handle.get())};
}

int HeifImage::decodeSideLimit() const
{
    if (!m_handle)
        return 0;
    // Coded sizes are padded to whole coding blocks, and a small image may come as one tile
    // of a common tile size: both stay within this headroom.
    constexpr int codedHeadroom = 64;
    constexpr int smallestTileSide = 4096;
    const QSize stored = size();
    return std::max({stored.width(), stored.height(), smallestTileSide}) + codedHeadroom;
}

QImage HeifImage::decode() const
{
    if (!m_handle)
        return {};
    // Set after parsing, so only the decode is bounded; libheif refuses sides at or over it.
    heif_context_set_maximum_image_size_limit(m_context.get(), decodeSideLimit() + 1);
    std::unique_ptr<heif_decoding_options, decltype(&heif_decoding_options_free)> options(heif_decoding_options_alloc(),
                                                                                          &heif_decoding_options_free);
    if (!options)
        return {};
    // 10- and 12-bit images come out as 8-bit RGBA, the one layout wrapped below.
    options->convert_hdr_to_8bit = 1;
    heif_image* decoded = nullptr;
    if (heif_decode_image(m_handle.get(), &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, options.get())
                .code != heif_error_Ok ||
        !decoded)
        return {};
    int stride = 0;
    const uint8_t* pixels = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(decoded, heif_channel_interleaved);
    const int height = heif_image_get_height(decoded, heif_channel_interleaved);
    if (!pixels || width < 1 || height < 1 ||
        heif_image_get_bits_per_pixel_range(decoded, heif_channel_interleaved) != 8) {
        heif_image_release(decoded);
        return {};
    }
    // The QImage takes over the decoded buffer instead of copying the full-size image.
    return QImage(pixels, width, height, stride, QImage::Format_RGBA8888, &releaseHeifImage, decoded);
}

void HeifImage::ContextFree::operator()(heif_context* context) const
{
    heif_context_free(context);
}

void HeifImage::HandleRelease::operator()(heif_image_handle* handle) const
{
    heif_image_handle_release(handle);
}

} // namespace brimlet
