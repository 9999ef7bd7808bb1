// SPDX-License-Identifier: MIT
#include "shortcut/GlobalShortcut.h"

#include <utility>

namespace brimlet {

// Swaps one system-wide hot key for another through the registrar and passes presses and the
// desktop's late answer on to two callbacks. Each registration carries a fresh number that a press
// must match, while a late answer is matched by its handle. A late refusal leaves no shortcut
// active, since the earlier one was released when the new one was accepted.
GlobalShortcut::GlobalShortcut(std::unique_ptr<HotKeyRegistrar> registrar)
    : m_registrar(std::move(registrar))
{
    m_registrar->setOutcomeHandler(
        [this](HotKeyRef ref, const HotKeyOutcome& outcome) { handleOutcome(ref, outcome); });
}

GlobalShortcut::~GlobalShortcut() = default;

bool GlobalShortcut::registerShortcut(const HistoryShortcut& shortcut)
{
    // Also succeeds while the desktop's answer for this shortcut is still pending.
    if (m_active == shortcut) {
        return true;
    }
    if (!m_handlerInstalled) {
        if (!m_registrar->installHandler([this](const HotKeyID& id) { return handlePress(id); })) {
            return false;
        }
        m_handlerInstalled = true;
    }
    // If attempt 1 succeeds and attempt 2 is refused, m_sequence is 2 but m_activeID stays 1, so
    // presses numbered 1 still count.
    ++m_sequence; // unsigned: wraps at 2^32
    const std::optional<HotKeyRef> ref =
        m_registrar->registerHotKey(shortcut.keyCode, shortcut.modifiers, HotKeyID{hotKeySignature, m_sequence});
    if (!ref) {
        return false;
    }
    if (m_registration) {
        m_registrar->unregisterHotKey(*m_registration);
    }
    m_registration = ref;
    m_activeID = m_sequence;
    m_active = shortcut;
    m_pending = m_registrar->confirmsLater();
    m_desktopTrigger.clear();
    return true;
}

void GlobalShortcut::unregister()
{
    if (m_registration) {
        m_registrar->unregisterHotKey(*m_registration);
    }
    m_registration.reset();
    m_active.reset();
    m_pending = false;
    m_desktopTrigger.clear();
}

void GlobalShortcut::invalidate()
{
    // The handler goes first: a registrar told of a release without one knows the process
    // is ending, and a desktop that keeps bindings keeps ours for the next start.
    if (m_handlerInstalled) {
        m_registrar->removeHandler();
        m_handlerInstalled = false;
    }
    unregister();
}

void GlobalShortcut::setOnOutcome(std::function<void(const HotKeyOutcome&)> onOutcome)
{
    m_onOutcome = std::move(onOutcome);
}

void GlobalShortcut::handleOutcome(HotKeyRef ref, const HotKeyOutcome& outcome)
{
    // Drops an answer for a registration since replaced or removed, and a second answer for the
    // current one.
    if (ref != m_registration || !m_pending) {
        return;
    }
    m_pending = false;
    if (outcome.registered) {
        m_desktopTrigger = outcome.trigger;
    } else {
        // The desktop holds nothing for us; the old registration was released already.
        m_registrar->unregisterHotKey(ref);
        m_registration.reset();
        m_active.reset();
    }
    // Runs last, so the callback already sees the settled registered(), active() and pending().
    if (m_onOutcome) {
        m_onOutcome(outcome);
    }
}

void GlobalShortcut::setOnPress(std::function<void()> onPress)
{
    m_onPress = std::move(onPress);
}

bool GlobalShortcut::handlePress(const HotKeyID& id)
{
    // unregister leaves m_activeID as it was, so the check of m_registration is what turns away a
    // press arriving after a release.
    if (!m_registration || id.signature != hotKeySignature || id.number != m_activeID) {
        return false;
    }
    if (m_onPress) {
        m_onPress();
    }
    return true;
}

} // namespace brimlet
