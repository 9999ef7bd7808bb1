// SPDX-License-Identifier: MIT
#include "model/ClipPreviews.h"

#include "clip/ImageProbe.h"
#include "clip/Payloads.h"
#include "clip/Utf8.h"
#include "model/Handoff.h"
#include "model/PayloadReaders.h"
#include "store/HistoryStore.h"

#include <QMetaObject>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QThread>

#include <atomic>
#include <utility>

namespace brimlet {

// One pending request. The pool thread sees only `cancelled` and the bytes it was given or
// read through its own connection; everything else is touched on the main thread.
struct ClipPreviews::Task {
    QUuid id;
    bool cached = true; // row thumbnails go into the cache, previews never
    Done done;
    QPointer<QObject> receiver;
    bool hasReceiver = false;
    QMetaObject::Connection receiverGone;
    std::atomic<bool> cancelled{false};
};

namespace {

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

ClipPreviews::ClipPreviews(QObject* parent)
    : QObject(parent)
    , m_thumbnails(thumbnailCacheLimit)
{
    // A fixed few threads, each reading through one of the store's read connections: more
    // rows decoded at once buy nothing the user sees.
    m_pool.setMaxThreadCount(static_cast<int>(PayloadReaders::maxConnections));
    m_pool.setThreadPriority(QThread::LowPriority);
}

ClipPreviews::~ClipPreviews()
{
    for (const auto& task : std::as_const(m_requests))
        cancelTask(*task);
    m_pool.clear();
    m_pool.waitForDone();
}

ClipPreview ClipPreviews::preview(const Clip& clip, const QByteArray& data)
{
    if (clip.kind == ClipKind::image) {
        QImage image = makeThumbnail(data, previewImageSize);
        if (image.isNull())
            return {};
        return ClipPreview{ClipPreview::Kind::image, {}, std::move(image), clip.title};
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
    return ClipPreview{ClipPreview::Kind::text, leadingCharacters(*text, previewTextLength), {}, {}, characters, lines};
}

ClipPreviews::Request ClipPreviews::decode(const Clip& clip, std::shared_ptr<PayloadReaders> readers, QByteArray bytes,
                                           int size, bool cached, QObject* receiver, Done done)
{
    const Request request = ++m_nextRequest;
    auto task = std::make_shared<Task>();
    task->id = clip.id;
    task->cached = cached;
    task->done = std::move(done);
    task->receiver = receiver;
    task->hasReceiver = receiver != nullptr;
    if (receiver) {
        // A row that goes away cancels its decode.
        task->receiverGone = connect(receiver, &QObject::destroyed, this, [this, request] { cancel(request); });
    }
    m_requests.insert(request, task);

    const auto run = [this](auto work) { m_pool.start(std::move(work)); };
    handOver(run, [this, request, task, size, clip, readers = std::move(readers), bytes = std::move(bytes)]() mutable {
        QImage image;
        if (readers && !task->cancelled.load()) {
            // A failed read or a clip deleted meanwhile leaves nothing to decode.
            auto read = readers->payload(clip);
            if (read && read.value())
                bytes = std::move(read.value()->data);
        }
        if (!bytes.isEmpty() && !task->cancelled.load())
            image = makeThumbnail(bytes, size);
        // Queued to this object's thread; dropped if it is gone by then (its destructor
        // waits for this task, so `this` is still valid here).
        const auto report = [this](auto call) {
            QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
        };
        handOver(report, [this, request, image = std::move(image)] { finish(request, image); });
    });
    return request;
}

std::shared_ptr<PayloadReaders> ClipPreviews::readers(const HistoryStore* store)
{
    if (!store) {
        m_readers.reset();
        return nullptr;
    }
    // A store opened again (after its file moved, say) gets readers of its own file.
    if (!m_readers || m_readers->storeSerial() != store->serial())
        m_readers = PayloadReaders::open(*store);
    return m_readers;
}

void ClipPreviews::loadImageDecoders()
{
    handOver([this](auto task) { m_pool.start(std::move(task)); }, loadImageReaders);
}

void ClipPreviews::cancelTask(Task& task)
{
    task.cancelled.store(true);
    disconnect(task.receiverGone);
    task.done = nullptr;
}

void ClipPreviews::cancel(Request request)
{
    // The entry stays until the pool thread reports back, so pending() counts it.
    if (auto found = m_requests.find(request); found != m_requests.end())
        cancelTask(*found.value());
}

void ClipPreviews::finish(Request request, const QImage& image)
{
    const std::shared_ptr<Task> task = m_requests.take(request);
    if (!task)
        return;
    disconnect(task->receiverGone);
    // The pool thread may still hold the task and drop the last reference to it; the
    // callback and whatever it captured are released here, on the main thread.
    const Done done = std::exchange(task->done, nullptr);
    const bool cancelled = task->cancelled.load() || (task->hasReceiver && !task->receiver);
    if (cancelled)
        return;
    if (!image.isNull() && task->cached)
        m_thumbnails.insert(task->id, new QImage(image));
    if (done)
        done(image);
}

} // namespace brimlet
