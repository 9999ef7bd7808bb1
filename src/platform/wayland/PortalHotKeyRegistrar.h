// SPDX-License-Identifier: MIT
#pragma once

#include "shortcut/HotKeyRegistrar.h"

#include <memory>
#include <optional>

namespace brimlet {

// System-wide hot keys in a Wayland session, where no client may grab keys: the desktop
// portal's org.freedesktop.portal.GlobalShortcuts on the session bus. Each registration
// is a portal session of its own with one shortcut; the portal answers asynchronously
// (and may ask the user first), so registering returns as soon as the request is sent and
// presses arrive through the portal's Activated signal once it has bound the shortcut.
// Whether the portal offers the interface at all is asked once, on the first install,
// with a short deadline; where it does not, every registration is refused and
// serviceOffered() says so. The outcome handler hears whether the desktop holds the key:
// the portal's answer must list it with a trigger, and where KDE's shortcut service runs,
// KDE must hold a key for it. Main thread only.
class PortalHotKeyRegistrar final : public HotKeyRegistrar {
public:
    PortalHotKeyRegistrar();
    // Closes every portal session still open.
    ~PortalHotKeyRegistrar() override;
    PortalHotKeyRegistrar(const PortalHotKeyRegistrar&) = delete;
    PortalHotKeyRegistrar& operator=(const PortalHotKeyRegistrar&) = delete;

    bool installHandler(PressHandler handler) override;
    void removeHandler() override;
    std::optional<HotKeyRef> registerHotKey(quint32 keyCode, quint32 modifiers, const HotKeyID& id) override;
    void unregisterHotKey(HotKeyRef ref) override;
    bool serviceOffered() const override;
    bool confirmsLater() const override;
    void setOutcomeHandler(OutcomeHandler handler) override;

    // How many registrations the portal has bound (its answer has come); presses arrive
    // only for those.
    int boundCount() const;

    // The shortcut as the portal's preferred trigger names it ("SHIFT+LOGO+v"); empty for a
    // key that has no label.
    static QString preferredTrigger(quint32 keyCode, quint32 modifiers);

private:
    class Private;
    std::unique_ptr<Private> m_private;
};

} // namespace brimlet
