/*
 * Exercises a byte stream whose single position is shared by reading and writing, then the
 * compression, CSV and text helpers around it. The stream tests mostly write typed values, move
 * the position back and read them in the same order, because the bytes carry no type marks.
 * Strings, nested streams and compressed blocks start with a four-byte length, so a test can forge
 * a length or cut the data short and check that the reader gives nothing. The file test puts one
 * name in two folders to see which wins.
 */
#include "temp_save_area.h"

#include "platform/memory_stream.h"

#include <cstring>
#include <string>

namespace {

TEST(MemoryStream, GrowthAndLittleEndianValues) {
    CStream s;
    const uint8_t one = 1;
    s.WriteBytes(&one, 1);
    EXPECT_EQ(s.GetSize(), 1);
    s.WriteBytes(&one, 1);
    EXPECT_EQ(s.GetSize(), 2);
    s.WriteBytes(&one, 1);
    // GetSize counts the grown buffer, not the bytes written: the third byte takes it from 2 to 4.
    EXPECT_EQ(s.GetSize(), 4);
    EXPECT_EQ(s.WriteBytes(nullptr, 5), 0);
    EXPECT_EQ(s.WriteBytes(&one, 0), 0);

    CStream v;
    v.WriteInteger(-2);
    v.WriteInt64(0x0102030405060708LL);
    v.WriteReal(2.5);
    v.WriteBoolean(0x101);  // low byte 1
    v.WriteBoolean(2);
    v.WriteString("abc");
    v.WriteString(nullptr);
    const uint8_t expectStart[] = {0xFE, 0xFF, 0xFF, 0xFF, 8, 7, 6, 5, 4, 3, 2, 1};
    EXPECT_EQ(std::memcmp(v.GetData(), expectStart, sizeof expectStart), 0);
    const uint8_t expectString[] = {3, 0, 0, 0, 'a', 'b', 'c'};
    // The string starts at 28 because the values before it take 4 + 8 + 8 + 4 + 4 bytes; each
    // boolean fills four.
    EXPECT_EQ(std::memcmp(v.GetData() + 28, expectString, sizeof expectString), 0);

    v.SetPosition(0);
    EXPECT_EQ(v.ReadInteger(), -2);
    EXPECT_EQ(v.ReadInt64(), 0x0102030405060708LL);
    EXPECT_EQ(v.ReadReal(), 2.5);
    EXPECT_TRUE(v.ReadBoolean());
    // 0x101 read as true but 2 reads as false, so a nonzero value is not enough.
    EXPECT_FALSE(v.ReadBoolean());
    EXPECT_EQ(v.ReadString(), "abc");
    EXPECT_EQ(v.ReadString(), std::nullopt);  // length 0
}

TEST(MemoryStream, ReadersAtAndNearTheEnd) {
    CStream s;
    s.WriteString("xy");
    s.SetPosition(s.GetSize());
    int64_t end = s.Position();
    EXPECT_EQ(s.ReadString(), std::nullopt);
    EXPECT_EQ(s.ReadInteger(), 0);
    EXPECT_EQ(s.ReadReal(), 0.0);
    EXPECT_EQ(s.ReadStream(), nullptr);
    EXPECT_EQ(s.Position(), end);

    // A value cut short by the end gives 0 and stops at the end.
    CStream cut;
    const uint8_t two[] = {1, 2};
    cut.SetBuffer({two, two + 2});
    EXPECT_EQ(cut.ReadInteger(), 0);
    EXPECT_EQ(cut.Position(), 2);

    // A string length running past the data is not read past it.
    CStream lie;
    lie.WriteInteger(1000);
    lie.WriteBytes("ab", 2);
    lie.SetPosition(0);
    EXPECT_EQ(lie.ReadString(), std::nullopt);
    EXPECT_EQ(lie.Position(), lie.GetSize());

    // Origin 0 counts from the start, 1 from the current position and 2 from the end. A target
    // before the start stops at 0.
    EXPECT_EQ(s.Seek(-3, 1), end - 3);
    EXPECT_EQ(s.Seek(-100, 0), 0);
    EXPECT_EQ(s.Seek(5, 9), 0);
    EXPECT_EQ(s.Seek(-1, 2), s.GetSize() - 1);
}

TEST(MemoryStream, CopiesViewsAndNestedStreams) {
    CStream src;
    src.WriteBytes("0123456789", 10);
    src.SetPosition(2);

    CStream copy;
    EXPECT_EQ(copy.CopyFrom(src, 3, false), 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(copy.GetData()), 3), "234");
    EXPECT_EQ(src.Position(), 5);

    CStream view;
    EXPECT_EQ(view.CopyFrom(src, 100, true), 5);  // never past the source's bytes
    EXPECT_TRUE(view.IsView());
    // The view points straight into src's buffer at offset 5, so src must keep that buffer while
    // the view reads from it.
    EXPECT_EQ(view.GetData(), src.GetData() + 5);
    // Writing to a view copies first; the source is untouched.
    view.SetPosition(0);
    view.WriteBytes("X", 1);
    EXPECT_FALSE(view.IsView());
    EXPECT_EQ(src.GetData()[5], '5');

    CStream whole;
    // A count of 0 means the whole source, wherever its position stands, and leaves the source at
    // its end.
    EXPECT_EQ(whole.CopyFrom(src, 0, false), src.GetSize());
    EXPECT_EQ(src.Position(), src.GetSize());

    CStream outer;
    outer.WriteInteger(2);
    outer.WriteBytes("hi", 2);
    outer.WriteInteger(0);
    outer.WriteInteger(4);
    outer.WriteBytes("skip", 4);
    outer.WriteInteger(7);
    outer.SetPosition(0);
    auto inner = outer.ReadStream();
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->GetSize(), 2);
    EXPECT_EQ(inner->Position(), 0);
    // A length of 0 gives an empty stream; null is what ReadStream gives at the end of the data.
    auto empty = outer.ReadStream();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetSize(), 0);
    // Reads the length 4 and steps over "skip", landing on the 7.
    outer.SkipBlock();
    EXPECT_EQ(outer.ReadInteger(), 7);
}

TEST(MemoryStream, HexForms) {
    CStream s;
    EXPECT_EQ(s.ToHexString(), std::nullopt);
    const uint8_t bytes[] = {0x01, 0xAB};
    s.WriteBytes(bytes, 2);
    EXPECT_EQ(s.ToHexString(), "01AB");

    struct Case {
        const char* text;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"01ab", {0x01, 0xAB}}, {"01AB", {0x01, 0xAB}},
        {"0G12", {}},           {"ff0", {0xFF}},  // a single trailing digit is ignored
        {"12zz34", {0x12}},
    };
    // Decoding stops at the first pair with a non-hex digit and keeps what came before: "12zz34"
    // gives just 0x12.
    for (const Case& c : cases) {
        CStream d;
        d.FromHexString(c.text);
        EXPECT_EQ(std::vector<uint8_t>(d.GetData(), d.GetData() + d.GetSize()), c.bytes) << c.text;
        EXPECT_EQ(d.Position(), 0);
    }
    CStream untouched;
    untouched.WriteInteger(5);
    untouched.FromHexString("");
    EXPECT_EQ(untouched.GetSize(), 4);
    EXPECT_EQ(HexDigitValue('f'), 15);
    // The low four bits pick the digit: 0x1C gives 0xC, so 'C'.
    EXPECT_EQ(HexDigitChar(0x1C), 'C');
}

TEST(MemoryStream, CompressedBlockRoundTrip) {
    for (size_t n : {size_t(0), size_t(10), size_t(100'000)}) {
        CStream source(static_cast<int64_t>(n));
        for (size_t i = 0; i < n; ++i) source.GetData()[i] = static_cast<uint8_t>((i * 7) ^ (i >> 5));
        // With n = 0 this puts the position beyond the data, and it must still be 3 after
        // compressing.
        source.SetPosition(3);
        CStream block;
        // The 99 and the 42 stand on either side of the block, so a decompressor that takes too
        // few or too many bytes is caught.
        block.WriteInteger(99);
        ASSERT_TRUE(block.WriteCompressedStream(source));
        EXPECT_EQ(source.Position(), 3);  // restored
        block.WriteInteger(42);

        block.SetPosition(0);
        EXPECT_EQ(block.ReadInteger(), 99);
        testing::internal::CaptureStdout();
        auto out = ZDecompressStream(block);
        std::string log = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(out) << n;
        EXPECT_NE(log.find("Done ZDecompressStream\n"), std::string::npos);
        ASSERT_EQ(out->GetSize() >= static_cast<int64_t>(n), true);
        EXPECT_EQ(out->Position(), 0);
        if (n > 0) {
            EXPECT_EQ(std::memcmp(out->GetData(), source.GetData(), n), 0);
        }
        EXPECT_EQ(block.ReadInteger(), 42);
    }
}

TEST(MemoryStream, CorruptOrTruncatedBlocksGiveNull) {
    CStream source(1000);
    CStream block;
    block.WriteCompressedStream(source);
    // Position marks the end of what was written; GetSize could include unused room after it.
    int64_t length = block.Position();

    CStream corrupt;
    corrupt.WriteBytes(block.GetData(), length);
    // Offset 10 lies past the four-byte length, so the damage hits the block's contents and not
    // its size.
    corrupt.GetData()[10] ^= 0x55;
    corrupt.GetData()[11] ^= 0x55;
    corrupt.SetPosition(0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(ZDecompressStream(corrupt), nullptr);

    CStream truncated;
    // The length promises length - 4 bytes, but half of them follow.
    truncated.WriteInteger(static_cast<int32_t>(length - 4));
    truncated.WriteBytes(block.GetData() + 4, (length - 4) / 2);
    truncated.SetPosition(0);
    EXPECT_EQ(ZDecompressStream(truncated), nullptr);
    testing::internal::GetCapturedStdout();
}

TEST(Csv, CellsQuotesAndRows) {
    CsvTable t = CSV_Parse("a,b\n1,\"x,y\"\n");
    EXPECT_EQ(t.width, 2);
    // The newline at the end opens a third row, filled with empty cells up to the width.
    EXPECT_EQ(t.height, 3);
    EXPECT_EQ(t.cells[0], (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(t.cells[1], (std::vector<std::string>{"1", "x,y"}));
    EXPECT_EQ(t.cells[2], (std::vector<std::string>{"", ""}));

    // The first row sets the width at 2. Inside quotes a doubled quote gives one, while a lone
    // quote in a bare cell is dropped.
    CsvTable q = CSV_Parse("h1,h2\r\n\"say \"\"hi\"\"\",lone\"quote,dropped\r\nx");
    EXPECT_EQ(q.height, 3);
    EXPECT_EQ(q.cells[1][0], "say \"hi\"");
    EXPECT_EQ(q.cells[1][1], "lonequote");  // beyond the width: third cell dropped
    EXPECT_EQ(q.cells[2][0], "x");
}

using CsvFileTest = TempSaveArea;

TEST_F(CsvFileTest, LoadsFromSaveAreaThenBundle) {
    WriteText(game_ / "table.csv", "bundle,1");
    auto t = CSV_LoadFile("table.csv");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->cells[0][0], "bundle");
    WriteText(save_ / "table.csv", "saved,2");
    EXPECT_EQ(CSV_LoadFile("table.csv")->cells[0][0], "saved");
    EXPECT_FALSE(CSV_LoadFile("none.csv"));

    CStream s;
    s.WriteInteger(1);
    // Skips 6 bytes of "saved,2", so just the '2' is loaded.
    EXPECT_TRUE(s.LoadFromFile("table.csv", 6));
    EXPECT_EQ(s.GetSize(), 1);
    EXPECT_EQ(s.GetData()[0], '2');
    EXPECT_EQ(s.Position(), 4);  // loading does not move the position
    EXPECT_FALSE(s.LoadFromFile("none.bin"));
    // A failed load still empties the stream.
    EXPECT_EQ(s.GetSize(), 0);
}

TEST(SupportRoutines, HashNewlinesAndPowers) {
    char old[] = "a#b\\#c";
    // The text is edited in place: # becomes a newline and \# a plain #, so six characters shrink
    // to five.
    EXPECT_EQ(Text_HashNewlines(old, false), 5);
    EXPECT_STREQ(old, "a\nb#c");
    char v2[] = "a#\xC3\xA9";
    // With true, # stays and the result counts characters: four bytes give 3, as the last
    // character takes two.
    EXPECT_EQ(Text_HashNewlines(v2, true), 3);
    EXPECT_STREQ(v2, "a#\xC3\xA9");
    EXPECT_EQ(Text_HashNewlines(nullptr, false), 0);

    EXPECT_EQ(NextPowerOfTwo(0), 0u);
    EXPECT_EQ(NextPowerOfTwo(1), 1u);
    EXPECT_EQ(NextPowerOfTwo(33), 64u);
    EXPECT_EQ(NextPowerOfTwo(64), 64u);
    EXPECT_FALSE(Platform_IsBigEndian());
}

}  // namespace
