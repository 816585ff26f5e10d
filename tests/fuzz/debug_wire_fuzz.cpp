// libFuzzer target for the remote debugger's link: the input is what a
// debugger client sends, cut into reads of sizes the input chooses. A real
// client connects to the debug server on the loopback address, so every byte
// goes through the server's accept, greeting and handshake, the gathering of
// whole requests and the dispatch of every command, against a small set of
// data structures and buffers for the commands to name. Replies are read
// and dropped.
//
// Input: byte 0 holds flags (bit 0: the handshake answer is taken from the
// input instead of being the right one); then chunks, each a length byte n
// and n bytes (n 255: a u16 length follows), every chunk sent alone and
// followed by one service pass of the server.
#include "app/wiring_floors.h"
#include "debug/debug_internal.h"
#include "debug/debugger.h"
#include "ds/buffer.h"
#include "ds/ds_helpers.h"
#include "ds/ds_structures.h"
#include "ds/ds_tables.h"
#include "platform/threads.h"
#include "values/value.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

KXValue Real(double d) {
    KXValue v{};
    KXValue_SetReal(&v, d);
    return v;
}

KXValue Text(const char* text) {
    KXValue v{};
    KXValue_SetString(&v, text);
    return v;
}

// One structure of each kind (ids 0 in their tables) and two buffers, one
// of them larger than a reply page.
void MakeState() {
    auto* list = new CDS_List();
    for (int i = 0; i < 60; ++i) {
        KXValue v = i % 3 ? Real(i) : Text("item");
        list->Add(v);
        KXValue_Release(&v);
    }
    DS_ListTable().Store(DS_ListTable().FindFreeSlot(), list);
    const int map = DSMap_Create();
    DSMap_AddReal(map, "a", 1);
    DSMap_AddString(map, "b", "two");
    auto* stack = new CDS_Stack();
    auto* queue = new CDS_Queue();
    auto* priority = new CDS_Priority();
    for (int i = 0; i < 5; ++i) {
        KXValue v = Real(i);
        stack->Push(v);
        queue->Enqueue(v);
        priority->Add(v, v);
    }
    DS_StackTable().Store(DS_StackTable().FindFreeSlot(), stack);
    DS_QueueTable().Store(DS_QueueTable().FindFreeSlot(), queue);
    DS_PriorityTable().Store(DS_PriorityTable().FindFreeSlot(), priority);
    const int grid = DSGrid_Create(3, 4);
    if (CDS_Grid* g = DS_GridTable().Get(grid)) {
        KXValue v = Text("cell");
        g->SetCell(1, 2, v);
        KXValue_Release(&v);
    }
    Buffer_Create(3000, kBufferFixed, 1);
    Buffer_Create(0, kBufferGrow, 1);
}

int g_Port = -1;

int Connect() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // Closed with a reset: thousands of connections a second would otherwise
    // leave as many local ports waiting out their time.
    const linger reset{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(g_Port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return fd;
    // The fuzzer's own timer signal can interrupt the connect; it then goes
    // on by itself and ends when the socket turns writable.
    if (errno == EINTR) {
        pollfd p{fd, POLLOUT, 0};
        int error = 0;
        socklen_t len = sizeof error;
        while (::poll(&p, 1, 5000) < 0 && errno == EINTR) {}
        if ((p.revents & POLLOUT) && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0) return fd;
    }
    ::close(fd);
    return -1;
}

// Reads and drops whatever the server has sent so far.
void Drain(int fd) {
    uint8_t sink[65536];
    while (::recv(fd, sink, sizeof sink, MSG_DONTWAIT) > 0) {}
}

void Serve() {
    if (DbgServer* server = DebugLink().holder.get()) server->Process();
}

void SendAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        size -= static_cast<size_t>(n);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Wiring_InstallFloorHosts();
    Thread_MarkMainThread();
    // A port of this process's own: several fuzzing processes may run at once.
    for (int attempt = 0; attempt < 20 && g_Port < 0; ++attempt) {
        const int port = 20000 + (getpid() * 7 + attempt * 5) % 40000;
        if (Debug_StartServer(true, port)) g_Port = DebugLink().holder->Port();
    }
    if (g_Port < 0) std::abort();
    MakeState();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int fd = Connect();
    if (fd < 0) {
        std::fprintf(stderr, "debug_wire_fuzz: connect: %s (server %s)\n", std::strerror(errno),
                     DebugLink().holder ? "open" : "gone");
        std::abort();
    }
    Serve();
    Drain(fd);
    size_t at = 1;
    if ((data[0] & 1) == 0) {
        const uint32_t answer[4] = {kHandshakeAnswer1, kHandshakeAnswer2, 16, 0};
        SendAll(fd, reinterpret_cast<const uint8_t*>(answer), sizeof answer);
        Serve();
        Drain(fd);
    }
    while (at < size) {
        size_t n = data[at++];
        if (n == 255 && at + 2 <= size) {
            n = static_cast<size_t>(data[at]) | static_cast<size_t>(data[at + 1]) << 8;
            at += 2;
        }
        n = std::min(n, size - at);
        SendAll(fd, data + at, n);
        at += n;
        Serve();
        Drain(fd);
    }
    ::close(fd);
    // The server notices the end of the stream and lets the game go on.
    Serve();
    Debug_SetPaused(false);
    return 0;
}
