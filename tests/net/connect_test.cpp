// Connecting on loopback with the connect completed by the per-frame pump:
// the server greets, the client answers, both sides report; a refused
// connect reports failure.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "net/kx_server.h"
#include "net/net.h"
#include "net/net_builtins.h"
#include "net/socket_layer.h"
#include "net/socket_table.h"
#include "net_fixture.h"

namespace {

// Server and client share this process and one thread, so each Network_Update moves both ends on,
// and the events of both land in the same SeenEvents list. Tests tell them apart by slot number.
class ConnectTest : public NetEventsTest {
  protected:
    void SetUp() override {
        NetEventsTest::SetUp();
        Network_InitSocketTable();
        // With this set, Connect only starts the attempt; its outcome comes later as a type 4
        // event out of Network_Update.
        Network_Settings().nonBlockingConnect = true;
        Network_Settings().connectTimeoutMs = 5000;
    }
    void TearDown() override {
        // The network goes down while the recorder is still installed; only then do the settings
        // return to their defaults and the base class restore the saved host.
        Network_Shutdown();
        Network_Settings() = NetworkSettings();
        NetEventsTest::TearDown();
    }
    // A server in a slot on a free port; returns the port.
    int32_t OpenServer(bool raw) {
        // A random port from 20000 to 49999 keeps runs on one machine from asking for the same
        // one; a port already taken costs one of the 50 tries.
        std::mt19937 random(std::random_device{}());
        // The slot is taken once, before the tries. In a fresh table the server therefore holds
        // slot 0 and the client made after it slot 1.
        const int32_t id = Network_AllocSocketSlot();
        for (int attempt = 0; attempt < 50; ++attempt) {
            const int32_t port = 20000 + static_cast<int32_t>(random() % 30000);
            auto server = std::make_unique<kxServer>(raw);
            if (server->Open(kSocketTcp, port, 4, false) != 0) continue;
            server->SetSlot(id);
            Network_Slot(id).server = std::move(server);
            serverId_ = id;
            return port;
        }
        ADD_FAILURE() << "no free port";
        return 0;
    }
    int32_t NewClient() {
        const int32_t id = Network_AllocSocketSlot();
        Network_Slot(id).socket = std::make_unique<kxSocket>(kSocketTcp);
        // Events name a socket by this number, so it has to match the slot the socket sits in.
        Network_Slot(id).socket->slotIndex = id;
        Network_Slot(id).socket->AllocReadBuffer(65536);
        return id;
    }
    // Pumps until an event of the type arrives (at most five seconds).
    const SeenEvent* PumpUntil(int type) {
        // The search covers the whole list on each pass, so an event recorded before the call is
        // found too, and the first of its type wins. The pointer leads into a vector that later
        // events may reallocate: read what is needed from it before pumping again.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            Network_Update();
            for (const SeenEvent& e : SeenEvents())
                if (e.Number("type") == type) return &e;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return nullptr;
    }
    int32_t serverId_ = -1;
};

TEST_F(ConnectTest, PumpCompletesTheConnectAndTheHandshake) {
    const int32_t port = OpenServer(false);
    const int32_t client = NewClient();
    // Zero means only that the connect is under way; success is known from the event below.
    EXPECT_EQ(Network_Slot(client).socket->Connect("localhost", port), 0);
    const SeenEvent* result = PumpUntil(4);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Number("succeeded"), 1);
    EXPECT_EQ(result->Number("socket"), client);
    EXPECT_EQ(result->keys.at("ip"), "127.0.0.1");
    const SeenEvent* accepted = PumpUntil(1);
    ASSERT_NE(accepted, nullptr);
    // In a connect event "id" is the server's slot and "socket" that of the accepted connection: 2
    // here, after the server in 0 and the client in 1.
    EXPECT_EQ(accepted->Number("id"), serverId_);
    EXPECT_EQ(accepted->Number("socket"), 2);
}

TEST_F(ConnectTest, RawServerConnectsAtTheAcceptAndSeesTheClientGo) {
    const int32_t port = OpenServer(true);
    const int32_t client = NewClient();
    EXPECT_EQ(Network_Slot(client).socket->ConnectRaw("127.0.0.1", port), 0);
    // Neither side exchanges a greeting in raw mode, so the connect result and the accept event
    // need no handshake first.
    ASSERT_NE(PumpUntil(4), nullptr);
    const SeenEvent* accepted = PumpUntil(1);
    ASSERT_NE(accepted, nullptr);
    // Copied out now, because the next PumpUntil may move the event it is read from.
    const double clientSlot = accepted->Number("socket");
    // Only the client's end is destroyed; the server has to notice by itself that the stream has
    // ended.
    Network_DestroySocket(client);
    const SeenEvent* gone = PumpUntil(2);
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->Number("socket"), clientSlot);
    // By the time the type 2 event has been seen, the slot of the accepted connection has been
    // given up as well.
    EXPECT_EQ(Network_UsedSlot(static_cast<int32_t>(clientSlot)), nullptr);
}

TEST_F(ConnectTest, RefusedConnectReportsFailure) {
    // The server is opened just to find a port that can be bound.
    const int32_t port = OpenServer(false);
    // The port is free again once its server is gone: nobody listens there.
    Network_DestroySocket(serverId_);
    const int32_t client = NewClient();
    const int32_t started = Network_Slot(client).socket->ConnectRaw("127.0.0.1", port);
    // A refusal on loopback can come back from the connect call itself or later through the pump;
    // both ways must leave the socket without a handle.
    if (started != 0) {
        // The system may refuse at once: the connect fails without a handle.
        EXPECT_LT(started, 0);
        EXPECT_EQ(Network_Slot(client).socket->handle, kNoHandle);
        return;
    }
    const SeenEvent* result = PumpUntil(4);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Number("succeeded"), 0);
    EXPECT_EQ(Network_Slot(client).socket->handle, kNoHandle);
}

TEST_F(ConnectTest, BlockingConnectToTheGamesOwnServerCompletes) {
    // Nothing pumps in this test. The accept event must be there when Connect returns, so a
    // blocking connect has to serve the game's own server while it waits, or the two would wait
    // for each other on one thread.
    Network_Settings().nonBlockingConnect = false;
    const int32_t port = OpenServer(false);
    const int32_t client = NewClient();
    EXPECT_EQ(Network_Slot(client).socket->Connect("127.0.0.1", port), 0);
    ASSERT_FALSE(SeenEvents().empty());
    EXPECT_EQ(SeenEvents()[0].Number("type"), 1);
}

// The game's side of a server that greets each client in its connect event.
void GreetInTheConnectEvent(int subtype, int mapId) {
    // Recording comes first, so that back() is the event being handled.
    RecordEvent(subtype, mapId);
    const SeenEvent& seen = SeenEvents().back();
    if (seen.Number("type") != 1) return;
    const uint8_t hello[] = {'h', 'i'};
    // Sent from inside the server's connect event, these two bytes follow the handshake so closely
    // that the client may read both together.
    Network_SlotSocket(static_cast<int32_t>(seen.Number("socket")))->SendPacket(hello, 2);
}

TEST_F(ConnectTest, DataRightBehindTheConfirmationIsTheConnectionsFirstMessage) {
    // The fixture's TearDown restores the whole host, so this replacement lasts for one test.
    Net_Host().performAsyncEvent = GreetInTheConnectEvent;
    const int32_t port = OpenServer(false);
    const int32_t client = NewClient();
    EXPECT_EQ(Network_Slot(client).socket->Connect("127.0.0.1", port), 0);
    const SeenEvent* result = PumpUntil(4);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Number("succeeded"), 1);
    const SeenEvent* data = PumpUntil(3);
    ASSERT_NE(data, nullptr);
    // The id is the client's slot: the data was received on the connecting side, and whole, with
    // nothing lost to the handshake.
    EXPECT_EQ(data->Number("id"), client);
    EXPECT_EQ(data->bytes, (std::vector<uint8_t>{'h', 'i'}));
}

TEST_F(ConnectTest, AConfirmationStillShortWhenTheStepExpiresFailsTheConnect) {
    // A peer server of the test's own: it greets, takes the answer and
    // sends half a confirmation.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0, so the system picks a free one at bind and getsockname reads it back.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    socklen_t len = sizeof a;
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len), 0);
    // Short enough for the step to expire well inside the five seconds that PumpUntil allows.
    Network_Settings().connectTimeoutMs = 200;
    const int32_t client = NewClient();
    ASSERT_EQ(Network_Slot(client).socket->Connect("127.0.0.1", ntohs(a.sin_port)), 0);
    // The system completes the connection from the listen backlog, so this accept can follow
    // Connect on the same thread.
    const int peer = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(peer, 0);
    ASSERT_EQ(::send(peer, kGreeting, kGreetingSize, 0), kGreetingSize);
    uint8_t answer[16];
    size_t got = 0;
    // The client answers only while it is pumped, so the read must not block: a waiting recv would
    // stop the very pump that sends the 16 bytes.
    for (int pass = 0; pass < 1000 && got < sizeof answer; ++pass) {
        Network_Update();
        const ssize_t n = ::recv(peer, answer + got, sizeof answer - got, MSG_DONTWAIT);
        if (n > 0) got += static_cast<size_t>(n);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(got, sizeof answer);
    const uint8_t half[6] = {0x77, 0x1A, 0xFF, 0xC0, 0x4D, 0x0A};
    // The peer stays open after these six bytes, so the failure comes from the time limit and not
    // from the end of the stream.
    ASSERT_EQ(::send(peer, half, sizeof half, 0), 6);
    const SeenEvent* result = PumpUntil(4);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Number("succeeded"), 0);
    ::close(peer);
    ::close(listener);
}

}  // namespace
