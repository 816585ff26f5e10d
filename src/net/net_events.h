// Network events (other event 68): raised at once, on the main thread, with
// one shared ds_map as async_load, emptied before every event.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_table.h"

// What the network layer calls in the world above it. App installs it.
// clang-format off
#define DRAVIK_NET_HOST_ENTRIES(ENTRY)                                   \
    /* Runs other event `subtype` on every instance that has it, with */ \
    /* async_load = mapId, then sets async_load back to -1. */           \
    ENTRY(performAsyncEvent, void (*)(int subtype, int mapId))
// clang-format on
struct NetHost {
    DRAVIK_NET_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "NetHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(NetHost, DRAVIK_NET_HOST_ENTRIES)
};
NetHost& Net_Host();

inline constexpr int kNetworkEventSubtype = 68;

// connect (1) and disconnect (2) events of a server's client.
void Network_PostClientEvent(int32_t type, int32_t serverId, int32_t clientId, int32_t port, int32_t otherPort,
                             const std::string& ip);
// data (3): the message sits in the buffer for the event's run.
void Network_PostDataEvent(int32_t socketId, int32_t bufferId, int32_t size, const std::string& ip, int32_t port);
// connect result (4) of a non-blocking connect.
void Network_PostConnectResult(int32_t socketId, bool succeeded, const std::string& ip, int32_t port);
// The shared map's id (-1 before the first event).
int32_t Network_EventMap();
// Shut-down, with the maps gone: the next event makes a map again.
void Network_ForgetEventMap();
