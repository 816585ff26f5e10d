// Framed reads, delivery to the game and framed sends of a socket.
#include "net/wire.h"
#include "net/kx_socket.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "ds/buffer.h"
#include "net/kx_server.h"
#include "net/net_events.h"
#include "net/reliable_udp.h"
#include "net/socket_layer.h"
#include "platform/console.h"

namespace {

bool g_DebugDump = false;
// The pump's frame number: a socket whose budget belongs to an older frame
// starts a new one.
uint64_t g_ReadFrame = 1;

void Dump(const char* label, const uint8_t* data, int32_t size) {
    DebugConsole().Output("%s", label);
    DebugConsole().Output("%s", Network_HexDumpText(data, size).c_str());
}

}  // namespace

void Network_SetDebugDump(bool on) { g_DebugDump = on; }

std::string Network_HexDumpText(const uint8_t* data, int32_t size) {
    std::string out;
    char piece[16];
    for (int32_t row = 0; row < size; row += 16) {
        const int32_t end = std::min(size, row + 16);
        std::snprintf(piece, sizeof piece, "%08x :: ", static_cast<unsigned>(row));
        out += piece;
        for (int32_t i = row; i < end; ++i) {
            std::snprintf(piece, sizeof piece, " %02x", data[i]);
            out += piece;
        }
        out += '\t';
        for (int32_t i = row; i < end; ++i) {
            out += ' ';
            out += std::isalnum(data[i]) ? static_cast<char>(data[i]) : '.';
        }
        out += '\n';
    }
    return out;
}

bool Packet_Unwrap(const uint8_t* data, int32_t size, const uint8_t** payload, int32_t* payloadSize) {
    if (size >= 12 && Wire_ReadU32(data) == kPacketMagic && Wire_ReadU32(data + 4) == kPacketHeaderSize) {
        const uint32_t announced = Wire_ReadU32(data + 8);
        if (announced > static_cast<uint32_t>(size - 12)) return false;
        *payload = data + 12;
        *payloadSize = static_cast<int32_t>(announced);
        return true;
    }
    *payload = data;
    *payloadSize = size;
    return true;
}

kxSocket::kxSocket(int32_t socketType) : type(socketType) { Network_LastError = 0; }

kxSocket::kxSocket(SocketHandle accepted, int32_t socketType, bool withReadBuffer) : kxSocket(socketType) {
    handle = accepted;
    if (withReadBuffer) AllocReadBuffer(4096);
}

kxSocket::~kxSocket() { CloseAll(); }

void kxSocket::AllocReadBuffer(int32_t size) { readBuffer.assign(static_cast<size_t>(std::max(size, 1)), 0); }

namespace {

// Whether the first `count` bytes (fewer than a header) can still begin one:
// its magic word, then its header-size word. Bytes that cannot are unframed
// at once; bytes that can wait for the rest of the header.
bool CouldBeginHeader(const uint8_t* bytes, int32_t count) {
    uint8_t start[8];
    Wire_WriteU32(start, kPacketMagic);
    Wire_WriteU32(start + 4, kPacketHeaderSize);
    return std::memcmp(bytes, start, static_cast<size_t>(std::min(count, 8))) == 0;
}

}  // namespace

bool kxSocket::ReadHeader() {
    if (Available() <= 0) return false;
    if (readBuffer.size() < kPacketHeaderSize) readBuffer.resize(kPacketHeaderSize);
    // A header may come in several reads (a stream keeps no boundaries):
    // what came of it so far is held until the rest arrives.
    const int32_t got = Receive(readBuffer.data() + heldBytes, static_cast<int32_t>(kPacketHeaderSize) - heldBytes, 0);
    if (got <= 0) return false;
    SpendReadBudget(got, 0);
    heldBytes += got;
    const uint8_t* p = readBuffer.data();
    if (heldBytes < static_cast<int32_t>(kPacketHeaderSize)) {
        if (!CouldBeginHeader(p, heldBytes)) expectedSize = -1;
        return true;
    }
    if (Wire_ReadU32(p) == kPacketMagic && Wire_ReadU32(p + 4) == kPacketHeaderSize &&
        Wire_ReadU32(p + 8) <= kMaxFramedPayload)
        expectedSize = static_cast<int32_t>(Wire_ReadU32(p + 8) + 12);
    else
        expectedSize = -1;
    // The read area grows with the bytes that arrive (ReadTcp), never on
    // the word of a header alone: twelve bytes must not reserve megabytes.
    return true;
}

int32_t kxSocket::ReadAnswer(kxServer* server) {
    if (Available() <= 0) return 0;
    // Before it logs in, a client is owed nothing but the reading of its
    // 16-byte answer: no more is read or held for it until the server has
    // checked those bytes (what follows them waits in the system).
    const int32_t got = Receive(readBuffer.data() + heldBytes, kAnswerSize - heldBytes, 0);
    if (got <= 0) return 0;
    SpendReadBudget(got, 0);
    heldBytes += got;
    // Bytes that cannot begin the answer are checked (and refused) now.
    uint8_t start[12];
    Wire_WriteU32(start, kAnswerWord1);
    Wire_WriteU32(start + 4, kAnswerWord2);
    Wire_WriteU32(start + 8, static_cast<uint32_t>(kAnswerSize));
    const bool couldBeAnswer = std::memcmp(readBuffer.data(), start, static_cast<size_t>(std::min(heldBytes, 12))) == 0;
    if (heldBytes < kAnswerSize && couldBeAnswer) return 1;
    return HandOn(server) ? 2 : -1;
}

bool kxSocket::HandOn(kxServer* server) {
    // The event may destroy this socket (or its server), and may read or
    // destroy sockets of its own: the message is handed on from a copy.
    const std::vector<uint8_t> message(readBuffer.begin(), readBuffer.begin() + heldBytes);
    expectedSize = 0;
    heldBytes = 0;
    SpendReadBudget(0, 1);
    const std::weak_ptr<const char> self = Watch();
    if (server) {
        const std::weak_ptr<const char> owner = server->Watch();
        server->OnClientData(this, message.data(), static_cast<int32_t>(message.size()));
        if (owner.expired()) return false;
    } else {
        Deliver(static_cast<int32_t>(message.size()), message.data());
    }
    return !self.expired();
}

bool kxSocket::ReadTcp(kxServer* server) {
    if (readBuffer.empty()) AllocReadBuffer(4096);
    RefreshReadBudget();
    // A socket that has used this frame's budget has bytes waiting, not a
    // closed stream: it reports a read so that its server keeps it.
    if (ReadBudgetSpent()) return true;
    bool readSomething = false;
    for (;;) {
        if (ReadBudgetSpent()) {
            readSomething = true;
            break;
        }
        if (server && state == 1) {
            const int32_t answer = ReadAnswer(server);
            if (answer < 0) return true;
            if (answer == 0) break;
            readSomething = true;
            continue;
        }
        if (expectedSize == 0) {
            if (!ReadHeader()) break;
            readSomething = true;
            // Part of a header: the rest is not here yet.
            if (expectedSize == 0) break;
        }
        // Unframed bytes are handed on in pieces of a bounded size however
        // long the stream runs; a framed message is gathered whole.
        const int32_t limit = expectedSize > 0 ? expectedSize : kRawPieceLimit;
        const int32_t waiting = Available();
        if (waiting > 0 && limit > heldBytes && readBytesLeft_ > 0) {
            // A message larger than the read area grows it to what has come
            // of the message so far, up to the size its header announces.
            const int32_t want = std::min({limit - heldBytes, waiting, readBytesLeft_});
            if (static_cast<size_t>(heldBytes) + static_cast<size_t>(want) > readBuffer.size())
                readBuffer.resize(static_cast<size_t>(heldBytes) + static_cast<size_t>(want));
            const int32_t got = Receive(readBuffer.data() + heldBytes, want, 0);
            if (got <= 0) break;
            heldBytes += got;
            SpendReadBudget(got, 0);
            readSomething = true;
        } else if (!(expectedSize > 0 && heldBytes >= expectedSize)) {
            break;
        }
        if ((expectedSize > 0 && heldBytes >= expectedSize) || (expectedSize < 0 && heldBytes >= limit)) {
            if (!HandOn(server)) return true;
        }
    }
    // Unframed bytes go on now; a header's first bytes wait for the rest.
    if (expectedSize < 0 && heldBytes > 0) {
        if (!HandOn(server)) return true;
    }
    return readSomething;
}

void kxSocket::ReadUdp() {
    if (readBuffer.empty()) AllocReadBuffer(65536);
    RefreshReadBudget();
    while (!ReadBudgetSpent()) {
        const int32_t waiting = Available();
        if (waiting > static_cast<int32_t>(readBuffer.size())) readBuffer.resize(readBuffer.size() + 32768);
        const int32_t got = ReceiveFrom(readBuffer.data(), static_cast<int32_t>(readBuffer.size()), 0);
        if (got < 0) break;
        SpendReadBudget(got, 1);
        // An empty datagram is taken off the queue and dropped: left there it
        // would hold back every datagram behind it.
        if (got == 0) continue;
        const std::weak_ptr<const char> self = Watch();
        const std::vector<uint8_t> datagram(readBuffer.begin(), readBuffer.begin() + got);
        if (reliable) {
            const std::optional<std::vector<uint8_t>> payload =
                ReliableUdp_Receive(slotIndex, datagram.data(), got, ipText, port);
            if (payload) Deliver(static_cast<int32_t>(payload->size()), payload->data());
        } else {
            Deliver(got, datagram.data());
        }
        if (self.expired()) return;
    }
}

void kxSocket::RefreshReadBudget() {
    if (readFrame_ == g_ReadFrame) return;
    readFrame_ = g_ReadFrame;
    readBytesLeft_ = kReadBudgetBytes;
    readEventsLeft_ = kReadBudgetEvents;
}

void Network_BeginReadFrame() { ++g_ReadFrame; }

void kxSocket::Deliver(int32_t size, const uint8_t* data) {
    if (g_DebugDump) Dump("RCV : ", data, size);
    if (deliverBuffer.size() < static_cast<size_t>(size)) deliverBuffer.resize(static_cast<size_t>(size));
    if (size > 0) std::memcpy(deliverBuffer.data(), data, static_cast<size_t>(size));
    const uint8_t* message = nullptr;
    int32_t messageSize = 0;
    // A header announcing more bytes than arrived is refused, never trusted;
    // the console says so once per socket (a peer repeating it says no more).
    if (!Packet_Unwrap(deliverBuffer.data(), size, &message, &messageSize)) {
        if (!notedShortMessage_) {
            notedShortMessage_ = true;
            DebugConsole().Output("Dropped a framed message from %s: its header announces %u bytes, %d arrived\n",
                                  ipText.c_str(), static_cast<unsigned>(Wire_ReadU32(deliverBuffer.data() + 8)),
                                  size - 12);
        }
        return;
    }
    const int32_t bufferId = Buffer_Create(messageSize, kBufferFixed, 1);
    if (bufferId < 0) return;
    Buffer* buffer = Buffer_Get(bufferId);
    const uint64_t serial = buffer->Serial();
    if (messageSize > 0) std::memcpy(buffer->Data(), message, static_cast<size_t>(messageSize));
    // The event may destroy this socket: copy what it reports first.
    const int32_t id = slotIndex;
    const std::string ip = ipText;
    const int32_t fromPort = port;
    Network_PostDataEvent(id, bufferId, messageSize, ip, fromPort);
    // The script may have deleted the buffer, and its id may hold another now.
    if (Buffer_GetSame(bufferId, serial)) Buffer_Delete(bufferId);
}

int32_t kxSocket::SendPacket(const uint8_t* data, int32_t size) {
    if (size < 0) return -1;
    if (g_DebugDump) Dump("WRI : ", data, size);
    if (sendBuffer.size() < static_cast<size_t>(size) + 12) sendBuffer.resize(static_cast<size_t>(size) + 12);
    Wire_WriteU32(sendBuffer.data(), kPacketMagic);
    Wire_WriteU32(sendBuffer.data() + 4, kPacketHeaderSize);
    Wire_WriteU32(sendBuffer.data() + 8, static_cast<uint32_t>(size));
    if (size > 0) std::memcpy(sendBuffer.data() + 12, data, static_cast<size_t>(size));
    return SendWhole(sendBuffer.data(), static_cast<size_t>(size) + 12);
}

int32_t kxSocket::Send(const uint8_t* data, int32_t size) {
    if (size < 0) return -1;
    return SendWhole(data, static_cast<size_t>(size));
}

int32_t kxSocket::SendWhole(const uint8_t* data, size_t size) {
    if (handle == kNoHandle || size > static_cast<size_t>(INT32_MAX)) return -1;
    const SendQueue::Result r = sendQueue_.Send(handle, data, size, ioFlags, kSendQueueLimit);
    return r == SendQueue::Result::kTaken ? static_cast<int32_t>(size) : -1;
}

void kxSocket::FlushSendQueue() {
    if (handle == kNoHandle)
        sendQueue_.Clear();
    else
        sendQueue_.Flush(handle, ioFlags);
}

int32_t kxSocket::SendTo(const char* host, int32_t toPort, const uint8_t* data, int32_t size, bool framed) {
    if (size < 0) return -1;
    const size_t total = static_cast<size_t>(size) + (framed ? 12 : 0);
    if (sendBuffer.size() < total) sendBuffer.resize(total);
    uint8_t* out = sendBuffer.data();
    if (framed) {
        Wire_WriteU32(out, kPacketMagic);
        Wire_WriteU32(out + 4, kPacketHeaderSize);
        Wire_WriteU32(out + 8, static_cast<uint32_t>(size));
        out += 12;
    }
    if (size > 0) std::memcpy(out, data, static_cast<size_t>(size));
    const int32_t sent = SendToAddress(host, toPort, sendBuffer.data(), static_cast<int32_t>(total));
    return sent < 0 ? sent : static_cast<int32_t>(total);
}
