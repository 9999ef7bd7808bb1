// SPDX-License-Identifier: MIT
#include "app/PasteAfterCopy.h"

#include "app/AppLog.h"
#include "model/BrimletModel.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

namespace brimlet {

// Pastes a copied clip into the window that was active before the panel opened. The constructor
// records in the model why pasting is unavailable, if it is, and the later steps consult that.
// panelOpening() has to run while the other window is still active; copied() then uses up that
// target and, once the clipboard holds the clip, hands it to pasteInto(). Results are reported
// through finished.
PasteAfterCopy::PasteAfterCopy(BrimletModel& model, std::unique_ptr<PasteSender> sender, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_sender(std::move(sender))
{
    const UserText reason = m_sender ? m_sender->unavailableReason() : pasteUnavailableExplanation();
    m_model.setPasteUnavailable(reason.isEmpty() ? std::nullopt : std::optional<UserText>(reason));
}

PasteAfterCopy::~PasteAfterCopy() = default;

void PasteAfterCopy::panelOpening()
{
    // Cleared first, so an early return cannot leave the target of a previous opening behind.
    m_target = PasteSender::noWindow;
    if (!m_sender || m_model.pasteUnavailable()) {
        return;
    }
    const PasteSender::Window active = m_sender->activeWindow();
    // Opened from the tray with nothing active, or over a window of ours: nothing to paste into.
    if (active != PasteSender::noWindow && !isOurs(active)) {
        m_target = active;
    }
}

void PasteAfterCopy::copied()
{
    // Taken and cleared in one step, even when pasting is switched off, so a second copy without a
    // new opening pastes nothing.
    const PasteSender::Window target = std::exchange(m_target, PasteSender::noWindow);
    if (!m_model.pasteAfterCopy() || target == PasteSender::noWindow) {
        return;
    }
    // The keys go out once the clipboard holds the clip: typed while the board's thread is
    // still taking the selection over, they would paste what was there before, or nothing.
    m_model.whenCopyAnswered(this, [this, target](bool held) {
        if (held) {
            pasteInto(target);
        } else {
            emit finished(PasteOutcome::failed);
        }
    });
}

// An empty result means the window can be pasted into. The general obstacles are tested before the
// window itself.
QString PasteAfterCopy::refusalFor(PasteSender::Window window) const
{
    if (!m_sender || m_model.pasteUnavailable()) {
        // Told to the command line, in English.
        QString reason = m_model.pasteUnavailable().value_or(pasteUnavailableExplanation()).english();
        // Turns a sentence into a fragment: "No tool found." becomes "no tool found". The test
        // protects the access to the first character.
        if (!reason.isEmpty()) {
            reason[0] = reason[0].toLower();
        }
        if (reason.endsWith(QLatin1Char('.'))) {
            reason.chop(1);
        }
        return reason;
    }
    if (!m_sender->namesWindows()) {
        return QStringLiteral("this desktop does not name its windows by ID");
    }
    // anyWindow is refused here because it identifies no particular window, while pasteInto() lets
    // it through.
    if (window == PasteSender::noWindow || window == PasteSender::anyWindow) {
        return QStringLiteral("no window has this ID");
    }
    if (isOurs(window)) {
        return QStringLiteral("the window is one of Brimlet's own");
    }
    return {};
}

void PasteAfterCopy::pasteInto(PasteSender::Window window, PasteSender::Finished done)
{
    if (!m_sender || m_model.pasteUnavailable() || window == PasteSender::noWindow || isOurs(window)) {
        if (done) {
            done(PasteOutcome::failed);
        }
        emit finished(PasteOutcome::failed);
        return;
    }
    // The sender may answer after this object is gone; done is still called then, and only the
    // signal is skipped.
    const QPointer<PasteAfterCopy> self(this);
    m_sender->paste(window, [self, done = std::move(done)](PasteOutcome outcome) {
        qCDebug(appLog) << "paste after copying ended with outcome" << static_cast<int>(outcome);
        if (done) {
            done(outcome);
        }
        if (self) {
            emit self->finished(outcome);
        }
    });
}

bool PasteAfterCopy::isOurs(PasteSender::Window window) const
{
    const QList<QWindow*> windows = QGuiApplication::allWindows();
    for (const QWindow* own : windows) {
        // The handle is tested first because winId() would create a native window for one that has
        // none yet.
        if (own->handle() && own->winId() == window) {
            return true;
        }
    }
    return false;
}

} // namespace brimlet
