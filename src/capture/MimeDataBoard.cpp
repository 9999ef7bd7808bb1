// SPDX-License-Identifier: MIT
#include "capture/MimeDataBoard.h"

#include "capture/MemoryItem.h"
#include "capture/MimeMapping.h"
#include "capture/PasteboardTypes.h"
#include "capture/PrivacyRules.h"

#include <QHash>
#include <QMimeData>

namespace brimlet {

// Builds the whole board in its constructor; afterwards the stored lists are only handed out.
// MimeMapping::plan picks from the offered formats, the chosen bytes are fetched into a hash, and
// MimeMapping::map turns them into items. Marker entries then go in front of the first item's own
// entries, and m_types collects each type once, in the order it is met.
MimeDataBoard::MimeDataBoard(const QMimeData& mimeData, ClipboardAccess access)
    : m_access(access)
{
    const FetchPlan plan = MimeMapping::plan(mimeData.formats());
    QHash<QString, QByteArray> fetched;
    for (const auto& [format, limit] : plan.content)
        fetched.insert(format, mimeData.data(format));
    const MappedContent content = MimeMapping::map(fetched);

    // A drop hands over everything at once, so its markers are kept beside the content of
    // the first item; the reader refuses the whole drop for them.
    QList<MemoryItem::Entry> markers;
    for (const QString& marker : plan.markers)
        markers.append({marker, mimeData.data(marker)});
    // A hint whose value conceals becomes an empty concealedType entry, unless the drop already
    // listed that marker itself.
    if (plan.hint && hintConceals(mimeData.data(*plan.hint)) && !plan.markers.contains(concealedType))
        markers.append({concealedType, QByteArray()});

    // Markers without any mapped content still need an item to carry them, so 0 items and 1 marker
    // give a count of 1.
    const qsizetype itemCount = std::max<qsizetype>(content.items.size(), markers.isEmpty() ? 0 : 1);
    for (qsizetype i = 0; i < itemCount; ++i) {
        QList<MemoryItem::Entry> entries = i == 0 ? markers : QList<MemoryItem::Entry>();
        if (i < content.items.size()) {
            const PasteboardItem& mapped = *content.items.at(i);
            for (const QString& type : mapped.types())
                entries.append({type, mapped.data(type).value_or(QByteArray())});
        }
        auto item = std::make_shared<MemoryItem>(std::move(entries));
        for (const QString& type : item->types()) {
            if (!m_types.contains(type))
                m_types.append(type);
        }
        m_items.append(std::move(item));
    }
}

} // namespace brimlet
