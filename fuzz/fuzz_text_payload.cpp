// SPDX-License-Identifier: MIT
// The text payload rules over any UTF-8: size limit, title (first visible line, cut to
// whole characters), link host, and file URLs read back from a board.
#include "FuzzSupport.h"
#include "capture/MemoryItem.h"
#include "capture/PasteboardTypes.h"
#include "clip/Payloads.h"

#include <QUrl>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    brimlet::fuzz::quietLogs();
    return 0;
}

namespace {

void checkTextPayload(const QString& text, brimlet::ClipKind kind)
{
    using namespace brimlet;
    const std::optional<ClipPayload> payload = textPayload(text, kind);
    if (!payload)
        return;
    fuzz::check(payload->kind == kind && payload->data == text.toUtf8());
    fuzz::check(payload->data.size() <= 1'048'576);
    fuzz::check(!payload->title.isEmpty());
    // The title is taken from the text (or says it is all whitespace).
    fuzz::check(payload->title == QLatin1String("Whitespace") || text.contains(payload->title));
    fuzz::check(kind == ClipKind::url || payload->detail.isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace brimlet;
    const QByteArray bytes = fuzz::bytes(data, size);
    const QString text = QString::fromUtf8(bytes);
    checkTextPayload(text, ClipKind::text);
    checkTextPayload(text, ClipKind::url);
    fuzz::check(!textPayload(text, ClipKind::image) && !textPayload(text, ClipKind::file));

    if (const std::optional<QUrl> link = linkURL(text))
        fuzz::check(link->isValid() && !link->host().isEmpty());

    // The same bytes as a board's file URL, read as a drop's file and as a copy's path text.
    const MemoryItem item({{fileURLType, bytes}});
    for (const FileURLChoice choice : {FileURLChoice::fileClip, FileURLChoice::text}) {
        bool sawData = false;
        const std::optional<ClipPayload> file = readFileURL(item, choice, sawData);
        fuzz::check(sawData);
        if (file)
            fuzz::check(file->data.startsWith('/') && !file->data.contains('\0'));
    }
    if (const std::optional<ClipPayload> file = filePayload(QUrl::fromEncoded(bytes)))
        fuzz::check(file->data.startsWith('/') && !file->title.isEmpty());
    return 0;
}
