// The debugger's wire format: requests are read only within what arrived,
// and the stream of requests is cut into whole packets or refused.
#include "debug/debug_internal.h"
#include "debug/debug_wire.h"
#include "values/value.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Builds a request as consecutive 32-bit words, with the total size third and the payload after
// the command. Command 11 with one payload word gives 20 bytes. A nonzero totalSize changes only
// the size field, so a test can announce a length that differs from the bytes sent.
std::vector<uint8_t> DebugWireRequest(uint32_t command, std::vector<uint32_t> payload, uint32_t totalSize = 0) {
    DebugWriter w;
    w.U32(kDebugMagic);
    w.U32(kDebugRequestHeaderSize);
    w.U32(0);
    w.U32(command);
    for (uint32_t v : payload) w.U32(v);
    // Patched last because the size is known only once the payload is written; offset 8 is the
    // third word.
    w.PatchU32(8, totalSize ? totalSize : static_cast<uint32_t>(w.Size()));
    return w.Bytes();
}

TEST(DebugWire, ReaderRefusesReadsPastTheRequest) {
    const uint8_t bytes[6] = {1, 0, 0, 0, 9, 9};
    DebugReader r(bytes, sizeof bytes);
    EXPECT_EQ(r.U32(), 1u);
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.U32(), 0u);  // only 2 bytes left
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.U32(), 0u);  // stays failed
}

TEST(DebugWire, StringCountBeyondTheRequestFails) {
    DebugWriter w;
    // The count claims 1000 bytes, but only four follow: "abc" and its terminator.
    w.U32(1000);
    w.Raw("abc", 4);
    DebugReader r(w.Bytes().data(), w.Size());
    EXPECT_EQ(r.String(), "");
    EXPECT_FALSE(r.Ok());

    DebugWriter good;
    good.String("hi");
    DebugReader g(good.Bytes().data(), good.Size());
    EXPECT_EQ(g.String(), "hi");
    EXPECT_TRUE(g.Ok());
    EXPECT_EQ(g.Remaining(), 0u);
}

TEST(DebugWire, MissingStringIsSentAsNull) {
    DebugWriter w;
    w.String(nullptr);
    // A 4-byte count plus 7 bytes, since the count includes the terminator: 6 characters and a
    // zero.
    ASSERT_EQ(w.Size(), 11u);
    uint32_t n;
    std::memcpy(&n, w.Bytes().data(), 4);
    EXPECT_EQ(n, 7u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(w.Bytes().data() + 4)), "<null>");
}

TEST(DebugWire, AssemblerCutsWholePacketsAcrossReads) {
    std::vector<uint8_t> a = DebugWireRequest(11, {0x7F});
    std::vector<uint8_t> b = DebugWireRequest(3, {});
    std::vector<uint8_t> stream = a;
    stream.insert(stream.end(), b.begin(), b.end());
    DebugPacketAssembler asmb;
    std::vector<uint8_t> out;
    // Seven bytes end inside the second header word, so Next has to wait for more without failing.
    asmb.Feed(stream.data(), 7);
    EXPECT_FALSE(asmb.Next(out));
    // This one feed completes the first packet and brings the whole second one, so two Next calls
    // succeed without more input.
    asmb.Feed(stream.data() + 7, stream.size() - 7);
    ASSERT_TRUE(asmb.Next(out));
    EXPECT_EQ(out, a);
    ASSERT_TRUE(asmb.Next(out));
    EXPECT_EQ(out, b);
    EXPECT_FALSE(asmb.Next(out));
    EXPECT_FALSE(asmb.Failed());
}

TEST(DebugWire, AssemblerRefusesMalformedHeaders) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> badMagic = DebugWireRequest(1, {0, 0});
    // Flipping every bit guarantees a different byte whatever the magic is.
    badMagic[0] ^= 0xFF;
    std::vector<uint8_t> badHeader = DebugWireRequest(1, {0, 0});
    badHeader[4] = 12;
    // The last two cases send only the 16 header bytes, so an oversized request must be refused
    // from its header, not awaited.
    const Case cases[] = {
        {"wrong magic", badMagic},
        {"wrong header size", badHeader},
        {"size below the header", DebugWireRequest(1, {}, 8)},
        {"oversized", DebugWireRequest(1, {}, kDebugMaxRequest + 1)},
    };
    for (const Case& c : cases) {
        DebugPacketAssembler asmb;
        asmb.Feed(c.bytes.data(), c.bytes.size());
        std::vector<uint8_t> out;
        // A false Next also means an incomplete packet; only Failed tells refusal from waiting.
        EXPECT_FALSE(asmb.Next(out)) << c.what;
        EXPECT_TRUE(asmb.Failed()) << c.what;
    }
}

TEST(DebugWire, ValueEncodings) {
    struct Case {
        const char* what;
        KXValue value{};
        // Encoded bytes including the 4-byte kind: 4 with no payload, 8 for an int32, 12 for a
        // real.
        size_t size;
    };
    KXValue undefined{};
    undefined.kind = VALUE_UNDEFINED;
    KXValue real{};
    real.val = 2.5;
    real.kind = VALUE_REAL;
    KXValue i32{};
    i32.v32 = -3;
    i32.kind = VALUE_INT32;
    KXValue unset{};
    unset.kind = VALUE_UNSET;
    KXValue mapId{};
    mapId.val = 4;
    // The extra high bit must reach the wire unchanged while the value is still sized as a real.
    mapId.kind = VALUE_REAL | 0x80000000u;
    const Case cases[] = {
        {"undefined", undefined, 4}, {"real", real, 12},       {"int32", i32, 8},
        {"unset", unset, 4},         {"ds_map id", mapId, 12},
    };
    for (const Case& c : cases) {
        DebugWriter w;
        Debug_WriteValue(w, &c.value);
        ASSERT_EQ(w.Size(), c.size) << c.what;
        uint32_t kind;
        std::memcpy(&kind, w.Bytes().data(), 4);
        EXPECT_EQ(kind, c.value.kind) << c.what;
    }
}

}  // namespace
