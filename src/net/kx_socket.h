// Network sockets: one kxSocket per script socket, accepted client or server
// listener. Messages are framed with a 12-byte header {magic 0xDEADC0DE,
// header size 12, payload size}; bytes without that header are unframed and
// handed on as they arrived. All of it runs on the main thread.
#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/send_queue.h"

class kxServer;

inline constexpr uint32_t kPacketMagic = 0xDEADC0DEu;
inline constexpr uint32_t kPacketHeaderSize = 12;
// A framed message may announce at most this many payload bytes; a header
// announcing more is not trusted and its bytes are taken as unframed data.
inline constexpr uint32_t kMaxFramedPayload = 64u * 1024u * 1024u;
// Unframed bytes go to the game in pieces of at most this size: a peer that
// streams without pause never grows the read area past it.
inline constexpr int32_t kRawPieceLimit = 64 * 1024;
// What one socket may take from the system in one frame (bytes received,
// messages handed on); the rest waits in the system for the next frame, so
// one busy peer can neither stall the frame nor starve the other sockets.
inline constexpr int32_t kReadBudgetBytes = 1024 * 1024;
inline constexpr int32_t kReadBudgetEvents = 1024;
// Bytes a socket keeps for a peer that reads slower than the game sends.
// A send that would take the waiting bytes past this is refused whole; a
// send into an empty queue is always taken whole, so no message is cut.
inline constexpr size_t kSendQueueLimit = 1024 * 1024;

// The greeting a server sends to a client it accepted (with its zero byte).
inline constexpr char kGreeting[] = "MN:Ovuwbg-Bgqfdwe";
inline constexpr int32_t kGreetingSize = 18;
// The client's answer and the server's confirmation words.
inline constexpr uint32_t kAnswerWord1 = 0xBE11AA2Du;
inline constexpr uint32_t kAnswerWord2 = 0x0A5C1E57u;
inline constexpr uint32_t kConfirmWord1 = 0xC0FF1A77u;
inline constexpr uint32_t kConfirmWord2 = 0x5E7B0A4Du;
inline constexpr int32_t kAnswerSize = 16;
inline constexpr int32_t kConfirmSize = 12;

enum SocketType : int32_t { kSocketTcp = 0, kSocketUdp = 1, kSocketBluetooth = 2 };
// Types 0 and 3 are streams, 1, 4 and 5 datagrams.
inline bool SocketType_IsTcp(int32_t type) { return type == 0 || type == 3; }
inline bool SocketType_IsUdp(int32_t type) { return type == 1 || type == 4 || type == 5; }

using SocketHandle = int;
inline constexpr SocketHandle kNoHandle = -1;

class kxSocket {
  public:
    explicit kxSocket(int32_t type);
    // An accepted connection; `withReadBuffer` gives it a 4,096-byte read area.
    kxSocket(SocketHandle accepted, int32_t type, bool withReadBuffer);
    ~kxSocket();
    kxSocket(const kxSocket&) = delete;
    kxSocket& operator=(const kxSocket&) = delete;

    // Watches this object: expired once it is destroyed. An event script may
    // destroy the socket being read; readers check this after every event.
    std::weak_ptr<const char> Watch() const { return life_; }

    void AllocReadBuffer(int32_t size);
    bool HasReadBuffer() const { return !readBuffer.empty(); }

    // --- framed reads and sends (kx_socket.cpp) ---
    bool ReadTcp(kxServer* server);
    void ReadUdp();
    void Deliver(int32_t size, const uint8_t* data);
    int32_t SendPacket(const uint8_t* data, int32_t size);
    int32_t Send(const uint8_t* data, int32_t size);
    int32_t SendTo(const char* host, int32_t port, const uint8_t* data, int32_t size, bool framed);
    // Puts the bytes on the wire without waiting: what the system does not
    // take now waits, whole and in order, for FlushSendQueue. size, or -1
    // when the socket has failed or its queue is full.
    int32_t SendWhole(const uint8_t* data, size_t size);
    // Sends what waits, as far as the system takes it; a failed connection
    // drops it. Called by the network pump every frame.
    void FlushSendQueue();
    size_t QueuedBytes() const { return sendQueue_.Size(); }
    // The bytes still waiting, taken away (to go out after the socket).
    SendQueue TakeSendQueue() { return std::exchange(sendQueue_, SendQueue{}); }

    // --- the socket layer (kx_socket_os.cpp) ---
    bool CreateHandle();
    int32_t ConnectRaw(const char* host, int32_t port);
    int32_t Connect(const char* host, int32_t port);
    void PollConnect();
    int32_t HandshakeStep();
    int32_t ReceiveBlocking(int32_t timeoutMs, int32_t count);
    int32_t OpenServerSocket();
    int32_t Bind(uint32_t address, int32_t bindPort);
    int32_t Listen(int32_t backlog);
    SocketHandle Accept();
    void FillPeerAddress();
    int32_t Broadcast(int32_t toPort, const uint8_t* data, int32_t size);
    int32_t SendToAddress(const char* host, int32_t toPort, const uint8_t* data, int32_t size);
    int32_t SetTimeouts(int32_t receiveMs, int32_t sendMs);
    int32_t SetHardClose();
    int32_t Available() const;
    int32_t Receive(uint8_t* area, int32_t length, int flags);
    int32_t ReceiveFrom(uint8_t* area, int32_t length, int flags);
    void Close();
    void CloseAll();

    SocketHandle handle = kNoHandle;
    SocketHandle broadcastHandle = kNoHandle;
    int32_t type = 0;
    int32_t ioFlags = 0;
    sockaddr_in peerAddress{};
    int32_t state = 0;  // 0 none, 1 greeted, 2 connected, 3 closed
    bool isDebugger = false;
    bool connectPending = false;
    bool handshakeAfterConnect = false;
    bool handshakeRunning = false;
    bool reliable = false;
    bool hardClose = false;  // network_set_config 4: closing drops what waits
    int32_t handshakeStep = 0;
    int64_t handshakeStepStart = 0;
    int64_t connectStart = 0;
    std::vector<uint8_t> readBuffer;
    std::vector<uint8_t> sendBuffer;
    std::vector<uint8_t> deliverBuffer;
    int32_t slotIndex = -1;
    std::string ipText;
    int32_t port = 0;
    int32_t otherPort = 0;
    int64_t acceptedAt = 0;  // accepted clients: when (Timing_Time)
    int32_t receiveTimeoutMs = 120;
    int32_t sendTimeoutMs = 120;
    // 0 no message yet (heldBytes: the first bytes of a header), -1 unframed
    // bytes, else the whole message's size (header + payload).
    int32_t expectedSize = 0;
    int32_t heldBytes = 0;

    // This frame's read budget: renewed when the pump has begun a new frame.
    void RefreshReadBudget();
    bool ReadBudgetSpent() const { return readBytesLeft_ <= 0 || readEventsLeft_ <= 0; }
    void SpendReadBudget(int32_t bytes, int32_t events) {
        readBytesLeft_ -= bytes;
        readEventsLeft_ -= events;
    }
    int32_t ReadBytesLeft() const { return readBytesLeft_; }

  private:
    bool ReadHeader();
    // A greeted client's answer: 0 nothing read, 1 part of it held, 2 handed
    // to the server, -1 the server or this socket went in its event.
    int32_t ReadAnswer(kxServer* server);
    // Hands readBuffer[0, heldBytes) on; false when the event destroyed us.
    bool HandOn(kxServer* server);
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
    SendQueue sendQueue_;
    uint64_t readFrame_ = 0;
    int32_t readBytesLeft_ = kReadBudgetBytes;
    int32_t readEventsLeft_ = kReadBudgetEvents;
    bool notedShortMessage_ = false;
};

// The network pump starts a frame: every socket's read budget is new again.
void Network_BeginReadFrame();

// Where a framed message's payload lies inside a received message: the
// payload of a whole framed message, else the message itself. Refused
// (false) when the header announces more bytes than the message holds.
bool Packet_Unwrap(const uint8_t* data, int32_t size, const uint8_t** payload, int32_t* payloadSize);

// "-networkdebug": dumps of every received message and framed send.
void Network_SetDebugDump(bool on);
// Rows of "%08x :: " offset, " %02x" bytes, a tab, " %c" characters.
std::string Network_HexDumpText(const uint8_t* data, int32_t size);
