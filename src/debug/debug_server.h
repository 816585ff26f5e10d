// The debug server's TCP link: one listening socket on the loopback address,
// at most one debugger client, the connection greeting and handshake, and
// the gathering of whole requests. Non-blocking; Process is polled by the
// debugger's service pass (and its wait loop) on the main thread.
//
// The link never holds the game up: replies the debugger has not taken yet
// wait in a bounded queue (a debugger that lets it overflow is dropped), a
// pass handles a bounded number of requests and leaves the rest for the
// next, and a client that does not log in soon is dropped so that the one
// debugger place is free again.
#pragma once

#include "debug/debug_wire.h"
#include "platform/send_queue.h"

#include <cstdint>
#include <functional>
#include <vector>

// The greeting the server sends to a new client (with its zero byte), the
// client's answer words and the server's confirmation words: the network
// layer's handshake (net/kx_socket.h), which a debugger speaks as any client.
inline constexpr char kDebugGreeting[] = "MN:Ovuwbg-Bgqfdwe";
inline constexpr uint32_t kHandshakeAnswer1 = 0xBE11AA2Du;
inline constexpr uint32_t kHandshakeAnswer2 = 0x0A5C1E57u;
inline constexpr uint32_t kHandshakeConfirm1 = 0xC0FF1A77u;
inline constexpr uint32_t kHandshakeConfirm2 = 0x5E7B0A4Du;

// Bounds of the link (see above).
inline constexpr size_t kDebugSendQueueLimit = 16u << 20;
inline constexpr int kDebugRequestsPerPass = 64;
inline constexpr size_t kDebugReadPerPass = 256u << 10;
inline constexpr int64_t kDebugLoginTimeoutUs = 5'000'000;

class DbgServer {
  public:
    // forced: the holder is active even without a socket layer (always
    // available on this platform, so the flag changes nothing here).
    explicit DbgServer(bool forced);
    ~DbgServer();
    DbgServer(const DbgServer&) = delete;
    DbgServer& operator=(const DbgServer&) = delete;

    // Opens the listening socket on the port, trying the 4 following ports
    // when it is taken; the port reached is kept in *port. False when none
    // could be opened.
    bool Create(int* port);
    bool Create() {
        int port = 6502;
        return Create(&port);
    }
    int Port() const { return port_; }
    bool HasClient() const { return client_ >= 0 && handshakeDone_; }

    // Accepts, reads and hands every whole request to the packet handler.
    // Called again while a handler runs, it returns at once.
    void Process();
    // Sends raw bytes on the connection (no framing) without waiting; what
    // the socket does not take waits for later passes. False when there is
    // no connection or the bytes would overflow the queue (the client is
    // then dropped at the end of the pass).
    bool Send(const uint8_t* data, size_t size);
    size_t QueuedBytes() const { return sendQueue_.Size(); }

    // Called on the connection's events (installed by the debugger).
    std::function<void()> onConnected;
    std::function<void()> onDisconnected;
    std::function<void(const std::vector<uint8_t>&)> onPacket;

  private:
    void Accept();
    void Read();
    void DropClient(bool notify);
    void Flush();
    bool Login(const uint8_t* chunk, size_t got, size_t* used);

    bool active_;
    int listener_ = -1;
    int client_ = -1;
    int port_ = -1;
    bool handshakeDone_ = false;
    bool processing_ = false;
    bool dropPending_ = false;
    int64_t acceptTime_ = 0;
    std::vector<uint8_t> handshake_;
    DebugPacketAssembler assembler_;
    SendQueue sendQueue_;
};
