// The real engine plays a debug build of a game while this test drives it
// as the debugger over loopback: handshake, game structure, a breakpoint in
// the step event, the stop, an instance variable read from the break state,
// a step over, removing the breakpoint and resuming to the game's end. The
// run also writes a profile dump.
#include "debug/debug_server.h"
#include "debug/debug_wire.h"
#include "support/stack_dump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int FreePort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    return ntohs(addr.sin_port);
}

int RunProgram(const std::vector<std::string>& args, const fs::path& out, pid_t* pidOut = nullptr) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    if (pidOut) {
        *pidOut = pid;
        return 0;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Assembles tests/debug/games/<name> into dir/data.win with its debug
// symbols, its @PORT@ filled in; false when the assembler refused it (its
// output is in dir/asm.txt).
bool AssembleDebugGame(const std::string& name, const fs::path& dir, int port) {
    std::string source = ReadFile(fs::path(DRAVIK_SOURCE_DIR) / "tests/debug/games" / name);
    source.replace(source.find("@PORT@"), 6, std::to_string(port));
    std::ofstream(dir / "game.asm") << source;
    return RunProgram({DRAVIK_ASM_PATH, (dir / "game.asm").string(), "-o", (dir / "data.win").string(), "-g"},
                      dir / "asm.txt") == 0;
}

// Kills and waits for an engine still running when a test leaves early.
struct Reaper {
    pid_t pid;
    ~Reaper() {
        int status;
        if (waitpid(pid, &status, WNOHANG) == 0) {
            PrintStacksOf(pid);
            ::kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
    }
};

class Client {
  public:
    ~Client() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool Connect(int port) {
        for (int i = 0; i < 600; ++i) {
            fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            addr.sin_port = htons(static_cast<uint16_t>(port));
            if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
                timeval tv{30, 0};
                ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
                return true;
            }
            ::close(fd_);
            fd_ = -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    bool ReadExactly(void* out, size_t n) {
        auto* p = static_cast<uint8_t*>(out);
        while (n) {
            ssize_t got = ::recv(fd_, p, n, 0);
            if (got <= 0) return false;
            p += got;
            n -= static_cast<size_t>(got);
        }
        return true;
    }
    bool Handshake() {
        char greeting[18];
        if (!ReadExactly(greeting, sizeof greeting)) return false;
        if (std::memcmp(greeting, kDebugGreeting, sizeof greeting) != 0) return false;
        const uint32_t answer[4] = {kHandshakeAnswer1, kHandshakeAnswer2, 16, 0};
        ::send(fd_, answer, sizeof answer, 0);
        uint32_t confirm[3];
        return ReadExactly(confirm, sizeof confirm) && confirm[0] == kHandshakeConfirm1 && confirm[2] == 12;
    }
    // The greeting's first six bytes tell a greeting from a refusal; false
    // (bye set) when the place was taken.
    bool HandshakeOrBye(bool* bye) {
        char head[6];
        *bye = false;
        if (!ReadExactly(head, sizeof head)) return false;
        if (std::memcmp(head, "PW:BYE", 6) == 0) {
            *bye = true;
            return false;
        }
        char rest[12];
        if (!ReadExactly(rest, sizeof rest) || std::memcmp(head, kDebugGreeting, 6) != 0 ||
            std::memcmp(rest, kDebugGreeting + 6, 12) != 0)
            return false;
        const uint32_t answer[4] = {kHandshakeAnswer1, kHandshakeAnswer2, 16, 0};
        ::send(fd_, answer, sizeof answer, 0);
        uint32_t confirm[3];
        return ReadExactly(confirm, sizeof confirm) && confirm[0] == kHandshakeConfirm1 && confirm[2] == 12;
    }
    int Fd() const { return fd_; }
    void Send(uint32_t command, const DebugWriter& payload = DebugWriter{}) {
        DebugWriter w;
        w.U32(kDebugMagic);
        w.U32(kDebugRequestHeaderSize);
        w.U32(static_cast<uint32_t>(16 + payload.Size()));
        w.U32(command);
        if (payload.Size()) w.Raw(payload.Bytes().data(), payload.Size());
        ::send(fd_, w.Bytes().data(), w.Size(), 0);
    }
    // A whole reply: magic, size, then the rest.
    std::vector<uint8_t> Reply() {
        uint32_t head[2] = {0, 0};
        if (!ReadExactly(head, 8) || head[0] != kDebugMagic || head[1] < 8) return {};
        std::vector<uint8_t> all(head[1]);
        std::memcpy(all.data(), head, 8);
        if (!ReadExactly(all.data() + 8, head[1] - 8)) return {};
        return all;
    }

  private:
    int fd_ = -1;
};

struct StepEvent {
    uint64_t address = 0;
    std::vector<uint8_t> firstInstruction;  // its first 8 bytes
    bool found = false;
};

// Walks the game structure to the step event (type 3) of the first object.
StepEvent FindStepEvent(const std::vector<uint8_t>& reply) {
    StepEvent result;
    DebugReader r(reply.data(), reply.size());
    r.Skip(12);
    if (r.U32() != 0x5645525Fu) return result;
    r.Skip(8);
    if (r.U32() != 0x434F4445u) return result;
    const uint32_t codes = r.U32();
    std::map<uint32_t, std::vector<uint8_t>> bytesByIndex;
    for (uint32_t i = 0; i < codes && r.Ok(); ++i) {
        const uint32_t index = r.U32();
        r.String();
        const uint32_t n = r.U32();
        bytesByIndex[index] = r.Bytes(n);
        r.Skip((4 - n % 4) % 4);
    }
    if (r.U32() != 0x4F424A5Fu) return result;
    const uint32_t objects = r.U32();
    if (objects < 1) return result;
    r.Skip(24);
    r.String();
    for (int type = 0; type < 15 && r.Ok(); ++type) {
        const uint32_t m = r.U32();
        for (uint32_t e = 0; e < m; ++e) {
            r.U32();
            const uint32_t index = r.U32();
            const uint64_t address = r.U64();
            r.String();
            if (type == 3 && !result.found && bytesByIndex[index].size() >= 8) {
                result.address = address;
                result.firstInstruction.assign(bytesByIndex[index].begin(), bytesByIndex[index].begin() + 8);
                result.found = r.Ok();
            }
        }
    }
    return result;
}

// A game-structure reply of a game without the version-2 features, walked
// to its end section by section as a debugger reads it.
struct Structure {
    bool whole = false;  // every section read, and nothing left over
    std::vector<std::string> builtinVariables;
    std::vector<std::string> strings;
};
Structure WalkStructure(const std::vector<uint8_t>& reply) {
    Structure out;
    DebugReader r(reply.data(), reply.size());
    r.Skip(12);
    auto tag = [&](uint32_t expected) { return r.U32() == expected && r.Ok(); };
    if (!tag(0x5645525Fu)) return out;
    r.Skip(8);
    if (!tag(0x434F4445u)) return out;
    for (uint32_t n = r.U32(), i = 0; i < n && r.Ok(); ++i) {
        r.U32();
        r.String();
        const uint32_t bytes = r.U32();
        r.Skip(bytes + (4 - bytes % 4) % 4);
    }
    if (!tag(0x4F424A5Fu)) return out;
    for (uint32_t n = r.U32(), i = 0; i < n && r.Ok(); ++i) {
        r.Skip(24);
        r.String();
        for (int type = 0; type < 15 && r.Ok(); ++type)
            for (uint32_t m = r.U32(), e = 0; e < m && r.Ok(); ++e) {
                r.Skip(8 + 8);
                r.String();
            }
    }
    if (!tag(0x53435254u)) return out;
    for (uint32_t n = r.U32(), i = 0; i < n && r.Ok(); ++i) {
        if (r.S32() >= 0) r.Skip(16);
        r.String();
    }
    if (!tag(0x46554E43u)) return out;
    for (uint32_t n = r.U32(), i = 0; i < n && r.Ok(); ++i) r.String();
    for (uint32_t n = r.U32(), i = 0; i < n && r.Ok(); ++i) out.builtinVariables.push_back(r.String());
    for (int list = 0; list < 2; ++list)  // globals, then instance variables
        for (uint32_t n = r.U32(), i = 0; i < n && r.Ok(); ++i) {
            r.S32();
            r.String();
        }
    for (uint32_t n = r.U32(), i = 0; i < n && r.Ok(); ++i) {
        r.String();
        for (uint32_t k = r.U32(), j = 0; j < k && r.Ok(); ++j) {
            r.S32();
            r.String();
        }
    }
    r.U64();
    for (uint32_t n = r.U32(), i = 0; i < n && r.Ok(); ++i) out.strings.push_back(r.String());
    if (!tag(0x43434F44u)) return out;
    for (uint32_t n = r.U32(), i = 0; i < n && r.Ok(); ++i) {
        r.String();
        if (r.U32() != 0xFFFFFFFFu) r.U64();
        for (uint32_t k = r.U32(), j = 0; j < k && r.Ok(); ++j) {
            r.Skip(12);
            r.String();
            r.U32();
        }
    }
    if (!tag(0x544D4C4Eu)) return out;
    for (uint32_t n = r.U32(), i = 0; i < n && r.Ok(); ++i) {
        r.String();
        for (uint32_t m = r.U32(), j = 0; j < m && r.Ok(); ++j) r.Skip(16);
    }
    out.whole = r.Ok() && r.Remaining() == 0;
    return out;
}

struct BreakState {
    bool paused = false;
    uint64_t code = 0;
    uint32_t pc = 0;
    uint32_t self = 0;
    double count = -1;
};

// Status (command 11) with the self instance record wanted.
BreakState Status(Client& c) {
    DebugWriter p;
    p.S32(32);
    c.Send(11, p);
    const std::vector<uint8_t> reply = c.Reply();
    BreakState s;
    DebugReader r(reply.data(), reply.size());
    r.Skip(8);
    if (r.U32() != 11) return s;
    s.paused = r.U32() == 1;
    if (!s.paused) return s;
    r.Skip(12);  // memory figure
    s.code = r.U64();
    s.pc = r.U32();
    s.self = r.U32();
    r.U32();  // other
    r.U32();  // locals (not wanted): empty list
    if (r.U32() != 1) return s;
    // The instance record: 79 four-byte fields (no layer field without the
    // version-2 features), then its variables.
    r.Skip(79 * 4);
    const uint32_t vars = r.U32();
    for (uint32_t i = 0; i < vars && r.Ok(); ++i) {
        r.S32();
        const uint32_t kind = r.U32();
        if ((kind & 0x0FFFFFFFu) == 0) {
            s.count = r.F64();
        } else if ((kind & 0x0FFFFFFFu) == 7) {
            s.count = r.S32();
        } else {
            ADD_FAILURE() << "unexpected kind " << kind;
            break;
        }
    }
    return s;
}

// Command 10 with two watches: the step event's first instruction (a read
// of self.count, its variable operand fixed up by name) and a string
// constant of the expression's own table.
std::pair<double, std::string> Watches(Client& c, const std::vector<uint8_t>& readCount) {
    DebugWriter p;
    p.U32(2);
    p.U32(7);  // watch id
    p.String("count");
    p.U32(static_cast<uint32_t>(readCount.size()));
    p.Raw(readCount.data(), readCount.size());
    p.U32(1);  // one variable group
    p.String("count");
    p.U32(1);
    p.U32(1);  // instance scope
    p.U32(0);  // the instruction at offset 0; its operand follows
    p.U32(0);  // no functions
    p.U32(0);  // no strings
    p.U32(0);
    p.U32(8);  // watch id
    p.String("\"hello\"");
    // The push word is written by the string fix-up; conv.s.v follows.
    const uint32_t push[3] = {0, 0, 0x07560000u};
    p.U32(12);
    p.Raw(push, 12);
    p.U32(0);
    p.U32(0);
    p.U32(1);
    p.String("hello");
    p.U32(1);
    p.U32(4);  // string site: the push word goes before offset 4
    c.Send(10, p);
    const std::vector<uint8_t> reply = c.Reply();
    DebugReader r(reply.data(), reply.size());
    r.Skip(8);
    EXPECT_EQ(r.U32(), 10u);
    EXPECT_EQ(r.U32(), 2u);
    EXPECT_EQ(r.U32(), 7u);
    const uint32_t kind = r.U32() & 0x0FFFFFFFu;
    double count = -1;
    if (kind == 0)
        count = r.F64();
    else if (kind == 7)
        count = r.S32();
    EXPECT_EQ(r.U32(), 8u);
    EXPECT_EQ(r.U32() & 0x0FFFFFFFu, 1u);
    const std::string text = r.String();
    EXPECT_TRUE(r.Ok());
    return {count, text};
}

// Requests that end before their fields do, or whose counts promise more
// than they hold, while the script is stopped: every read command still
// answers one reply whose size is the bytes sent, listing only what arrived;
// the direct and unknown commands answer nothing; and the stop is untouched.
void ShortAndLyingRequests(Client& c, uint64_t breakAddress) {
    uint32_t word = 0;
    auto u32At = [&](const std::vector<uint8_t>& reply, size_t at) {
        word = 0;
        if (at + 4 <= reply.size()) std::memcpy(&word, reply.data() + at, 4);
        return word;
    };
    for (uint32_t command : {1u, 7u, 8u, 10u, 11u, 12u, 13u, 16u, 17u, 18u, 19u}) {
        DebugWriter lying;
        lying.U32(0xFFFFFFFFu);
        c.Send(command, lying);
        const std::vector<uint8_t> reply = c.Reply();
        ASSERT_GE(reply.size(), 12u) << command;
        EXPECT_EQ(u32At(reply, 8), command);
        if (command != 1 && command != 11) {
            EXPECT_EQ(reply.size(), 16u) << command;  // an empty list, or a failed write (17)
            EXPECT_EQ(u32At(reply, 12), 0u) << command;
        }
    }
    {
        // A watch whose name claims more bytes than the request holds.
        DebugWriter p;
        p.U32(1);
        p.U32(7);
        p.U32(0x7FFFFFFFu);
        p.Raw("co", 2);
        c.Send(10, p);
        const std::vector<uint8_t> reply = c.Reply();
        EXPECT_EQ(reply.size(), 16u);
        EXPECT_EQ(u32At(reply, 12), 0u);
    }
    {
        // A batch of three of which one arrived; then an empty batch.
        DebugWriter p;
        p.S32(3);
        p.U32(15);
        c.Send(19, p);
        std::vector<uint8_t> reply = c.Reply();
        ASSERT_EQ(reply.size(), 24u);
        EXPECT_EQ(u32At(reply, 12), 1u);
        EXPECT_EQ(u32At(reply, 16), 15u);
        DebugWriter none;
        none.S32(0);
        c.Send(19, none);
        reply = c.Reply();
        ASSERT_EQ(reply.size(), 16u);
        EXPECT_EQ(u32At(reply, 12), 0u);
    }
    // The picked instance alone: its own 16-byte reply.
    c.Send(15);
    EXPECT_EQ(c.Reply().size(), 16u);
    // No reply, no effect: unknown commands, a step without its mode, a
    // breakpoint list that ends inside its first entry.
    c.Send(5);
    c.Send(22);
    c.Send(6);
    DebugWriter bps;
    bps.U32(0xFFFFFFFFu);
    bps.U64(breakAddress);
    c.Send(9, bps);
    const BreakState still = Status(c);
    EXPECT_TRUE(still.paused);
    EXPECT_EQ(still.code, breakAddress);
    EXPECT_EQ(still.pc, 0u);
}

BreakState WaitForStop(Client& c) {
    for (int i = 0; i < 400; ++i) {
        BreakState s = Status(c);
        if (s.paused && s.code != ~uint64_t(0)) return s;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return BreakState{};
}

TEST(DebugSession, BreakpointStopStepAndResume) {
    const fs::path dir = fs::temp_directory_path() / ("dravik_debug_session_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const int port = FreePort();
    ASSERT_TRUE(AssembleDebugGame("debug_session.asm", dir, port)) << ReadFile(dir / "asm.txt");

    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    pid_t pid = -1;
    ASSERT_EQ(RunProgram({DRAVIK_ENGINE_PATH, "-game", (dir / "data.win").string(), "-profiledump",
                          (dir / "profile.txt").string(), "100"},
                         dir / "out.txt", &pid),
              0);
    Reaper reaper{pid};

    Client c;
    ASSERT_TRUE(c.Connect(port)) << ReadFile(dir / "out.txt");
    ASSERT_TRUE(c.Handshake());

    // A second debugger is turned away.
    {
        Client second;
        ASSERT_TRUE(second.Connect(port));
        char bye[6];
        ASSERT_TRUE(second.ReadExactly(bye, 6));
        EXPECT_EQ(std::string(bye, 6), "PW:BYE");
    }

    c.Send(2);
    const std::vector<uint8_t> structure = c.Reply();
    ASSERT_FALSE(structure.empty());
    const StepEvent step = FindStepEvent(structure);
    ASSERT_TRUE(step.found);
    // The game has no version-2 features: its structure also names the
    // built-in variables and carries the string table.
    const Structure walked = WalkStructure(structure);
    EXPECT_TRUE(walked.whole);
    EXPECT_NE(std::find(walked.builtinVariables.begin(), walked.builtinVariables.end(), "x"),
              walked.builtinVariables.end());
    EXPECT_NE(std::find(walked.strings.begin(), walked.strings.end(), "count "), walked.strings.end());

    // Nothing runs before the debugger lets the game go: no room, no code.
    BreakState waiting = Status(c);
    EXPECT_TRUE(waiting.paused);
    EXPECT_EQ(waiting.code, ~uint64_t(0));

    // The frame status while waiting: paused, the token echoed, no frame
    // rate sampled (the paused game runs no frames).
    {
        DebugWriter p;
        p.U32(0x1234);
        p.S32(1);  // profiling stays on
        c.Send(1, p);
        const std::vector<uint8_t> reply = c.Reply();
        DebugReader r(reply.data(), reply.size());
        r.Skip(8);
        EXPECT_EQ(r.U32(), 1u);
        EXPECT_EQ(r.U32(), 1u);
        EXPECT_EQ(r.U32(), 0x1234u);
        EXPECT_EQ(r.S32(), INT32_MIN);
        r.Skip(12);
        r.String();  // the log
        r.S32();     // the profiler's block: frames counted so far
        EXPECT_TRUE(r.Ok());
    }

    // A breakpoint at an address that is no instruction is refused; the
    // real one at the step event's first instruction is set.
    DebugWriter bps;
    bps.U32(2);
    bps.U64(step.address + 2);
    bps.U32(1);
    bps.U64(step.address);
    bps.U32(1);
    c.Send(9, bps);
    c.Send(4);

    BreakState stop = WaitForStop(c);
    ASSERT_TRUE(stop.paused);
    EXPECT_EQ(stop.code, step.address);
    EXPECT_EQ(stop.pc, 0u);
    EXPECT_GE(stop.self, 100000u);
    EXPECT_EQ(stop.count, 41);  // the create event's value; the step has not run yet
    const auto [watched, text] = Watches(c, step.firstInstruction);
    EXPECT_EQ(watched, 41);
    EXPECT_EQ(text, "hello");
    ShortAndLyingRequests(c, step.address);

    // Texture pages read back by id (command 18, kind 1): the page that holds
    // the sprite's green square follows the engine's own textures among the
    // first 64 ids; an unknown id answers -1.
    {
        DebugWriter p;
        p.S32(65);
        for (int32_t id = 0; id < 64; ++id) {
            p.S32(id);
            p.U32(1);
        }
        p.S32(9999);
        p.U32(1);
        c.Send(18, p);
        const std::vector<uint8_t> reply = c.Reply();
        DebugReader r(reply.data(), reply.size());
        r.Skip(8);
        EXPECT_EQ(r.U32(), 18u);
        EXPECT_EQ(r.U32(), 65u);
        bool green = false;
        for (int i = 0; i < 65 && r.Ok(); ++i) {
            const int32_t texture = r.S32();
            if (texture < 0) {
                if (i == 64) {
                    EXPECT_EQ(texture, -1);
                }
                continue;
            }
            EXPECT_LT(i, 64);
            EXPECT_EQ(texture, i);
            EXPECT_EQ(r.S32(), -1);  // no surface
            const uint32_t w = r.U32(), h = r.U32(), size = r.U32();
            EXPECT_EQ(size, w * h * 4);
            const std::vector<uint8_t> pixels = r.Bytes(size);
            for (size_t at = 0; at + 3 < pixels.size(); at += 4)
                if (pixels[at] == 0 && pixels[at + 1] == 255 && pixels[at + 2] == 0 && pixels[at + 3] == 255)
                    green = true;
        }
        EXPECT_TRUE(r.Ok());
        EXPECT_EQ(r.Remaining(), 0u);
        EXPECT_TRUE(green);
    }

    // Step over: the next line of the same code, the count now stored.
    DebugWriter mode;
    mode.U32(1);
    c.Send(6, mode);
    BreakState stepped = WaitForStop(c);
    ASSERT_TRUE(stepped.paused);
    EXPECT_EQ(stepped.code, step.address);
    EXPECT_GT(stepped.pc, 0u);

    // Clear the breakpoint and let the game run to its end.
    DebugWriter clear;
    clear.U32(1);
    clear.U64(step.address);
    clear.U32(0);
    c.Send(9, clear);
    c.Send(4);
    c.Send(20);

    int status = 0;
    for (int i = 0; i < 600 && waitpid(pid, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(WIFEXITED(status)) << ReadFile(dir / "out.txt");
    const std::string out = ReadFile(dir / "out.txt");
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_NE(out.find("...Waiting for debugger to connect..."), std::string::npos) << out;
    EXPECT_NE(out.find("Debugger connected"), std::string::npos) << out;
    EXPECT_NE(out.find("Got Debugger quit command"), std::string::npos) << out;
    EXPECT_NE(out.find("count 42"), std::string::npos) << out;
    EXPECT_NE(out.find("count 45"), std::string::npos) << out;
    EXPECT_EQ(out.find("count 46"), std::string::npos) << out;

    const std::string profile = ReadFile(dir / "profile.txt");
    EXPECT_NE(profile.find("Frame Count:"), std::string::npos) << profile;
    EXPECT_NE(profile.find("CALL"), std::string::npos) << profile;
    EXPECT_NE(profile.find("[DoAStep]"), std::string::npos) << profile;
    fs::remove_all(dir);
}

// Without a debugger the profiled frames still time every code run and
// built-in call: the dump names the script, the built-ins it calls and the
// engine's sections. ("-debug" in a game without the version-2 features
// starts no debug server, so the game runs at once.)
TEST(DebugSession, ProfileDumpNamesScriptsBuiltinsAndSections) {
    const fs::path dir = fs::temp_directory_path() / ("dravik_profile_dump_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string source = ReadFile(fs::path(DRAVIK_SOURCE_DIR) / "tests/debug/games/debug_session.asm");
    source.replace(source.find("@PORT@"), 6, std::to_string(FreePort()));
    std::ofstream(dir / "game.asm") << source;
    ASSERT_EQ(
        RunProgram({DRAVIK_ASM_PATH, (dir / "game.asm").string(), "-o", (dir / "data.win").string()}, dir / "asm.txt"),
        0)
        << ReadFile(dir / "asm.txt");
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(RunProgram({DRAVIK_ENGINE_PATH, "-debug", "-game", (dir / "data.win").string(), "-profiledump",
                          (dir / "profile.txt").string(), "100"},
                         dir / "out.txt"),
              0)
        << ReadFile(dir / "out.txt");
    const std::string out = ReadFile(dir / "out.txt");
    EXPECT_NE(out.find("count 45"), std::string::npos) << out;
    EXPECT_EQ(out.find("Start debug server"), std::string::npos) << out;
    const std::string profile = ReadFile(dir / "profile.txt");
    for (const char* name : {"scr_report", "show_debug_message", "string", "game_end", "[DoAStep]", "[HandleStep]",
                             "[UpdateActiveLists]", "[HandleInstanceMovement]", "[DrawRoom]"})
        EXPECT_NE(profile.find(name), std::string::npos) << name << "\n" << profile;
    fs::remove_all(dir);
}

// The session game assembled into its own folder, its port filled in and
// its step event counting to `lastCount`; with symbols (-g) it starts the
// debug server and waits for a debugger.
struct SessionGame {
    fs::path dir;
    int port = 0;
    bool ok = false;
    SessionGame(const std::string& name, int lastCount, bool symbols) {
        dir = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        port = FreePort();
        std::string source = ReadFile(fs::path(DRAVIK_SOURCE_DIR) / "tests/debug/games/debug_session.asm");
        source.replace(source.find("@PORT@"), 6, std::to_string(port));
        source.replace(source.find("pushi.e 45"), 10, "pushi.e " + std::to_string(lastCount));
        std::ofstream(dir / "game.asm") << source;
        std::vector<std::string> args = {DRAVIK_ASM_PATH, (dir / "game.asm").string(), "-o",
                                         (dir / "data.win").string()};
        if (symbols) args.push_back("-g");
        ok = RunProgram(args, dir / "asm.txt") == 0;
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~SessionGame() { fs::remove_all(dir); }
};

// Waits for the engine to end (at most `seconds`, then it is killed); its
// exit code, or -1.
int WaitForExit(pid_t pid, int seconds) {
    int status = 0;
    for (int i = 0; i < seconds * 20; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    PrintStacksOf(pid);
    ::kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// The one debugger place is not held for good by a client that never logs
// in, and a debugger that stops reading its replies while flooding the game
// with requests neither stops the game's frames nor holds its memory: it is
// dropped and the game plays on to its end.
TEST(DebugSession, ClientsThatNeverLogInOrNeverReadLeaveTheGameRunning) {
    SessionGame game("dravik_debug_stall", 300, true);
    ASSERT_TRUE(game.ok) << ReadFile(game.dir / "asm.txt");
    pid_t pid = -1;
    ASSERT_EQ(RunProgram({DRAVIK_ENGINE_PATH, "-game", (game.dir / "data.win").string()}, game.dir / "out.txt", &pid),
              0);
    Client idle;
    ASSERT_TRUE(idle.Connect(game.port)) << ReadFile(game.dir / "out.txt");

    std::unique_ptr<Client> c;
    int refusals = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto next = std::make_unique<Client>();
        ASSERT_TRUE(next->Connect(game.port));
        bool bye = false;
        if (next->HandshakeOrBye(&bye)) {
            c = std::move(next);
            break;
        }
        ASSERT_TRUE(bye);
        ++refusals;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ASSERT_TRUE(c) << "the idle client kept the place through " << refusals << " refusals";
    EXPECT_GT(refusals, 0);

    c->Send(4);  // let the game run
    DebugWriter request;
    request.U32(kDebugMagic);
    request.U32(kDebugRequestHeaderSize);
    request.U32(16);
    request.U32(2);  // the game structure: a large reply, never read here
    int sent = 0;
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 200000 && !ended; ++i) {
        const ssize_t n = ::send(c->Fd(), request.Bytes().data(), 16, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n == 16) {
            ++sent;
        } else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            break;  // dropped
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (i % 256 == 0) ended = waitpid(pid, &status, WNOHANG) == pid;
    }
    EXPECT_GT(sent, 1000);
    const int code = ended ? (WIFEXITED(status) ? WEXITSTATUS(status) : -1) : WaitForExit(pid, 120);
    const std::string out = ReadFile(game.dir / "out.txt");
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("count 300"), std::string::npos) << out;
}

// A bare "-profiledump" name lives in the save area; the first dump makes
// the save folder that a fresh install does not have yet. ("-debug" keeps
// this game from waiting for a debugger, as above.)
TEST(DebugSession, ProfileDumpByBareNameMakesTheSaveFolder) {
    SessionGame game("dravik_profile_bare", 45, false);
    ASSERT_TRUE(game.ok) << ReadFile(game.dir / "asm.txt");
    const fs::path data = game.dir / "data_home";
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    const int code = RunProgram(
        {DRAVIK_ENGINE_PATH, "-debug", "-game", (game.dir / "data.win").string(), "-profiledump", "profile.txt", "100"},
        game.dir / "out.txt");
    ::unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(code, 0) << ReadFile(game.dir / "out.txt");
    std::vector<fs::path> dumps;
    if (fs::exists(data))
        for (const auto& entry : fs::recursive_directory_iterator(data))
            if (entry.path().filename() == "profile.txt") dumps.push_back(entry.path());
    ASSERT_EQ(dumps.size(), 1u) << ReadFile(game.dir / "out.txt");
    EXPECT_NE(ReadFile(dumps[0]).find("Frame Count:"), std::string::npos);
}

// The announcement socket is made as network_create_socket makes a UDP
// socket: it takes the first free slot of the game's socket table, 0, and
// its framed "PWS:Ping" datagrams reach the address options.ini names. A
// debugger's connection destroys it ("DebuggerDestroyIPSocket 0"), so the
// sockets the game makes once let go start again from slot 0.
TEST(DebugSession, AnnouncementSocketTakesTheFirstSocketSlot) {
    const fs::path dir = fs::temp_directory_path() / ("dravik_debug_announce_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    struct Cleanup {
        fs::path dir;
        ~Cleanup() { fs::remove_all(dir); }
    } cleanup{dir};

    // The debugger's side of the announcements: a UDP socket on loopback.
    const int listener = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(listener, 0);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{listener};
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    const int pingPort = ntohs(addr.sin_port);
    timeval tv{30, 0};
    ::setsockopt(listener, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);

    const int port = FreePort();
    std::ofstream(dir / "options.ini") << "[DEFAULT]\ndebugIP=127.0.0.1:" << pingPort << "\n";
    ASSERT_TRUE(AssembleDebugGame("debug_announce.asm", dir, port)) << ReadFile(dir / "asm.txt");
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    pid_t pid = -1;
    ASSERT_EQ(RunProgram({DRAVIK_ENGINE_PATH, "-game", (dir / "data.win").string()}, dir / "out.txt", &pid), 0);
    Reaper reaper{pid};

    // One announcement: the 12-byte packet header, then the 8 bytes.
    uint8_t datagram[64];
    const ssize_t got = ::recv(listener, datagram, sizeof datagram, 0);
    ASSERT_EQ(got, 20) << ReadFile(dir / "out.txt");
    uint32_t head[3];
    std::memcpy(head, datagram, sizeof head);
    EXPECT_EQ(head[0], 0xDEADC0DEu);
    EXPECT_EQ(head[1], 12u);
    EXPECT_EQ(head[2], 8u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(datagram) + 12, 8), "PWS:Ping");

    Client c;
    ASSERT_TRUE(c.Connect(port)) << ReadFile(dir / "out.txt");
    ASSERT_TRUE(c.Handshake());
    c.Send(4);  // let the game run; it ends itself
    EXPECT_EQ(WaitForExit(pid, 60), 0);
    const std::string out = ReadFile(dir / "out.txt");
    EXPECT_NE(out.find("DebuggerCreateIPSocket\n"), std::string::npos) << out;
    EXPECT_NE(out.find("PingIP 127.0.0.1 Port:" + std::to_string(pingPort) + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("---sent= 20\n"), std::string::npos) << out;
    const size_t destroyed = out.find("DebuggerDestroyIPSocket ");
    ASSERT_NE(destroyed, std::string::npos) << out;
    EXPECT_EQ(out.compare(destroyed, 26, "DebuggerDestroyIPSocket 0\n"), 0) << out;
    EXPECT_EQ(out.find("DebuggerDestroyIPSocket ", destroyed + 1), std::string::npos) << out;
    EXPECT_LT(destroyed, out.find("Debugger connected\n")) << out;
    EXPECT_NE(out.find("game sockets 0 1\n"), std::string::npos) << out;
}

}  // namespace
