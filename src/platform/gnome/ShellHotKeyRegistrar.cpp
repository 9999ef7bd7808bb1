// SPDX-License-Identifier: MIT
#include "platform/gnome/ShellHotKeyRegistrar.h"

#include "platform/gnome/ShellBridge.h"
#include "shortcut/HistoryShortcut.h"

namespace brimlet {

ShellHotKeyRegistrar::ShellHotKeyRegistrar(ShellBridge& bridge)
    : m_bridge(bridge)
{
}

ShellHotKeyRegistrar::~ShellHotKeyRegistrar()
{
    // The connection's context is the bridge, which outlives this object, and its lambda captures
    // this; it has to be cut here or a later press would use a destroyed registrar.
    removeHandler();
    if (m_ref != 0)
        m_bridge.setHotKey({});
}

bool ShellHotKeyRegistrar::installHandler(PressHandler handler)
{
    if (!m_bridge.isConnected())
        return false;
    // Without this the earlier connection would stay, and one press would call the new handler
    // twice.
    removeHandler();
    m_handler = std::move(handler);
    m_pressed = QObject::connect(&m_bridge, &ShellBridge::hotKeyPressed, &m_bridge, [this] {
        // Both members are read at press time, so the handler may be installed before a key is
        // registered, and a press that arrives after unregistering is dropped.
        if (m_handler && m_ref != 0)
            m_handler(m_id);
    });
    return true;
}

void ShellHotKeyRegistrar::removeHandler()
{
    QObject::disconnect(m_pressed);
    m_handler = {};
}

std::optional<HotKeyRef> ShellHotKeyRegistrar::registerHotKey(quint32 keyCode, quint32 modifiers, const HotKeyID& id)
{
    const QString combination = accelerator(keyCode, modifiers);
    // The shell holds one binding for us; a second registration would replace the first.
    if (combination.isEmpty() || m_ref != 0 || !m_bridge.setHotKey({combination}))
        return std::nullopt;
    // References count up from 1, which leaves 0 to mean that nothing is registered. A refused
    // attempt uses up no number.
    m_ref = m_nextRef++;
    m_id = id;
    return m_ref;
}

void ShellHotKeyRegistrar::unregisterHotKey(HotKeyRef ref)
{
    // An outdated reference changes nothing: once 1 was released and 2 registered, a second
    // release of 1 leaves 2 bound.
    if (ref == 0 || ref != m_ref)
        return;
    m_ref = 0;
    m_bridge.setHotKey({});
}

bool ShellHotKeyRegistrar::serviceOffered() const
{
    return m_bridge.isConnected();
}

QString ShellHotKeyRegistrar::accelerator(quint32 keyCode, quint32 modifiers)
{
    const std::optional<QChar> label = labelForKeyCode(keyCode);
    // The empty result makes registerHotKey() refuse the key without asking the shell.
    if (!label)
        return {};
    QString result;
    if (modifiers & carbon::control)
        result += QLatin1String("<Control>");
    if (modifiers & carbon::option)
        result += QLatin1String("<Alt>");
    if (modifiers & carbon::shift)
        result += QLatin1String("<Shift>");
    if (modifiers & carbon::command)
        result += QLatin1String("<Super>");
    return result + label->toLower();
}

} // namespace brimlet
