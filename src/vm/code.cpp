#include "vm/code.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "values/value.h"
#include "values/variables.h"
#include "vm/builtin_direct.h"
#include "vm/builtin_variables.h"
#include "vm/errors.h"
#include "vm/stack_check.h"
#include "vm/string_handles.h"
#include "vm/typed_operands.h"
#include "vm/vm_internal.h"
#include "vm/vm_shutdown.h"

namespace {

// The run's code: the list of code objects made from the game's entries,
// the table the rooms and the game-end code take theirs from, and the chunk
// they read. The switch that runs no code is the process's (set where the
// interpreter is wired) and stays out of Reset().
struct CodeState {
    CCode* listHead = nullptr;
    int32_t listCount = 0;
    CodeChunkView chunk;
    std::vector<CCode*> table;
    // The bodies the chunk's entries read, by where the body lies in the
    // game data: the entries of one script library share theirs.
    std::unordered_map<const uint8_t*, std::weak_ptr<VMSharedBody>> bodies;

    // The table's objects unlink themselves from the list as they go; the
    // list keeps whatever other owners still hold, and is empty once the
    // scripts, objects and timelines have gone.
    void Reset() {
        for (CCode* code : table) delete code;
        table = {};
        chunk = CodeChunkView{};
        bodies = {};
    }
};
CodeState g_code;
bool g_oldExec = false;

uint32_t ReadU32(const uint8_t* p) { return Load<uint32_t>(p); }
uint16_t ReadU16(const uint8_t* p) { return Load<uint16_t>(p); }

// Text at a file offset, or null when the offset is 0 or outside the image
// or the text is not terminated inside it.
const char* TextAt(uint32_t offset) {
    if (offset == 0 || offset >= g_code.chunk.imageSize) return nullptr;
    const char* text = reinterpret_cast<const char*>(g_code.chunk.image + offset);
    if (std::memchr(text, 0, g_code.chunk.imageSize - offset) == nullptr) return nullptr;
    return text;
}

}  // namespace

// ---- VMBuffer -----------------------------------------------------------------

struct VMSharedBody {
    std::unique_ptr<uint8_t[]> ownedCode;
    uint8_t* code = nullptr;
    int32_t size = 0;
    const uint8_t* liveSource = nullptr;
    // The decoded tables (null until the first buffer over the body decodes).
    std::unique_ptr<VMHandler[]> handlers;
    std::unique_ptr<int32_t[]> offsets;
    std::unique_ptr<uint8_t[]> fastOps;
    std::unique_ptr<VMFusedOperands[]> fused;
    int32_t instructionCount = 0;
    int32_t maxStackDepth = 0;
    bool stackChecked = false;
    std::vector<bool> landable;
    std::vector<VMBuffer*> sharers;
};

VMBuffer::VMBuffer(const uint8_t* bytes, int32_t size_, int32_t locals, int32_t args, bool ownsCode)
    : size(size_ < 0 ? 0 : size_), localsCount(locals), argCount(args), body_(std::make_shared<VMSharedBody>()) {
    if (ownsCode) {
        // Spare zero bytes so that a truncated operand at the end reads
        // zeros rather than past the block.
        body_->ownedCode = std::make_unique<uint8_t[]>(static_cast<size_t>(size) + 16);
        if (size && bytes) std::memcpy(body_->ownedCode.get(), bytes, static_cast<size_t>(size));
        code = body_->ownedCode.get();
    } else {
        code = const_cast<uint8_t*>(bytes);
    }
    body_->code = code;
    body_->size = size;
    body_->sharers.push_back(this);
}

VMBuffer::VMBuffer(std::shared_ptr<VMSharedBody> body, int32_t locals, int32_t args)
    : size(body->size), localsCount(locals), argCount(args), code(body->code), body_(std::move(body)) {
    body_->sharers.push_back(this);
}

VMBuffer::~VMBuffer() { std::erase(body_->sharers, this); }

void VMBuffer::SetLiveSource(const uint8_t* source) { body_->liveSource = source; }

const std::vector<VMBuffer*>& VMBuffer::Sharers() const { return body_->sharers; }

void VMBuffer::SetStackState(bool checked, const std::vector<bool>& landableAt) {
    body_->stackChecked = checked;
    body_->landable = landableAt;
    for (VMBuffer* sharer : body_->sharers) {
        if (sharer->handlers == nullptr) continue;  // takes them when it decodes
        sharer->stackChecked = checked;
        sharer->landable = landableAt;
        if (checked) sharer->stackFacts.reset();  // (checked code's items are followed as it runs)
    }
}

namespace {

// Argument number of the built-in variable argument0..argument15 an operand
// names, -1 for any other.
int32_t BuiltinArgumentNumber(uint32_t ref) {
    const char* name = BuiltinVariable_GetName(static_cast<int32_t>(ref & vmop::kRefIdMask));
    if (name == nullptr || std::strncmp(name, "argument", 8) != 0) return -1;
    const char* digits = name + 8;
    if (digits[0] < '0' || digits[0] > '9') return -1;
    if (digits[1] == '\0') return digits[0] - '0';
    if (digits[0] == '1' && digits[1] >= '0' && digits[1] <= '5' && digits[2] == '\0') return 10 + digits[1] - '0';
    return -1;
}

bool NamesArgumentCount(uint32_t ref) {
    const char* name = BuiltinVariable_GetName(static_cast<int32_t>(ref & vmop::kRefIdMask));
    return name != nullptr && std::strcmp(name, "argument_count") == 0;
}

bool NamesArgumentArray(uint32_t ref) {
    const char* name = BuiltinVariable_GetName(static_cast<int32_t>(ref & vmop::kRefIdMask));
    return name != nullptr && std::strcmp(name, "argument") == 0;
}

// The read of an argument variable by push.v builtin.NAME (the same read
// as pushb.v when it has no index): argument0..15 and argument_count
// without an index, argument[i] with the index on the stack.
uint8_t BuiltinArgumentRead(uint32_t ref) {
    using namespace vmop;
    const uint32_t form = ref & (kRefNoIndex | kRefSelectorInWord | kRefSelectorPlusId);
    if (static_cast<int32_t>(ref & kRefIdMask) >= kFirstSlotVariableId) return kFastNone;
    if (form == (kRefNoIndex | kRefSelectorInWord)) {
        if (BuiltinArgumentNumber(ref) >= 0) return kFastPushBuiltinArg;
        if (NamesArgumentCount(ref)) return kFastPushArgumentCount;
    } else if (form == kRefSelectorInWord && NamesArgumentArray(ref)) {
        return kFastPushArgIndexed;
    }
    return kFastNone;
}

// How a reference names a slot variable with the selector in the word: 1
// without an index, 2 with the index on the stack, 0 for any other form (a
// store that makes the variable non-configurable included).
int SlotRefForm(uint32_t ref) {
    using namespace vmop;
    if (static_cast<int32_t>(ref & kRefIdMask) < kFirstSlotVariableId) return 0;
    const uint32_t form = ref & ~kRefIdMask;
    return form == (kRefNoIndex | kRefSelectorInWord) ? 1 : form == kRefSelectorInWord ? 2 : 0;
}

// A user variable's reference with the selector on the stack and no index
// (an instance id's bias allowed).
bool StackRefForm(uint32_t ref) {
    using namespace vmop;
    return static_cast<int32_t>(ref & kRefIdMask) >= kFirstSlotVariableId &&
           (ref & ~kRefIdMask & ~kRefSelectorPlusId) == kRefNoIndex;
}

// The field a push or pop reads or writes in place when it names a built-in
// variable of the running instance that is one (builtin_direct.h): the
// selector self, builtin or localself in the word (a built-in id is never
// a global's nor a local's, so all three name self's), no index, no
// attribute bit. Null for any other reference.
const BuiltinDirectAccess* SelfBuiltinDirect(uint32_t word, uint32_t ref) {
    using namespace vmop;
    const int32_t selector = SImm16Of(word);
    if (selector != kSelSelf && selector != kSelBuiltin && selector != kSelLocalOrSelf) return nullptr;
    if ((ref & ~kRefIdMask) != (kRefNoIndex | kRefSelectorInWord)) return nullptr;
    const BuiltinVariable* variable = BuiltinVariable_Get(static_cast<int32_t>(ref & kRefIdMask));
    return variable != nullptr ? variable->direct : nullptr;
}

// A declared pair (left type << 4 | right type) of int32, double and value
// types: the pairs the general numeric cases read.
bool NumericPair(uint32_t pair) {
    auto numeric = [](uint32_t type) {
        return type == vmop::kTypeInt32 || type == vmop::kTypeDouble || type == vmop::kTypeVariable;
    };
    return numeric(pair >> 4) && numeric(pair & 15);
}

uint8_t FastOpOf(VMHandler handler, uint32_t word, const uint8_t* operand, bool hasOperandBytes) {
    using namespace vmop;
    const uint32_t pair = TypeByteOf(word);
    const uint32_t mode = CmpOf(word);
    if (handler == DoPushInt16 || (handler == DoPush && Type1Of(word) == kTypeInt16)) return kFastPushInt16;
    if (handler == DoConvIntToVar) return kFastConvIntToVar;
    if (handler == DoConv && mode == 0 && pair == kPairVI) return kFastConvVarToInt;
    if (handler == DoConv && mode == 0 && pair == kPairVD) return kFastConvVarToReal;
    if (handler == DoConv && mode == 0 && pair == kPairSV) return kFastConvStringToVar;
    if (handler == DoConv && mode == 0 && pair == TypePair(kTypeBool, kTypeVariable)) return kFastConvBoolToVar;
    if (handler == DoSet && mode >= kCmpObjEq && mode <= kCmpObjStrictNe && pair == kPairVV) return kFastCmpObjects;
    if (handler == DoBranch) return kFastBranch;
    if (handler == DoBranchTrue) return kFastBranchTrue;
    if (handler == DoBranchFalse) return kFastBranchFalse;
    if (handler == DoAdd && mode == 0 && (pair == kPairVV || pair == kPairIV || pair == kPairSV))
        return pair == kPairVV ? kFastAddVV : pair == kPairIV ? kFastAddIV : kFastAddSV;
    if (handler == DoSub && mode == 0 && (pair == kPairVV || pair == kPairIV))
        return pair == kPairVV ? kFastSubVV : kFastSubIV;
    if (handler == DoMul && mode == 0 && pair == kPairVV) return kFastMulVV;
    if (handler == DoDiv && mode == 0 && pair == kPairVV) return kFastDivVV;
    if (handler == DoSet && mode >= kCmpLt && mode <= kCmpGt && (pair == kPairVV || pair == kPairIV))
        return pair == kPairVV ? kFastCmpVV : kFastCmpIV;
    if (mode == 0 && !HasOperand(word) && NumericPair(pair)) {
        // An int32 pair's division and remainder are the handler's (its zero
        // divisor is a report).
        if (handler == DoAdd || handler == DoSub || handler == DoMul || (handler == DoDiv && pair != kPairII))
            return kFastArith;
        if (handler == DoMod && pair != kPairII) return kFastMod;
    }
    if (handler == DoSet && mode >= kCmpLt && mode <= kCmpGt && !HasOperand(word) && NumericPair(pair)) return kFastCmp;
    if (handler == DoRet && pair == kTypeVariable && !HasOperand(word)) return kFastRet;
    if (!HasOperand(word) || !hasOperandBytes) return kFastNone;
    if (handler == DoCallScript) return kFastCallScript;
    // script_execute with its script among the arguments.
    if (handler == DoCall && Type1Of(word) == kTypeInt32 && Load<int32_t>(operand) == kScriptExecuteId &&
        (word & 0xFFFF) >= 1)
        return kFastCallScriptExecute;
    const uint32_t ref = Load<uint32_t>(operand);
    if (handler == DoPushLocal) return kFastPushLocal;
    if (handler == DoPushBuiltin) {
        if (BuiltinArgumentNumber(ref) >= 0) return kFastPushBuiltinArg;
        if (NamesArgumentCount(ref)) return kFastPushArgumentCount;
        return kFastNone;
    }
    if (handler == DoPopLocal) {
        const uint32_t form = ref & (kRefNoIndex | kRefSelectorInWord);
        return form == (kRefNoIndex | kRefSelectorInWord) ? kFastPopLocal
               : form == kRefSelectorInWord               ? kFastPopLocalIndexed
                                                          : kFastNone;
    }
    if (handler == DoPop && Type1Of(word) == kTypeVariable && SImm16Of(word) == kSelLocal &&
        (ref & (kRefNoIndex | kRefSelectorInWord)) == (kRefNoIndex | kRefSelectorInWord)) {
        const uint32_t type = Type2Of(word);
        if (type == kTypeInt32 || type == kTypeDouble || type == kTypeBool || type == kTypeInt64)
            return kFastPopLocalTyped;
    }
    if (handler == DoPop && Type1Of(word) == kTypeVariable && Type2Of(word) == kTypeVariable &&
        SImm16Of(word) == kSelSelf && SlotRefForm(ref) != 0)
        return SlotRefForm(ref) == 1 ? kFastPopSelf : kFastPopSelfIndexed;
    if (handler == DoPop && Type1Of(word) == kTypeVariable && Type2Of(word) == kTypeVariable &&
        SImm16Of(word) == kSelOther && SlotRefForm(ref) == 1)
        return kFastPopOther;
    if (handler == DoPop && Type1Of(word) == kTypeVariable && Type2Of(word) == kTypeVariable &&
        SImm16Of(word) == kSelGlobal && SlotRefForm(ref) == 2)
        return kFastPopGlobalIndexed;
    // An instance's variable through a selector on the stack, no index:
    // either form of the pop, storing a value, an int32 or a double.
    if (handler == DoPop && StackRefForm(ref) && (Type1Of(word) == kTypeVariable || Type1Of(word) == kTypeInt32) &&
        (Type2Of(word) == kTypeVariable || Type2Of(word) == kTypeInt32 || Type2Of(word) == kTypeDouble))
        return kFastPopStack;
    // (Either form of the pop: with no index and the selector in the word,
    // the value lies on top in both.)
    if (handler == DoPop && (Type1Of(word) == kTypeVariable || Type1Of(word) == kTypeInt32) &&
        (Type2Of(word) == kTypeVariable || Type2Of(word) == kTypeInt32 || Type2Of(word) == kTypeDouble)) {
        const BuiltinDirectAccess* direct = SelfBuiltinDirect(word, ref);
        if (direct != nullptr && direct->write != BuiltinDirectWrite::kReadOnly) return kFastPopSelfBuiltin;
    }
    if (handler == DoPush) {
        const uint32_t type = Type1Of(word);
        const int32_t selector = SImm16Of(word);
        if (type == kTypeInt32 || type == kTypeFloat || type == kTypeBool) return kFastPushImm4;
        if (type == kTypeDouble || type == kTypeInt64) return kFastPushImm8;
        if (type == kTypeString) return kFastPushString;
        if (type == kTypeVariable && selector == kSelSelf && SlotRefForm(ref) == 1) return kFastPushSelf;
        if (type == kTypeVariable && StackRefForm(ref)) return kFastPushStack;
        if (type == kTypeVariable && SelfBuiltinDirect(word, ref) != nullptr) return kFastPushSelfBuiltin;
        if (type == kTypeVariable && selector == kSelOther && SlotRefForm(ref) == 1) return kFastPushOther;
        if (type == kTypeVariable && selector == kSelLocal && SlotRefForm(ref) == 2) return kFastPushLocalIndexed;
        if (type == kTypeVariable && selector == kSelSelf && SlotRefForm(ref) == 2) return kFastPushSelfIndexed;
        if (type == kTypeVariable && selector == kSelGlobal && SlotRefForm(ref) == 1) return kFastPushGlobal;
        if (type == kTypeVariable && selector == kSelGlobal && SlotRefForm(ref) == 2) return kFastPushGlobalIndexed;
        // The argument variables read the same whichever of these scopes
        // names them: their getters look at the running call, not at the
        // instance (self.argument0, other.argument0 and argument0 alike).
        if (type == kTypeVariable && (selector == kSelBuiltin || selector == kSelSelf || selector == kSelOther) &&
            BuiltinArgumentRead(ref) != kFastNone)
            return BuiltinArgumentRead(ref);
        if (type == kTypeVariable && SImm16Of(word) == kSelArgument &&
            (ref & (kRefNoIndex | kRefSelectorInWord | kRefSelectorPlusId)) == (kRefNoIndex | kRefSelectorInWord) &&
            (ref & 0xFF00u) == 0)
            return kFastPushArg;
    }
    const uint8_t objectOp = VM_ObjectFastOpOf(handler, word, operand);
    if (objectOp == kFastNone && handler == DoCallBuiltin) return kFastCallBuiltin;
    return objectOp;
}

}  // namespace

uint8_t VM_FastOpOf(VMHandler handler, uint32_t word, const uint8_t* operand, bool hasOperandBytes) {
    // The run loop advances past a fast op by its usual size: an instruction
    // with an unusual operand bit keeps its handler.
    uint8_t op = FastOpOf(handler, word, operand, hasOperandBytes);
    if (op != kFastNone && vmop::InstructionSize(word) != kFastOpBytes[op]) op = kFastNone;
    return op != kFastNone ? op : VM_OperandlessObjectOp(word);
}

namespace {

uint32_t SlotOfRef(uint32_t ref) {
    return (ref & vmop::kRefIdMask) - static_cast<uint32_t>(vmop::kFirstSlotVariableId);
}
// An indexed store keeps its slots as byte offsets into the slot arrays; a
// slot past any array gives an offset past it too (its store is the
// handler's either way).
uint32_t ElementSlotOffset(uint32_t slot) {
    return slot < (UINT32_MAX / sizeof(KXValue)) ? slot * static_cast<uint32_t>(sizeof(KXValue)) : UINT32_MAX;
}

// The target of the branch at instruction `at` that jumps `words` words:
// its own offset plus the words, a target outside the code being the
// code's end (starts ends with the code's size).
void SetBranchTarget(VMFusedOperands& f, const std::vector<int32_t>& starts, int32_t at, int32_t words,
                     const int32_t* offsets) {
    const int64_t target = static_cast<int64_t>(starts[static_cast<size_t>(at)]) + int64_t{words} * 4;
    const int64_t size = starts.back();
    JumpsForward(f) = words > 0;
    JumpPc(f) = static_cast<uint32_t>(target < 0 || target > size ? size : target);
    JumpIndex(f) = offsets[JumpPc(f) / 4];
}

// The indexed push an element access starts with, where a sequence it
// leads (the element stored in a local) took its op.
uint8_t ElementPushOf(uint8_t op) {
    return op == kFuseLocalElementToLocal  ? static_cast<uint8_t>(kFastPushLocalIndexed)
           : op == kFuseSelfElementToLocal ? static_cast<uint8_t>(kFastPushSelfIndexed)
                                           : op;
}

// Marks each loop body that a loop's step and test close
// (LoopsBack); their operands are decoded by then.
void MarkClosedLoops(const uint8_t* ops, int32_t count, VMFusedOperands* fused) {
    for (int32_t i = 0; i + kLoopBodyLength + kStepLength < count; ++i) {
        if (ops[i] != kFuseLocalValueIndexStore && ops[i] != kFuseSelfValueIndexStore && ops[i] != kFuseLocalLocalArith)
            continue;
        const int32_t step = i + kLoopBodyLength;
        if (ops[step] != kFuseLocalStepBranch || ops[step + kStepLength] != kFuseLocalImmBranch) continue;
        const VMFusedOperands& s = fused[step];
        const VMFusedOperands& t = fused[step + kStepLength];
        LoopsBack(fused[i]) = !JumpsForward(t) && JumpIndex(t) == i && ReadSlot(t) == StepSlot(s);
    }
}

// Marks each step and jump (kFuseLocalStepJump, kFuseLocalRealStepJump)
// whose jump lands on the test of the local it steps against a constant, a
// second local or an argument, a test that jumps forward out of the loop
// (StepTest says which): its case then decides that test
// itself, from what this copies of the test into the step's own entry. The
// jump is the instruction after the step; every entry's operands are
// decoded by then.
void MarkStepJumpTests(const uint8_t* ops, int32_t count, VMFusedOperands* fused) {
    for (int32_t i = 0; i < count; ++i) {
        // (The step's real form decides a test in the real form; either
        // decides a test of two locals.)
        const bool real = ops[i] == kFuseLocalRealStepJump;
        if (ops[i] != kFuseLocalStepJump && !real) continue;
        VMFusedOperands& f = fused[i];
        const VMFusedOperands& j = fused[i + (real ? kRealStepLength : kStepLength)];
        const int32_t at = JumpIndex(j);
        const uint8_t constantTest = real ? kFuseLocalRealBranch : kFuseLocalImmBranch;
        const bool test = at < count && (ops[at] == constantTest || ops[at] == kFuseLocalLocalBranch ||
                                         ops[at] == kFuseLocalArgBranch);
        if (!test || ReadSlot(fused[at]) != StepSlot(f) || !JumpsForward(fused[at])) {
            StepTest(f) = kStepTestsNone;
            continue;
        }
        // The test's right operand: a constant, a local or an argument.
        StepTest(f) = ops[at] == kFuseLocalLocalBranch ? kStepTestsLocal
                      : ops[at] == kFuseLocalArgBranch ? kStepTestsArgument
                                                       : kStepTestsConstant;
        const VMFusedOperands& t = fused[at];
        StepTestZones(f) = JumpZones(t);
        if (StepTest(f) == kStepTestsConstant)
            StepLimit(f) = NumberConstant(t);
        else
            StepLimitSlot(f) = RightSlot(t);
        JumpPc(f) = JumpPc(t);
        JumpIndex(f) = JumpIndex(t);
        StepOnPc(f) = JumpPc(j) + SequenceBytes(t);
        StepOnIndex(f) = at + kFastOpLength[ops[at]];
    }
}

// Marks each typed result stored in a local that a b directly follows
// (JumpAfterResult); the store's entry keeps the bytes of its instructions
// (StoredBytes) and their count is fixed by its op.
void MarkJumpsAfterTypedStores(const uint8_t* ops, int32_t count, VMFusedOperands* fused) {
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t op = ops[i];
        if ((op != kFuseTypedLocalImmArith && op != kFuseTypedLocalLocalArith) || !StoresResult(fused[i])) continue;
        // (arithmetic, then conv.i.v or conv.d.v and pop.v.v)
        const int32_t b = i + (op == kFuseTypedLocalImmArith ? 4 : 5) + 2;
        if (b >= count || ops[b] != kFastBranch) continue;
        const int32_t at = JumpIndex(fused[b]);
        const bool test = at + 5 <= count && ops[at] == kFuseTypedLocalImmBranch &&
                          TypedSlot(fused[at]) == ResultSlot(fused[i]) && JumpsForward(fused[at + 2]);
        JumpAfterResult(fused[i]) = test ? kJumpToTest : kJumpAfter;
    }
}

// Fills the operands of every fused start; starts holds each instruction's
// byte offset and, at [count], the end of the code.
std::unique_ptr<VMFusedOperands[]> DecodeFusedOperands(const uint8_t* code, const std::vector<int32_t>& starts,
                                                       const uint8_t* ops, int32_t count, const int32_t* offsets) {
    using namespace vmop;
    std::unique_ptr<VMFusedOperands[]> fused;
    auto word = [&](int32_t i) { return Load<uint32_t>(code + starts[static_cast<size_t>(i)]); };
    auto operand = [&](int32_t i) { return Load<uint32_t>(code + starts[static_cast<size_t>(i)] + 4); };
    auto from = [&](int32_t i, int32_t j) {
        return static_cast<uint32_t>(starts[static_cast<size_t>(j)] - starts[static_cast<size_t>(i)]);
    };
    // The constant the push at i leaves (its own op may be a sequence it
    // leads).
    auto constant = [&](int32_t i) { return VM_PushedConstant(code + starts[static_cast<size_t>(i)]); };
    // The compare at `cmp` and the bt/bf after it, of the sequence that
    // starts at i: the compare's kind, the branch and the bytes up to its end.
    auto compareBranch = [&](VMFusedOperands& f, int32_t i, int32_t cmp) {
        CompareKind(f) = static_cast<uint8_t>(CmpOf(word(cmp)));
        JumpsOnTrue(f) = ops[cmp + 1] == kFastBranchTrue;
        JumpZones(f) = BranchZones(CompareKind(f), JumpsOnTrue(f));
        SetBranchTarget(f, starts, cmp + 1, BranchWordsOf(word(cmp + 1)), offsets);
        SequenceBytes(f) = from(i, cmp + 1) + 4;
    };
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t op = ops[i];
        if (op == kFastPushBuiltinArg || op == kFuseBuiltinArgToLocal) {
            if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
            VMFusedOperands& f = fused[static_cast<size_t>(i)];
            BuiltinArgument(f) = static_cast<uint32_t>(BuiltinArgumentNumber(operand(i)));
            if (op == kFuseBuiltinArgToLocal) {
                CopiedSlot(f) = SlotOfRef(operand(i + 1));
                SequenceBytes(f) = from(i, i + 2);
            }
            continue;
        }
        if (op == kFastCallBuiltin || op == kFastCallNew || op == kFastNewObject || op == kFuseCharAtOrd ||
            op == kFuseCharAtCmp || op == kFuseCharAtCmpBranch || op == kFuseCharAtCmpBeneath ||
            op == kFuseCharAtCmpBeneathBranch) {
            // The built-in's id (a character read's sequence starts with its
            // call); its record is found on the first run.
            if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
            BuiltinId(fused[static_cast<size_t>(i)]) = operand(i);
            continue;
        }
        if (op == kFastPushSelfBuiltin || op == kFastPopSelfBuiltin) {
            if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
            fused[static_cast<size_t>(i)].direct = SelfBuiltinDirect(word(i), operand(i));
            continue;
        }
        if (op == kFastPushGlobal || op == kFastPushGlobalIndexed || op == kFastPopGlobalIndexed ||
            op == kFuseGlobalElementToLocal) {
            // The global's slot and its key word, worked out once here
            // rather than at each access (a slot past int32's range keeps
            // no word: GlobalCellOf turns it away first).
            if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
            VMFusedOperands& f = fused[static_cast<size_t>(i)];
            GlobalSlot(f) = SlotOfRef(operand(i));
            if (GlobalSlot(f) <= static_cast<uint32_t>(INT32_MAX)) {
                const uint64_t key = VariableHash::KeyHashWord(static_cast<int32_t>(GlobalSlot(f)));
                std::memcpy(&f.key, &key, sizeof key);
            }
            continue;
        }
        if (op == kFastCallScript) {
            // The script's index in the script table (the handler's choice
            // already checked the id is a script's).
            if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
            ScriptIndex(fused[static_cast<size_t>(i)]) = operand(i) - static_cast<uint32_t>(kScriptFunctionBase);
            continue;
        }
        if (op == kFastCallScriptExecute) {
            // The script is found when the call runs (its entry starts with
            // no generation).
            if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
            continue;
        }
        if (op == kFuseLocalValueIndexStore || op == kFuseSelfValueIndexStore) {
            if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
            VMFusedOperands& f = fused[static_cast<size_t>(i)];
            const uint32_t index = SlotOfRef(operand(i + 1)), array = SlotOfRef(operand(i + 3));
            const uint32_t value = SlotOfRef(operand(i));
            StoreHighestSlot(f) = std::max(index, op == kFuseLocalValueIndexStore ? std::max(array, value) : value);
            StoreIndexOffset(f) = ElementSlotOffset(index);
            StoreArrayOffset(f) = ElementSlotOffset(array);
            StoreValueOffset(f) = ElementSlotOffset(value);
            SequenceBytes(f) = from(i, i + 4);
            continue;
        }
        if (op == kFuseLocalIndexStore || op == kFuseSelfIndexStore) {
            if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
            VMFusedOperands& f = fused[static_cast<size_t>(i)];
            const uint32_t index = SlotOfRef(operand(i)), array = SlotOfRef(operand(i + 2));
            StoreHighestSlot(f) = op == kFuseLocalIndexStore ? std::max(index, array) : index;
            StoreIndexOffset(f) = ElementSlotOffset(index);
            StoreArrayOffset(f) = ElementSlotOffset(array);
            SequenceBytes(f) = from(i, i + 3);
            continue;
        }
        if (op == kFastBranch || op == kFastBranchTrue || op == kFastBranchFalse) {
            if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
            SetBranchTarget(fused[static_cast<size_t>(i)], starts, i, BranchWordsOf(word(i)), offsets);
            continue;
        }
        if (op == kFuseConstIndexPush) {
            // The index (as an element's index and as the real the
            // constant's push leaves), the push it leads into and its
            // array's slot, the constant's bytes.
            if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
            VMFusedOperands& f = fused[static_cast<size_t>(i)];
            const int32_t at = static_cast<int32_t>(constant(i));
            NumberConstant(f) = at;
            ConstIndex(f) = at < 0 ? UINT32_MAX : static_cast<uint32_t>(at);  // (never an argument or element)
            const uint8_t push = ElementPushOf(ops[i + 1]);
            ElementAfter(f) = push == kFastPushArgIndexed     ? kElementPushArgument
                              : push == kFastPushLocalIndexed ? kElementPushLocal
                                                              : kElementPushSelf;
            if (ElementAfter(f) != kElementPushArgument) ElementArraySlot(f) = SlotOfRef(operand(i + 1));
            ConstIndexPushBytes(f) = from(i, i + 1);
            SequenceBytes(f) = from(i, i + 2);
            continue;
        }
        if (op == kFuseArithTypedLocal || op == kFuseIndex2D) {
            // The local's slot and the bytes of its push and conversion (as
            // the typed push they fall back to reads them), the element
            // access after the index and its array's slot. The arithmetic
            // after a local: its operation and type pair. A 2-D index: the
            // row's operation and constant, the column's local and
            // operation, the bytes of all seven, and whether they are a
            // multiplication and an addition.
            if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
            VMFusedOperands& f = fused[static_cast<size_t>(i)];
            TypedSlot(f) = SlotOfRef(operand(i));
            SequenceBytes(f) = from(i, i + 2);
            const int32_t last = op == kFuseIndex2D ? i + kIndex2DLength - 1 : i + 2;
            if (op == kFuseIndex2D) {
                RowOperation(f) = static_cast<uint8_t>(DispatchOf(word(i + 3)));
                NumberConstant(f) = constant(i + 2);
                ColumnSlot(f) = static_cast<int32_t>(SlotOfRef(operand(i + 4)));
                ColumnOperation(f) = DispatchOf(word(last));
                IndexBytes(f) = from(i, last + 1);
                RowTimesKPlusColumn(f) = RowOperation(f) == kMul && ColumnOperation(f) == kAdd;  // row * k + column
            } else {
                TypedOperation(f) = static_cast<uint8_t>(DispatchOf(word(last)));
                TypedPair(f) = TypeByteOf(word(last));
            }
            // (Only an int32 result is an index.)
            const bool intResult = TypeByteOf(word(last)) == kPairII;
            const uint8_t access =
                last + 1 < count && intResult ? ElementPushOf(ops[last + 1]) : static_cast<uint8_t>(kFastNone);
            ElementAfter(f) = access == kFastPushLocalIndexed  ? kElementPushLocal
                              : access == kFastPopLocalIndexed ? kElementPopLocal
                              : access == kFastPushSelfIndexed ? kElementPushSelf
                              : access == kFastPopSelfIndexed  ? kElementPopSelf
                                                               : kElementNone;
            if (ElementAfter(f) != kElementNone) ElementArraySlot(f) = SlotOfRef(operand(last + 1));
            continue;
        }
        if (op == kFuseTypedLocalImmMod) {
            // The local and the bytes of its push and conversion (as the
            // typed push it falls back to reads them), K, the mod's type
            // pair and the bytes of all four.
            if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
            VMFusedOperands& f = fused[static_cast<size_t>(i)];
            TypedSlot(f) = SlotOfRef(operand(i));
            SequenceBytes(f) = from(i, i + 2);
            NumberConstant(f) = constant(i + 2);
            TypedPair(f) = TypeByteOf(word(i + 3));
            SetModDivisor(f, NumberConstant(f), (TypedPair(f) & 15) == kTypeInt32);
            ModBytes(f) = from(i, i + 4);
            continue;
        }
        if (op == kFusePushLocalInt || op == kFuseLocalIndexKeyCall || op == kFusePushLocalReal ||
            op == kFuseTypedLocalImmArith || op == kFuseTypedLocalImmBranch || op == kFuseTypedLocalLocalArith ||
            op == kFuseLocalPushStack || op == kFuseLocalStackArith || op == kFuseLocalStackArithToLocal ||
            op == kFuseLocalPopStack || op == kFuseLocalStackPairToLocal || op == kFuseLocalGlobalElement ||
            op == kFuseLocalGlobalStore || op == kFuseLocalGlobalElementCmpBranch ||
            op == kFuseLocalGlobalElementToLocal || op == kFuseLocalGlobalElementCopy) {
            if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
            VMFusedOperands& f = fused[static_cast<size_t>(i)];
            TypedSlot(f) = SlotOfRef(operand(i));
            SequenceBytes(f) = from(i, i + 2);
            const bool held = op == kFuseLocalPushStack || op == kFuseLocalStackArith ||
                              op == kFuseLocalStackArithToLocal || op == kFuseLocalPopStack ||
                              op == kFuseLocalStackPairToLocal;
            if (held) {
                HeldAccessSlot(f) = SlotOfRef(operand(i + 2));
                HeldSelectorBias(f) =
                    (operand(i + 2) & kRefSelectorPlusId) ? static_cast<uint32_t>(kFirstInstanceId) : 0;
            }
            if (op == kFuseLocalStackArith || op == kFuseLocalStackArithToLocal)
                HeldArithmetic(f) = static_cast<uint8_t>(DispatchOf(word(i + 3)));
            if (op == kFuseLocalStackArithToLocal) HeldResultSlot(f) = SlotOfRef(operand(i + 4));
            // The arithmetic's result stored in a local by the conversion
            // and pop after it (the instructions a typed `a = b op c` ends
            // with), that local and the bytes of the whole sequence. The two
            // locals' arithmetic keeps its word's operation and type pair.
            int32_t after = -1;
            if (op == kFuseTypedLocalImmArith) after = i + 4;
            if (op == kFuseTypedLocalLocalArith) {
                after = i + 5;
                TypedOperation(f) = static_cast<uint8_t>(DispatchOf(word(i + 4)));
                TypedPair(f) = TypeByteOf(word(i + 4));
            }
            if (after >= 0 && after + 1 < count && ops[after] == kFuseConvPopLocal) {
                // (the conversion takes the result's type: int32 for an
                // int32 pair, else double)
                const uint32_t pair = TypeByteOf(word(after - 1));
                const uint32_t result = pair == kPairII ? kTypeInt32 : kTypeDouble;
                if (Type1Of(word(after)) == result) {
                    StoresResult(f) = true;
                    ResultSlot(f) = SlotOfRef(operand(after + 1));
                    StoredBytes(f) = from(i, after + 2);
                }
            }
            continue;
        }
        if (op == kFuseLocalDupPushStack || op == kFuseArithPopStack || op == kFuseArithLocalPopStack ||
            op == kFuseLocalLocalStackArith || op == kFuseLocalLocalStackArithLocal) {
            // A compound assignment's read (the id's local, its push and
            // conversion, then dup.i 0 and the access) or its store (the
            // arithmetic, then the access through the selector beneath, or
            // through the id a local holds, pushed and converted again); a
            // local's push and a kFuseLocalStackArith's sequence after it.
            if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
            VMFusedOperands& f = fused[static_cast<size_t>(i)];
            const int32_t access = op == kFuseArithPopStack ? i + 1 : i + 3;
            HeldAccessSlot(f) = SlotOfRef(operand(access));
            HeldSelectorBias(f) = (operand(access) & kRefSelectorPlusId) ? static_cast<uint32_t>(kFirstInstanceId) : 0;
            SequenceBytes(f) = from(i, access + 1);
            if (op == kFuseLocalDupPushStack) {
                // (as the typed push it falls back to reads them)
                TypedSlot(f) = SlotOfRef(operand(i));
                SequenceBytes(f) = from(i, i + 2);
            } else if (op == kFuseLocalLocalStackArith || op == kFuseLocalLocalStackArithLocal) {
                HeldLeftSlot(f) = SlotOfRef(operand(i));
                TypedSlot(f) = SlotOfRef(operand(i + 1));
                HeldArithmetic(f) = static_cast<uint8_t>(DispatchOf(word(i + 4)));
                SequenceBytes(f) = from(i, i + 5);
            } else {
                HeldArithmetic(f) = static_cast<uint8_t>(DispatchOf(word(i)));
                if (op == kFuseArithLocalPopStack) TypedSlot(f) = SlotOfRef(operand(i + 1));
            }
            continue;
        }
        if (op == kFuseLocalBeneathArith) {
            if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
            VMFusedOperands& f = fused[static_cast<size_t>(i)];
            ReadSlot(f) = SlotOfRef(operand(i));
            BeneathArithmetic(f) = static_cast<uint8_t>(DispatchOf(word(i + 1)));
            SequenceBytes(f) = from(i, i + 2);
            continue;
        }
        if (op == kFuseLocalArgBranch) {
            // The local, the argument's number, the compare's kind and the
            // branch.
            if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
            VMFusedOperands& f = fused[static_cast<size_t>(i)];
            LeftSlot(f) = SlotOfRef(operand(i));
            RightSlot(f) = operand(i + 1) & 0xFFu;
            compareBranch(f, i, i + 2);
            continue;
        }
        if (op == kFuseLocalCmpBranch) {
            // The local, the compare's kind and the branch, as a two locals'
            // compare and branch keeps them.
            if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
            VMFusedOperands& f = fused[static_cast<size_t>(i)];
            ReadSlot(f) = SlotOfRef(operand(i));
            compareBranch(f, i, i + 1);
            continue;
        }
        if (op == kFuseImmArith || op == kFuseImmMod || op == kFuseImmModToLocal || op == kFuseImmCmpBranch) {
            if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
            VMFusedOperands& f = fused[static_cast<size_t>(i)];
            NumberConstant(f) = constant(i);
            ImmPair(f) = TypeByteOf(word(i + 1));
            ImmPushBytes(f) = from(i, i + 1);
            if (op != kFuseImmCmpBranch) {
                ImmOperation(f) = static_cast<uint8_t>(DispatchOf(word(i + 1)));
                SequenceBytes(f) = from(i, i + 2);
                if (op != kFuseImmArith) SetModDivisor(f, NumberConstant(f), (ImmPair(f) & 15) == kTypeInt32);
                if (op == kFuseImmModToLocal) {
                    ModStoreSlot(f) = SlotOfRef(operand(i + 2));
                    SequenceBytes(f) = from(i, i + 3);
                }
            } else {
                compareBranch(f, i, i + 1);
            }
            continue;
        }
        if (op == kFuseLocalImmMod) {
            // The local, K, and the instructions up to the mod.
            if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
            VMFusedOperands& f = fused[static_cast<size_t>(i)];
            const int32_t length = VM_LocalModLength(count, code, starts.data(), i);
            ReadSlot(f) = SlotOfRef(operand(i));
            NumberConstant(f) = constant(i + 1);
            SetModDivisor(f, NumberConstant(f), false);
            ModLength(f) = static_cast<uint32_t>(length);
            SequenceBytes(f) = from(i, i + length);
            continue;
        }
        if (op == kFuseConvPopLocal || op == kFusePushArgNumber) {
            if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
            VMFusedOperands& f = fused[static_cast<size_t>(i)];
            if (op == kFuseConvPopLocal) {
                ConvertedType(f) = Type1Of(word(i));  // what the conversion takes
                ConvertedSlot(f) = SlotOfRef(operand(i + 1));
            } else {
                ArgNumber(f) = operand(i) & 0xFFu;
                ArgMadeType(f) = Type2Of(word(i + 1));  // what the conversion makes
            }
            SequenceBytes(f) = from(i, i + 2);
            continue;
        }
        if (op == kFuseLocalRealArith || op == kFuseLocalRealStepJump || op == kFuseLocalRealBranch) {
            // The local, the real K (pushed at i + 1, made a value at
            // i + 2) and the operator at i + 3: the operands of
            // kFuseLocalImmArith and kFuseLocalImmBranch, one instruction on.
            if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
            VMFusedOperands& f = fused[static_cast<size_t>(i)];
            ReadSlot(f) = SlotOfRef(operand(i));
            const double k = constant(i + 1);
            if (op != kFuseLocalRealBranch) {
                Addend(f) = DispatchOf(word(i + 3)) == kSub ? -k : k;
                StepSlot(f) = SlotOfRef(operand(i + 4));
                SequenceBytes(f) = from(i, i + 5);
                StepsInPlace(f) = ReadSlot(f) == StepSlot(f) ? 1 : 0;
                continue;
            }
            NumberConstant(f) = k;
            compareBranch(f, i, i + 3);
            continue;
        }
        const bool twoLocals = op == kFuseLocalLocalArith || op == kFuseLocalLocalPush || op == kFuseLocalLocalBranch;
        if (op != kFuseLocalImmArith && op != kFuseLocalStepBranch && op != kFuseLocalStepJump && !twoLocals &&
            op != kFuseArgImmArith && op != kFuseArgImmBranch && op != kFuseLocalImmBranch && op != kFuseSelfImmArith &&
            op != kFuseSelfImmBranch && op != kFuseLocalImmPush)
            continue;
        if (!fused) fused = std::make_unique<VMFusedOperands[]>(static_cast<size_t>(count));
        VMFusedOperands& f = fused[static_cast<size_t>(i)];
        const bool argument = op == kFuseArgImmArith || op == kFuseArgImmBranch;
        // (ReadSlot and LeftSlot are one operand: the first number read.)
        ReadSlot(f) = argument ? (operand(i) & 0xFFu) : SlotOfRef(operand(i));
        Subtracts(f) = DispatchOf(word(i + 2)) == kSub;
        if (twoLocals)
            RightSlot(f) = SlotOfRef(operand(i + 1));
        else {
            const double k = constant(i + 1);
            Addend(f) = Subtracts(f) ? -k : k;
        }
        switch (op) {
            case kFuseLocalImmArith:
            case kFuseLocalStepBranch:
            case kFuseLocalStepJump:
            case kFuseSelfImmArith:
                StepSlot(f) = SlotOfRef(operand(i + 3));
                SequenceBytes(f) = from(i, i + 4);
                if (op == kFuseLocalStepBranch) StepHighestSlot(f) = std::max(ReadSlot(f), StepSlot(f));
                if (op == kFuseLocalStepJump) StepsInPlace(f) = ReadSlot(f) == StepSlot(f) ? 1 : 0;
                break;
            case kFuseLocalLocalArith:
                SumSlot(f) = SlotOfRef(operand(i + 3));
                SequenceBytes(f) = from(i, i + 4);
                break;
            case kFuseArgImmArith:
            case kFuseLocalImmPush:
            case kFuseLocalLocalPush:
                SequenceBytes(f) = from(i, i + 3);
                break;
            default:  // compare and branch
                compareBranch(f, i, i + 2);
                break;
        }
    }
    if (fused) {
        MarkClosedLoops(ops, count, fused.get());
        MarkStepJumpTests(ops, count, fused.get());
        MarkJumpsAfterTypedStores(ops, count, fused.get());
    }
    return fused;
}

}  // namespace

namespace {
bool SwitchOn(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
}
}  // namespace

// The test switches: DRAVIK_HANDLERS_ONLY decodes with no fast op and no
// fused sequence, so the run loop calls every instruction's handler (the
// handlers the pre-decoder picks - the local pop, the int-to-value
// conversion and the calls by id - are kept: they are handlers, not the
// loop's copies); DRAVIK_CHECKED_ONLY runs every instruction through the
// checked handler, as code the stack analysis cannot vouch for runs. The
// test suite plays every game again under each.
VMDecodeMode VM_DefaultDecodeMode() {
    static const VMDecodeMode mode = SwitchOn("DRAVIK_CHECKED_ONLY")    ? VMDecodeMode::Checked
                                     : SwitchOn("DRAVIK_HANDLERS_ONLY") ? VMDecodeMode::HandlersOnly
                                                                        : VMDecodeMode::Fast;
    return mode;
}

bool VM_HandlersOnly() { return VM_DefaultDecodeMode() != VMDecodeMode::Fast; }

VMHandler VM_HandlerOf(uint32_t word, const uint8_t* operand, bool hasOperandBytes) {
    using namespace vmop;
    const uint32_t d = DispatchOf(word);
    if (d == kPop && Type1Of(word) == kTypeVariable && Type2Of(word) == kTypeVariable && SImm16Of(word) == kSelLocal &&
        HasOperand(word))
        return DoPopLocal;
    if (d == kConv && CmpOf(word) == 0 && TypeByteOf(word) == kPairIV) return DoConvIntToVar;
    if (d == kCall && Type1Of(word) == kTypeInt32 && hasOperandBytes) {
        const int32_t id = Load<int32_t>(operand);
        if (id < kScriptFunctionBase) return DoCallBuiltin;
        if (id > kExtensionFunctionBase || id == kScriptExecuteId) return DoCall;
        return DoCallScript;
    }
    return g_OpcodeTable[d];
}

uint32_t VM_InstructionGrowth(uint32_t word) {
    using namespace vmop;
    switch (DispatchOf(word)) {
        case kDup: {
            if (!DupIsCopyMode(word)) return 0;  // swap mode moves items only
            uint32_t n = word & 0x7FFF;
            uint32_t item = StackItemSize(TypeByteOf(word) & 15);
            return (word & 0x8000) ? item : (n + 1) * item;
        }
        case kPushEnv:
            return 64;  // widest with-record
        default:
            // No other instruction adds more than a 16-byte value plus a 16-byte
            // result (ret of type 15, exit, a call's result).
            return 32;
    }
}

void VMBuffer::Decode(VMDecodeMode mode) {
    using namespace vmop;
    VMSharedBody& body = *body_;
    // Another buffer over the body decoded it: its tables are this one's.
    auto takeTables = [&] {
        handlers = body.handlers.get();
        offsets = body.offsets.get();
        fastOps = body.fastOps.get();
        fused = body.fused.get();
        instructionCount = body.instructionCount;
        maxStackDepth = body.maxStackDepth;
        stackChecked = body.stackChecked;
        landable = body.landable;
    };
    if (body.handlers != nullptr) {
        takeTables();
        return;
    }
    if (body.liveSource != nullptr && body.ownedCode && size > 0) {
        std::memcpy(body.ownedCode.get(), body.liveSource, static_cast<size_t>(size));
        body.liveSource = nullptr;
    }
    const int32_t words = size / 4;
    // Count instructions; an operand that would run past the end is cut.
    int32_t count = 0;
    for (int32_t at = 0; at + 4 <= size;) {
        uint32_t word = Load<uint32_t>(code + at);
        at += static_cast<int32_t>(InstructionSize(word));
        ++count;
    }
    body.handlers = std::make_unique<VMHandler[]>(static_cast<size_t>(count) + 1);
    body.fastOps = std::make_unique<uint8_t[]>(static_cast<size_t>(count) + 1);
    body.offsets = std::make_unique<int32_t[]>(static_cast<size_t>(words) + 1);
    VMHandler* const handlerAt = body.handlers.get();
    uint8_t* const opAt = body.fastOps.get();
    int32_t* const offsetAt = body.offsets.get();
    int64_t depth = 0;
    int32_t n = 0;
    std::vector<int32_t> starts(static_cast<size_t>(count) + 1);
    for (int32_t at = 0; at + 4 <= size; ++n) {
        uint32_t word = Load<uint32_t>(code + at);
        offsetAt[at / 4] = n;
        starts[static_cast<size_t>(n)] = at;
        const VMHandler handler = VM_HandlerOf(word, code + at + 4, at + 8 <= size);
        handlerAt[n] = handler;
        opAt[n] = VM_FastOpOf(handler, word, code + at + 4, at + 8 <= size);
        depth += VM_InstructionGrowth(word);
        at += static_cast<int32_t>(InstructionSize(word));
    }
    starts[static_cast<size_t>(count)] = size;
    // The spare entry ends the loop cleanly if it is ever fetched; the end
    // of the code maps to it, so that reaching the end needs no test of its own.
    handlerAt[count] = g_OpcodeTable[vmop::kExit];
    opAt[count] = kFastEnd;
    offsetAt[words] = count;
    if (mode != VMDecodeMode::Fast) {
        // Every instruction through its handler: the fast ops are a second
        // copy of the handlers' meaning, and a run without them is what
        // they must agree with.
        std::fill_n(opAt, count, static_cast<uint8_t>(kFastNone));
    } else {
        // (The function starts inside the body need no fence: a fused
        // sequence's later instructions keep ops of their own, as they do
        // for any jump that lands among them.)
        VM_ChooseFusions(opAt, count, code, starts.data());
        body.fused = DecodeFusedOperands(code, starts, opAt, count, offsetAt);
        VM_DecodeObjectOperands(code, starts.data(), opAt, count, body.fused);
    }
    body.instructionCount = count;
    body.maxStackDepth = depth > (1 << 30) ? (1 << 30) : static_cast<int32_t>(depth);
    body.stackChecked = false;
    body.landable.clear();
    takeTables();
    // The analysis sets the stack state of every buffer over the body.
    if (mode == VMDecodeMode::Checked)
        VM_UseCheckedHandlers(*this);
    else
        VM_AnalyseStack(*this, starts);
}

// ---- CCode -----------------------------------------------------------------------

CCode::CCode(int index_, bool flag) : index(index_) {
    const CodeChunkView& c = g_code.chunk;
    if (index_ >= 0 && index_ < c.entryCount && c.entryOffsets && c.image) {
        size_t entry = c.entryOffsets[index_];
        size_t header = c.version15 ? 20 : 12;
        if (entry + header <= c.imageSize) {
            const uint8_t* e = c.image + entry;
            uint32_t length = ReadU32(e + 4);
            // Older entries end at +8 where their code starts: no locals,
            // argument or flag words to read.
            // Their locals are named in the shared variable-name list, as
            // instance variables are (a local's slot is its id - 100000):
            // their locals objects need a slot for every name there.
            const uint32_t locals = c.version15 ? ReadU16(e + 8) : static_cast<uint32_t>(Variable_InstanceNameCount());
            uint16_t args = c.version15 ? ReadU16(e + 10) : 0;
            localsCount = locals;
            size_t codeAt = entry + 8;
            if (c.version15) {
                int64_t rel = Load<int32_t>(e + 12);
                int64_t at = static_cast<int64_t>(entry) + 12 + rel;
                codeAt = at < 0 ? c.imageSize + 1 : static_cast<size_t>(at);
                startOffset = ReadU32(e + 16);
                argCount = args & 0x1FFFu;
            }
            // Code that runs outside the image becomes no code at all; a start
            // offset past the code ends the run at once.
            if (codeAt <= c.imageSize && length <= c.imageSize - codeAt && length < (1u << 30))
            // The buffer keeps its own padded copy: an operand cut off at
            // the end of the code then reads zeros, never bytes past it.
            {
                const uint8_t* const bytes = c.image + codeAt;
                std::shared_ptr<VMSharedBody> body = g_code.bodies[bytes].lock();
                if (body != nullptr && body->size == static_cast<int32_t>(length)) {
                    codeBuffer = std::make_unique<VMBuffer>(std::move(body), static_cast<int32_t>(locals), args);
                } else {
                    codeBuffer = std::make_unique<VMBuffer>(bytes, static_cast<int32_t>(length),
                                                            static_cast<int32_t>(locals), args, true);
                    codeBuffer->SetLiveSource(bytes);
                    g_code.bodies[bytes] = codeBuffer->SharedBody();
                }
                codeBuffer->entryOffset = startOffset;
                codeBuffer->owner = this;
            }
            codeFlags = static_cast<uint32_t>(args >> 13);
            name = TextAt(ReadU32(e));
            if (c.sourceTexts) sourceText = c.sourceTexts[index_];
            if (c.lineTables && c.lineTables[index_]) {
                const uint32_t* table = c.lineTables[index_];
                uint32_t words = Load<uint32_t>(reinterpret_cast<const uint8_t*>(table));
                ownedLineTable_ = std::make_unique<VMBuffer>(reinterpret_cast<const uint8_t*>(table + 1),
                                                             static_cast<int32_t>(words * 4), 0, 0);
                lineTable = ownedLineTable_.get();
            }
        }
    }
    if (sourceText == nullptr) sourceText = "";
    kind = flag ? CodeKind::RunFlagged : CodeKind::Run;
    if (index_ >= 0) {
        next = g_code.listHead;
        g_code.listHead = this;
        ++g_code.listCount;
        linked_ = true;
    }
}

CCode::CCode(const char* name_, const uint8_t* bytes, int32_t size, uint32_t locals, uint32_t args, uint32_t flags,
             uint32_t start)
    : startOffset(start), localsCount(locals), argCount(args), codeFlags(flags) {
    if (name_) {
        size_t length = std::strlen(name_);
        ownedName_ = std::make_unique<char[]>(length + 1);
        std::memcpy(ownedName_.get(), name_, length + 1);
        name = ownedName_.get();
    }
    codeBuffer = std::make_unique<VMBuffer>(bytes, size, static_cast<int32_t>(locals),
                                            static_cast<int32_t>(args | (flags << 13)), true);
    codeBuffer->entryOffset = start;
    codeBuffer->owner = this;
}

CCode::~CCode() {
    VM_ScriptTableChanged();
    if (linked_) {
        CCode** link = &g_code.listHead;
        while (*link && *link != this) link = &(*link)->next;
        if (*link) {
            *link = next;
            --g_code.listCount;
        }
    }
}

void Code_SetChunk(const CodeChunkView& view) {
    g_code.chunk = view;
    g_code.bodies.clear();
    vmstr::ForgetConstants();
}
const CodeChunkView& Code_GetChunk() { return g_code.chunk; }
CCode* Code_ListHead() { return g_code.listHead; }
int32_t Code_ListCount() { return g_code.listCount; }

int CodeTable_Add(int index, bool flag) {
    try {
        g_code.table.reserve(g_code.table.size() + 1);
    } catch (...) {
        return 0;
    }
    CCode* code = nullptr;
    if (g_code.chunk.entryCount > 0 && index != -1) code = new CCode(index, flag);
    g_code.table.push_back(code);
    return static_cast<int>(g_code.table.size() - 1);
}

CCode* CodeTable_Get(int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= g_code.table.size()) return nullptr;
    return g_code.table[static_cast<size_t>(slot)];
}

void CodeTable_Clear() {
    for (CCode* code : g_code.table) delete code;
    g_code.table.clear();
}

void Code_Reset() { g_code.Reset(); }

void Code_SetOldExec(bool on) { g_oldExec = on; }

namespace {

// Native entries and stored values: not the path events take.
[[gnu::noinline]] bool RunOtherCode(CInstance* self, CInstance* other, CCode* code, KXValue* result) {
    if (code->Runs()) {
        if (code->nativeEntry) code->nativeEntry(self, other);
    } else if (code->kind == CodeKind::StoredValue && result) {
        KXValue stored;
        std::memcpy(&stored, code->storedValue, sizeof stored);
        KXValue_Release(result);
        KXValue_CopyInto(result, &stored);
    }
    return true;
}

// Code_Execute's work, inline in both entries: bytecode ends in the
// interpreter's entry as the last call, with nothing left to do after it.
[[gnu::always_inline]] inline bool RunCode(CInstance* self, CInstance* other, CCode* code, KXValue* result) {
    if (g_oldExec) return true;
    // The instruction-error flag tells about the code run last: every run
    // starts with it clear.
    Error_State().instructionError = false;
    if (code == nullptr) return true;
    if (!code->Runs() || code->nativeEntry) return RunOtherCode(self, other, code, result);
    if (code->codeBuffer == nullptr || code->codeBuffer->size <= 0) return true;
    return VM_ExecEvent(code, self, other, result);
}

}  // namespace

bool Code_Execute(CInstance* self, CInstance* other, CCode* code, KXValue* result, int32_t /*flag*/) {
    return RunCode(self, other, code, result);
}

bool Code_ExecuteReportErrors(CInstance* self, CInstance* other, CCode* code, KXValue* result, int /*flag*/) {
    return RunCode(self, other, code, result);
}

// A script run by index reads the arguments its caller gives; the run gets
// its own copies of them.
bool Code_ExecuteScript(CInstance* self, CInstance* other, CCode* code, KXValue* result, int flag, KXValue* args,
                        int argc) {
    if (code && code->Runs() && args && argc > 0) {
        if (code->codeBuffer && code->codeBuffer->size > 0)
            VM_Exec(code, self, other, result, nullptr, argc, args, flag, nullptr);
        return true;
    }
    return Code_Execute(self, other, code, result, flag);
}
