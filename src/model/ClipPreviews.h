// SPDX-License-Identifier: MIT
#pragma once

#include "clip/Clip.h"

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <memory>

namespace brimlet {

class HistoryStore;
class PayloadReaders;

// What the preview panel can show for a clip.
struct ClipPreview {
    enum class Kind { text, image, unavailable };
    Kind kind = Kind::unavailable;
    QString text;             // text: the beginning of the content
    QImage image;             // image: scaled to at most 900 pixels on the longer side
    QString label;            // image: the clip's title, the accessibility label
    qsizetype characters = 0; // text: the whole content's characters (code points)
    qsizetype lines = 0;      // text: the whole content's lines

    bool operator==(const ClipPreview&) const = default;
};

// Previews and row thumbnails: text previews made at once, images decoded on a pool of a
// few low-priority threads that read stored content through read connections of their own
// (PayloadReaders), row thumbnails cached here. Owns the pool, the pending requests, the
// cache and the read connections. Main thread only; a decode's answer comes back to it.
class ClipPreviews final : public QObject {
    Q_OBJECT

public:
    // Identifies a pending request for cancel; 0 is no request.
    using Request = quint64;
    using Done = std::function<void(const QImage&)>;

    static constexpr int thumbnailCacheLimit = 64;
    static constexpr int rowThumbnailSize = 108;
    static constexpr int previewImageSize = 900;
    static constexpr int previewTextLength = 800;

    explicit ClipPreviews(QObject* parent = nullptr);
    // Cancels what is pending and waits for the decodes still running; nothing is answered.
    ~ClipPreviews() override;

    // What the preview panel shows for the clip's content; synchronous.
    static ClipPreview preview(const Clip& clip, const QByteArray& data);

    // Decodes the clip's image at most size pixels on the longer side on the pool: from the
    // bytes given, or when readers are given, from the content they read there. done runs
    // on this thread with the image (null when there is none), unless the request was
    // cancelled (cancel, or receiver destroyed), which reads nothing more and caches
    // nothing. A row thumbnail (cached) goes into the cache. receiver may be null.
    Request decode(const Clip& clip, std::shared_ptr<PayloadReaders> readers, QByteArray bytes, int size, bool cached,
                   QObject* receiver, Done done);
    // Cancels a pending request; unknown or finished requests are ignored.
    void cancel(Request request);
    // Requests whose decode has not come back to this thread yet, cancelled ones included.
    int pending() const { return static_cast<int>(m_requests.size()); }

    // The cached thumbnail of a clip, or null.
    const QImage* cached(const QUuid& id) const { return m_thumbnails.object(id); }
    // Drops the cached thumbnail of a clip that went, or of every clip.
    void forget(const QUuid& id) { m_thumbnails.remove(id); }
    void forgetAll() { m_thumbnails.clear(); }

    // Read connections to the store's file for the pool, made on first use and again for
    // another store; null without a store or for one without a file.
    std::shared_ptr<PayloadReaders> readers(const HistoryStore* store);
    // Loads the image format plugins on the pool, so the first image copied or shown does
    // not load them on the main thread.
    void loadImageDecoders();

private:
    struct Task;
    void finish(Request request, const QImage& image);
    static void cancelTask(Task& task);

    Request m_nextRequest = 0;
    QHash<Request, std::shared_ptr<Task>> m_requests;
    QCache<QUuid, QImage> m_thumbnails;
    std::shared_ptr<PayloadReaders> m_readers; // of the store last asked for
    QThreadPool m_pool;                        // last member: destroyed (and drained) first
};

} // namespace brimlet
