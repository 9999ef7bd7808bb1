// SPDX-License-Identifier: MIT
#include "platform/x11/X11HotKeyRegistrar.h"

#include "shortcut/HistoryShortcut.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QList>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <memory>

namespace brimlet {

namespace {

constexpr xcb_keysym_t numLockKeysym = 0xff7f;

// Qt's connection to the X server, or null when the application does not run on xcb.
xcb_connection_t* qtConnection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

struct KeySymbolsDeleter {
    void operator()(xcb_key_symbols_t* symbols) const { xcb_key_symbols_free(symbols); }
};
using KeySymbols = std::unique_ptr<xcb_key_symbols_t, KeySymbolsDeleter>;

// The X keysym of a recordable key: the lower-case letter or the digit.
std::optional<xcb_keysym_t> keysymForKeyCode(quint32 keyCode)
{
    const std::optional<QChar> label = labelForKeyCode(keyCode);
    if (!label) {
        return std::nullopt;
    }
    return static_cast<xcb_keysym_t>(label->toLower().unicode());
}

// The X modifier mask for hot-key modifier bits; none when a bit has no X counterpart.
std::optional<quint16> maskForModifiers(quint32 modifiers)
{
    if (modifiers & ~(carbon::command | carbon::shift | carbon::option | carbon::control)) {
        return std::nullopt;
    }
    quint16 mask = 0;
    if (modifiers & carbon::command) {
        mask |= XCB_MOD_MASK_4;
    }
    if (modifiers & carbon::shift) {
        mask |= XCB_MOD_MASK_SHIFT;
    }
    if (modifiers & carbon::option) {
        mask |= XCB_MOD_MASK_1;
    }
    if (modifiers & carbon::control) {
        mask |= XCB_MOD_MASK_CONTROL;
    }
    return mask;
}

// The keycodes that type the keysym in the current keyboard mapping.
QList<xcb_keycode_t> keycodesFor(xcb_key_symbols_t* symbols, xcb_keysym_t keysym)
{
    QList<xcb_keycode_t> keycodes;
    xcb_keycode_t* found = xcb_key_symbols_get_keycode(symbols, keysym);
    for (xcb_keycode_t* code = found; code && *code != XCB_NO_SYMBOL; ++code) {
        if (!keycodes.contains(*code)) {
            keycodes.append(*code);
        }
    }
    std::free(found);
    return keycodes;
}

// The modifier that NumLock sets in the current mapping (Mod2 on most), or 0 when no
// modifier carries it.
quint16 numLockMask(xcb_connection_t* connection, xcb_key_symbols_t* symbols)
{
    const QList<xcb_keycode_t> numLock = keycodesFor(symbols, numLockKeysym);
    std::unique_ptr<xcb_get_modifier_mapping_reply_t, decltype(&std::free)> reply(
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr), &std::free);
    if (!reply || numLock.isEmpty()) {
        return 0;
    }
    const xcb_keycode_t* map = xcb_get_modifier_mapping_keycodes(reply.get());
    const int perModifier = reply->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            if (numLock.contains(map[modifier * perModifier + i])) {
                return static_cast<quint16>(1u << modifier);
            }
        }
    }
    return 0;
}

QList<xcb_window_t> rootWindows(xcb_connection_t* connection)
{
    QList<xcb_window_t> roots;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem; xcb_screen_next(&it)) {
        roots.append(it.data->root);
    }
    return roots;
}

} // namespace

class X11HotKeyRegistrar::Private final : public QAbstractNativeEventFilter {
public:
    // One registration: its combination is grabbed on every root, for every keycode that
    // types the key, with each lock variant.
    struct Grab {
        HotKeyRef ref = 0;
        HotKeyID id;
        xcb_keysym_t keysym = 0;
        QList<xcb_keycode_t> keycodes;
        quint16 mask = 0;
        QList<quint16> variants;
        bool held = false;              // pressed and not yet released: later presses are auto-repeat
        xcb_timestamp_t releasedAt = 0; // auto-repeat without XKB's detectable mode releases
                                        // and presses again at the same time
    };

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // Grabs the keycodes of one registration with each lock variant; false when any grab
    // is refused, with the ones that succeeded kept.
    bool grab(xcb_connection_t* connection, Grab& registration, xcb_key_symbols_t* symbols);
    // Releases the grabs of one registration; this client's own grabs only.
    void ungrab(xcb_connection_t* connection, const Grab& grab) const;
    void releaseAll();
    // Grabs every registration again on the keycodes of a changed keyboard mapping.
    void remap();

    PressHandler handler;
    bool filterInstalled = false;
    QList<Grab> grabs;
    QList<xcb_window_t> roots;
    quint16 ignoredLocks = XCB_MOD_MASK_LOCK;
    HotKeyRef nextRef = 1;
};

bool X11HotKeyRegistrar::Private::grab(xcb_connection_t* connection, Grab& registration, xcb_key_symbols_t* symbols)
{
    registration.keycodes = keycodesFor(symbols, registration.keysym);
    // Without the lock variants the hot key goes dead whenever CapsLock or NumLock is on.
    const quint16 numLock = numLockMask(connection, symbols);
    ignoredLocks = XCB_MOD_MASK_LOCK | numLock;
    registration.variants = {0, XCB_MOD_MASK_LOCK};
    if (numLock && !(registration.mask & numLock)) {
        registration.variants += {numLock, static_cast<quint16>(numLock | XCB_MOD_MASK_LOCK)};
    }
    QList<xcb_void_cookie_t> cookies;
    for (const xcb_window_t root : std::as_const(roots)) {
        for (const xcb_keycode_t keycode : std::as_const(registration.keycodes)) {
            for (const quint16 variant : std::as_const(registration.variants)) {
                cookies.append(xcb_grab_key_checked(connection, 1, root, registration.mask | variant, keycode,
                                                    XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
            }
        }
    }
    // BadAccess: another client holds one of the grabs. Every cookie is checked so no
    // error is left for Qt to report.
    bool granted = !registration.keycodes.isEmpty();
    for (const xcb_void_cookie_t cookie : std::as_const(cookies)) {
        if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
            granted = false;
            std::free(error);
        }
    }
    return granted;
}

void X11HotKeyRegistrar::Private::remap()
{
    xcb_connection_t* connection = qtConnection();
    const KeySymbols symbols(connection ? xcb_key_symbols_alloc(connection) : nullptr);
    if (!symbols) {
        return;
    }
    // A registration whose key moved onto a combination another client holds keeps the
    // grabs it could get; there is no one to report the loss to.
    for (Grab& registration : grabs) {
        ungrab(connection, registration);
        grab(connection, registration, symbols.get());
    }
}

void X11HotKeyRegistrar::Private::ungrab(xcb_connection_t* connection, const Grab& grab) const
{
    for (const xcb_window_t root : roots) {
        for (const xcb_keycode_t keycode : grab.keycodes) {
            for (const quint16 variant : grab.variants) {
                xcb_ungrab_key(connection, keycode, root, grab.mask | variant);
            }
        }
    }
    xcb_flush(connection);
}

void X11HotKeyRegistrar::Private::releaseAll()
{
    xcb_connection_t* connection = qtConnection();
    if (connection) {
        for (const Grab& grab : grabs) {
            ungrab(connection, grab);
        }
    }
    grabs.clear();
}

bool X11HotKeyRegistrar::Private::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!handler || eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const quint8 type = event->response_type & 0x7f;
    if (type == XCB_MAPPING_NOTIFY) {
        // A new layout can move the key or NumLock; Qt needs the event too.
        const auto* mapping = static_cast<const xcb_mapping_notify_event_t*>(message);
        if (mapping->request != XCB_MAPPING_POINTER && !grabs.isEmpty()) {
            remap();
        }
        return false;
    }
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) {
        return false;
    }
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    if (type == XCB_KEY_RELEASE) {
        // Taken from any window: once a window of ours has the keyboard (the panel the press
        // opened), the server reports the release to it rather than to the root, and a
        // stroke that never ends would swallow the next press as auto-repeat. Qt still
        // gets the event.
        for (Grab& grab : grabs) {
            if (grab.keycodes.contains(key->detail)) {
                if (grab.held) {
                    grab.releasedAt = key->time;
                }
                grab.held = false;
            }
        }
        return false;
    }
    // With one of our windows focused the server reports the grabbed keys to that window.
    const bool atRoot = roots.contains(key->event);
    // Only the eight modifier bits count, without CapsLock and NumLock.
    const quint16 state = key->state & 0xff & ~ignoredLocks;
    for (Grab& grab : grabs) {
        if (!grab.keycodes.contains(key->detail)) {
            continue;
        }
        // Holding the keys repeats the press (as a release and a press at the same time
        // without XKB's detectable auto-repeat); the hot key fires once per stroke. The
        // whole stroke is swallowed wherever it is reported, even once a modifier is let
        // go: Qt never saw its first press, so a window the press opened would take a
        // repeat for a new press or type the key.
        if (grab.held || (grab.releasedAt != 0 && grab.releasedAt == key->time)) {
            grab.held = true;
            return true;
        }
        if ((grab.mask & ~ignoredLocks) != state) {
            continue;
        }
        grab.held = true;
        // A new stroke in one of our windows is the application's own key handling to take.
        if (!atRoot) {
            return false;
        }
        // Copies: the callback may unregister this grab or remove the handler.
        const HotKeyID id = grab.id;
        const PressHandler deliver = handler;
        return deliver(id);
    }
    return false;
}

X11HotKeyRegistrar::X11HotKeyRegistrar()
    : m_private(std::make_unique<Private>())
{
}

X11HotKeyRegistrar::~X11HotKeyRegistrar()
{
    removeHandler();
    m_private->releaseAll();
}

bool X11HotKeyRegistrar::installHandler(PressHandler handler)
{
    xcb_connection_t* connection = qtConnection();
    if (!connection) {
        return false;
    }
    m_private->roots = rootWindows(connection);
    m_private->handler = std::move(handler);
    if (!m_private->filterInstalled) {
        qGuiApp->installNativeEventFilter(m_private.get());
        m_private->filterInstalled = true;
    }
    return true;
}

void X11HotKeyRegistrar::removeHandler()
{
    if (m_private->filterInstalled && qGuiApp) {
        qGuiApp->removeNativeEventFilter(m_private.get());
    }
    m_private->filterInstalled = false;
    m_private->handler = nullptr;
}

std::optional<HotKeyRef> X11HotKeyRegistrar::registerHotKey(quint32 keyCode, quint32 modifiers, const HotKeyID& id)
{
    xcb_connection_t* connection = qtConnection();
    const std::optional<xcb_keysym_t> keysym = keysymForKeyCode(keyCode);
    const std::optional<quint16> mask = maskForModifiers(modifiers);
    if (!connection || !keysym || !mask) {
        return std::nullopt;
    }
    if (m_private->roots.isEmpty()) {
        m_private->roots = rootWindows(connection);
    }
    const KeySymbols symbols(xcb_key_symbols_alloc(connection));
    if (!symbols) {
        return std::nullopt;
    }
    Private::Grab grab;
    grab.id = id;
    grab.keysym = *keysym;
    grab.mask = *mask;
    // The server lets a client grab its own combination again, so exclusivity within this
    // process is kept here.
    const QList<xcb_keycode_t> keycodes = keycodesFor(symbols.get(), *keysym);
    for (const Private::Grab& other : std::as_const(m_private->grabs)) {
        if (other.mask == grab.mask) {
            for (const xcb_keycode_t keycode : keycodes) {
                if (other.keycodes.contains(keycode)) {
                    return std::nullopt;
                }
            }
        }
    }
    if (!m_private->grab(connection, grab, symbols.get())) {
        m_private->ungrab(connection, grab);
        return std::nullopt;
    }
    grab.ref = m_private->nextRef++;
    m_private->grabs.append(grab);
    return grab.ref;
}

void X11HotKeyRegistrar::unregisterHotKey(HotKeyRef ref)
{
    xcb_connection_t* connection = qtConnection();
    for (qsizetype i = 0; i < m_private->grabs.size(); ++i) {
        if (m_private->grabs.at(i).ref == ref) {
            if (connection) {
                m_private->ungrab(connection, m_private->grabs.at(i));
            }
            m_private->grabs.removeAt(i);
            return;
        }
    }
}

std::optional<quint32> keyCodeForScanCode(quint32 scanCode)
{
    xcb_connection_t* connection = qtConnection();
    if (!connection || scanCode > 255) {
        return std::nullopt;
    }
    const KeySymbols symbols(xcb_key_symbols_alloc(connection));
    if (!symbols) {
        return std::nullopt;
    }
    const xcb_keysym_t keysym = xcb_key_symbols_get_keysym(symbols.get(), static_cast<xcb_keycode_t>(scanCode), 0);
    if (keysym > 0x7f) {
        return std::nullopt;
    }
    return keyCodeForLabel(QChar(static_cast<char16_t>(keysym)));
}

} // namespace brimlet
