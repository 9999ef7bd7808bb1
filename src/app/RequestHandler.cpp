// SPDX-License-Identifier: MIT
#include "app/RequestHandler.h"

#include "app/AppDelegate.h"
#include "app/AppLog.h"
#include "app/SingleInstance.h"
#include "app/TrayController.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/ContentIntake.h"
#include "cli/HistoryQueries.h"
#include "cli/RequestChannel.h"
#include "model/BrimletModel.h"
#include "store/HistoryStore.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QPointer>
#include <QSystemTrayIcon>

namespace brimlet {

namespace {

Frame replyFrame(QJsonObject header)
{
    return Frame{Frame::Kind::message, std::move(header), {}};
}

Frame failed(int status, const QString& error)
{
    return replyFrame(channel::reply(status, error));
}

Frame done()
{
    return replyFrame(channel::reply(0));
}

StoreError lastStoreError(const BrimletModel& model)
{
    if (model.store()) {
        return model.store()->lastFailure();
    }
    return model.storeOpenError().value_or(StoreError());
}

Frame storageFailed(const BrimletModel& model)
{
    return failed(1, messages::storageUnavailable(lastStoreError(model)));
}

QJsonObject statusOf(AppDelegate& delegate)
{
    BrimletModel& model = delegate.model();
    const auto& shortcut = model.configuredShortcut();
    QString hotKeyReason;
    if (!shortcut) {
        hotKeyReason = QStringLiteral("no shortcut is set");
    } else if (!model.shortcutActive()) {
        hotKeyReason = model.shortcutIssue().value_or(QStringLiteral("the shortcut could not be registered"));
    }
    const QSystemTrayIcon* tray = delegate.tray() ? delegate.tray()->statusItem() : nullptr;
    QString capture = QStringLiteral("on");
    if (model.paused()) {
        capture = QStringLiteral("paused");
    } else if (model.pasteboardUnavailable() || model.storageUnavailable()) {
        capture = QStringLiteral("unavailable");
    }
    QJsonObject storage{{QStringLiteral("state"), QStringLiteral("ok")},
                        {QStringLiteral("clips"), 0},
                        {QStringLiteral("pinned"), 0},
                        {QStringLiteral("bytes"), 0}};
    std::optional<StoreError> error;
    if (model.store()) {
        auto totals = history::totals(*model.store());
        if (totals) {
            storage.insert(QStringLiteral("clips"), totals->clips);
            storage.insert(QStringLiteral("pinned"), totals->pinned);
            storage.insert(QStringLiteral("bytes"), totals->bytes);
        } else {
            error = totals.error();
        }
    }
    if (!model.store() || model.storageUnavailable()) {
        error = error.value_or(lastStoreError(model));
    }
    if (error) {
        storage.insert(QStringLiteral("state"), QStringLiteral("unavailable"));
        storage.insert(QStringLiteral("reason"), storageFailureText(*error));
        storage.insert(QStringLiteral("code"), error->sqliteCode());
    }
    QJsonObject reply = channel::reply(0);
    reply.insert(QStringLiteral("hotKey"),
                 QJsonObject{{QStringLiteral("shortcut"),
                              shortcut ? QJsonValue(shortcut->displayText()) : QJsonValue(QJsonValue::Null)},
                             {QStringLiteral("registered"), model.shortcutActive()},
                             {QStringLiteral("reason"), hotKeyReason}});
    reply.insert(QStringLiteral("tray"), tray && tray->isVisible() && QSystemTrayIcon::isSystemTrayAvailable());
    reply.insert(QStringLiteral("capture"), capture);
    reply.insert(QStringLiteral("storage"), storage);
    return reply;
}

Frame addContent(BrimletModel& model, const Frame& request)
{
    const QList<ClipPayload> payloads =
        intake::payloads(request.body, request.header.value(QStringLiteral("type")).toString());
    if (payloads.isEmpty()) {
        return failed(1, messages::nothingToStore());
    }
    if (!model.store() || !model.storePayloads(payloads)) {
        return storageFailed(model);
    }
    auto ids = history::idsOf(*model.store(), payloads);
    if (!ids) {
        return storageFailed(model);
    }
    QJsonArray stored;
    for (const QUuid& id : std::as_const(ids.value())) {
        stored.append(uuidText(id));
    }
    QJsonObject reply = channel::reply(0);
    reply.insert(QStringLiteral("ids"), stored);
    return replyFrame(reply);
}

Frame actOnClip(BrimletModel& model, const QString& name, const QJsonObject& header)
{
    const std::optional<QUuid> id = parseClipId(header.value(QStringLiteral("id")).toString());
    if (!id) {
        return failed(2, QStringLiteral("the request names no valid clip ID"));
    }
    if (!model.store()) {
        return storageFailed(model);
    }
    auto found = history::find(*model.store(), *id);
    if (!found) {
        return storageFailed(model);
    }
    if (!found.value()) {
        return failed(2, messages::noSuchClip(*id));
    }
    const Clip clip = found.value()->clip;
    if (name == QLatin1String("copy")) {
        model.copy(clip);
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

} // namespace

Frame answerRequest(AppDelegate& delegate, const Frame& request)
{
    QElapsedTimer timer;
    timer.start();
    const QString name = request.header.value(QStringLiteral("request")).toString();
    BrimletModel& model = delegate.model();
    Frame reply;
    if (name == QLatin1String("show")) {
        delegate.reopen();
        reply = done();
    } else if (name == QLatin1String("hide")) {
        delegate.hideHistory();
        reply = done();
    } else if (name == QLatin1String("toggle")) {
        delegate.toggleHistory(false, QCursor::pos());
        reply = done();
    } else if (name == QLatin1String("status")) {
        reply = replyFrame(statusOf(delegate));
    } else if (name == QLatin1String("pause") || name == QLatin1String("resume")) {
        if (model.paused() != (name == QLatin1String("pause"))) {
            model.togglePause();
        }
        reply = done();
    } else if (name == QLatin1String("clear")) {
        if (!model.store()) {
            reply = storageFailed(model);
        } else {
            model.clearUnpinned();
            reply = model.storageUnavailable() ? storageFailed(model) : done();
        }
    } else if (name == QLatin1String("add")) {
        reply = addContent(model, request);
    } else if (name == QLatin1String("copy") || name == QLatin1String("delete") || name == QLatin1String("pin") ||
               name == QLatin1String("unpin")) {
        reply = actOnClip(model, name, request.header);
    } else {
        reply = failed(2, QStringLiteral("the running Brimlet does not know this request; is it an older version?"));
    }
    qCDebug(appLog) << "answered a request, status" << reply.header.value(QStringLiteral("status")).toInt() << "in"
                    << timer.elapsed() << "ms";
    return reply;
}

void installRequestHandler(AppDelegate& delegate, SingleInstance& instance)
{
    const QPointer<AppDelegate> weak(&delegate);
    instance.setHandler([weak](const Frame& request) {
        if (!weak) {
            return Frame{Frame::Kind::message, channel::reply(1, QStringLiteral("Brimlet is quitting")), {}};
        }
        return answerRequest(*weak, request);
    });
}

} // namespace brimlet
