// SPDX-License-Identifier: MIT
// Says whether the seat's clipboard holds anything, without waiting for an answer that may
// never come: KWin sends no selection event to a new data device while the clipboard is
// empty (wl-paste then waits forever), so two round trips after asking for the device
// decide. Exits 0 and prints the offered types when there is a selection, 1 when there is
// none, 2 without the protocol.
//
//   wayland_selection_probe
#include "wlr-data-control-unstable-v1-client-protocol.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <wayland-client.h>

namespace {

struct Probe {
    wl_seat* seat = nullptr;
    zwlr_data_control_manager_v1* manager = nullptr;
    zwlr_data_control_offer_v1* pending = nullptr;
    std::vector<std::string> pendingTypes;
    bool selected = false;
    std::vector<std::string> types;
};

void offered(void* data, zwlr_data_control_offer_v1*, const char* mime)
{
    static_cast<Probe*>(data)->pendingTypes.emplace_back(mime);
}

const zwlr_data_control_offer_v1_listener offerListener = {offered};

void dataOffer(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer)
{
    auto* probe = static_cast<Probe*>(data);
    probe->pending = offer;
    probe->pendingTypes.clear();
    zwlr_data_control_offer_v1_add_listener(offer, &offerListener, probe);
}

void selection(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer)
{
    auto* probe = static_cast<Probe*>(data);
    probe->selected = offer != nullptr;
    probe->types = offer && offer == probe->pending ? probe->pendingTypes : std::vector<std::string>{};
}

void finished(void*, zwlr_data_control_device_v1*) {}

void primarySelection(void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1*) {}

const zwlr_data_control_device_v1_listener deviceListener = {dataOffer, selection, finished, primarySelection};

void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    auto* probe = static_cast<Probe*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !probe->seat) {
        probe->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0) {
        probe->manager = static_cast<zwlr_data_control_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, version < 2 ? version : 2));
    }
}

void globalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener = {global, globalRemove};

} // namespace

int main()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        return 2;
    }
    Probe probe;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &probe);
    wl_display_roundtrip(display);
    if (!probe.seat || !probe.manager) {
        return 2;
    }
    zwlr_data_control_device_v1* device = zwlr_data_control_manager_v1_get_data_device(probe.manager, probe.seat);
    zwlr_data_control_device_v1_add_listener(device, &deviceListener, &probe);
    wl_display_roundtrip(display);
    wl_display_roundtrip(display);
    for (const std::string& type : probe.types) {
        std::printf("%s\n", type.c_str());
    }
    wl_display_disconnect(display);
    return probe.selected ? 0 : 1;
}
