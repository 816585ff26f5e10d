// The network layer under numbers, hostile and slow peers and restarts, with
// peers of the test's own on the loopback address: clients that reset before
// their greeting, more clients than select() could watch, a server restarted
// over connections in TIME-WAIT, a peer that stops reading, and floods.
// Everything is counted (pump passes, bytes, events), never timed.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "net/kx_server.h"
#include "net/let_go.h"
#include "net/net.h"
#include "net/net_builtins.h"
#include "net/socket_layer.h"
#include "net/socket_table.h"
#include "net/wire.h"
#include "net_fixture.h"

namespace {

// A peer socket connected to 127.0.0.1:port (blocking connect), or -1.
int PeerConnect(int32_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Closes with a reset rather than a farewell (SO_LINGER on, 0 seconds).
void PeerReset(int fd) {
    linger l{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    ::close(fd);
}

// Reads what the peer has waiting, without waiting.
std::vector<uint8_t> PeerDrain(int fd) {
    std::vector<uint8_t> out;
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n <= 0) break;
        out.insert(out.end(), chunk, chunk + n);
    }
    return out;
}

size_t ResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return static_cast<size_t>(std::stoull(line.substr(6))) * 1024;
    return 0;
}

class NetLoadTest : public NetEventsTest {
  protected:
    void SetUp() override {
        NetEventsTest::SetUp();
        Network_InitSocketTable();
    }
    void TearDown() override {
        Network_Shutdown();
        Network_Settings() = NetworkSettings();
        NetEventsTest::TearDown();
    }
    // A server in a slot on a free port (the port is returned), or 0.
    int32_t OpenServer(bool raw, int32_t maxClients, int32_t port = 0) {
        std::mt19937 random(std::random_device{}());
        for (int attempt = 0; attempt < 50; ++attempt) {
            const int32_t tryPort = port != 0 ? port : 20000 + static_cast<int32_t>(random() % 30000);
            auto server = std::make_unique<kxServer>(raw);
            if (server->Open(kSocketTcp, tryPort, maxClients, false) == 0) {
                serverId_ = Network_AllocSocketSlot();
                server->SetSlot(serverId_);
                Network_Slot(serverId_).server = std::move(server);
                return tryPort;
            }
            if (port != 0) return 0;
        }
        return 0;
    }
    kxServer& Server() { return *Network_Slot(serverId_).server; }
    int CountEvents(int type) const {
        return static_cast<int>(std::count_if(SeenEvents().begin(), SeenEvents().end(),
                                              [&](const SeenEvent& e) { return e.Number("type") == type; }));
    }
    // Pumps until `done` holds; false after 2,000 passes.
    template <typename F>
    bool PumpUntil(F done) {
        for (int pass = 0; pass < 2000; ++pass) {
            if (done()) return true;
            Network_Update();
            if (pass % 50 == 49) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    int32_t serverId_ = -1;
};

TEST_F(NetLoadTest, ClientsResetBeforeTheirGreetingGiveBackTheirPlaces) {
    const int32_t port = OpenServer(false, 8);
    ASSERT_NE(port, 0);
    // Two groups of four (the listen backlog holds five), each reset before
    // the server takes it; one accept a pass: each is taken and let go.
    for (int group = 0; group < 2; ++group) {
        for (int i = 0; i < 4; ++i) {
            const int fd = PeerConnect(port);
            ASSERT_GE(fd, 0);
            PeerReset(fd);
        }
        for (int pass = 0; pass < 20; ++pass) Network_Update();
    }
    EXPECT_EQ(Server().ClientCount(), 0);
    int usedSlots = 0;
    for (int32_t i = 0; i < kSocketSlotCount; ++i) usedSlots += Network_Slot(i).used ? 1 : 0;
    EXPECT_EQ(usedSlots, 1);  // the server alone

    // The next client is greeted, not refused.
    const int fd = PeerConnect(port);
    ASSERT_GE(fd, 0);
    std::vector<uint8_t> got;
    ASSERT_TRUE(PumpUntil([&] {
        const std::vector<uint8_t> more = PeerDrain(fd);
        got.insert(got.end(), more.begin(), more.end());
        return got.size() >= 18;
    }));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(got.data())), kGreeting);
    EXPECT_EQ(Server().ClientCount(), 1);
    ::close(fd);
}

TEST_F(NetLoadTest, ElevenHundredClientsAreAllReadAndReleased) {
    Network_RaiseOpenFileLimit();
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    EXPECT_EQ(limit.rlim_cur, limit.rlim_max);
    // A thousand peers and their thousand accepted ends share this process:
    // the server's handles go far past 1,024.
    ASSERT_GE(limit.rlim_cur, 2200u) << "the hard open-file limit is too low for this test";
    const int32_t port = OpenServer(true, 1014);
    ASSERT_NE(port, 0);
    int total = 0;
    for (const int wave : {1000, 100}) {
        SeenEvents().clear();
        std::vector<int> peers;
        for (int i = 0; i < wave; ++i) {
            const int fd = PeerConnect(port);
            ASSERT_GE(fd, 0) << "peer " << i;
            peers.push_back(fd);
            Network_Update();
        }
        ASSERT_TRUE(PumpUntil([&] { return CountEvents(1) == wave; })) << CountEvents(1);
        SocketHandle highest = -1;
        for (int32_t i = 0; i < kSocketSlotCount; ++i)
            if (Network_Slot(i).used && Network_Slot(i).socket)
                highest = std::max(highest, Network_Slot(i).socket->handle);
        if (wave == 1000) {
            EXPECT_GE(highest, 1024);
        }
        for (int i = 0; i < wave; ++i) {
            uint8_t word[4];
            Wire_WriteU32(word, static_cast<uint32_t>(i));
            ASSERT_EQ(::send(peers[static_cast<size_t>(i)], word, 4, 0), 4);
        }
        ASSERT_TRUE(PumpUntil([&] { return CountEvents(3) == wave; })) << CountEvents(3);
        std::set<uint32_t> heard;
        for (const SeenEvent& e : SeenEvents())
            if (e.Number("type") == 3 && e.bytes.size() == 4) heard.insert(Wire_ReadU32(e.bytes.data()));
        EXPECT_EQ(heard.size(), static_cast<size_t>(wave));
        for (int fd : peers) ::close(fd);
        ASSERT_TRUE(PumpUntil([&] { return CountEvents(2) == wave; })) << CountEvents(2);
        EXPECT_EQ(Server().ClientCount(), 0);
        int usedSlots = 0;
        for (int32_t i = 0; i < kSocketSlotCount; ++i) usedSlots += Network_Slot(i).used ? 1 : 0;
        EXPECT_EQ(usedSlots, 1);
        total += wave;
    }
    EXPECT_EQ(total, 1100);
}

TEST_F(NetLoadTest, ARestartedServerBindsOverConnectionsInTimeWait) {
    const int32_t port = OpenServer(true, 4);
    ASSERT_NE(port, 0);
    const int fd = PeerConnect(port);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(PumpUntil([&] { return CountEvents(1) == 1; }));
    const int32_t client = static_cast<int32_t>(SeenEvents().front().Number("socket"));
    // The server's side closes first, so its end of the connection waits
    // out TIME-WAIT on the server's port.
    Network_DestroySocket(client);
    Network_DestroySocket(serverId_);
    PeerDrain(fd);
    ::close(fd);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(OpenServer(true, 4, port), port);
    // A port another server listens on stays refused.
    kxServer second(true);
    EXPECT_NE(second.Open(kSocketTcp, port, 4, false), 0);
}

TEST_F(NetLoadTest, SendsToAPeerThatStopsReadingNeverWaitAndKeepTheFraming) {
    StreamPair pair;
    kxSocket s(kSocketTcp);
    s.handle = pair.fd[0];
    // The send time-out of a socket the layer opened: a send that waited
    // would come back with part of a packet written.
    s.SetTimeouts(120, 120);
    std::vector<uint8_t> payload(60000);
    int accepted = 0;
    int refused = 0;
    for (int i = 0; i < 200 && refused < 3; ++i) {
        std::fill(payload.begin(), payload.end(), static_cast<uint8_t>(accepted));
        Wire_WriteU32(payload.data(), static_cast<uint32_t>(accepted));
        const int32_t r = s.SendPacket(payload.data(), static_cast<int32_t>(payload.size()));
        if (r == 60012) {
            ++accepted;
            EXPECT_EQ(refused, 0) << "a send was taken after one was refused";
        } else {
            EXPECT_EQ(r, -1);
            ++refused;
        }
        EXPECT_LE(s.QueuedBytes(), kSendQueueLimit + 60012);
    }
    EXPECT_EQ(refused, 3);
    EXPECT_GT(s.QueuedBytes(), kSendQueueLimit - 60012);

    // The peer reads again; the queue drains and every packet arrives whole.
    std::vector<uint8_t> wire;
    for (int pass = 0; pass < 10000 && (s.QueuedBytes() > 0 || wire.size() < 60012u * accepted); ++pass) {
        s.FlushSendQueue();
        const std::vector<uint8_t> more = PeerDrain(pair.fd[1]);
        wire.insert(wire.end(), more.begin(), more.end());
    }
    ASSERT_EQ(wire.size(), 60012u * static_cast<size_t>(accepted));
    for (int i = 0; i < accepted; ++i) {
        const uint8_t* p = wire.data() + 60012u * static_cast<size_t>(i);
        ASSERT_EQ(Wire_ReadU32(p), kPacketMagic) << "packet " << i;
        ASSERT_EQ(Wire_ReadU32(p + 4), 12u);
        ASSERT_EQ(Wire_ReadU32(p + 8), 60000u);
        ASSERT_EQ(Wire_ReadU32(p + 12), static_cast<uint32_t>(i));
        ASSERT_EQ(p[60011], static_cast<uint8_t>(i));
    }
    // With room again, sends are taken.
    EXPECT_EQ(s.SendPacket(payload.data(), 10), 22);
    s.handle = kNoHandle;  // the pair closes its own ends
    ::close(pair.fd[0]);
}

// Per pump pass: bytes and messages handed to the game, and the largest.
struct FrameTally {
    int64_t bytes = 0;
    int events = 0;
    int64_t largest = 0;
};
std::vector<FrameTally>& Tallies() {
    static std::vector<FrameTally> t;
    return t;
}
void TallyEvent(int, int mapId) {
    CDS_Map* map = DSMap_Get(mapId);
    if (!map || Tallies().empty()) return;
    for (CDS_MapEntry* e = map->FindFirst(); e; e = map->FindNext(e->key))
        if (KXValue_GetString(&e->key) == std::string("size")) {
            const auto size = static_cast<int64_t>(e->value.val);
            Tallies().back().bytes += size;
            Tallies().back().events += 1;
            Tallies().back().largest = std::max(Tallies().back().largest, size);
        }
}

TEST_F(NetLoadTest, FloodsAreReadInBoundedPiecesWithinEachFramesBudget) {
    Net_Host().performAsyncEvent = TallyEvent;
    StreamPair pair;
    const int32_t id = Network_AllocSocketSlot();
    Network_Slot(id).socket = std::make_unique<kxSocket>(kSocketTcp);
    kxSocket& s = *Network_Slot(id).socket;
    s.slotIndex = id;
    s.handle = pair.fd[0];
    s.AllocReadBuffer(65536);

    // 200 MB of unframed bytes, streamed without pause. ThreadSanitizer
    // checks every byte copied, so its build streams 32 MB: still 32 passes
    // at the full budget.
#if defined(__SANITIZE_THREAD__)
    constexpr int64_t kFlood = 32LL << 20;
#else
    constexpr int64_t kFlood = 200LL << 20;
#endif
    const size_t residentBefore = ResidentBytes();
    std::atomic<bool> writing{true};
    std::thread writer([&] {
        std::vector<uint8_t> chunk(4 << 20, 0x5A);
        for (int64_t sent = 0; sent < kFlood;) {
            const size_t want =
                static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(chunk.size()), kFlood - sent));
            const ssize_t n = ::send(pair.fd[1], chunk.data(), want, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += n;
        }
        writing = false;
    });
    int64_t delivered = 0;
    size_t largestArea = 0;
    Tallies().clear();
    // Passes go on while the flood still arrives, however slowly a loaded
    // machine lets the writer run: only a long run of passes that read
    // nothing ends them early.
    for (int idle = 0; delivered < kFlood && idle < 2000000;) {
        Tallies().push_back({});
        Network_Update();
        delivered += Tallies().back().bytes;
        largestArea = std::max(largestArea, s.readBuffer.size());
        if (Tallies().back().events == 0) {
            ++idle;
            Tallies().pop_back();
            std::this_thread::yield();
        } else {
            idle = 0;
        }
    }
    // Should the reads stop short, the writer is let go rather than waited on.
    // (Whether the writer has yet cleared its flag after its last send is
    // its thread's timing: a whole delivery shuts nothing, or the framed
    // flood below would write into a closed pair.)
    if (delivered < kFlood && writing) ::shutdown(pair.fd[0], SHUT_RDWR);
    writer.join();
    EXPECT_EQ(delivered, kFlood);
    EXPECT_LE(largestArea, static_cast<size_t>(kRawPieceLimit));
    int overBudget = 0;
    int64_t largest = 0;
    for (const FrameTally& t : Tallies()) {
        overBudget += (t.bytes > kReadBudgetBytes || t.events > kReadBudgetEvents) ? 1 : 0;
        largest = std::max(largest, t.largest);
    }
    EXPECT_EQ(overBudget, 0);
    EXPECT_LE(largest, kRawPieceLimit);
#if !defined(__SANITIZE_ADDRESS__)
    // (The address sanitizer keeps freed blocks in quarantine: resident
    // memory says nothing there, the read area's bound above does.)
    EXPECT_LT(ResidentBytes(), residentBefore + (100u << 20));
#else
    (void)residentBefore;
#endif

    // A flood of one-byte framed messages: each frame hands on at most its
    // budget of messages; the rest wait in the system, in order.
    std::vector<uint8_t> many;
    for (int i = 0; i < 5000; ++i) {
        const std::vector<uint8_t> one = Framed({static_cast<uint8_t>(i)});
        many.insert(many.end(), one.begin(), one.end());
    }
    pair.Write(many);
    Tallies().clear();
    Tallies().push_back({});
    Network_Update();
    EXPECT_EQ(Tallies().back().events, kReadBudgetEvents);
    int total = Tallies().back().events;
    for (int pass = 0; pass < 100 && total < 5000; ++pass) {
        Tallies().push_back({});
        Network_Update();
        EXPECT_LE(Tallies().back().events, kReadBudgetEvents);
        total += Tallies().back().events;
    }
    EXPECT_EQ(total, 5000);
    s.handle = kNoHandle;
    ::close(pair.fd[0]);
}

TEST_F(NetLoadTest, AHeaderAnnouncingMoreThanArrivedIsDroppedAndNotedOnce) {
    const int32_t id = Network_AllocSocketSlot();
    Network_Slot(id).socket = std::make_unique<kxSocket>(kSocketUdp);
    kxSocket& s = *Network_Slot(id).socket;
    s.slotIndex = id;
    s.AllocReadBuffer(65536);
    ASSERT_TRUE(s.CreateHandle());
    ASSERT_EQ(s.Bind(INADDR_LOOPBACK, 0), 0);
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getsockname(s.handle, reinterpret_cast<sockaddr*>(&a), &len);
    const int peer = ::socket(AF_INET, SOCK_DGRAM, 0);
    std::vector<uint8_t> lying = Framed({1, 2, 3, 4}, 100);
    std::vector<uint8_t> honest = Framed({9});
    for (const auto* d : {&lying, &lying, &honest})
        ASSERT_EQ(::sendto(peer, d->data(), d->size(), 0, reinterpret_cast<const sockaddr*>(&a), sizeof a),
                  static_cast<ssize_t>(d->size()));
    ::close(peer);
    testing::internal::CaptureStdout();
    for (int pass = 0; pass < 20 && SeenEvents().empty(); ++pass) Network_Update();
    std::fflush(stdout);
    const std::string console = testing::internal::GetCapturedStdout();
    ASSERT_EQ(SeenEvents().size(), 1u);
    EXPECT_EQ(SeenEvents()[0].bytes, std::vector<uint8_t>{9});
    size_t notes = 0;
    for (size_t at = console.find("announces 100 bytes"); at != std::string::npos;
         at = console.find("announces 100 bytes", at + 1))
        ++notes;
    EXPECT_EQ(notes, 1u) << console;
}

// A peer socket whose connect to 127.0.0.1:port is under way (or done): a
// burst of these is what many players starting at once look like.
int PeerConnectAtOnce(int32_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 && errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::vector<uint8_t> Answer() {
    std::vector<uint8_t> answer(16);
    Wire_WriteU32(answer.data(), kAnswerWord1);
    Wire_WriteU32(answer.data() + 4, kAnswerWord2);
    Wire_WriteU32(answer.data() + 8, 16);
    return answer;
}

void PeerSend(int fd, const std::vector<uint8_t>& bytes) {
    ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
}

TEST_F(NetLoadTest, ABurstOfClientsIsServedInOnePassAndTheOnesBeyondTheLimitRefused) {
    const int32_t port = OpenServer(false, 30);
    ASSERT_NE(port, 0);
    std::vector<int> peers;
    for (int i = 0; i < 40; ++i) {
        const int fd = PeerConnectAtOnce(port);
        ASSERT_GE(fd, 0) << "peer " << i;
        peers.push_back(fd);
    }
    // The server speaks first: a client it has not taken only waits. Every
    // peer hears the greeting or the refusal within a few passes (a
    // connection the system turned away would try again only a second on).
    std::vector<std::string> heard(peers.size());
    const auto allHeard = [&] {
        for (size_t i = 0; i < peers.size(); ++i) {
            const std::vector<uint8_t> more = PeerDrain(peers[i]);
            heard[i].append(more.begin(), more.end());
        }
        return std::all_of(heard.begin(), heard.end(), [](const std::string& h) { return h.size() >= 6; });
    };
    ASSERT_TRUE(PumpUntil(allHeard));
    const auto greeted = std::count(heard.begin(), heard.end(), std::string(kGreeting, kGreetingSize));
    const auto refused = std::count(heard.begin(), heard.end(), std::string("PW:BYE"));
    EXPECT_EQ(greeted, 30);
    EXPECT_EQ(refused, 10);
    EXPECT_EQ(Server().ClientCount(), 30);
    for (int fd : peers) ::close(fd);
}

TEST_F(NetLoadTest, ClientsThatDoNotLogInInTimeLoseTheirPlacesAndThoseThatDoKeepThem) {
    const int32_t port = OpenServer(false, 2);
    ASSERT_NE(port, 0);
    const int answered = PeerConnect(port);
    const int silent = PeerConnect(port);
    ASSERT_GE(answered, 0);
    ASSERT_GE(silent, 0);
    ASSERT_TRUE(PumpUntil([&] { return Server().ClientCount() == 2; }));
    // The answer comes in two pieces, the client's first message right
    // behind it: the login waits for the whole answer, and the message is
    // the client's first data.
    const std::vector<uint8_t> answer = Answer();
    PeerSend(answered, std::vector<uint8_t>(answer.begin(), answer.begin() + 7));
    for (int pass = 0; pass < 20; ++pass) Network_Update();
    std::vector<uint8_t> rest(answer.begin() + 7, answer.end());
    const std::vector<uint8_t> first = Framed({4, 2});
    rest.insert(rest.end(), first.begin(), first.end());
    PeerSend(answered, rest);
    ASSERT_TRUE(PumpUntil([&] { return CountEvents(3) == 1; }));
    ASSERT_EQ(CountEvents(1), 1);
    EXPECT_EQ(SeenEvents().back().bytes, (std::vector<uint8_t>{4, 2}));

    // Both were greeted longer ago than a login may take.
    for (int32_t i = 0; i < kSocketSlotCount; ++i)
        if (Network_Slot(i).used && Network_Slot(i).serverOwned)
            Network_Slot(i).socket->acceptedAt -= kLoginTimeoutUs + 1;
    Network_Update();
    EXPECT_EQ(Server().ClientCount(), 1);
    EXPECT_EQ(CountEvents(2), 0);  // a client that never logged in goes without an event
    // The silent peer sees its stream end; its place serves the next client.
    char end[32];
    ASSERT_TRUE(PumpUntil([&] { return ::recv(silent, end, sizeof end, MSG_DONTWAIT) == 0; }));
    const int next = PeerConnect(port);
    ASSERT_GE(next, 0);
    std::vector<uint8_t> got;
    ASSERT_TRUE(PumpUntil([&] {
        const std::vector<uint8_t> more = PeerDrain(next);
        got.insert(got.end(), more.begin(), more.end());
        return got.size() >= 6;
    }));
    EXPECT_EQ(std::string(got.begin(), got.end()), std::string(kGreeting, kGreetingSize));
    for (int fd : {answered, silent, next}) ::close(fd);
}

TEST_F(NetLoadTest, BeforeLoginNothingButTheAnswerIsReadOrHeld) {
    const int32_t port = OpenServer(false, 4);
    ASSERT_NE(port, 0);
    const int fd = PeerConnect(port);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(PumpUntil([&] { return Server().ClientCount() == 1; }));
    // A header announcing 64 MiB in place of the answer: refused at once,
    // nothing gathered for it.
    PeerSend(fd, Framed(std::vector<uint8_t>(4000, 1), (64u << 20) - 1));
    ASSERT_TRUE(PumpUntil([&] { return Server().ClientCount() == 0; }));
    EXPECT_TRUE(SeenEvents().empty());
    int usedSlots = 0;
    for (int32_t i = 0; i < kSocketSlotCount; ++i) usedSlots += Network_Slot(i).used ? 1 : 0;
    EXPECT_EQ(usedSlots, 1);
    ::close(fd);
}

// A socket in a slot over one end of a stream pair, with the send time-out
// the layer gives its sockets.
int32_t AdoptStream(int handle) {
    const int32_t id = Network_AllocSocketSlot();
    Network_Slot(id).socket = std::make_unique<kxSocket>(kSocketTcp);
    kxSocket& s = *Network_Slot(id).socket;
    s.slotIndex = id;
    s.handle = handle;
    s.SetTimeouts(120, 120);
    return id;
}

// Framed 60,000-byte packets numbered from 0 until the queue refuses one;
// the count taken.
int FillUntilRefused(kxSocket& s) {
    std::vector<uint8_t> payload(60000);
    int taken = 0;
    for (;;) {
        std::fill(payload.begin(), payload.end(), static_cast<uint8_t>(taken));
        Wire_WriteU32(payload.data(), static_cast<uint32_t>(taken));
        if (s.SendPacket(payload.data(), static_cast<int32_t>(payload.size())) != 60012) return taken;
        ++taken;
    }
}

// Every packet of FillUntilRefused, whole and in order, then the end.
void ExpectAllPackets(const std::vector<uint8_t>& wire, int taken) {
    ASSERT_EQ(wire.size(), 60012u * static_cast<size_t>(taken));
    for (int i = 0; i < taken; ++i) {
        const uint8_t* p = wire.data() + 60012u * static_cast<size_t>(i);
        ASSERT_EQ(Wire_ReadU32(p), kPacketMagic) << "packet " << i;
        ASSERT_EQ(Wire_ReadU32(p + 12), static_cast<uint32_t>(i));
        ASSERT_EQ(p[60011], static_cast<uint8_t>(i));
    }
}

TEST_F(NetLoadTest, WhatASendReportedGoesOutAfterTheGameDestroysTheSocket) {
    StreamPair pair;
    const int32_t id = AdoptStream(pair.fd[0]);
    const int taken = FillUntilRefused(*Network_Slot(id).socket);
    ASSERT_GT(Network_Slot(id).socket->QueuedBytes(), 0u);
    Network_DestroySocket(id);
    EXPECT_FALSE(Network_Slot(id).used);
    // The pump goes on sending for the closed socket; the peer reads it all,
    // then the end of the stream.
    std::vector<uint8_t> wire;
    bool ended = false;
    for (int pass = 0; pass < 100000 && !ended; ++pass) {
        Network_Update();
        uint8_t chunk[65536];
        for (;;) {
            const ssize_t n = ::recv(pair.fd[1], chunk, sizeof chunk, MSG_DONTWAIT);
            if (n == 0) ended = true;
            if (n <= 0) break;
            wire.insert(wire.end(), chunk, chunk + n);
        }
    }
    EXPECT_TRUE(ended);
    ExpectAllPackets(wire, taken);
}

TEST_F(NetLoadTest, WhatASendReportedGoesOutWhenTheGameEnds) {
    StreamPair pair;
    const int32_t id = AdoptStream(pair.fd[0]);
    const int taken = FillUntilRefused(*Network_Slot(id).socket);
    // The peer starts reading only as the game ends: the end waits (a
    // bounded time) for the queue to go out.
    std::vector<uint8_t> wire;
    std::thread reader([&] {
        uint8_t chunk[65536];
        for (;;) {
            const ssize_t n = ::recv(pair.fd[1], chunk, sizeof chunk, 0);
            if (n <= 0) break;
            wire.insert(wire.end(), chunk, chunk + n);
        }
    });
    Network_Shutdown();
    reader.join();
    ExpectAllPackets(wire, taken);
}

TEST_F(NetLoadTest, AHardClosedSocketDropsWhatWaits) {
    StreamPair pair;
    const int32_t id = AdoptStream(pair.fd[0]);
    kxSocket& s = *Network_Slot(id).socket;
    ASSERT_EQ(s.SetHardClose(), 0);
    FillUntilRefused(s);
    Network_DestroySocket(id);
    EXPECT_EQ(Network_LetGoCount(), 0u);
}

}  // namespace
