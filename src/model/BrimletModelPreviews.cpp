// SPDX-License-Identifier: MIT
// Previews (text at once, images decoded off the main thread) and row thumbnails (decoded off
// the main thread, cached on it).
#include "clip/ImageProbe.h"
#include "clip/Payloads.h"
#include "model/BrimletModel.h"
#include "model/Handoff.h"
#include "model/PayloadReaders.h"
#include "store/HistoryStore.h"

#include <QMetaObject>
#include <QPointer>
#include <QStringDecoder>
#include <QTextBoundaryFinder>

#include <atomic>
#include <utility>

namespace brimlet {

// One pending thumbnail request. The pool thread sees only `cancelled` and the bytes it was
// given or read through its own connection; everything else is touched on the main thread.
struct BrimletModel::ThumbnailTask {
    QUuid id;
    bool cached = true; // row thumbnails go into the cache, previews never
    std::function<void(const QImage&)> done;
    QPointer<QObject> receiver;
    bool hasReceiver = false;
    QMetaObject::Connection receiverGone;
    std::atomic<bool> cancelled{false};
};

namespace {

// The text of strictly valid UTF-8 bytes, or none. An initial byte-order mark is kept as content.
std::optional<QString> strictUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The first `count` user-perceived characters.
QString leadingCharacters(const QString& text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype position = 0;
    for (int i = 0; i < count; ++i) {
        position = finder.toNextBoundary();
        if (position < 0)
            return text;
    }
    return text.left(position);
}

} // namespace

BrimletModel::Preview BrimletModel::preview(const Clip& clip)
{
    // A failed fetch here touches neither storageUnavailable nor notice: the view shows a placeholder.
    auto fetched = content(clip);
    if (!fetched || !fetched.value())
        return {};
    const QByteArray& data = fetched.value()->data;

    if (clip.kind == ClipKind::image) {
        QImage image = makeThumbnail(data, previewImageSize);
        if (image.isNull())
            return {};
        return Preview{Preview::Kind::image, {}, std::move(image), clip.title};
    }
    const std::optional<QString> text = strictUtf8(data);
    if (!text)
        return {};
    // The size of the whole text, for the preview to say how much it leaves out.
    qsizetype characters = 0;
    for (const QChar c : *text)
        characters += c.isLowSurrogate() ? 0 : 1;
    qsizetype lines = text->isEmpty() ? 0 : text->count(u'\n') + 1;
    if (text->endsWith(u'\n'))
        --lines;
    return Preview{Preview::Kind::text, leadingCharacters(*text, previewTextLength), {}, {}, characters, lines};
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
    return startDecode(clip, receiver, std::move(done), previewImageSize, false);
}

BrimletModel::ThumbnailRequest BrimletModel::loadThumbnail(const Clip& clip, QObject* receiver,
                                                           std::function<void(const QImage&)> done)
{
    if (clip.kind != ClipKind::image) {
        done({});
        return 0;
    }
    if (const QImage* cached = m_thumbnails.object(clip.id)) {
        done(*cached);
        return 0;
    }
    return startDecode(clip, receiver, std::move(done), rowThumbnailSize, true);
}

BrimletModel::ThumbnailRequest BrimletModel::startDecode(const Clip& clip, QObject* receiver,
                                                         std::function<void(const QImage&)> done, int size, bool cached)
{
    // Stored content is read by the pool task itself, so a large image never holds up the
    // main thread; content waiting in memory, or a store without read connections, is
    // handed over from here.
    const std::shared_ptr<PayloadReaders> readers = pendingPayload(clip.id) ? nullptr : payloadReaders();
    QByteArray bytes;
    if (!readers) {
        auto fetched = content(clip);
        if (!fetched || !fetched.value()) {
            done({});
            return 0;
        }
        bytes = std::move(fetched.value()->data);
    }

    const ThumbnailRequest request = ++m_nextThumbnailRequest;
    auto task = std::make_shared<ThumbnailTask>();
    task->id = clip.id;
    task->cached = cached;
    task->done = std::move(done);
    task->receiver = receiver;
    task->hasReceiver = receiver != nullptr;
    if (receiver) {
        // A row that goes away cancels its decode.
        task->receiverGone =
            connect(receiver, &QObject::destroyed, this, [this, request] { cancelThumbnail(request); });
    }
    m_thumbnailRequests.insert(request, task);

    const auto run = [this](auto work) { m_thumbnailPool.start(std::move(work)); };
    handOver(run, [this, request, task, size, clip, readers, bytes = std::move(bytes)]() mutable {
        QImage image;
        if (readers && !task->cancelled.load()) {
            // A failed read or a clip deleted meanwhile leaves nothing to decode.
            auto read = readers->payload(clip);
            if (read && read.value())
                bytes = std::move(read.value()->data);
        }
        if (!bytes.isEmpty() && !task->cancelled.load())
            image = makeThumbnail(bytes, size);
        // Queued to the model's thread; dropped if the model is gone by then (its
        // destructor waits for this task, so `this` is still valid here).
        const auto report = [this](auto call) {
            QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
        };
        handOver(report, [this, request, image = std::move(image)] { finishThumbnail(request, image); });
    });
    return request;
}

std::shared_ptr<PayloadReaders> BrimletModel::payloadReaders()
{
    if (!m_store) {
        m_payloadReaders.reset();
        return nullptr;
    }
    // A store opened again (after its file moved, say) gets readers of its own file.
    if (!m_payloadReaders || m_payloadReaders->storeSerial() != m_store->serial())
        m_payloadReaders = PayloadReaders::open(*m_store);
    return m_payloadReaders;
}

void BrimletModel::loadImageDecoders()
{
    m_thumbnailPool.start(loadImageReaders);
}

void BrimletModel::cancelTask(ThumbnailTask& task)
{
    task.cancelled.store(true);
    disconnect(task.receiverGone);
    task.done = nullptr;
}

void BrimletModel::cancelThumbnail(ThumbnailRequest request)
{
    // The entry stays until the pool thread reports back, so pendingThumbnails counts it.
    if (auto found = m_thumbnailRequests.find(request); found != m_thumbnailRequests.end())
        cancelTask(*found.value());
}

void BrimletModel::finishThumbnail(ThumbnailRequest request, const QImage& image)
{
    const std::shared_ptr<ThumbnailTask> task = m_thumbnailRequests.take(request);
    if (!task)
        return;
    disconnect(task->receiverGone);
    // The pool thread may still hold the task and drop the last reference to it; the
    // callback and whatever it captured are released here, on the main thread.
    const std::function<void(const QImage&)> done = std::exchange(task->done, nullptr);
    const bool cancelled = task->cancelled.load() || (task->hasReceiver && !task->receiver);
    if (cancelled)
        return;
    if (!image.isNull() && task->cached)
        m_thumbnails.insert(task->id, new QImage(image));
    if (done)
        done(image);
}

QImage BrimletModel::cachedThumbnail(const QUuid& id) const
{
    const QImage* cached = m_thumbnails.object(id);
    return cached ? *cached : QImage();
}

} // namespace brimlet
