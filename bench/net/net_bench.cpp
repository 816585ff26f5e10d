// Framed packets per second between two engine sockets over loopback, and
// connections set up per second, each beside the same work done by a plain
// C++ pair of sockets; the ratio is engine time over plain time. Rounds
// alternate engine and plain, and each side keeps its best, so a slow spell
// of a shared machine falls on both.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ds/ds_tables.h"
#include "net/kx_server.h"
#include "net/net.h"
#include "net/net_builtins.h"
#include "net/net_events.h"
#include "net/socket_layer.h"
#include "net/socket_table.h"
#include "net/wire.h"
#include "values/value.h"

namespace {

constexpr int kPackets = 100000;
constexpr int kPayload = 64;
constexpr int kConnections = 2000;
constexpr int kRounds = 5;

// Runs the work once and returns the elapsed seconds. The steady clock is used because it doesn't
// jump when the system time is changed.
double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// --- the engine's side ----------------------------------------------------

int g_DataEvents = 0;
// These counters are how the measuring functions learn of progress: CountEvent raises them, and
// the functions reset them and pump until they move.
int g_ConnectEvents = 0;
int g_LastSocket = -1;

// Installed as the host's event callback in main. It walks the event's map for its type and
// socket; type 1 counts as a connection and type 3 as data.
void CountEvent(int, int mapId) {
    CDS_Map* map = DSMap_Get(mapId);
    if (!map) return;
    // Defaults for absent keys: type 0 matches neither test below, so such an event is ignored.
    double type = 0, socket = -1;
    for (CDS_MapEntry* e = map->FindFirst(); e; e = map->FindNext(e->key)) {
        const std::string key = KXValue_GetString(&e->key);
        if (key == "type") type = e->value.val;
        if (key == "socket") socket = e->value.val;
    }
    if (type == 3) ++g_DataEvents;
    if (type == 1) {
        ++g_ConnectEvents;
        // The socket the connect event names is kept so that the measuring functions can destroy
        // the server's end of the connection.
        g_LastSocket = static_cast<int>(socket);
    }
}

// A raw server of the engine on a free port; its port, or 0.
int32_t EngineServer() {
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < 50; ++attempt) {
        // Picks from 20000 to 49999. A port already in use makes Open fail, and another is tried,
        // up to 50 times.
        const int32_t port = 20000 + static_cast<int32_t>(random() % 30000);
        auto server = std::make_unique<kxServer>(true);
        if (server->Open(kSocketTcp, port, 1014, false) != 0) continue;
        // The slot is taken only once the server is open, so failed attempts use none up. The
        // server learns its slot before ownership moves into the table.
        const int32_t id = Network_AllocSocketSlot();
        server->SetSlot(id);
        Network_Slot(id).server = std::move(server);
        return port;
    }
    return 0;
}

// Returns the slot of a connected client, or -1 when the connection fails. The table owns the
// socket; the reference below is only for setting it up.
int32_t EngineClient(int32_t port) {
    const int32_t id = Network_AllocSocketSlot();
    Network_Slot(id).socket = std::make_unique<kxSocket>(kSocketTcp);
    kxSocket& s = *Network_Slot(id).socket;
    s.slotIndex = id;
    s.AllocReadBuffer(65536);
    return s.ConnectRaw("127.0.0.1", port) == 0 ? id : -1;
}

double EnginePackets(int32_t port) {
    const int32_t client = EngineClient(port);
    g_ConnectEvents = 0;
    while (g_ConnectEvents == 0) Network_Update();
    kxSocket& s = *Network_Slot(client).socket;
    std::vector<uint8_t> payload(kPayload, 7);
    // Cleared after the connection is up and just before timing, so only this run's packets count.
    g_DataEvents = 0;
    const double t = Seconds([&] {
        int sent = 0;
        // The loop ends on packets received, not sent, so the time covers delivery. Up to 256
        // packets are queued between pumps, and sent rises only for those the queue accepted, so
        // no packet is skipped.
        while (g_DataEvents < kPackets) {
            // A send the queue refuses is tried again after the next pump.
            for (int i = 0; i < 256 && sent < kPackets && s.SendPacket(payload.data(), kPayload) > 0; ++i) ++sent;
            Network_Update();
        }
    });
    Network_DestroySocket(g_LastSocket);
    Network_DestroySocket(client);
    return t;
}

// Connections are made one at a time, so g_LastSocket belongs to the client just connected.
// Destroying both ends is part of the measured time, as closing them is on the plain side.
double EngineConnections(int32_t port) {
    return Seconds([&] {
        for (int i = 0; i < kConnections; ++i) {
            const int32_t client = EngineClient(port);
            g_ConnectEvents = 0;
            while (g_ConnectEvents == 0) Network_Update();
            Network_DestroySocket(client);
            Network_DestroySocket(g_LastSocket);
        }
    });
}

// --- the plain pair ----------------------------------------------------------

int PlainListener(int* port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // The zeroed address leaves the port at 0, which lets the system choose a free one;
    // getsockname below reads back which it was.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd, 64);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    *port = ntohs(a.sin_port);
    return fd;
}

// Nagle's algorithm is turned off before connecting, so small packets go out without waiting for
// earlier ones to be acknowledged.
int PlainConnect(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    return fd;
}

double PlainPackets(int listener, int port) {
    const int out = PlainConnect(port);
    // One thread plays both ends. This works because the listener's backlog lets connect finish
    // before accept is called.
    const int in = ::accept(listener, nullptr, nullptr);
    // A 12-byte header of three 32-bit words, then the payload: 76 bytes in all. The third word is
    // the payload length, which the receiving loop uses to find the next packet.
    std::vector<uint8_t> packet(12 + kPayload, 7);
    Wire_WriteU32(packet.data(), 0xDEADC0DEu);
    Wire_WriteU32(packet.data() + 4, 12);
    Wire_WriteU32(packet.data() + 8, kPayload);
    std::vector<uint8_t> buffer(1 << 16);
    const double t = Seconds([&] {
        int sent = 0, received = 0;
        size_t held = 0;
        while (received < kPackets) {
            // At most 256 x 76 = 19,456 bytes are sent before the loop turns to reading.
            for (int i = 0; i < 256 && sent < kPackets; ++i, ++sent)
                (void)!::send(out, packet.data(), packet.size(), MSG_NOSIGNAL);
            // Reads without waiting, after the bytes already held. When nothing has arrived, the
            // loop goes back to sending.
            const ssize_t n = ::recv(in, buffer.data() + held, buffer.size() - held, MSG_DONTWAIT);
            if (n <= 0) continue;
            held += static_cast<size_t>(n);
            size_t at = 0;
            // The first test makes sure the whole header is there before its length is read. With
            // 200 bytes held, packets at 0 and 76 are counted, at stops at 152 and 48 bytes
            // remain.
            while (held - at >= 12 && held - at >= 12 + Wire_ReadU32(buffer.data() + at + 8)) {
                at += 12 + Wire_ReadU32(buffer.data() + at + 8);
                ++received;
            }
            // The unfinished packet moves to the front, where the next read continues it. The
            // regions can overlap, hence memmove. Less than one packet remains, so the buffer
            // always has room for more.
            std::memmove(buffer.data(), buffer.data() + at, held - at);
            held -= at;
        }
    });
    ::close(out);
    ::close(in);
    return t;
}

double PlainConnections(int listener, int port) {
    return Seconds([&] {
        for (int i = 0; i < kConnections; ++i) {
            const int out = PlainConnect(port);
            const int in = ::accept(listener, nullptr, nullptr);
            ::close(in);
            ::close(out);
        }
    });
}

// Takes seconds and prints rates, but the ratio is of times: 0.2 s against 0.1 s for 100,000
// packets prints 500,000/s, 1,000,000/s and 2.00, the engine being twice as slow.
void Report(const char* what, int count, double engine, double plain) {
    std::printf("%-28s engine %12.0f/s   plain %12.0f/s   ratio %.2f\n", what, count / engine, count / plain,
                engine / plain);
}

}  // namespace

int main() {
    InitNetworkingFunctions();
    // Must be set before any measurement, as the loops that wait for events would otherwise never
    // see a counter move.
    Net_Host().performAsyncEvent = CountEvent;
    const int32_t enginePort = EngineServer();
    int plainPort = 0;
    const int listener = PlainListener(&plainPort);
    if (enginePort == 0 || listener < 0) {
        std::fprintf(stderr, "net_bench: no free port\n");
        return 1;
    }
    // Start values far above any real time in seconds, so the first round always replaces them.
    double engineP = 1e9, plainP = 1e9, engineC = 1e9, plainC = 1e9;
    // The engine's server and the plain listener stay open through all rounds; only the
    // connections are made anew.
    for (int round = 0; round < kRounds; ++round) {
        engineP = std::min(engineP, EnginePackets(enginePort));
        plainP = std::min(plainP, PlainPackets(listener, plainPort));
        engineC = std::min(engineC, EngineConnections(enginePort));
        plainC = std::min(plainC, PlainConnections(listener, plainPort));
    }
    std::printf("best of %d rounds (%d packets of %d bytes, %d connections)\n", kRounds, kPackets, kPayload,
                kConnections);
    Report("framed packets", kPackets, engineP, plainP);
    Report("connection set-up", kConnections, engineC, plainC);
    ::close(listener);
    Network_Shutdown();
    return 0;
}
