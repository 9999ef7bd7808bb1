// SPDX-License-Identifier: MIT
// The capture tick and the other ways content reaches the store: start, drops, pausing,
// and the captures that wait in memory while storage fails.
#include "capture/Clipboard.h"
#include "capture/MimeTypes.h"
#include "capture/PasteboardCapture.h"
#include "capture/PasteboardTypes.h"
#include "clip/ClipLimits.h"
#include "clip/Payloads.h"
#include "model/BrimletModel.h"
#include "model/ModelLog.h"
#include "store/HistoryStore.h"
#include "store/SearchFold.h"

#include <QTimer>

#include <algorithm>

namespace brimlet {

namespace {

UserText damagedNoticeText(const QString& keptName)
{
    //: %1 is the name of the damaged history file.
    return BRIMLET_TEXT("brimlet::BrimletModel", "Brimlet started a new history. The damaged file was kept as %1.")
        .arg(keptName);
}

// Every notice of a copy not kept starts so; the status reports the rest, in English.
const QLatin1String notKeptPrefix("Not kept: ");

// What the user copied, as the notice names it.
enum class CopiedContent { image, text, fileList, other };

CopiedContent copiedContent(const QString& type)
{
    if (imageTypes().contains(type) || type.startsWith(MimeTypes::imagePrefix))
        return CopiedContent::image;
    if (type == plainTextType || type.startsWith(MimeTypes::plainText) || type == MimeTypes::utf8String ||
        type == MimeTypes::string || type == MimeTypes::text)
        return CopiedContent::text;
    if (type == MimeTypes::uriList || type == MimeTypes::gnomeCopiedFiles)
        return CopiedContent::fileList;
    return CopiedContent::other;
}

// An owner names its types as it likes: shown printable and short.
QString shownType(const QString& type)
{
    constexpr qsizetype longest = 80;
    QString shown;
    for (const QChar c : type) {
        if (shown.size() == longest) {
            shown += QChar(0x2026);
            break;
        }
        shown += c.isPrint() ? c : QChar(0xFFFD);
    }
    return shown;
}

// A copy of a told size over the limit.
UserText overLimitNotice(CopiedContent content)
{
    switch (content) {
    case CopiedContent::image:
        //: %1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).
        return BRIMLET_TEXT("brimlet::BrimletModel", "Not kept: an image of %1 is larger than the %2 limit");
    case CopiedContent::text:
        //: %1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).
        return BRIMLET_TEXT("brimlet::BrimletModel", "Not kept: a text of %1 is larger than the %2 limit");
    case CopiedContent::fileList:
        //: %1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).
        return BRIMLET_TEXT("brimlet::BrimletModel", "Not kept: a file list of %1 is larger than the %2 limit");
    case CopiedContent::other:
        break;
    }
    //: %1 is the copied size and %2 the limit, each a number with its unit (16.1 MiB).
    return BRIMLET_TEXT("brimlet::BrimletModel", "Not kept: content of %1 is larger than the %2 limit");
}

// A copy over the limit whose size the board did not tell.
UserText overLimitUnsizedNotice(CopiedContent content)
{
    switch (content) {
    case CopiedContent::image:
        //: %1 is the limit, a number with its unit (16 MiB).
        return BRIMLET_TEXT("brimlet::BrimletModel", "Not kept: an image larger than the %1 limit");
    case CopiedContent::text:
        //: %1 is the limit, a number with its unit (16 MiB).
        return BRIMLET_TEXT("brimlet::BrimletModel", "Not kept: a text larger than the %1 limit");
    case CopiedContent::fileList:
        //: %1 is the limit, a number with its unit (16 MiB).
        return BRIMLET_TEXT("brimlet::BrimletModel", "Not kept: a file list larger than the %1 limit");
    case CopiedContent::other:
        break;
    }
    //: %1 is the limit, a number with its unit (16 MiB).
    return BRIMLET_TEXT("brimlet::BrimletModel", "Not kept: content larger than the %1 limit");
}

UserText notKeptNotice(const NotTaken& why)
{
    if (why.reason == NotTaken::Reason::unsupportedType) {
        //: %1 is a type name the copying application gave its content, such as image/x-foo.
        return BRIMLET_TEXT("brimlet::BrimletModel", "Not kept: Brimlet does not keep content of the type %1")
            .arg(shownType(why.type));
    }
    // The limits are set in whole units.
    const CopiedContent content = copiedContent(why.type);
    if (why.bytes <= 0)
        return overLimitUnsizedNotice(content).argSize(why.limit, 0);
    return overLimitNotice(content).argSize(why.bytes, 1).argSize(why.limit, 0);
}

} // namespace

bool BrimletModel::finishStorage(bool succeeded, bool reloadAfter)
{
    if (!succeeded) {
        storageFailed();
        return false;
    }
    if (m_storageUnavailable && m_store)
        m_store->restoreBusyTimeout();
    setStorageUnavailable(false);
    if (reloadAfter)
        reload();
    return true;
}

void BrimletModel::storageFailed()
{
    if (!storageFailing() || !m_queue.retrying())
        m_queue.firstFailure(m_clock());
    // Until storage works again, a lock is not waited out for the full second.
    if (m_store)
        m_store->setBusyTimeout(failingBusyTimeoutMilliseconds);
    setStorageUnavailable(true);
    scheduleUpkeep();
}

bool BrimletModel::pruneInTransaction(const QDateTime& now, qint64* removed)
{
    return m_store
        ->transaction([&]() -> Result<void> {
            Result<void> pruned =
                m_store->prune(m_retentionDays, ClipLimits::maxUnpinnedCount, ClipLimits::maxUnpinnedBytes, now);
            if (pruned && removed)
                *removed = m_store->changedRows();
            return pruned;
        })
        .ok();
}

Result<void> BrimletModel::transactionWithoutWaiting(const std::function<Result<void>()>& body)
{
    const int wait = m_store->busyTimeout();
    m_store->setBusyTimeout(0);
    Result<void> result = m_store->transaction(body);
    m_store->setBusyTimeout(wait);
    return result;
}

bool BrimletModel::waitsForLockInBackground(const Result<void>& result) const
{
    // While storage fails, the retries find the lock gone or wait for their time instead.
    return !result && !storageFailing() && !m_store->path().isEmpty() && HistoryStore::isLockFailure(result.error());
}

bool BrimletModel::insertInTransaction(const QList<ClipPayload>& payloads, const QDateTime& now)
{
    return m_store
        ->transaction([&] {
            return m_store->insert(payloads, now, m_retentionDays, ClipLimits::maxUnpinnedCount,
                                   ClipLimits::maxUnpinnedBytes);
        })
        .ok();
}

bool BrimletModel::ignoringChanges() const
{
    return m_paused || !m_store || m_storageUnavailable;
}

int BrimletModel::pendingClipCount() const
{
    return m_queue.clipCount();
}

void BrimletModel::queueCapture(const QList<ClipPayload>& payloads, const QDateTime& now)
{
    for (const QUuid& dropped : m_queue.add(payloads, now))
        m_previews.forget(dropped);
}

void BrimletModel::notKept(const NotTaken& why, const QDateTime& now)
{
    // Sizes and type names only: never the content.
    if (why.reason == NotTaken::Reason::tooLarge)
        qCInfo(modelLog) << "copy not kept:" << shownType(why.type) << "of" << why.bytes
                         << "bytes (0: unknown) over the limit of" << why.limit;
    else
        qCInfo(modelLog) << "copy not kept: no type the history keeps, first offered" << shownType(why.type);
    const UserText notice = notKeptNotice(why);
    const QString english = notice.english();
    Q_ASSERT(english.startsWith(notKeptPrefix));
    m_lastNotKept = NotKeptCopy{english.mid(notKeptPrefix.size()), now};
    setNotice(notice);
    // Told at the next open too, unless something else waits to be told there.
    if (!m_openNotice || m_openNotice->english().startsWith(notKeptPrefix))
        m_openNotice = notice;
}

Result<std::optional<ClipPayload>> BrimletModel::content(const Clip& clip) const
{
    if (std::optional<ClipPayload> waiting = m_queue.content(clip.id))
        return waiting;
    if (!m_store)
        return Failure::unavailable;
    return m_store->payload(clip);
}

QList<BrimletModel::WaitingClip> BrimletModel::waitingClips(const QString& search) const
{
    return m_queue.clips(search);
}

std::optional<QByteArray> BrimletModel::waitingContent(const QUuid& id) const
{
    const ClipPayload* waiting = m_queue.payload(id);
    return waiting ? std::optional<QByteArray>(waiting->data) : std::nullopt;
}

bool BrimletModel::openStore()
{
    if (!m_openStore)
        return false;
    auto opened = m_openStore();
    if (!opened || !opened.value()) {
        m_storeOpenError = std::make_unique<StoreError>(opened ? StoreError() : opened.error());
        qCWarning(modelLog) << "store did not open, SQLite code" << m_storeOpenError->sqliteCode();
        return false;
    }
    m_storeOpenError.reset();
    m_store = std::move(opened.value());
    if (const std::optional<QString>& kept = m_store->keptDamagedFile()) {
        m_openNotice = damagedNoticeText(*kept);
        m_setAsideFile = kept;
    }
    m_list.forgetStored();
    return true;
}

bool BrimletModel::storeWaiting(const QDateTime& now)
{
    if (m_store && m_store->fileHasMoved()) {
        // Deleted, renamed or replaced: the file at the path is opened anew.
        m_store.reset();
    } else if (m_store && m_store->foundDamaged()) {
        const QString path = m_store->path();
        m_store.reset();
        auto kept = HistoryStore::setAsideDamaged(path);
        if (!kept) {
            finishStorage(false, false);
            reload();
            return false;
        }
        m_openNotice = damagedNoticeText(kept.value());
        m_setAsideFile = kept.value();
    }
    if (!m_store && !openStore()) {
        finishStorage(false, false);
        reload();
        return false;
    }
    // A store opened while failing waits briefly too.
    if (storageFailing())
        m_store->setBusyTimeout(failingBusyTimeoutMilliseconds);
    if (!m_queue.isEmpty() && m_queue.allWriting())
        return true; // the store's thread reports on all of them
    if (m_queue.waitingForLock()) {
        // The store's thread waits for another program's lock; what came since follows its
        // report, and is listed from memory until then.
        m_list.showWaiting();
        return true;
    }
    if (storesInBackground()) {
        storeInBackground();
        return true;
    }
    // This thread never waits for a lock: while it did, the clipboard's changes went unread,
    // and all but the last of them were lost.
    const Result<void> result = transactionWithoutWaiting([&]() -> Result<void> {
        if (m_queue.isEmpty())
            return m_store->prune(m_retentionDays, ClipLimits::maxUnpinnedCount, ClipLimits::maxUnpinnedBytes, now);
        for (const CaptureQueue::Capture& capture : m_queue.captures()) {
            if (auto inserted =
                    m_store->insert(capture.payloads, capture.capturedAt, m_retentionDays, ClipLimits::maxUnpinnedCount,
                                    ClipLimits::maxUnpinnedBytes, capture.ids);
                !inserted)
                return inserted;
        }
        return {};
    });
    if (waitsForLockInBackground(result)) {
        // Another program holds the file: the store's thread waits for it as long as a
        // statement would have waited here.
        if (m_queue.isEmpty())
            submitBackground(pruneJob(now));
        else
            storeInBackground(true);
        return true;
    }
    const bool stored = result.ok();
    if (stored) {
        m_queue.clear();
        m_queue.succeeded();
    }
    finishStorage(stored, false);
    reload();
    return stored;
}

bool BrimletModel::storesInBackground() const
{
    if (m_store->path().isEmpty())
        return false;
    return storeWriting() || m_queue.hasLargeContent();
}

void BrimletModel::storeInBackground(bool forLock)
{
    // The captures stay waiting, shown and served from memory under the ids they are
    // stored with, until the store's thread reports.
    const QList<CaptureQueue::Capture> batch = m_queue.takeForWriting();
    QList<QUuid> ids;
    for (const CaptureQueue::Capture& capture : batch)
        ids.append(capture.ids);
    const int days = m_retentionDays;
    const std::uint64_t serial = m_store->serial();
    if (forLock)
        m_queue.setWaitingForLock(true);
    m_queue.writer().submit(
        m_store->writerOpener(), m_store->busyTimeout(),
        [batch, days](HistoryStore& store) {
            return store.transaction([&]() -> Result<void> {
                for (const CaptureQueue::Capture& capture : batch) {
                    if (auto inserted =
                            store.insert(capture.payloads, capture.capturedAt, days, ClipLimits::maxUnpinnedCount,
                                         ClipLimits::maxUnpinnedBytes, capture.ids);
                        !inserted)
                        return inserted;
                }
                return {};
            });
        },
        [this, ids, serial, forLock](const Result<void>& result) {
            if (forLock)
                m_queue.setWaitingForLock(false);
            if (result)
                storedInBackground(ids);
            else
                notStoredInBackground(ids, serial, result.error());
        });
    // The store has not changed yet: the last listing and the new captures are the list.
    m_list.showWaiting();
}

StoreWriter::Job BrimletModel::pruneJob(const QDateTime& now) const
{
    return [days = m_retentionDays, now](HistoryStore& store) {
        return store.transaction(
            [&] { return store.prune(days, ClipLimits::maxUnpinnedCount, ClipLimits::maxUnpinnedBytes, now); });
    };
}

void BrimletModel::submitBackground(StoreWriter::Job job)
{
    m_queue.writer().submit(m_store->writerOpener(), m_store->busyTimeout(), std::move(job),
                            [this, serial = m_store->serial()](const Result<void>& result) {
                                if (result)
                                    finishStorage(true);
                                else
                                    backgroundFailed(serial, result.error());
                            });
}

void BrimletModel::storedInBackground(const QList<QUuid>& ids)
{
    m_queue.stored(ids);
    m_queue.succeeded();
    finishStorage(true);
    // Captures that waited for failing storage meanwhile follow at once.
    if (!storageFailing() && m_queue.anyNotWriting())
        storeWaiting(m_clock());
    scheduleUpkeep();
}

void BrimletModel::notStoredInBackground(const QList<QUuid>& ids, std::uint64_t storeSerial, const StoreError& error)
{
    // They wait again, for the next retry.
    m_queue.notStored(ids);
    backgroundFailed(storeSerial, error);
}

void BrimletModel::backgroundFailed(std::uint64_t storeSerial, const StoreError& error)
{
    // The store's own connection learns of a damaged file from it, for storeWaiting's healing.
    if (m_store && m_store->serial() == storeSerial)
        m_store->noteFailure(error);
    // A failed retry waits longer, as one on this thread does.
    if (storageFailing() && m_queue.retrying())
        m_queue.failedAgain(m_clock());
    storageFailed();
}

void BrimletModel::start()
{
    m_started = true;
    const QDateTime now = m_clock();
    if (storeWaiting(now))
        m_lastPrune = now;
    scheduleUpkeep();
    m_previews.loadImageDecoders();
}

void BrimletModel::tick(const FrontmostApp& frontmost)
{
    const QDateTime now = m_clock();
    m_lastFrontmost = frontmost.bundleIdentifier;

    pruneIfDue(now);
    // Before start, and while paused, the capture only consumes the change: that content
    // is never recorded later.
    PollOutcome outcome = m_capture->poll(m_paused || !m_started, frontmost, m_excludedSet);
    bool copied = false;
    switch (outcome.kind) {
    case PollOutcome::Kind::unchanged:
        break;
    case PollOutcome::Kind::skipped:
        if (outcome.notTaken)
            notKept(*outcome.notTaken, now);
        break;
    case PollOutcome::Kind::inaccessible:
        setPasteboardUnavailable(true);
        break;
    case PollOutcome::Kind::captured:
        setPasteboardUnavailable(false);
        // Stored after whatever waits before it, or kept waiting when that fails.
        queueCapture(outcome.payloads, now);
        copied = true;
        break;
    }

    if (copied && !storageFailing())
        storeWaiting(now);
    else
        retryStorageIfDue(now, copied);
    scheduleUpkeep();
}

void BrimletModel::pruneIfDue(const QDateTime& now)
{
    if (m_lastPrune.msecsTo(now) < qint64(pruneIntervalSeconds) * 1000)
        return;
    // Moves even without a store, so the prune comes once a minute, not every tick.
    m_lastPrune = now;
    if (m_store && !storageFailing()) {
        // Most minutes remove nothing; the list is then rebuilt for nobody.
        qint64 removed = 0;
        const Result<void> pruned = transactionWithoutWaiting([&]() -> Result<void> {
            Result<void> done =
                m_store->prune(m_retentionDays, ClipLimits::maxUnpinnedCount, ClipLimits::maxUnpinnedBytes, now);
            if (done)
                removed = m_store->changedRows();
            return done;
        });
        if (waitsForLockInBackground(pruned))
            submitBackground(pruneJob(now));
        else
            finishStorage(pruned.ok(), removed > 0);
    }
}

void BrimletModel::retryStorageIfDue(const QDateTime& now, bool copied)
{
    // Failing storage is tried when due and at once for a new copy, so a copy made after
    // the fault clears is stored at its own tick.
    if (!m_started || !storageFailing() || (!copied && now < m_queue.nextRetry()))
        return;
    if (!storeWaiting(now))
        m_queue.failedAgain(now);
}

void BrimletModel::scheduleUpkeep()
{
    if (!m_started)
        return;
    if (!m_pruneTimer) {
        // The tick may come only when the clipboard or the frontmost application changes;
        // the prune and the retries of failing storage keep their own times.
        m_pruneTimer = new QTimer(this);
        m_pruneTimer->setSingleShot(true);
        m_pruneTimer->setTimerType(Qt::CoarseTimer);
        connect(m_pruneTimer, &QTimer::timeout, this, [this] {
            pruneIfDue(m_clock());
            scheduleUpkeep();
        });
        m_retryTimer = new QTimer(this);
        m_retryTimer->setSingleShot(true);
        connect(m_retryTimer, &QTimer::timeout, this, [this] {
            retryStorageIfDue(m_clock(), false);
            scheduleUpkeep();
        });
    }
    const QDateTime now = m_clock();
    // A timer that fires early finds nothing due and is set again for the rest.
    const qint64 untilPrune = now.msecsTo(m_lastPrune.addSecs(pruneIntervalSeconds));
    m_pruneTimer->start(int(std::clamp<qint64>(untilPrune, 0, qint64(pruneIntervalSeconds) * 1000)));
    if (storageFailing())
        m_retryTimer->start(
            int(std::clamp<qint64>(now.msecsTo(m_queue.nextRetry()), 0, CaptureQueue::longestRetryMilliseconds)));
    else
        m_retryTimer->stop();
}

DropResult BrimletModel::saveDrop(const Clipboard& dropped, const FrontmostApp& frontmost)
{
    if (ignoringChanges())
        return DropResult::none;

    QList<ClipPayload> payloads;
    if (dropped.access() != ClipboardAccess::denied) {
        ReadOutcome read = m_capture->read(dropped, dropped.changeCount(), frontmost, m_excludedSet, true);
        if (read.kind == ReadOutcome::Kind::payloads)
            payloads = std::move(read.payloads);
    }
    if (payloads.isEmpty())
        return DropResult::none;

    if (!insertInTransaction(payloads, m_clock())) {
        storageFailed();
        return DropResult::none;
    }
    setStorageUnavailable(false);
    reload();
    // The capture remembers this write as its own change, so the next tick skips it.
    return m_capture->write(payloads) ? DropResult::copied : DropResult::saved;
}

void BrimletModel::togglePause()
{
    m_paused = !m_paused;
    emit pausedChanged();
    m_preferences.setValue(Preferences::capturePaused, m_paused);
    // Marks what is on the clipboard now as seen, in both directions: pausing leaves no
    // pending change behind and resuming does not record what was copied while paused.
    m_capture->poll(true, FrontmostApp{m_lastFrontmost, std::nullopt}, {});
    if (!m_paused)
        refreshPasteboardAccess();
}

void BrimletModel::refreshPasteboardAccess()
{
    setPasteboardUnavailable(m_capture->board().access() == ClipboardAccess::denied);
}

} // namespace brimlet
