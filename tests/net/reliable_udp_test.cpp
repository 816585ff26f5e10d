// Reliable UDP between two simulated peers: sequence numbers, duplicates,
// damaged datagrams, acknowledgements and resends, with a clock the test moves.
#include "net/reliable_udp.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/checksums.h"

namespace {

struct Sent {
    int32_t socketId;
    std::string host;
    int32_t port;
    std::vector<uint8_t> bytes;
};

// The list is shared by every test, so a test clears it before a step whose datagrams it wants to
// count from index 0.
std::vector<Sent>& Wire() {
    static std::vector<Sent> wire;
    return wire;
}
// Counts microseconds: a step of 1100000 is 1.1 seconds. Time moves only when a test changes it.
int64_t g_Now = 0;

// Reports the whole datagram as sent. ReliableUdp_Send still returns the payload length, 3 in the
// test below, and not the 15 bytes that arrive here.
int32_t Capture(int32_t socketId, const char* host, int32_t port, const uint8_t* data, int32_t size) {
    Wire().push_back({socketId, host, port, std::vector<uint8_t>(data, data + size)});
    return size;
}

// Copies the bytes instead of casting the pointer, so any offset works whatever its alignment. The
// caller must make sure that at + 4 lies within the buffer.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

class ReliableUdpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = ReliableUdp_Io();
        ReliableUdp_Io().sendRaw = Capture;
        ReliableUdp_Io().now = [] { return g_Now; };
        // Sequence numbers and pending datagrams live outside the fixture. Without this reset the
        // tests that expect their first send to be number 1 would depend on the order they run in.
        ReliableUdp_Reset();
        Wire().clear();
        g_Now = 1000000;
    }
    void TearDown() override {
        ReliableUdp_Io() = saved_;
        ReliableUdp_Reset();
    }
    ReliableUdpIo saved_;
};

TEST_F(ReliableUdpTest, HeadCarriesTheUninvertedCrc32OfTheRest) {
    Crc32InitTable();
    // The usual CRC-32 of this text is 0xCBF43926; leaving out the final inversion gives its
    // complement, 0x340BC6D9.
    EXPECT_EQ(Crc32OfBuffer("123456789", 9), 0x340BC6D9u);
    const uint8_t body[] = {'h', 'i'};
    const std::vector<uint8_t> d = ReliableUdp_Build(kReliableData, 42, body, 2);
    // Four bytes each for checksum, kind and sequence number, then the two body bytes: 12 + 2 =
    // 14. The checksum covers the 10 bytes after itself.
    ASSERT_EQ(d.size(), 14u);
    EXPECT_EQ(U32(d, 0), Crc32OfBuffer(d.data() + 4, 10));
    EXPECT_EQ(U32(d, 8), 42u);
}

TEST_F(ReliableUdpTest, SendReceiveAcknowledgeAndDropDuplicates) {
    const uint8_t payload[] = {1, 2, 3};
    EXPECT_EQ(ReliableUdp_Send(0, "127.0.0.1", 5000, payload, 3), 3);
    ASSERT_EQ(Wire().size(), 1u);
    // A copy, because the wire is cleared further down while these bytes are still needed.
    const std::vector<uint8_t> datagram = Wire()[0].bytes;
    EXPECT_EQ(U32(datagram, 4), kReliableData);
    EXPECT_EQ(U32(datagram, 8), 1u);
    EXPECT_EQ(ReliableUdp_PendingCount(), 1);

    // The receiving side (socket 1) hands the payload on once.
    auto first = ReliableUdp_Receive(1, datagram.data(), static_cast<int32_t>(datagram.size()), "127.0.0.1", 6000);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(ReliableUdp_Receive(1, datagram.data(), static_cast<int32_t>(datagram.size()), "127.0.0.1", 6000));

    // A damaged copy is dropped on the CRC check.
    std::vector<uint8_t> damaged = datagram;
    damaged.back() ^= 0xFF;
    EXPECT_FALSE(ReliableUdp_Receive(1, damaged.data(), static_cast<int32_t>(damaged.size()), "127.0.0.1", 6000));

    // After more than a second the receiver acknowledges sequence 1.
    Wire().clear();
    // Long enough for the acknowledgement but short of the three seconds after which data is
    // resent, so exactly one datagram is expected on the wire.
    g_Now += 1100000;
    ReliableUdp_Update();
    ASSERT_EQ(Wire().size(), 1u);
    const std::vector<uint8_t> ack = Wire()[0].bytes;
    EXPECT_EQ(U32(ack, 4), kReliableAck);
    // The 12-byte head is followed by one 4-byte number for each datagram acknowledged, here just
    // number 1.
    ASSERT_EQ(ack.size(), 16u);
    EXPECT_EQ(U32(ack, 12), 1u);
    EXPECT_EQ(ReliableUdp_PendingCount(), 2);  // the data and the acknowledgement datagram

    // The sender takes the acknowledgement: its data datagram is no longer pending.
    EXPECT_FALSE(ReliableUdp_Receive(0, ack.data(), static_cast<int32_t>(ack.size()), "127.0.0.1", 5000));
    EXPECT_EQ(ReliableUdp_PendingCount(), 1);
}

TEST_F(ReliableUdpTest, UnacknowledgedDatagramIsSentAgainOneAFrameAfterThreeSeconds) {
    const uint8_t a[] = {7};
    ReliableUdp_Send(0, "127.0.0.1", 5000, a, 1);
    ReliableUdp_Send(0, "127.0.0.1", 5000, a, 1);
    Wire().clear();
    // At 2.9 seconds nothing is due; the next step makes it 3.1 and both datagrams are overdue.
    // Each update resends just one, oldest first, and a resend restarts its wait, so the third
    // update at the same time sends nothing.
    g_Now += 2900000;
    ReliableUdp_Update();
    EXPECT_TRUE(Wire().empty());
    g_Now += 200000;
    ReliableUdp_Update();
    ASSERT_EQ(Wire().size(), 1u);
    EXPECT_EQ(U32(Wire()[0].bytes, 8), 1u);
    ReliableUdp_Update();
    ASSERT_EQ(Wire().size(), 2u);
    EXPECT_EQ(U32(Wire()[1].bytes, 8), 2u);
    ReliableUdp_Update();
    EXPECT_EQ(Wire().size(), 2u);
}

TEST_F(ReliableUdpTest, ShortAndUnknownDatagramsAreDiscarded) {
    const uint8_t tiny[] = {1, 2, 3};
    EXPECT_FALSE(ReliableUdp_Receive(1, tiny, 3, "h", 1));
    // Built with a correct checksum, so it is the unknown kind 9 that gets it refused.
    const std::vector<uint8_t> unknown = ReliableUdp_Build(9, 5, tiny, 3);
    EXPECT_FALSE(ReliableUdp_Receive(1, unknown.data(), static_cast<int32_t>(unknown.size()), "h", 1));
    const std::vector<uint8_t> plain = ReliableUdp_Build(kReliablePlain, 0, tiny, 3);
    auto got = ReliableUdp_Receive(1, plain.data(), static_cast<int32_t>(plain.size()), "h", 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->size(), 3u);
}

TEST_F(ReliableUdpTest, AFullRingIsAcknowledgedBeforeAnyNumberIsOverwritten) {
    for (uint32_t seq = 1; seq <= 600; ++seq) {
        const std::vector<uint8_t> d = ReliableUdp_Build(kReliableData, seq, nullptr, 0);
        // An empty payload still counts as a delivery, unlike the empty result of a dropped
        // datagram.
        ASSERT_TRUE(ReliableUdp_Receive(1, d.data(), static_cast<int32_t>(d.size()), "p", 9));
    }
    std::vector<uint32_t> acknowledged;
    // Gathers the numbers already acknowledged while receiving, before the final update flushes
    // the rest.
    for (const Sent& s : Wire())
        for (size_t at = 12; at + 4 <= s.bytes.size(); at += 4) acknowledged.push_back(U32(s.bytes, at));
    g_Now += 2000000;
    // Cleared after the first gathering, so that no number is counted twice.
    Wire().clear();
    ReliableUdp_Update();
    for (const Sent& s : Wire())
        if (U32(s.bytes, 4) == kReliableAck)
            for (size_t at = 12; at + 4 <= s.bytes.size(); at += 4) acknowledged.push_back(U32(s.bytes, at));
    // Exactly 600 entries in rising order means that no number was lost, repeated or moved.
    ASSERT_EQ(acknowledged.size(), 600u);
    for (uint32_t seq = 1; seq <= 600; ++seq) EXPECT_EQ(acknowledged[seq - 1], seq);
}

}  // namespace
