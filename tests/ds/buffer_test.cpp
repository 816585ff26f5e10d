// Binary buffers: kinds, alignment, wrap phases, seeks, peeks and pokes,
// copies, fills, digests, base64 and compression, and the built-ins' checks.
#include <gtest/gtest.h>

#include <cstring>

#include "ds/buffer.h"
#include "ds/buffer_base64.h"
#include "ds/buffer_builtins.h"
#include "ds/buffer_surface.h"
#include "ds_test_util.h"

namespace {

// Each fatal report is seen on its own: the error state stops aborting.
Val Fatal(BuiltinHandler h, std::vector<Val> args) {
    // Clearing the flag before the call, not after it, keeps an earlier fatal report from
    // affecting this one.
    Error_State().aborting = false;
    return Call(h, std::move(args));
}

// The temporary Val lives until the end of the calling expression, so the pointer handed to Write
// stays valid for the whole call. The result is Write's own code, 0 when the value was stored.
int W(Buffer& b, int32_t type, const Val& v) { return b.Write(type, &v.v()); }

// A failed read shows in two places: rc becomes -1 and the returned value is real -3. Callers that
// check only the value may leave rc null.
Val R(Buffer& b, int32_t type, int* rc = nullptr) {
    Val out;
    const int r = b.Read(type, &out.v());
    if (rc) *rc = r;
    return out;
}

// Buffers made by id live in a shared table and outlast the test body, so they are freed here
// before the base fixture is torn down. Buffers declared as locals end with their scope.
class BufferTest : public DsTest {
  protected:
    void TearDown() override {
        Buffer_FreeAll();
        DsTest::TearDown();
    }
};

// After one byte the position is 1, which alignment 4 moves up to 4, the end of the buffer. The
// u16 has no room there, and the position stays at 4 instead of going back to 1.
TEST_F(BufferTest, AlignmentFailsAtAMisalignedPositionAndKeepsTheAlignedPosition) {
    Buffer b(4, kBufferFixed, 4);
    EXPECT_EQ(W(b, kBufU8, Val::Real(7)), 0);
    EXPECT_EQ(W(b, kBufU16, Val::Real(1)), kBufferNoRoom);
    EXPECT_EQ(b.Position(), 4);

    // Requests: low nine bits, next power of two.
    EXPECT_EQ(Buffer_NormaliseAlignment(3), 4);
    // 512 is kept although its low nine bits are zero, while 1024, whose low nine bits are zero
    // too, becomes 1. 600 is 512 + 88, and 88 rounds up to 128.
    EXPECT_EQ(Buffer_NormaliseAlignment(512), 512);
    EXPECT_EQ(Buffer_NormaliseAlignment(1024), 1);
    EXPECT_EQ(Buffer_NormaliseAlignment(600), 128);
}

// Doubling from 1 passes 2, 4, 8 and so on to 128, the first power of two that holds 100 bytes.
// Size() gives that allocation and UsedSize() the bytes written; a range length of -1 stops at the
// used size.
TEST_F(BufferTest, GrowBufferDoublesAndSavesItsUsedSize) {
    Buffer b(1, kBufferGrow, 1);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(W(b, kBufU8, Val::Real(i)), 0);
    EXPECT_EQ(b.Size(), 128);
    EXPECT_EQ(b.UsedSize(), 100);
    EXPECT_EQ(b.Position(), 100);
    EXPECT_EQ(b.CopyRangeOut(0, -1).size(), 100u);
}

// Zero doubled is still zero, and an offset cannot be taken modulo a size of zero, so growing and
// wrapping each need an answer of their own for an empty buffer.
TEST_F(BufferTest, SizeZeroBuffersNeitherHangNorOverrun) {
    Buffer grow(0, kBufferGrow, 8);
    EXPECT_EQ(W(grow, kBufU32, Val::Real(5)), 0);  // grows from 1
    EXPECT_GE(grow.Size(), 4);
    Buffer wrap(0, kBufferWrap, 4);
    EXPECT_EQ(W(wrap, kBufU32, Val::Real(5)), kBufferNoRoom);  // always full
    int rc = 0;
    EXPECT_TRUE(IsReal(R(wrap, kBufU8, &rc), -3));
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(wrap.Seek(1, -7), 0);
    const uint8_t bytes[4] = {1, 2, 3, 4};
    EXPECT_EQ(wrap.WriteBytes(bytes, 1, 4), 0u);
    Val fill = Val::Real(1);
    // There is no result to check here: with no bytes to fill, the call just has to return.
    wrap.Fill(0, -1, kBufU8, &fill.v(), -1, true);
    EXPECT_FALSE(wrap.Md5(0, -1).has_value());
    Buffer fixed(0, kBufferFixed, 1);
    EXPECT_EQ(W(fixed, kBufU8, Val::Real(1)), kBufferNoRoom);
}

// Values start at logical offsets 0, 4 and 8. The third covers bytes 8, 9, 0 and 1, low byte
// first, and leaves position 2 with phase 2. Position plus phase is 4, already aligned, so the
// fourth value starts at 2; without the phase it would be padded to position 4.
TEST_F(BufferTest, WrapBufferCarriesThePhaseAcrossTheEnd) {
    Buffer b(10, kBufferWrap, 4);
    for (uint32_t v : {0x11111111u, 0x22222222u, 0xA1B2C3D4u}) ASSERT_EQ(W(b, kBufU32, Val::Real(v)), 0);
    EXPECT_EQ(b.Data()[8], 0xD4);
    EXPECT_EQ(b.Data()[9], 0xC3);
    EXPECT_EQ(b.Data()[0], 0xB2);
    EXPECT_EQ(b.Data()[1], 0xA1);
    EXPECT_EQ(b.Position(), 2);
    EXPECT_EQ(b.Phase(), 2);
    ASSERT_EQ(W(b, kBufU32, Val::Real(0x33333333u)), 0);  // logical offset 12 is position 2
    EXPECT_EQ(b.Data()[2], 0x33);
    EXPECT_EQ(b.Position(), 6);
}

TEST_F(BufferTest, ReadsConvertByTypeAndPastTheEndGiveMinusThree) {
    Buffer b(16, kBufferFixed, 1);
    W(b, kBufU32, Val::Real(4000000000.0));
    W(b, kBufS8, Val::Real(-2));
    W(b, kBufString, Val::Str("hi"));
    b.Seek(0, 0);
    Val u32 = R(b, kBufU32);
    // 4000000000 is above the int32 maximum of 2147483647, so a u32 comes back as int64, while the
    // narrower s8 comes back as int32.
    EXPECT_EQ(u32.kind(), VALUE_INT64);
    EXPECT_EQ(u32.v().v64, 4000000000LL);
    Val s8 = R(b, kBufS8);
    EXPECT_EQ(s8.kind(), VALUE_INT32);
    EXPECT_EQ(s8.v().v32, -2);
    EXPECT_TRUE(IsStr(R(b, kBufString), "hi"));

    Buffer small(4, kBufferFixed, 1);
    // Four bytes from position 2 would need bytes 2 to 5 of a 4-byte buffer.
    small.Seek(0, 2);
    int rc = 0;
    EXPECT_TRUE(IsReal(R(small, kBufU32, &rc), -3));
    EXPECT_EQ(rc, -1);

    // A text without a NUL before the used size ends there; the position moves one past.
    Buffer text(8, kBufferGrow, 1);
    text.Resize(0);
    W(text, kBufText, Val::Str("abc"));
    text.Seek(0, 0);
    EXPECT_TRUE(IsStr(R(text, kBufString), "abc"));
    EXPECT_EQ(text.Position(), 4);

    Buffer fast(2, kBufferFast, 1);
    W(fast, kBufU8, Val::Real(200));
    fast.Seek(0, 0);
    EXPECT_TRUE(IsReal(R(fast, kBufU8), 200));
    // The position is 1 in a 2-byte buffer, so a u16 would not fit either; the code returned tells
    // that its type was the reason.
    EXPECT_EQ(W(fast, kBufU16, Val::Real(1)), kBufferUnsupported);
}

// Base 0 counts from the start, 1 from the current position and 2 back from the end: 10 - 3 is 7.
// Results below zero become 0, but a fixed buffer accepts a position past its end, as 100 shows.
TEST_F(BufferTest, SeekBasesPeekAndPoke) {
    Buffer b(10, kBufferFixed, 1);
    EXPECT_EQ(b.Seek(2, 3), 7);
    EXPECT_EQ(b.Seek(2, 20), 0);
    EXPECT_EQ(b.Seek(1, -5), 0);
    EXPECT_EQ(b.Seek(0, 100), 100);

    Val v = Val::Real(0x1234);
    // The position is still 100 here, so this also shows that Poke and Peek go by their own
    // offset. Bytes 8 and 9 are the last two, an exact fit.
    b.Poke(8, kBufU16, &v.v());
    Val out = Val::Undef();
    b.Peek(8, kBufU16, &out.v());
    EXPECT_EQ(out.v().v32, 0x1234);
    Val past = Val::Undef();
    // A u16 at 9 would need byte 10. Peek then leaves its output untouched, which is why the
    // outputs start as undefined.
    b.Peek(9, kBufU16, &past.v());
    EXPECT_TRUE(past.isUndefined());
    Val neg = Val::Undef();
    b.Peek(-1, kBufU8, &neg.v());
    EXPECT_TRUE(neg.isUndefined());
    Val str = Val::Undef();
    b.Peek(0, kBufString, &str.v());
    EXPECT_TRUE(IsReal(str, 0));
    const uint8_t before = b.Data()[0];
    b.Poke(0, kBufF16, &v.v());
    EXPECT_EQ(b.Data()[0], before);

    // A wrap buffer wraps pokes and peeks round its end.
    Buffer w(4, kBufferWrap, 1);
    Val word = Val::Real(0x04030201);
    // Offset 6 modulo 4 is 2, so the bytes 1, 2, 3, 4 land at 2, 3, 0 and 1.
    w.Poke(6, kBufU32, &word.v());
    EXPECT_EQ(w.Data()[2], 1);
    EXPECT_EQ(w.Data()[1], 4);

    // Resizing below the position resets position and phase.
    Buffer r(10, kBufferFixed, 1);
    r.Seek(0, 8);
    r.Resize(4);
    EXPECT_EQ(r.Position(), 0);
    EXPECT_FALSE(r.Resize(-1));
}

TEST_F(BufferTest, CopiesBetweenKindsClipGrowAndWrap) {
    const uint8_t src[4] = {10, 11, 12, 13};
    Buffer grow(0, kBufferGrow, 1);
    // A copy that wraps reports where the destination offset ended, modulo the size.
    EXPECT_EQ(Buffer_CopyMemoryIn(&grow, src, 4, 3, 10, 0, true, false, true), 0);
    const uint8_t want[10] = {13, 10, 11, 12, 13, 10, 11, 12, 13, 10};
    ASSERT_EQ(grow.Size(), 10);
    EXPECT_EQ(std::memcmp(grow.Data(), want, 10), 0);

    Buffer fixed(6, kBufferFixed, 1);
    EXPECT_EQ(Buffer_CopyMemoryIn(&fixed, src, 4, 0, -1, 6, false, false, false), -1);
    // Length -1 asks for all 4 source bytes, but only 4 and 5 remain in the destination, so the
    // end offset is 6. Starting at 6, as above, leaves no room and gives -1.
    EXPECT_EQ(Buffer_CopyMemoryIn(&fixed, src, 4, 0, -1, 4, false, false, false), 6);  // clipped to 2 bytes
    EXPECT_EQ(fixed.Data()[5], 11);

    Buffer wrap(3, kBufferWrap, 1);
    // The four bytes go to 2, 0, 1 and again 2, and the end offset 2 + 4 modulo 3 is 0.
    EXPECT_EQ(Buffer_CopyMemoryIn(&wrap, src, 4, 0, 4, 2, false, true, false), 0);
    EXPECT_EQ(wrap.Data()[2], 13);  // 10 first, then overwritten after going round
    EXPECT_EQ(wrap.Data()[0], 11);
    EXPECT_EQ(wrap.Data()[1], 12);

    // buffer_copy refuses the same buffer and bad indexes.
    const int a = Buffer_Create(4, kBufferFixed, 1);
    Fatal(F_BufferCopy, {Val::Real(a), Val::Real(0), Val::Real(4), Val::Real(a), Val::Real(0)});
    EXPECT_TRUE(errors.saw("Source and Destination buffers can't be the same"));
    Fatal(F_BufferCopy, {Val::Real(a), Val::Real(0), Val::Real(4), Val::Real(99), Val::Real(0)});
    EXPECT_TRUE(errors.saw("Illegal Destination Buffer Index 99"));
}

TEST_F(BufferTest, FillWritesAlignedItemsWithZeroGaps) {
    Buffer b(10, kBufferFixed, 2);
    // The 0xEE pattern tells bytes that Fill set to zero from bytes it never touched.
    std::memset(b.Data(), 0xEE, 10);
    Val v = Val::Real(0x0102);
    // The range starts at 1, but alignment 2 puts the first item at 2. Byte 1 is a gap and is
    // zeroed; byte 0 lies before the range and keeps 0xEE.
    b.Fill(1, -1, kBufU16, &v.v(), -1, true);
    const uint8_t want[10] = {0xEE, 0, 2, 1, 2, 1, 2, 1, 2, 1};
    EXPECT_EQ(std::memcmp(b.Data(), want, 10), 0);

    Buffer s(7, kBufferFixed, 1);
    Val byte = Val::Real(9);
    // Stride 3 puts the items at 0, 3 and 6, the last being the buffer's final byte.
    s.Fill(0, -1, kBufU8, &byte.v(), 3, true);
    const uint8_t strided[7] = {9, 0, 0, 9, 0, 0, 9};
    EXPECT_EQ(std::memcmp(s.Data(), strided, 7), 0);
}

TEST_F(BufferTest, DigestGoldensAndWrapRanges) {
    Buffer b(3, kBufferFixed, 1);
    std::memcpy(b.Data(), "abc", 3);
    EXPECT_EQ(b.Md5(0, -1).value(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(b.Sha1(0, -1).value(), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // Non-wrap ranges are clipped; wrap ranges go round.
    EXPECT_EQ(b.Md5(0, 100).value(), b.Md5(0, 3).value());
    Buffer w(3, kBufferWrap, 1);
    std::memcpy(w.Data(), "abc", 3);
    Buffer six(6, kBufferFixed, 1);
    std::memcpy(six.Data(), "abcabc", 6);
    // Six bytes from a 3-byte wrap buffer are read as two rounds, the same content as "abcabc".
    EXPECT_EQ(w.Md5(0, 6).value(), six.Md5(0, -1).value());
}

TEST_F(BufferTest, Base64AndZlibRoundTripsAndABadStream) {
    EXPECT_EQ(Base64_EncodeBytes(reinterpret_cast<const uint8_t*>("foobar"), 6), "Zm9vYmFy");
    EXPECT_EQ(Base64_EncodeBytes(reinterpret_cast<const uint8_t*>("fo"), 2), "Zm8=");
    const std::vector<uint8_t> back = Base64_DecodeText("Zm8=");
    EXPECT_EQ(std::string(back.begin(), back.end()), "fo");

    Buffer b(2000, kBufferFixed, 1);
    // A pattern that repeats every 7 bytes compresses well, so the packed size is sure to be below
    // 2000.
    for (int i = 0; i < 2000; ++i) b.Data()[i] = static_cast<uint8_t>(i % 7);
    std::unique_ptr<Buffer> packed = Buffer::FromBytes(b.Compress(0, -1));
    ASSERT_GT(packed->Size(), 0);
    EXPECT_LT(packed->Size(), 2000);
    const std::vector<uint8_t> unpacked = packed->Decompress();
    ASSERT_EQ(unpacked.size(), 2000u);
    EXPECT_EQ(std::memcmp(unpacked.data(), b.Data(), 2000), 0);

    std::unique_ptr<Buffer> junk = Buffer::FromBytes({1, 2, 3, 4, 5});
    EXPECT_TRUE(junk->Decompress().empty());
    Buffer empty(0, kBufferGrow, 1);
    // Empty input gives no bytes at all, not the short stream zlib itself makes for it;
    // buffer_compress turns this into -1.
    EXPECT_TRUE(empty.Compress(0, -1).empty());

    std::unique_ptr<Buffer> decoded = Buffer::Empty();
    EXPECT_EQ(decoded->Base64Decode("", 0, -1), 0);
    EXPECT_EQ(decoded->Base64Decode("Zm9vYmFy", 0, -1), 1);
    EXPECT_EQ(decoded->Size(), 6);
}

TEST_F(BufferTest, BuiltinChecks) {
    Call(F_BufferCreate, {Val::Real(-1), Val::Real(kBufferGrow), Val::Real(1)});
    EXPECT_TRUE(errors.saw("buffer_create: Illegal size -1"));
    Fatal(F_BufferCreate, {Val::Real(4), Val::Real(kBufferGrow), Val::Real(1025)});
    EXPECT_TRUE(errors.saw("buffer_create: Illegal alignment size 1025"));
    // 1024 is the largest alignment accepted, yet it is normalised to 1, as the getter shows.
    const Val id = Call(F_BufferCreate, {Val::Real(0), Val::Real(kBufferGrow), Val::Real(1024)});
    ASSERT_GE(id.real(), 0);
    EXPECT_TRUE(IsReal(Call(F_BufferGetAlignment, {id}), 1));
    EXPECT_EQ(Call(F_BufferExists, {Val::Str("0")}).real(), 1);
    EXPECT_EQ(Call(F_BufferExists, {Val::Array({Val::Real(0)})}).real(), 0);

    const Val fixed = Call(F_BufferCreate, {Val::Real(4), Val::Real(kBufferFixed), Val::Real(1)});
    Call(F_BufferSeek, {fixed, Val::Real(0), Val::Real(1)});
    // The buffer's own Read gives -3 past the end; the built-in reports the error and returns 0
    // instead.
    EXPECT_TRUE(IsReal(Fatal(F_BufferRead, {fixed, Val::Real(kBufU32)}), 0));
    EXPECT_TRUE(errors.saw("Attempting to read from outside the buffer, returning 0"));

    // The extra use stands for another holder. Deleting must refuse and leave the buffer in its
    // slot.
    Buffer_Get(static_cast<int>(fixed.real()))->AddUse();
    Fatal(F_BufferDelete, {fixed});
    EXPECT_TRUE(errors.saw("Cannot delete buffer, it's in use by 1 others"));
    EXPECT_NE(Buffer_Get(static_cast<int>(fixed.real())), nullptr);

    Fatal(F_BufferRead, {Val::Real(77), Val::Real(kBufU8)});
    EXPECT_TRUE(errors.saw("Illegal Buffer Index 77"));
    EXPECT_TRUE(IsReal(Call(F_BufferCompress, {id, Val::Real(0), Val::Real(-1)}), -1));
}

}  // namespace

// Surface rows must lie wholly inside the buffer, gaps between rows
// included; negative offsets and gaps never fit.
TEST(BufferSurfaceRows, FitOnlyInsideTheBuffer) {
    // Pixels take 4 bytes, so a 2x2 surface has rows of 8 bytes. With gap 4 it needs 8 + 4 + 8 =
    // 20, no gap being counted after the last row; with gap 8 it needs 24. 65536 x 65536 x 4 is
    // 2^34, which would wrap to 0 in 32 bits and seem to fit.
    struct Case {
        int64_t size, offset, width, height, gap;
        bool fits;
    } const cases[] = {
        {16, 0, 2, 2, 0, true},    {15, 0, 2, 2, 0, false},  {20, 4, 2, 2, 0, true},
        {20, 0, 2, 2, 4, true},    {20, 0, 2, 2, 8, false},  {20, -4, 2, 2, 0, false},
        {100, 0, 2, 2, -4, false}, {100, 0, 0, 2, 0, false}, {INT32_MAX, 0, 65536, 65536, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Buffer_SurfaceRowsFit(c.size, c.offset, c.width, c.height, c.gap), c.fits)
            << c.size << " " << c.offset << " " << c.width << "x" << c.height << " gap " << c.gap;
}
