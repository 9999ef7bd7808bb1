// SPDX-License-Identifier: MIT
#include "registrar/FakeHotKeyRegistrar.h"

namespace brimlet {

bool FakeHotKeyRegistrar::installHandler(PressHandler handler)
{
    // Failed attempts count too, and they leave a handler installed earlier in place.
    ++m_installCalls;
    if (m_handlerUnavailable || m_serviceMissing) {
        return false;
    }
    m_handler = std::move(handler);
    return true;
}

void FakeHotKeyRegistrar::removeHandler()
{
    ++m_removeCalls;
    // Registrations stay; presses answer false until a handler is installed again.
    m_handler = nullptr;
}

std::optional<HotKeyRef> FakeHotKeyRegistrar::registerHotKey(quint32 keyCode, quint32 modifiers, const HotKeyID& id)
{
    ++m_registerCalls;
    // A combination can be held once, so registering it again fails until it is unregistered, even
    // with the same id.
    if (m_serviceMissing || m_refused.contains(std::pair{keyCode, modifiers}) || registrationFor(keyCode, modifiers)) {
        return std::nullopt;
    }
    const HotKeyRef ref = m_nextRef++;
    m_registrations.append(Registration{ref, keyCode, modifiers, id});
    return ref;
}

void FakeHotKeyRegistrar::unregisterHotKey(HotKeyRef ref)
{
    ++m_unregisterCalls;
    // An unknown ref removes nothing, though the call is still counted.
    m_registrations.removeIf([ref](const Registration& registration) { return registration.ref == ref; });
}

void FakeHotKeyRegistrar::refuse(quint32 keyCode, quint32 modifiers)
{
    // Affects later registrations only; one already held stays and can still be pressed.
    m_refused.append(std::pair{keyCode, modifiers});
}

void FakeHotKeyRegistrar::allow(quint32 keyCode, quint32 modifiers)
{
    // Removes every copy, so one call undoes repeated refusals of the same combination.
    m_refused.removeAll(std::pair{keyCode, modifiers});
}

bool FakeHotKeyRegistrar::press(const HotKeyID& id)
{
    // A copy, so a handler that removes itself does not destroy the function it runs in.
    const PressHandler handler = m_handler;
    // The id is not checked against the registrations. False means either no handler or a handler
    // that answered false.
    return handler ? handler(id) : false;
}

bool FakeHotKeyRegistrar::pressCombination(quint32 keyCode, quint32 modifiers)
{
    // A copy of the registration, so the id stays valid while the handler runs, even if it
    // unregisters this key.
    const std::optional<Registration> registration = registrationFor(keyCode, modifiers);
    return registration ? press(registration->id) : false;
}

std::optional<FakeHotKeyRegistrar::Registration> FakeHotKeyRegistrar::registrationFor(quint32 keyCode,
                                                                                      quint32 modifiers) const
{
    for (const Registration& registration : m_registrations) {
        if (registration.keyCode == keyCode && registration.modifiers == modifiers) {
            return registration;
        }
    }
    return std::nullopt;
}

} // namespace brimlet
