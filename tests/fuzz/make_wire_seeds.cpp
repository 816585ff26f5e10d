// Writes the starting corpus of the wire targets: well-formed debugger
// sessions (debug_wire_fuzz) and peer traffic (net_packet_fuzz), in the
// chunked input layouts those targets read.
//   make_wire_seeds <debug_wire_fuzz dir> <net_packet_fuzz dir>
#include "debug/debug_server.h"
#include "debug/debug_wire.h"
#include "net/kx_socket.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The network target's scenario of a server's accepted client.
constexpr uint8_t kServerClient = 1;

// Shifting keeps the low byte first on any host: 0x01020304 is appended as 04 03 02 01.
void Put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put64(Bytes& b, uint64_t v) {
    Put32(b, static_cast<uint32_t>(v));
    Put32(b, static_cast<uint32_t>(v >> 32));
}
// The length counts the closing zero, so "x" is written as length 2, then the letter and the zero.
void PutString(Bytes& b, const std::string& s) {
    Put32(b, static_cast<uint32_t>(s.size() + 1));
    b.insert(b.end(), s.begin(), s.end());
    b.push_back(0);
}

void Write(const std::string& dir, const std::string& name, const Bytes& bytes) {
    const std::string path = dir + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A debugger request: header and payload.
Bytes Request(uint32_t command, const Bytes& payload) {
    Bytes b;
    Put32(b, kDebugMagic);
    Put32(b, kDebugRequestHeaderSize);
    // The third word is the size of the whole request, its four leading words (16 bytes) included.
    // An empty payload gives 16.
    Put32(b, static_cast<uint32_t>(16 + payload.size()));
    Put32(b, command);
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}

// Appends bytes as one chunk of the debug target's input.
void DebugChunk(Bytes& in, const Bytes& bytes) {
    // The value 255 marks the long form, so a chunk of exactly 255 bytes needs it too. A length of
    // 300 becomes 255, 44, 1. Only 16 bits of length are kept, so a chunk must not exceed 65,535
    // bytes.
    if (bytes.size() < 255) {
        in.push_back(static_cast<uint8_t>(bytes.size()));
    } else {
        in.push_back(255);
        in.push_back(static_cast<uint8_t>(bytes.size()));
        in.push_back(static_cast<uint8_t>(bytes.size() >> 8));
    }
    in.insert(in.end(), bytes.begin(), bytes.end());
}

// Appends bytes as one chunk of the network target's input.
void NetChunk(Bytes& in, uint8_t control, const Bytes& bytes) {
    in.push_back(control);
    DebugChunk(in, bytes);
}

// Bitwise reflected CRC-32 that starts from all ones and skips the usual final inversion, so the
// result is the complement of what zlib's crc32 returns. The mask is all ones when the low bit is
// set and zero otherwise.
uint32_t Crc32(const uint8_t* p, size_t n) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc;
}

// The first word is held as zero until the rest is built, because the CRC covers only the bytes
// after it. Kind 0 carries no sequence number, and the argument is then ignored.
Bytes Reliable(uint32_t kind, uint32_t sequence, const Bytes& body) {
    Bytes b;
    Put32(b, 0);
    Put32(b, kind);
    if (kind != 0) Put32(b, sequence);
    b.insert(b.end(), body.begin(), body.end());
    const uint32_t crc = Crc32(b.data() + 4, b.size() - 4);
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (8 * i));
    return b;
}

// Unlike the size in Request, the third word counts the payload alone: five bytes of payload give
// a 17-byte message that states 5.
Bytes Framed(const Bytes& payload) {
    Bytes b;
    Put32(b, kPacketMagic);
    Put32(b, kPacketHeaderSize);
    Put32(b, static_cast<uint32_t>(payload.size()));
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}

void DebugSeeds(const std::string& dir) {
    // One session per command, each request whole in one read.
    struct Seed {
        const char* name;
        uint32_t command;
        Bytes payload;
    };
    Bytes instances, objects, arrays, ds, buffers, pixels, writeReal, writeText, breakpoints, watches, batch, frame;
    Put32(frame, 7);
    Put32(frame, 3);
    Put32(instances, 2);
    Put32(instances, 100000);
    Put32(instances, 0xFFFFFFFFu);
    Put32(objects, 2);
    Put64(objects, 0);
    Put64(objects, 0x1234567890ull);
    Put32(arrays, 1);
    Put64(arrays, 0x1000);
    Put32(arrays, 0xFFFFFFFFu);
    Put32(ds, 7);
    // The count written above must match the seven records of three words made here. The last word
    // is 55 for kind 0 and -5, read as signed, for the others.
    for (uint32_t kind = 0; kind < 7; ++kind) {
        Put32(ds, kind);
        Put32(ds, 0);
        Put32(ds, kind == 0 ? 55 : 0xFFFFFFFBu);
    }
    Put32(buffers, 3);
    for (uint32_t page : {0u, 2u, 7u}) {
        Put32(buffers, 0);
        Put32(buffers, page);
    }
    Put32(pixels, 2);
    Put32(pixels, 0);
    Put32(pixels, 0);
    Put32(pixels, 3);
    Put32(pixels, 1);
    for (uint32_t kind = 0; kind < 6; ++kind) Put32(writeReal, kind);
    Put32(writeReal, 0);
    Put32(writeReal, 1);
    Put32(writeReal, 2);
    Put32(writeReal, 0);
    // These are the bits of the double 42.0. The word before the value is 0 here and 1 ahead of
    // the string in writeText.
    Put64(writeReal, 0x4045000000000000ull);
    Put32(writeText, 5);
    Put32(writeText, 0);
    Put32(writeText, 1);
    Put32(writeText, 2);
    Put32(writeText, 1);
    PutString(writeText, "hello");
    // Each of the two records takes 16 bytes: one 64-bit word and two 32-bit words.
    Put32(breakpoints, 2);
    Put64(breakpoints, 0x1000);
    Put32(breakpoints, 1);
    Put32(breakpoints, 0);
    Put64(breakpoints, 0);
    Put32(breakpoints, 0);
    Put32(breakpoints, 0);
    // One watch: a name, 8 code bytes, one variable fix-up, one function
    // fix-up group without sites, one string with one site.
    Put32(watches, 1);
    Put32(watches, 42);
    PutString(watches, "x");
    // This length covers exactly the two words that follow. The string's site at the end, 4, falls
    // inside those 8 bytes.
    Put32(watches, 8);
    Put32(watches, 0xC0070000u);
    Put32(watches, 0);
    Put32(watches, 1);
    PutString(watches, "x");
    Put32(watches, 1);
    Put32(watches, 0xFFFFFFFFu);
    Put32(watches, 0);
    Put32(watches, 1);
    PutString(watches, "show_debug_message");
    Put32(watches, 0);
    Put32(watches, 1);
    PutString(watches, "text");
    Put32(watches, 1);
    Put32(watches, 4);
    // The four entries are a bare command word followed directly by its payload, with no header:
    // 11 with its flags, 15, 16 with one pair, and 5. Command 5 has no seed of its own.
    Put32(batch, 4);
    Put32(batch, 11);
    Put32(batch, 0x7F);
    Put32(batch, 15);
    Put32(batch, 16);
    Put32(batch, 1);
    Put32(batch, 1);
    Put32(batch, 0);
    Put32(batch, 5);
    Bytes step;
    Put32(step, 1);
    // The name becomes the file name, so it must be unique, or the later seed overwrites the
    // earlier one. Command 17 appears twice for that reason, once for each value type.
    const Seed seeds[] = {
        {"frame_status", 1, frame},
        {"game_structure", 2, {}},
        {"pause_status_resume", 3, {}},
        {"step", 6, step},
        {"instances", 7, instances},
        {"script_objects", 8, objects},
        {"breakpoints", 9, breakpoints},
        {"watches", 10, watches},
        {"arrays", 12, arrays},
        {"data_structures", 13, ds},
        {"picked", 15, {}},
        {"buffers", 16, buffers},
        {"write_real", 17, writeReal},
        {"write_text", 17, writeText},
        {"pixels", 18, pixels},
        {"batch", 19, batch},
        {"quit", 20, {}},
        {"symbols", 21, {}},
        {"unknown", 22, {}},
    };
    for (const Seed& s : seeds) {
        // Braces make a vector holding the single byte 0; parentheses would make an empty one and
        // lose the leading byte.
        Bytes in{0};
        DebugChunk(in, Request(s.command, s.payload));
        if (s.command == 3) {
            Bytes flags;
            Put32(flags, 0x7F);
            DebugChunk(in, Request(11, flags));
            DebugChunk(in, Request(4, {}));
        }
        Write(dir, s.name, in);
    }
    // A request cut into small reads, two requests in one read, a wrong
    // handshake answer and a header that is not a request.
    const Bytes whole = Request(13, ds);
    // The request is 104 bytes, so it becomes twenty chunks of 5 and a last one of 4. The first
    // cut falls inside the second header word. The min keeps the last slice within the vector.
    Bytes split{0};
    for (size_t i = 0; i < whole.size(); i += 5)
        DebugChunk(split, Bytes(whole.begin() + static_cast<long>(i),
                                whole.begin() + static_cast<long>(std::min(whole.size(), i + 5))));
    Write(dir, "split", split);
    // The requests are joined before they are chunked, so one length covers both and they arrive
    // in a single read.
    Bytes two = Request(15, {});
    const Bytes second = Request(1, frame);
    two.insert(two.end(), second.begin(), second.end());
    Bytes twoIn{0};
    DebugChunk(twoIn, two);
    Write(dir, "two_in_one_read", twoIn);
    Bytes wrong{1};
    Bytes answer;
    Put32(answer, kHandshakeAnswer1);
    Put32(answer, 0);
    Put32(answer, 16);
    Put32(answer, 0);
    DebugChunk(wrong, answer);
    Write(dir, "wrong_answer", wrong);
    Bytes bad{0};
    Bytes head;
    Put32(head, kDebugMagic);
    Put32(head, 12);
    Put32(head, 8);
    DebugChunk(bad, head);
    Write(dir, "not_a_request", bad);
}

void NetSeeds(const std::string& dir) {
    const Bytes hello{'h', 'e', 'l', 'l', 'o'};
    // A script's stream socket: a framed message split over three reads,
    // two in one read, unframed bytes, a large message.
    {
        // The message is 17 bytes. The cut at 7 splits the second header word, and the cut at 14
        // comes two bytes into the payload.
        const Bytes m = Framed(hello);
        Bytes in{0};
        NetChunk(in, 0, Bytes(m.begin(), m.begin() + 7));
        NetChunk(in, 0, Bytes(m.begin() + 7, m.begin() + 14));
        NetChunk(in, 0, Bytes(m.begin() + 14, m.end()));
        Bytes both = Framed({1, 2});
        const Bytes other = Framed({3});
        both.insert(both.end(), other.begin(), other.end());
        NetChunk(in, 0, both);
        NetChunk(in, 0, {'a', 'b', 'c', 'd'});
        Write(dir, "stream_framed", in);
        Bytes big{2 << 2};  // 4,096-byte read area
        // With its header the message is 6,012 bytes, more than the read area holds, and it also
        // uses the long chunk length.
        NetChunk(big, 0, Framed(Bytes(6000, 0x5A)));
        // Control 1 makes the event script destroy the socket while its message is being
        // delivered.
        NetChunk(big, 1, Framed(hello));
        Write(dir, "stream_large_destroyed", big);
    }
    // A server's client: the handshake answer, then messages; raw.
    {
        Bytes in{kServerClient};
        Bytes answer;
        Put32(answer, kAnswerWord1);
        Put32(answer, kAnswerWord2);
        Put32(answer, 16);
        Put32(answer, 0);
        NetChunk(in, 0, answer);
        NetChunk(in, 0, Framed(hello));
        NetChunk(in, 1, Framed(hello));
        Write(dir, "server_client_handshake", in);
        Bytes wrong{kServerClient};
        NetChunk(wrong, 0, hello);
        Write(dir, "server_client_wrong_answer", wrong);
        // Option bit 0 starts the client in state 2 instead of 1, so no handshake answer is sent
        // first. Control 2 then shuts the whole network layer down from inside the event.
        Bytes raw{static_cast<uint8_t>(kServerClient | (1 << 2))};
        NetChunk(raw, 2, Framed(hello));
        Write(dir, "server_client_raw", raw);
    }
    // Datagrams: plain, then reliable with data, a duplicate, an ack of
    // our own datagrams, a damaged CRC and an unknown kind.
    {
        Bytes plain{2};
        NetChunk(plain, 0, Framed(hello));
        NetChunk(plain, 3, hello);
        Write(dir, "datagram_plain", plain);
        // Option 4 turns the reliable layer on, and the target then sends three datagrams of its
        // own before the first chunk is read.
        Bytes rel{2 | (4 << 2)};
        NetChunk(rel, 0, Reliable(1, 7, hello));
        // The same kind and sequence number make this the duplicate. The control byte also moves
        // the clock on two seconds afterwards.
        NetChunk(rel, 2 << 2, Reliable(1, 7, hello));
        Bytes acks;
        Put32(acks, 1);
        Put32(acks, 2);
        NetChunk(rel, 4 << 2, Reliable(2, 9, acks));
        NetChunk(rel, 0, Reliable(0, 0, hello));
        Bytes damaged = Reliable(1, 8, hello);
        // The flipped bit is in the stored CRC, not in the body, so the check is certain to
        // mismatch.
        damaged[0] ^= 1;
        NetChunk(rel, 0, damaged);
        NetChunk(rel, 7 << 2, Reliable(5, 10, hello));
        // An empty chunk puts no datagram on the wire but still runs an update. The chunk before
        // it has moved the clock seven seconds, and bit 5 makes sends fail during this update.
        NetChunk(rel, 0x20 | (7 << 2), {});
        Write(dir, "datagram_reliable", rel);
    }
    // The client side of the handshake: the greeting, then the confirmation.
    {
        Bytes in{3};
        // An empty chunk on a stream delivers no bytes, so the socket gets one update before the
        // greeting arrives.
        NetChunk(in, 0, {});
        NetChunk(in, 0, Bytes(kGreeting, kGreeting + kGreetingSize));
        Bytes confirm;
        Put32(confirm, kConfirmWord1);
        Put32(confirm, kConfirmWord2);
        Put32(confirm, 12);
        NetChunk(in, 0, confirm);
        NetChunk(in, 0, Framed(hello));
        Write(dir, "client_handshake", in);
        Bytes extra{3};
        NetChunk(extra, 0, {});
        Bytes greetingAndMore(kGreeting, kGreeting + kGreetingSize);
        // The extra byte goes into the same chunk as the greeting, so it is already waiting when
        // the greeting is read.
        greetingAndMore.push_back('x');
        NetChunk(extra, 0, greetingAndMore);
        Write(dir, "client_handshake_extra_bytes", extra);
    }
}

}  // namespace

// Both directories must exist beforehand. The exit code is 2 when an argument is absent and
// otherwise 0, even if a seed could not be opened for writing.
int main(int argc, char** argv) {
    if (argc < 3) return 2;
    DebugSeeds(argv[1]);
    NetSeeds(argv[2]);
    return 0;
}
