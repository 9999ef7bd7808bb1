// SPDX-License-Identifier: MIT
#include "platform/gnome/ShellPasteSender.h"

#include "platform/gnome/ShellBridge.h"
#include "platform/gnome/ShellDesktop.h"

#include <QGuiApplication>

#include <array>

namespace brimlet {

ShellPasteSender::ShellPasteSender(ShellBridge& bridge)
    : m_bridge(bridge)
{
    m_timer.setInterval(stepMs);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { step(); });
}

QString ShellPasteSender::unavailableReason() const
{
    return m_bridge.isConnected() ? QString() : pasteUnavailableExplanation();
}

PasteSender::Window ShellPasteSender::activeWindow() const
{
    return QGuiApplication::focusWindow() ? noWindow : anyWindow;
}

bool ShellPasteSender::isTerminal(const QString& appId)
{
    // The terminals that paste the clipboard with Control+Shift+V, by their Wayland app ids
    // or the last part of a reverse-DNS one.
    static const std::array<const char*, 12> terminals = {
        "gnome-terminal", "gnome-terminal-server", "terminal", "console", "konsole", "kitty", "alacritty", "foot",
        "terminator",     "xfce4-terminal",        "tilix",    "kgx"};
    const QString id = appId.toLower();
    const QString last = id.section(QLatin1Char('.'), -1);
    for (const char* terminal : terminals) {
        if (id == QLatin1String(terminal) || last == QLatin1String(terminal))
            return true;
    }
    return false;
}

void ShellPasteSender::paste(Window target, Finished done)
{
    if (m_pending)
        finish(PasteOutcome::notActivated);
    if (target == noWindow || !m_bridge.isConnected()) {
        if (done)
            done(PasteOutcome::failed);
        return;
    }
    m_done = std::move(done);
    m_pending = true;
    m_handedBack = false;
    m_waiting.start();
    m_timer.start();
}

void ShellPasteSender::step()
{
    if (!m_pending) {
        m_timer.stop();
        return;
    }
    if (QGuiApplication::focusWindow()) {
        if (m_waiting.elapsed() >= activationTimeoutMs)
            finish(PasteOutcome::notActivated);
        return;
    }
    // One more step after our window let go, so the shell has moved the focus on before
    // the keys arrive.
    if (!m_handedBack) {
        m_handedBack = true;
        return;
    }
    const std::optional<ShellWindowIds> focus = m_bridge.focus();
    if (!focus) {
        finish(PasteOutcome::failed);
        return;
    }
    const bool terminal = isTerminal(focus->wmClass) || isTerminal(ShellDesktop::applicationId(*focus));
    finish(m_bridge.paste(terminal) ? PasteOutcome::sent : PasteOutcome::failed);
}

void ShellPasteSender::finish(PasteOutcome outcome)
{
    m_timer.stop();
    m_pending = false;
    if (Finished done = std::exchange(m_done, {}))
        done(outcome);
}

} // namespace brimlet
