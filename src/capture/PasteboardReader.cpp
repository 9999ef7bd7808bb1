// SPDX-License-Identifier: MIT
#include "capture/PasteboardReader.h"

#include "capture/Clipboard.h"
#include "capture/PasteboardTypes.h"
#include "capture/PrivacyRules.h"
#include "capture/RunningApplications.h"
#include "clip/ClipLimits.h"
#include "clip/Payloads.h"

#include <QChar>
#include <QStringDecoder>

namespace brimlet {

namespace {

// Turns a board's content into payloads, testing names and sources before it asks for any content.
// read rejects excluded applications and marked content first, then lets readItem choose one
// representation per item, with readFileURL and linkURL checking addresses. A sawData flag passed
// down by reference collects whether anything was handed over at all, which separates withheld
// content from unusable content. The change count is compared after each item, so content from two
// different owners is never mixed.
ReadOutcome nothing()
{
    return {};
}

ReadOutcome noAccess()
{
    return {ReadOutcome::Kind::noAccess, {}, std::nullopt};
}

// Nothing kept of what the board offered, telling why: the board's own reason, else the
// first item content over the reader's limits, else the first type it lists.
ReadOutcome notKept(const Clipboard& board, const QStringList& types, const PasteboardItems& items)
{
    ReadOutcome outcome;
    outcome.notTaken = board.notTaken();
    for (qsizetype i = 0; i < items.size() && !outcome.notTaken; ++i) {
        const PasteboardItem& item = *items[i];
        for (const QString& type : imageTypes()) {
            const std::optional<QByteArray> bytes = item.types().contains(type) ? item.data(type) : std::nullopt;
            if (bytes && bytes->size() > ClipLimits::maxContentBytes) {
                outcome.notTaken =
                    NotTaken{NotTaken::Reason::tooLarge, type, bytes->size(), ClipLimits::maxContentBytes};
                break;
            }
        }
        if (outcome.notTaken || !item.types().contains(plainTextType))
            continue;
        if (const std::optional<QString> text = item.string(plainTextType)) {
            // Over the limit in UTF-16 code units is over it in UTF-8 bytes too.
            const qint64 bytes = text->size() > ClipLimits::maxTextBytes ? text->toUtf8().size() : 0;
            if (bytes > ClipLimits::maxTextBytes)
                outcome.notTaken = NotTaken{NotTaken::Reason::tooLarge, plainTextType, bytes, ClipLimits::maxTextBytes};
        }
    }
    if (!outcome.notTaken && !hasSupportedType(types)) {
        for (const QString& type : types) {
            if (type != sourceType) {
                outcome.notTaken = NotTaken{NotTaken::Reason::unsupportedType, type, 0, 0};
                break;
            }
        }
    }
    return outcome;
}

// Platform URL parsing, without repairing invalid characters.
QUrl parseURL(const QString& text)
{
    return QUrl(text, QUrl::StrictMode);
}

// The percent-decoded path of a URL, or none when its bytes are not UTF-8: QUrl would
// turn them into U+FFFD and name a file that does not exist.
std::optional<QString> decodedPath(const QUrl& url)
{
    // The fully encoded path is plain ASCII, so toLatin1 loses nothing and the percent escapes
    // turn into raw bytes. "/a%20b" gives "/a b", while "/%FF" gives a byte that is not UTF-8 and
    // so no path.
    const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString path = decoder.decode(bytes);
    // Decoding happens when the result is converted to QString, so the error flag means something
    // only after that.
    if (decoder.hasError())
        return std::nullopt;
    return path;
}

} // namespace

ReadOutcome read(const Clipboard& board, qint64 change, const FrontmostApp& frontmost, const QSet<QString>& excluded,
                 bool asFiles, const RunningApplications& running)
{
    if (isExcluded(frontmost.bundleIdentifier, excluded, running))
        return nothing();

    const std::optional<QStringList> types = board.types();
    if (!types || hasPrivacyMarker(*types))
        return nothing();
    if (!hasSupportedType(*types))
        return notKept(board, *types, {});

    const PasteboardItems items = board.pasteboardItems().value_or(PasteboardItems());
    if (items.size() > maxReadItems)
        return nothing();
    for (const auto& item : items) {
        if (hasPrivacyMarker(item->types()))
            return nothing();
    }

    // An item's own source string decides its exclusion and attribution in place of the
    // frontmost application.
    QList<std::optional<QString>> sources(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!items[i]->types().contains(sourceType))
            continue;
        std::optional<QString> source = items[i]->string(sourceType);
        if (!source)
            return noAccess();
        if (isExcluded(source, excluded, running))
            return nothing();
        sources[i] = std::move(source);
    }

    bool sawData = false;
    ReadOutcome outcome{ReadOutcome::Kind::payloads, {}, std::nullopt};
    qint64 total = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        std::optional<ClipPayload> payload = readItem(*items[i], asFiles, sawData);
        // A copy made while reading replaces what was read: drop all of it.
        if (board.changeCount() != change)
            return nothing();
        if (!payload)
            continue;
        if (total + payload->data.size() > maxReadBytes)
            break;
        payload->sourceApp = sourceAppName(sources[i], frontmost.bundleIdentifier, frontmost.name, running);
        total += payload->data.size();
        outcome.payloads.append(std::move(*payload));
    }

    if (board.changeCount() != change)
        return nothing();
    if (!sawData)
        return noAccess();
    if (outcome.payloads.isEmpty())
        return notKept(board, *types, items);
    return outcome;
}

std::optional<ClipPayload> readItem(const PasteboardItem& item, bool asFiles, bool& sawData)
{
    // For drops the file URL is final: if it is unusable, the item gives no payload and its image
    // or text is not tried.
    if (asFiles && item.types().contains(fileURLType))
        return readFileURL(item, FileURLChoice::fileClip, sawData);

    for (const QString& imageType : imageTypes()) {
        if (!item.types().contains(imageType))
            continue;
        // An image that is withheld or cannot be made into a payload gives way to the next image
        // type, and then to the other content.
        const std::optional<QByteArray> bytes = item.data(imageType);
        if (!bytes)
            continue;
        sawData = true;
        if (std::optional<ClipPayload> payload = imagePayload(*bytes, imageType))
            return payload;
    }

    // Also final: the item's link and text are not tried after a bad file URL.
    if (item.types().contains(fileURLType))
        return readFileURL(item, FileURLChoice::text, sawData);

    if (item.types().contains(urlType)) {
        // A link that fails the test falls through to the plain text, so "notes/a", which has no
        // scheme, can still be kept as text.
        if (const std::optional<QString> link = item.string(urlType)) {
            sawData = true;
            // Looser than linkURL: the owner said it is a link, so any scheme but file counts.
            const QUrl url = parseURL(*link);
            if (url.isValid() && !url.scheme().isEmpty() && url.scheme() != QLatin1String("file"))
                return textPayload(*link, ClipKind::url);
        }
    }

    if (item.types().contains(plainTextType)) {
        const std::optional<QString> text = item.string(plainTextType);
        if (!text)
            return std::nullopt;
        sawData = true;
        return textPayload(*text, linkURL(*text) ? ClipKind::url : ClipKind::text);
    }
    return std::nullopt;
}

std::optional<ClipPayload> readFileURL(const PasteboardItem& item, FileURLChoice choice, bool& sawData)
{
    const std::optional<QString> text = item.string(fileURLType);
    if (!text)
        return std::nullopt;
    // Set before validation: a malformed URL was still handed over, so it must not look like
    // denied access.
    sawData = true;

    const QUrl url = parseURL(*text);
    if (!url.isValid() || url.scheme() != QLatin1String("file"))
        return std::nullopt;
    // A remote host would make the path name a file on another machine.
    const QString host = url.host();
    if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const std::optional<QString> path = decodedPath(url);
    // "file:a" has no absolute path, and "%00" would put a NUL in the middle of a file name. Both
    // are refused for file clips and text alike.
    if (!path || !path->startsWith(QLatin1Char('/')) || path->contains(QChar(u'\0')))
        return std::nullopt;

    if (choice == FileURLChoice::fileClip)
        return filePayload(url);
    return textPayload(*path, ClipKind::text);
}

std::optional<QUrl> linkURL(const QString& text)
{
    // QChar::isSpace is Unicode White_Space; every such character is in the BMP.
    for (const QChar c : text) {
        // Even a trailing newline disqualifies the text, which is then kept as ordinary text.
        if (c.isSpace())
            return std::nullopt;
    }
    QUrl url = parseURL(text);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    // "http:/a" has an accepted scheme but names no host.
    if (url.host().isEmpty())
        return std::nullopt;
    return url;
}

} // namespace brimlet
