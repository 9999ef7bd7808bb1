// SPDX-License-Identifier: MIT
#pragma once

#include "capture/Clipboard.h"

#include <QStringList>

#include <optional>

class QMimeData;

namespace brimlet {

// A read-only board over a drop's QMimeData, so a drop goes through the same reader as
// the clipboard. Formats map to type identifiers by the one table every board uses
// (MimeMapping); marker formats and a secret password-manager hint are kept as markers.
// A uri-list of N entries is N items. The content is taken when the board is built: the
// QMimeData of a drop does not outlive the event.
class MimeDataBoard final : public Clipboard {
public:
    explicit MimeDataBoard(const QMimeData& mimeData, ClipboardAccess access = ClipboardAccess::standard);

    qint64 changeCount() const override { return 1; }
    std::optional<QStringList> types() const override { return m_types; }
    std::optional<PasteboardItems> pasteboardItems() const override { return m_items; }
    ClipboardAccess access() const override { return m_access; }
    // A drop cannot be written to: the count stays and writeObjects refuses.
    qint64 prepareForNewContents() override { return 1; }
    bool writeObjects(const PasteboardItems&) override { return false; }

private:
    QStringList m_types;
    PasteboardItems m_items;
    ClipboardAccess m_access;
};

} // namespace brimlet
