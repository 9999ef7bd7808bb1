// SPDX-License-Identifier: MIT
// A selection owner for what wl-copy cannot do: several types in one offer, an owner that
// never writes, one that writes forever, one that dies part way. It sets the selection
// through the wlr data-control protocol, prints "ready" once it is set, then one line
// "request TYPE" for every type asked of it, and exits when another client takes over.
// MIME types have no colon, so it separates a type from its value.
//
// --primary sets the primary selection instead of the clipboard.
//
//   wayland_selection_owner [--primary] [--hang TYPE] [--endless TYPE] [--die-after BYTES TYPE] TYPE:VALUE...
#include "wlr-data-control-unstable-v1-client-protocol.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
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

void cancelled(void* data, zwlr_data_control_source_v1*)
{
    static_cast<Owner*>(data)->cancelled = true;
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
    for (int i = 1; i < argc; ++i) {
        const std::string arg(argv[i]);
        if (arg == "--primary") {
            owner.primary = true;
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
    for (const std::string& type : types)
        zwlr_data_control_source_v1_offer(source, type.c_str());
    if (owner.primary)
        zwlr_data_control_device_v1_set_primary_selection(device, source);
    else
        zwlr_data_control_device_v1_set_selection(device, source);
    wl_display_roundtrip(display);
    std::printf("ready\n");
    std::fflush(stdout);
    while (!owner.cancelled && wl_display_dispatch(display) >= 0) {
    }
    for (int fd : owner.held)
        ::close(fd);
    zwlr_data_control_source_v1_destroy(source);
    zwlr_data_control_device_v1_destroy(device);
    wl_display_disconnect(display);
    return 0;
}
