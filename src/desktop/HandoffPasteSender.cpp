// SPDX-License-Identifier: MIT
#include "desktop/HandoffPasteSender.h"

#include <utility>

namespace brimlet {

HandoffPasteSender::HandoffPasteSender(OwnFocus ownFocus)
    : m_ownFocus(std::move(ownFocus))
{
    m_timer.setInterval(stepMs);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { step(); });
}

UserText HandoffPasteSender::unavailableReason() const
{
    return working() ? UserText() : pasteUnavailableExplanation();
}

PasteSender::Window HandoffPasteSender::activeWindow() const
{
    // Some other window has the keyboard whenever none of ours has it.
    return m_ownFocus() ? noWindow : anyWindow;
}

void HandoffPasteSender::paste(Window target, Finished done)
{
    if (m_pending) {
        finish(PasteOutcome::notActivated);
    }
    if (target == noWindow || !working()) {
        if (done) {
            done(PasteOutcome::failed);
        }
        return;
    }
    m_done = std::move(done);
    m_pending = true;
    m_handedBack = false;
    m_waiting.start();
    m_timer.start();
}

void HandoffPasteSender::step()
{
    if (!m_pending) {
        m_timer.stop();
        return;
    }
    if (m_ownFocus()) {
        if (m_waiting.elapsed() >= activationTimeoutMs) {
            finish(PasteOutcome::notActivated);
        }
        return;
    }
    // One more step after our window let go: the toolkit sends the unmapping from its own
    // connection when its event loop goes idle, and the desktop moves the focus on after
    // it; keys sent before that land in our own window.
    if (!m_handedBack) {
        m_handedBack = true;
        return;
    }
    finish(send() ? PasteOutcome::sent : PasteOutcome::failed);
}

void HandoffPasteSender::finish(PasteOutcome outcome)
{
    m_timer.stop();
    m_pending = false;
    if (Finished done = std::exchange(m_done, {})) {
        done(outcome);
    }
}

} // namespace brimlet
