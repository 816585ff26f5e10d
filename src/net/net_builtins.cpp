// The network built-ins, the per-frame network pump and the shut-down of
// the network layer.
#include "net/net_builtins.h"

#include <sys/resource.h>

#include <algorithm>

#include "ds/buffer.h"
#include "net/kx_server.h"
#include "net/kx_socket.h"
#include "net/let_go.h"
#include "net/net_events.h"
#include "net/reliable_udp.h"
#include "net/socket_layer.h"
#include "net/socket_table.h"
#include "values/getters.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

// The bound is inclusive: CreateServer refuses only counts above it, so 1014 is accepted and 1015
// is reported.
constexpr int32_t kMaxServerClients = 1014;

// Only reports. The code after each call picks the built-in's result and decides whether to
// return.
void RuntimeError(const char* text) { Error_ReportRuntime(text, false); }

// The bytes of a buffer for a send: null when it does not exist. A size
// beyond the buffer is cut to the buffer's bytes: a send never reads past it.
const uint8_t* SendBytes(int32_t bufferId, int32_t* size) {
    Buffer* buffer = Buffer_Get(bufferId);
    // The size is left alone on this path. Otherwise it is rewritten in place, and the caller must
    // use the rewritten value: for a 64-byte buffer a request for 100 becomes 64, and one for -5
    // becomes 0.
    if (!buffer) return nullptr;
    *size = std::clamp(*size, 0, buffer->Size());
    return buffer->Data();
}

// Both create built-ins end here. Without ext no port is bound: a UDP socket gets its handle now
// and a TCP socket is left without one. With ext the handle is made at once for each type and,
// type 3 apart, must also bind to the port. The result is the slot id, or -1 when no slot is free
// or the bind path fails.
int32_t CreateSocket(int32_t type, bool ext, int32_t port) {
    Network_StartSockets();
    if (type == kSocketBluetooth) RuntimeError("Error: Bluetooth not yet implemented");
    const int32_t id = Network_AllocSocketSlot();
    if (id < 0) {
        RuntimeError("Cannot allocate any more sockets");
        return -1;
    }
    NetworkSocketSlot& slot = Network_Slot(id);
    slot.socket = std::make_unique<kxSocket>(type);
    kxSocket& s = *slot.socket;
    s.slotIndex = id;
    // Network_Update skips a socket that has no read buffer, so without this nothing would be read
    // from it there.
    s.AllocReadBuffer(65536);
    if (ext) {
        s.CreateHandle();
        // The handle is tested before Bind, so Bind runs only on a socket that has one. Type 3
        // skips both tests and keeps its slot whatever CreateHandle did.
        if (type != 3 && (s.handle == kNoHandle || s.Bind(0, port) != 0)) {
            // The socket already sits in the slot, so a plain return would leave it there under an
            // id the script never receives.
            Network_DestroySocket(id);
            return -1;
        }
    } else if (SocketType_IsUdp(type)) {
        s.CreateHandle();
    }
    return id;
}

BUILTIN_FUNCTION(F_NetworkCreateSocket) { SetResultReal(result, Network_CreateSocket(KXGI32(args, 0))); }

BUILTIN_FUNCTION(F_NetworkCreateSocketExt) {
    const int32_t type = KXGI32(args, 0);
    const int32_t port = KXGI32(args, 1);
    SetResultReal(result, CreateSocket(type, true, port));
}

// The result starts as -1 and is replaced only once the server is in its slot, so each early
// return below reports failure. The client count is checked before a slot is taken, which leaves
// nothing to undo when it is out of range.
void CreateServer(KXValue* result, KXValue* args, bool raw) {
    SetResultReal(result, -1);
    const int32_t type = KXGI32(args, 0);
    const int32_t port = KXGI32(args, 1);
    const int32_t maxClients = KXGI32(args, 2);
    Network_StartSockets();
    if (maxClients > kMaxServerClients) {
        char text[128];
        std::snprintf(text, sizeof text, "Maximum number of clients for server must be less than %d on this platform",
                      kMaxServerClients);
        RuntimeError(text);
        return;
    }
    if (maxClients < 1) {
        RuntimeError("Maximum number of clients for server cannot be less than 1");
        return;
    }
    if (type == kSocketBluetooth) RuntimeError("Error: Bluetooth not yet implemented");
    const int32_t id = Network_AllocSocketSlot();
    if (id < 0) {
        RuntimeError("Cannot allocate anymore sockets");
        return;
    }
    auto server = std::make_unique<kxServer>(raw);
    if (server->Open(type, port, maxClients, false) != 0) {
        // The server is still held by the local pointer and is deleted on return; this call deals
        // with the slot taken above.
        Network_DestroySocket(id);
        return;
    }
    // Must come before the move: afterwards the local pointer is null.
    server->SetSlot(id);
    Network_Slot(id).server = std::move(server);
    SetResultReal(result, id);
}

BUILTIN_FUNCTION(F_NetworkCreateServer) { CreateServer(result, args, false); }
BUILTIN_FUNCTION(F_NetworkCreateServerRaw) { CreateServer(result, args, true); }

// The socket of a connect's slot; "Illegal socket index" when the slot
// holds none.
kxSocket* ConnectSocket(int32_t id) {
    // The pointer handed back stays owned by the slot, so it is good only until that slot's socket
    // is destroyed. Callers use it at once and do not keep it.
    Network_StartSockets();
    NetworkSocketSlot* slot = Network_UsedSlot(id);
    if (!slot || !slot->socket) {
        RuntimeError("Illegal socket index");
        return nullptr;
    }
    return slot->socket.get();
}

BUILTIN_FUNCTION(F_NetworkConnect) {
    SetResultReal(result, 0);
    // Checked before any argument is read, since three are fetched below.
    if (argc != 3) {
        RuntimeError("Illegal argument count");
        return;
    }
    const int32_t id = KXGI32(args, 0);
    const char* host = KXGS(args, 1);
    const int32_t port = KXGI32(args, 2);
    if (kxSocket* s = ConnectSocket(id)) SetResultReal(result, s->Connect(host, port));
}

BUILTIN_FUNCTION(F_NetworkConnectRaw) {
    SetResultReal(result, 0);
    const int32_t id = KXGI32(args, 0);
    const char* host = KXGS(args, 1);
    const int32_t port = KXGI32(args, 2);
    if (kxSocket* s = ConnectSocket(id)) SetResultReal(result, s->ConnectRaw(host, port));
}

// Shared by the packet and raw sends; framed chooses SendPacket over Send. A missing socket or
// buffer gives -1 with no error report, unlike the broadcast, which reports a missing buffer.
void SendStream(KXValue* result, KXValue* args, bool framed) {
    SetResultReal(result, -1);
    const int32_t id = KXGI32(args, 0);
    const int32_t bufferId = KXGI32(args, 1);
    int32_t size = KXGI32(args, 2);
    kxSocket* s = Network_SlotSocket(id);
    const uint8_t* bytes = SendBytes(bufferId, &size);
    if (!s || !bytes) return;
    SetResultReal(result, framed ? s->SendPacket(bytes, size) : s->Send(bytes, size));
}

BUILTIN_FUNCTION(F_NetworkSendPacket) { SendStream(result, args, true); }
BUILTIN_FUNCTION(F_NetworkSendRaw) { SendStream(result, args, false); }

BUILTIN_FUNCTION(F_NetworkSendBroadcast) {
    SetResultReal(result, -1);
    // The fourth argument is read below, so a shorter call ends here with -1.
    if (argc < 4) return;
    const int32_t id = KXGI32(args, 0);
    const int32_t port = KXGI32(args, 1);
    const int32_t bufferId = KXGI32(args, 2);
    int32_t size = KXGI32(args, 3);
    Network_StartSockets();
    const uint8_t* bytes = SendBytes(bufferId, &size);
    if (!bytes) {
        RuntimeError("Illegal Buffer ID");
        return;
    }
    kxSocket* s = Network_SlotSocket(id);
    if (!s) return;
    const int32_t r = s->Broadcast(port, bytes, size);
    // Broadcast answers 0 for success, which is turned into the byte count: 32 bytes sent give 32.
    // Other values pass through unchanged. The count is the size after SendBytes cut it, not the
    // one the script asked for.
    SetResultReal(result, r == 0 ? size : r);
}

// Installed as the reliable layer's sendRaw hook, so that layer reaches sockets by slot id alone.
// The final false sends the bytes unframed, as network_send_udp_raw does.
int32_t SendRawDatagram(int32_t id, const char* host, int32_t port, const uint8_t* data, int32_t size) {
    kxSocket* s = Network_SlotSocket(id);
    if (!s) return -1;
    return s->SendTo(host, port, data, size, false);
}

void SendUdp(KXValue* result, KXValue* args, bool framed) {
    SetResultReal(result, -1);
    const int32_t id = KXGI32(args, 0);
    const char* host = KXGS(args, 1);
    const int32_t port = KXGI32(args, 2);
    const int32_t bufferId = KXGI32(args, 3);
    int32_t size = KXGI32(args, 4);
    NetworkSocketSlot* slot = Network_UsedSlot(id);
    const uint8_t* bytes = SendBytes(bufferId, &size);
    if (!slot || !bytes) return;
    // Only the framed call takes the reliable path; a raw send on the same socket goes straight to
    // SendTo. The slot may be in use without a socket of its own, hence the test before the flag
    // is read.
    if (framed && slot->socket && slot->socket->reliable) {
        SetResultReal(result, ReliableUdp_Send(id, host, port, bytes, size));
        return;
    }
    kxSocket* s = Network_SlotSocket(id);
    if (!s) return;
    SetResultReal(result, s->SendTo(host, port, bytes, size, framed));
}

BUILTIN_FUNCTION(F_NetworkSendUdp) { SendUdp(result, args, true); }
BUILTIN_FUNCTION(F_NetworkSendUdpRaw) { SendUdp(result, args, false); }

BUILTIN_FUNCTION(F_NetworkResolve) {
    Network_StartSockets();
    // A name that does not resolve gives the script an empty text, not an error.
    const std::optional<std::string> text = Network_ResolveToText(KXGS(args, 0));
    SetResultString(result, text ? text->c_str() : "");
}

BUILTIN_FUNCTION(F_NetworkDestroy) { Network_DestroySocket(KXGI32(args, 0)); }

BUILTIN_FUNCTION(F_NetworkSetTimeout) {
    SetResultReal(result, 0);
    const int32_t id = KXGI32(args, 0);
    const int32_t receiveMs = KXGI32(args, 1);
    const int32_t sendMs = KXGI32(args, 2);
    if (kxSocket* s = Network_SlotSocket(id)) SetResultReal(result, s->SetTimeouts(receiveMs, sendMs));
}

// Options 0 and 1 change settings shared by all sockets, which Network_Shutdown puts back to their
// defaults. Options 2 to 4 take a socket id as the second argument and change that socket alone.
// The result stays 0 except for option 4, which returns what SetHardClose answers, and an unknown
// option, which gives -1.
BUILTIN_FUNCTION(F_NetworkSetConfig) {
    SetResultReal(result, 0);
    const int32_t option = KXGI32(args, 0);
    NetworkSettings& settings = Network_Settings();
    switch (option) {
        case 0:
            settings.connectTimeoutMs = KXGI32(args, 1);
            return;
        case 1:
            settings.nonBlockingConnect = KXGB(args, 1);
            return;
        case 2:
        case 3:
        case 4: {
            NetworkSocketSlot* slot = Network_UsedSlot(KXGI32(args, 1));
            if (!slot || !slot->socket) return;
            // Options 2 and 3 share the other branch: 2 turns reliable sending on, 3 turns it off.
            if (option == 4)
                SetResultReal(result, slot->socket->SetHardClose());
            else
                slot->socket->reliable = option == 2;
            return;
        }
        default:
            RuntimeError("network_set_config : unknown parameter");
            SetResultReal(result, -1);
    }
}

// InitNetworkingFunctions registers this table; a handler without a row here is not registered by
// it.
constexpr BuiltinTableEntry kNetworkFunctions[] = {
    {"network_create_socket", F_NetworkCreateSocket, 1, 0},
    {"network_create_socket_ext", F_NetworkCreateSocketExt, 2, 0},
    {"network_create_server", F_NetworkCreateServer, 3, 0},
    {"network_create_server_raw", F_NetworkCreateServerRaw, 3, 0},
    {"network_connect", F_NetworkConnect, 3, 0},
    {"network_connect_raw", F_NetworkConnectRaw, 3, 0},
    {"network_send_packet", F_NetworkSendPacket, 3, 0},
    {"network_send_raw", F_NetworkSendRaw, 3, 0},
    {"network_send_broadcast", F_NetworkSendBroadcast, 3, 0},
    {"network_send_udp", F_NetworkSendUdp, 5, 0},
    {"network_send_udp_raw", F_NetworkSendUdpRaw, 5, 0},
    {"network_resolve", F_NetworkResolve, 1, 0},
    {"network_destroy", F_NetworkDestroy, 1, 0},
    {"network_set_timeout", F_NetworkSetTimeout, 3, 0},
    {"network_set_config", F_NetworkSetConfig, 2, 0},
};

}  // namespace

int32_t Network_CreateSocket(int32_t type) { return CreateSocket(type, false, 0); }

void Network_RaiseOpenFileLimit() {
    // A server may hold up to 1,014 clients besides the game's own files and
    // sockets; the usual soft limit of 1,024 handles would refuse accepts
    // long before. The hard limit is what the process may take.
    rlimit limit{};
    // Also leaves when the soft limit already equals the hard one, as there is nothing to gain.
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    // Only the soft limit moves, which a process may do without privileges: soft 1024 with hard
    // 4096 becomes 4096 for both. If the call fails, the old limit stays and start-up goes on.
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

void InitNetworkingFunctions() {
    Network_RaiseOpenFileLimit();
    Network_InitSocketTable();
    ReliableUdp_Io().sendRaw = SendRawDatagram;
    BuiltinFunction_AddTable(kNetworkFunctions);
}

// Each used slot is flushed, then has its connect polled, then is either processed as a server or
// read. Events raised on the way run scripts that may destroy sockets, so the slot is looked at
// again after a step that can raise one.
void Network_Update() {
    Network_BeginReadFrame();
    for (int32_t i = 0; i < kSocketSlotCount; ++i) {
        NetworkSocketSlot& slot = Network_Slot(i);
        if (!slot.used) continue;
        // What a slow peer did not take yet goes out as it makes room; the
        // server's clients are sent to here too.
        if (slot.socket && slot.socket->QueuedBytes() > 0) slot.socket->FlushSendQueue();
        if (slot.socket) slot.socket->PollConnect();
        if (slot.server) {
            slot.server->Process();
            // A server slot is done after Process; the read below is for plain sockets.
            continue;
        }
        // The connect event may have destroyed the socket.
        kxSocket* s = slot.used ? slot.socket.get() : nullptr;
        // Server-owned sockets are flushed above but not read here. A socket still connecting or
        // in its handshake is left until a later frame.
        if (!s || !s->HasReadBuffer() || slot.serverOwned || s->connectPending || s->handshakeRunning) continue;
        if (SocketType_IsTcp(s->type))
            s->ReadTcp(nullptr);
        else if (SocketType_IsUdp(s->type))
            s->ReadUdp();
    }
    ReliableUdp_Update();
    // Runs after the slots, so a stream let go by a script during this pump gets a send attempt in
    // the same frame.
    Network_ServiceLetGo();
}

// The order matters. Slots are destroyed first, so that any stream let go on the way is covered by
// the wait, which lasts about five seconds at most. The event map is forgotten after that, because
// an event raised later would store a map id again.
void Network_Shutdown() {
    for (int32_t i = 0; i < kSocketSlotCount; ++i) Network_DestroySocket(i);
    Network_FinishLetGo();
    Network_ForgetEventMap();
    // What network_set_config chose (the connect timeout, non-blocking
    // connects) holds for the game that chose it.
    Network_Settings() = NetworkSettings{};
}
