// The debug server's TCP link: one listening socket on the loopback address,
// at most one debugger client, the connection greeting and handshake, and
// the gathering of whole requests. Non-blocking; Process is polled by the
// debugger's service pass (and its wait loop) on the main thread.
#pragma once

#include "debug/debug_wire.h"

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
    // Sends raw bytes on the connection (no framing); false when none.
    bool Send(const uint8_t* data, size_t size);

    // Called on the connection's events (installed by the debugger).
    std::function<void()> onConnected;
    std::function<void()> onDisconnected;
    std::function<void(const std::vector<uint8_t>&)> onPacket;

  private:
    void Accept();
    void Read();
    void DropClient(bool notify);

    bool active_;
    int listener_ = -1;
    int client_ = -1;
    int port_ = -1;
    bool handshakeDone_ = false;
    bool processing_ = false;
    std::vector<uint8_t> handshake_;
    DebugPacketAssembler assembler_;
};
