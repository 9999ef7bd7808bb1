// SPDX-License-Identifier: MIT
#include "platform/x11/TargetMapping.h"

#include "capture/MemoryItem.h"
#include "capture/PasteboardTypes.h"
#include "capture/PrivacyRules.h"
#include "clip/Payloads.h"

#include <QStringDecoder>

#include <array>
#include <utility>

namespace brimlet::TargetMapping {

namespace {

// Translates both ways between the target names of an X11 selection and the program's own item
// types. Reading takes two steps: plan picks which offered names to fetch and with what size
// limit, then map turns the fetched bytes into items. Both walk the same preference order
// (uri-list, GNOME files, Mozilla URL; one image; one text), so map finds what plan asked for.
// Writing goes through served, which turns items into named byte blocks. No state is kept between
// calls.
const QString utf8PlainTarget = QStringLiteral("text/plain;charset=utf-8");
const QString utf8StringTarget = QStringLiteral("UTF8_STRING");
const QString plainTarget = QStringLiteral("text/plain");
const QString uriListTarget = QStringLiteral("text/uri-list");
const QString gnomeFilesTarget = QStringLiteral("x-special/gnome-copied-files");
const QString mozUrlTarget = QStringLiteral("text/x-moz-url");

// Text targets in the order they are preferred when reading.
const std::array<QString, 3>& textTargets()
{
    static const std::array<QString, 3> targets{utf8PlainTarget, utf8StringTarget, plainTarget};
    return targets;
}

// Two names for the same hint; plan takes the first one offered, so at most one is fetched.
const std::array<QString, 2>& hintTargets()
{
    static const std::array<QString, 2> targets{QStringLiteral("x-kde-passwordManagerHint"),
                                                QStringLiteral("text/x-kde-passwordManagerHint")};
    return targets;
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
        // Splitting at LF leaves the CR of a CRLF ending: "a\r\nb\r\n" gives "a\r", "b\r" and "".
        // The CR goes before the blank test, so a line holding only CR is skipped as well.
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
    // Without a byte order mark, a zero second byte gives UTF-16LE away: "h" is stored as 68 00.
    // The marks themselves are cut off before decoding.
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
    // A terminating NUL sent by the owner would otherwise become part of the address.
    line.remove(QChar(u'\0'));
    return line.toUtf8();
}

// The pointer leads into the hash and holds only while that stays unchanged. Null means the target
// was not fetched; a fetched but empty value is not null.
const QByteArray* find(const QHash<QString, QByteArray>& fetched, const QString& target)
{
    const auto it = fetched.constFind(target);
    return it == fetched.cend() ? nullptr : &*it;
}

} // namespace

FetchPlan plan(const QStringList& targets)
{
    FetchPlan result;
    for (const QString& target : targets) {
        if (privacyMarkerTypes().contains(target) && !result.markers.contains(target))
            result.markers.append(target);
    }
    for (const QString& hint : hintTargets()) {
        if (targets.contains(hint)) {
            result.hint = hint;
            break;
        }
    }
    if (targets.contains(sourceType))
        result.content.append({sourceType, smallLimit});
    // These three are alternative forms of the same addresses, so just the best one offered is
    // fetched. The source type, image and text are fetched in addition to it.
    if (targets.contains(uriListTarget))
        result.content.append({uriListTarget, uriListLimit});
    else if (targets.contains(gnomeFilesTarget))
        result.content.append({gnomeFilesTarget, uriListLimit});
    else if (targets.contains(mozUrlTarget))
        result.content.append({mozUrlTarget, textLimit});
    for (const QString& text : textTargets()) {
        if (targets.contains(text)) {
            result.content.append({text, textLimit});
            break;
        }
    }
    // Our own order of image types decides here, not the order in which the owner lists its
    // targets.
    for (const QString& type : imageTypes()) {
        if (const QString mime = mimeTypeForImageType(type); targets.contains(mime)) {
            result.content.append({mime, imageLimit});
            break;
        }
    }
    return result;
}

bool isSecretHint(const QByteArray& value)
{
    // Surrounding whitespace is tolerated, so "secret\n" matches; the case has to match exactly.
    return value.trimmed() == "secret";
}

MappedContent map(const QHash<QString, QByteArray>& fetched)
{
    QList<QList<MemoryItem::Entry>> items;
    // The first form present decides, even when it yields no entries: an empty uri-list does not
    // fall through to the GNOME or Mozilla form.
    if (const QByteArray* list = find(fetched, uriListTarget)) {
        for (const QByteArray& entry : uriEntries(*list))
            items.append(QList<MemoryItem::Entry>{{isFileUri(entry) ? fileURLType : urlType, entry}});
    } else if (const QByteArray* gnome = find(fetched, gnomeFilesTarget)) {
        // The first line says "copy" or "cut"; only file entries follow it meaningfully.
        const QList<QByteArray> entries = uriEntries(*gnome);
        for (qsizetype i = 1; i < entries.size(); ++i) {
            if (isFileUri(entries.at(i)))
                items.append(QList<MemoryItem::Entry>{{fileURLType, entries.at(i)}});
        }
    } else if (const QByteArray* moz = find(fetched, mozUrlTarget)) {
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
    for (const QString& target : textTargets()) {
        if (const QByteArray* text = find(fetched, target)) {
            trailing.append({plainTextType, *text});
            break;
        }
    }
    // An image or text without any address still needs an item to live in. When nothing usable was
    // fetched, the list stays empty.
    if (items.isEmpty() && !(leading.isEmpty() && trailing.isEmpty()))
        items.append(QList<MemoryItem::Entry>());
    // Image and text describe the selection as a whole, so they join the first item alone. Two
    // file URIs with an image and a text give [image, file, text] and [file].
    if (!items.isEmpty())
        items.first() = leading + items.first() + trailing;

    const QByteArray* source = find(fetched, sourceType);
    MappedContent result;
    for (QList<MemoryItem::Entry>& entries : items) {
        if (source)
            entries.append({sourceType, *source});
        // Collects each type once, in order of first appearance. This has to happen before the
        // entries are moved into the MemoryItem below.
        for (const MemoryItem::Entry& entry : std::as_const(entries)) {
            if (!result.types.contains(entry.type))
                result.types.append(entry.type);
        }
        result.items.append(std::make_shared<const MemoryItem>(std::move(entries)));
    }
    return result;
}

// Reports the marker types without any items, so no content travels with them.
MappedContent markersOnly(const QStringList& markers)
{
    return {markers, {}};
}

QList<ServedTarget> served(const PasteboardItems& items)
{
    QList<ServedTarget> result;
    // The first data added under a name wins. An item with both a URL and a file URL serves as
    // uri-list whichever its types name first.
    const auto add = [&result](const QString& name, const QByteArray& data) {
        const QByteArray target = name.toUtf8();
        for (const ServedTarget& existing : std::as_const(result)) {
            if (existing.name == target)
                return;
        }
        result.append({target, data});
    };
    const auto addText = [&add](const QByteArray& text) {
        for (const QString& target : textTargets())
            add(target, text);
    };
    const auto addMarkers = [&add](const PasteboardItem& item) {
        for (const QString& type : item.types()) {
            // The source type and the privacy markers are passed on, except the concealed one,
            // which is never served.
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
    // Several files become one joined list, and items that are not files are left out. With one
    // file or none, the code further down serves the first item alone.
    if (files.size() > 1) {
        QList<QByteArray> uris;
        QList<QByteArray> paths;
        for (const auto& file : std::as_const(files)) {
            const std::optional<QByteArray> uri = file->data(fileURLType);
            // One unreadable URI withdraws the whole offer, so a requestor never gets a partial
            // file list.
            if (!uri)
                return {};
            uris.append(*uri);
            // A file without text adds an empty line, which keeps the lines of text in step with
            // the URIs.
            paths.append(file->data(plainTextType).value_or(QByteArray()));
        }
        // For URIs a and b this gives "a\r\nb\r\n", every line ended, while the GNOME form is
        // "copy\na\nb" with no final newline.
        add(uriListTarget, uris.join("\r\n") + "\r\n");
        add(gnomeFilesTarget, "copy\n" + uris.join('\n'));
        addText(paths.join('\n'));
        addMarkers(*files.first());
        return result;
    }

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
            add(uriListTarget, *data + "\r\n");
        } else if (type == fileURLType) {
            add(uriListTarget, *data + "\r\n");
            add(gnomeFilesTarget, "copy\n" + *data);
        } else if (const QString mime = mimeTypeForImageType(type); !mime.isEmpty()) {
            add(mime, *data);
        }
    }
    // Added after the content, so a marker cannot take a target name the content already uses.
    addMarkers(item);
    return result;
}

} // namespace brimlet::TargetMapping
