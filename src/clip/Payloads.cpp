// SPDX-License-Identifier: MIT
#include "clip/Payloads.h"

#include "clip/ClipLimits.h"
#include "clip/ImageProbe.h"

#include <QLocale>
#include <QTextBoundaryFinder>

namespace brimlet {

namespace {

using ClipLimits::maxContentBytes;
using ClipLimits::maxPathBytes;
using ClipLimits::maxTextBytes;
constexpr int maxTitleCharacters = 160;

bool isLineSeparator(QChar c)
{
    switch (c.unicode()) {
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

bool isTrimmed(QChar c)
{
    // Every Zs character is in the BMP, so checking code units is enough.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QStringView trimmedLine(QStringView line)
{
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && isTrimmed(line[begin]))
        ++begin;
    while (end > begin && isTrimmed(line[end - 1]))
        --end;
    return line.sliced(begin, end - begin);
}

// The first maxCharacters user-perceived characters (extended grapheme clusters) of text.
// Boundaries are searched in a growing prefix so a huge line costs only what the title needs;
// a boundary depends on everything before it but only on the one code point after it, so
// boundaries short of the prefix's last code point are final.
QString cutToCharacters(QStringView text, int maxCharacters)
{
    qsizetype window = qsizetype(maxCharacters) * 8;
    for (;;) {
        const bool whole = window >= text.size();
        const QStringView prefix = whole ? text : text.first(window);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, prefix.data(), prefix.size());
        int count = 0;
        qsizetype position = 0;
        while (count < maxCharacters) {
            const qsizetype next = finder.toNextBoundary();
            if (next < 0 || (!whole && next > prefix.size() - 2))
                break;
            position = next;
            ++count;
        }
        if (count == maxCharacters)
            return text.first(position).toString();
        if (whole)
            return text.toString();
        window *= 2;
    }
}

// Title of a text: its first line with visible content, trimmed, or "Whitespace".
QString textTitle(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !isLineSeparator(text[end]))
            ++end;
        const QStringView line = trimmedLine(text.sliced(start, end - start));
        if (!line.isEmpty())
            return cutToCharacters(line, maxTitleCharacters);
        // A CR LF pair is one separator; counting it as two only adds an empty line, which
        // is skipped like every other.
        start = end + 1;
    }
    return QStringLiteral("Whitespace");
}

QString linkHost(const QString& text)
{
    const QUrl url(text);
    return url.isValid() ? url.host() : QString();
}

QString lastPathComponent(const QString& path)
{
    QStringView trimmed(path);
    while (trimmed.endsWith(u'/'))
        trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf(u'/');
    return trimmed.sliced(slash + 1).toString();
}

} // namespace

std::optional<ClipPayload> textPayload(const QString& text, ClipKind kind)
{
    if (kind != ClipKind::text && kind != ClipKind::url)
        return std::nullopt;
    // UTF-16 needs at least one byte of UTF-8 per code unit and at most three, so the
    // conversion is skipped for texts that are surely too long.
    if (text.isEmpty() || text.size() > maxTextBytes)
        return std::nullopt;
    QByteArray data = text.toUtf8();
    if (data.size() > maxTextBytes)
        return std::nullopt;
    ClipPayload payload;
    payload.kind = kind;
    payload.type = kind == ClipKind::url ? QStringLiteral("public.url") : QStringLiteral("public.utf8-plain-text");
    payload.data = std::move(data);
    payload.title = textTitle(text);
    payload.detail = kind == ClipKind::url ? linkHost(text) : QString();
    return payload;
}

std::optional<ClipPayload> filePayload(const QUrl& fileUrl)
{
    const QString path = fileUrl.path(QUrl::FullyDecoded);
    // Stored file data is always an absolute path; the writer and the store rely on it.
    if (!fileUrl.isLocalFile() || !path.startsWith(u'/'))
        return std::nullopt;
    QByteArray data = path.toUtf8();
    if (data.size() > maxPathBytes)
        return std::nullopt;
    const QString name = lastPathComponent(path);
    ClipPayload payload;
    payload.kind = ClipKind::file;
    payload.type = QStringLiteral("public.file-url");
    payload.data = std::move(data);
    payload.title = cutToCharacters(name.isEmpty() ? path : name, maxTitleCharacters);
    return payload;
}

std::optional<ClipPayload> imagePayload(const QByteArray& bytes, const QString& type)
{
    if (bytes.size() > maxContentBytes)
        return std::nullopt;
    const std::optional<ImageHeader> header = probeImage(bytes);
    if (!header || !acceptablePixelSize(header->size.width(), header->size.height()))
        return std::nullopt;
    // The pasteboard's word for the format is never trusted: the bytes must be what it says.
    const auto name = imageTypeNames().constFind(header->type);
    if (name == imageTypeNames().cend() || header->type != type)
        return std::nullopt;
    ClipPayload payload;
    payload.kind = ClipKind::image;
    payload.type = type;
    payload.data = bytes;
    payload.title = *name + QStringLiteral(" image");
    // Sizes read the way the desktop shows file sizes: decimal units in the user's locale.
    payload.detail = QStringLiteral("%1 × %2 · %3")
                         .arg(QString::number(header->size.width()), QString::number(header->size.height()),
                              QLocale().formattedDataSize(bytes.size(), 1, QLocale::DataSizeSIFormat));
    return payload;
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

} // namespace brimlet
