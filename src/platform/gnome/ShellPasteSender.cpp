// SPDX-License-Identifier: MIT
#include "platform/gnome/ShellPasteSender.h"

#include "platform/gnome/ShellBridge.h"
#include "platform/gnome/ShellDesktop.h"

#include <QGuiApplication>

#include <array>

namespace brimlet {

ShellPasteSender::ShellPasteSender(ShellBridge& bridge)
    : HandoffPasteSender([] { return QGuiApplication::focusWindow() != nullptr; })
    , m_bridge(bridge)
{
}

bool ShellPasteSender::working() const
{
    return m_bridge.isConnected();
}

bool ShellPasteSender::isTerminal(const QString& appId)
{
    // The terminals that paste the clipboard with Control+Shift+V, by their Wayland app ids
    // or the last part of a reverse-DNS one.
    static const std::array<const char*, 12> terminals = {
        "gnome-terminal", "gnome-terminal-server", "terminal", "console", "konsole", "kitty", "alacritty", "foot",
        "terminator",     "xfce4-terminal",        "tilix",    "kgx"};
    const QString id = appId.toLower();
    // The last part of "org.gnome.Terminal" is "terminal", which matches. An id without a dot is
    // its own last part.
    const QString last = id.section(QLatin1Char('.'), -1);
    for (const char* terminal : terminals) {
        if (id == QLatin1String(terminal) || last == QLatin1String(terminal))
            return true;
    }
    return false;
}

bool ShellPasteSender::send()
{
    // Without a focused window nothing is typed and the send counts as failed.
    const std::optional<ShellWindowIds> focus = m_bridge.focus();
    if (!focus)
        return false;
    // The class is tested by itself because applicationId() prefers the desktop id: a launcher
    // entry with a name of its own would otherwise hide that its window is "kitty", and the
    // terminal would get the plain Control+V.
    const bool terminal = isTerminal(focus->wmClass) || isTerminal(ShellDesktop::applicationId(*focus));
    return m_bridge.paste(terminal);
}

} // namespace brimlet
