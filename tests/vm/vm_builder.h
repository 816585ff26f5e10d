// A small instruction builder for interpreter tests and benchmarks: code is
// written as a list of mnemonics, labels resolve branch offsets.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vm/code.h"
#include "vm/opcodes.h"

namespace vmtest {

using namespace vmop;

// Collects an instruction stream for tests as 32-bit words and turns it into bytes or a CCode
// object. Each chained call appends one instruction word, followed by its operand words if it has
// any, and returns the builder itself. Label notes the current position, while Branch emits a word
// with an empty offset and remembers it for later, so a branch may name a label that is placed
// further on. Offsets are filled in only by Bytes, which Build calls, and this works on a copy, so
// one builder can be extended and built again.
class CodeBuilder {
  public:
    // ---- pushes ----
    CodeBuilder& PushI(int16_t v) { return Word(MakeWord(kOpPushInt16, kTypeInt16, 0, static_cast<uint16_t>(v))); }
    // The value travels in a word of its own after the instruction, unlike PushI, whose 16-bit
    // value sits inside the instruction word.
    CodeBuilder& PushInt32(int32_t v) { return Word(MakeWord(kOpPush, kTypeInt32)).Raw32(static_cast<uint32_t>(v)); }
    CodeBuilder& PushBool(bool v) { return Word(MakeWord(kOpPush, kTypeBool)).Raw32(v ? 1 : 0); }
    CodeBuilder& PushFloat(float v) {
        // The bit pattern is copied rather than converted, so 1.0f is emitted as 0x3F800000 and
        // not as 1.
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return Word(MakeWord(kOpPush, kTypeFloat)).Raw32(bits);
    }
    // A 64-bit operand takes two words with the low half first, as in PushInt64: 1.0 is emitted as
    // 0x00000000 and then 0x3FF00000, making three words with the instruction.
    CodeBuilder& PushDouble(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        return Word(MakeWord(kOpPush, kTypeDouble))
            .Raw32(static_cast<uint32_t>(bits))
            .Raw32(static_cast<uint32_t>(bits >> 32));
    }
    CodeBuilder& PushInt64(int64_t v) {
        auto bits = static_cast<uint64_t>(v);
        return Word(MakeWord(kOpPush, kTypeInt64))
            .Raw32(static_cast<uint32_t>(bits))
            .Raw32(static_cast<uint32_t>(bits >> 32));
    }
    // The operand is an index into the string table, such as VMTest::AddString returns, and not
    // the text itself.
    CodeBuilder& PushString(uint32_t stringIndex) { return Word(MakeWord(kOpPush, kTypeString)).Raw32(stringIndex); }
    // push.v of a variable: selector in the word, no index.
    CodeBuilder& PushVar(int32_t selector, int32_t id) {
        // The cast keeps a negative selector in the low 16 bits as two's complement, so -13
        // becomes 0xFFF3. The flags are ORed into the same word as the id, so an id must not use
        // those bits.
        return Word(MakeWord(kOpPush, kTypeVariable, 0, static_cast<uint16_t>(selector)))
            .Raw32(static_cast<uint32_t>(id) | kRefSelectorInWord | kRefNoIndex);
    }
    CodeBuilder& PushLocal(int32_t id) {
        return Word(MakeWord(kOpPushLocal, kTypeVariable, 0, 0xFFF9)).Raw32(static_cast<uint32_t>(id));
    }
    CodeBuilder& PushGlobal(int32_t id) {
        return Word(MakeWord(kOpPushGlobal, kTypeVariable, 0, 0xFFFB)).Raw32(static_cast<uint32_t>(id));
    }
    CodeBuilder& PushBuiltinVar(int32_t id) {
        return Word(MakeWord(kOpPushBuiltin, kTypeVariable, 0, 0xFFFA)).Raw32(static_cast<uint32_t>(id));
    }
    // push.v of argument n (selector -13, depth 0).
    CodeBuilder& PushArg(int n) { return PushVar(kSelArgument, n); }

    // ---- pops ----
    // pop.v.<type>: value beneath the reference operands.
    CodeBuilder& PopVar(int32_t selector, int32_t id, uint32_t valueType = kTypeVariable) {
        // The type of the stored value goes into the second type field. PopVarValueFirst differs
        // only in the first type field, and that is what tells the two operand orders apart.
        return Word(MakeWord(kOpPop, kTypeVariable, valueType, static_cast<uint16_t>(selector)))
            .Raw32(static_cast<uint32_t>(id) | kRefSelectorInWord | kRefNoIndex);
    }
    // pop.i.<type>: value on top, then the reference.
    CodeBuilder& PopVarValueFirst(int32_t selector, int32_t id, uint32_t valueType) {
        return Word(MakeWord(kOpPop, kTypeInt32, valueType, static_cast<uint16_t>(selector)))
            .Raw32(static_cast<uint32_t>(id) | kRefSelectorInWord | kRefNoIndex);
    }
    CodeBuilder& PopLocal(int32_t id) { return PopVar(kSelLocal, id); }
    // push.v / pop.v.v of an element: the int32 index on top (the value
    // to store beneath it).
    CodeBuilder& PushElement(int32_t selector, int32_t id) {
        // Leaving out kRefNoIndex, which PushVar sets, is what makes this an element access that
        // takes its index from the stack.
        return Word(MakeWord(kOpPush, kTypeVariable, 0, static_cast<uint16_t>(selector)))
            .Raw32(static_cast<uint32_t>(id) | kRefSelectorInWord);
    }
    CodeBuilder& PopElement(int32_t selector, int32_t id) {
        return Word(MakeWord(kOpPop, kTypeVariable, kTypeVariable, static_cast<uint16_t>(selector)))
            .Raw32(static_cast<uint32_t>(id) | kRefSelectorInWord);
    }
    CodeBuilder& Popz(uint32_t type) { return Word(MakeWord(kOpPopNull, type)); }
    // The type is cut to eight bits so that it cannot reach the opcode above it, while low16 fills
    // the rest of the word unchanged.
    CodeBuilder& Dup(uint32_t type, uint16_t low16 = 0) { return Word((kOpDup << 24) | ((type & 0xFF) << 16) | low16); }
    CodeBuilder& DupSwap(uint32_t a, uint32_t b) {
        // Both a and b must fit in four bits, because they share the lowest byte: a = 2 and b = 1
        // give the low half 0x0121, whereas a b of 16 would change a's bits.
        return Word((kOpDup << 24) | (kTypeVariable << 16) | 0x0100 | (a << 4) | b);
    }

    // ---- operators ----
    CodeBuilder& Op(uint8_t opcode, uint32_t rightType, uint32_t leftType, uint32_t mode = 0) {
        // The mode is shifted into the upper byte of the low half, so mode 2 gives 0x0200 there.
        // The right operand's type comes first, here and in Cmp.
        return Word(MakeWord(opcode, rightType, leftType, mode << 8));
    }
    CodeBuilder& Conv(uint32_t from, uint32_t to) { return Word(MakeWord(kOpConv, from, to)); }
    CodeBuilder& Cmp(uint32_t kind, uint32_t rightType, uint32_t leftType) {
        return Word(MakeCmp(kind, rightType, leftType));
    }

    // ---- control ----
    CodeBuilder& Label(const std::string& name) {
        // A label stands for the index of the next word, not a byte offset. Placing the same name
        // twice moves it, and every branch to that name then uses the last place, including those
        // written earlier.
        labels_[name] = static_cast<int32_t>(words_.size());
        return *this;
    }
    CodeBuilder& B(const std::string& label) { return Branch(kOpBranch, label); }
    CodeBuilder& Bt(const std::string& label) { return Branch(kOpBranchTrue, label); }
    CodeBuilder& Bf(const std::string& label) { return Branch(kOpBranchFalse, label); }
    // The two halves of a with-block point at each other: PushEnv names the label in front of the
    // PopEnv, and PopEnv names the first instruction of the body.
    CodeBuilder& PushEnv(const std::string& popEnvLabel) { return Branch(kOpPushEnv, popEnvLabel); }
    CodeBuilder& PopEnv(const std::string& bodyLabel) { return Branch(kOpPopEnv, bodyLabel); }
    // This form has no target, so it bypasses Branch and records no fixup. Its type field alone
    // marks it as the early exit, and a separate branch must follow to leave the block.
    CodeBuilder& PopEnvExit() { return Word((kOpPopEnv << 24) | (kPopEnvEarlyExitType << 16)); }
    CodeBuilder& Call(int32_t functionId, uint16_t argc) {
        return Word(MakeWord(kOpCall, kTypeInt32, 0, argc)).Raw32(static_cast<uint32_t>(functionId));
    }
    CodeBuilder& Ret(uint32_t type = kTypeVariable) { return Word(MakeWord(kOpRet, type)); }
    CodeBuilder& Exit() { return Word(MakeWord(kOpExit, kTypeInt32)); }
    CodeBuilder& Break(uint16_t code) { return Word(MakeWord(kOpBreak, 0xF, 0xF, code)); }

    // All code and operands are appended here, so words_.size() is the position of the next word;
    // Label, Branch and Offset rely on that.
    CodeBuilder& Word(uint32_t w) {
        words_.push_back(w);
        return *this;
    }
    CodeBuilder& Raw32(uint32_t w) { return Word(w); }
    // Byte offset of the next instruction (for line tables).
    int32_t Offset() const { return static_cast<int32_t>(words_.size() * 4); }

    std::vector<uint8_t> Bytes() const {
        // The copy keeps the stored branch words free of offsets. ORing offsets into words_ itself
        // would mix old and new bits on a second call.
        std::vector<uint32_t> words = words_;
        for (const Fixup& f : fixups_) {
            auto it = labels_.find(f.label);
            // A name that was never placed counts as word 0, so a misspelt label gives a branch to
            // the start of the code and no error.
            int32_t target = it == labels_.end() ? 0 : it->second;
            // The offset counts words from the branch word itself and is cut to 23 bits, which
            // keeps a backward jump from spilling into the opcode: from word 10 to word 2 it is
            // -8, stored as 0x7FFFF8.
            words[f.at] |= static_cast<uint32_t>(target - f.at) & 0x7FFFFF;
        }
        std::vector<uint8_t> bytes(words.size() * 4);
        // With no words, data() may be null, and memcpy must not be given a null pointer even for
        // zero bytes.
        if (!words.empty()) std::memcpy(bytes.data(), words.data(), bytes.size());
        return bytes;
    }
    std::unique_ptr<CCode> Build(const char* name, uint32_t locals = 0, uint32_t args = 0, uint32_t flags = 0) const {
        std::vector<uint8_t> bytes = Bytes();
        return std::make_unique<CCode>(name, bytes.data(), static_cast<int32_t>(bytes.size()), locals, args, flags);
    }

  private:
    struct Fixup {
        int32_t at;
        std::string label;
    };
    CodeBuilder& Branch(uint8_t opcode, const std::string& label) {
        // The fixup is recorded before the word is appended, so the size at this moment is the
        // index the branch word is about to get.
        fixups_.push_back({static_cast<int32_t>(words_.size()), label});
        return Word(static_cast<uint32_t>(opcode) << 24);
    }
    std::vector<uint32_t> words_;
    std::map<std::string, int32_t> labels_;
    std::vector<Fixup> fixups_;
};

}  // namespace vmtest
