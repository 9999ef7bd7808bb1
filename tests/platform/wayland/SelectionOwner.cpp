// SPDX-License-Identifier: MIT
// A selection owner for what wl-copy cannot do: several types in one offer, an owner that
// never writes, one that writes forever, one that dies part way. It sets the selection
// through the wlr data-control protocol, prints "ready" once it is set, then one line
// "request TYPE" for every type asked of it, and exits when another client takes over.
// MIME types have no colon, so it separates a type from its value.
//
// --primary sets the primary selection instead of the clipboard; --filler N offers N types
// of no interest, empty, before the others: three characters each ("000" on), so that ten
// thousand of their events fit in a client's socket at once, or with --long-filler
// "application/x-filler-1" on, far more than fit. With --then TEXT,
// a line on its input makes it copy TEXT as text/plain;charset=utf-8 alone, on the same
// connection, and print "copied".
//
//   wayland_selection_owner [--primary] [--filler N | --long-filler N] [--then TEXT] [--hang TYPE] [--endless TYPE]
//                           [--die-after BYTES TYPE] TYPE:VALUE...
#include "wlr-data-control-unstable-v1-client-protocol.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>
#include <wayland-client.h>

namespace {

struct Owner {
    std::map<std::string, std::string> values;
    std::string hang;
    std::string endless;
    std::string dying;
    std::size_t dieAfter = 0;
    std::vector<int> held;
    bool cancelled = false;
    bool primary = false;
    zwlr_data_control_source_v1* current = nullptr;
    wl_seat* seat = nullptr;
    zwlr_data_control_manager_v1* manager = nullptr;
};

void writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written <= 0)
            return;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void send(void* data, zwlr_data_control_source_v1*, const char* mime, int32_t fd)
{
    auto* owner = static_cast<Owner*>(data);
    std::printf("request %s\n", mime);
    std::fflush(stdout);
    const std::string type(mime);
    if (type == owner->hang) {
        owner->held.push_back(fd); // open and silent until we exit
        return;
    }
    if (type == owner->endless) {
        const std::string block(64 * 1024, 'x');
        for (;;) {
            if (::write(fd, block.data(), block.size()) < 0)
                break; // the reader gave up
        }
        ::close(fd);
        return;
    }
    const std::string& value = owner->values[type];
    if (type == owner->dying) {
        writeAll(fd, value.data(), std::min(owner->dieAfter, value.size()));
        std::_Exit(0);
    }
    writeAll(fd, value.data(), value.size());
    ::close(fd);
}

void cancelled(void* data, zwlr_data_control_source_v1* source)
{
    auto* owner = static_cast<Owner*>(data);
    if (source == owner->current)
        owner->cancelled = true;
}

constexpr zwlr_data_control_source_v1_listener sourceListener{&send, &cancelled};

void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto* owner = static_cast<Owner*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !owner->seat)
        owner->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0)
        owner->manager = static_cast<zwlr_data_control_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, owner->primary ? 2 : 1));
}

void globalRemove(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener registryListener{&global, &globalRemove};

// A value given as @PATH is read from that file, so large images need no argument space.
std::string valueOf(const std::string& text)
{
    if (text.empty() || text[0] != '@')
        return text;
    std::string result;
    if (FILE* file = std::fopen(text.c_str() + 1, "rb")) {
        char buffer[65536];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            result.append(buffer, got);
        std::fclose(file);
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    Owner owner;
    std::vector<std::string> types;
    std::string then;
    bool copiesLater = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg(argv[i]);
        if (arg == "--primary") {
            owner.primary = true;
        } else if (arg == "--then" && i + 1 < argc) {
            then = argv[++i];
            copiesLater = true;
        } else if (arg == "--filler" && i + 1 < argc) {
            // Three characters each: ten thousand of them fit in the socket to a client at once.
            const unsigned long count = std::min(std::strtoul(argv[++i], nullptr, 10), 36ul * 36 * 36);
            const char* digits = "0123456789abcdefghijklmnopqrstuvwxyz";
            for (unsigned long n = 0; n < count; ++n)
                types.push_back({digits[n / (36 * 36)], digits[n / 36 % 36], digits[n % 36]});
        } else if (arg == "--long-filler" && i + 1 < argc) {
            const unsigned long count = std::strtoul(argv[++i], nullptr, 10);
            for (unsigned long n = 1; n <= count; ++n)
                types.push_back("application/x-filler-" + std::to_string(n));
        } else if (arg == "--hang" && i + 1 < argc) {
            owner.hang = argv[++i];
        } else if (arg == "--endless" && i + 1 < argc) {
            owner.endless = argv[++i];
        } else if (arg == "--die-after" && i + 2 < argc) {
            owner.dieAfter = std::strtoull(argv[++i], nullptr, 10);
            owner.dying = argv[++i];
        } else if (const std::size_t colon = arg.find(':'); colon != std::string::npos) {
            types.push_back(arg.substr(0, colon));
            owner.values[arg.substr(0, colon)] = valueOf(arg.substr(colon + 1));
        } else {
            types.push_back(arg); // offered with empty content
        }
    }
    for (const std::string& special : {owner.hang, owner.endless}) {
        if (!special.empty() && !owner.values.count(special)) {
            types.push_back(special);
            owner.values[special];
        }
    }

    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "no compositor\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &owner);
    wl_display_roundtrip(display);
    if (!owner.seat || !owner.manager) {
        std::fprintf(stderr, "no data-control\n");
        return 1;
    }
    zwlr_data_control_device_v1* device = zwlr_data_control_manager_v1_get_data_device(owner.manager, owner.seat);
    zwlr_data_control_source_v1* source = zwlr_data_control_manager_v1_create_data_source(owner.manager);
    zwlr_data_control_source_v1_add_listener(source, &sourceListener, &owner);
    owner.current = source;
    // libwayland gives up on a request that finds the socket full; a round trip now and
    // then lets the compositor take a long list in parts.
    for (std::size_t i = 0; i < types.size(); ++i) {
        zwlr_data_control_source_v1_offer(source, types[i].c_str());
        if (i % 256 == 255)
            wl_display_roundtrip(display);
    }
    if (owner.primary)
        zwlr_data_control_device_v1_set_primary_selection(device, source);
    else
        zwlr_data_control_device_v1_set_selection(device, source);
    wl_display_roundtrip(display);
    std::printf("ready\n");
    std::fflush(stdout);
    pollfd fds[2] = {{wl_display_get_fd(display), POLLIN, 0}, {copiesLater ? 0 : -1, POLLIN, 0}};
    while (!owner.cancelled) {
        while (wl_display_prepare_read(display) != 0)
            wl_display_dispatch_pending(display);
        wl_display_flush(display);
        if (::poll(fds, 2, -1) < 0) {
            wl_display_cancel_read(display);
            break;
        }
        if (fds[0].revents) {
            if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0)
                break;
        } else {
            wl_display_cancel_read(display);
        }
        if (fds[1].revents) {
            char line[64];
            if (!std::fgets(line, sizeof line, stdin)) {
                fds[1].fd = -1;
                continue;
            }
            const std::string mime = "text/plain;charset=utf-8";
            owner.values = {{mime, then}};
            zwlr_data_control_source_v1* next = zwlr_data_control_manager_v1_create_data_source(owner.manager);
            zwlr_data_control_source_v1_add_listener(next, &sourceListener, &owner);
            zwlr_data_control_source_v1_offer(next, mime.c_str());
            owner.current = next;
            if (owner.primary)
                zwlr_data_control_device_v1_set_primary_selection(device, next);
            else
                zwlr_data_control_device_v1_set_selection(device, next);
            zwlr_data_control_source_v1_destroy(source);
            source = next;
            wl_display_roundtrip(display);
            std::printf("copied\n");
            std::fflush(stdout);
        }
    }
    for (int fd : owner.held)
        ::close(fd);
    zwlr_data_control_source_v1_destroy(source);
    zwlr_data_control_device_v1_destroy(device);
    wl_display_disconnect(display);
    return 0;
}
