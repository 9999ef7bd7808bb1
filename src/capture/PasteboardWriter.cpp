// SPDX-License-Identifier: MIT
#include "capture/PasteboardWriter.h"

#include "capture/MemoryItem.h"
#include "capture/MimeTypes.h"
#include "capture/PasteboardTypes.h"
#include "clip/Utf8.h"

#include <QMimeData>
#include <QUrl>

namespace brimlet {

namespace {

// The "file" URL of an absolute path. QUrl::fromLocalFile would read a leading "//" as a
// host ("//tmp/a" becomes host "tmp") and drop the path of "///a" altogether.
QUrl localFileURL(const QString& path)
{
    QUrl url;
    url.setScheme(QStringLiteral("file"));
    url.setHost(QLatin1String(""));
    url.setPath(path, QUrl::DecodedMode);
    return url;
}

} // namespace

bool fillPasteboardItem(WritableItem& item, const ClipPayload& payload)
{
    if (payload.kind == ClipKind::image) {
        if (!item.setData(payload.type, payload.data))
            return false;
    } else {
        const std::optional<QString> text = strictUtf8(payload.data);
        if (!text || !item.setString(plainTextType, *text))
            return false;
        if (payload.kind == ClipKind::url && !item.setString(urlType, *text))
            return false;
        if (payload.kind == ClipKind::file && !item.setString(fileURLType, fileURLString(*text)))
            return false;
    }
    return item.setString(restoredType, QString()) && item.setString(sourceType, brimletBundleIdentifier);
}

std::shared_ptr<MemoryItem> pasteboardItem(const ClipPayload& payload)
{
    auto item = std::make_shared<MemoryItem>();
    if (!fillPasteboardItem(*item, payload))
        return nullptr;
    return item;
}

QString fileURLString(const QString& path)
{
    return localFileURL(path).toString(QUrl::FullyEncoded);
}

std::unique_ptr<QMimeData> itemProvider(ClipKind kind, const QString& type, const QByteArray& data)
{
    auto mimeData = std::make_unique<QMimeData>();
    if (kind == ClipKind::image) {
        const QString mimeType = mimeTypeForImageType(type);
        if (!mimeType.isEmpty())
            mimeData->setData(mimeType, data);
        return mimeData;
    }

    const std::optional<QString> text = strictUtf8(data);
    if (!text)
        return mimeData;
    switch (kind) {
    case ClipKind::file: {
        // File managers take a drop as files (rather than as a link to them) from the GNOME
        // list beside the URIs.
        const QUrl url = localFileURL(*text);
        mimeData->setUrls({url});
        mimeData->setData(MimeTypes::gnomeCopiedFiles, "copy\n" + url.toEncoded());
        break;
    }
    case ClipKind::url: {
        // A relative reference is useless to a drop target, so only a URL with a scheme is
        // offered as one.
        const QUrl url(*text, QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty())
            mimeData->setUrls({url});
        mimeData->setText(*text);
        break;
    }
    case ClipKind::text:
    case ClipKind::image:
        mimeData->setText(*text);
        break;
    }
    return mimeData;
}

} // namespace brimlet
