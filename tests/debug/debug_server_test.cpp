// The debug server's connection over loopback: a service pass asked for
// while a request is being handled (a long watch makes the interpreter ask
// for one) reads nothing, so the connection cannot change under the request.
#include "debug/debug_server.h"
#include "debug/debug_wire.h"
#include "net/kx_socket.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

// A debugger answers the greeting as any client of the network layer does.
static_assert(kHandshakeAnswer1 == kAnswerWord1 && kHandshakeAnswer2 == kAnswerWord2);
static_assert(kHandshakeConfirm1 == kConfirmWord1 && kHandshakeConfirm2 == kConfirmWord2);

std::vector<uint8_t> Request(uint32_t command) {
    DebugWriter w;
    w.U32(kDebugMagic);
    w.U32(kDebugRequestHeaderSize);
    w.U32(16);
    w.U32(command);
    return w.Bytes();
}

class DebugServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The system picks a free port; the server tries it and the next four.
        int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        socklen_t len = sizeof addr;
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(probe);
        int port = ntohs(addr.sin_port);
        ASSERT_TRUE(server_.Create(&port));

        client_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Every send leaves at once: the test hands bytes over between passes.
        const int on = 1;
        ::setsockopt(client_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        addr.sin_port = htons(static_cast<uint16_t>(server_.Port()));
        ASSERT_EQ(::connect(client_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        server_.Process();
        char greeting[sizeof kDebugGreeting];
        ASSERT_EQ(::recv(client_, greeting, sizeof greeting, MSG_WAITALL), static_cast<ssize_t>(sizeof greeting));
        const uint32_t answer[4] = {kHandshakeAnswer1, kHandshakeAnswer2, 16, 0};
        Send(answer, sizeof answer);
        server_.Process();
        ASSERT_TRUE(server_.HasClient());
    }
    void TearDown() override {
        if (client_ >= 0) ::close(client_);
    }
    void Send(const void* data, size_t size) const {
        ASSERT_EQ(::send(client_, data, size, 0), static_cast<ssize_t>(size));
    }
    DbgServer server_{false};
    int client_ = -1;
};

TEST_F(DebugServerTest, ServicePassAskedForWhileARequestRunsReadsNothing) {
    std::vector<uint32_t> handled;
    int gone = 0;
    server_.onDisconnected = [&] { ++gone; };
    server_.onPacket = [&](const std::vector<uint8_t>& packet) {
        uint32_t command;
        std::memcpy(&command, packet.data() + 12, 4);
        handled.push_back(command);
        if (command != 10) return;
        // While the first request runs, the next one and then bytes that
        // are no request arrive, and the handler asks for a service pass.
        const std::vector<uint8_t> next = Request(11);
        Send(next.data(), next.size());
        Send("garbage, not a request", 22);
        server_.Process();
        EXPECT_TRUE(server_.HasClient());
        EXPECT_EQ(handled.size(), 1u);
    };
    const std::vector<uint8_t> first = Request(10);
    Send(first.data(), first.size());
    server_.Process();
    // The next pass takes the second request, then drops the connection.
    server_.Process();
    EXPECT_EQ(handled, (std::vector<uint32_t>{10, 11}));
    EXPECT_FALSE(server_.HasClient());
    EXPECT_EQ(gone, 1);
}

// A flood of requests is served a bounded share a pass; a client that sends
// requests but never reads their replies has them queued without waiting,
// up to the queue's bound, and is then dropped.
TEST_F(DebugServerTest, AFloodIsServedAShareAPassAndAClientThatNeverReadsIsDropped) {
    int gone = 0;
    int handled = 0;
    std::vector<uint8_t> reply(1024, 0xAB);
    server_.onDisconnected = [&] { ++gone; };
    server_.onPacket = [&](const std::vector<uint8_t>&) {
        ++handled;
        server_.Send(reply.data(), reply.size());
    };
    std::vector<uint8_t> flood;
    for (int i = 0; i < 200; ++i) {
        const std::vector<uint8_t> one = Request(11);
        flood.insert(flood.end(), one.begin(), one.end());
    }
    Send(flood.data(), flood.size());
    std::vector<int> perPass;
    for (int pass = 0; pass < 4; ++pass) {
        const int before = handled;
        server_.Process();
        perPass.push_back(handled - before);
    }
    EXPECT_EQ(perPass, (std::vector<int>{kDebugRequestsPerPass, kDebugRequestsPerPass, kDebugRequestsPerPass, 8}));

    // Replies of a megabyte that the client never reads.
    reply.assign(1u << 20, 0xCD);
    for (int i = 0; i < 40; ++i) {
        const std::vector<uint8_t> one = Request(11);
        Send(one.data(), one.size());
    }
    for (int pass = 0; pass < 10 && server_.HasClient(); ++pass) {
        server_.Process();
        EXPECT_LE(server_.QueuedBytes(), kDebugSendQueueLimit + reply.size());
    }
    EXPECT_FALSE(server_.HasClient());
    EXPECT_EQ(gone, 1);
    EXPECT_LT(handled, 200 + 40);
}

}  // namespace
