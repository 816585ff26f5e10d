// Instruction encoding, code entries and the reference chains of VARI/FUNC.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "asm_test_util.h"

using asmtest::Assemble;
using asmtest::DataFileView;

namespace {

// Words of the first code body (one script "s" holding the given lines).
std::vector<uint32_t> Words(const std::string& lines, const std::string& prelude = "") {
    // The prelude goes in front of the script, so directives such as .object are known before the
    // code under test uses them. The newline after it ends a prelude whose last line has none, as
    // with ".object obj_a". The entry's length is in bytes, hence the step of 4, and operand words
    // are returned along with the instruction words.
    auto f = Assemble(prelude + "\n.script s\n" + lines + "\n");
    const auto e = f.codeEntry(f.findCode("pwl_Script_s"));
    std::vector<uint32_t> out;
    for (uint32_t i = 0; i < e.length; i += 4) out.push_back(f.u32(e.body + i));
    return out;
}

// One source line and the full run of words it must become, operand words included, so a missing
// or surplus operand fails the comparison too.
struct EncodingCase {
    const char* line;
    std::vector<uint32_t> words;
};

// The top byte is the opcode, the next one holds the two types and the low 16 bits an immediate.
// The first type sits in the lower nibble: conv.i.v is 07 52, with i = 2 and v = 5. Opcodes with
// bit 30 set take operand words after them unless the type is e, so push.e 7 is one word while
// push.i 100000 is two. A 64-bit operand has its low word first, as push.l -2 shows.
TEST(AsmCode, InstructionEncodings) {
    const EncodingCase cases[] = {
        {"pushi.e -3", {0x840FFFFD}},
        {"push.e 7", {0xC00F0007}},
        {"push.i 100000", {0xC0020000, 100000}},
        {"push.i 0xFFFFFFFF", {0xC0020000, 0xFFFFFFFF}},
        {"push.b true", {0xC0040000, 1}},
        {"push.l -2", {0xC0030000, 0xFFFFFFFE, 0xFFFFFFFF}},
        {"conv.i.v", {0x07520000}},
        {"conv.v.b mode=1", {0x07450100}},
        {"add.i.v", {0x0C520000}},
        {"mod.d.d", {0x0B000000}},
        {"shr.i.i unsigned", {0x14228000}},
        {"neg.d mode=1", {0x11000100}},
        {"not.b", {0x12040000}},
        {"cmp.i.v gt", {0x15520600}},
        {"set.v.v objseq", {0x15550E00}},
        {"dup.v 0", {0x86050000}},
        {"dupat.i 2", {0x86028002}},
        {"swap.v 1, 2", {0x86050112}},
        {"pop.e.i 1, 0", {0x452F0001}},
        {"popz.v", {0x9E050000}},
        {"ret.v", {0x9C050000}},
        {"exit.i", {0x9D020000}},
        {"callv.v 2", {0x99050002}},
        {"popenv exit", {0xBBF00000}},
        {"chkindex", {0xFF0FFFFF}},
        {"break", {0xFF0F0000}},
        {"raw 0x12345678, 7", {0x12345678, 7}},
        {"push.v arg.3", {0xC005FFF3, 0xA0000003}},
        {"push.v arg(1).2", {0xC005FFF3, 0xA0000102}},
        {"push.i obj_b", {0xC0020000, 1}},
        {"pushi.e vk_left", {0x840F0025}},
    };
    for (const auto& c : cases) {
        // The two objects are declared in this order so that obj_b resolves to index 1, the
        // operand expected of "push.i obj_b". An argument operand packs two numbers: arg(1).2
        // gives 0x102, the bracketed 1 above the low byte and the 2 in it.
        EXPECT_EQ(Words(c.line, ".object obj_a\n.object obj_b"), c.words) << c.line;
    }
}

TEST(AsmCode, RealOperandsAreStoredExactly) {
    auto w = Words("push.d 2.5\npush.f -1.25\npush.d 3");
    // A double takes three words and a float two, so the pushes begin at words 0, 3 and 5 and end
    // at 3 + 2 + 3 = 8. The assertion is fatal because the reads below index up to w[5].
    ASSERT_EQ(w.size(), 8u);
    EXPECT_EQ(w[0], 0xC0000000u);
    double d;
    // The operand is copied out bytewise because it lies in two 32-bit words and may not be read
    // through a double pointer.
    std::memcpy(&d, &w[1], 8);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(w[3], 0xC0010000u);
    float fl;
    std::memcpy(&fl, &w[4], 4);
    EXPECT_EQ(fl, -1.25f);
    EXPECT_EQ(w[5], 0xC0000000u) << "integer literal still pushed as a double";
}

// The low half of the instruction selects whose variable is meant: -1 for self, -5 for global, -6
// for a built-in, -7 for a local, or an object's index. An instance id is stored less 100000 with
// one more flag bit, so 100005 becomes selector 5 and the top nibble goes from A to E. Here
// nonconfig adds bit 28, which makes B of A. Each program uses its variable once, so the expected
// distance bits are zero.
TEST(AsmCode, VariableReferenceFlagsAndSelectors) {
    // Operand low 28 bits carry chain distances; check the selector and flags.
    const EncodingCase cases[] = {
        {"push.v self.hp", {0xC005FFFF, 0xA0000000}},
        {"pop.v.i global.g", {0x4525FFFB, 0xA0000000}},
        {"pop.v.v self.hp nonconfig", {0x4555FFFF, 0xB0000000}},
        {"push.v obj_a.hp[]", {0xC0050000, 0x20000000}},
        {"push.v stack.hp", {0xC0050000, 0x80000000}},
        {"push.v 100005.hp", {0xC0050005, 0xE0000000}},
        {"push.v -8.hp", {0xC005FFF8, 0xA0000000}},
        {"pushl.v i", {0xC105FFF9, 0xA0000000}},
        {"pushg.v g", {0xC205FFFB, 0xA0000000}},
        {"pushb.v room", {0xC305FFFA, 0xA0000000}},
        // A built-in of the global object named through global is the built-in.
        {"push.v global.score", {0xC005FFFA, 0xA0000000}},
        {"pop.v.i global.room", {0x4525FFFA, 0xA0000000}},
    };
    for (const auto& c : cases) EXPECT_EQ(Words(c.line, ".object obj_a"), c.words) << c.line;
}

TEST(AsmCode, GlobalNamesOfBuiltinsAreTheBuiltinsAndMakeNoGlobalSlot) {
    auto f = Assemble(".script s\npush.v global.score\npop.v.v global.score\npush.v global.level\n");
    const auto vars = f.variables();
    ASSERT_EQ(vars.size(), 2u);
    EXPECT_EQ(vars[0].name, "level");
    EXPECT_EQ(vars[0].scope, -5);
    EXPECT_EQ(vars[1].name, "score");
    EXPECT_EQ(vars[1].scope, -6) << "a lookup record, bound to the built-in by the loader";
    // The push and the pop both count as uses of the one lookup record.
    EXPECT_EQ(vars[1].count, 2u);
    EXPECT_NE(asmtest::AssembleError(".script s\npush.v global.x")
                  .find("bad.asm:2: 'x' is an instance built-in variable; global has no variable of that name"),
              std::string::npos);
}

TEST(AsmCode, BranchesCountWordsFromTheBranch) {
    auto w = Words(R"(
top:
    pushi.e 1
    bt done
    push.d 1
    b top
done:
    pushenv end
body:
    popenv body
end:
    ret.v
)");
    // The instructions start at words 0 (pushi.e), 1 (bt), 2 (push.d), 5 (b), 6 (pushenv), 7
    // (popenv) and 8 (ret.v). A distance is the target's word less the branch's own: done - bt = 6
    // - 1 = 5, top - b = 0 - 5 = -5, end - pushenv = 8 - 6 = 2. The backward distance is masked to
    // 23 bits, otherwise its sign bits would run over the opcode.
    ASSERT_EQ(w.size(), 9u);
    EXPECT_EQ(w[1], 0xB7000000u | 5u) << "bt skips push.d (3 words) and b";
    EXPECT_EQ(w[5], 0xB6000000u | (static_cast<uint32_t>(-5) & 0x7FFFFF)) << "b back to top";
    EXPECT_EQ(w[6], 0xBA000000u | 2u) << "pushenv points at the popenv's end";
    EXPECT_EQ(w[7], 0xBB000000u) << "popenv points at the block start (itself here)";
}

TEST(AsmCode, CodeEntriesSharingABody) {
    // The leading branch carries outer over inner's instructions, which lie in the middle of the
    // same body. That body is b (4 bytes), push.v (8), ret.v (4) and exit.i (4), 20 bytes in all,
    // and inner starts at byte 4, right behind the branch.
    auto f = Assemble(R"(
.script outer args=1 flags=2
    b skip
.func inner args=3
    push.v arg.0
    ret.v
skip:
    exit.i
.script other
    exit.i
)");
    // A nested function has a code entry of its own, placed after its outer script and before the
    // next one.
    ASSERT_EQ(f.u32(f.chunk("CODE").payload), 3u);
    const auto outer = f.codeEntry(0), inner = f.codeEntry(1), other = f.codeEntry(2);
    EXPECT_EQ(outer.name, "pwl_Script_outer");
    EXPECT_EQ(inner.name, "pwl_Script_inner");
    EXPECT_EQ(outer.args, 1u);
    EXPECT_EQ(outer.flags, 2u);
    EXPECT_EQ(inner.args, 3u);
    EXPECT_EQ(outer.start, 0u);
    EXPECT_EQ(inner.start, 4u);
    EXPECT_EQ(inner.body, outer.body) << "nested function shares the body";
    EXPECT_EQ(inner.length, outer.length);
    EXPECT_EQ(outer.length, 20u);
    EXPECT_NE(other.body, outer.body);
    EXPECT_EQ(f.u32(other.body), 0x9D020000u);
    // Both are scripts: index order follows the source.
    const auto scpt = f.records("SCPT");
    // A script record holds the name and then a number, which for inner equals its place among the
    // code entries.
    ASSERT_EQ(scpt.size(), 3u);
    EXPECT_EQ(f.strAt(scpt[1]), "inner");
    EXPECT_EQ(f.u32(scpt[1] + 4), 1u);
}

// With the object model the game's global and instance names start above
// the internal slots 0 and 1, "prototype" is slot 0 itself, and a name has
// one slot whichever scope names it (the global object is a script object).
TEST(AsmCode, ObjectModelNamesLeaveTheInternalSlots) {
    auto f = Assemble(R"(
.game objectmodel=1
.object o
.event create
    push.v self.hp
    push.v self.prototype
    pop.v.v self.mp
    push.v global.level
    push.v global.hp
)");
    // The map is keyed by the name alone, so two records of one name would overwrite each other
    // here. That is why the loop further down looks at every record called hp again.
    std::map<std::string, int32_t> index;
    for (const auto& v : f.variables()) index[v.name] = v.index;
    EXPECT_EQ(index.at("prototype"), 0);
    // New names take slots in the order of first use: hp gets 2, mp gets 3 and level gets 4.
    // prototype comes between hp and mp in the source but uses up no number.
    EXPECT_EQ(index.at("hp"), 2);
    EXPECT_EQ(index.at("mp"), 3);
    EXPECT_EQ(index.at("level"), 4);
    for (const auto& v : f.variables()) {
        if (v.name == "hp") {
            EXPECT_EQ(v.index, 2) << "global.hp is self.hp's slot";
        }
    }
    // Both counts are the highest slot plus one, 4 + 1 = 5, since one numbering serves both
    // scopes.
    EXPECT_EQ(f.u32(f.chunk("VARI").payload), 5u) << "global count with the internal slots";
    EXPECT_EQ(f.u32(f.chunk("VARI").payload + 4), 5u) << "instance count with the internal slots";
}

// Patches the file as the loader would, with made-up ids, and checks that
// every operand on a chain is an instruction using that name.
TEST(AsmCode, VariableChainsThreadEveryUseInFileOrder) {
    auto f = Assemble(R"(
.script a
    push.v self.hp
    pop.v.v self.hp
    push.v global.score2
    push.v self.x
.object o
.event create
    push.v self.hp
    pushg.v score2
    pop.v.v local.t
    push.v other.hp
)");
    const auto vars = f.variables();
    std::map<std::string, DataFileView::Var> byName;
    // The scope is part of the key because a name alone need not tell records apart; self.hp is
    // filed as "hp/-1".
    for (const auto& v : vars) byName[v.name + "/" + std::to_string(v.scope)] = v;
    ASSERT_EQ(vars.size(), 4u);
    const uint32_t vh = f.chunk("VARI").payload;
    EXPECT_EQ(f.u32(vh), 1u) << "one global";
    EXPECT_EQ(f.u32(vh + 4), 1u) << "one instance variable";
    EXPECT_EQ(f.u32(vh + 8), 1u) << "largest local count";

    const auto& hp = byName.at("hp/-1");
    EXPECT_EQ(hp.index, 0);
    EXPECT_EQ(hp.count, 4u);
    const auto a = f.codeEntry(0), ev = f.codeEntry(1);
    // Each of these instructions is 8 bytes long, so the offsets are multiples of 8. other.hp, the
    // fourth line of the event, joins the chain of self.hp: the record belongs to the name in
    // instance scope, and the selector in the instruction tells the two apart.
    EXPECT_EQ(f.variableChain(hp), (std::vector<uint32_t>{a.body, a.body + 8, ev.body, ev.body + 24}));

    const auto& g = byName.at("score2/-5");
    // The general push and the short form pushg meet on one chain.
    EXPECT_EQ(f.variableChain(g), (std::vector<uint32_t>{a.body + 16, ev.body + 8}));
    const auto& x = byName.at("x/-6");
    EXPECT_EQ(x.index, -6) << "built-in names are lookups";
    EXPECT_EQ(f.variableChain(x), (std::vector<uint32_t>{a.body + 24}));
    const auto& t = byName.at("t/-7");
    EXPECT_EQ(t.index, 0);

    // Patch as the loader does and check the flags survive.
    for (const auto& v : vars)
        for (uint32_t at : f.variableChain(v)) f.put32(at + 4, (f.u32(at + 4) & 0xF0000000u) | 123456u);
    // Only the low 28 bits of an operand may change, so the A in the top nibble is still there. A
    // chain is collected in full before its loop begins to write; patching while walking would
    // destroy the distance to the next use.
    EXPECT_EQ(f.u32(ev.body + 24 + 4), 0xA0000000u | 123456u);
    // The instruction word itself is not patched and still selects other, -2 or 0xFFFE.
    EXPECT_EQ(f.u32(ev.body + 24), 0xC005FFFEu);
}

TEST(AsmCode, FunctionChainsAndLocalNameTable) {
    auto f = Assemble(R"(
.game objectmodel=1
.script helper args=1
    .local a b
    pushl.v b
    push.v local.c
    call.i show_debug_message, 1
    ret.v
.script main
    call.i helper, 0
    call.i show_debug_message, 2
    call.i helper, 0
    ret.v
)");
    const auto funcs = f.functions();
    // Functions are listed by first call in the file. show_debug_message is called inside helper,
    // ahead of main's first call of helper, so it comes first.
    ASSERT_EQ(funcs.size(), 2u);
    EXPECT_EQ(funcs[0].name, "show_debug_message");
    EXPECT_EQ(funcs[1].name, "helper");
    const auto h = f.codeEntry(0), m = f.codeEntry(1);
    // The two pushes before the call in helper take 16 bytes. In main each call takes 8, so the
    // calls lie at 0, 8 and 16.
    EXPECT_EQ(f.functionChain(funcs[0]), (std::vector<uint32_t>{h.body + 16, m.body + 8}));
    EXPECT_EQ(f.functionChain(funcs[1]), (std::vector<uint32_t>{m.body, m.body + 16}));
    EXPECT_EQ(f.u32(m.body + 8), 0xD9020002u) << "argument count in the immediate";

    // Object model: slot 0 of every entry is "arguments".
    EXPECT_EQ(h.locals, 4u);
    EXPECT_EQ(m.locals, 1u);
    // The local name table follows the function records, so its place depends on their number: 4
    // bytes of count and two records of 12 bytes. It begins with the number of code entries. An
    // entry is then its count of locals, its name, and a pair of index and name for each local.
    const uint32_t table = f.chunk("FUNC").payload + 4 + 12 * 2;
    ASSERT_EQ(f.u32(table), 2u);
    EXPECT_EQ(f.u32(table + 4), 4u);
    EXPECT_EQ(f.strAt(table + 8), "pwl_Script_helper");
    std::vector<std::string> names;
    for (uint32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(f.u32(table + 12 + 8 * k), k);
        names.push_back(f.strAt(table + 16 + 8 * k));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"arguments", "a", "b", "c"}));
    // The variable record of a local must agree with the name table, where c is also number 3.
    for (const auto& v : f.variables()) {
        if (v.name == "c") {
            EXPECT_EQ(v.index, 3);
        }
    }
}

TEST(AsmCode, CallNamesThatAreNoIdentifiersAreWrittenAsStrings) {
    auto f = Assemble(R"(
.game objectmodel=1
.script main
    call.i "@@NewObject@@", 0
    call.i "$PRINT", 1
    ret.v
)");
    // The quotes only let the assembler accept such names; the records hold the bare text.
    const auto funcs = f.functions();
    ASSERT_EQ(funcs.size(), 2u);
    EXPECT_EQ(funcs[0].name, "@@NewObject@@");
    EXPECT_EQ(funcs[1].name, "$PRINT");
}

}  // namespace

namespace {

// The loader's remap of older code: old index i (bits 24-28) to the new
// opcode index; comparisons take their kind from the old opcode byte.
std::vector<uint32_t> RemapOlder(std::vector<uint32_t> words) {
    // Old indices 17 to 22 are six separate comparisons that all become the single opcode 21.
    // Which one it was survives only in the old byte, so that byte is kept before the index is
    // replaced.
    static const int kRemap[32] = {0,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                   20, 21, 21, 21, 21, 21, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31};
    // The step has to cover operand words, or an operand would be rewritten as if it were an
    // instruction. Bit 30 announces an operand; types 0 and 3 take two words, the others up to 6
    // take one and higher types none.
    for (size_t i = 0; i < words.size();) {
        uint32_t w = words[i];
        const uint32_t oldByte = w >> 24, n = static_cast<uint32_t>(kRemap[(w >> 24) & 31]);
        w = (w & ~(31u << 24)) | (n << 24);
        // For example, the old byte 0x12 gives kind 0x12 - 16 = 2, so an old cmp.d.v le,
        // 0x12500000, comes out as 0x15500200.
        if (n == 21) w = (w & ~0xFF00u) | ((oldByte - 16) << 8);
        words[i] = w;
        const uint32_t t = (w >> 16) & 15;
        i += 1 + ((w & (1u << 30)) ? (t == 0 || t == 3 ? 2 : t <= 6 ? 1 : 0) : 0);
    }
    return words;
}

// Assembles one source for both layouts, checks the older tables by hand, then patches the same
// ids into both files and remaps the older code. The results must be equal word for word.
TEST(AsmCode, OlderBytecodeLayout) {
    const std::string body = R"(
.script s
    push.v self.hp
    push.d 1.5
    cmp.d.v le
    bf skip
    push.v global.hp
    call.i show_debug_message, 1
    pop.v.v self.hp
skip:
    push.s "x"
    call.i show_debug_message, 1
    ret.v
.script t
    push.v self.hp
    exit.i
)";
    auto newer = Assemble(".game bytecode=17\n" + body);
    auto older = Assemble(".game bytecode=14\n" + body);
    EXPECT_EQ(older.bytes()[older.chunk("GEN8").payload + 1], 14);

    // Entries carry their code inline after {name, length}.
    const auto entries = older.records("CODE");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(older.strAt(entries[0]), "pwl_Script_s");
    const auto n = newer.codeEntry(0);
    // The remap replaces words without adding or removing one, so both layouts give the body the
    // same length, and the loops below can use it for both files.
    ASSERT_EQ(older.u32(entries[0] + 4), n.length);
    std::vector<uint32_t> oldWords, newWords;
    for (uint32_t i = 0; i < n.length; i += 4) {
        oldWords.push_back(older.u32(entries[0] + 8 + i));
        newWords.push_back(newer.u32(n.body + i));
    }
    EXPECT_NE(oldWords, newWords);
    // Word 5 is the comparison: push.v takes words 0 and 1, push.d takes 2 to 4.
    EXPECT_EQ(oldWords[5] >> 24, 0x12u) << "cmp le becomes old opcode 16 + 2";

    // Older VARI: 12-byte records, one per name; chains use 29-bit distances.
    const auto& vari = older.chunk("VARI");
    // Two records would be 24 bytes, short of 32, so the chunk is filled up to three: hp and two
    // for padding.
    ASSERT_EQ(vari.length, 36u) << "self.hp and global.hp share one name; padded to 32 bytes and more";
    EXPECT_EQ(older.strAt(vari.payload), "hp");
    for (uint32_t pad : {12u, 24u}) {
        EXPECT_EQ(older.strAt(vari.payload + pad), "x") << "padding names a built-in";
        EXPECT_EQ(older.u32(vari.payload + pad + 4), 0u) << "with no occurrences";
    }
    // A record is the name, the number of uses and the file offset of the first one. hp is used
    // three times in s and once in t.
    const uint32_t count = older.u32(vari.payload + 4);
    ASSERT_EQ(count, 4u);
    uint32_t at = older.u32(vari.payload + 8);
    std::vector<uint32_t> chain;
    for (uint32_t k = 0; k < count; ++k) {
        chain.push_back(at);
        // The operand is read before it is overwritten, because it holds the distance to the next
        // use.
        const uint32_t w = older.u32(at + 4);
        older.put32(at + 4, (w & 0xF0000000u) | 100000u);
        // Shifting left by 3 drops the flag bits, and the signed shift back restores the sign of
        // the 29-bit distance. The first step is 28 bytes, from word 0 to word 7 of the script.
        at += static_cast<uint32_t>(static_cast<int32_t>(w << 3) >> 3);
    }
    EXPECT_EQ(chain, (std::vector<uint32_t>{entries[0] + 8, entries[0] + 8 + 28, entries[0] + 8 + 44, entries[1] + 8}));
    // Older FUNC: records fill the chunk.
    const auto& func = older.chunk("FUNC");
    ASSERT_EQ(func.length, 12u);
    EXPECT_EQ(older.strAt(func.payload), "show_debug_message");
    EXPECT_EQ(older.u32(func.payload + 4), 2u);
    at = older.u32(func.payload + 8);
    // The second call has to be patched first: its address comes from the distance in the first
    // call's operand, which the next line overwrites.
    older.put32(at + 4 + older.u32(at + 4), 77);
    older.put32(at + 4, 77);
    // The newer file gets the same ids, so the chain distances, which differ in form between the
    // layouts, drop out of the comparison.
    for (const auto& f : newer.functions())
        for (uint32_t occ : newer.functionChain(f)) newer.put32(occ + 4, 77);
    for (const auto& v : newer.variables())
        for (uint32_t occ : newer.variableChain(v)) newer.put32(occ + 4, (newer.u32(occ + 4) & 0xF0000000u) | 100000u);

    // After the loader's remap and patching both layouts run the same code.
    oldWords.clear();
    newWords.clear();
    // The words are read again because the earlier copies were taken before the patching.
    for (uint32_t i = 0; i < n.length; i += 4) {
        oldWords.push_back(older.u32(entries[0] + 8 + i));
        newWords.push_back(newer.u32(n.body + i));
    }
    // Equality also requires push.s to carry the same string index in both files. The comparison
    // covers script s; the code of t is not read back.
    EXPECT_EQ(RemapOlder(oldWords), newWords);
}

TEST(AsmCode, OlderBytecodeRefusesNewerInstructions) {
    for (const char* line : {"pushi.e 1", "popz.v", "pushl.v a", "pushg.v a", "pushb.v room", "cmp.v.v objeq",
                             "pop.v.v self.a nonconfig"}) {
        // The instruction stands on the third line, after .game and .script. Only the position is
        // matched, so the wording of these errors is free to change.
        EXPECT_NE(asmtest::AssembleError(std::string(".game bytecode=14\n.script s\n") + line).find("bad.asm:3: "),
                  std::string::npos)
            << line;
    }
    EXPECT_NE(asmtest::AssembleError(".game bytecode=14\n.script s\n.func f").find("bad.asm:3: nested functions"),
              std::string::npos);
}

}  // namespace

namespace {

// Every variable operand and every call of a realistic program lies on
// exactly one chain, so the loader patches all of them and nothing else.
TEST(AsmCode, ChainsCoverEveryReferenceOfTheDemoOnce) {
    // The demo's images and sound are read relative to its own path.
    const auto path = std::filesystem::path(DRAVIK_SOURCE_DIR) / "games/demo/demo.asm";
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    // A file that cannot be opened reads as empty text, so this stops the test before it checks a
    // program without code.
    ASSERT_FALSE(ss.str().empty());
    DataFileView f(dasm::AssembleSource(ss.str(), "demo.asm", path.parent_path().string()).data);

    // Both maps count how many chain steps land on an instruction, keyed by its offset in the
    // file.
    std::map<uint32_t, int> varHits, callHits;
    for (const auto& v : f.variables())
        for (uint32_t at : f.variableChain(v)) ++varHits[at];
    for (const auto& fn : f.functions())
        for (uint32_t at : f.functionChain(fn)) ++callHits[at];

    size_t vars = 0, calls = 0;
    // The walk covers a whole body for each entry, so the totals below rely on no two entries of
    // the demo sharing a body. A nested function would have its references counted twice here but
    // chained once.
    for (size_t i = 0; i < f.records("CODE").size(); ++i) {
        const auto e = f.codeEntry(i);
        for (uint32_t pc = 0; pc < e.length;) {
            const uint32_t at = e.body + pc, w = f.u32(at);
            // These opcodes are push, pop, pushl, pushg and pushb; with first type v they name a
            // variable in their operand word.
            const uint32_t op = w >> 24, t1 = (w >> 16) & 15;
            const bool varOperand =
                (w & (1u << 30)) && t1 == 5 && (op == 0xC0 || op == 0x45 || op == 0xC1 || op == 0xC2 || op == 0xC3);
            // Selector 0xFFF3 reads an argument directly. Its operand is the argument's number and
            // not a chain distance, so it must lie on no chain.
            const bool argument = (w & 0xFFFF) == 0xFFF3 && op == 0xC0;
            if (varOperand && !argument) {
                // Looking up an offset that is on no chain inserts a zero, which fails here but
                // adds nothing to the sum below.
                EXPECT_EQ(varHits[at], 1) << "variable operand at " << at;
                ++vars;
            }
            if (op == 0xD9) {
                EXPECT_EQ(callHits[at], 1) << "call at " << at;
                ++calls;
            }
            // The same size rule as in RemapOlder, in bytes: a push.d moves on by 12, a call by 8
            // and a ret by 4.
            pc += 4 + ((w & (1u << 30)) ? (t1 == 0 || t1 == 3 ? 8 : t1 <= 6 ? 4 : 0) : 0);
        }
    }
    // The walk has shown that each variable operand was hit once, so equal totals leave no hit
    // over for another place in the file.
    size_t chained = 0;
    for (const auto& [at, n] : varHits) chained += static_cast<size_t>(n);
    EXPECT_EQ(chained, vars) << "no chain points at anything but a variable operand";
    size_t chainedCalls = 0;
    for (const auto& [at, n] : callHits) chainedCalls += static_cast<size_t>(n);
    EXPECT_EQ(chainedCalls, calls);
    // The lower bounds keep the test from passing on a program with hardly a reference in it.
    EXPECT_GT(vars, 20u);
    EXPECT_GT(calls, 10u);
}

}  // namespace
