// libFuzzer target for what peers send to the network layer: the input is
// the bytes a peer puts on the wire, cut into reads or datagrams of sizes
// the input chooses, fed through the real reads of the socket layer over a
// connected pair of local handles (no network): framed and unframed stream
// messages of a script's socket, the handshake answer and the messages of a
// server's accepted client, the client side of the handshake, and datagrams
// with and without the reliable layer (CRC, kinds, sequence numbers, acks,
// resends on a clock the input moves). The data event's script reads the
// message buffer whole and, as the input chooses, destroys the socket, every
// socket, or the buffer and the event map while the event runs.
//
// Input: byte 0 picks the scenario (bits 0-1) and its options (bits 2-7);
// then chunks of a control byte, a length byte n and n bytes (n 255: a u16
// length follows). The control byte holds the event script's action (bits
// 0-1), the seconds the clock moves after the chunk (bits 2-4) and whether
// the reliable layer's sends fail (bit 5).
#include "app/wiring_floors.h"
#include "ds/buffer.h"
#include "ds/ds_helpers.h"
#include "ds/ds_tables.h"
#include "net/kx_server.h"
#include "net/kx_socket.h"
#include "net/net.h"
#include "net/net_builtins.h"
#include "net/net_events.h"
#include "net/reliable_udp.h"
#include "net/socket_table.h"
#include "platform/threads.h"
#include "values/value.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {

enum Scenario { kStream = 0, kServerClient = 1, kDatagram = 2, kClientHandshake = 3 };

int g_Action = 0;
bool g_SendsFail = false;
int64_t g_Now = 1000000;

double MapNumber(CDS_Map* map, const char* key) {
    KXValue k{};
    KXValue_SetString(&k, key);
    double out = -1;
    if (CDS_MapEntry* e = map->Find(k)) out = e->value.val;
    KXValue_Release(&k);
    return out;
}

// The game's side of other event 68.
void OnNetworkEvent(int, int mapId) {
    CDS_Map* map = DSMap_Get(mapId);
    if (!map) std::abort();
    const int id = static_cast<int>(MapNumber(map, "id"));
    const int bufferId = static_cast<int>(MapNumber(map, "buffer"));
    if (MapNumber(map, "type") == 3) {
        // The message is whole in its buffer while the event runs.
        Buffer* buffer = Buffer_Get(bufferId);
        if (!buffer || buffer->Size() != static_cast<int32_t>(MapNumber(map, "size"))) std::abort();
        volatile uint8_t sum = 0;
        for (int32_t i = 0; i < buffer->Size(); ++i) sum = static_cast<uint8_t>(sum + buffer->Data()[i]);
        (void)sum;
    }
    switch (g_Action) {
        case 1:
            Network_DestroySocket(id);
            break;
        case 2:
            Network_Shutdown();
            break;
        case 3:
            if (bufferId >= 0) Buffer_Delete(bufferId);
            DSMap_Destroy(mapId);
            break;
        default:
            break;
    }
}

int32_t SendRaw(int32_t, const char*, int32_t, const uint8_t*, int32_t size) { return g_SendsFail ? -2 : size; }
int64_t Now() { return g_Now; }

// Puts a socket over one end of the pair into a new slot; the slot index.
int32_t Adopt(std::unique_ptr<kxSocket> socket, bool serverOwned) {
    const int32_t slot = Network_AllocSocketSlot();
    if (slot < 0) std::abort();
    socket->slotIndex = slot;
    Network_Slot(slot).serverOwned = serverOwned;
    Network_Slot(slot).socket = std::move(socket);
    return slot;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Wiring_InstallFloorHosts();
    Thread_MarkMainThread();
    Network_InitSocketTable();
    Net_Host().performAsyncEvent = OnNetworkEvent;
    ReliableUdp_Io().sendRaw = SendRaw;
    ReliableUdp_Io().now = Now;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int scenario = data[0] & 3;
    const int options = data[0] >> 2;
    int pair[2];
    if (::socketpair(AF_UNIX, (scenario == kDatagram ? SOCK_DGRAM : SOCK_STREAM) | SOCK_CLOEXEC, 0, pair) != 0)
        std::abort();
    g_Action = 0;
    g_SendsFail = false;

    kxServer* server = nullptr;
    std::weak_ptr<const char> serverAlive;
    kxSocket* client = nullptr;
    std::weak_ptr<const char> clientAlive;
    switch (scenario) {
        case kStream: {
            auto socket = std::make_unique<kxSocket>(pair[0], (options & 1) ? 3 : kSocketTcp, false);
            socket->AllocReadBuffer((options & 2) ? 4096 : 65536);
            Adopt(std::move(socket), false);
            break;
        }
        case kServerClient: {
            const int32_t slot = Network_AllocSocketSlot();
            if (slot < 0) std::abort();
            Network_Slot(slot).server = std::make_unique<kxServer>((options & 1) != 0);
            server = Network_Slot(slot).server.get();
            server->SetSlot(slot);
            serverAlive = server->Watch();
            auto socket = std::make_unique<kxSocket>(pair[0], kSocketTcp, true);
            socket->state = (options & 1) ? 2 : 1;
            client = socket.get();
            clientAlive = client->Watch();
            Adopt(std::move(socket), true);
            break;
        }
        case kDatagram: {
            static const int32_t kTypes[] = {1, 4, 5, 1};
            auto socket = std::make_unique<kxSocket>(pair[0], kTypes[options & 3], false);
            socket->reliable = (options & 4) != 0;
            socket->AllocReadBuffer((options & 8) ? 16 : 65536);
            const int32_t slot = Adopt(std::move(socket), false);
            // Datagrams of our own waiting for the peer's acknowledgement.
            if (options & 4) {
                const uint8_t payload[] = {1, 2, 3};
                for (int i = 0; i < 3; ++i) ReliableUdp_Send(slot, "127.0.0.1", 6510, payload, 3);
            }
            break;
        }
        case kClientHandshake: {
            auto socket = std::make_unique<kxSocket>(pair[0], kSocketTcp, false);
            socket->AllocReadBuffer(65536);
            socket->handshakeRunning = true;
            Adopt(std::move(socket), false);
            break;
        }
        default:
            break;
    }

    size_t at = 1;
    while (at + 2 <= size) {
        const uint8_t control = data[at++];
        size_t n = data[at++];
        if (n == 255 && at + 2 <= size) {
            n = static_cast<size_t>(data[at]) | static_cast<size_t>(data[at + 1]) << 8;
            at += 2;
        }
        n = std::min(n, size - at);
        g_Action = control & 3;
        g_SendsFail = (control & 0x20) != 0;
        if (n > 0 || scenario != kDatagram) (void)!::send(pair[1], data + at, n, MSG_NOSIGNAL | MSG_DONTWAIT);
        at += n;
        if (scenario == kServerClient) {
            // The server's service reads a ready client with itself as the
            // receiver of the messages.
            if (!serverAlive.expired() && !clientAlive.expired()) client->ReadTcp(server);
        }
        Network_Update();
        g_Now += static_cast<int64_t>((control >> 2) & 7) * 1000000;
    }
    Network_Shutdown();
    // The end of a game frees its maps (the event map among them) before
    // the network layer forgets the event map's id: each input is a game of
    // its own, and one whose maps outlived it would leave a map behind for
    // every input run.
    DS_FreeAll();
    ::close(pair[1]);
    ReliableUdp_Reset();
    return 0;
}
