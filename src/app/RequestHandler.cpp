// SPDX-License-Identifier: MIT
#include "app/RequestHandler.h"

#include "app/AppDelegate.h"
#include "app/AppLog.h"
#include "app/PasteAfterCopy.h"
#include "app/SingleInstance.h"
#include "app/TrayController.h"
#include "cli/RequestAnswers.h"
#include "cli/RequestChannel.h"
#include "model/BrimletModel.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QPointer>
#include <QSystemTrayIcon>

namespace brimlet {

namespace {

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
    QJsonObject reply = channel::reply(0);
    reply.insert(QStringLiteral("hotKey"),
                 QJsonObject{{QStringLiteral("shortcut"),
                              shortcut ? QJsonValue(shortcut->displayText()) : QJsonValue(QJsonValue::Null)},
                             {QStringLiteral("registered"), model.shortcutActive()},
                             {QStringLiteral("reason"), hotKeyReason}});
    reply.insert(QStringLiteral("tray"), tray && tray->isVisible() && QSystemTrayIcon::isSystemTrayAvailable());
    reply.insert(QStringLiteral("capture"), capture);
    reply.insert(QStringLiteral("storage"), answers::storage(model));
    return reply;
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
        reply = answers::done();
    } else if (name == QLatin1String("hide")) {
        delegate.hideHistory();
        reply = answers::done();
    } else if (name == QLatin1String("toggle")) {
        delegate.toggleHistory(false, QCursor::pos());
        reply = answers::done();
    } else if (name == QLatin1String("status")) {
        reply = answers::reply(statusOf(delegate));
    } else if (name == QLatin1String("pause") || name == QLatin1String("resume")) {
        if (model.paused() != (name == QLatin1String("pause"))) {
            model.togglePause();
        }
        reply = answers::done();
    } else if (name == QLatin1String("clear")) {
        reply = answers::clear(model);
    } else if (name == QLatin1String("add")) {
        reply = answers::add(model, request);
    } else if (name == QLatin1String("copy") || name == QLatin1String("delete") || name == QLatin1String("pin") ||
               name == QLatin1String("unpin")) {
        // A copy from the command line is no copy from the panel, even while it is open.
        if (PasteAfterCopy* paste = delegate.pasteAfterCopy()) {
            paste->forget();
        }
        reply = answers::actOnClip(model, name, request.header);
    } else {
        reply = answers::failed(
            2, QStringLiteral("the running Brimlet does not know this request; is it an older version?"));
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
