#include "debug/debug_server.h"

#include "platform/clock.h"
#include "platform/console.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

DbgServer::DbgServer(bool) : active_(true) {}

DbgServer::~DbgServer() {
    if (client_ >= 0) ::close(client_);
    if (listener_ >= 0) ::close(listener_);
}

bool DbgServer::Create(int* port) {
    if (!active_) return false;
    for (int tries = 0; tries < 5; ++tries) {
        DebugConsole().Output("Creating Debugger server port:%d\n", *port);
        int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (s >= 0) {
            int on = 1;
            ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            // The debugger runs on the developer's machine: only local
            // clients may drive the game.
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            addr.sin_port = htons(static_cast<uint16_t>(*port));
            if (::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(s, 4) == 0) {
                listener_ = s;
                port_ = *port;
                OutputConsole().Output("[DbgServer]%d\n", *port);
                return true;
            }
            ::close(s);
        }
        if (tries < 4) ++*port;
    }
    return false;
}

void DbgServer::Accept() {
    for (;;) {
        int s = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (s < 0) return;
        if (client_ >= 0) {
            // One debugger at a time: a second is told goodbye.
            (void)!::send(s, "PW:BYE", 6, MSG_NOSIGNAL | MSG_DONTWAIT);
            ::close(s);
            continue;
        }
        client_ = s;
        handshakeDone_ = false;
        dropPending_ = false;
        acceptTime_ = Timing_Time();
        handshake_.clear();
        assembler_ = DebugPacketAssembler{};
        sendQueue_.Clear();
        if (::send(s, kDebugGreeting, sizeof kDebugGreeting, MSG_NOSIGNAL | MSG_DONTWAIT) !=
            static_cast<ssize_t>(sizeof kDebugGreeting)) {
            DebugConsole().Output("send error");
            DropClient(false);
        }
    }
}

void DbgServer::DropClient(bool notify) {
    if (client_ >= 0) ::close(client_);
    client_ = -1;
    const bool wasConnected = handshakeDone_;
    handshakeDone_ = false;
    dropPending_ = false;
    handshake_.clear();
    assembler_ = DebugPacketAssembler{};
    sendQueue_.Clear();
    if (notify && wasConnected && onDisconnected) onDisconnected();
}

// The client's 16-byte answer to the greeting, gathered from the start of
// chunk; *used counts the bytes it took. False when the client was dropped.
bool DbgServer::Login(const uint8_t* chunk, size_t got, size_t* used) {
    const size_t take = std::min(16 - handshake_.size(), got);
    handshake_.insert(handshake_.end(), chunk, chunk + take);
    *used = take;
    if (handshake_.size() < 16) return true;
    uint32_t words[3];
    std::memcpy(words, handshake_.data(), 12);
    if (words[0] != kHandshakeAnswer1 || words[1] != kHandshakeAnswer2 || words[2] != 16) {
        DebugConsole().Output("ERROR: login failed\n");
        DropClient(false);
        return false;
    }
    const uint32_t confirm[3] = {kHandshakeConfirm1, kHandshakeConfirm2, 12};
    Send(reinterpret_cast<const uint8_t*>(confirm), sizeof confirm);
    handshakeDone_ = true;
    if (onConnected) onConnected();
    return client_ >= 0;
}

void DbgServer::Read() {
    uint8_t chunk[65536];
    int handled = 0;
    size_t taken = 0;
    std::vector<uint8_t> packet;
    while (client_ >= 0 && !dropPending_) {
        // Requests already gathered go first; past this pass's share the
        // rest (and whatever the system holds) waits for the next pass.
        while (client_ >= 0 && !dropPending_ && handled < kDebugRequestsPerPass && assembler_.Next(packet)) {
            ++handled;
            if (onPacket) onPacket(packet);
        }
        if (client_ < 0 || dropPending_) return;
        if (assembler_.Failed()) {
            DebugConsole().Output("Debugger: malformed request, connection dropped\n");
            DropClient(true);
            return;
        }
        // Requests already gathered but not handled hold back further reads:
        // a debugger that sends faster than the game serves waits in the
        // system's buffers, not in the game's memory.
        if (handled >= kDebugRequestsPerPass || taken >= kDebugReadPerPass ||
            assembler_.PendingBytes() >= kDebugReadPerPass)
            return;
        const size_t want = std::min(sizeof chunk, kDebugReadPerPass - taken);
        ssize_t got = ::recv(client_, chunk, want, MSG_DONTWAIT);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            DropClient(true);
            return;
        }
        if (got < 0) return;
        taken += static_cast<size_t>(got);
        size_t used = 0;
        if (!handshakeDone_ && !Login(chunk, static_cast<size_t>(got), &used)) return;
        if (!handshakeDone_) continue;
        assembler_.Feed(chunk + used, static_cast<size_t>(got) - used);
    }
}

void DbgServer::Process() {
    // A request's handler can run long enough (a watch's code) for the
    // interpreter to ask for a service pass; the pass it asks for would read
    // further requests, or drop the connection, under the one being handled.
    // Requests are handled one after the other: a nested pass does nothing.
    if (listener_ < 0 || processing_) return;
    processing_ = true;
    Accept();
    if (client_ >= 0 && !handshakeDone_ && Timing_Time() - acceptTime_ > kDebugLoginTimeoutUs) {
        DebugConsole().Output("Debugger: no login in time, connection dropped\n");
        DropClient(false);
    }
    Flush();
    Read();
    Flush();
    if (dropPending_) {
        DebugConsole().Output("Debugger: replies not taken or link failed, connection dropped\n");
        DropClient(true);
    }
    processing_ = false;
}

void DbgServer::Flush() {
    if (client_ >= 0 && !sendQueue_.Flush(client_, 0)) dropPending_ = true;
}

bool DbgServer::Send(const uint8_t* data, size_t size) {
    if (client_ < 0 || dropPending_) return false;
    // A debugger that stopped taking its replies overflows the queue; it is
    // dropped at the end of this pass rather than left to hold the game's
    // memory. A failed connection is dropped the same way.
    if (sendQueue_.Send(client_, data, size, 0, kDebugSendQueueLimit) == SendQueue::Result::kTaken) return true;
    dropPending_ = true;
    return false;
}
