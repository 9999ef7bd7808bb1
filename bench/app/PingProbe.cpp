// SPDX-License-Identifier: MIT
// Pings a window with _NET_WM_PING at a fixed interval and prints one line per answer:
// the wall-clock send time and the round trip, both in microseconds. Qt answers the ping on
// its main thread, so a long round trip is a main thread that was busy.
// Usage: ping-probe WINDOW [INTERVAL_MS]  (runs until killed or the X server goes away)
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <unordered_map>

namespace {

std::int64_t wallMicros()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t steadyMicros()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: ping-probe WINDOW [INTERVAL_MS]\n", stderr);
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::stoul(argv[1], nullptr, 0));
    const std::int64_t interval = (argc > 2 ? std::stol(argv[2]) : 5) * 1000;
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fputs("ping-probe: no X server\n", stderr);
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t protocols = atom(c, "WM_PROTOCOLS");
    const xcb_atom_t ping = atom(c, "_NET_WM_PING");
    // The answer goes to the root with StructureNotify|SubstructureRedirect (Qt 6.4) or
    // SubstructureNotify|SubstructureRedirect (the standard); either reaches us.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    std::unordered_map<std::uint32_t, std::pair<std::int64_t, std::int64_t>> sent; // serial -> (wall, steady)
    std::uint32_t serial = 1;
    std::int64_t next = steadyMicros();
    for (;;) {
        const std::int64_t now = steadyMicros();
        if (now >= next) {
            xcb_client_message_event_t event{};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = window;
            event.type = protocols;
            event.data.data32[0] = ping;
            event.data.data32[1] = serial; // the "timestamp", echoed back
            event.data.data32[2] = window;
            xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
            xcb_flush(c);
            sent[serial++] = {wallMicros(), now};
            next += interval;
            if (next < now)
                next = now + interval;
        }
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        const int wait = static_cast<int>((next - steadyMicros() + 999) / 1000);
        if (poll(&fd, 1, wait > 0 ? wait : 0) < 0 && errno != EINTR)
            return 1;
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event);
                if (answer->type == protocols && answer->data.data32[0] == ping && answer->data.data32[2] == window) {
                    if (const auto it = sent.find(answer->data.data32[1]); it != sent.end()) {
                        std::printf("%lld %lld\n", static_cast<long long>(it->second.first),
                                    static_cast<long long>(steadyMicros() - it->second.second));
                        sent.erase(it);
                    }
                }
            }
            std::free(event);
        }
        if (xcb_connection_has_error(c))
            return 0;
    }
}
