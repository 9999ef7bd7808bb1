// SPDX-License-Identifier: MIT
#include "capture/MimeDataBoard.h"

#include "capture/MemoryItem.h"
#include "capture/PasteboardTypes.h"
#include "capture/PrivacyRules.h"

#include <QMimeData>

namespace brimlet {

namespace {

const QString utf8TextMime = QStringLiteral("text/plain;charset=utf-8");
const QString textMime = QStringLiteral("text/plain");
const QString uriListMime = QStringLiteral("text/uri-list");
const QString gnomeFilesMime = QStringLiteral("x-special/gnome-copied-files");
const QString mozURLMime = QStringLiteral("text/x-moz-url");

// The password-manager hint of KDE's clipboard convention; "secret" means concealed.
bool isConcealedHint(const QMimeData& mimeData)
{
    for (const QString& format :
         {QStringLiteral("x-kde-passwordManagerHint"), QStringLiteral("text/x-kde-passwordManagerHint")}) {
        if (mimeData.hasFormat(format) && mimeData.data(format).trimmed() == "secret")
            return true;
    }
    return false;
}

// The entries of a uri-list: one per line, comments and blank lines left out.
QStringList uriEntries(const QByteArray& list)
{
    QStringList entries;
    for (const QByteArray& line : list.split('\n')) {
        const QByteArray entry = line.endsWith('\r') ? line.chopped(1) : line;
        if (!entry.isEmpty() && !entry.startsWith('#'))
            entries.append(QString::fromUtf8(entry));
    }
    return entries;
}

bool isFileEntry(const QString& entry)
{
    return entry.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
}

// Firefox offers its link format in UTF-16; others in UTF-8.
QString firstLine(const QByteArray& bytes)
{
    const QString text = bytes.contains('\0') ? QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                                                   bytes.size() / 2)
                                              : QString::fromUtf8(bytes);
    return text.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
}

} // namespace

MimeDataBoard::MimeDataBoard(const QMimeData& mimeData, ClipboardAccess access)
    : m_access(access)
{
    const QStringList formats = mimeData.formats();

    // Entries every item carries, and entries that go with the first item only.
    QList<MemoryItem::Entry> shared;
    QList<MemoryItem::Entry> first;
    if (formats.contains(sourceType))
        shared.append({sourceType, mimeData.data(sourceType)});
    for (const QString& marker : privacyMarkerTypes()) {
        if (formats.contains(marker))
            first.append({marker, mimeData.data(marker)});
    }
    if (isConcealedHint(mimeData) && !formats.contains(concealedType))
        first.append({concealedType, QByteArray()});

    for (const QString& mime : {utf8TextMime, textMime}) {
        if (formats.contains(mime)) {
            first.append({plainTextType, mimeData.data(mime)});
            break;
        }
    }

    QStringList uris;
    if (formats.contains(uriListMime)) {
        uris = uriEntries(mimeData.data(uriListMime));
    } else if (formats.contains(gnomeFilesMime)) {
        // The first line is the operation ("copy" or "cut").
        uris = uriEntries(mimeData.data(gnomeFilesMime)).mid(1);
        uris.removeIf([](const QString& entry) { return !isFileEntry(entry); });
    }
    const bool hasLinkEntry = std::any_of(uris.cbegin(), uris.cend(), [](const QString& e) { return !isFileEntry(e); });
    if (!hasLinkEntry && formats.contains(mozURLMime)) {
        const QString link = firstLine(mimeData.data(mozURLMime));
        if (!link.isEmpty())
            first.append({urlType, link.toUtf8()});
    }

    for (const QString& format : formats) {
        const QString imageType = imageTypeForMimeType(format);
        if (!imageType.isEmpty())
            first.append({imageType, mimeData.data(format)});
    }

    // A uri-list of N entries is N items; anything else is one item.
    const qsizetype itemCount = std::max<qsizetype>(uris.size(), first.isEmpty() ? 0 : 1);
    for (qsizetype i = 0; i < itemCount; ++i) {
        QList<MemoryItem::Entry> entries;
        if (i < uris.size())
            entries.append({isFileEntry(uris[i]) ? fileURLType : urlType, uris[i].toUtf8()});
        if (i == 0)
            entries.append(first);
        entries.append(shared);
        auto item = std::make_shared<MemoryItem>(std::move(entries));
        for (const QString& type : item->types()) {
            if (!m_types.contains(type))
                m_types.append(type);
        }
        m_items.append(std::move(item));
    }
}

} // namespace brimlet
