// The reliable-UDP layer: sending with resends, receiving with duplicate
// detection, acknowledgement lists.
#include "net/wire.h"
#include "net/reliable_udp.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <list>

#include "platform/checksums.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace {

// Reliable delivery rests on one process-wide state: a sequence counter, the known peers and the
// datagrams still awaiting acknowledgement. Sending numbers a datagram, transmits it and files a
// copy. Receiving checks the CRC, records the number in the peer's ring, and for an
// acknowledgement list removes the filed copies it names. ReliableUdp_Update has to run regularly,
// as it sends due lists and repeats overdue datagrams. Nothing here locks the state, so calls must
// not overlap across threads.
constexpr float kResendTime = 3.0f;
constexpr float kAckSendTime = 1.0f;
// At most 254 numbers wait at once: with all 255 slots waiting, the indexes would be equal again
// and read as empty.
constexpr int kRingSize = 255;

struct ReliablePeer {
    std::string address;
    int32_t port = 0;
    int32_t socketId = 0;
    // The ring has two uses: the slots from readIndex up to writeIndex await acknowledgement, and
    // the whole array is the memory that duplicates are checked against.
    std::array<uint32_t, kRingSize> received{};
    int readIndex = 0;
    int writeIndex = 0;
    int64_t lastAckTime = 0;
    int Waiting() const {
        const int n = writeIndex - readIndex;
        // Corrects for a wrapped write index: write 3 and read 250 give -247 + 255 = 8 waiting.
        return n < 0 ? n + kRingSize : n;
    }
};

struct PendingDatagram {
    uint32_t sequence = 0;
    // The complete datagram with its head, so a resend carries the same sequence number and the
    // receiver can recognise it.
    std::vector<uint8_t> bytes;
    std::string address;
    int32_t port = 0;
    int32_t socketId = 0;
    int64_t sentTime = 0;
};

struct State {
    uint32_t sequence = 1;
    std::list<ReliablePeer> peers;
    // Kept oldest first: new and resent entries go to the back with the current time, so
    // ReliableUdp_Update need only look at the front.
    std::list<PendingDatagram> pending;
};

State& S() {
    static State state;
    return state;
}

int64_t Now() { return ReliableUdp_Io().now ? ReliableUdp_Io().now() : Timing_Time(); }

// Subtracts as integers before converting, so a large clock value costs no precision; a difference
// of 3,500,000 gives 3.5.
float SecondsSince(int64_t then) { return static_cast<float>(Now() - then) / 1000000.0f; }

int32_t SendDatagram(int32_t socketId, const std::string& host, int32_t port, const std::vector<uint8_t>& bytes) {
    if (!ReliableUdp_Io().sendRaw) return -1;
    return ReliableUdp_Io().sendRaw(socketId, host.c_str(), port, bytes.data(), static_cast<int32_t>(bytes.size()));
}

void AddPending(uint32_t sequence, std::vector<uint8_t> bytes, const std::string& host, int32_t port,
                int32_t socketId) {
    S().pending.push_back(PendingDatagram{sequence, std::move(bytes), host, port, socketId, Now()});
}

// Packs the waiting numbers four bytes each, so three of them make a 24-byte datagram. The list
// takes a sequence number of its own and is filed as pending, so a lost list is sent again and the
// peer acknowledges it in turn.
void SendAck(ReliablePeer& peer) {
    std::vector<uint8_t> list;
    for (int i = peer.readIndex; i != peer.writeIndex; i = (i + 1) % kRingSize) {
        uint8_t word[4];
        Wire_WriteU32(word, peer.received[static_cast<size_t>(i)]);
        list.insert(list.end(), word, word + 4);
    }
    const uint32_t sequence = S().sequence++;
    std::vector<uint8_t> datagram =
        ReliableUdp_Build(kReliableAck, sequence, list.data(), static_cast<int32_t>(list.size()));
    SendDatagram(peer.socketId, peer.address, peer.port, datagram);
    AddPending(sequence, std::move(datagram), peer.address, peer.port, peer.socketId);
    // Only the waiting range is emptied; the numbers stay in the ring for the duplicate check.
    peer.readIndex = peer.writeIndex;
    peer.lastAckTime = Now();
}

// False for a number this peer already sent.
bool RecordReceived(int32_t socketId, const std::string& host, int32_t port, uint32_t sequence) {
    auto found = std::find_if(S().peers.begin(), S().peers.end(), [&](const ReliablePeer& p) {
        return p.address == host && p.port == port && p.socketId == socketId;
    });
    if (found == S().peers.end()) {
        ReliablePeer peer;
        peer.address = host;
        peer.port = port;
        peer.socketId = socketId;
        // Starts the interval now, so the first list gathers about a second of arrivals instead of
        // going out at the next update.
        peer.lastAckTime = Now();
        S().peers.push_back(peer);
        found = std::prev(S().peers.end());
    } else if (std::find(found->received.begin(), found->received.end(), sequence) != found->received.end()) {
        // The search covers acknowledged slots too, so a repeat is recognised until the 255th
        // newer number overwrites it.
        DebugConsole().Output("Already received packet %d from %s:%d\n", static_cast<int>(sequence), host.c_str(),
                              port);
        return false;
    }
    found->received[static_cast<size_t>(found->writeIndex)] = sequence;
    found->writeIndex = (found->writeIndex + 1) % kRingSize;
    // The ring is about to catch its unacknowledged part up: everything
    // waiting is acknowledged now, so no number is overwritten unacknowledged.
    if (found->Waiting() >= kRingSize - 1) SendAck(*found);
    return true;
}

void Acknowledge(uint32_t sequence) {
    auto& pending = S().pending;
    const auto it =
        std::find_if(pending.begin(), pending.end(), [&](const PendingDatagram& d) { return d.sequence == sequence; });
    // A number no longer pending is ignored, as when both copies of a resent datagram are
    // acknowledged.
    if (it != pending.end()) pending.erase(it);
}

}  // namespace

ReliableUdpIo& ReliableUdp_Io() {
    static ReliableUdpIo io;
    return io;
}

std::vector<uint8_t> ReliableUdp_Build(uint32_t kind, uint32_t sequence, const uint8_t* body, int32_t size) {
    const size_t head = kind == kReliablePlain ? 8 : 12;
    std::vector<uint8_t> out(head + static_cast<size_t>(std::max(size, 0)));
    Wire_WriteU32(out.data() + 4, kind);
    if (kind != kReliablePlain) Wire_WriteU32(out.data() + 8, sequence);
    if (size > 0) std::memcpy(out.data() + head, body, static_cast<size_t>(size));
    // Must come last, since the CRC covers everything after itself: a 5-byte data payload makes 17
    // bytes, 13 of them summed.
    Wire_WriteU32(out.data(), Crc32OfBuffer(out.data() + 4, static_cast<int64_t>(out.size() - 4)));
    return out;
}

int32_t ReliableUdp_Send(int32_t socketId, const char* host, int32_t port, const uint8_t* data, int32_t size) {
    const uint32_t sequence = S().sequence++;
    std::vector<uint8_t> datagram = ReliableUdp_Build(kReliableData, sequence, data, size);
    const int32_t sent = SendDatagram(socketId, host, port, datagram);
    // Filed even when the send failed, so the caller can get a negative code for a datagram that
    // ReliableUdp_Update still tries again.
    AddPending(sequence, std::move(datagram), host, port, socketId);
    // Takes the 12-byte head off the count: 17 bytes sent report 5. An empty payload sends just 12
    // bytes and ends in -4.
    if (sent >= 13) return sent - 12;
    if (sent < 0) return sent;
    return -4;
}

std::optional<std::vector<uint8_t>> ReliableUdp_Receive(int32_t socketId, const uint8_t* data, int32_t size,
                                                        const std::string& host, int32_t port) {
    // The size test comes first so that the CRC and kind words are read only when present.
    if (size < 8 || Wire_ReadU32(data) != Crc32OfBuffer(data + 4, size - 4)) {
        DebugConsole().Output("RELY: crc on incoming packet from %s:%d does not match, discarding!\n", host.c_str(),
                              port);
        return std::nullopt;
    }
    const uint32_t kind = Wire_ReadU32(data + 4) & 0xFFu;
    // Plain datagrams carry no sequence number, so they skip the duplicate check and are not
    // acknowledged.
    if (kind == kReliablePlain) return std::vector<uint8_t>(data + 8, data + size);
    if ((kind == kReliableData || kind == kReliableAck) && size < 12) {
        DebugConsole().Output("RELY: malformed packet from %s:%d (unknown type).  discarding!\n", host.c_str(), port);
        return std::nullopt;
    }
    if (kind == kReliableData) {
        if (!RecordReceived(socketId, host, port, Wire_ReadU32(data + 8))) return std::nullopt;
        return std::vector<uint8_t>(data + 12, data + size);
    }
    if (kind == kReliableAck) {
        // Recording the list's own number gets it acknowledged and makes a repeated list do
        // nothing. A 24-byte list is read at offsets 12, 16 and 20.
        if (RecordReceived(socketId, host, port, Wire_ReadU32(data + 8)) && size >= 16)
            for (int32_t at = 12; at + 4 <= size; at += 4) Acknowledge(Wire_ReadU32(data + at));
        return std::nullopt;
    }
    DebugConsole().Output("RELY: malformed packet from %s:%d (unknown type).  discarding!\n", host.c_str(), port);
    return std::nullopt;
}

void ReliableUdp_Update() {
    for (ReliablePeer& peer : S().peers)
        if (SecondsSince(peer.lastAckTime) > kAckSendTime && peer.Waiting() > 0) SendAck(peer);
    auto& pending = S().pending;
    // A successful resend moves to the back and ends the pass, which limits a call to one. A
    // datagram whose resend fails is dropped, and the next overdue one is tried.
    while (!pending.empty() && SecondsSince(pending.front().sentTime) > kResendTime) {
        PendingDatagram d = std::move(pending.front());
        pending.pop_front();
        if (SendDatagram(d.socketId, d.address, d.port, d.bytes) >= 0) {
            d.sentTime = Now();
            pending.push_back(std::move(d));
            break;
        }
    }
}

void ReliableUdp_Reset() {
    S().sequence = 1;
    S().peers.clear();
    S().pending.clear();
}

// Counts unacknowledged acknowledgement lists as well as data.
int32_t ReliableUdp_PendingCount() { return static_cast<int32_t>(S().pending.size()); }
