// Packet framing over a stream: messages split over several reads, several
// messages in one read, unframed bytes, and headers that announce more than
// arrives or more than is trusted.
#include <fcntl.h>

#include <random>

#include "net/kx_socket.h"
#include "net/socket_layer.h"
#include "net/socket_table.h"
#include "net/net.h"
#include "ds/ds_helpers.h"
#include "net_fixture.h"

namespace {

// Drives kxSocket directly, without the pump or the slot table: a test writes to the peer end,
// calls ReadTcp and looks at which events came out.
class FramingTest : public NetEventsTest {
  protected:
    void SetUp() override {
        NetEventsTest::SetUp();
        socket_ = std::make_unique<kxSocket>(pair_.fd[0], kSocketTcp, false);
        socket_->AllocReadBuffer(65536);
        // Events carry this number as their id, though no slot of the table is filled for it.
        socket_->slotIndex = 7;
    }
    // StreamPair closes only the peer end, fd[1]; fd[0] is left to the socket built over it.
    StreamPair pair_;
    std::unique_ptr<kxSocket> socket_;
};

TEST_F(FramingTest, SplitMessageIsDeliveredOnceWholeWhenItsLastByteArrives) {
    const std::vector<uint8_t> whole = Framed({1, 2, 3, 4, 5, 6, 7, 8});
    // The frame is 12 header bytes and 8 of payload, 20 in all. The cut at 15 delivers the header
    // and three payload bytes, so the size is known but the message is incomplete.
    pair_.Write(std::vector<uint8_t>(whole.begin(), whole.begin() + 15));
    socket_->ReadTcp(nullptr);
    EXPECT_TRUE(SeenEvents().empty());
    pair_.Write(std::vector<uint8_t>(whole.begin() + 15, whole.end()));
    socket_->ReadTcp(nullptr);
    ASSERT_EQ(SeenEvents().size(), 1u);
    EXPECT_EQ(SeenEvents()[0].bytes, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(SeenEvents()[0].Number("type"), 3);
    EXPECT_EQ(SeenEvents()[0].Number("id"), 7);
    EXPECT_EQ(SeenEvents()[0].Number("size"), 8);
}

TEST_F(FramingTest, TwoMessagesInOneReadAreDeliveredInOrder) {
    std::vector<uint8_t> both = Framed({9, 9});
    const std::vector<uint8_t> second = Framed({1, 2, 3});
    // One write carries 14 + 15 = 29 bytes, and the single ReadTcp must go on to the second frame
    // after delivering the first.
    both.insert(both.end(), second.begin(), second.end());
    pair_.Write(both);
    socket_->ReadTcp(nullptr);
    ASSERT_EQ(SeenEvents().size(), 2u);
    EXPECT_EQ(SeenEvents()[0].bytes, (std::vector<uint8_t>{9, 9}));
    EXPECT_EQ(SeenEvents()[1].bytes, (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(FramingTest, AHeaderInPiecesWaitsForItsRest) {
    // A stream keeps no boundaries: the header may come in any pieces.
    const std::vector<uint8_t> whole = Framed({'h', 'i', '!'});
    // The cuts fall inside the magic (1), right behind it (4), inside the header size (6), before
    // the announced size (8) and one byte short of a full header (11).
    for (const size_t cut : {1u, 4u, 6u, 8u, 11u}) {
        // The socket is kept from cut to cut, so a byte left over from one round would spoil the
        // next; only the recorded events are cleared.
        SeenEvents().clear();
        pair_.Write(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
        socket_->ReadTcp(nullptr);
        EXPECT_TRUE(SeenEvents().empty()) << "cut " << cut;
        pair_.Write(std::vector<uint8_t>(whole.begin() + static_cast<std::ptrdiff_t>(cut), whole.end()));
        socket_->ReadTcp(nullptr);
        ASSERT_EQ(SeenEvents().size(), 1u) << "cut " << cut;
        EXPECT_EQ(SeenEvents()[0].bytes, (std::vector<uint8_t>{'h', 'i', '!'})) << "cut " << cut;
    }
}

TEST_F(FramingTest, ASteadyStreamInRandomPiecesKeepsItsFraming) {
    std::vector<uint8_t> stream;
    for (uint8_t i = 0; i < 200; ++i) {
        // Payloads run from 1 to 37 bytes and are filled with the message's number, so the final
        // loop checks order, length and content at once. Message 199, for example, has 1 + 199 %
        // 37 = 15 bytes.
        const std::vector<uint8_t> message = Framed(std::vector<uint8_t>(1 + i % 37, i));
        stream.insert(stream.end(), message.begin(), message.end());
    }
    // The fixed seed gives the same cuts in each run, so a failure can be repeated.
    std::mt19937 random(72);
    for (size_t at = 0; at < stream.size();) {
        // Pieces of 1 to 40 bytes meet frames of 13 to 49, so a piece may end within a header or a
        // payload, or join the end of one frame to the start of the next.
        const size_t n = std::min<size_t>(1 + random() % 40, stream.size() - at);
        pair_.Write(std::vector<uint8_t>(stream.begin() + static_cast<std::ptrdiff_t>(at),
                                         stream.begin() + static_cast<std::ptrdiff_t>(at + n)));
        at += n;
        socket_->ReadTcp(nullptr);
    }
    ASSERT_EQ(SeenEvents().size(), 200u);
    for (uint8_t i = 0; i < 200; ++i)
        ASSERT_EQ(SeenEvents()[i].bytes, std::vector<uint8_t>(1 + i % 37, i)) << "message " << int{i};
}

TEST_F(FramingTest, BytesThatCannotBeginAHeaderAreUnframedAtOnce) {
    // The magic's first three bytes, then a byte that breaks it; then the
    // magic whole with a wrong header size.
    for (const std::vector<uint8_t>& bytes :
         {std::vector<uint8_t>{0xDE, 0xC0, 0xAD, 0x00}, std::vector<uint8_t>{0xDE, 0xC0, 0xAD, 0xDE, 13, 0}}) {
        SeenEvents().clear();
        // The magic travels low byte first as DE C0 AD DE. The fourth byte 00 rules it out in the
        // first case, and the size 13 instead of 12 in the second; both are shorter than a header,
        // so waiting for 12 bytes would hold them back.
        pair_.Write(bytes);
        socket_->ReadTcp(nullptr);
        ASSERT_EQ(SeenEvents().size(), 1u);
        EXPECT_EQ(SeenEvents()[0].bytes, bytes);
    }
}

TEST_F(FramingTest, FourBytesAloneAreAnUnframedMessage) {
    // The first byte already differs from the magic's 0xDE, so these bytes are delivered although
    // a header would need eight more.
    pair_.Write({'a', 'b', 'c', 'd'});
    socket_->ReadTcp(nullptr);
    ASSERT_EQ(SeenEvents().size(), 1u);
    EXPECT_EQ(SeenEvents()[0].bytes, (std::vector<uint8_t>{'a', 'b', 'c', 'd'}));
}

TEST_F(FramingTest, LargeMessageGrowsTheReadAreaToItsAnnouncedSize) {
    // With its header the message takes 100,012 bytes, more than the 65,536 the fixture set aside.
    const std::vector<uint8_t> payload(100000, 0x5A);
    const std::vector<uint8_t> whole = Framed(payload);
    // A writer thread is not needed: the pair's buffer takes it in pieces.
    size_t sent = 0;
    // Writing and reading take turns on one thread: a write into a full pair would block with
    // nobody left to empty it.
    while (sent < whole.size()) {
        const ssize_t n = write(pair_.fd[1], whole.data() + sent, std::min<size_t>(16384, whole.size() - sent));
        ASSERT_GT(n, 0);
        sent += static_cast<size_t>(n);
        socket_->ReadTcp(nullptr);
    }
    socket_->ReadTcp(nullptr);
    ASSERT_EQ(SeenEvents().size(), 1u);
    EXPECT_EQ(SeenEvents()[0].bytes.size(), 100000u);
    EXPECT_GE(socket_->readBuffer.size(), 100012u);
}

TEST_F(FramingTest, UntrustedAnnouncedSizeSizesNothingAndIsNotDelivered) {
    // A header announcing 4 GB never sizes the read area, and its bytes are
    // not handed to the game as a message of that size.
    pair_.Write(Framed({1, 2}, 0xFFFFFFF0u));
    // The announced 0xFFFFFFF0 would be -16 as a signed 32-bit number, so a limit tested on signed
    // values alone would let it through.
    socket_->ReadTcp(nullptr);
    EXPECT_TRUE(SeenEvents().empty());
    EXPECT_LT(socket_->readBuffer.size(), 1000000u);
    // The refused header and its two bytes must be gone completely, or this next frame would be
    // read from the wrong place.
    pair_.Write(Framed({3}));
    socket_->ReadTcp(nullptr);
    ASSERT_EQ(SeenEvents().size(), 1u);
    EXPECT_EQ(SeenEvents()[0].bytes, (std::vector<uint8_t>{3}));
}

// A second run in the same process numbers its maps from the start again:
// the first network event of that run makes a map of its own and leaves
// the game's map that now has the last run's event-map id alone.
TEST_F(NetEventsTest, ASecondRunsFirstEventLeavesTheGamesMapOfTheOldIdAlone) {
    DS_FreeAll();
    Network_PostConnectResult(3, true, "127.0.0.1", 80);
    // The layer remembers the id of its event map between events, and that memory is what the
    // restart below puts to the test.
    const int32_t lastRuns = Network_EventMap();
    ASSERT_GE(lastRuns, 0);
    DS_FreeAll();
    // Without this the layer would still hold the old id, which the game's next map is about to
    // receive.
    Network_Shutdown();

    const int game = DSMap_Create();
    // A precondition of the test: with the numbering started again, the game's map really does get
    // the remembered id.
    ASSERT_EQ(game, lastRuns);
    DSMap_AddReal(game, "kept", 1);
    SeenEvents().clear();
    Network_PostConnectResult(3, true, "127.0.0.1", 80);
    EXPECT_NE(Network_EventMap(), game);
    ASSERT_NE(DSMap_Get(game), nullptr);
    KXValue key{};
    // The key is made a real before it becomes a string, so SetString replaces a well-formed
    // value.
    KXValue_SetReal(&key, 0);
    KXValue_SetString(&key, "kept");
    // The entry is still there, so the event was not written over a cleared game map.
    EXPECT_NE(DSMap_Get(game)->Find(key), nullptr);
    KXValue_Release(&key);
    ASSERT_EQ(SeenEvents().size(), 1u);
    EXPECT_EQ(SeenEvents()[0].Number("type"), 4);
    DS_FreeAll();
}

// The connect settings a game chose hold for its run only.
TEST(NetworkSettings, ShutDownBringsBackTheConnectSettingsOfProcessStart) {
    // Both values differ from the defaults, so a Shutdown that left them alone would be noticed.
    Network_Settings().connectTimeoutMs = 5;
    Network_Settings().nonBlockingConnect = true;
    Network_Shutdown();
    EXPECT_EQ(Network_Settings().connectTimeoutMs, NetworkSettings{}.connectTimeoutMs);
    EXPECT_FALSE(Network_Settings().nonBlockingConnect);
}

TEST_F(NetEventsTest, AnnouncedSizeGrowsTheReadAreaOnlyWithTheBytesThatArrive) {
    // A header that announces 60 MB reserves nothing for them: the area
    // follows what has come; a large message still arrives whole.
    StreamPair big;
    // No AllocReadBuffer is called here, so the size of the area comes from the reads alone.
    kxSocket claimed(big.fd[0], kSocketTcp, true);
    // 60 << 20 announces 62,914,560 bytes, of which three arrive.
    big.Write(Framed({1, 2, 3}, 60u << 20));
    claimed.ReadTcp(nullptr);
    EXPECT_TRUE(SeenEvents().empty());
    EXPECT_LE(claimed.readBuffer.size(), 4096u);

    StreamPair pair;
    kxSocket socket(pair.fd[0], kSocketTcp, true);
    const std::vector<uint8_t> payload(20000, 7);
    const std::vector<uint8_t> whole = Framed(payload);
    // The header goes first and alone: knowing that 20,000 bytes are due must not enlarge the area
    // yet.
    pair.Write(std::vector<uint8_t>(whole.begin(), whole.begin() + 12));
    socket.ReadTcp(nullptr);
    EXPECT_LE(socket.readBuffer.size(), 4096u);
    pair.Write(std::vector<uint8_t>(whole.begin() + 12, whole.end()));
    // A single ReadTcp has to take in all 20,000 bytes, growing the area past 4,096 as they come.
    socket.ReadTcp(nullptr);
    ASSERT_EQ(SeenEvents().size(), 1u);
    EXPECT_EQ(SeenEvents()[0].bytes, payload);
}

// The second argument of Framed is the size the header claims. Three bytes announced as 4 are
// refused, announced as 2 they give a payload of 2 and the spare byte is ignored. Bytes without a
// header pass whole, and an empty payload is accepted.
TEST(PacketUnwrap, HeaderBeyondTheReceivedBytesIsRefused) {
    struct Case {
        std::vector<uint8_t> bytes;
        bool accepted;
        int32_t payloadSize;
    } cases[] = {
        {Framed({1, 2, 3}), true, 3}, {Framed({1, 2, 3}, 4), false, 0}, {Framed({1, 2, 3}, 2), true, 2},
        {{1, 2, 3}, true, 3},         {Framed({}, 0), true, 0},
    };
    for (const Case& c : cases) {
        const uint8_t* payload = nullptr;
        // No case expects -1, so an accepted packet whose size was left unset fails the check.
        int32_t size = -1;
        EXPECT_EQ(Packet_Unwrap(c.bytes.data(), static_cast<int32_t>(c.bytes.size()), &payload, &size), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(size, c.payloadSize);
        }
    }
}

TEST_F(NetEventsTest, EmptyDatagramsAndOverstatedHeadersRaiseNoEventAndHoldNothingBack) {
    // A datagram pair keeps message boundaries: each write is one packet, and none is completed by
    // the next.
    int fd[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_DGRAM, 0, fd), 0);
    kxSocket s(fd[0], kSocketUdp, false);
    s.AllocReadBuffer(65536);
    // A read of zero bytes ends a stream, but here it is just an empty datagram, and reading must
    // go on past it.
    ASSERT_EQ(write(fd[1], "", 0), 0);
    // Fourteen bytes arrive while the header claims 500 of payload.
    const std::vector<uint8_t> bad = Framed({1, 2}, 500);
    ASSERT_EQ(write(fd[1], bad.data(), bad.size()), static_cast<ssize_t>(bad.size()));
    const std::vector<uint8_t> good = Framed({4, 5});
    ASSERT_EQ(write(fd[1], good.data(), good.size()), static_cast<ssize_t>(good.size()));
    // One call works through all three datagrams, and only the last raises an event.
    s.ReadUdp();
    ASSERT_EQ(SeenEvents().size(), 1u);
    EXPECT_EQ(SeenEvents()[0].bytes, (std::vector<uint8_t>{4, 5}));
    close(fd[1]);
}

TEST(HexDump, RowsOfSixteenBytes) {
    std::vector<uint8_t> bytes(18);
    // The bytes run from 'A' to 'R', 18 in all: one full row and a second of two.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>('A' + i);
    bytes[1] = '-';
    const std::string text = Network_HexDumpText(bytes.data(), static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(text.substr(0, 18), "00000000 ::  41 2d");
    // The '-' appears as 2d among the hex digits but as a dot in the text column.
    EXPECT_NE(text.find("\t A . C"), std::string::npos);
    // The second row starts at offset 0x10 = 16, and its text follows the two bytes without
    // padding for the fourteen absent ones.
    EXPECT_NE(text.find("00000010 ::  51 52\t Q R\n"), std::string::npos);
}

TEST(SocketSlots, LowestFreeSlotIsTakenAndTheTableFills) {
    Network_InitSocketTable();
    EXPECT_EQ(Network_AllocSocketSlot(), 0);
    EXPECT_EQ(Network_AllocSocketSlot(), 1);
    EXPECT_EQ(Network_AllocSocketSlot(), 2);
    // Freeing 1 leaves a gap below the highest used slot: the next request fills it, and the one
    // after goes on at 3.
    Network_DestroySocket(1);
    EXPECT_EQ(Network_AllocSocketSlot(), 1);
    EXPECT_EQ(Network_AllocSocketSlot(), 3);
    for (int i = 4; i < kSocketSlotCount; ++i) ASSERT_EQ(Network_AllocSocketSlot(), i);
    // A full table answers -1 and not a slot number, so callers have to check for it.
    EXPECT_EQ(Network_AllocSocketSlot(), -1);
    // Numbers past either end of the table give null, just as an unused slot does.
    EXPECT_EQ(Network_UsedSlot(1024), nullptr);
    EXPECT_EQ(Network_UsedSlot(-1), nullptr);
    Network_InitSocketTable();
    EXPECT_EQ(Network_UsedSlot(0), nullptr);
}

}  // namespace
