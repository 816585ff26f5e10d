#include "debug/debug_server.h"

#include "platform/console.h"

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
            (void)!::send(s, "PW:BYE", 6, MSG_NOSIGNAL);
            ::close(s);
            continue;
        }
        client_ = s;
        handshakeDone_ = false;
        handshake_.clear();
        assembler_ = DebugPacketAssembler{};
        if (::send(s, kDebugGreeting, sizeof kDebugGreeting, MSG_NOSIGNAL) !=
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
    handshake_.clear();
    assembler_ = DebugPacketAssembler{};
    if (notify && wasConnected && onDisconnected) onDisconnected();
}

void DbgServer::Read() {
    uint8_t chunk[65536];
    while (client_ >= 0) {
        ssize_t got = ::recv(client_, chunk, sizeof chunk, 0);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            DropClient(true);
            return;
        }
        if (got < 0) return;
        size_t used = 0;
        if (!handshakeDone_) {
            const size_t want = 16 - handshake_.size();
            const size_t take = std::min(want, static_cast<size_t>(got));
            handshake_.insert(handshake_.end(), chunk, chunk + take);
            used = take;
            if (handshake_.size() < 16) continue;
            uint32_t words[3];
            std::memcpy(words, handshake_.data(), 12);
            if (words[0] != kHandshakeAnswer1 || words[1] != kHandshakeAnswer2 || words[2] != 16) {
                DebugConsole().Output("ERROR: login failed\n");
                DropClient(false);
                return;
            }
            const uint32_t confirm[3] = {kHandshakeConfirm1, kHandshakeConfirm2, 12};
            (void)!::send(client_, confirm, sizeof confirm, MSG_NOSIGNAL);
            handshakeDone_ = true;
            if (onConnected) onConnected();
            if (client_ < 0) return;
        }
        assembler_.Feed(chunk + used, static_cast<size_t>(got) - used);
        std::vector<uint8_t> packet;
        while (client_ >= 0 && assembler_.Next(packet))
            if (onPacket) onPacket(packet);
        if (client_ >= 0 && assembler_.Failed()) {
            DebugConsole().Output("Debugger: malformed request, connection dropped\n");
            DropClient(true);
            return;
        }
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
    Read();
    processing_ = false;
}

bool DbgServer::Send(const uint8_t* data, size_t size) {
    if (client_ < 0) return false;
    // Replies are answers to requests the debugger waits for; a reply that
    // does not fit the socket buffer at once is sent in pieces.
    size_t sent = 0;
    int idle = 0;
    while (sent < size) {
        ssize_t n = ::send(client_, data + sent, size - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            idle = 0;
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) && ++idle < 2000) {
            ::usleep(1000);
            continue;
        }
        return false;
    }
    return true;
}
