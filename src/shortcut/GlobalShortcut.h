// SPDX-License-Identifier: MIT
#pragma once

#include "shortcut/HistoryShortcut.h"
#include "shortcut/HotKeyRegistrar.h"

#include <functional>
#include <memory>
#include <optional>

namespace brimlet {

// "Brlt" read as a big-endian 32-bit number: the signature of every registration.
inline constexpr quint32 hotKeySignature = 0x42726C74;

// The one system-wide hot key that opens the history. A new combination is registered
// before the old one is released, so a refused change leaves the old one working; a press
// counts only for the current registration's identity. Main thread only. Destroying it
// releases nothing by itself: the owner calls invalidate first.
class GlobalShortcut final {
public:
    explicit GlobalShortcut(std::unique_ptr<HotKeyRegistrar> registrar);
    ~GlobalShortcut();
    GlobalShortcut(const GlobalShortcut&) = delete;
    GlobalShortcut& operator=(const GlobalShortcut&) = delete;

    // Makes the shortcut the registered hot key; true when it now is. Registering the
    // active shortcut again does nothing and succeeds. Every attempt that reaches the
    // registrar consumes a sequence number, successful or not.
    bool registerShortcut(const HistoryShortcut& shortcut);
    // Removes the hot key and forgets the active shortcut; the press handler stays.
    void unregister();
    // Removes the hot key and the press handler.
    void invalidate();

    // The callback for presses of the registered hot key, run on the main thread.
    void setOnPress(std::function<void()> onPress);
    const std::function<void()>& onPress() const { return m_onPress; }

    // The shortcut the current registration stands for.
    const std::optional<HistoryShortcut>& active() const { return m_active; }
    // The number of the current registration's identity.
    quint32 activeID() const { return m_activeID; }
    // The counter every registration attempt takes a fresh number from.
    quint32 sequence() const { return m_sequence; }
    // Whether presses are being delivered (installed on first registration).
    bool handlerInstalled() const { return m_handlerInstalled; }
    // Whether a hot key is registered with the system.
    bool registered() const { return m_registration.has_value(); }
    // Whether the desktop offers system-wide hot keys to applications at all.
    bool serviceOffered() const { return m_registrar->serviceOffered(); }
    // Whether the current registration still waits for the desktop's answer.
    bool pending() const { return m_pending; }
    // The key as the desktop says it holds it, once it has confirmed; empty otherwise.
    const QString& desktopTrigger() const { return m_desktopTrigger; }
    // Called when the desktop answers for the current registration: it now holds the key,
    // or it refused, in which case no hot key is registered any more.
    void setOnOutcome(std::function<void(const HotKeyOutcome&)> onOutcome);

private:
    bool handlePress(const HotKeyID& id);
    void handleOutcome(HotKeyRef ref, const HotKeyOutcome& outcome);

    std::unique_ptr<HotKeyRegistrar> m_registrar;
    bool m_handlerInstalled = false;
    std::optional<HotKeyRef> m_registration;
    quint32 m_activeID = 0;
    quint32 m_sequence = 0;
    std::optional<HistoryShortcut> m_active;
    std::function<void()> m_onPress;
    bool m_pending = false;
    QString m_desktopTrigger;
    std::function<void(const HotKeyOutcome&)> m_onOutcome;
};

} // namespace brimlet
