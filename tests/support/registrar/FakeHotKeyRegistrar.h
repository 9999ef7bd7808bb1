// SPDX-License-Identifier: MIT
#pragma once

#include "shortcut/HotKeyRegistrar.h"

#include <QList>

#include <optional>
#include <utility>

namespace brimlet {

// A hot-key service in memory for tests of GlobalShortcut's callers: combinations can be
// marked as held by another application, and presses are simulated by identity or by
// combination. Like the real service, it refuses a combination that is already registered.
class FakeHotKeyRegistrar final : public HotKeyRegistrar {
public:
    // One live registration.
    struct Registration {
        HotKeyRef ref = 0;
        quint32 keyCode = 0;
        quint32 modifiers = 0;
        HotKeyID id;
    };

    bool installHandler(PressHandler handler) override;
    void removeHandler() override;
    std::optional<HotKeyRef> registerHotKey(quint32 keyCode, quint32 modifiers, const HotKeyID& id) override;
    void unregisterHotKey(HotKeyRef ref) override;
    bool serviceOffered() const override { return !m_serviceMissing; }

    // Makes registering the combination fail, as if another application held it.
    void refuse(quint32 keyCode, quint32 modifiers);
    // Undoes refuse.
    void allow(quint32 keyCode, quint32 modifiers);
    // Makes installHandler fail (the service unavailable).
    void setHandlerUnavailable(bool unavailable) { m_handlerUnavailable = unavailable; }
    // Makes the desktop offer no system-wide hot keys at all: everything is refused.
    void setServiceMissing(bool missing) { m_serviceMissing = missing; }

    // Delivers a press carrying the identity to the installed handler; returns whether it
    // was taken (false without a handler).
    bool press(const HotKeyID& id);
    // Delivers a press of the combination with the identity of the registration holding
    // it; false when none holds it, no handler is installed or the press is not taken.
    bool pressCombination(quint32 keyCode, quint32 modifiers);

    // Whether presses are being delivered.
    bool handlerInstalled() const { return static_cast<bool>(m_handler); }
    // The live registrations in registration order.
    const QList<Registration>& registrations() const { return m_registrations; }
    // The registration holding the combination, if any.
    std::optional<Registration> registrationFor(quint32 keyCode, quint32 modifiers) const;
    // How many times each call reached the service.
    int installCalls() const { return m_installCalls; }
    int removeCalls() const { return m_removeCalls; }
    int registerCalls() const { return m_registerCalls; }
    int unregisterCalls() const { return m_unregisterCalls; }

private:
    PressHandler m_handler;
    bool m_handlerUnavailable = false;
    bool m_serviceMissing = false;
    QList<std::pair<quint32, quint32>> m_refused;
    QList<Registration> m_registrations;
    HotKeyRef m_nextRef = 1;
    int m_installCalls = 0;
    int m_removeCalls = 0;
    int m_registerCalls = 0;
    int m_unregisterCalls = 0;
};

} // namespace brimlet
