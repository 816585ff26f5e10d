// The socket slot table and the destruction of what its slots hold.
#include "net/socket_table.h"

#include <array>

#include "net/let_go.h"

namespace {

// Hands out, looks up and frees the numbered slots that own sockets and servers. An id is an index
// into one fixed array, so slots never move, and a freed index can be given out again by the next
// allocation. Destroying a slot first breaks the links between servers and client sockets in other
// slots, then ClearSlot deletes the object.
std::array<NetworkSocketSlot, kSocketSlotCount>& Table() {
    static std::array<NetworkSocketSlot, kSocketSlotCount> table;
    return table;
}

void ClearSlot(NetworkSocketSlot& slot) {
    slot.used = false;
    slot.serverOwned = false;
    // Moved out first: a destructor never sees a half-cleared slot.
    std::unique_ptr<kxSocket> socket = std::move(slot.socket);
    // Locals die in reverse order, so a server is destroyed before a socket.
    std::unique_ptr<kxServer> server = std::move(slot.server);
}

}  // namespace

void Network_InitSocketTable() {
    for (NetworkSocketSlot& slot : Table()) ClearSlot(slot);
}

int32_t Network_AllocSocketSlot() {
    auto& table = Table();
    for (int32_t i = 0; i < kSocketSlotCount; ++i) {
        NetworkSocketSlot& slot = table[static_cast<size_t>(i)];
        if (slot.used) continue;
        slot.used = true;
        slot.serverOwned = false;
        slot.socket.reset();
        slot.server.reset();
        return i;
    }
    return -1;
}

NetworkSocketSlot& Network_Slot(int32_t index) { return Table()[static_cast<size_t>(index)]; }

NetworkSocketSlot* Network_UsedSlot(int32_t id) {
    // The unsigned cast rejects negatives with one test: -1, the result of a failed allocation,
    // becomes 4294967295.
    if (static_cast<uint32_t>(id) >= static_cast<uint32_t>(kSocketSlotCount)) return nullptr;
    NetworkSocketSlot& slot = Table()[static_cast<size_t>(id)];
    return slot.used ? &slot : nullptr;
}

kxSocket* Network_SlotSocket(int32_t id) {
    NetworkSocketSlot* slot = Network_UsedSlot(id);
    if (!slot) return nullptr;
    if (slot->server) return slot->server->Listener();
    return slot->socket.get();
}

void Network_DestroySocket(int32_t id) {
    NetworkSocketSlot* slot = Network_UsedSlot(id);
    if (!slot) return;
    // Marked free first, so the loops below skip this slot.
    slot->used = false;
    slot->serverOwned = false;
    auto& table = Table();
    if (slot->server) {
        // Its clients stay in their slots as ordinary sockets the pump reads.
        for (NetworkSocketSlot& other : table)
            if (other.used && other.serverOwned && other.socket && slot->server->RemoveClient(other.socket.get()))
                other.serverOwned = false;
    } else if (slot->socket) {
        // Servers must drop their pointer to this socket before ClearSlot destroys it.
        for (NetworkSocketSlot& other : table)
            if (other.used && other.server) other.server->RemoveClient(slot->socket.get());
        // What the game was told it sent still goes out, then the stream ends.
        Network_LetGo(*slot->socket);
        slot->socket->state = 3;
    }
    ClearSlot(*slot);
}

// Pass a non-null socket: a slot holding a server has a null socket and would match null. This
// path calls neither RemoveClient nor Network_LetGo, and the pointer is dead afterwards.
void Network_FreeSocketSlotOf(const kxSocket* socket) {
    for (NetworkSocketSlot& slot : Table())
        if (slot.used && slot.socket.get() == socket) {
            ClearSlot(slot);
            return;
        }
}

void Network_ServiceServers() {
    auto& table = Table();
    for (NetworkSocketSlot& slot : table)
        if (slot.used && slot.server) slot.server->Process();
}
