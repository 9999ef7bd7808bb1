// SPDX-License-Identifier: MIT
#include "platform/x11/X11PasteSender.h"

#include "platform/x11/XcbConnection.h"

#include <QList>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <array>
#include <cstdlib>

namespace brimlet {

namespace {

// Pastes into another window by asking the window manager to activate it, polling until it is
// ready and then faking the paste keys. paste() stores the target and starts a timer; each tick
// step() ends the paste, leaves it waiting or asks for the selection, whose answer returns through
// offered(). An accepted paste ends in finish(), which resets the shared state before it reports
// the outcome. A target other than noWindow marks a paste in progress, and a new one ends it
// first.
constexpr xcb_keysym_t controlKeysym = 0xffe3; // Control_L
constexpr xcb_keysym_t shiftKeysym = 0xffe1;   // Shift_L
constexpr xcb_keysym_t insertKeysym = 0xff63;
constexpr xcb_keysym_t vKeysym = 0x0076;
constexpr xcb_keysym_t numLockKeysym = 0xff7f;

// libxcb allocates replies with malloc and leaves them to the caller, so the deleter is free().
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> reply(T* value)
{
    return Reply<T>(value, &std::free);
}

// The symbol table owns further allocations, so it needs the library's own free function and not
// std::free.
struct KeySymbolsDeleter {
    void operator()(xcb_key_symbols_t* symbols) const { xcb_key_symbols_free(symbols); }
};
using KeySymbols = std::unique_ptr<xcb_key_symbols_t, KeySymbolsDeleter>;

// The first keycode that types the keysym in the current mapping; 0 when none does.
xcb_keycode_t keycodeFor(xcb_key_symbols_t* symbols, xcb_keysym_t keysym)
{
    xcb_keycode_t* found = xcb_key_symbols_get_keycode(symbols, keysym);
    // The library returns an allocated list ended by XCB_NO_SYMBOL, or null when no key matches.
    // Only its first entry is used, so it can be freed right away.
    const xcb_keycode_t code = found ? *found : XCB_NO_SYMBOL;
    std::free(found);
    return code;
}

} // namespace

PasteKeys pasteKeysForClass(const QByteArray& instance, const QByteArray& className)
{
    // Terminals paste the clipboard with Ctrl+Shift+V; these paste only PRIMARY by key.
    static const std::array<const char*, 9> clipboardTerminals = {
        "gnome-terminal", "gnome-terminal-server", "konsole", "kitty", "alacritty", "foot",
        "terminator",     "xfce4-terminal",        "tilix"};
    static const std::array<const char*, 5> selectionTerminals = {"xterm", "urxvt", "rxvt", "st", "st-256color"};
    // Both names are lowercased and must match a table entry in full. For instance "main" and
    // class "Kitty", the first name matches nothing and the second gives controlShiftV. Empty or
    // unknown names fall through to controlV.
    const QByteArray names[] = {instance.toLower(), className.toLower()};
    for (const QByteArray& name : names) {
        for (const char* terminal : selectionTerminals) {
            if (name == terminal) {
                return PasteKeys::shiftInsert;
            }
        }
        for (const char* terminal : clipboardTerminals) {
            if (name == terminal) {
                return PasteKeys::controlShiftV;
            }
        }
    }
    return PasteKeys::controlV;
}

X11PasteSender::X11PasteSender(SelectionOffer offerSelection)
    : m_x(XcbConnection::open())
    , m_offerSelection(std::move(offerSelection))
{
    if (m_x) {
        // The extension data is cached by the connection and stays owned by it, so it must not be
        // freed here.
        const xcb_query_extension_reply_t* extension = xcb_get_extension_data(m_x->get(), &xcb_test_id);
        m_xtest = extension && extension->present;
    }
    m_timer.setInterval(stepMs);
    // The timer is also the context object, so the connection, and the captured this with it, ends
    // when the member is destroyed.
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { step(); });
    m_offerTimeout.setSingleShot(true);
    m_offerTimeout.setInterval(selectionTimeoutMs);
    QObject::connect(&m_offerTimeout, &QTimer::timeout, &m_offerTimeout, [this] { finish(PasteOutcome::failed); });
}

X11PasteSender::~X11PasteSender() = default;

UserText X11PasteSender::unavailableReason() const
{
    // m_xtest can only be true when the connection opened, so this flag covers both conditions
    // here and in paste().
    return m_xtest ? UserText() : pasteUnavailableExplanation();
}

PasteSender::Window X11PasteSender::activeWindow() const
{
    if (!m_x) {
        return noWindow;
    }
    const QList<std::uint32_t> active = m_x->values(m_x->root(), m_x->atom("_NET_ACTIVE_WINDOW"), 4);
    return active.isEmpty() ? noWindow : active.first();
}

void X11PasteSender::paste(Window target, Finished done)
{
    if (m_target != noWindow) {
        // A newer copy replaces the paste still waiting; its keystroke is never typed.
        finish(PasteOutcome::notActivated);
    }
    // Tested after the older paste was ended, so even a refused request cancels it. The refusal is
    // reported before paste() returns.
    if (!m_xtest || target == noWindow || target == anyWindow) {
        if (done) {
            done(PasteOutcome::failed);
        }
        return;
    }
    m_done = std::move(done);
    m_target = target;
    m_activated = false;
    // An answer to an offer made for paste 1 still carries 1, so offered() drops it once this has
    // become 2.
    ++m_paste;
    // Source 2 (a pager): window managers that refuse an application's request to take the
    // keyboard from the active window honour it.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(target);
    message.type = m_x->atom("_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 2;
    message.data.data32[1] = XCB_CURRENT_TIME;
    // The request goes to the root window with the substructure masks because that is where a
    // window manager listens for it.
    xcb_send_event(m_x->get(), 0, m_x->root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(m_x->get());
    m_waiting.start();
    m_timer.start();
    // Checks at once instead of waiting for the first tick. The callback can therefore run before
    // paste() returns.
    step();
}

// Makes one pass through the waiting conditions in order: target still there, target active,
// modifiers up. A condition not yet met returns and leaves the timer running, so the next tick
// tries again from the top.
void X11PasteSender::step()
{
    if (m_target == noWindow || m_offering) {
        m_timer.stop();
        return;
    }
    if (!targetExists()) {
        finish(PasteOutcome::targetGone);
        return;
    }
    if (!m_activated) {
        if (activeWindow() != m_target) {
            if (m_waiting.elapsed() >= activationTimeoutMs) {
                finish(PasteOutcome::notActivated);
            }
            return;
        }
        // Remembered, so later ticks skip the active window test. Restarting the clock gives the
        // modifier wait its own full time limit.
        m_activated = true;
        m_waiting.start();
    }
    // A key the user still holds would join the faked ones: with Super down, Ctrl+V would arrive
    // as Super+Ctrl+V.
    if (heldModifiers() != 0) {
        if (m_waiting.elapsed() >= modifierTimeoutMs) {
            finish(PasteOutcome::modifierHeld);
        }
        return;
    }
    QByteArray instance;
    QByteArray className;
    if (const auto wmClass = m_x->property(static_cast<xcb_window_t>(m_target), m_x->atom("WM_CLASS"), 1024)) {
        // WM_CLASS holds two null-terminated strings: "xterm\0XTerm\0" splits into "xterm",
        // "XTerm" and an empty rest. value() gives an empty name for a missing part, which leads
        // to Ctrl+V.
        const QList<QByteArray> parts = wmClass->split('\0');
        instance = parts.value(0);
        className = parts.value(1);
    }
    const PasteKeys keys = pasteKeysForClass(instance, className);
    if (keys != PasteKeys::shiftInsert) {
        finish(press(keys) ? PasteOutcome::sent : PasteOutcome::failed);
        return;
    }
    if (!m_offerSelection) {
        // Shift+Insert would paste whatever was selected last, not the clip.
        finish(PasteOutcome::failed);
        return;
    }
    // The takeovers are answered as signals; the timer bounds the wait for them.
    m_timer.stop();
    // The flag and the timeout are set before the call because the offer may answer from inside
    // it. Set afterwards, an immediate refusal would be ignored by offered(), and the timeout
    // would start for a paste already finished.
    m_offering = true;
    m_offerTimeout.start();
    // The timeout timer serves as the context because it dies with this object, which keeps a late
    // answer from reaching a destroyed sender.
    m_offerSelection(&m_offerTimeout, [this, paste = m_paste, keys](bool held) { offered(paste, keys, held); });
}

void X11PasteSender::offered(quint64 paste, PasteKeys keys, bool held)
{
    // The second test catches an answer to the current paste that comes after its timeout, when
    // finish() has already cleared the flag.
    if (paste != m_paste || !m_offering) {
        return;
    }
    m_offering = false;
    if (!held || m_target == noWindow) {
        finish(PasteOutcome::failed);
        return;
    }
    finish(press(keys) ? PasteOutcome::sent : PasteOutcome::failed);
}

// Clears the state before calling back, so the callback may start another paste at once. Taking
// m_done out by exchange means that it runs at most once; an empty callback is allowed.
void X11PasteSender::finish(PasteOutcome outcome)
{
    m_timer.stop();
    m_offerTimeout.stop();
    m_offering = false;
    m_target = noWindow;
    if (Finished done = std::exchange(m_done, {})) {
        done(outcome);
    }
}

bool X11PasteSender::targetExists() const
{
    xcb_generic_error_t* error = nullptr;
    // For a destroyed window the server sends an error instead of a reply. The result is then null
    // and the error is ours to free.
    auto attributes = reply(xcb_get_window_attributes_reply(
        m_x->get(), xcb_get_window_attributes(m_x->get(), static_cast<xcb_window_t>(m_target)), &error));
    std::free(error);
    // Viewable requires the window and its ancestors to be mapped, so a window that exists but is
    // unmapped counts as gone too.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

quint16 X11PasteSender::heldModifiers() const
{
    auto pointer = reply(xcb_query_pointer_reply(m_x->get(), xcb_query_pointer(m_x->get(), m_x->root()), nullptr));
    if (!pointer) {
        return 0;
    }
    quint16 locks = XCB_MOD_MASK_LOCK;
    // Num Lock sits on whichever modifier the mapping gives it (usually Mod2).
    KeySymbols symbols(xcb_key_symbols_alloc(m_x->get()));
    const xcb_keycode_t numLock = symbols ? keycodeFor(symbols.get(), numLockKeysym) : XCB_NO_SYMBOL;
    auto mapping = reply(xcb_get_modifier_mapping_reply(m_x->get(), xcb_get_modifier_mapping(m_x->get()), nullptr));
    // Unused slots in the mapping hold 0, the same value as XCB_NO_SYMBOL. Without this test a
    // keymap lacking Num Lock would match them and hide real modifiers.
    if (mapping && numLock != XCB_NO_SYMBOL) {
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mapping.get());
        const int perModifier = mapping->keycodes_per_modifier;
        // The table has eight rows, one per modifier, in the order of the mask bits. With 4
        // keycodes per row, a match at index 16 is row 4, which gives 1 << 4, or Mod2.
        for (int modifier = 0; modifier < 8; ++modifier) {
            for (int i = 0; i < perModifier; ++i) {
                if (codes[modifier * perModifier + i] == numLock) {
                    locks |= static_cast<quint16>(1u << modifier);
                }
            }
        }
    }
    constexpr quint16 allModifiers = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_LOCK | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 |
                                     XCB_MOD_MASK_2 | XCB_MOD_MASK_3 | XCB_MOD_MASK_4 | XCB_MOD_MASK_5;
    // The pointer mask carries mouse buttons as well, which must not hold up the paste. With Num
    // Lock on Mod2, 0x0112 (button 1, Mod2, Caps Lock) gives 0, while 0x0116 leaves 0x04 for
    // Control.
    return pointer->mask & allModifiers & ~locks;
}

bool X11PasteSender::press(PasteKeys keys)
{
    // By keysym through the current mapping: keycodes differ between keyboards and layouts.
    KeySymbols symbols(xcb_key_symbols_alloc(m_x->get()));
    if (!symbols) {
        return false;
    }
    QList<xcb_keycode_t> chord;
    switch (keys) {
    case PasteKeys::controlV:
        chord = {keycodeFor(symbols.get(), controlKeysym), keycodeFor(symbols.get(), vKeysym)};
        break;
    case PasteKeys::controlShiftV:
        chord = {keycodeFor(symbols.get(), controlKeysym), keycodeFor(symbols.get(), shiftKeysym),
                 keycodeFor(symbols.get(), vKeysym)};
        break;
    case PasteKeys::shiftInsert:
        chord = {keycodeFor(symbols.get(), shiftKeysym), keycodeFor(symbols.get(), insertKeysym)};
        break;
    }
    // Checked before anything is pressed, so a key missing from the keymap never leaves part of
    // the chord typed.
    if (chord.contains(XCB_NO_SYMBOL)) {
        return false;
    }
    for (const xcb_keycode_t code : std::as_const(chord)) {
        xcb_test_fake_input(m_x->get(), XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    // Released in reverse, so the modifiers stay down around the last key: Ctrl, Shift, V go down
    // and V, Shift, Ctrl come up.
    for (auto code = chord.crbegin(); code != chord.crend(); ++code) {
        xcb_test_fake_input(m_x->get(), XCB_KEY_RELEASE, *code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    // A round trip: the server has handled the keys once it answers.
    auto focus = reply(xcb_get_input_focus_reply(m_x->get(), xcb_get_input_focus(m_x->get()), nullptr));
    // True means that the server answered, not that the target acted on the keys.
    return focus != nullptr;
}

} // namespace brimlet
