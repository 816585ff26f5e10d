// The process-wide table of 1,024 socket slots: a slot's index is the socket
// id scripts use and network events report. A used slot owns either a socket
// or a server; a slot whose socket a server accepted is server-owned (that
// server reads it, the per-frame pump does not).
#pragma once

#include <cstdint>
#include <memory>

#include "net/kx_server.h"
#include "net/kx_socket.h"

inline constexpr int32_t kSocketSlotCount = 1024;

struct NetworkSocketSlot {
    bool used = false;
    bool serverOwned = false;
    std::unique_ptr<kxSocket> socket;
    std::unique_ptr<kxServer> server;
};

// Clears every slot (their objects are destroyed).
void Network_InitSocketTable();
// The lowest free slot, taken (used, not server-owned, empty); -1 when full.
int32_t Network_AllocSocketSlot();
// The slot of an id, or null for an id outside 0..1023 or a free slot.
NetworkSocketSlot* Network_UsedSlot(int32_t id);
NetworkSocketSlot& Network_Slot(int32_t index);
// The socket of a used slot, or its server's listener; null otherwise.
kxSocket* Network_SlotSocket(int32_t id);
// network_destroy: frees the slot and what it holds; ids outside the table
// and free slots are ignored.
void Network_DestroySocket(int32_t id);
// Frees the slot that holds this socket (destroying it).
void Network_FreeSocketSlotOf(const kxSocket* socket);
// Every server's per-frame service (a blocking connect waits with this).
void Network_ServiceServers();
