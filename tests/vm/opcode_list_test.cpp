// The interpreter, the code listing and the assembler agree on every
// instruction: its name and the bytes it takes.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assembler.h"
#include "isa.h"
#include "vm/code_listing.h"
#include "vm/opcodes.h"
#include "vm/vm_internal.h"

namespace {

struct Row {
    uint32_t byte;
    const char* listing;
    const char* mnemonic;
};
#define ROW(name, byte, listing, mnemonic, ...) {byte, listing, mnemonic},
const Row kRows[] = {DRAVIK_OPCODES(ROW, ROW)};
#undef ROW

// Bytes the listing steps over for the instruction at the start of code.
size_t ListedLength(const std::vector<uint8_t>& code) {
    std::string line;
    return Code_DisassembleInstruction("gml_Test", code.data(), code.size(), 0, line);
}

std::vector<uint8_t> Bytes(uint32_t word, size_t total) {
    std::vector<uint8_t> code(total, 0);
    std::memcpy(code.data(), &word, 4);
    return code;
}

TEST(OpcodeList, ListingAndInterpreterSizeEveryOpcodeAndType) {
    for (const Row& row : kRows) {
        EXPECT_STRNE(Code_OpcodeName(row.byte), "unknown") << row.listing;
        EXPECT_STREQ(Code_OpcodeName(row.byte), row.listing);
        for (uint32_t type = 0; type < 16; ++type) {
            for (uint32_t operandBit : {0u, vmop::kHasOperandBit}) {
                const uint32_t word = vmop::MakeWord(row.byte, type) | operandBit;
                // Room for the largest operand, so the listing never cuts one.
                const size_t listed = ListedLength(Bytes(word, 16));
                EXPECT_EQ(listed, vmop::InstructionSize(word))
                    << row.listing << " type " << type << " operand bit " << (operandBit != 0);
            }
        }
    }
}

TEST(OpcodeList, HandlerTableFollowsDispatchIndexes) {
    EXPECT_EQ(g_OpcodeTable[vmop::kPush], DoPush);
    EXPECT_EQ(g_OpcodeTable[vmop::kPop], DoPop);
    EXPECT_EQ(g_OpcodeTable[vmop::kCall], DoCall);
    EXPECT_EQ(g_OpcodeTable[vmop::kRet], DoRet);
    EXPECT_EQ(g_OpcodeTable[vmop::kBreak], DoPopNull);
    for (const Row& row : kRows) EXPECT_NE(g_OpcodeTable[row.byte & 31u], nullptr) << row.listing;
}

// One source line per assembler mnemonic, with operands of every size the
// mnemonic can write.
const std::map<std::string, std::vector<std::string>> kSamples = {
    {"push",
     {"push.e 7", "push.i 5", "push.f 1.5", "push.b true", "push.d 2.5", "push.l 9", "push.s \"hi\"", "push.v self.x"}},
    {"pushl", {"pushl.v n"}},
    {"pushg", {"pushg.v gold"}},
    {"pushb", {"pushb.v room_speed"}},
    {"pushi", {"pushi.e -3"}},
    {"pop", {"pop.v.v self.x", "pop.e.i 1, 0"}},
    {"dup", {"dup.v 0"}},
    {"dupat", {"dupat.i 2"}},
    {"swap", {"swap.v 1, 2"}},
    {"conv", {"conv.i.v"}},
    {"mul", {"mul.d.d"}},
    {"div", {"div.d.d"}},
    {"rem", {"rem.i.i"}},
    {"mod", {"mod.d.d"}},
    {"add", {"add.i.v"}},
    {"sub", {"sub.d.d"}},
    {"and", {"and.b.b"}},
    {"or", {"or.b.b"}},
    {"xor", {"xor.i.i"}},
    {"neg", {"neg.d"}},
    {"not", {"not.b"}},
    {"shl", {"shl.i.i"}},
    {"shr", {"shr.i.i unsigned"}},
    {"cmp", {"cmp.i.v gt"}},
    {"set", {"set.v.v eq"}},
    {"b", {"b end"}},
    {"bt", {"bt end"}},
    {"bf", {"bf end"}},
    {"pushenv", {"pushenv end"}},
    {"popenv", {"popenv end", "popenv exit"}},
    {"call", {"call.i show_debug_message, 1"}},
    {"callv", {"callv.v 2"}},
    {"ret", {"ret.v"}},
    {"exit", {"exit.i"}},
    {"popz", {"popz.v"}},
    {"break", {"break", "break 3"}},
    {"chkindex", {"chkindex"}},
};

// The bytes the assembler writes for one line, taken from the data file:
// the line is assembled after a known marker word and before "end:", and
// the code body is read between them.
std::vector<uint8_t> Assembled(const std::string& line) {
    const std::string source =
        ".game bytecode=17\n.script s\n  raw 0x5A5A5A5A\n  " + line + "\n  raw 0xA5A5A5A5\nend:\n  exit.i\n";
    const std::vector<uint8_t> data = dasm::AssembleSource(source, "opcodes.asm").data;
    const uint8_t head[4] = {0x5A, 0x5A, 0x5A, 0x5A};
    const uint8_t tail[4] = {0xA5, 0xA5, 0xA5, 0xA5};
    auto at = std::search(data.begin(), data.end(), head, head + 4);
    if (at == data.end()) return {};
    auto end = std::search(at + 4, data.end(), tail, tail + 4);
    return std::vector<uint8_t>(at + 4, end);
}

TEST(OpcodeList, AssemblerListingAndInterpreterSizesAgree) {
    std::set<std::string> mnemonics;
    for (const dasm::isa::Mnemonic& m : dasm::isa::kMnemonics)
        if (m.name) mnemonics.insert(m.name);
    for (const std::string& m : mnemonics) {
        auto samples = kSamples.find(m);
        ASSERT_NE(samples, kSamples.end()) << "no sample line for the mnemonic " << m;
        for (const std::string& line : samples->second) {
            const std::vector<uint8_t> code = Assembled(line);
            ASSERT_GE(code.size(), 4u) << line;
            uint32_t word = 0;
            std::memcpy(&word, code.data(), 4);
            EXPECT_EQ(dasm::isa::OpcodeOfMnemonic(m), vmop::OpcodeOf(word)) << line;
            EXPECT_EQ(code.size(), vmop::InstructionSize(word)) << line;
            EXPECT_EQ(ListedLength(code), code.size()) << line;
        }
    }
}

}  // namespace
