// Reliable UDP: datagrams of a reliable socket carry {CRC-32 of the rest,
// kind, sequence number}; the sender keeps each one until the peer
// acknowledges it and sends it again meanwhile; the receiver drops damaged
// datagrams and duplicates and acknowledges the rest about once a second.
// One sequence counter, peer list and pending list serve every socket.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/host_table.h"
#include <vector>

enum ReliableKind : uint32_t { kReliablePlain = 0, kReliableData = 1, kReliableAck = 2 };

// The socket layer the reliable layer sends through; app-independent so
// that tests can watch the datagrams.
// clang-format off
#define DRAVIK_RELIABLE_UDP_IO_ENTRIES(ENTRY)                                                                        \
    /* Sends bytes as they are to host:port through the socket of a slot; */                                         \
    /* the datagram's length or a negative code. */                                                                  \
    ENTRY(sendRaw, int32_t (*)(int32_t socketId, const char* host, int32_t port, const uint8_t* data, int32_t size)) \
    /* Microsecond clock. */                                                                                         \
    ENTRY(now, int64_t (*)())
// clang-format on
struct ReliableUdpIo {
    DRAVIK_RELIABLE_UDP_IO_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "ReliableUdpIo.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(ReliableUdpIo, DRAVIK_RELIABLE_UDP_IO_ENTRIES)
};
ReliableUdpIo& ReliableUdp_Io();

// The reliable path of network_send_udp: the payload size sent, or a negative code.
int32_t ReliableUdp_Send(int32_t socketId, const char* host, int32_t port, const uint8_t* data, int32_t size);
// A datagram of a reliable socket: the payload to deliver, or none.
std::optional<std::vector<uint8_t>> ReliableUdp_Receive(int32_t socketId, const uint8_t* data, int32_t size,
                                                        const std::string& host, int32_t port);
// Acknowledgements due and at most one resend; once a frame.
void ReliableUdp_Update();
// Forgets every peer and pending datagram and restarts the sequence (tests).
void ReliableUdp_Reset();
int32_t ReliableUdp_PendingCount();

// Builds a whole datagram of a kind: head (CRC filled in) and body.
std::vector<uint8_t> ReliableUdp_Build(uint32_t kind, uint32_t sequence, const uint8_t* body, int32_t size);
