// SPDX-License-Identifier: MIT
#include "app/RequestHandler.h"

#include "app/AppDelegate.h"
#include "app/AppLog.h"
#include "app/DesktopSession.h"
#include "app/PasteAfterCopy.h"
#include "app/SingleInstance.h"
#include "app/TrayController.h"
#include "cli/Commands.h"
#include "cli/RequestAnswers.h"
#include "cli/RequestChannel.h"
#include "model/BrimletModel.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

#include <limits>
#include <memory>
#include <optional>

namespace brimlet {

namespace {

QJsonObject statusOf(AppDelegate& delegate, answers::RunningHistory& history)
{
    BrimletModel& model = delegate.model();
    const auto& shortcut = model.configuredShortcut();
    QString hotKeyReason;
    if (!shortcut) {
        hotKeyReason = QStringLiteral("no shortcut is set");
    } else if (!model.shortcutActive() && model.shortcutPending()) {
        hotKeyReason = QStringLiteral("the desktop has not answered yet");
    } else if (!model.shortcutActive()) {
        const auto& issue = model.shortcutIssue();
        hotKeyReason = issue ? issue->english() : QStringLiteral("the shortcut could not be registered");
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
    reply.insert(QStringLiteral("storage"), history.storage());
    if (const std::optional<SessionProbe> session = delegate.sessionState()) {
        const SessionReport report = sessionReportOf(*session);
        reply.insert(QStringLiteral("session"), report.session);
        reply.insert(QStringLiteral("clipboard"), clipboardReport(report));
    }
    if (const auto& notKept = model.lastNotKept()) {
        reply.insert(QStringLiteral("notKept"),
                     QJsonObject{{QStringLiteral("reason"), notKept->reason},
                                 {QStringLiteral("at"), notKept->at.toUTC().toString(Qt::ISODate)}});
    }
    return reply;
}

const QString pasteIntoField = QStringLiteral("pasteInto");

// The window a copy request asks to paste into; noWindow when it names no X11 window id.
PasteSender::Window pasteTargetOf(const QJsonObject& header)
{
    const double id = header.value(pasteIntoField).toDouble(-1);
    if (id < 1 || id > std::numeric_limits<quint32>::max() || id != double(qint64(id))) {
        return PasteSender::noWindow;
    }
    return PasteSender::Window(id);
}

QString notPasted(const QString& reason)
{
    return QStringLiteral("copied, but not pasted: ") + reason;
}

QString describe(PasteOutcome outcome)
{
    switch (outcome) {
    case PasteOutcome::sent:
        return {};
    case PasteOutcome::targetGone:
        return QStringLiteral("no window has this ID, or it closed");
    case PasteOutcome::notActivated:
        return QStringLiteral("the window did not get the keyboard");
    case PasteOutcome::modifierHeld:
        return QStringLiteral("a modifier key stayed held");
    case PasteOutcome::failed:
        break;
    }
    return QStringLiteral("the paste keys could not be typed into the window");
}

// The command line's view of the model, made with the model and gone with it.
answers::RunningHistory& historyOf(BrimletModel& model)
{
    if (auto* history = model.findChild<answers::RunningHistory*>(QString(), Qt::FindDirectChildrenOnly)) {
        return *history;
    }
    return *new answers::RunningHistory(model);
}

// Pastes the clip just copied into the window the command line named, the panel's way, and
// answers once the keystroke was typed or given up. The sender ends every paste within its
// activation and modifier waits; the request's connection stays open meanwhile.
void pasteAfterCommandLineCopy(AppDelegate& delegate, PasteSender::Window window, const answers::Answer& answer)
{
    PasteAfterCopy* paste = delegate.pasteAfterCopy();
    if (!paste) {
        answer(answers::failed(1, notPasted(pasteUnavailableExplanation().english())));
        return;
    }
    if (!delegate.model().pasteAfterCopy()) {
        answer(answers::failed(1, notPasted(QStringLiteral("\"Paste after copying\" is off in Brimlet's settings"))));
        return;
    }
    if (const QString refusal = paste->refusalFor(window); !refusal.isEmpty()) {
        answer(answers::failed(1, notPasted(refusal)));
        return;
    }
    const QPointer<answers::PendingAnswer> pending = new answers::PendingAnswer(answer, paste);
    // A bound of its own, should a sender never answer.
    pending->within(PasteSender::activationTimeoutMs + PasteSender::modifierTimeoutMs + 2000,
                    answers::failed(1, notPasted(QStringLiteral("the paste did not finish in time"))));
    paste->pasteInto(window, [pending](PasteOutcome ended) {
        if (!pending) {
            return;
        }
        if (ended != PasteOutcome::sent) {
            pending->give(answers::failed(1, notPasted(describe(ended))));
            return;
        }
        QJsonObject header = channel::reply(0);
        header.insert(QStringLiteral("pasted"), true);
        pending->give(answers::reply(header));
    });
}

} // namespace

void answerRequest(AppDelegate& delegate, const Frame& request, std::function<void(const Frame&)> answer)
{
    QElapsedTimer timer;
    timer.start();
    const QString name = request.header.value(QStringLiteral("request")).toString();
    const auto logged = [answer = std::move(answer), timer, name](const Frame& reply) {
        qCDebug(appLog) << "answered a request, status" << reply.header.value(QStringLiteral("status")).toInt() << "in"
                        << timer.elapsed() << "ms";
        answer(reply);
    };
    BrimletModel& model = delegate.model();
    answers::RunningHistory& history = historyOf(model);
    if (name == QLatin1String("show")) {
        delegate.reopen();
        logged(answers::done());
    } else if (name == QLatin1String("hide")) {
        delegate.hideHistory();
        logged(answers::done());
    } else if (name == QLatin1String("toggle")) {
        delegate.toggleHistory(false, QCursor::pos());
        logged(answers::done());
    } else if (name == QLatin1String("quit")) {
        // After the reply is on its way; the command then waits for the lock to be free.
        QTimer::singleShot(0, &delegate, [weak = QPointer<AppDelegate>(&delegate)] {
            if (weak) {
                weak->shutDown(0);
            }
        });
        logged(answers::done());
    } else if (name == QLatin1String("status")) {
        logged(answers::reply(statusOf(delegate, history)));
    } else if (name == QLatin1String("list")) {
        logged(answers::list(history, request.header));
    } else if (name == QLatin1String("get")) {
        logged(answers::get(history, request.header));
    } else if (name == QLatin1String("pause") || name == QLatin1String("resume")) {
        if (model.paused() != (name == QLatin1String("pause"))) {
            model.togglePause();
        }
        logged(answers::done());
    } else if (name == QLatin1String("clear")) {
        logged(answers::clear(model));
    } else if (name == QLatin1String("add")) {
        logged(answers::add(model, request));
    } else if (name == QLatin1String("copy") || name == QLatin1String("delete") || name == QLatin1String("pin") ||
               name == QLatin1String("unpin")) {
        // A copy from the command line is no copy from the panel, even while it is open.
        if (PasteAfterCopy* paste = delegate.pasteAfterCopy()) {
            paste->forget();
        }
        // An older command line names no window and only copies.
        const bool pastes = name == QLatin1String("copy") && request.header.contains(pasteIntoField);
        const PasteSender::Window target = pastes ? pasteTargetOf(request.header) : PasteSender::noWindow;
        if (pastes && target == PasteSender::noWindow) {
            logged(answers::failed(2, QStringLiteral("the request names no valid window ID")));
            return;
        }
        const QPointer<AppDelegate> weak(&delegate);
        answers::actOnClip(model, history, name, request.header, [weak, pastes, target, logged](const Frame& reply) {
            if (pastes && weak && reply.header.value(QStringLiteral("status")).toInt() == 0) {
                pasteAfterCommandLineCopy(*weak, target, logged);
                return;
            }
            logged(reply);
        });
    } else {
        logged(answers::failed(2, channel::unknownRequest()));
    }
}

void installRequestHandler(AppDelegate& delegate, SingleInstance& instance)
{
    const QPointer<AppDelegate> weak(&delegate);
    instance.setHandler([weak](const Frame& request, const SingleInstance::Reply& reply) {
        if (!weak || weak->shuttingDown()) {
            reply(answers::quitting());
            return;
        }
        answerRequest(*weak, request, reply);
    });
}

void answerPendingRequests(SingleInstance& instance)
{
    instance.answerPending(answers::quitting().header.value(QStringLiteral("error")).toString());
}

} // namespace brimlet
