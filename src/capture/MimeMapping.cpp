// SPDX-License-Identifier: MIT
#include "capture/MimeMapping.h"

#include "capture/MemoryItem.h"
#include "capture/MimeTypes.h"
#include "capture/PasteboardTypes.h"
#include "capture/PrivacyRules.h"
#include "clip/Payloads.h"

#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <utility>

namespace brimlet::MimeMapping {

namespace {

// Translates both ways between MIME names with their bytes and typed items, keeping no state
// beyond constant tables. Reading runs from plan through the caller's fetch to map: plan picks at
// most one link format, one text type and one image type, and map looks for them in the same order
// of preference, so the two must change together. Writing uses served to spread items over the
// MIME names to offer, and copied to make separate items for a snapshot.
const QString utf8PlainMime = MimeTypes::utf8PlainText;
const QString utf8StringMime = MimeTypes::utf8String;
const QString plainMime = MimeTypes::plainText;
const QString uriListMime = MimeTypes::uriList;
const QString gnomeFilesMime = MimeTypes::gnomeCopiedFiles;
const QString mozUrlMime = MimeTypes::mozUrl;

// Text types in the order they are preferred when reading. UTF8_STRING is X11's name for
// UTF-8 text; Wayland owners bridged from X11 offer it too.
const std::array<QString, 3>& textMimes()
{
    static const std::array<QString, 3> mimes{utf8PlainMime, utf8StringMime, plainMime};
    return mimes;
}

// Every MIME type plan reads or notes by exact name.
const QSet<QByteArray>& plannedNames()
{
    // Built on the first call and kept, as UTF-8 bytes, so isPlanned can look up raw bytes without
    // converting them to a QString.
    static const QSet<QByteArray> names = [] {
        QSet<QByteArray> result;
        for (const QString& mime : textMimes())
            result.insert(mime.toUtf8());
        for (const QString& mime : {uriListMime, gnomeFilesMime, mozUrlMime, sourceType})
            result.insert(mime.toUtf8());
        for (const QString& type : imageTypes())
            result.insert(mimeTypeForImageType(type).toUtf8());
        for (const QString& marker : privacyMarkerTypes())
            result.insert(marker.toUtf8());
        return result;
    }();
    return names;
}

bool isFileUri(const QByteArray& uri)
{
    return uri.size() >= 5 && uri.first(5).toLower() == "file:";
}

// The entries of a uri-list: one per line, comments and blank lines skipped.
QList<QByteArray> uriEntries(const QByteArray& list)
{
    QList<QByteArray> entries;
    for (QByteArray line : list.split('\n')) {
        // Splitting at the line feed leaves the carriage return of a CRLF line behind; kept, it
        // would become part of the URI and stop a blank line from counting as empty.
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        entries.append(line);
    }
    return entries;
}

// Firefox offers text/x-moz-url as UTF-16 "address\ntitle"; other owners send UTF-8.
QByteArray mozUrlFirstLine(const QByteArray& bytes)
{
    QString text;
    // Without a byte order mark, a zero second byte is taken as little-endian UTF-16: an address
    // starting with "h" arrives as 68 00.
    if (bytes.startsWith("\xFF\xFE") || (bytes.size() >= 2 && bytes.at(1) == '\0')) {
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        text = decoder(bytes.startsWith("\xFF\xFE") ? bytes.sliced(2) : bytes);
    } else if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringDecoder::Utf16BE);
        text = decoder(bytes.sliced(2));
    } else {
        text = QString::fromUtf8(bytes);
    }
    QString line = text.section(QLatin1Char('\n'), 0, 0);
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    // Zero characters, such as a terminator sent along with the text, would otherwise stay in the
    // address.
    line.remove(QChar(u'\0'));
    return line.toUtf8();
}

// The pointer leads into fetched and holds only while the hash is unchanged. Null means the type
// was not fetched; a type fetched with no bytes gives a pointer to an empty array.
const QByteArray* find(const QHash<QString, QByteArray>& fetched, const QString& target)
{
    const auto it = fetched.constFind(target);
    return it == fetched.cend() ? nullptr : &*it;
}

} // namespace

// Markers do not stop content from being planned, so a caller that must read nothing beside them
// has to check markers itself. An offer of text/uri-list, text/plain and UTF8_STRING plans the
// uri-list and UTF8_STRING, whatever order they were offered in.
FetchPlan plan(const QStringList& offered)
{
    FetchPlan result;
    for (const QString& type : offered) {
        if (privacyMarkerTypes().contains(type) && !result.markers.contains(type))
            result.markers.append(type);
    }
    result.hint = passwordManagerHint(offered);
    if (offered.contains(sourceType))
        result.content.append({sourceType, smallLimit});
    // Only one link format is read, since map would use just the first it finds. The uri-list can
    // give files and links, the GNOME list gives files only, and the Firefox format gives a single
    // address.
    if (offered.contains(uriListMime))
        result.content.append({uriListMime, uriListLimit});
    else if (offered.contains(gnomeFilesMime))
        result.content.append({gnomeFilesMime, uriListLimit});
    else if (offered.contains(mozUrlMime))
        result.content.append({mozUrlMime, textLimit});
    for (const QString& text : textMimes()) {
        if (offered.contains(text)) {
            result.content.append({text, textLimit});
            break;
        }
    }
    for (const QString& type : imageTypes()) {
        if (const QString mime = mimeTypeForImageType(type); offered.contains(mime)) {
            result.content.append({mime, imageLimit});
            break;
        }
    }
    return result;
}

// 25 and 30 are the lengths of the hint's two names, x-kde-passwordManagerHint with and without
// "text/" in front. Testing the length first spares other types the string conversion. fromRawData
// copies nothing, which is enough for a key used only during the lookup.
bool isPlanned(QByteArrayView mime)
{
    if (plannedNames().contains(QByteArray::fromRawData(mime.data(), mime.size())))
        return true;
    // The hint is found in any letter case.
    return (mime.size() == 25 || mime.size() == 30) && passwordManagerHint({QString::fromLatin1(mime)}).has_value();
}

// Types missing from fetched are passed over, so a caller can leave out one that was too large and
// still map the rest. An empty hash gives no types and no items.
MappedContent map(const QHash<QString, QByteArray>& fetched)
{
    QList<QList<MemoryItem::Entry>> items;
    if (const QByteArray* list = find(fetched, uriListMime)) {
        for (const QByteArray& entry : uriEntries(*list))
            items.append(QList<MemoryItem::Entry>{{isFileUri(entry) ? fileURLType : urlType, entry}});
    } else if (const QByteArray* gnome = find(fetched, gnomeFilesMime)) {
        // The first line says "copy" or "cut"; only file entries follow it meaningfully.
        const QList<QByteArray> entries = uriEntries(*gnome);
        for (qsizetype i = 1; i < entries.size(); ++i) {
            if (isFileUri(entries.at(i)))
                items.append(QList<MemoryItem::Entry>{{fileURLType, entries.at(i)}});
        }
    } else if (const QByteArray* moz = find(fetched, mozUrlMime)) {
        const QByteArray url = mozUrlFirstLine(*moz);
        if (!url.isEmpty())
            items.append(QList<MemoryItem::Entry>{{urlType, url}});
    }

    QList<MemoryItem::Entry> leading;
    for (const QString& type : imageTypes()) {
        if (const QByteArray* image = find(fetched, mimeTypeForImageType(type))) {
            leading.append({type, *image});
            break;
        }
    }
    QList<MemoryItem::Entry> trailing;
    for (const QString& target : textMimes()) {
        if (const QByteArray* text = find(fetched, target)) {
            trailing.append({plainTextType, *text});
            break;
        }
    }
    // An image or text without a link needs an item to hold it. A source string alone does not
    // create one, so it maps to nothing.
    if (items.isEmpty() && !(leading.isEmpty() && trailing.isEmpty()))
        items.append(QList<MemoryItem::Entry>());
    // Within the first item the order is image, link, text. Two files with a text give one item of
    // file and text, then one of the second file alone.
    if (!items.isEmpty())
        items.first() = leading + items.first() + trailing;

    const QByteArray* source = find(fetched, sourceType);
    MappedContent result;
    for (QList<MemoryItem::Entry>& entries : items) {
        // Each item carries the source, not just the first.
        if (source)
            entries.append({sourceType, *source});
        // Types are gathered before the entries are moved into the item below, which leaves the
        // list unusable.
        for (const MemoryItem::Entry& entry : std::as_const(entries)) {
            if (!result.types.contains(entry.type))
                result.types.append(entry.type);
        }
        result.items.append(std::make_shared<const MemoryItem>(std::move(entries)));
    }
    return result;
}

MappedContent map(const QHash<QString, QByteArray>& fetched, const QStringList& offered, const FetchPlan& plan,
                  const QHash<QString, qint64>& oversized)
{
    MappedContent result = map(fetched);
    if (!result.items.isEmpty())
        return result;
    bool readsContent = false;
    for (const auto& [type, limit] : plan.content) {
        // The source string is not content: its size is never given as the reason, and planning it
        // alone still lets the loop over offered types run.
        if (type == sourceType)
            continue;
        readsContent = true;
        // The plan keeps reading order, so when both the uri-list and the text are too large, the
        // uri-list is the one named.
        if (const auto size = oversized.constFind(type); size != oversized.cend()) {
            result.notTaken = NotTaken{NotTaken::Reason::tooLarge, type, *size, limit};
            return result;
        }
    }
    // Content was planned and not over its limit, yet gave no item, as with a uri-list of comment
    // lines only; no reason is reported for that.
    if (readsContent)
        return result;
    // X11's own targets (TARGETS, TIMESTAMP, MULTIPLE, …) are no content: a MIME type is.
    for (const QString& type : offered) {
        if (type.contains(QLatin1Char('/')) && type != sourceType && type != plan.hint) {
            result.notTaken = NotTaken{NotTaken::Reason::unsupportedType, type, 0, 0};
            break;
        }
    }
    return result;
}

MappedContent markersOnly(const QStringList& markers)
{
    return {markers, {}, std::nullopt};
}

QList<OfferedType> served(const PasteboardItems& items)
{
    QList<OfferedType> result;
    const auto add = [&result](const QString& name, const QByteArray& data) {
        const QByteArray target = name.toUtf8();
        // The first data added under a name wins. An item with both a URL and a file URL keeps the
        // uri-list of whichever type it lists first.
        for (const OfferedType& existing : std::as_const(result)) {
            if (existing.name == target)
                return;
        }
        result.append({target, data});
    };
    const auto addText = [&add](const QByteArray& text) {
        for (const QString& target : textMimes())
            add(target, text);
    };
    const auto addMarkers = [&add](const PasteboardItem& item) {
        for (const QString& type : item.types()) {
            // The source and the privacy markers go out under their own identifiers, except
            // concealedType, which is held back.
            if (type == concealedType || (type != sourceType && !privacyMarkerTypes().contains(type)))
                continue;
            if (const std::optional<QByteArray> data = item.data(type))
                add(type, *data);
        }
    };

    PasteboardItems files;
    for (const auto& item : items) {
        if (item && item->types().contains(fileURLType))
            files.append(item);
    }
    // A single file takes the path for one item below, and only if it is the first item. With two
    // or more files, the items that are not files are left out.
    if (files.size() > 1) {
        QList<QByteArray> uris;
        QList<QByteArray> paths;
        for (const auto& file : std::as_const(files)) {
            const std::optional<QByteArray> uri = file->data(fileURLType);
            // One file without its URI empties the whole offer instead of shortening the list.
            if (!uri)
                return {};
            uris.append(*uri);
            // A file without text adds an empty line, which keeps the paths in step with the URIs.
            paths.append(file->data(plainTextType).value_or(QByteArray()));
        }
        // Each URI here ends in CRLF, the last included, while the GNOME list puts a line feed
        // between entries and none at the end.
        add(uriListMime, uris.join("\r\n") + "\r\n");
        add(gnomeFilesMime, "copy\n" + uris.join('\n'));
        addText(paths.join('\n'));
        addMarkers(*files.first());
        return result;
    }

    // A null first item means nothing is offered; later items are not tried.
    if (items.isEmpty() || !items.first())
        return {};
    const PasteboardItem& item = *items.first();
    for (const QString& type : item.types()) {
        const std::optional<QByteArray> data = item.data(type);
        if (!data)
            continue;
        if (type == plainTextType) {
            addText(*data);
        } else if (type == urlType) {
            add(uriListMime, *data + "\r\n");
        } else if (type == fileURLType) {
            add(uriListMime, *data + "\r\n");
            add(gnomeFilesMime, "copy\n" + *data);
        } else if (const QString mime = mimeTypeForImageType(type); !mime.isEmpty()) {
            add(mime, *data);
        }
    }
    addMarkers(item);
    return result;
}

// Reads the bytes of each item now into a new MemoryItem. Null items are dropped, so later ones
// move up: a, null, b gives two items.
MappedContent copied(const PasteboardItems& items)
{
    MappedContent content;
    for (const auto& item : items) {
        if (!item)
            continue;
        QList<MemoryItem::Entry> entries;
        for (const QString& type : item->types()) {
            if (const std::optional<QByteArray> data = item->data(type))
                entries.append({type, *data});
            if (!content.types.contains(type))
                content.types.append(type);
        }
        content.items.append(std::make_shared<const MemoryItem>(std::move(entries)));
    }
    return content;
}

} // namespace brimlet::MimeMapping
