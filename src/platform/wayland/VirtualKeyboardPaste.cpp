// SPDX-License-Identifier: MIT
#include "platform/wayland/VirtualKeyboardPaste.h"

#include "virtual-keyboard-unstable-v1-client-protocol.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstring>
#include <ctime>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace brimlet {

namespace {

// Linux input event codes of the keys pressed (the keymap's keycodes are these plus 8).
constexpr uint32_t leftControlKey = 29;
constexpr uint32_t vKey = 47;
constexpr uint32_t pressed = 1;
constexpr uint32_t released = 0;
// The real modifier bits of every XKB keymap.
constexpr uint32_t controlMask = 1u << 2;

// Only the keys the chord needs, so the compositor never depends on the user's layout for
// them; types and compatibility come from the compositor's XKB data.
constexpr char keymap[] = R"(xkb_keymap {
xkb_keycodes "brimlet" { minimum = 8; maximum = 255; <LCTL> = 37; <AB04> = 55; };
xkb_types "brimlet" { include "complete" };
xkb_compatibility "brimlet" { include "complete" };
xkb_symbols "brimlet" {
    key <LCTL> { [ Control_L ] };
    key <AB04> { [ v, V ] };
    modifier_map Control { <LCTL> };
};
};
)";

uint32_t milliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

// The keymap in a memory file, as the protocol hands keymaps over; -1 on failure.
int keymapFile()
{
    const int fd = memfd_create("brimlet-keymap", MFD_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    if (write(fd, keymap, sizeof keymap) != static_cast<ssize_t>(sizeof keymap)) {
        close(fd);
        return -1;
    }
    return fd;
}

struct Globals {
    uint32_t seat = 0;
    uint32_t manager = 0;

    static void added(void* data, wl_registry*, uint32_t name, const char* interface, uint32_t)
    {
        auto* globals = static_cast<Globals*>(data);
        if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == 0) {
            globals->seat = name;
        } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
            globals->manager = name;
        }
    }
    static void removed(void*, wl_registry*, uint32_t) {}
    static constexpr wl_registry_listener listener{&added, &removed};
};

} // namespace

struct VirtualKeyboardPaste::Connection {
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    zwp_virtual_keyboard_manager_v1* manager = nullptr;
    zwp_virtual_keyboard_v1* keyboard = nullptr;

    ~Connection()
    {
        if (keyboard) {
            zwp_virtual_keyboard_v1_destroy(keyboard);
        }
        if (manager) {
            zwp_virtual_keyboard_manager_v1_destroy(manager);
        }
        if (seat) {
            wl_seat_destroy(seat);
        }
        if (registry) {
            wl_registry_destroy(registry);
        }
        if (display) {
            wl_display_disconnect(display);
        }
    }

    // Connects to WAYLAND_DISPLAY and sets up a keyboard with the keymap; false where the
    // compositor offers no virtual keyboards or refuses ours.
    bool open()
    {
        if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            return false;
        }
        display = wl_display_connect(nullptr);
        if (!display) {
            return false;
        }
        Globals globals;
        registry = wl_display_get_registry(display);
        wl_registry_add_listener(registry, &Globals::listener, &globals);
        if (wl_display_roundtrip(display) < 0 || globals.seat == 0 || globals.manager == 0) {
            return false;
        }
        seat = static_cast<wl_seat*>(wl_registry_bind(registry, globals.seat, &wl_seat_interface, 1));
        manager = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, globals.manager, &zwp_virtual_keyboard_manager_v1_interface, 1));
        keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, seat);
        const int fd = keymapFile();
        if (fd < 0) {
            return false;
        }
        zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, sizeof keymap);
        close(fd);
        // A compositor that does not trust us ends the connection with a protocol error here.
        return wl_display_roundtrip(display) >= 0;
    }

    bool working() const { return keyboard && wl_display_get_error(display) == 0; }
};

VirtualKeyboardPaste::VirtualKeyboardPaste()
    : HandoffPasteSender([] { return QGuiApplication::focusWindow() != nullptr; })
    , m_wayland(std::make_unique<Connection>())
{
    if (!m_wayland->open()) {
        m_wayland.reset();
    }
}

VirtualKeyboardPaste::~VirtualKeyboardPaste() = default;

bool VirtualKeyboardPaste::working() const
{
    return m_wayland && m_wayland->working();
}

bool VirtualKeyboardPaste::send()
{
    zwp_virtual_keyboard_v1* keyboard = m_wayland->keyboard;
    const uint32_t time = milliseconds();
    zwp_virtual_keyboard_v1_key(keyboard, time, leftControlKey, pressed);
    zwp_virtual_keyboard_v1_modifiers(keyboard, controlMask, 0, 0, 0);
    zwp_virtual_keyboard_v1_key(keyboard, time, vKey, pressed);
    zwp_virtual_keyboard_v1_key(keyboard, time, vKey, released);
    zwp_virtual_keyboard_v1_key(keyboard, time, leftControlKey, released);
    zwp_virtual_keyboard_v1_modifiers(keyboard, 0, 0, 0, 0);
    return wl_display_roundtrip(m_wayland->display) >= 0;
}

} // namespace brimlet
