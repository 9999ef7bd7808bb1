// SPDX-License-Identifier: MIT
// A PRIMARY owner that behaves like a text view while the user drags across a sentence:
//   SelectionDragger STEPS INTERVAL_MS TEXT [TARGET=VALUE]...
// It takes PRIMARY STEPS times, INTERVAL_MS apart, each time with a longer beginning of
// TEXT (the whole of it at the last step) served as UTF8_STRING, and serves the extra
// targets too. It prints "step N" after taking the selection for the N-th time, and
// "request NAME" for every request, then serves the last text until another program takes
// PRIMARY.

#include "PeerConnection.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <poll.h>
#include <string>
#include <vector>

using peer::connection;
using peer::intern;
using peer::nameOf;
using peer::notify;

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    const int steps = std::atoi(argv[1]);
    const auto interval = std::chrono::milliseconds(std::atoi(argv[2]));
    const std::string text = argv[3];
    std::map<std::string, std::string> values;
    for (int i = 4; i < argc; ++i) {
        const std::string arg = argv[i];
        if (const size_t equals = arg.find('='); equals != std::string::npos)
            values[arg.substr(0, equals)] = arg.substr(equals + 1);
    }

    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 2;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t eventMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &eventMask);
    const xcb_atom_t primary = intern("PRIMARY");
    const xcb_atom_t targets = intern("TARGETS");
    const xcb_atom_t utf8 = intern("UTF8_STRING");
    const xcb_atom_t stamp = intern("DRAGGER_STAMP");
    std::vector<xcb_atom_t> offered{targets, utf8};
    for (const auto& entry : values)
        offered.push_back(intern(entry.first));

    using Clock = std::chrono::steady_clock;
    int step = 0;
    std::string current;
    Clock::time_point next = Clock::now();
    bool stamping = false;
    for (;;) {
        if (step < steps && !stamping && Clock::now() >= next) {
            // Ownership needs a real time: a zero-length append reports one.
            xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, stamp, XCB_ATOM_INTEGER, 32, 0, nullptr);
            xcb_flush(connection);
            stamping = true;
        }
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_PROPERTY_NOTIFY && stamping) {
                const auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event);
                if (property->window == window && property->atom == stamp) {
                    ++step;
                    current = text.substr(0, text.size() * static_cast<size_t>(step) / static_cast<size_t>(steps));
                    xcb_set_selection_owner(connection, window, primary, property->time);
                    xcb_flush(connection);
                    stamping = false;
                    next = Clock::now() + interval;
                    std::printf("step %d\n", step);
                    std::fflush(stdout);
                }
            } else if (type == XCB_SELECTION_CLEAR) {
                // Our own next step takes the selection from ourselves without a clear; this
                // one is another program's.
                std::free(event);
                return 0;
            } else if (type == XCB_SELECTION_REQUEST) {
                const auto request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
                const std::string name = nameOf(request.target);
                std::printf("request %s\n", name.c_str());
                std::fflush(stdout);
                if (request.target == targets) {
                    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                                        XCB_ATOM_ATOM, 32, static_cast<uint32_t>(offered.size()), offered.data());
                    notify(request, request.property);
                } else if (request.target == utf8) {
                    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, utf8, 8,
                                        static_cast<uint32_t>(current.size()), current.data());
                    notify(request, request.property);
                } else if (const auto it = values.find(name); it != values.end()) {
                    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                                        request.target, 8, static_cast<uint32_t>(it->second.size()), it->second.data());
                    notify(request, request.property);
                } else {
                    notify(request, XCB_NONE);
                }
            }
            std::free(event);
        }
        if (xcb_connection_has_error(connection))
            return 1;
        int timeout = -1;
        if (step < steps && !stamping)
            timeout = static_cast<int>(
                std::max<long long>(0, std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count()));
        pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
        ::poll(&fd, 1, timeout);
    }
}
