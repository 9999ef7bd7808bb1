// SPDX-License-Identifier: MIT
// Previews and row thumbnails of the listed clips, made by ClipPreviews from content that
// waits in memory or is stored.
#include "clip/Payloads.h"
#include "model/BrimletModel.h"
#include "model/PayloadReaders.h"
#include "store/HistoryStore.h"

#include <utility>

namespace brimlet {

BrimletModel::Preview BrimletModel::preview(const Clip& clip)
{
    // A failed fetch here touches neither storageUnavailable nor notice: the view shows a placeholder.
    auto fetched = content(clip);
    if (!fetched || !fetched.value())
        return {};
    return ClipPreviews::preview(clip, fetched.value()->data);
}

BrimletModel::Preview BrimletModel::previewNow(const Clip& clip)
{
    if (clip.kind == ClipKind::image)
        return Preview{Preview::Kind::image, {}, {}, clip.title};
    return preview(clip);
}

BrimletModel::ThumbnailRequest BrimletModel::loadPreviewImage(const Clip& clip, QObject* receiver,
                                                              std::function<void(const QImage&)> done)
{
    if (clip.kind != ClipKind::image) {
        done({});
        return 0;
    }
    return startDecode(clip, receiver, std::move(done), ClipPreviews::previewImageSize, false);
}

BrimletModel::ThumbnailRequest BrimletModel::loadThumbnail(const Clip& clip, QObject* receiver,
                                                           std::function<void(const QImage&)> done)
{
    if (clip.kind != ClipKind::image) {
        done({});
        return 0;
    }
    if (const QImage* cached = m_previews.cached(clip.id)) {
        done(*cached);
        return 0;
    }
    return startDecode(clip, receiver, std::move(done), ClipPreviews::rowThumbnailSize, true);
}

BrimletModel::ThumbnailRequest BrimletModel::startDecode(const Clip& clip, QObject* receiver,
                                                         std::function<void(const QImage&)> done, int size, bool cached)
{
    // Stored content is read by the pool task itself, so a large image never holds up the
    // main thread; content waiting in memory, or a store without read connections, is
    // handed over from here.
    std::shared_ptr<PayloadReaders> readers = m_queue.payload(clip.id) ? nullptr : m_previews.readers(m_store.get());
    QByteArray bytes;
    if (!readers) {
        auto fetched = content(clip);
        if (!fetched || !fetched.value()) {
            done({});
            return 0;
        }
        bytes = std::move(fetched.value()->data);
    }
    return m_previews.decode(clip, std::move(readers), std::move(bytes), size, cached, receiver, std::move(done));
}

void BrimletModel::cancelThumbnail(ThumbnailRequest request)
{
    m_previews.cancel(request);
}

QImage BrimletModel::cachedThumbnail(const QUuid& id) const
{
    const QImage* cached = m_previews.cached(id);
    return cached ? *cached : QImage();
}

} // namespace brimlet
