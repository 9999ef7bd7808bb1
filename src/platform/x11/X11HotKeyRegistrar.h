// SPDX-License-Identifier: MIT
#pragma once

#include "shortcut/HotKeyRegistrar.h"

#include <memory>
#include <optional>

namespace brimlet {

// System-wide hot keys on X11: passive key grabs on the root window over the connection of
// the running QGuiApplication, so presses arrive on the main thread through Qt's native
// event filter. Each combination is also grabbed with CapsLock and NumLock on; a grab that
// another client holds refuses the registration. Needs the xcb platform; elsewhere every
// call reports the service unavailable. Keep one per process: every instance grabs as the
// same X client (Qt's connection), so only each instance's own grabs are exclusive.
class X11HotKeyRegistrar final : public HotKeyRegistrar {
public:
    X11HotKeyRegistrar();
    // Releases every grab still held and stops watching presses.
    ~X11HotKeyRegistrar() override;
    X11HotKeyRegistrar(const X11HotKeyRegistrar&) = delete;
    X11HotKeyRegistrar& operator=(const X11HotKeyRegistrar&) = delete;

    bool installHandler(PressHandler handler) override;
    void removeHandler() override;
    std::optional<HotKeyRef> registerHotKey(quint32 keyCode, quint32 modifiers, const HotKeyID& id) override;
    void unregisterHotKey(HotKeyRef ref) override;

private:
    class Private;
    std::unique_ptr<Private> m_private;
};

// The key-position code of the letter or digit that an X keycode (QKeyEvent's native scan
// code) types without modifiers; none for other keys or off X11. For recording shortcuts.
std::optional<quint32> keyCodeForScanCode(quint32 scanCode);

} // namespace brimlet
