// SPDX-License-Identifier: MIT
#pragma once

#include "shortcut/HotKeyRegistrar.h"

#include <QHash>
#include <QMetaObject>
#include <QString>

namespace brimlet {

class ShellBridge;

// The hot key on GNOME's Wayland session: the extension binds a key of its own settings
// schema with Main.wm.addKeybinding and reports presses. One combination at a time, as the
// shell binds one key per name; a registration counts only once the shell accepted it.
class ShellHotKeyRegistrar final : public HotKeyRegistrar {
public:
    explicit ShellHotKeyRegistrar(ShellBridge& bridge);
    ~ShellHotKeyRegistrar() override;

    bool installHandler(PressHandler handler) override;
    void removeHandler() override;
    std::optional<HotKeyRef> registerHotKey(quint32 keyCode, quint32 modifiers, const HotKeyID& id) override;
    void unregisterHotKey(HotKeyRef ref) override;
    bool serviceOffered() const override;

    // The shell's name for a combination ("<Shift><Super>v"); empty for a key it cannot bind.
    static QString accelerator(quint32 keyCode, quint32 modifiers);

private:
    ShellBridge& m_bridge;
    PressHandler m_handler;
    QMetaObject::Connection m_pressed;
    HotKeyRef m_ref = 0;
    HotKeyRef m_nextRef = 1;
    HotKeyID m_id;
};

} // namespace brimlet
