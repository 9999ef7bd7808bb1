// SPDX-License-Identifier: MIT
// A drop's MIME data, end to end: each format's bytes (uri-list, GNOME file list, Firefox
// link, text, images, hint, markers) through the drop board and the reader.
#include "FuzzSupport.h"
#include "capture/MimeDataBoard.h"

#include <QMimeData>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    brimlet::fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace brimlet;
    QMimeData mimeData;
    for (const auto& [name, value] : fuzz::records(fuzz::bytes(data, size)))
        mimeData.setData(QString::fromUtf8(name), value);
    const MimeDataBoard board(mimeData);
    const std::optional<PasteboardItems> items = board.pasteboardItems();
    const std::optional<QStringList> types = board.types();
    fuzz::check(items && types);
    for (const auto& item : *items) {
        fuzz::check(item != nullptr);
        for (const QString& type : item->types())
            fuzz::check(types->contains(type));
    }
    fuzz::readBoth(board);
    return 0;
}
