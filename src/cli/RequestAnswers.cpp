// SPDX-License-Identifier: MIT
#include "cli/RequestAnswers.h"

#include "capture/Clipboard.h"
#include "capture/PasteboardCapture.h"
#include "cli/CliLog.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/ContentIntake.h"
#include "cli/RequestChannel.h"
#include "model/BrimletModel.h"
#include "model/ModelStore.h"
#include "store/HistorySearch.h"
#include "store/HistoryStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <algorithm>

namespace brimlet::answers {

namespace {

// A large clip is read, and then stamped, on the store's thread: the answer waits up to this
// long for both, so the clip is on the clipboard and first in the list when it comes.
constexpr int storeWriteWaitMs = 5000;
// How long a copy's answer waits for the desktop to give the clipboard to the running copy.
constexpr int clipboardTakeoverWaitMs = 1000;
// After a change of the panel's list the command line's listing is read again this much
// later, so a burst of changes costs one read.
constexpr int refreshDelayMs = 100;

Frame storageFailed(const BrimletModel& model)
{
    return failed(1, messages::storageUnavailable(lastStoreError(model)));
}

Frame storageFailed(const StoreError& error)
{
    return failed(1, messages::storageUnavailable(error));
}

// The last listing's clips the filter keeps; a search reads what the listing holds (title,
// detail and source), since the content only the file holds.
QList<ClipSummary> filtered(const QList<ClipSummary>& stored, const ListFilter& filter)
{
    const bool searched = !filter.search.trimmed().isEmpty();
    MemorySearch search(filter.search);
    QList<ClipSummary> kept;
    for (const ClipSummary& summary : stored) {
        const Clip& clip = summary.clip;
        if ((filter.kind && clip.kind != *filter.kind) || (filter.pinnedOnly && !clip.pinned) ||
            (searched && !search.matches(clip.kind, clip.title, clip.detail, clip.sourceApp))) {
            continue;
        }
        kept.append(summary);
    }
    return kept;
}

ClipSummary summaryOf(const BrimletModel::WaitingClip& waiting)
{
    return StoredClip{waiting.clip, std::nullopt, waiting.bytes};
}

// The request's filter; none for a kind this copy does not know, which keeps nothing.
std::optional<ListFilter> filterOf(const QJsonObject& header)
{
    ListFilter filter;
    if (header.contains(QStringLiteral("kind"))) {
        filter.kind = clipKindFromRaw(header.value(QStringLiteral("kind")).toInteger(-1));
        if (!filter.kind) {
            return std::nullopt;
        }
    }
    filter.pinnedOnly = header.value(QStringLiteral("pinned")).toBool();
    filter.search = header.value(QStringLiteral("search")).toString();
    if (header.contains(QStringLiteral("limit"))) {
        filter.limit = std::max<qint64>(0, header.value(QStringLiteral("limit")).toInteger());
    }
    return filter;
}

} // namespace

Frame reply(QJsonObject header)
{
    return Frame{Frame::Kind::message, std::move(header), {}};
}

Frame failed(int status, const QString& error)
{
    return reply(channel::reply(status, error));
}

Frame done()
{
    return reply(channel::reply(0));
}

Frame quitting()
{
    return failed(1, QStringLiteral("Brimlet is quitting"));
}

// --- PendingAnswer ---

PendingAnswer::PendingAnswer(Answer answer, QObject* parent)
    : QObject(parent)
    , m_answer(std::move(answer))
{
}

PendingAnswer::~PendingAnswer()
{
    if (!m_given && m_answer) {
        m_answer(quitting());
    }
}

void PendingAnswer::give(const Frame& reply)
{
    if (m_given) {
        return;
    }
    m_given = true;
    if (m_answer) {
        m_answer(reply);
    }
    deleteLater();
}

void PendingAnswer::within(int milliseconds, const Frame& otherwise)
{
    QTimer::singleShot(milliseconds, this, [this, otherwise] { give(otherwise); });
}

// --- RunningHistory ---

RunningHistory::RunningHistory(BrimletModel& model)
    : QObject(&model)
    , m_model(model)
{
    connect(&model, &BrimletModel::clipsChanged, this, &RunningHistory::changed);
    connect(&model, &BrimletModel::storageUnavailableChanged, this, &RunningHistory::changed);
}

RunningHistory::~RunningHistory() = default;

void RunningHistory::changed()
{
    m_current = false;
    // Read again soon while the file can be read, so a fault that comes later finds the
    // listing as the panel last showed it.
    if (m_refreshQueued || m_model.storageUnavailable()) {
        return;
    }
    m_refreshQueued = true;
    QTimer::singleShot(refreshDelayMs, this, [this] {
        m_refreshQueued = false;
        if (!m_model.storageUnavailable()) {
            refresh();
        }
    });
}

HistoryStore* RunningHistory::reader()
{
    HistoryStore* store = storeOf(m_model);
    if (!store) {
        m_reader.reset();
        return nullptr;
    }
    // In memory there is no second connection, and no other process to hold a lock.
    if (store->path().isEmpty()) {
        return store;
    }
    if (!m_reader || m_readerStore != store->serial()) {
        m_reader.reset();
        // Opened as the command line opens the file, which reads nothing yet: configuring
        // the connection as the store's own would wait for a lock held elsewhere.
        auto opened = HistoryStore::openReadOnly(store->path());
        if (!opened) {
            return nullptr;
        }
        m_reader = std::move(opened.value());
        m_readerStore = store->serial();
        // A lock held elsewhere fails the read at once; the last listing answers instead.
        m_reader->setBusyTimeout(0);
    }
    return m_reader.get();
}

bool RunningHistory::refresh()
{
    if (m_current) {
        return true;
    }
    HistoryStore* store = reader();
    if (!store) {
        // No store is open: nothing is stored that could be listed.
        if (!storeOf(m_model)) {
            m_stored.clear();
        }
        return false;
    }
    auto listed = store->storedClips({});
    if (!listed) {
        qCDebug(cliLog) << "the running copy's listing could not be read, SQLite code" << listed.error().sqliteCode();
        return false;
    }
    m_stored = summariesOf(std::move(listed.value()));
    m_current = true;
    return true;
}

QList<ClipSummary> RunningHistory::list(const ListFilter& filter)
{
    ListFilter unlimited = filter;
    unlimited.limit.reset();
    QList<ClipSummary> stored;
    const bool everything = !filter.kind && !filter.pinnedOnly && filter.search.trimmed().isEmpty();
    bool read = false;
    if (everything) {
        read = refresh();
        stored = m_stored;
    } else if (HistoryStore* store = reader()) {
        if (auto listed = store->storedClips(unlimited)) {
            stored = summariesOf(std::move(listed.value()));
            read = true;
        }
    }
    if (!read && !everything) {
        refresh();
        stored = filtered(m_stored, unlimited);
    }

    QList<ClipSummary> waiting;
    if (!filter.pinnedOnly) {
        // Committed on the store's thread before its report came: listed once, as stored.
        QSet<QUuid> storedIds;
        for (const ClipSummary& summary : std::as_const(stored)) {
            storedIds.insert(summary.clip.id);
        }
        for (const BrimletModel::WaitingClip& clip : m_model.waitingClips(filter.search)) {
            if ((!filter.kind || clip.clip.kind == *filter.kind) && !storedIds.contains(clip.clip.id)) {
                waiting.append(summaryOf(clip));
            }
        }
    }
    // The waiting clips are newer than every stored one: they lead the unpinned ones.
    const auto firstUnpinned =
        std::find_if(stored.cbegin(), stored.cend(), [](const ClipSummary& summary) { return !summary.clip.pinned; });
    QList<ClipSummary> merged(stored.cbegin(), firstUnpinned);
    merged.append(waiting);
    merged.append(QList<ClipSummary>(firstUnpinned, stored.cend()));
    if (filter.limit && merged.size() > *filter.limit) {
        merged.resize(qsizetype(*filter.limit));
    }
    return merged;
}

Result<std::optional<ClipSummary>> RunningHistory::find(const QUuid& id)
{
    for (const BrimletModel::WaitingClip& clip : m_model.waitingClips()) {
        if (clip.clip.id == id) {
            return std::optional<ClipSummary>(summaryOf(clip));
        }
    }
    std::optional<StoreError> failure;
    if (HistoryStore* store = reader()) {
        auto found = store->storedClip(id);
        if (found) {
            return found.value() ? std::optional<ClipSummary>(std::move(*found.value())) : std::nullopt;
        }
        failure = found.error();
    }
    for (const ClipSummary& summary : std::as_const(m_stored)) {
        if (summary.clip.id == id) {
            return std::optional<ClipSummary>(summary);
        }
    }
    if (!storeOf(m_model)) {
        return std::optional<ClipSummary>();
    }
    return failure.value_or(lastStoreError(m_model));
}

std::optional<QByteArray> RunningHistory::waitingContent(const QUuid& id) const
{
    return m_model.waitingContent(id);
}

QJsonObject RunningHistory::storage()
{
    refresh();
    qint64 clips = 0;
    qint64 pinned = 0;
    qint64 bytes = 0;
    QSet<QUuid> storedIds;
    for (const ClipSummary& summary : std::as_const(m_stored)) {
        ++clips;
        pinned += summary.clip.pinned ? 1 : 0;
        bytes += summary.bytes;
        storedIds.insert(summary.clip.id);
    }
    qint64 waitingClips = 0;
    for (const BrimletModel::WaitingClip& clip : m_model.waitingClips()) {
        if (!storedIds.contains(clip.clip.id)) {
            ++waitingClips;
            bytes += clip.bytes;
        }
    }
    QJsonObject storage{{QStringLiteral("state"), QStringLiteral("ok")},
                        {QStringLiteral("clips"), clips + waitingClips},
                        {QStringLiteral("pinned"), pinned},
                        {QStringLiteral("bytes"), bytes},
                        {QStringLiteral("waiting"), waitingClips}};
    // What the model knows of its last failure: no statement runs for it.
    if (!m_model.hasStore() || m_model.storageUnavailable()) {
        const StoreError error = lastStoreError(m_model);
        storage.insert(QStringLiteral("state"), QStringLiteral("unavailable"));
        storage.insert(QStringLiteral("reason"), storageFailureText(error));
        storage.insert(QStringLiteral("code"), error.sqliteCode());
    }
    if (const std::optional<QString>& setAside = m_model.setAsideFile()) {
        storage.insert(QStringLiteral("setAside"), *setAside);
    }
    return storage;
}

// --- the answers ---

Frame clear(BrimletModel& model)
{
    if (!model.hasStore()) {
        return storageFailed(model);
    }
    model.clearUnpinned();
    return model.storageUnavailable() ? storageFailed(model) : done();
}

Frame add(BrimletModel& model, const Frame& request)
{
    const QList<ClipPayload> payloads =
        intake::payloads(request.body, request.header.value(QStringLiteral("type")).toString());
    if (payloads.isEmpty()) {
        return failed(1, messages::nothingToStore());
    }
    if (!model.hasStore() || !model.storePayloads(payloads)) {
        return storageFailed(model);
    }
    auto ids = storeOf(model)->idsOf(payloads);
    if (!ids) {
        return storageFailed(model);
    }
    QJsonArray stored;
    for (const QUuid& id : std::as_const(ids.value())) {
        stored.append(uuidText(id));
    }
    QJsonObject header = channel::reply(0);
    header.insert(QStringLiteral("ids"), stored);
    return reply(header);
}

Frame list(RunningHistory& history, const QJsonObject& header)
{
    QJsonArray clips;
    if (const std::optional<ListFilter> filter = filterOf(header)) {
        for (const ClipSummary& clip : history.list(*filter)) {
            clips.append(clip.toJson());
        }
    }
    // In the body: a long history is more than a header may hold.
    QJsonObject replyHeader = channel::reply(0);
    replyHeader.insert(QStringLiteral("count"), clips.size());
    return Frame{Frame::Kind::content, replyHeader, QJsonDocument(clips).toJson(QJsonDocument::Compact)};
}

Frame get(RunningHistory& history, const QJsonObject& header)
{
    const std::optional<QUuid> id = parseClipId(header.value(QStringLiteral("id")).toString());
    if (!id) {
        return failed(2, QStringLiteral("the request names no valid clip ID"));
    }
    const bool json = header.value(QStringLiteral("json")).toBool();
    if (!json) {
        if (std::optional<QByteArray> waiting = history.waitingContent(*id)) {
            return Frame{Frame::Kind::content, channel::reply(0), std::move(*waiting)};
        }
    }
    auto found = history.find(*id);
    if (!found) {
        return storageFailed(found.error());
    }
    if (!found.value()) {
        return failed(2, messages::noSuchClip(*id));
    }
    QJsonObject replyHeader = channel::reply(0);
    if (json) {
        replyHeader.insert(QStringLiteral("clip"), found.value()->toJson());
    } else {
        // Stored content (up to ClipLimits::maxContentBytes) is read by the command itself, off this thread.
        replyHeader.insert(QStringLiteral("stored"), true);
    }
    return reply(replyHeader);
}

void actOnClip(BrimletModel& model, RunningHistory& history, const QString& name, const QJsonObject& header,
               Answer answer)
{
    const std::optional<QUuid> id = parseClipId(header.value(QStringLiteral("id")).toString());
    if (!id) {
        answer(failed(2, QStringLiteral("the request names no valid clip ID")));
        return;
    }
    auto found = history.find(*id);
    if (!found) {
        answer(storageFailed(found.error()));
        return;
    }
    if (!found.value()) {
        answer(failed(2, messages::noSuchClip(*id)));
        return;
    }
    const Clip clip = found.value()->clip;
    if (name != QLatin1String("copy")) {
        if (name == QLatin1String("delete") && model.waitingContent(clip.id)) {
            // Only in memory: forgotten, whatever the state of storage.
            model.deleteClip(clip);
            answer(model.waitingContent(clip.id) ? storageFailed(model) : done());
            return;
        }
        if (name == QLatin1String("delete")) {
            model.deleteClip(clip);
        } else if (clip.pinned != (name == QLatin1String("pin"))) {
            model.togglePin(clip);
        }
        answer(model.storageUnavailable() ? storageFailed(model) : done());
        return;
    }

    // A script pastes right after the answer (`brimlet copy ID && xdotool key ctrl+v`), so it
    // comes once the desktop has given us the clipboard, or refused it, and the use is
    // stamped; every step reports as a signal or a call from the event loop.
    const QPointer<PendingAnswer> pending = new PendingAnswer(std::move(answer), &model);
    const QPointer<BrimletModel> owner(&model);
    // A stamp that fails leaves the copy a copy: the clip is on the clipboard.
    const auto stamped = [pending, owner] {
        if (!pending || !owner) {
            return;
        }
        if (!owner->storeWriting()) {
            pending->give(done());
            return;
        }
        QObject::connect(owner, &BrimletModel::storeWritesFinished, pending, [pending] { pending->give(done()); });
    };
    const QUuid clipId = clip.id;
    pending->within(storeWriteWaitMs, failed(1, QStringLiteral("the clip is still being copied; try again")));
    model.copy(clip, [pending, owner, stamped, clipId](BrimletModel::CopyResult result) {
        if (!pending || !owner) {
            return;
        }
        switch (result) {
        case BrimletModel::CopyResult::readFailed:
            pending->give(storageFailed(*owner));
            return;
        case BrimletModel::CopyResult::gone:
            pending->give(failed(2, messages::noSuchClip(clipId)));
            return;
        case BrimletModel::CopyResult::notWritten:
            pending->give(failed(1, QStringLiteral("the clipboard did not take the clip; try again")));
            return;
        case BrimletModel::CopyResult::written:
            break;
        }
        QTimer::singleShot(clipboardTakeoverWaitMs, pending, [pending] {
            pending->give(failed(1, QStringLiteral("the clipboard did not answer in time; try again")));
        });
        owner->capture().board().whenWriteAnswered(pending, [pending, stamped](bool held) {
            if (!held) {
                pending->give(failed(1, QStringLiteral("the clipboard did not take the clip; try again")));
                return;
            }
            stamped();
        });
    });
}

} // namespace brimlet::answers
