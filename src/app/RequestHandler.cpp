// SPDX-License-Identifier: MIT
#include "app/RequestHandler.h"

#include "app/AppDelegate.h"
#include "app/AppLog.h"
#include "app/DesktopSession.h"
#include "app/PasteAfterCopy.h"
#include "app/SingleInstance.h"
#include "app/TrayController.h"
#include "cli/CommandTable.h"
#include "cli/Commands.h"
#include "cli/RequestAnswers.h"
#include "cli/RequestChannel.h"
#include "cli/RunningCopy.h"
#include "model/BrimletModel.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

#include <memory>
#include <optional>

namespace brimlet {

namespace {

// Carries command line requests to the running application and their answers back. The installed
// handler refuses a request once the delegate is gone or shutting down; otherwise it wraps the
// answer in a timing log and passes the request on with the delegate's RunningCopy, which forwards
// each action to the delegate, its model or the paste helper. Most of those calls return directly,
// while a paste is answered later through a pending answer. The RunningCopy and the history are
// created on first use and found again as direct children of their owners, so no other pointer to
// them is kept here.
QJsonObject statusOf(AppDelegate& delegate, answers::RunningHistory& history)
{
    BrimletModel& model = delegate.model();
    const auto& shortcut = model.configuredShortcut();
    QString hotKeyReason;
    // The reason stays empty when the shortcut is active. Pending is tested before the issue, so a
    // desktop that is still deciding is not reported as a failed registration.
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
    // A pause wins over an unavailable clipboard or store: when both hold, the answer is "paused".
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
    // A visible icon alone is not enough, since the desktop may have no tray to show it in.
    reply.insert(QStringLiteral("tray"), tray && tray->isVisible() && QSystemTrayIcon::isSystemTrayAvailable());
    reply.insert(QStringLiteral("capture"), capture);
    reply.insert(QStringLiteral("storage"), history.storage());
    // Without a session state both keys are left out rather than sent empty, and so is "notKept"
    // below when there is nothing to tell.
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

// The copy has already succeeded by the time a paste is refused or fails, so the text says that it
// stands.
QString notPasted(const QString& reason)
{
    return QStringLiteral("copied, but not pasted: ") + reason;
}

QString describe(PasteOutcome outcome)
{
    // There is no default label, so a compiler can warn about an outcome that is not handled;
    // failed leaves the switch for the general text below.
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
    // This lookup is the only record of the object, so it has to be a direct child of the model:
    // otherwise each call would make another one.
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
    // Checked here because PasteAfterCopy::pasteInto pastes whether or not the switch is on.
    if (!delegate.model().pasteAfterCopy()) {
        answer(answers::failed(1, notPasted(QStringLiteral("\"Paste after copying\" is off in Brimlet's settings"))));
        return;
    }
    if (const QString refusal = paste->refusalFor(window); !refusal.isEmpty()) {
        answer(answers::failed(1, notPasted(refusal)));
        return;
    }
    // Set up and given its time limit before the paste starts, so a paste that ends inside the
    // pasteInto call still finds it. The limit is the sender's two waits plus 2000 ms, so it runs
    // out only after the sender has had its full time.
    const QPointer<answers::PendingAnswer> pending = new answers::PendingAnswer(answer, paste);
    // A bound of its own, should a sender never answer.
    pending->within(PasteSender::activationTimeoutMs + PasteSender::modifierTimeoutMs + 2000,
                    answers::failed(1, notPasted(QStringLiteral("the paste did not finish in time"))));
    paste->pasteInto(window, [pending](PasteOutcome ended) {
        // The pending answer may be deleted before the paste ends, and then nobody is left to
        // answer.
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

// The shell's side of the commands' answers: the delegate's panel, end, status and paste.
// A child of the delegate, made with its first request.
class ShellRunningCopy final : public RunningCopy {
public:
    explicit ShellRunningCopy(AppDelegate& delegate)
        : RunningCopy(&delegate)
        , m_delegate(delegate)
    {
        // From the first request on, whatever it asks, the history follows the panel's list.
        historyOf(delegate.model());
    }

    BrimletModel& model() override { return m_delegate.model(); }
    answers::RunningHistory& history() override { return historyOf(m_delegate.model()); }
    void showPanel() override { m_delegate.reopen(); }
    void hidePanel() override { m_delegate.hideHistory(); }
    void togglePanel() override { m_delegate.toggleHistory(false, QCursor::pos()); }
    void quit() override
    {
        // Runs in a later turn of the event loop, so quit() returns to its caller before the
        // shutdown begins; the weak pointer covers a delegate that goes in between.
        QTimer::singleShot(0, &m_delegate, [weak = QPointer<AppDelegate>(&m_delegate)] {
            if (weak) {
                weak->shutDown(0);
            }
        });
    }
    QJsonObject status() override { return statusOf(m_delegate, history()); }
    void forgetPanelCopy() override
    {
        // Without a paste helper no window was remembered, so there is nothing to forget.
        if (PasteAfterCopy* paste = m_delegate.pasteAfterCopy()) {
            paste->forget();
        }
    }
    void pasteInto(quint64 window, const answers::Answer& answer) override
    {
        pasteAfterCommandLineCopy(m_delegate, PasteSender::Window(window), answer);
    }

private:
    AppDelegate& m_delegate;
};

RunningCopy& runningCopyOf(AppDelegate& delegate)
{
    // Searches for the base type because ShellRunningCopy has no Q_OBJECT of its own for findChild
    // to match. A RunningCopy of another kind that is already a direct child is therefore used as
    // it is.
    if (auto* copy = delegate.findChild<RunningCopy*>(QString(), Qt::FindDirectChildrenOnly)) {
        return *copy;
    }
    return *new ShellRunningCopy(delegate);
}

} // namespace

void answerRequest(AppDelegate& delegate, const Frame& request, std::function<void(const Frame&)> answer)
{
    QElapsedTimer timer;
    timer.start();
    // The timer is copied in already running, so the logged time includes the wait for a paste or
    // other work that answers late.
    const auto logged = [answer = std::move(answer), timer](const Frame& reply) {
        qCDebug(appLog) << "answered a request, status" << reply.header.value(QStringLiteral("status")).toInt() << "in"
                        << timer.elapsed() << "ms";
        answer(reply);
    };
    // This is the overload that takes a RunningCopy, not a call back into this function.
    brimlet::answerRequest(runningCopyOf(delegate), request, logged);
}

void installRequestHandler(AppDelegate& delegate, SingleInstance& instance)
{
    const QPointer<AppDelegate> weak(&delegate);
    // The instance keeps the handler and may outlive the delegate, hence the weak pointer.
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
    // Takes its text from the frame that refuses new requests, so waiting and late callers read
    // the same words.
    instance.answerPending(answers::quitting().header.value(QStringLiteral("error")).toString());
}

} // namespace brimlet
