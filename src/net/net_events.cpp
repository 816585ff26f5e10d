// The network event map and the raising of other event 68.
#include "net/net_events.h"

#include "ds/ds_helpers.h"
#include "ds/ds_tables.h"

namespace {

// The map every network event is raised with, made at the first event.
// Its id names no map of the next run: shut-down forgets it, and the next
// run's first event makes its own rather than empty the map a game of that
// run holds under the same id.
int32_t g_EventMap = -1;

// The shared map, emptied; made again when a script destroyed it.
int32_t ResetEventMap() {
    if (g_EventMap < 0 || DSMap_Get(g_EventMap) == nullptr)
        g_EventMap = DSMap_Create();
    else
        DSMap_Clear(g_EventMap);
    return g_EventMap;
}

void Raise(int32_t map) {
    if (Net_Host().performAsyncEvent) Net_Host().performAsyncEvent(kNetworkEventSubtype, map);
}

}  // namespace

NetHost& Net_Host() {
    static NetHost host;
    return host;
}

int32_t Network_EventMap() { return g_EventMap; }
void Network_ForgetEventMap() { g_EventMap = -1; }

void Network_PostClientEvent(int32_t type, int32_t serverId, int32_t clientId, int32_t port, int32_t otherPort,
                             const std::string& ip) {
    const int32_t map = ResetEventMap();
    DSMap_AddReal(map, "type", type);
    DSMap_AddReal(map, "id", serverId);
    DSMap_AddReal(map, "socket", clientId);
    DSMap_AddReal(map, "port", port);
    DSMap_AddReal(map, "other_port", otherPort);
    DSMap_AddString(map, "ip", ip.c_str());
    Raise(map);
}

void Network_PostDataEvent(int32_t socketId, int32_t bufferId, int32_t size, const std::string& ip, int32_t port) {
    const int32_t map = ResetEventMap();
    DSMap_AddReal(map, "type", 3);
    DSMap_AddReal(map, "id", socketId);
    DSMap_AddReal(map, "buffer", bufferId);
    DSMap_AddReal(map, "size", size);
    DSMap_AddString(map, "ip", ip.c_str());
    DSMap_AddReal(map, "port", port);
    Raise(map);
}

void Network_PostConnectResult(int32_t socketId, bool succeeded, const std::string& ip, int32_t port) {
    const int32_t map = ResetEventMap();
    DSMap_AddReal(map, "type", 4);
    DSMap_AddReal(map, "socket", socketId);
    DSMap_AddReal(map, "id", socketId);
    DSMap_AddReal(map, "succeeded", succeeded ? 1 : 0);
    DSMap_AddString(map, "ip", ip.c_str());
    DSMap_AddReal(map, "port", port);
    Raise(map);
}
