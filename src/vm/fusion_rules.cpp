// Which fused sequence each instruction starts: one table of rules, tried
// in its order at each instruction, the first that holds giving the op.
//
// The instructions are walked from the last to the first, so a rule may
// look at what was chosen for the instructions after its first (a step
// followed by a loop's test, a constant followed by a compare and its
// branch) as well as at each instruction's own op. A rule listed before
// another wins wherever both hold: that order is the whole precedence.
#include <cmath>
#include <vector>

#include "vm/builtin_registry.h"
#include "vm/builtins/character_reads.h"
#include "vm/object_fast.h"
#include "vm/run_loop_objects.h"
#include "vm/vm_internal.h"

namespace {

using namespace vmop;

// What a rule sees: each instruction's own op (`own`), the ops chosen for
// the instructions after the one tried (`chosen`), and the words. Reads
// past the last instruction give kFastNone.
struct Window {
    const uint8_t* own;
    const uint8_t* chosen;
    const uint8_t* code;
    const int32_t* starts;
    int32_t count;

    uint8_t Own(int32_t j) const { return j < count ? own[j] : static_cast<uint8_t>(kFastNone); }
    uint8_t Chosen(int32_t j) const { return j < count ? chosen[j] : static_cast<uint8_t>(kFastNone); }
    uint32_t Word(int32_t j) const { return Load<uint32_t>(code + starts[j]); }
    uint32_t Operand(int32_t j) const { return Load<uint32_t>(code + starts[j] + 4); }
};

struct FusionRule {
    uint8_t op;
    // Instructions from the first that must exist for the rule to be tried.
    int32_t needs;
    bool (*holds)(const Window& w, int32_t i);
};

bool PushesAnyInt(uint8_t op) { return op == kFastPushInt16 || op == kFastPushImm4; }
bool IsInt32Push(const Window& w, int32_t j) {
    return w.Own(j) == kFastPushInt16 || (w.Own(j) == kFastPushImm4 && Type1Of(w.Word(j)) == kTypeInt32);
}
// A local read by push.l or by push.v local: the same read.
bool IsLocalPush(uint8_t op) { return op == kFastPushLocal || op == kFastPushLocalValue; }
bool IsCondBranch(uint8_t op) { return op == kFastBranchTrue || op == kFastBranchFalse; }
bool IsNumericArith(uint8_t op) { return op == kFastArith || op == kFastAddIV || op == kFastSubIV; }
// add.v.v, sub.v.v, mul.v.v or div.v.v.
bool IsValuesArith(uint8_t op) { return op == kFastAddVV || op == kFastSubVV || op == kFastMulVV || op == kFastDivVV; }
// dup.i 0 (the int32 on top copied), four bytes long.
bool DupOfInt32(const Window& w, int32_t j) {
    const uint32_t dup = w.Word(j);
    return j + 1 < w.count && DispatchOf(dup) == kDup && Type1Of(dup) == kTypeInt32 && Imm16Of(dup) == 0 &&
           w.starts[j + 1] - w.starts[j] == 4;
}

// A constant pushed at j and the arithmetic or compare at j + 1 that takes
// it with a value beneath: an int32 constant with add/sub/cmp.i.v, or a
// double one with add/sub/cmp.d.v (the general numeric op of that pair).
bool ConstantThen(const Window& w, int32_t j, bool compare) {
    const uint8_t op = w.Own(j + 1);
    if (PushesAnyInt(w.Own(j))) return compare ? op == kFastCmpIV : (op == kFastAddIV || op == kFastSubIV);
    if (w.Own(j) != kFastPushImm8 || Type1Of(w.Word(j)) != kTypeDouble || TypeByteOf(w.Word(j + 1)) != kPairDV)
        return false;
    if (compare) return op == kFastCmp;
    return op == kFastArith && (DispatchOf(w.Word(j + 1)) == kAdd || DispatchOf(w.Word(j + 1)) == kSub);
}

// A local's push at i + 1 and, at i + 2, a call of two or three arguments
// to a built-in with a borrowing entry (the loop looks at the record again
// when the registry changes).
bool ElementKeyCall(const Window& w, int32_t i) {
    if (!IsLocalPush(w.Own(i + 1)) || w.Own(i + 2) != kFastCallBuiltin || w.Chosen(i + 2) != kFastCallBuiltin)
        return false;
    const uint32_t argc = Imm16Of(w.Word(i + 2));
    const BuiltinFunction* const record = BuiltinFunction_Get(static_cast<int32_t>(w.Operand(i + 2)));
    return argc >= 2 && argc <= 3 && record != nullptr && record->borrowing != nullptr;
}

// A call at j of `argc` arguments to the built-in whose fast entry is
// `entry` (the loop checks the site's record again when it runs).
bool CallsBuiltin(const Window& w, int32_t j, uint32_t argc, BuiltinFastEntry entry) {
    if (w.Own(j) != kFastCallBuiltin || Imm16Of(w.Word(j)) != argc) return false;
    const BuiltinFunction* const record = BuiltinFunction_Get(static_cast<int32_t>(w.Operand(j)));
    return record != nullptr && record->fast == entry;
}
// string_char_at's call at i and a constant text's push after it, then at
// i + 3 a compare (kinds 1-6) of two values.
bool CharAtComparedWithConstant(const Window& w, int32_t i) {
    const uint32_t cmp = w.Word(i + 3);
    return CallsBuiltin(w, i, 2, FastStringCharAt) && w.Chosen(i + 1) == kFusePushConstString &&
           TypeByteOf(cmp) == kPairVV && CmpOf(cmp) >= kCmpLt && CmpOf(cmp) <= kCmpGt &&
           w.starts[i + 4] - w.starts[i + 3] == 4;
}

// string_char_at's call at i and at once a compare (kinds 1-6) of two
// values: the character on the right.
bool CharAtComparedWithBeneath(const Window& w, int32_t i) {
    const uint32_t cmp = w.Word(i + 1);
    return CallsBuiltin(w, i, 2, FastStringCharAt) && TypeByteOf(cmp) == kPairVV && CmpOf(cmp) >= kCmpLt &&
           CmpOf(cmp) <= kCmpGt && w.starts[i + 2] - w.starts[i + 1] == 4;
}

// Not a type code: what PushedConstantType gives for anything else.
constexpr uint32_t kNoConstant = 0xFF;

// The type of the item a constant's push leaves: int32 (pushi, push.i) or
// double (push.d); kNoConstant for any other push or op.
uint32_t PushedConstantType(const Window& w, int32_t j) {
    const uint8_t op = w.Own(j);
    if (op == kFastPushInt16) return kTypeInt32;
    if (op == kFastPushImm4 && Type1Of(w.Word(j)) == kTypeInt32) return kTypeInt32;
    if (op == kFastPushImm8 && Type1Of(w.Word(j)) == kTypeDouble) return kTypeDouble;
    return kNoConstant;
}
// A constant whose type the instruction after it takes as its left type.
bool TypedConstant(const Window& w, int32_t i) {
    const uint32_t type = PushedConstantType(w, i);
    return type != kNoConstant && Type1Of(w.Word(i + 1)) == type;
}

// The type a local's push and conversion make (push.v local; conv.v.i or
// conv.v.d), kNoConstant where they are not there.
uint32_t LocalMadeType(const Window& w, int32_t i) {
    if (i + 2 >= w.count || !IsLocalPush(w.Own(i))) return kNoConstant;
    return w.Own(i + 1) == kFastConvVarToInt    ? kTypeInt32
           : w.Own(i + 1) == kFastConvVarToReal ? kTypeDouble
                                                : kNoConstant;
}
// A local made typed and a typed constant's arithmetic or compare that
// takes it as its left operand.
bool TypedLocalThen(const Window& w, int32_t i, uint8_t next) {
    const uint32_t left = LocalMadeType(w, i);
    return left != kNoConstant && w.Chosen(i + 2) == next && Type2Of(w.Word(i + 3)) == left;
}

// push.v local; conv.v.i / conv.v.d; push K; mod (typed, K not one the
// handler reports as a division by zero): the mod's type pair, else
// kNoConstant.
uint32_t TypedLocalModPair(const Window& w, int32_t i) {
    const uint32_t left = LocalMadeType(w, i), right = PushedConstantType(w, i + 2);
    if (left == kNoConstant || right == kNoConstant) return kNoConstant;
    const uint32_t mod = w.Word(i + 3);
    if (DispatchOf(mod) != kMod || CmpOf(mod) != 0 || w.starts[i + 4] - w.starts[i + 3] != 4 ||
        TypeByteOf(mod) != TypePair(right, left))
        return kNoConstant;
    const double k = VM_PushedConstant(w.code + w.starts[i + 2]);
    const bool zero = right == kTypeDouble ? !(std::fabs(k) >= 1e-10) || !std::isfinite(k) : k == 0;
    return zero ? kNoConstant : TypeByteOf(mod);
}

// Two pushes of one local (push.v local or push.l at each).
bool SameLocal(const Window& w, int32_t i, int32_t j) {
    return IsLocalPush(w.Own(i)) && IsLocalPush(w.Own(j)) &&
           (Load<uint32_t>(w.code + w.starts[i] + 4) & kRefIdMask) ==
               (Load<uint32_t>(w.code + w.starts[j] + 4) & kRefIdMask);
}
// Two pushes of one variable of an enclosing scope (push.v chain at each).
bool SameChainVariable(const Window& w, int32_t i, int32_t j) {
    return w.Own(i) == kFastPushChain && w.Own(j) == kFastPushChain &&
           (w.Operand(i) & kRefIdMask) == (w.Operand(j) & kRefIdMask);
}
// callv.v: a call through the function value on top (its own op is found
// later, from its word).
bool IsValueCall(const Window& w, int32_t j) {
    const uint32_t word = w.Word(j);
    return DispatchOf(word) == kCall && Type1Of(word) == kTypeVariable && w.starts[j + 1] - w.starts[j] == 4;
}

// A number constant made a value at j (push.d K; conv.d.v, or an int32
// pushed and conv.i.v: the sum and the compare with a real beneath are the
// same) and the operator on two values at j + 2 that takes it with a value
// beneath: add.v.v or sub.v.v, or cmp.v.v.
bool RealConstantThen(const Window& w, int32_t j, bool compare) {
    const bool real =
        w.Own(j) == kFastPushImm8 && Type1Of(w.Word(j)) == kTypeDouble && w.Own(j + 1) == kFastConvRealToVar;
    if (!real && !(IsInt32Push(w, j) && w.Own(j + 1) == kFastConvIntToVar)) return false;
    const uint8_t op = w.Own(j + 2);
    return compare ? op == kFastCmpVV : (op == kFastAddVV || op == kFastSubVV);
}

// push.v local; push.d K; conv.d.v; add/sub.v.v; pop.v.v local.
bool LocalRealArith(const Window& w, int32_t i) {
    return IsLocalPush(w.Own(i)) && RealConstantThen(w, i + 1, false) && w.Own(i + 4) == kFastPopLocal;
}

bool LocalImmArith(const Window& w, int32_t i) {
    return IsLocalPush(w.Own(i)) && ConstantThen(w, i + 1, false) && w.Own(i + 3) == kFastPopLocal;
}
bool TypedLocalImmArith(const Window& w, int32_t i) { return TypedLocalThen(w, i, kFuseImmArith); }

// Object-model code.

uint32_t RefSlot(uint32_t ref) { return (ref & kRefIdMask) - static_cast<uint32_t>(kFirstSlotVariableId); }

// push.s K; conv.s.v; push.v local o, push.v arg n or a call the loop
// answers; then `access` (push.v or pop.v.v object[key]): a constant key's
// access.
bool ConstKeyAccess(const Window& w, int32_t i, uint8_t access) {
    const uint8_t object = w.Own(i + 2);
    return w.Own(i) == kFastPushString && w.Own(i + 1) == kFastConvStringToVar &&
           (IsLocalPush(object) || object == kFastPushArg || object == kFastCallInline) && w.Own(i + 3) == access;
}
uint32_t KeyObject(const Window& w, int32_t i) { return VM_ConstKeyObject(w.code, w.starts, w.own, i); }
// A constant key's read whose object is a local or "this": what the
// sequences built on it read in place.
bool ConstKeyReadOfObject(const Window& w, int32_t i) {
    return ConstKeyAccess(w, i, kFastPushKey) && KeyObject(w, i) != vmobj::kKeyObjectNone;
}
// What a constant key's read may become with what follows it, all read
// the same way from the same object.
bool ReadsConstKey(uint8_t op) {
    return op == kFuseConstKeyGet || op == kFuseConstKeyConstCmpBranch || op == kFuseConstKeyCmpBranch ||
           op == kFuseConstKeyArith || op == kFuseConstKeyPairArith;
}
// push.v local o; push.v objval.N: o.p read.
bool LocalObjvalRead(const Window& w, int32_t i) { return IsLocalPush(w.Own(i)) && w.Own(i + 1) == kFastPushObjval; }
// The property read at i of `length` instructions and then a compare
// with a constant and its branch, a compare and its branch or arithmetic
// that takes the property from the top (as its right operand).
bool ReadThen(const Window& w, int32_t next, uint8_t op) {
    if (w.Chosen(next) != op) return false;
    return op == kFuseConstCmpBranch || Type1Of(w.Word(next)) == kTypeVariable;
}
// The property read at i of `length` instructions, then a second read
// whose arithmetic takes the first as its left operand, a value.
bool ReadThenPairArith(const Window& w, int32_t next) {
    const uint8_t op = w.Chosen(next);
    if (op != kFuseObjvalArith && op != kFuseConstKeyArith) return false;
    const int32_t arith = next + (op == kFuseObjvalArith ? kObjvalAccessLength : kConstKeyAccessLength);
    return Type2Of(w.Word(arith)) == kTypeVariable;
}
// The rules of a property read (`Read`, of kLength instructions) that the
// next fusion takes: ReadThen's op, or a pair's arithmetic.
template <bool (*Read)(const Window&, int32_t), int32_t kLength, uint8_t kThen>
bool ReadThenRule(const Window& w, int32_t i) {
    return Read(w, i) && ReadThen(w, i + kLength, kThen);
}
template <bool (*Read)(const Window&, int32_t), int32_t kLength>
bool ReadThenPairArithRule(const Window& w, int32_t i) {
    return Read(w, i) && ReadThenPairArith(w, i + kLength);
}
// Two locals pushed, the top made an int32 (conv.v.i), then the indexed
// store kStore: an element store whose value and index are locals.
template <uint8_t kStore>
bool LocalsIndexStore(const Window& w, int32_t i) {
    return IsLocalPush(w.Own(i)) && IsLocalPush(w.Own(i + 1)) && w.Own(i + 2) == kFastConvVarToInt &&
           w.Own(i + 3) == kStore;
}
// A number constant's push as a real: an int32 and conv.i.v, or push.d
// and conv.d.v.
bool PushesReal(const Window& w, int32_t i) {
    if (IsInt32Push(w, i)) return w.Chosen(i + 1) == kFastConvIntToVar;
    return w.Own(i) == kFastPushImm8 && Type1Of(w.Word(i)) == kTypeDouble && w.Chosen(i + 1) == kFastConvRealToVar;
}
// The instructions of the kFuseConstObjArith at j: an int32 and the
// arithmetic, or a real's push, its conversion and the arithmetic.
int32_t ConstObjArithLength(const Window& w, int32_t j) { return w.Own(j + 1) == kFastObjArith ? 2 : 3; }
// push.v chain x; the number (push.v arg, local or chain, or a
// kFuseConstObjArith or kFuseAddReal: a constant and its arithmetic);
// the arithmetic; pop.v.v chain x.
bool ChainArith(const Window& w, int32_t i) {
    if (w.Own(i) != kFastPushChain) return false;
    const uint8_t from = w.Chosen(i + 1);
    int32_t pop = i + 3;
    if (from == kFuseConstObjArith) {
        pop = i + 1 + ConstObjArithLength(w, i + 1);
    } else if (from == kFuseAddReal) {
        pop = i + 4;
    } else if (from != kFastPushArg && !IsLocalPush(from) && w.Own(i + 1) != kFastPushChain) {
        return false;
    } else if (w.Chosen(i + 2) != kFastObjArith || TypeByteOf(w.Word(i + 2)) != kPairVV) {
        return false;
    }
    return pop < w.count && w.Chosen(pop) == kFastPopChain && RefSlot(w.Operand(pop)) == RefSlot(w.Operand(i));
}

// Whether the instruction at i pushes "this" (call.i "@@This@@", 0).
bool PushesSelf(const Window& w, int32_t i) {
    return w.Own(i) == kFastCallInline &&
           BuiltinFunction_InlineOf(static_cast<int32_t>(w.Operand(i))) == BuiltinInline::kSelf;
}
// call.i "@@This@@", 0; the function's push (`push`, eight bytes); callv.v.
bool SelfCallOf(const Window& w, int32_t i, uint8_t push) {
    return PushesSelf(w, i) && w.starts[i + 1] - w.starts[i] == 8 && w.Own(i + 1) == push &&
           w.starts[i + 2] - w.starts[i + 1] == 8 && IsValueCall(w, i + 2);
}
// Two pushes of one object for a method call at i and i + 1 (locals,
// arguments or "this", eight bytes each) - `kind` the first one's own op -
// then push.v objval.N and callv.v.
bool MethodCallOf(const Window& w, int32_t i, uint8_t kind) {
    const bool same = kind == kFastCallInline ? PushesSelf(w, i) && PushesSelf(w, i + 1)
                      : kind == kFastPushArg  ? w.Own(i) == kFastPushArg && w.Own(i + 1) == kFastPushArg &&
                                                   (w.Operand(i) & 0xFFu) == (w.Operand(i + 1) & 0xFFu)
                                             : SameLocal(w, i, i + 1);
    return same && w.Own(i + 2) == kFastPushObjval &&
           static_cast<uint32_t>(w.starts[i + 3] - w.starts[i]) == kMethodCallAt && IsValueCall(w, i + 3);
}
// The same with o's push and a constant key's read of the same o.
bool KeyMethodCallOf(const Window& w, int32_t i, uint8_t kind) {
    if (w.Chosen(i + 1) != kFuseConstKeyGet || !IsValueCall(w, i + 5) ||
        static_cast<uint32_t>(w.starts[i + 5] - w.starts[i]) != kKeyMethodCallAt)
        return false;
    const uint32_t object = KeyObject(w, i + 1);
    if (kind == kFastCallInline) return PushesSelf(w, i) && object == vmobj::kKeyObjectSelf;
    if (kind == kFastPushArg)
        return w.Own(i) == kFastPushArg && (w.Operand(i) & 0xFFu) < vmobj::kKeyObjectArgs &&
               object == vmobj::kKeyObjectArg + (w.Operand(i) & 0xFFu);
    return IsLocalPush(w.Own(i)) && object == RefSlot(w.Operand(i));
}

// The rules, the first that holds winning (see the top of the file). The
// longer sequences built on a shorter one's start come before it.
// A property read (`read`, of `length` instructions) that the next fusion
// takes: a compare with a constant and its branch, a compare and its
// branch, arithmetic, or a second read's arithmetic; each read kind has
// these four, in this order.
#define DRAVIK_READ_THEN_RULES(kind, read, length)                                               \
    {kFuse##kind##ConstCmpBranch, length + 1, ReadThenRule<read, length, kFuseConstCmpBranch>},  \
        {kFuse##kind##CmpBranch, length + 1, ReadThenRule<read, length, kFuseCmpObjectsBranch>}, \
        {kFuse##kind##Arith, length + 1, ReadThenRule<read, length, kFastObjArith>},             \
        {kFuse##kind##PairArith, length + 1, ReadThenPairArithRule<read, length>},
constexpr FusionRule kFusionRules[] = {
    // row * k + column, both locals made int32: a 2-D element's index.
    {kFuseIndex2D, kIndex2DLength + 1,
     [](const Window& w, int32_t i) {
         return TypedLocalImmArith(w, i) && w.Chosen(i + 4) == kFuseArithTypedLocal &&
                TypeByteOf(w.Word(i + 3)) == kPairII && TypeByteOf(w.Word(i + 6)) == kPairII;
     }},
    // A local made typed and what takes it as its left operand (whose type
    // must be the one the conversion made).
    {kFuseTypedLocalImmMod, 4, [](const Window& w, int32_t i) { return TypedLocalModPair(w, i) != kNoConstant; }},
    {kFuseTypedLocalImmArith, 3, TypedLocalImmArith},
    {kFuseTypedLocalImmBranch, 3, [](const Window& w, int32_t i) { return TypedLocalThen(w, i, kFuseImmCmpBranch); }},
    {kFuseTypedLocalLocalArith, 5,
     [](const Window& w, int32_t i) {
         const uint32_t left = LocalMadeType(w, i), right = LocalMadeType(w, i + 2);
         const uint32_t arith = w.Word(i + 4);
         return left != kNoConstant && right != kNoConstant && w.Own(i + 4) == kFastArith && Type2Of(arith) == left &&
                Type1Of(arith) == right;
     }},
    // A local made typed as the right operand of the arithmetic after it.
    {kFuseArithTypedLocal, 3,
     [](const Window& w, int32_t i) {
         const uint32_t right = LocalMadeType(w, i);
         return right != kNoConstant && IsNumericArith(w.Own(i + 2)) && Type1Of(w.Word(i + 2)) == right;
     }},
    // A loop's step followed by its test (i += k; if (i < n) ...), and by
    // its jump back to the test at its top (the compiler's other place
    // for the test).
    {kFuseLocalStepBranch, kStepBranchLength + 1,
     [](const Window& w, int32_t i) { return LocalImmArith(w, i) && w.Chosen(i + 4) == kFuseLocalImmBranch; }},
    {kFuseLocalStepJump, kStepLength + 1,
     [](const Window& w, int32_t i) { return LocalImmArith(w, i) && w.Own(i + kStepLength) == kFastBranch; }},
    {kFuseLocalRealStepJump, kRealStepLength + 1,
     [](const Window& w, int32_t i) { return LocalRealArith(w, i) && w.Own(i + kRealStepLength) == kFastBranch; }},
    // Led by push.v argument n and an int constant.
    {kFuseArgImmBranch, 4,
     [](const Window& w, int32_t i) {
         return w.Own(i) == kFastPushArg && PushesAnyInt(w.Own(i + 1)) && w.Own(i + 2) == kFastCmpIV &&
                IsCondBranch(w.Own(i + 3));
     }},
    {kFuseArgImmArith, 3,
     [](const Window& w, int32_t i) {
         return w.Own(i) == kFastPushArg && PushesAnyInt(w.Own(i + 1)) &&
                (w.Own(i + 2) == kFastAddIV || w.Own(i + 2) == kFastSubIV);
     }},
    // Led by push.v self.a.
    {kFuseSelfImmArith, 4,
     [](const Window& w, int32_t i) {
         return w.Own(i) == kFastPushSelf && ConstantThen(w, i + 1, false) && w.Own(i + 3) == kFastPopSelf;
     }},
    {kFuseSelfImmBranch, 4,
     [](const Window& w, int32_t i) {
         return w.Own(i) == kFastPushSelf && ConstantThen(w, i + 1, true) && IsCondBranch(w.Own(i + 3));
     }},
    // Led by push.v local: an indexed store, the value read from a local
    // too or the value beneath.
    {kFuseLocalValueIndexStore, 4, LocalsIndexStore<kFastPopLocalIndexed>},
    {kFuseSelfValueIndexStore, 4, LocalsIndexStore<kFastPopSelfIndexed>},
    {kFuseLocalIndexStore, 3,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && w.Own(i + 1) == kFastConvVarToInt && w.Own(i + 2) == kFastPopLocalIndexed;
     }},
    {kFuseSelfIndexStore, 3,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && w.Own(i + 1) == kFastConvVarToInt && w.Own(i + 2) == kFastPopSelfIndexed;
     }},
    // An instance's variable through the id a local holds (push.v local b;
    // conv.v.i; then the stack selector's push, with the arithmetic of two
    // values that takes it at once or alone, or the pop that takes the
    // selector from the top; two such reads combined into a local; a local
    // combined with it and with another local), and a compound assignment's
    // read through the selector it copies with dup.i 0.
    {kFuseLocalLocalStackArithLocal, 7,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && IsLocalPush(w.Own(i + 1)) && w.Own(i + 2) == kFastConvVarToInt &&
                w.Own(i + 3) == kFastPushStack && IsValuesArith(w.Own(i + 4)) &&
                w.Chosen(i + 5) == kFuseLocalBeneathArith;
     }},
    {kFuseLocalLocalStackArith, 5,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && IsLocalPush(w.Own(i + 1)) && w.Own(i + 2) == kFastConvVarToInt &&
                w.Own(i + 3) == kFastPushStack && IsValuesArith(w.Own(i + 4));
     }},
    {kFuseLocalStackPairToLocal, 8,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && w.Own(i + 1) == kFastConvVarToInt && w.Own(i + 2) == kFastPushStack &&
                w.Chosen(i + 3) == kFuseLocalStackArithToLocal;
     }},
    {kFuseLocalStackArithToLocal, 5,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && w.Own(i + 1) == kFastConvVarToInt && w.Own(i + 2) == kFastPushStack &&
                IsValuesArith(w.Own(i + 3)) && w.Own(i + 4) == kFastPopLocal;
     }},
    {kFuseLocalStackArith, 4,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && w.Own(i + 1) == kFastConvVarToInt && w.Own(i + 2) == kFastPushStack &&
                IsValuesArith(w.Own(i + 3));
     }},
    {kFuseLocalPushStack, 3,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && w.Own(i + 1) == kFastConvVarToInt && w.Own(i + 2) == kFastPushStack;
     }},
    {kFuseLocalPopStack, 3,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && w.Own(i + 1) == kFastConvVarToInt && w.Own(i + 2) == kFastPopStack &&
                Type1Of(w.Word(i + 2)) == kTypeVariable;
     }},
    {kFuseLocalDupPushStack, 4,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && w.Own(i + 1) == kFastConvVarToInt && DupOfInt32(w, i + 2) &&
                w.Own(i + 3) == kFastPushStack;
     }},
    {kFuseDupPushStack, 2,
     [](const Window& w, int32_t i) {
         return DupOfInt32(w, i) && w.Own(i + 1) == kFastPushStack;
     }},
    // A compound assignment's store: the arithmetic of two values and the
    // pop through the selector the dup left beneath them (pop.i.v), or
    // through the id a local holds, pushed again (pop.v.v).
    {kFuseArithPopStack, 2,
     [](const Window& w, int32_t i) {
         return IsValuesArith(w.Own(i)) && w.Own(i + 1) == kFastPopStack && Type1Of(w.Word(i + 1)) == kTypeInt32 &&
                Type2Of(w.Word(i + 1)) == kTypeVariable;
     }},
    {kFuseArithLocalPopStack, 4,
     [](const Window& w, int32_t i) {
         return IsValuesArith(w.Own(i)) && IsLocalPush(w.Own(i + 1)) && w.Own(i + 2) == kFastConvVarToInt &&
                w.Own(i + 3) == kFastPopStack && Type1Of(w.Word(i + 3)) == kTypeVariable &&
                Type2Of(w.Word(i + 3)) == kTypeVariable;
     }},
    // A global array's element by the index a local holds: compared with a
    // local and the branch (a sort's a[j] < p), read into a local (t = a[i],
    // the kFuseGlobalElementToLocal after the index's push), a local's value
    // stored (a[i] = t, the kFuseLocalGlobalStore after the value's push),
    // copied to another index, and the read or the store alone.
    {kFuseLocalGlobalElementCmpBranch, kLocalGlobalAccessLength + 3,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && w.Own(i + 1) == kFastConvVarToInt && w.Own(i + 2) == kFastPushGlobalIndexed &&
                w.Chosen(i + kLocalGlobalAccessLength) == kFuseLocalCmpBranch;
     }},
    {kFuseLocalGlobalElementToLocal, 4,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && w.Own(i + 1) == kFastConvVarToInt &&
                w.Chosen(i + 2) == kFuseGlobalElementToLocal;
     }},
    {kFuseLocalValueGlobalStore, 4,
     [](const Window& w, int32_t i) { return IsLocalPush(w.Own(i)) && w.Chosen(i + 1) == kFuseLocalGlobalStore; }},
    // An element copied to another index (the kFuseLocalGlobalStore after
    // the element's read: a sort's a[i] = a[j]).
    {kFuseLocalGlobalElementCopy, kLocalGlobalAccessLength * 2,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && w.Own(i + 1) == kFastConvVarToInt && w.Own(i + 2) == kFastPushGlobalIndexed &&
                w.Chosen(i + kLocalGlobalAccessLength) == kFuseLocalGlobalStore;
     }},
    {kFuseLocalGlobalElement, 3,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && w.Own(i + 1) == kFastConvVarToInt && w.Own(i + 2) == kFastPushGlobalIndexed &&
                w.Chosen(i + 2) != kFuseGlobalElementToLocal;
     }},
    {kFuseLocalGlobalStore, 3,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && w.Own(i + 1) == kFastConvVarToInt && w.Own(i + 2) == kFastPopGlobalIndexed;
     }},
    // The same by the index an argument holds (a script handed a cell).
    {kFuseArgGlobalElement, 3,
     [](const Window& w, int32_t i) {
         return w.Own(i) == kFastPushArg && w.Own(i + 1) == kFastConvVarToInt &&
                w.Own(i + 2) == kFastPushGlobalIndexed && w.Chosen(i + 2) != kFuseGlobalElementToLocal;
     }},
    {kFuseArgGlobalStore, 3,
     [](const Window& w, int32_t i) {
         return w.Own(i) == kFastPushArg && w.Own(i + 1) == kFastConvVarToInt && w.Own(i + 2) == kFastPopGlobalIndexed;
     }},
    // The index of an element key call on a local's array
    // (ds_map_set(m, keys[i], v)) pushed from a local.
    {kFuseLocalIndexKeyCall, 5,
     [](const Window& w, int32_t i) {
         const uint8_t call = w.Chosen(i + 2);
         return IsLocalPush(w.Own(i)) && w.Own(i + 1) == kFastConvVarToInt &&
                (call == kFuseLocalElementKeyCall || call == kFuseLocalElementKeyCallDrop);
     }},
    {kFusePushLocalInt, 3,
     [](const Window& w, int32_t i) { return IsLocalPush(w.Own(i)) && w.Own(i + 1) == kFastConvVarToInt; }},
    {kFusePushLocalReal, 3,
     [](const Window& w, int32_t i) { return IsLocalPush(w.Own(i)) && w.Own(i + 1) == kFastConvVarToReal; }},
    {kFuseLocalImmMod, 3,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && VM_LocalModLength(w.count, w.code, w.starts, i) != 0;
     }},
    {kFuseLocalImmArith, 4, LocalImmArith},
    {kFuseLocalRealArith, kRealStepLength, LocalRealArith},
    {kFuseLocalImmPush, 3,
     [](const Window& w, int32_t i) { return IsLocalPush(w.Own(i)) && ConstantThen(w, i + 1, false); }},
    {kFuseLocalLocalArith, 4,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && IsLocalPush(w.Own(i + 1)) &&
                (w.Own(i + 2) == kFastAddVV || w.Own(i + 2) == kFastSubVV) && w.Own(i + 3) == kFastPopLocal;
     }},
    {kFuseLocalLocalPush, 3,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && IsLocalPush(w.Own(i + 1)) &&
                (w.Own(i + 2) == kFastAddVV || w.Own(i + 2) == kFastSubVV);
     }},
    {kFuseLocalArgBranch, 4,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && w.Own(i + 1) == kFastPushArg && w.Own(i + 2) == kFastCmpVV &&
                IsCondBranch(w.Own(i + 3));
     }},
    {kFuseLocalLocalBranch, 4,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && IsLocalPush(w.Own(i + 1)) && w.Own(i + 2) == kFastCmpVV &&
                IsCondBranch(w.Own(i + 3));
     }},
    // The value beneath compared with a local and the branch.
    {kFuseLocalCmpBranch, 3,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && w.Own(i + 1) == kFastCmpVV && IsCondBranch(w.Own(i + 2));
     }},
    // A local taken at once by the arithmetic of two values, the value
    // beneath its left operand.
    {kFuseLocalBeneathArith, 2,
     [](const Window& w, int32_t i) { return IsLocalPush(w.Own(i)) && IsValuesArith(w.Own(i + 1)); }},
    {kFuseLocalImmBranch, 4,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && ConstantThen(w, i + 1, true) && IsCondBranch(w.Own(i + 3));
     }},
    {kFuseLocalRealBranch, 5,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && RealConstantThen(w, i + 1, true) && IsCondBranch(w.Own(i + 4));
     }},
    // (The run loop checks both pushes name the same local.)
    {kFuseLocalAppend, 4,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && w.Own(i + 1) == kFastPushString && w.Own(i + 2) == kFastAddSV &&
                w.Own(i + 3) == kFastPopLocal;
     }},
    {kFuseBuiltinArgToLocal, 2,
     [](const Window& w, int32_t i) { return w.Own(i) == kFastPushBuiltinArg && w.Own(i + 1) == kFastPopLocal; }},
    // A constant index and the indexed push that takes it.
    {kFuseConstIndexPush, 2,
     [](const Window& w, int32_t i) {
         const uint8_t next = w.Own(i + 1);
         return IsInt32Push(w, i) &&
                (next == kFastPushArgIndexed || next == kFastPushLocalIndexed || next == kFastPushSelfIndexed);
     }},
    // A character read handed at once to ord, or compared with a constant
    // text (and the branch on the answer).
    {kFuseCharAtOrd, 2,
     [](const Window& w, int32_t i) {
         return CallsBuiltin(w, i, 2, FastStringCharAt) && w.Chosen(i + 1) == kFastCallBuiltin &&
                CallsBuiltin(w, i + 1, 1, FastOrd);
     }},
    {kFuseCharAtCmpBranch, 5,
     [](const Window& w, int32_t i) {
         return CharAtComparedWithConstant(w, i) && w.Chosen(i + 3) == kFuseCmpBranch;
     }},
    {kFuseCharAtCmp, 4,
     [](const Window& w, int32_t i) {
         return CharAtComparedWithConstant(w, i) && (w.Chosen(i + 3) == kFastCmpVV || w.Chosen(i + 3) == kFastCmp);
     }},
    // ... or compared with a text pushed before its arguments ("x" == c).
    {kFuseCharAtCmpBeneathBranch, 3,
     [](const Window& w, int32_t i) {
         return CharAtComparedWithBeneath(w, i) && w.Chosen(i + 1) == kFuseCmpBranch;
     }},
    {kFuseCharAtCmpBeneath, 2,
     [](const Window& w, int32_t i) {
         return CharAtComparedWithBeneath(w, i) && (w.Chosen(i + 1) == kFastCmpVV || w.Chosen(i + 1) == kFastCmp);
     }},
    // Any numeric compare and the bt/bf that takes its answer.
    {kFuseCmpBranch, 2,
     [](const Window& w, int32_t i) {
         const uint8_t op = w.Own(i);
         return (op == kFastCmpVV || op == kFastCmpIV || op == kFastCmp) && IsCondBranch(w.Own(i + 1));
     }},
    // A typed constant and the arithmetic or compare and branch that takes
    // it as its right operand. (Which arithmetic counts as numeric is the
    // fast ops' own choice: an int32 pair's division stays the handler's.)
    {kFuseImmArith, 2, [](const Window& w, int32_t i) { return TypedConstant(w, i) && IsNumericArith(w.Own(i + 1)); }},
    // ... the remainder stored in a local (s = (s + v) mod K).
    {kFuseImmModToLocal, 3,
     [](const Window& w, int32_t i) {
         return TypedConstant(w, i) && w.Own(i + 1) == kFastMod && Type2Of(w.Word(i + 1)) == kTypeVariable &&
                w.Own(i + 2) == kFastPopLocal;
     }},
    {kFuseImmMod, 2,
     [](const Window& w, int32_t i) {
         return TypedConstant(w, i) && w.Own(i + 1) == kFastMod && Type2Of(w.Word(i + 1)) == kTypeVariable;
     }},
    {kFuseImmCmpBranch, 2,
     [](const Window& w, int32_t i) { return TypedConstant(w, i) && w.Chosen(i + 1) == kFuseCmpBranch; }},
    // conv.i.v / conv.d.v and a local's pop.
    {kFuseConvPopLocal, 2,
     [](const Window& w, int32_t i) {
         return (w.Own(i) == kFastConvIntToVar || w.Own(i) == kFastConvRealToVar) && w.Own(i + 1) == kFastPopLocal;
     }},
    {kFusePushArgNumber, 2,
     [](const Window& w, int32_t i) {
         return w.Own(i) == kFastPushArg && (w.Own(i + 1) == kFastConvVarToInt || w.Own(i + 1) == kFastConvVarToReal);
     }},
    // An element read into a local (k = keys[i]), however its index was
    // pushed.
    {kFuseLocalElementToLocal, 2,
     [](const Window& w, int32_t i) { return w.Own(i) == kFastPushLocalIndexed && w.Own(i + 1) == kFastPopLocal; }},
    {kFuseSelfElementToLocal, 2,
     [](const Window& w, int32_t i) { return w.Own(i) == kFastPushSelfIndexed && w.Own(i + 1) == kFastPopLocal; }},
    {kFuseGlobalElementToLocal, 2,
     [](const Window& w, int32_t i) { return w.Own(i) == kFastPushGlobalIndexed && w.Own(i + 1) == kFastPopLocal; }},
    // An element handed as the key (second argument) of a built-in that
    // takes borrowed arguments, a local as its first (a structure's id):
    // ds_map_find_value(m, keys[i]).
    // ... and its answer dropped by popz.v (ds_map_set as a statement).
    {kFuseLocalElementKeyCallDrop, 4,
     [](const Window& w, int32_t i) {
         return w.Own(i) == kFastPushLocalIndexed && ElementKeyCall(w, i) && w.Own(i + 3) == kFastPopDiscard;
     }},
    {kFuseSelfElementKeyCallDrop, 4,
     [](const Window& w, int32_t i) {
         return w.Own(i) == kFastPushSelfIndexed && ElementKeyCall(w, i) && w.Own(i + 3) == kFastPopDiscard;
     }},
    {kFuseLocalElementKeyCall, 3,
     [](const Window& w, int32_t i) { return w.Own(i) == kFastPushLocalIndexed && ElementKeyCall(w, i); }},
    {kFuseSelfElementKeyCall, 3,
     [](const Window& w, int32_t i) { return w.Own(i) == kFastPushSelfIndexed && ElementKeyCall(w, i); }},
    // A method of what a local holds called (s.charCodeAt(i)): the local
    // pushed as this, the method read from it by objval or by a constant
    // key, and callv.v.
    {kFuseObjvalTextCall, 4,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && SameLocal(w, i, i + 1) && w.Own(i + 2) == kFastPushObjval &&
                IsValueCall(w, i + 3);
     }},
    {kFuseConstKeyTextCall, 6,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && w.Own(i + 1) == kFastPushString && w.Own(i + 2) == kFastConvStringToVar &&
                SameLocal(w, i, i + 3) && w.Own(i + 4) == kFastPushKey && IsValueCall(w, i + 5);
     }},
    // The same with the text read from an enclosing scope twice.
    {kFuseChainObjvalTextCall, 4,
     [](const Window& w, int32_t i) {
         return SameChainVariable(w, i, i + 1) && w.Own(i + 2) == kFastPushObjval && IsValueCall(w, i + 3);
     }},
    {kFuseChainConstKeyTextCall, 6,
     [](const Window& w, int32_t i) {
         // (The constant's push keeps the key the call reads.)
         return SameChainVariable(w, i, i + 3) && w.Chosen(i + 1) == kFusePushConstString &&
                w.Own(i + 4) == kFastPushKey && IsValueCall(w, i + 5);
     }},
    // A method called (o.m(...)): o pushed as this, its property read and
    // callv.v, o a local, an argument or "this".
    {kFuseLocalMethodCall, 4, [](const Window& w, int32_t i) { return MethodCallOf(w, i, kFastPushLocalValue); }},
    {kFuseArgMethodCall, 4, [](const Window& w, int32_t i) { return MethodCallOf(w, i, kFastPushArg); }},
    {kFuseSelfMethodCall, 4, [](const Window& w, int32_t i) { return MethodCallOf(w, i, kFastCallInline); }},
    {kFuseLocalKeyMethodCall, 6,
     [](const Window& w, int32_t i) { return KeyMethodCallOf(w, i, kFastPushLocalValue); }},
    {kFuseArgKeyMethodCall, 6, [](const Window& w, int32_t i) { return KeyMethodCallOf(w, i, kFastPushArg); }},
    {kFuseSelfKeyMethodCall, 6, [](const Window& w, int32_t i) { return KeyMethodCallOf(w, i, kFastCallInline); }},
    // Object-model code: a constant key's access and the sequences built on
    // it, a constant key's read, an add and the write back to the same key
    // and object first.
    {kFuseConstKeyAddReal, kConstKeyAddRealLength,
     [](const Window& w, int32_t i) {
         const int32_t put = i + kConstKeyAccessLength + kAddRealLength;
         return ConstKeyAccess(w, i, kFastPushKey) && w.Chosen(i + kConstKeyAccessLength) == kFuseAddReal &&
                w.Chosen(put) == kFuseConstKeyPut && w.Operand(put) == w.Operand(i) &&
                KeyObject(w, put) == KeyObject(w, i) && KeyObject(w, i) != vmobj::kKeyObjectNone;
     }},
    // The read stored in a local, and that local then compared with null.
    {kFuseConstKeyWalk, kConstKeyAccessLength + 2,
     [](const Window& w, int32_t i) {
         const int32_t pop = i + kConstKeyAccessLength;
         return ConstKeyAccess(w, i, kFastPushKey) && w.Chosen(pop) == kFastPopLocal &&
                w.Chosen(pop + 1) == kFuseLocalInlineBranch && RefSlot(w.Operand(pop + 1)) == RefSlot(w.Operand(pop)) &&
                VM_NullBranchDecided(w.code, w.starts, w.own, pop + 1);
     }},
    {kFuseConstKeyGetStore, kConstKeyAccessLength + 1,
     [](const Window& w, int32_t i) {
         return ConstKeyAccess(w, i, kFastPushKey) && w.Chosen(i + kConstKeyAccessLength) == kFastPopLocal;
     }},
    DRAVIK_READ_THEN_RULES(ConstKey, ConstKeyReadOfObject, kConstKeyAccessLength)
    {kFuseConstKeyGet, kConstKeyAccessLength,
     [](const Window& w, int32_t i) { return ConstKeyAccess(w, i, kFastPushKey); }},
    {kFuseConstKeyPut, kConstKeyAccessLength,
     [](const Window& w, int32_t i) { return ConstKeyAccess(w, i, kFastPopKey); }},
    {kFusePushConstString, 2,
     [](const Window& w, int32_t i) { return w.Own(i) == kFastPushString && w.Own(i + 1) == kFastConvStringToVar; }},
    // A number constant's push as a real and what takes it.
    {kFuseAddReal, 3,
     [](const Window& w, int32_t i) {
         return PushesReal(w, i) && (w.Chosen(i + 2) == kFastAddVV || w.Chosen(i + 2) == kFastSubVV);
     }},
    {kFuseConstObjArith, 3,
     [](const Window& w, int32_t i) {
         return PushesReal(w, i) && w.Chosen(i + 2) == kFastObjArith && TypeByteOf(w.Word(i + 2)) == kPairVV;
     }},
    {kFuseConstCmpBranch, 4,
     [](const Window& w, int32_t i) {
         return PushesReal(w, i) && w.Chosen(i + 2) == kFuseCmpObjectsBranch && TypeByteOf(w.Word(i + 2)) == kPairVV;
     }},
    {kFuseModRealToLocal, 4,
     [](const Window& w, int32_t i) {
         return PushesReal(w, i) && w.Own(i + 2) == kFastMod && TypeByteOf(w.Word(i + 2)) == kPairVV &&
                w.Own(i + 3) == kFastPopLocal;
     }},
    {kFuseModReal, 3,
     [](const Window& w, int32_t i) {
         return PushesReal(w, i) && w.Own(i + 2) == kFastMod && TypeByteOf(w.Word(i + 2)) == kPairVV;
     }},
    {kFusePushReal, 2, PushesReal},
    // An int32 constant and what takes it from the top.
    {kFuseConstObjArith, 2,
     [](const Window& w, int32_t i) {
         return IsInt32Push(w, i) && w.Chosen(i + 1) == kFastObjArith && Type1Of(w.Word(i + 1)) == kTypeInt32 &&
                Type2Of(w.Word(i + 1)) == kTypeVariable;
     }},
    {kFuseConstCmpBranch, 3,
     [](const Window& w, int32_t i) {
         return IsInt32Push(w, i) && w.Chosen(i + 1) == kFuseCmpObjectsBranch && Type1Of(w.Word(i + 1)) == kTypeInt32 &&
                Type2Of(w.Word(i + 1)) == kTypeVariable;
     }},
    {kFuseCmpObjectsBranch, 3,
     [](const Window& w, int32_t i) { return w.Own(i) == kFastCmpObjects && IsCondBranch(w.Own(i + 1)); }},
    // Led by a local's push.
    {kFuseLocalInlineBranch, kLocalInlineBranchLength,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && w.Own(i + 1) == kFastCallInline && w.Chosen(i + 2) == kFuseCmpObjectsBranch &&
                TypeByteOf(w.Word(i + 2)) == kPairVV;
     }},
    {kFuseLocalConstKeyGet, 2,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && ReadsConstKey(w.Chosen(i + 1)) && KeyObject(w, i + 1) == RefSlot(w.Operand(i));
     }},
    {kFuseLocalObjvalGetStore, kObjvalAccessLength + 1,
     [](const Window& w, int32_t i) {
         return LocalObjvalRead(w, i) && w.Chosen(i + kObjvalAccessLength) == kFastPopLocal;
     }},
    DRAVIK_READ_THEN_RULES(Objval, LocalObjvalRead, kObjvalAccessLength)
    {kFuseLocalObjvalGet, kObjvalAccessLength, LocalObjvalRead},
    {kFuseLocalObjvalPut, 2,
     [](const Window& w, int32_t i) { return IsLocalPush(w.Own(i)) && w.Own(i + 1) == kFastPopObjval; }},
    {kFuseLocalObjvalMethod, 3,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && LocalObjvalRead(w, i + 1) &&
                RefSlot(w.Operand(i)) == RefSlot(w.Operand(i + 1));
     }},
    {kFuseLocalElementGetStore, 4,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && IsLocalPush(w.Own(i + 1)) && w.Own(i + 2) == kFastPushKey &&
                w.Chosen(i + 3) == kFastPopLocal;
     }},
    {kFuseLocalElementGet, 3,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && IsLocalPush(w.Own(i + 1)) && w.Own(i + 2) == kFastPushKey;
     }},
    {kFuseLocalConstObjArith, 3,
     [](const Window& w, int32_t i) {
         if (!IsLocalPush(w.Own(i)) || w.Chosen(i + 1) != kFuseConstObjArith) return false;
         const int32_t pop = i + 1 + ConstObjArithLength(w, i + 1);
         return pop < w.count && w.Chosen(pop) == kFastPopLocal;
     }},
    {kFuseLocalObjvalCmpBranch, 2,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && w.Chosen(i + 1) == kFuseObjvalCmpBranch &&
                Type2Of(w.Word(i + 1 + kObjvalAccessLength)) == kTypeVariable;
     }},
    {kFuseLocalConstKeyCmpBranch, 2,
     [](const Window& w, int32_t i) {
         return IsLocalPush(w.Own(i)) && w.Chosen(i + 1) == kFuseConstKeyCmpBranch &&
                Type2Of(w.Word(i + 1 + kConstKeyAccessLength)) == kTypeVariable;
     }},
    {kFuseChainArith, 4, ChainArith},
    // A function read from an enclosing scope or a local called with "this"
    // (the call pushes nothing of its own but the arguments before it).
    {kFuseSelfChainCall, 3, [](const Window& w, int32_t i) { return SelfCallOf(w, i, kFastPushChain); }},
    {kFuseSelfLocalCall, 3, [](const Window& w, int32_t i) { return SelfCallOf(w, i, kFastPushLocalValue); }},
    {kFuseInlineRet, 2,
     [](const Window& w, int32_t i) { return w.Own(i) == kFastCallInline && w.Chosen(i + 1) == kFastRet; }},
};
#undef DRAVIK_READ_THEN_RULES

// A fused op (one whose row gives no instruction size, src/vm/fast_ops) is
// only ever chosen here: one defined without a rule would be a case nothing
// reaches.
constexpr bool EveryFusedOpHasARule() {
    for (int op = kFastNone + 1; op < kFastEnd; ++op) {
        bool ruled = kFastOpBytes[op] != 0;
        for (const FusionRule& rule : kFusionRules) ruled = ruled || rule.op == op;
        if (!ruled) return false;
    }
    return true;
}
static_assert(EveryFusedOpHasARule(), "every fused op has a rule in kFusionRules");

}  // namespace

double VM_PushedConstant(const uint8_t* push) {
    const uint32_t w = Load<uint32_t>(push);
    if (InstructionSize(w) == 4) return SImm16Of(w);
    if (Type1Of(w) == kTypeDouble) return Load<double>(push + 4);
    return Load<int32_t>(push + 4);
}

int32_t VM_LocalModLength(int32_t count, const uint8_t* code, const int32_t* starts, int32_t i) {
    if (i + 2 >= count) return 0;
    const uint8_t* const push = code + starts[i + 1];
    const uint32_t w = Load<uint32_t>(push);
    const int32_t size = starts[i + 2] - starts[i + 1];
    const bool pushes = DispatchOf(w) == kPush || DispatchOf(w) == kPushInt16;
    double k;
    uint32_t type = kTypeInt32;
    if (pushes && size == 4 && (DispatchOf(w) == kPushInt16 || Type1Of(w) == kTypeInt16)) {
        k = SImm16Of(w);
    } else if (pushes && size == 8 && Type1Of(w) == kTypeInt32) {
        k = Load<int32_t>(push + 4);
    } else if (pushes && size == 12 && Type1Of(w) == kTypeDouble) {
        k = Load<double>(push + 4);
        type = kTypeDouble;
    } else {
        return 0;
    }
    if (!(std::fabs(k) >= 1e-10) || !std::isfinite(k)) return 0;
    int32_t mod = i + 2;
    const uint32_t conv = Load<uint32_t>(code + starts[mod]);
    if (DispatchOf(conv) == kConv && CmpOf(conv) == 0 && starts[mod + 1] - starts[mod] == 4 &&
        TypeByteOf(conv) == TypePair(type, kTypeVariable)) {
        type = kTypeVariable;
        if (++mod >= count) return 0;
    }
    const uint32_t m = Load<uint32_t>(code + starts[mod]);
    if (DispatchOf(m) != kMod || CmpOf(m) != 0 || starts[mod + 1] - starts[mod] != 4 ||
        TypeByteOf(m) != TypePair(type, kTypeVariable))
        return 0;
    return mod - i + 1;
}

void VM_ChooseFusions(uint8_t* ops, int32_t count, const uint8_t* code, const int32_t* starts) {
    if (count <= 0) return;
    const std::vector<uint8_t> own(ops, ops + count);
    const Window w{own.data(), ops, code, starts, count};
    for (int32_t i = count - 1; i >= 0; --i) {
        for (const FusionRule& rule : kFusionRules) {
            if (i + rule.needs > count || !rule.holds(w, i)) continue;
            ops[i] = rule.op;
            break;
        }
    }
}
