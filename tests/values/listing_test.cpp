/*
 * Checks the debug line look-up and the text listing of bytecode. The line table tests go from a
 * code offset to a table entry, and from that entry's text position to a line number or the line's
 * text. The listing tests build small code buffers word by word and compare the output character
 * by character, including the raw bytes. Names in a listing come from global tables and hooks, so
 * the tests that need them set these up first and put them back afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fake_world.h"
#include "vm/code_listing.h"
#include "values/variables.h"

namespace {

TEST(LineTable, FindsTheLastEntryAtOrBeforeTheOffset) {
    // Entries are sorted by code offset, and the size passed is in bytes. Offset 39 lies between
    // 20 and 40, so it belongs to the entry at 20; offset 4 comes before the first entry and has
    // none.
    const DebugLineEntry table[] = {{8, 0}, {20, 5}, {40, 9}};
    const int32_t size = sizeof table;
    EXPECT_EQ(DebugInfo_FindLine(table, size, 4), nullptr);
    EXPECT_EQ(DebugInfo_FindLine(table, size, 8), &table[0]);
    EXPECT_EQ(DebugInfo_FindLine(table, size, 39), &table[1]);
    EXPECT_EQ(DebugInfo_FindLine(table, size, 1000), &table[2]);
    EXPECT_EQ(DebugInfo_FindLine(nullptr, size, 8), nullptr);
    // Four bytes cannot hold a whole entry, so the table counts as empty.
    EXPECT_EQ(DebugInfo_FindLine(table, 4, 8), nullptr);
}

TEST(LineTable, LineNumbersAndLineDirectives) {
    const char* text = "one\ntwo\nthree";
    DebugLineEntry first{0, 1}, third{0, 9};
    EXPECT_EQ(DebugInfo_GetLineNumber(&first, text, nullptr), 1);
    EXPECT_EQ(DebugInfo_GetLineNumber(&third, text, nullptr), 3);
    EXPECT_EQ(DebugInfo_GetLineNumber(nullptr, text, nullptr), -1);
    EXPECT_EQ(DebugInfo_GetLineNumber(&first, nullptr, nullptr), -1);

    // The directive starts at the second byte of its line.
    const char* directive = "a\n #line scr_walk 10\nxyz";
    // Position 22 is inside "xyz", the line after the directive. The directive's 10 gives 9 there,
    // while plain counting would give 3.
    DebugLineEntry at{0, 22};
    char* file = nullptr;
    EXPECT_EQ(DebugInfo_GetLineNumber(&at, directive, &file), 9);
    ASSERT_NE(file, nullptr);
    EXPECT_STREQ(file, "scr_walk");
    // The file name is allocated for the caller, who has to free it.
    MemFree(file);
    const char* notDirective = "a\n#line scr_walk 10\nxyz";
    // The file name pointer is optional. Here the # is the first byte of its line, so the text is
    // counted as ordinary lines.
    EXPECT_EQ(DebugInfo_GetLineNumber(&at, notDirective, nullptr), 3);
}

TEST(LineTable, SourceLineText) {
    EXPECT_STREQ(DebugInfo_GetSourceLineText(nullptr, "x"), "<unknown source line>");
    // Position 6 is the first character after "first" and its line break.
    DebugLineEntry second{0, 6};
    EXPECT_STREQ(DebugInfo_GetSourceLineText(&second, "first\nsecond line\nthird"), "second line");
    std::string longLine(400, 'q');
    DebugLineEntry start{0, 0};
    // A line of 400 characters is cut to 255.
    EXPECT_EQ(std::strlen(DebugInfo_GetSourceLineText(&start, longLine.c_str())), 255u);
    // An entry without text gives an empty string, unlike a missing entry, which gives the
    // placeholder.
    EXPECT_STREQ(DebugInfo_GetSourceLineText(&start, nullptr), "");
}

// Builds a code buffer from 32-bit words.
struct Code {
    std::vector<uint8_t> bytes;
    // Copies the word in the machine's byte order; the expected listings show it low byte first.
    // Returning the object lets an instruction and its operand be chained.
    Code& Word(uint32_t w) {
        uint8_t b[4];
        std::memcpy(b, &w, 4);
        bytes.insert(bytes.end(), b, b + 4);
        return *this;
    }
    Code& Double(double d) {
        uint8_t b[8];
        std::memcpy(b, &d, 8);
        bytes.insert(bytes.end(), b, b + 8);
        return *this;
    }
};

// The listing line without its "[address] " prefix.
std::string Listed(const Code& code, size_t offset, size_t* next = nullptr) {
    std::string line;
    size_t n = Code_DisassembleInstruction("gml_Test", code.bytes.data(), code.bytes.size(), offset, line);
    if (next) *next = n;
    return line.substr(line.find("] ") + 2);
}

TEST(Listing, InstructionLines) {
    // There is no fixture here, so the test resets the fake world itself at both ends.
    fake::Reset();
    fake::AddBuiltinFunction("show_message", [](KXValue*, CInstance*, CInstance*, int, KXValue*) {});
    Variable_InitTables(2, 2);
    // Number 1 is what the operand 100001 below refers to, and show_message, the only function
    // added, is called as number 0.
    Variable_Register("hp", VARIABLE_SCOPE_INSTANCE, 1);

    Code code;
    code.Word(0xC0000000u).Double(2.5);                                // push.d 2.5
    code.Word(0xC0050000u | 0xFFFFu).Word(0x20000000u | 100001u);      // push.v self.hp
    code.Word(0xD9020000u).Word(0);                                    // call show_message
    code.Word(0x07520000u);                                            // conv.i.v
    // The low 23 bits hold the distance in words, counted from the branch itself: it sits at
    // offset 32, and 32 - 5 * 4 = 12, listed as 0x0000000c.
    code.Word(0xB6000000u | (0x7FFFFFu & static_cast<uint32_t>(-5)));  // b back 5 words
    code.Word(0x9C000000u);                                            // ret

    size_t next = 0;
    // The bytes are listed in memory order: the instruction word, then the eight bytes of 2.5.
    // Together they make 12, where the next instruction starts.
    EXPECT_EQ(Listed(code, 0, &next), "00000000 : 000000c00000000000000440 push.d    2.500000\n");
    EXPECT_EQ(next, 12u);
    EXPECT_EQ(Listed(code, 12, &next), "0000000c : ffff05c0a1860120         push.v    $hp$\n");
    EXPECT_EQ(Listed(code, 20, &next), "00000014 : 000002d900000000         call.i    show_message\n");
    EXPECT_EQ(Listed(code, 28, &next), "0000001c : 00005207                 conv.i.v  \n");
    EXPECT_EQ(Listed(code, 32, &next), "00000020 : fbff7fb6                 b         0x0000000c\n");
    EXPECT_EQ(Listed(code, 36, &next), "00000024 : 0000009c                 ret.d     \n");

    // Every instruction of the buffer, one line each.
    std::vector<std::string> lines;
    Code_DisassembleBuffer(
        "gml_Test", code.bytes.data(), code.bytes.size(),
        [](const char* line, void* ctx) { static_cast<std::vector<std::string>*>(ctx)->push_back(line); }, &lines);
    EXPECT_EQ(lines.size(), 6u);

    // An operand that would run past the buffer is not read.
    Code cut;
    // A double needs eight bytes and only four are left. The line still shows those raw bytes but
    // gives no operand value.
    cut.Word(0xC0000000u).Word(0);
    EXPECT_EQ(Listed(cut, 0, &next), "00000000 : 000000c000000000         push.d    \n");
    EXPECT_EQ(next, 8u);
    fake::Reset();
}

TEST(Listing, NamesSuffixesAndSizes) {
    EXPECT_STREQ(Code_OpcodeName(69), "pop");
    EXPECT_STREQ(Code_OpcodeName(153), "call");
    EXPECT_STREQ(Code_OpcodeName(1), "unknown");
    EXPECT_STREQ(Code_TypeSuffix(7), ".ds");
    EXPECT_STREQ(Code_TypeSuffix(12), "");
    EXPECT_STREQ(Code_TypeSuffix(15), ".e");
    // Type 0 is the double, the one eight-byte operand checked here; types 6 and 7 take four.
    EXPECT_EQ(Code_OperandSize(0), 8);
    EXPECT_EQ(Code_OperandSize(6), 4);
    EXPECT_EQ(Code_OperandSize(7), 4);
}

// A debug-string operand is 4 bytes, as the interpreter reads it: the listing
// shows its text and the next instruction starts after it, not inside it.
TEST(Listing, DebugStringOperandIsFourBytes) {
    // Answers only for index 3, so the text in the listing proves that the operand was read as
    // that index.
    g_CodeListingStrings.debugStrings = [](int32_t index) -> const char* { return index == 3 ? "x = 1" : nullptr; };
    Code code;
    code.Word(0xC0070000u).Word(3);  // push.ds "x = 1"
    code.Word(0x9C000000u);          // ret.d
    std::vector<std::string> lines;
    Code_DisassembleBuffer(
        "gml_Test", code.bytes.data(), code.bytes.size(),
        [](const char* line, void* ctx) { static_cast<std::vector<std::string>*>(ctx)->push_back(line); }, &lines);
    // Cleared before the assertion below, which leaves the test early if it fails and would
    // otherwise leave the hook set for later tests.
    g_CodeListingStrings.debugStrings = nullptr;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(lines[0].find("] ") + 2), "00000000 : 000007c003000000         push.ds    \"x = 1\"\n");
    // One word of instruction and one of operand put the return at offset 8. An eight-byte operand
    // would have swallowed it.
    EXPECT_EQ(lines[1].substr(lines[1].find("] ") + 2), "00000008 : 0000009c                 ret.d     \n");
}

}  // namespace
