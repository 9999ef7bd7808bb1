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
#include <QEventLoop>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

#include <limits>
#include <memory>
#include <optional>

namespace brimlet {

namespace {

// Carries out each command-line request on the delegate and its model and builds the reply frame.
// installRequestHandler gives the instance a callback that passes frames to answerRequest, which
// picks one branch by the header's "request" string. A copy that names a window continues in
// pasteAfterCommandLineCopy, which waits in a nested event loop, so other events are handled
// before its reply is returned. Failures built here use status 1 when the action could not be done
// and 2 when the request itself is unusable.
QJsonObject statusOf(AppDelegate& delegate)
{
    BrimletModel& model = delegate.model();
    const auto& shortcut = model.configuredShortcut();
    QString hotKeyReason;
    // The reason stays empty only while a shortcut is set and active. A missing shortcut is tested
    // first, so it is not reported as a failed registration.
    if (!shortcut) {
        hotKeyReason = QStringLiteral("no shortcut is set");
    } else if (!model.shortcutActive()) {
        hotKeyReason = model.shortcutIssue().value_or(QStringLiteral("the shortcut could not be registered"));
    }
    const QSystemTrayIcon* tray = delegate.tray() ? delegate.tray()->statusItem() : nullptr;
    QString capture = QStringLiteral("on");
    // Pausing wins over the other states: a paused model whose storage is unavailable still
    // reports "paused" here.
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
    // isVisible() only tells that the icon was asked to show, so the desktop must also have a tray
    // to show it in.
    reply.insert(QStringLiteral("tray"), tray && tray->isVisible() && QSystemTrayIcon::isSystemTrayAvailable());
    reply.insert(QStringLiteral("capture"), capture);
    reply.insert(QStringLiteral("storage"), answers::storage(model));
    return reply;
}

const QString pasteIntoField = QStringLiteral("pasteInto");

// The window a copy request asks to paste into; noWindow when it names no X11 window id.
PasteSender::Window pasteTargetOf(const QJsonObject& header)
{
    // A missing or non-numeric field becomes -1 and fails the range test below.
    const double id = header.value(pasteIntoField).toDouble(-1);
    // The range is tested before the cast to qint64, which keeps that cast defined. The last test
    // rejects fractions: 7.5 casts to 7, which differs. 4294967296 is one above the 32-bit limit
    // and is refused too.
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
        // Shares the general text after the switch, which also covers a value outside the
        // enumerators.
        break;
    }
    return QStringLiteral("the paste keys could not be typed into the window");
}

// Pastes the clip just copied into the window the command line named, the panel's way, and
// answers once the keystroke was typed or given up. The sender ends every paste within its
// activation and modifier waits; the request's connection stays open meanwhile.
Frame pasteAfterCommandLineCopy(AppDelegate& delegate, PasteSender::Window window)
{
    PasteAfterCopy* paste = delegate.pasteAfterCopy();
    if (!paste) {
        return answers::failed(1, notPasted(pasteUnavailableExplanation()));
    }
    if (!delegate.model().pasteAfterCopy()) {
        return answers::failed(1, notPasted(QStringLiteral("\"Paste after copying\" is off in Brimlet's settings")));
    }
    if (const QString refusal = paste->refusalFor(window); !refusal.isEmpty()) {
        return answers::failed(1, notPasted(refusal));
    }
    // The result lives on the heap because the callback may run after this function has given up
    // and returned; a captured local would be gone by then.
    const auto outcome = std::make_shared<std::optional<PasteOutcome>>();
    QEventLoop loop;
    // Becomes null when the loop is destroyed, so a late callback does not call quit() on it.
    const QPointer<QEventLoop> waiting(&loop);
    paste->pasteInto(window, [outcome, waiting](PasteOutcome ended) {
        *outcome = ended;
        if (waiting) {
            waiting->quit();
        }
    });
    // pasteInto may have called back already. Its quit() has no effect on a loop that is not
    // running, so entering exec() then would wait for the timer.
    if (!*outcome) {
        // A bound of its own, should a sender never answer.
        QTimer::singleShot(PasteSender::activationTimeoutMs + PasteSender::modifierTimeoutMs + 2000, &loop,
                           &QEventLoop::quit);
        loop.exec();
    }
    // Still empty when the loop ended without a callback, for example because the time bound ran
    // out.
    if (!*outcome) {
        return answers::failed(1, notPasted(QStringLiteral("the paste did not finish in time")));
    }
    if (**outcome != PasteOutcome::sent) {
        return answers::failed(1, notPasted(describe(**outcome)));
    }
    QJsonObject header = channel::reply(0);
    header.insert(QStringLiteral("pasted"), true);
    return answers::reply(header);
}

} // namespace

Frame answerRequest(AppDelegate& delegate, const Frame& request)
{
    QElapsedTimer timer;
    timer.start();
    // A missing or non-string name reads as empty, matches no branch and gets the status 2 reply
    // at the end.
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
        // togglePause() flips the state, so it is called only when the state differs from the one
        // asked for. Pausing twice therefore leaves the model paused.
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
        // An older command line names no window and only copies.
        const bool pastes = name == QLatin1String("copy") && request.header.contains(pasteIntoField);
        const PasteSender::Window target = pastes ? pasteTargetOf(request.header) : PasteSender::noWindow;
        // Tested before the clip is touched, so a bad ID copies nothing. A field that is present
        // but holds 0 is refused here instead of being treated as a plain copy.
        if (pastes && target == PasteSender::noWindow) {
            reply = answers::failed(2, QStringLiteral("the request names no valid window ID"));
        } else {
            reply = answers::actOnClip(model, name, request.header);
            // Pasting needs a successful copy. A failed copy keeps its own reply; otherwise the
            // paste's reply replaces the copy's.
            if (pastes && reply.header.value(QStringLiteral("status")).toInt() == 0) {
                reply = pasteAfterCommandLineCopy(delegate, target);
            }
        }
    } else {
        reply = answers::failed(
            2, QStringLiteral("the running Brimlet does not know this request; is it an older version?"));
    }
    // The time includes any wait for a paste to end.
    qCDebug(appLog) << "answered a request, status" << reply.header.value(QStringLiteral("status")).toInt() << "in"
                    << timer.elapsed() << "ms";
    return reply;
}

void installRequestHandler(AppDelegate& delegate, SingleInstance& instance)
{
    // The instance keeps the handler, which may outlive the delegate; requests arriving after that
    // get status 1.
    const QPointer<AppDelegate> weak(&delegate);
    instance.setHandler([weak](const Frame& request) {
        if (!weak) {
            return Frame{Frame::Kind::message, channel::reply(1, QStringLiteral("Brimlet is quitting")), {}};
        }
        return answerRequest(*weak, request);
    });
}

} // namespace brimlet
