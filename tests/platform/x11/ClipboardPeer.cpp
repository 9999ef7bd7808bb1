// SPDX-License-Identifier: MIT
// A CLIPBOARD owner that misbehaves on request, for the board's tests:
//   ClipboardPeer [--pid N] [--app-id ID] [--wm-class CLASS] [--hang-on TARGET]... [--refuse TARGET]...
//                 [--late TARGET] [--die-incr TARGET]
//                 [--incr TARGET SIZE] [--format32 TARGET] [--targets-format 8] [--garbage-targets]
//                 [--primary] TARGET=VALUE...
// It serves TARGETS and the listed targets (VALUE "@path" reads a file), never answers
// the --hang-on targets, lists the --refuse targets but refuses every conversion to them,
// answers a --late target only when the next request comes in (just before answering
// that one), and for --die-incr announces an INCR transfer, sends
// one chunk and exits in the middle of it. --incr announces an INCR transfer of at least
// SIZE bytes and then sends chunk after chunk, never the last one. --format32 answers
// TARGET as 32-bit values, --targets-format 8 answers TARGETS as bytes, and
// --garbage-targets lists atoms the server never made beside the real ones. --pid puts
// N in its window's _NET_WM_PID, --app-id puts ID in its _GTK_APPLICATION_ID,
// --wm-class CLASS in its WM_CLASS, --primary owns PRIMARY instead of CLIPBOARD. It
// prints "ready" once it owns the selection
// and "request NAME" for every request it receives, in order.
//   ClipboardPeer --request-multiple TARGET...
// asks the owner for the targets in one MULTIPLE conversion and prints "TARGET=VALUE" or
// "TARGET refused" for each.
//   ClipboardPeer --hold-server [--outrun WINDOW] TARGET=VALUE...
// grabs the X server, so no other client is heard, prints "holding" and waits for a line on
// stdin. Alone it then lets go and exits. With --outrun it first touches the board's
// timestamp property on WINDOW, which hands the board that touch's time for a takeover it
// is waiting to make, then takes CLIPBOARD at a later time and lets go: the board's
// takeover comes too late and is refused. It then serves like any owner.

#include "PeerConnection.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using peer::connection;
using peer::intern;
using peer::nameOf;
using peer::notify;

// Announces a large transfer, sends its first chunk once asked, then leaves.
[[noreturn]] void dieInIncr(const xcb_selection_request_event_t& request)
{
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, request.requestor, XCB_CW_EVENT_MASK, &mask);
    const uint32_t size = 8 * 1024 * 1024;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, intern("INCR"), 32, 1,
                        &size);
    notify(request, request.property);
    const std::vector<char> chunk(64 * 1024, 'x');
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event);
        const bool deleted = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                             property->window == request.requestor && property->state == XCB_PROPERTY_DELETE;
        std::free(event);
        if (deleted) {
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, request.target,
                                8, static_cast<uint32_t>(chunk.size()), chunk.data());
            xcb_flush(connection);
            std::puts("died");
            std::fflush(stdout);
            std::_Exit(0);
        }
    }
    std::_Exit(1);
}

// Announces a transfer of at least size bytes and feeds it without end, until another
// program takes CLIPBOARD.
[[noreturn]] void endlessIncr(const xcb_selection_request_event_t& request, uint32_t size)
{
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, request.requestor, XCB_CW_EVENT_MASK, &mask);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, intern("INCR"), 32, 1,
                        &size);
    notify(request, request.property);
    const std::vector<char> chunk(64 * 1024, 'x');
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const uint8_t type = event->response_type & 0x7f;
        const auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event);
        const bool deleted = type == XCB_PROPERTY_NOTIFY && property->window == request.requestor &&
                             property->atom == request.property && property->state == XCB_PROPERTY_DELETE;
        std::free(event);
        if (type == XCB_SELECTION_CLEAR)
            std::_Exit(0);
        if (deleted) {
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, request.target,
                                8, static_cast<uint32_t>(chunk.size()), chunk.data());
            xcb_flush(connection);
        }
    }
    std::_Exit(1);
}

xcb_window_t makeWindow()
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t eventMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &eventMask);
    return window;
}

std::string readProperty(xcb_window_t window, xcb_atom_t property)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20), nullptr);
    if (!reply)
        return {};
    std::string value(static_cast<const char*>(xcb_get_property_value(reply)),
                      static_cast<size_t>(xcb_get_property_value_length(reply)));
    std::free(reply);
    return value;
}

int requestMultiple(const std::vector<std::string>& names)
{
    const xcb_window_t window = makeWindow();
    std::vector<xcb_atom_t> pairs;
    for (size_t i = 0; i < names.size(); ++i) {
        pairs.push_back(intern(names[i]));
        pairs.push_back(intern("PEER_RESULT_" + std::to_string(i)));
    }
    const xcb_atom_t list = intern("PEER_MULTIPLE");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, list, intern("ATOM_PAIR"), 32,
                        static_cast<uint32_t>(pairs.size()), pairs.data());
    xcb_convert_selection(connection, window, intern("CLIPBOARD"), intern("MULTIPLE"), list, XCB_CURRENT_TIME);
    xcb_flush(connection);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const bool notified = (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY;
        const xcb_atom_t property =
            notified ? reinterpret_cast<xcb_selection_notify_event_t*>(event)->property : XCB_NONE;
        std::free(event);
        if (!notified)
            continue;
        if (property == XCB_NONE)
            return 1;
        const std::string answered = readProperty(window, list);
        for (size_t i = 0; i < names.size() && (2 * i + 1) * 4 < answered.size(); ++i) {
            xcb_atom_t result = XCB_NONE;
            std::memcpy(&result, answered.data() + (2 * i + 1) * 4, sizeof result);
            if (result == XCB_NONE)
                std::printf("%s refused\n", names[i].c_str());
            else
                std::printf("%s=%s\n", names[i].c_str(), readProperty(window, result).c_str());
        }
        return 0;
    }
    return 1;
}

// The time of a property change, once its notification is back.
xcb_timestamp_t changeTime(xcb_window_t window, xcb_atom_t property)
{
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, property, XCB_ATOM_INTEGER, 32, 0, nullptr);
    xcb_flush(connection);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
        const bool ours = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && notify->window == window &&
                          notify->atom == property;
        const xcb_timestamp_t time = notify->time;
        std::free(event);
        if (ours)
            return time;
    }
    return XCB_CURRENT_TIME;
}

// Grabs the server, says so once the grab is in force, and waits for the go-ahead.
void holdServer()
{
    xcb_grab_server(connection);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    std::puts("holding");
    std::fflush(stdout);
    char line[16];
    [[maybe_unused]] const char* read = std::fgets(line, sizeof line, stdin);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--request-multiple") {
        connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection))
            return 2;
        return requestMultiple(std::vector<std::string>(argv + 2, argv + argc));
    }
    std::set<std::string> hangOn;
    std::set<std::string> refuse;
    std::string dieIncr;
    std::string late;
    std::string incr;
    uint32_t incrSize = 0;
    std::set<std::string> format32;
    uint8_t targetsFormat = 32;
    bool garbageTargets = false;
    uint32_t pid = 0;
    std::string appId;
    std::string wmClass;
    const char* selection = "CLIPBOARD";
    bool hold = false;
    xcb_window_t outrun = XCB_NONE;
    std::map<std::string, std::string> values;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--hang-on" && i + 1 < argc) {
            hangOn.insert(argv[++i]);
        } else if (arg == "--refuse" && i + 1 < argc) {
            refuse.insert(argv[++i]);
        } else if (arg == "--wm-class" && i + 1 < argc) {
            wmClass = std::string("peer") + '\0' + argv[++i] + '\0';
        } else if (arg == "--app-id" && i + 1 < argc) {
            appId = argv[++i];
        } else if (arg == "--pid" && i + 1 < argc) {
            pid = static_cast<uint32_t>(std::stoul(argv[++i]));
        } else if (arg == "--late" && i + 1 < argc) {
            late = argv[++i];
        } else if (arg == "--die-incr" && i + 1 < argc) {
            dieIncr = argv[++i];
        } else if (arg == "--incr" && i + 2 < argc) {
            incr = argv[++i];
            incrSize = static_cast<uint32_t>(std::stoul(argv[++i]));
        } else if (arg == "--format32" && i + 1 < argc) {
            format32.insert(argv[++i]);
        } else if (arg == "--targets-format" && i + 1 < argc) {
            targetsFormat = static_cast<uint8_t>(std::stoul(argv[++i]));
        } else if (arg == "--garbage-targets") {
            garbageTargets = true;
        } else if (arg == "--primary") {
            selection = "PRIMARY";
        } else if (arg == "--hold-server") {
            hold = true;
        } else if (arg == "--outrun" && i + 1 < argc) {
            outrun = static_cast<xcb_window_t>(std::stoul(argv[++i]));
        } else if (const size_t equals = arg.find('='); equals != std::string::npos) {
            std::string value = arg.substr(equals + 1);
            if (!value.empty() && value[0] == '@') {
                std::ifstream file(value.substr(1), std::ios::binary);
                value.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            }
            values[arg.substr(0, equals)] = value;
        }
    }

    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 2;
    const xcb_window_t window = makeWindow();
    if (!appId.empty())
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, intern("_GTK_APPLICATION_ID"),
                            intern("UTF8_STRING"), 8, static_cast<uint32_t>(appId.size()), appId.data());
    if (!wmClass.empty())
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            static_cast<uint32_t>(wmClass.size()), wmClass.data());
    if (pid != 0)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, intern("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1,
                            &pid);
    const xcb_atom_t clipboard = intern(selection);
    const xcb_atom_t targets = intern("TARGETS");
    std::vector<xcb_atom_t> offered{targets};
    for (const auto& entry : values)
        offered.push_back(intern(entry.first));
    for (const std::string& name : hangOn)
        offered.push_back(intern(name));
    for (const std::string& name : refuse)
        offered.push_back(intern(name));
    if (!late.empty() && !values.count(late))
        offered.push_back(intern(late));
    if (!dieIncr.empty())
        offered.push_back(intern(dieIncr));
    if (!incr.empty())
        offered.push_back(intern(incr));
    if (garbageTargets) {
        // Atoms far above any the server has made, and None.
        for (const xcb_atom_t bogus : {0x1fffffffu, 0xfffffff0u, 0u})
            offered.insert(offered.begin() + 1, bogus);
    }

    const auto answer = [&](const xcb_selection_request_event_t& request, const std::string& name) {
        if (request.target == targets) {
            const uint32_t units = static_cast<uint32_t>(offered.size() * 4 / (targetsFormat / 8));
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, XCB_ATOM_ATOM,
                                targetsFormat, units, offered.data());
            notify(request, request.property);
        } else if (const auto it = values.find(name); it != values.end()) {
            const uint8_t format = format32.count(name) ? 32 : 8;
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, request.target,
                                format, static_cast<uint32_t>(it->second.size() / (format / 8)), it->second.data());
            notify(request, request.property);
        } else {
            notify(request, XCB_NONE);
        }
    };
    std::optional<xcb_selection_request_event_t> pendingLate;

    if (hold) {
        holdServer();
        if (outrun == XCB_NONE) {
            xcb_ungrab_server(connection);
            xcb_flush(connection);
            std::puts("released");
            std::fflush(stdout);
            return 0;
        }
    }
    // The board takes this touch's time for its takeover; ours must be later to win.
    xcb_timestamp_t outrunTime = XCB_CURRENT_TIME;
    if (outrun != XCB_NONE) {
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection, outrun, XCB_CW_EVENT_MASK, &mask);
        outrunTime = changeTime(outrun, intern("BRIMLET_TIMESTAMP"));
    }
    // Ownership needs a real time: a zero-length append reports one.
    const xcb_atom_t stamp = intern("PEER_STAMP");
    xcb_timestamp_t time = changeTime(window, stamp);
    while (outrun != XCB_NONE && static_cast<int32_t>(time - outrunTime) <= 0)
        time = changeTime(window, stamp);
    xcb_set_selection_owner(connection, window, clipboard, time);
    if (hold)
        xcb_ungrab_server(connection);
    xcb_flush(connection);
    std::puts("ready");
    std::fflush(stdout);

    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_SELECTION_CLEAR) {
            std::free(event);
            return 0;
        }
        if (type != XCB_SELECTION_REQUEST) {
            std::free(event);
            continue;
        }
        const xcb_selection_request_event_t request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
        std::free(event);
        const std::string name = nameOf(request.target);
        std::printf("request %s\n", name.c_str());
        std::fflush(stdout);
        if (hangOn.count(name))
            continue;
        if (name == dieIncr)
            dieInIncr(request);
        if (!incr.empty() && name == incr)
            endlessIncr(request, incrSize);
        if (pendingLate) {
            answer(*pendingLate, late);
            pendingLate.reset();
        }
        if (!late.empty() && name == late) {
            pendingLate = request;
            continue;
        }
        answer(request, name);
    }
    return 0;
}
