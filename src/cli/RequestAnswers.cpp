// SPDX-License-Identifier: MIT
#include "cli/RequestAnswers.h"

#include "capture/Clipboard.h"
#include "capture/PasteboardCapture.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/ContentIntake.h"
#include "cli/HistoryQueries.h"
#include "cli/RequestChannel.h"
#include "model/BrimletModel.h"
#include "model/ModelStore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QTimer>

namespace brimlet::answers {

namespace {

// A large clip is read, and then stamped, on the store's thread: the answer waits up to this
// long for both, so the clip is on the clipboard and first in the list when it comes.
constexpr int storeWriteWaitMs = 5000;
// How long a copy's answer waits for the desktop to give the clipboard to the running copy.
constexpr int clipboardTakeoverWaitMs = 1000;

Frame storageFailed(const BrimletModel& model)
{
    return failed(1, messages::storageUnavailable(lastStoreError(model)));
}

// Runs the event loop until the store's thread has reported everything given to it; false
// when that took longer than the wait.
bool waitForStoreWrites(BrimletModel& model)
{
    if (!model.storeWriting()) {
        return true;
    }
    QEventLoop loop;
    QObject::connect(&model, &BrimletModel::storeWritesFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(storeWriteWaitMs, &loop, &QEventLoop::quit);
    loop.exec();
    return !model.storeWriting();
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

QJsonObject storage(const BrimletModel& model)
{
    HistoryStore* store = storeOf(model);
    std::optional<StoreError> otherwise;
    if (!store || model.storageUnavailable()) {
        otherwise = lastStoreError(model);
    }
    return storageReport(store, otherwise);
}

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
    auto ids = history::idsOf(*storeOf(model), payloads);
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

Frame actOnClip(BrimletModel& model, const QString& name, const QJsonObject& header)
{
    const std::optional<QUuid> id = parseClipId(header.value(QStringLiteral("id")).toString());
    if (!id) {
        return failed(2, QStringLiteral("the request names no valid clip ID"));
    }
    HistoryStore* store = storeOf(model);
    if (!store) {
        return storageFailed(model);
    }
    auto found = history::find(*store, *id);
    if (!found) {
        return storageFailed(model);
    }
    if (!found.value()) {
        return failed(2, messages::noSuchClip(*id));
    }
    const Clip clip = found.value()->clip;
    if (name == QLatin1String("copy")) {
        model.copy(clip);
        if (!waitForStoreWrites(model)) {
            return failed(1, QStringLiteral("the clip is still being copied; try again"));
        }
        // A script pastes right after the answer (`brimlet copy ID && xdotool key ctrl+v`), so
        // it comes once the desktop has given us the clipboard, or refused it: the refusal
        // arrives as a posted call that sets the notice.
        if (!model.notice()) {
            if (!model.capture().board().settleWrite(clipboardTakeoverWaitMs)) {
                return failed(1, QStringLiteral("the clipboard did not answer in time; try again"));
            }
            QCoreApplication::sendPostedEvents();
        }
        if (model.notice()) {
            return failed(1, model.storageUnavailable()
                                 ? messages::storageUnavailable(lastStoreError(model))
                                 : QStringLiteral("the clipboard did not take the clip; try again"));
        }
        return done();
    }
    if (name == QLatin1String("delete")) {
        model.deleteClip(clip);
    } else if (clip.pinned != (name == QLatin1String("pin"))) {
        model.togglePin(clip);
    }
    return model.storageUnavailable() ? storageFailed(model) : done();
}

} // namespace brimlet::answers
