// SPDX-License-Identifier: MIT
#include "shortcut/GlobalShortcut.h"

#include <utility>

namespace brimlet {

// Holds one hot-key registration and passes its presses to a callback. registerShortcut installs
// the press handler once, registers under a fresh number and then releases the previous key.
// handlePress compares that number, so a late press of a replaced key is turned away. The
// installed handler captures this, which is why invalidate has to run before destruction.
GlobalShortcut::GlobalShortcut(std::unique_ptr<HotKeyRegistrar> registrar)
    : m_registrar(std::move(registrar))
{
}

GlobalShortcut::~GlobalShortcut() = default;

bool GlobalShortcut::registerShortcut(const HistoryShortcut& shortcut)
{
    if (m_active == shortcut) {
        return true;
    }
    if (!m_handlerInstalled) {
        if (!m_registrar->installHandler([this](const HotKeyID& id) { return handlePress(id); })) {
            return false;
        }
        m_handlerInstalled = true;
    }
    ++m_sequence; // unsigned: wraps at 2^32
    const std::optional<HotKeyRef> ref =
        m_registrar->registerHotKey(shortcut.keyCode, shortcut.modifiers, HotKeyID{hotKeySignature, m_sequence});
    // Only the counter has moved so far, so the old key, its number and m_active still stand.
    if (!ref) {
        return false;
    }
    if (m_registration) {
        m_registrar->unregisterHotKey(*m_registration);
    }
    m_registration = ref;
    m_activeID = m_sequence;
    m_active = shortcut;
    return true;
}

void GlobalShortcut::unregister()
{
    if (m_registration) {
        m_registrar->unregisterHotKey(*m_registration);
    }
    // Without a registration handlePress refuses presses, although m_activeID keeps its last
    // number.
    m_registration.reset();
    m_active.reset();
}

void GlobalShortcut::invalidate()
{
    unregister();
    if (m_handlerInstalled) {
        m_registrar->removeHandler();
        m_handlerInstalled = false;
    }
}

void GlobalShortcut::setOnPress(std::function<void()> onPress)
{
    m_onPress = std::move(onPress);
}

bool GlobalShortcut::handlePress(const HotKeyID& id)
{
    if (!m_registration || id.signature != hotKeySignature || id.number != m_activeID) {
        return false;
    }
    if (m_onPress) {
        m_onPress();
    }
    return true;
}

} // namespace brimlet
