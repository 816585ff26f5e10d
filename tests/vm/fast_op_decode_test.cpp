// Which fast op the pre-decoder gives the shortest sequence that selects
// it, and that the run loop's case for it gives what the handlers alone
// give, on its plain path and on the ones that fall back.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "vm/builtin_registry.h"
#include "vm/builtin_variables.h"
#include "vm/builtins/variable_host.h"
#include "vm/object_fast.h"
#include "vm/vm_internal.h"
#include "vm_fixture.h"

// Its own namespace: the batched build compiles it beside other vm tests
// whose file-local names (kX, kY...) are the same.
namespace vmtest::fast_op_decode {
namespace {

// Checks the pre-decoder and the run loop on short bytecode sequences held in tables of rows. A
// row's lambda writes its sequence into a CodeBuilder, and its list names the op wanted at chosen
// instructions. The first test has Play run each sequence in three decode modes with each argument
// set and takes the handlers-only Outcome as the reference for the other two, then compares ops.
// The second test decodes its object-model sequences and compares ops without running them.
// Scripts and built-ins are registered before the rows, because the row lambdas use their ids.
constexpr int32_t kX = 100000;
constexpr int32_t kY = 100001;
constexpr int32_t kA = 100002;

// Stringizes the first field of each entry in the op list. The array is indexed by op value, which
// holds as long as the ops are numbered in the order of that list.
#define DRAVIK_FAST_OP_TEXT(name, label, bytes, length, fallback) #name,
constexpr const char* kOpNames[] = {DRAVIK_FAST_OPS(DRAVIK_FAST_OP_TEXT)};
#undef DRAVIK_FAST_OP_TEXT

// Lists every instruction of the buffer as index:op, separated by spaces. The text is used only in
// failure messages, where it shows what the neighbours of a wrong op decoded to.
std::string OpsOf(const VMBuffer& buffer) {
    std::string out;
    for (int32_t i = 0; i < buffer.instructionCount; ++i)
        out += std::to_string(i) + ":" + kOpNames[buffer.fastOps[i]] + " ";
    return out;
}

// What one run left behind, in a form that survives the release of its result. Only the numeric
// kinds and bool fill number, and only a string fills text; for other kinds the comparison rests
// on kind and error. An int64 goes into a double, which is exact up to 2^53.
struct Outcome {
    uint32_t kind = VALUE_UNSET;
    double number = 0;
    std::string text;
    std::string error;
};

// The index counts instructions from 0, not bytes: in "push.v arg; push.v arg; mul.v.v" the
// multiplication is at 2, whatever the lengths of the pushes.
struct Expected {
    int32_t at;  // an instruction
    uint8_t op;  // the op it starts
};

// The ops list need not cover the whole sequence; an instruction it leaves out is not checked. The
// lambdas capture the test's locals by reference, so a Row must not outlive the test body that
// made it.
struct Row {
    const char* name;
    std::vector<Expected> ops;
    std::function<void(CodeBuilder&)> code;
};

class FastOpDecodeTest : public BuiltinVariablesVMTest {
  protected:
    // Runs the code decoded one way: the pre-decoder's ops, every
    // instruction through its handler, or through the checked handler.
    Outcome Play(const CodeBuilder& b, const std::vector<KXValue>& args, VMDecodeMode mode, std::string* ops) {
        // The code is built anew for each play, so ops decoded for one mode are not carried over
        // into the next.
        std::unique_ptr<CCode> code = b.Build("decode_test", 4, 2);
        VMBuffer& buffer = *code->codeBuffer;
        buffer.PredecodeAs(mode);
        if (ops) *ops = OpsOf(buffer);
        // The run gets copies because the same argument set is played in three modes and by every
        // row. The originals stay with the caller, which releases them when all rows are done.
        std::vector<KXValue> copies;
        for (const KXValue& a : args) {
            KXValue c{};
            KXValue_CopyInto(&c, &a);
            copies.push_back(c);
        }
        // The message is part of the Outcome, so one left by an earlier play, such as a row that
        // divides by zero, must be gone before this run.
        ClearErrors();
        KXValue result = RunCode(code.get(), copies);
        Outcome out;
        out.kind = KXValue_Kind(&result);
        if (out.kind == VALUE_REAL || out.kind == VALUE_BOOL) out.number = result.val;
        if (out.kind == VALUE_INT32) out.number = result.v32;
        if (out.kind == VALUE_INT64) out.number = static_cast<double>(result.v64);
        // The text is copied out here because the release below may drop the last reference to the
        // string.
        if (out.kind == VALUE_STRING) out.text = TextOf(result);
        out.error = LastMessage();
        KXValue_Release(&result);
        return out;
    }
};

// Argument sets every row runs with: reals (the plain cases, one with a zero
// divisor), and an int32, an int64 and a string in the first argument
// (their fallbacks).
std::vector<std::vector<KXValue>> ArgumentSets() {
    // The int64 1 << 40 is beyond the int32 range yet exact as a double, so Outcome.number
    // compares it without loss. In the second set the first argument is the smaller one, in the
    // first set the larger, which sends the comparing rows down both branches.
    return {
        {Real(5), Real(2)},
        {Real(-3.5), Real(7)},
        {Real(7), Real(0)},
        {Int32Value(5), Real(2)},
        {Int64Value(1ll << 40), Real(2)},
        {StringValue("text"), Real(2)},
    };
}

// A built-in called with its arguments in the loop: gives their count.
void CountsArguments(KXValue* result, CInstance*, CInstance*, int argc, KXValue*) { KXValue_SetReal(result, argc); }

// A built-in called as the ds maps are (an id, a key, perhaps a value),
// with a borrowing entry: answers what it was handed, a text by its
// length, and keeps nothing.
double KeyedPart(const KXValue& v) {
    // Gives a number for each kind so that a mix-up shows in the sum: a real is itself, "text"
    // counts 4000 by its four characters, and any other kind, or a string with no data, gives -1.
    if (v.kind == VALUE_REAL) return v.val;
    if (v.kind == VALUE_STRING && v.pRefString != nullptr)
        return 1000.0 * static_cast<double>(std::strlen(v.pRefString->Get()));
    return -1;
}
// The weights make the position of each argument visible. Id 2 and key 5 give 10 * 2 + 5 = 25,
// while the two swapped would give 52; a third argument 5 adds 500.
double KeyedAnswer(int argc, const KXValue* args) {
    return 10 * KeyedPart(args[0]) + KeyedPart(args[1]) + (argc > 2 ? 100 * KeyedPart(args[2]) : 0);
}
void KeyedHandler(KXValue* result, CInstance*, CInstance*, int argc, KXValue* args) {
    KXValue_SetReal(result, KeyedAnswer(argc, args));
}
// Answers only reals and texts, as the ds entries answer only what they can.
bool KeyedBorrowing(KXValue* result, const KXValue& id, const KXValue& key, const KXValue* value) {
    // These are plain struct copies that take no reference, so nothing has to be released here. A
    // null value stands for the two-argument call; the empty third slot is then not read, because
    // argc is 2.
    const KXValue args[3] = {id, key, value ? *value : KXValue{}};
    const int argc = value ? 3 : 2;
    for (int i = 0; i < argc; ++i)
        if (args[i].kind != VALUE_REAL && args[i].kind != VALUE_STRING) return false;
    KXValue_SetReal(result, KeyedAnswer(argc, args));
    return true;
}
// Unlike the borrowing entry, this one uses up its arguments when it succeeds. When it returns
// false it has released nothing, so the handler still finds them whole.
bool KeyedFast(KXValue* result, int argc, const KXValue* args) {
    if (argc < 2 || argc > 3) return false;
    KXValue held[3];
    // The copies keep the string pointers readable after the result is written, which matters if
    // result lies over one of the argument slots.
    std::copy(args, args + argc, held);
    if (!KeyedBorrowing(result, args[0], args[1], argc == 3 ? &args[2] : nullptr)) return false;
    // Only strings need a release: the borrowing entry has refused every kind but reals and
    // strings by now.
    for (int i = 0; i < argc; ++i)
        if (held[i].kind == VALUE_STRING && held[i].pRefString != nullptr) held[i].pRefString->DecRef();
    return true;
}

TEST_F(FastOpDecodeTest, EachSequenceSelectsItsOpAndAgreesWithTheHandlers) {
    // The two types of an instruction name the top of the stack first and the value beneath
    // second: PushArg(0).PushI(-3) followed by Op(kOpMod, I, V) takes a value modulo the int32 on
    // top.
    const uint32_t V = kTypeVariable, I = kTypeInt32, D = kTypeDouble;
    const int callee = AddScript(CodeBuilder().PushArg(0).Ret(), "decode_test_callee", 4, 1);
    const BuiltinTableEntry counts[] = {{"decode_test_counts", CountsArguments, -1}};
    BuiltinFunction_AddTable(counts);
    const int countsId = BuiltinFunction_Count() - 1;
    // This entry has both a fast and a borrowing function, while the counting one above has
    // neither. That difference decides whether the key-call rows are fused.
    const BuiltinTableEntry keyed[] = {{"decode_test_keyed", KeyedHandler, -1, 0, KeyedFast, KeyedBorrowing}};
    BuiltinFunction_AddTable(keyed);
    const int keyedId = BuiltinFunction_Count() - 1;
    // a[0] = the first argument (the key: a text in one set, an int32 and
    // an int64, which the entry leaves to the handler, in others), x = the
    // second (the id), y = 0 (the index).
    const auto keyTable = [&](CodeBuilder& b) {
        // Takes eight instructions, 0 to 7, so a row that starts with it has its own first
        // instruction at 8. The index goes in as a value, not as an int32, so that the rows have
        // to convert it as compiled code does with a local.
        b.PushArg(0).PushI(0).PopElement(kSelLocal, kA).PushArg(1).PopLocal(kX).PushI(0).Conv(I, V).PopLocal(kY);
    };
    // A fused op stands on the first instruction of its sequence, and the instructions inside keep
    // ops of their own: in "cmp.v.v; bt" the compare at 2 is kFuseCmpBranch and the branch at 3 is
    // still kFastBranchTrue. A jump or a fallback that arrives in the middle therefore finds
    // something to run. Several rows list such inner ops to hold this.
    const Row rows[] = {
        {"push.v arg; push.v arg; mul.v.v; ret.v",
         {{0, kFastPushArg}, {2, kFastMulVV}, {3, kFastRet}},
         [&](CodeBuilder& b) { b.PushArg(0).PushArg(1).Op(kOpMul, V, V).Ret(); }},
        {"div.v.v", {{2, kFastDivVV}}, [&](CodeBuilder& b) { b.PushArg(0).PushArg(1).Op(kOpDiv, V, V).Ret(); }},
        {"add.v.v", {{2, kFastAddVV}}, [&](CodeBuilder& b) { b.PushArg(0).PushArg(1).Op(kOpAdd, V, V).Ret(); }},
        {"mod.v.v", {{2, kFastMod}}, [&](CodeBuilder& b) { b.PushArg(0).PushArg(1).Op(kOpMod, V, V).Ret(); }},
        {"mod.i.v",
         {{3, kFastMod}},
         [&](CodeBuilder& b) { b.PushArg(0).PushArg(1).Conv(V, I).Op(kOpMod, I, V).Ret(); }},
        {"mod.d.d",
         {{4, kFastMod}},
         [&](CodeBuilder& b) { b.PushArg(0).Conv(V, D).PushArg(1).Conv(V, D).Op(kOpMod, D, D).Conv(D, V).Ret(); }},
        {"mod.i.i is the handler's",
         {{4, kFastNone}},
         [&](CodeBuilder& b) { b.PushArg(0).Conv(V, I).PushArg(1).Conv(V, I).Op(kOpMod, I, I).Conv(I, V).Ret(); }},
        {"mod.v.v by 0 is the handler's report",
         {{3, kFastMod}},
         [&](CodeBuilder& b) { b.PushArg(0).PushI(0).Conv(I, V).Op(kOpMod, V, V).Ret(); }},
        {"mod.d.v by a double near 0 is the handler's report",
         {{2, kFastMod}},
         [&](CodeBuilder& b) { b.PushArg(0).PushDouble(1e-12).Op(kOpMod, D, V).Ret(); }},
        // A constant divisor and the value beneath: the typed constants' forms and a real's made a value.
        {"pushi; mod.i.v", {{1, kFuseImmMod}}, [&](CodeBuilder& b) { b.PushArg(0).PushI(-3).Op(kOpMod, I, V).Ret(); }},
        {"push.d; mod.d.v",
         {{1, kFuseImmMod}},
         [&](CodeBuilder& b) { b.PushArg(0).PushDouble(2.5).Op(kOpMod, D, V).Ret(); }},
        {"push.d; conv.d.v; mod.v.v",
         {{1, kFuseModReal}},
         [&](CodeBuilder& b) { b.PushArg(0).PushDouble(4).Conv(D, V).Op(kOpMod, V, V).Ret(); }},
        {"push.d 0; conv.d.v; mod.v.v is the handler's report",
         {{1, kFuseModReal}},
         [&](CodeBuilder& b) { b.PushArg(0).PushDouble(0).Conv(D, V).Op(kOpMod, V, V).Ret(); }},
        // ... and the remainder stored in a local.
        {"pushi; mod.i.v; pop.v.v local",
         {{1, kFuseImmModToLocal}},
         [&](CodeBuilder& b) { b.PushArg(0).PushI(-3).Op(kOpMod, I, V).PopLocal(kX).PushLocal(kX).Ret(); }},
        {"push.d; conv.d.v; mod.v.v; pop.v.v local",
         {{1, kFuseModRealToLocal}},
         [&](CodeBuilder& b) {
             // 1e10 does not fit in an int32, so a path that treats every whole divisor as an
             // int32 would show. With the argument 1 << 40 = 1099511627776 the arithmetic
             // remainder is 9511627776, again too large for an int32.
             b.PushArg(0).PushDouble(1e10).Conv(D, V).Op(kOpMod, V, V).PopLocal(kX).PushLocal(kX).Ret();
         }},
        {"sub.v.v", {{2, kFastSubVV}}, [&](CodeBuilder& b) { b.PushArg(0).PushArg(1).Op(kOpSub, V, V).Ret(); }},
        {"pop.v.v local; push.v local",
         {{1, kFastPopLocal}, {2, kFastPushLocal}},
         [&](CodeBuilder& b) { b.PushArg(0).PopLocal(kX).PushLocal(kX).Ret(); }},
        // A typed number popped into a local: each type as the handler stores it (the bool keeps its kind,
        // the int64 stays one).
        {"pushi; pop.v.i local",
         {{1, kFastPopLocalTyped}},
         [&](CodeBuilder& b) { b.PushI(-7).PopVar(kSelLocal, kX, kTypeInt32).PushLocal(kX).Ret(); }},
        {"push.d; pop.v.d local",
         {{1, kFastPopLocalTyped}},
         [&](CodeBuilder& b) { b.PushDouble(2.5).PopVar(kSelLocal, kX, kTypeDouble).PushLocal(kX).Ret(); }},
        {"cmp; pop.v.b local",
         {{3, kFastPopLocalTyped}},
         [&](CodeBuilder& b) {
             // The result must come back as a bool. Outcome.kind is compared, so a path that
             // stored the real 1 in place of true would fail even though the numbers agree.
             b.PushArg(0).PushArg(1).Cmp(kCmpLt, V, V).PopVar(kSelLocal, kX, kTypeBool).PushLocal(kX).Ret();
         }},
        {"conv.v.l; pop.v.l local",
         {{2, kFastPopLocalTyped}},
         [&](CodeBuilder& b) { b.PushArg(0).Conv(V, kTypeInt64).PopVar(kSelLocal, kX, kTypeInt64).PushLocal(kX).Ret(); }},
        {"cmp.v.v; conv.b.v",
         {{2, kFastCmpVV}, {3, kFastConvBoolToVar}},
         [&](CodeBuilder& b) { b.PushArg(0).PushArg(1).Cmp(kCmpGe, V, V).Conv(kTypeBool, V).Ret(); }},
        {"cmp.v.v; bt / pushi; conv.i.v",
         {{2, kFuseCmpBranch}, {3, kFastBranchTrue}, {4, kFusePushReal}},
         [&](CodeBuilder& b) {
             // With 5 and 2 the test is false and the code runs on into instruction 4, giving 0;
             // with -3.5 and 7 the branch is taken and gives 1. The pushi and conv.i.v at 4 are
             // fused into one push of a real.
             b.PushArg(0).PushArg(1).Cmp(kCmpLt, V, V).Bt("yes").PushI(0).Conv(I, V).Ret();
             b.Label("yes").PushI(1).Conv(I, V).Ret();
         }},
        {"cmp.d.d; bf",
         {{4, kFuseCmpBranch}, {5, kFastBranchFalse}},
         [&](CodeBuilder& b) {
             // Each side returns a different argument, so the result tells which way the branch
             // went: 5 and 2 jump to "no" and give 2, while -3.5 and 7 fall through and give -3.5.
             b.PushArg(0).Conv(V, D).PushArg(1).Conv(V, D).Cmp(kCmpLt, D, D).Bf("no").PushArg(0).Ret();
             b.Label("no").PushArg(1).Ret();
         }},
        {"cmp.d.d",
         {{4, kFastCmp}},
         [&](CodeBuilder& b) {
             // A conv follows the compare here, not a branch, so the compare at 4 keeps its single
             // op and leaves a bool on the stack.
             b.PushArg(0).Conv(V, D).PushArg(1).Conv(V, D).Cmp(kCmpGe, D, D).Conv(kTypeBool, V).Ret();
         }},
        {"b", {{0, kFastBranch}}, [&](CodeBuilder& b) { b.B("end").PushArg(1).Ret().Label("end").PushArg(0).Ret(); }},
        {"pushi; cmp.i.v",
         {{1, kFastPushInt16}, {2, kFastCmpIV}},
         [&](CodeBuilder& b) { b.PushArg(0).PushI(3).Cmp(kCmpLt, I, V).Conv(kTypeBool, V).Ret(); }},
        {"push.i; cmp.i.v",
         {{1, kFastPushImm4}},
         [&](CodeBuilder& b) { b.PushArg(0).PushInt32(70000).Cmp(kCmpLt, I, V).Conv(kTypeBool, V).Ret(); }},
        {"push.l",
         {{1, kFastPushImm8}},
         [&](CodeBuilder& b) { b.PushArg(0).PushInt64(3).Op(kOpMul, kTypeInt64, V).Ret(); }},
        {"add.i.v / sub.i.v after arithmetic",
         {{3, kFuseImmArith}, {4, kFastAddIV}, {6, kFastSubIV}},
         [&](CodeBuilder& b) {
             // The product keeps the value beneath the constant from being a plain local or
             // argument, which would select a longer sequence. With 5 and 2: 5 * 2 = 10, + 3 = 13,
             // - 1 = 12. The pushi at 3 starts the fused form and the add at 4 keeps its own op.
             b.PushArg(0).PushArg(1).Op(kOpMul, V, V).PushI(3).Op(kOpAdd, I, V).PushI(1).Op(kOpSub, I, V).Ret();
         }},
        {"conv.v.i",
         {{1, kFastConvVarToInt}},
         [&](CodeBuilder& b) { b.PushArg(1).Conv(V, I).PushArg(0).Conv(V, I).Op(kOpMul, I, I).Conv(I, V).Ret(); }},
        {"conv.v.d",
         {{1, kFastConvVarToReal}},
         [&](CodeBuilder& b) { b.PushArg(1).Conv(V, D).PushArg(0).Conv(V, D).Op(kOpMul, D, D).Conv(D, V).Ret(); }},
        {"conv.i.v",
         {{5, kFastConvIntToVar}},
         [&](CodeBuilder& b) { b.PushArg(1).Conv(V, I).PushArg(0).Conv(V, I).Op(kOpMul, I, I).Conv(I, V).Ret(); }},
        {"push local; pushi; add.i.v; pop local",
         {{2, kFuseLocalImmArith}},
         [&](CodeBuilder& b) {
             // The argument is first put in a local, so that the sequence under test begins at
             // instruction 2 with a local's push. The sum goes to a second local: 5 + 3 = 8 in kY,
             // and a store into the source by mistake would leave kY without it.
             b.PushArg(0).PopLocal(kX).PushLocal(kX).PushI(3).Op(kOpAdd, I, V).PopLocal(kY).PushLocal(kY).Ret();
         }},
        {"push local; push local; sub.v.v; pop local",
         {{4, kFuseLocalLocalArith}},
         [&](CodeBuilder& b) {
             // Two sources and a third local as the target tell the operand slots apart: 5 - 2 =
             // 3, where swapped operands would give -3.
             b.PushArg(0).PopLocal(kX).PushArg(1).PopLocal(kY);
             b.PushLocal(kX).PushLocal(kY).Op(kOpSub, V, V).PopLocal(kA).PushLocal(kA).Ret();
         }},
        {"push local; pushi; cmp.i.v; bt",
         {{2, kFuseLocalImmBranch}},
         [&](CodeBuilder& b) {
             // One op covers four instructions, 2 to 5, including the branch. 5 < 3 falls through
             // to 0, and -3.5 < 3 jumps to "yes" and gives 1.
             b.PushArg(0).PopLocal(kX).PushLocal(kX).PushI(3).Cmp(kCmpLt, I, V).Bt("yes");
             b.PushI(0).Conv(I, V).Ret().Label("yes").PushI(1).Conv(I, V).Ret();
         }},
        {"push local; pushi; sub.i.v",
         {{2, kFuseLocalImmPush}},
         [&](CodeBuilder& b) { b.PushArg(0).PopLocal(kX).PushLocal(kX).PushI(3).Op(kOpSub, I, V).Ret(); }},
        {"push arg; pushi; add.i.v",
         {{0, kFuseArgImmArith}},
         [&](CodeBuilder& b) { b.PushArg(0).PushI(3).Op(kOpAdd, I, V).Ret(); }},
        {"push arg; pushi; cmp.i.v; bf",
         {{0, kFuseArgImmBranch}},
         [&](CodeBuilder& b) {
             b.PushArg(0).PushI(3).Cmp(kCmpGt, I, V).Bf("no").PushI(1).Conv(I, V).Ret();
             b.Label("no").PushI(0).Conv(I, V).Ret();
         }},
        {"push local; push local; cmp.v.v; bt",
         {{4, kFuseLocalLocalBranch}},
         [&](CodeBuilder& b) {
             // The constant side is replaced by a second local, so both operands are found by name
             // and not on the stack. 5 <= 2 gives 0 and -3.5 <= 7 gives 1.
             b.PushArg(0).PopLocal(kX).PushArg(1).PopLocal(kY).PushLocal(kX).PushLocal(kY).Cmp(kCmpLe, V, V).Bt("yes");
             b.PushI(0).Conv(I, V).Ret().Label("yes").PushI(1).Conv(I, V).Ret();
         }},
        {"push local; push local; add.v.v",
         {{4, kFuseLocalLocalPush}},
         [&](CodeBuilder& b) {
             // No store follows the add, so the form that pushes its result is selected, where the
             // subtraction of two locals above ends in a local. 5 + 2 gives 7.
             b.PushArg(0).PopLocal(kX).PushArg(1).PopLocal(kY).PushLocal(kX).PushLocal(kY).Op(kOpAdd, V, V).Ret();
         }},
        {"push local; conv.v.i",
         {{2, kFusePushLocalInt}},
         [&](CodeBuilder& b) { b.PushArg(0).PopLocal(kX).PushLocal(kX).Conv(V, I).Conv(I, V).Ret(); }},
        {"push local; conv.v.d",
         {{2, kFusePushLocalReal}},
         [&](CodeBuilder& b) { b.PushArg(0).PopLocal(kX).PushLocal(kX).Conv(V, D).Conv(D, V).Ret(); }},
        {"push arg; conv.v.d",
         {{0, kFusePushArgNumber}},
         [&](CodeBuilder& b) { b.PushArg(0).Conv(V, D).Conv(D, V).Ret(); }},
        {"pushi; mul.i.v", {{1, kFuseImmArith}}, [&](CodeBuilder& b) { b.PushArg(0).PushI(3).Op(kOpMul, I, V).Ret(); }},
        {"pushi; cmp.i.v; bt",
         {{3, kFuseImmCmpBranch}},
         [&](CodeBuilder& b) {
             // The product at the bottom is neither a local nor an argument, so the fused part
             // starts only at the pushi. 10 > 3 jumps and gives 1; -3.5 * 7 = -24.5 does not and
             // gives 0.
             b.PushArg(0).PushArg(1).Op(kOpMul, V, V).PushI(3).Cmp(kCmpGt, I, V).Bt("yes");
             b.PushI(0).Conv(I, V).Ret().Label("yes").PushI(1).Conv(I, V).Ret();
         }},
        {"conv.i.v; pop local",
         {{2, kFuseConvPopLocal}},
         [&](CodeBuilder& b) { b.PushArg(0).Conv(V, I).Conv(I, V).PopLocal(kX).PushLocal(kX).Ret(); }},
        {"push local; conv.v.i; pushi; mul.i.i",
         {{2, kFuseTypedLocalImmArith}},
         [&](CodeBuilder& b) {
             // The conversion to int32 is part of the fused op, so it must treat the fraction of
             // -3.5 and an int64 beyond the int32 range just as the conv handler does. The plain
             // case is 5 * 3 = 15.
             b.PushArg(0).PopLocal(kX).PushLocal(kX).Conv(V, I).PushI(3).Op(kOpMul, I, I).Conv(I, V).Ret();
         }},
        {"push local; conv.v.d; pushi; cmp; bt",
         {{2, kFuseTypedLocalImmBranch}},
         [&](CodeBuilder& b) {
             // An int32 constant is compared with a double here: the local's type after its
             // conversion and the constant's type differ, and the compare names both.
             b.PushArg(0).PopLocal(kX).PushLocal(kX).Conv(V, D).PushI(3).Cmp(kCmpLt, I, D).Bt("yes");
             b.PushI(0).Conv(I, V).Ret().Label("yes").PushI(1).Conv(I, V).Ret();
         }},
        {"two locals made int32 and added",
         {{4, kFuseTypedLocalLocalArith}},
         [&](CodeBuilder& b) {
             // The op at 4 covers five instructions, since each local brings its own conversion.
             // With 5 and 2 the int32 sum is 7, turned back into a value for the return.
             b.PushArg(0).PopLocal(kX).PushArg(1).PopLocal(kY);
             b.PushLocal(kX).Conv(V, I).PushLocal(kY).Conv(V, I).Op(kOpAdd, I, I).Conv(I, V).Ret();
         }},
        {"a loop's step and its test: push local; pushi; add.i.v; pop local; push local; pushi; cmp.i.v; bt",
         {{2, kFuseLocalStepBranch}},
         [&](CodeBuilder& b) {
             // The label is instruction 2, so the branch at the end jumps back to the fused op
             // itself. From 5 the local goes 6, 7, 8, 9 and stops at 9; from -3.5 it passes 8.5
             // and stops at 9.5. The step runs before the first test, so even 1 << 40 is raised
             // once.
             b.PushArg(0).PopLocal(kX).Label("top").PushLocal(kX).PushI(1).Op(kOpAdd, I, V).PopLocal(kX);
             b.PushLocal(kX).PushI(9).Cmp(kCmpLt, I, V).Bt("top").PushLocal(kX).Ret();
         }},
        {"a loop tested at its top: the step and the jump back",
         {{2, kFuseLocalImmBranch}, {6, kFuseLocalStepJump}},
         [&](CodeBuilder& b) {
             // The test comes first here, so a start of 9 or more leaves the local as it was. The
             // step at 6 is fused with the unconditional jump back to "test"; from 5 the loop ends
             // at 9, from -3.5 at 9.5.
             b.PushArg(0).PopLocal(kX).Label("test").PushLocal(kX).PushI(9).Cmp(kCmpLt, I, V).Bf("end");
             b.PushLocal(kX).PushI(1).Op(kOpAdd, I, V).PopLocal(kX).B("test").Label("end").PushLocal(kX).Ret();
         }},
        // The same with every constant a real made a value and the operators on two values.
        {"the real form of a loop tested at its top: its test, its step and the jump back",
         {{2, kFuseLocalRealBranch}, {7, kFuseLocalRealStepJump}},
         [&](CodeBuilder& b) {
             // Each constant takes two instructions, the push and its conversion, so the step
             // begins at 7 and not at 6 as in the int32 form. The values reached are the same.
             b.PushArg(0).PopLocal(kX).Label("test").PushLocal(kX).PushDouble(9).Conv(D, V).Cmp(kCmpLt, V, V).Bf("end");
             b.PushLocal(kX).PushDouble(1).Conv(D, V).Op(kOpAdd, V, V).PopLocal(kX).B("test");
             b.Label("end").PushLocal(kX).Ret();
         }},
        {"the real form's step and jump back to a test against a second local",
         {{4, kFuseLocalLocalBranch}, {8, kFuseLocalRealStepJump}},
         [&](CodeBuilder& b) {
             // With -3.5 and 7 the loop makes 21 steps of 0.5 and ends at exactly 7, since all
             // these numbers are exact in binary. With 5 and 2 the body does not run at all.
             b.PushArg(0).PopLocal(kX).PushArg(1).PopLocal(kY);
             b.Label("test").PushLocal(kX).PushLocal(kY).Cmp(kCmpLt, V, V).Bf("end");
             b.PushLocal(kX).PushDouble(0.5).Conv(D, V).Op(kOpAdd, V, V).PopLocal(kX).B("test");
             b.Label("end").PushLocal(kX).Ret();
         }},
        // The same loops bounded by an argument, in both forms.
        {"a loop tested at its top against an argument: the step and the jump back",
         {{2, kFuseLocalArgBranch}, {6, kFuseLocalStepJump}},
         [&](CodeBuilder& b) {
             // The bound is read from the argument at every test. With -3.5 and 7 the local passes
             // 6.5 and ends at 7.5 after 11 steps; with 5 and 2 it stays 5.
             b.PushArg(0).PopLocal(kX).Label("test").PushLocal(kX).PushArg(1).Cmp(kCmpLt, V, V).Bf("end");
             b.PushLocal(kX).PushI(1).Op(kOpAdd, I, V).PopLocal(kX).B("test").Label("end").PushLocal(kX).Ret();
         }},
        {"the real form's step and jump back to a test against an argument",
         {{2, kFuseLocalArgBranch}, {6, kFuseLocalRealStepJump}},
         [&](CodeBuilder& b) {
             // Only the step differs from the row before: the test keeps its op, and the real
             // constant moves the step to the real form. It ends at exactly 7 for -3.5 and 7.
             b.PushArg(0).PopLocal(kX).Label("test").PushLocal(kX).PushArg(1).Cmp(kCmpLt, V, V).Bf("end");
             b.PushLocal(kX).PushDouble(0.5).Conv(D, V).Op(kOpAdd, V, V).PopLocal(kX).B("test");
             b.Label("end").PushLocal(kX).Ret();
         }},
        {"a loop tested at its top with its int constants made values: its test, its step and the jump back",
         {{2, kFuseLocalRealBranch}, {7, kFuseLocalRealStepJump}},
         [&](CodeBuilder& b) {
             // An int32 constant followed by conv.i.v is the same value as a real constant, so the
             // ops of the real form are wanted here, at the same instruction indices.
             b.PushArg(0).PopLocal(kX).Label("test").PushLocal(kX).PushI(9).Conv(I, V).Cmp(kCmpLt, V, V).Bf("end");
             b.PushLocal(kX).PushI(1).Conv(I, V).Op(kOpAdd, V, V).PopLocal(kX).B("test");
             b.Label("end").PushLocal(kX).Ret();
         }},
        {"push local; push.d; conv.d.v; sub.v.v; pop another local",
         {{2, kFuseLocalRealArith}},
         [&](CodeBuilder& b) {
             // The store ends the sequence and no jump follows, so this is the plain arithmetic
             // form and not a loop's step: 5 - 0.25 = 4.75.
             b.PushArg(0).PopLocal(kX).PushLocal(kX).PushDouble(0.25).Conv(D, V).Op(kOpSub, V, V).PopLocal(kA);
             b.PushLocal(kA).Ret();
         }},
        {"push local; push.d NaN; conv.d.v; cmp.v.v ne; bt",
         {{2, kFuseLocalRealBranch}},
         [&](CodeBuilder& b) {
             // A test for inequality by != and one by the size of the difference can disagree
             // about NaN, so the fused compare has to give the answer the handler gives, whichever
             // that is.
             b.PushArg(0).PopLocal(kX).PushLocal(kX).PushDouble(std::nan("")).Conv(D, V).Cmp(kCmpNe, V, V).Bt("yes");
             b.PushI(0).Conv(I, V).Ret().Label("yes").PushI(1).Conv(I, V).Ret();
         }},
        {"push local; push.d; conv.d.v; cmp.v.v ge; bf, within epsilon",
         {{2, kFuseLocalRealBranch}},
         [&](CodeBuilder& b) {
             // 5 is less than this constant by only 1e-10, so a strict >= and one with a tolerance
             // part ways here. The fused branch must use the same tolerance as the compare's
             // handler.
             b.PushArg(0).PopLocal(kX).PushLocal(kX).PushDouble(5.0000000001).Conv(D, V).Cmp(kCmpGe, V, V).Bf("no");
             b.PushI(1).Conv(I, V).Ret().Label("no").PushI(0).Conv(I, V).Ret();
         }},
        {"push local; pushi; mod.i.v",
         {{2, kFuseLocalImmMod}},
         [&](CodeBuilder& b) { b.PushArg(0).PopLocal(kX).PushLocal(kX).PushI(3).Op(kOpMod, I, V).Ret(); }},
        {"push local; push.i; mod.i.v, the local negative or a fraction",
         {{2, kFuseLocalImmMod}},
         [&](CodeBuilder& b) { b.PushArg(0).PopLocal(kX).PushLocal(kX).PushInt32(-70000).Op(kOpMod, I, V).Ret(); }},
        {"push local; push.d; mod.d.v",
         {{2, kFuseLocalImmMod}},
         [&](CodeBuilder& b) { b.PushArg(0).PopLocal(kX).PushLocal(kX).PushDouble(2.5).Op(kOpMod, D, V).Ret(); }},
        {"push local; pushi; conv.i.v; mod.v.v",
         {{2, kFuseLocalImmMod}},
         [&](CodeBuilder& b) { b.PushArg(0).PopLocal(kX).PushLocal(kX).PushI(-4).Conv(I, V).Op(kOpMod, V, V).Ret(); }},
        {"push local; push.d; conv.d.v; mod.v.v",
         {{2, kFuseLocalImmMod}},
         [&](CodeBuilder& b) {
             b.PushArg(0).PopLocal(kX).PushLocal(kX).PushDouble(3).Conv(D, V).Op(kOpMod, V, V).Ret();
         }},
        {"mod by a constant 0 is the handler's report",
         {{2, kFastPushLocal}},
         [&](CodeBuilder& b) { b.PushArg(0).PopLocal(kX).PushLocal(kX).PushI(0).Op(kOpMod, I, V).Ret(); }},
        {"mod by a double near 0 is the handler's report",
         {{2, kFastPushLocal}},
         [&](CodeBuilder& b) { b.PushArg(0).PopLocal(kX).PushLocal(kX).PushDouble(1e-12).Op(kOpMod, D, V).Ret(); }},
        {"push local; conv.v.i; pushi; mod.i.i",
         {{2, kFuseTypedLocalImmMod}},
         [&](CodeBuilder& b) {
             // The remainder is taken on int32 values after the conversion, so it is an integer
             // one: 5 mod 3 = 2.
             b.PushArg(0).PopLocal(kX).PushLocal(kX).Conv(V, I).PushI(3).Op(kOpMod, I, I).Conv(I, V).Ret();
         }},
        {"push local; conv.v.i; push.i -1; mod.i.i",
         {{2, kFuseTypedLocalImmMod}},
         [&](CodeBuilder& b) {
             // -1 is a case of its own: the remainder is 0 for every int32, but in C++ the
             // smallest int32 % -1 is undefined and can trap, so a fused integer remainder has to
             // deal with this divisor apart.
             b.PushArg(0).PopLocal(kX).PushLocal(kX).Conv(V, I).PushInt32(-1).Op(kOpMod, I, I).Conv(I, V).Ret();
         }},
        {"push local; conv.v.d; push.d; mod.d.d",
         {{2, kFuseTypedLocalImmMod}},
         [&](CodeBuilder& b) {
             b.PushArg(0).PopLocal(kX).PushLocal(kX).Conv(V, D).PushDouble(2.5).Op(kOpMod, D, D).Conv(D, V).Ret();
         }},
        {"push local; conv.v.i; push.d; mod.d.i",
         {{2, kFuseTypedLocalImmMod}},
         [&](CodeBuilder& b) {
             // The types differ: a double divisor on top of a local made int32. The remainder is
             // then a double, which is why the conversion for the return is from double and not
             // from int32.
             b.PushArg(0).PopLocal(kX).PushLocal(kX).Conv(V, I).PushDouble(-1.5).Op(kOpMod, D, I).Conv(D, V).Ret();
         }},
        {"push local; conv.v.d; pushi; mod.i.d",
         {{2, kFuseTypedLocalImmMod}},
         [&](CodeBuilder& b) {
             // The mirror case, an int32 divisor over a local made a double. The result is a
             // double again, so the local's fraction must survive: for -3.5 the divisor -4 has the
             // larger magnitude.
             b.PushArg(0).PopLocal(kX).PushLocal(kX).Conv(V, D).PushI(-4).Op(kOpMod, I, D).Conv(D, V).Ret();
         }},
        {"typed mod by 0 is the handler's report",
         {{2, kFusePushLocalInt}},
         [&](CodeBuilder& b) {
             // A constant zero divisor keeps the remainder out of the fused op. Only the push and
             // its conversion are joined at 2, and the mod instruction is left to its handler,
             // whose message the Outcome compares.
             b.PushArg(0).PopLocal(kX).PushLocal(kX).Conv(V, I).PushI(0).Op(kOpMod, I, I).Conv(I, V).Ret();
         }},
        {"typed mod by a double near 0 is the handler's report",
         {{2, kFusePushLocalReal}},
         [&](CodeBuilder& b) {
             // A double this close to 0 is handled like 0, so here too only the push and its
             // conversion are joined.
             b.PushArg(0).PopLocal(kX).PushLocal(kX).Conv(V, D).PushDouble(1e-12).Op(kOpMod, D, D).Conv(D, V).Ret();
         }},
        {"an item times a local made int32",
         {{3, kFuseArithTypedLocal}},
         [&](CodeBuilder& b) {
             // The 7 is already on the stack when the fused op begins at 3, so the op combines a
             // value beneath with a local it converts itself: 7 * 2 = 14.
             b.PushArg(1).PopLocal(kY).PushI(7).PushLocal(kY).Conv(V, I).Op(kOpMul, I, I).Conv(I, V).Ret();
         }},
        {"push.v local; push.s; add.s.v; pop.v.v the same local",
         {{2, kFuseLocalAppend}, {3, kFastPushString}, {4, kFastAddSV}},
         [&](CodeBuilder& b) {
             // The store must go to the local that was pushed, for then the string can be extended
             // where it lives. The string argument gives "text!"; the numbers are not strings to
             // append to and go the way of the handlers.
             b.PushArg(0).PopLocal(kX).PushLocal(kX).PushString(AddString("!")).Op(kOpAdd, kTypeString, V);
             b.PopLocal(kX).PushLocal(kX).Ret();
         }},
        {"call of a script", {{1, kFastCallScript}}, [&](CodeBuilder& b) { b.PushArg(0).Call(callee, 1).Ret(); }},
        {"call of a built-in", {{1, kFastCallBuiltin}}, [&](CodeBuilder& b) { b.PushArg(0).Call(countsId, 1).Ret(); }},
        {"script_execute of a script by its index",
         {{3, kFastCallScriptExecute}},
         [&](CodeBuilder& b) {
             // AddScript gives ids that start at kScriptFunctionBase, while script_execute wants
             // the script's index as a value, so the base is taken off. It is pushed last because
             // the first argument of a call lies on top of the stack; the count 2 covers the index
             // and the one argument for the script.
             b.PushArg(0).PushI(callee - kScriptFunctionBase).Conv(I, V).Call(kScriptExecuteId, 2).Ret();
         }},
        // Numbers of every kind that name no script, and a text.
        {"script_execute of what an argument names",
         {{2, kFastCallScriptExecute}},
         [&](CodeBuilder& b) { b.PushArg(1).PushArg(0).Call(kScriptExecuteId, 2).Ret(); }},
        {"pushb.v argument1",
         {{0, kFastPushBuiltinArg}},
         [&](CodeBuilder& b) { b.PushBuiltinVar(Id("argument1")).Ret(); }},
        {"pushb.v argument_count",
         {{0, kFastPushArgumentCount}},
         [&](CodeBuilder& b) { b.PushBuiltinVar(Id("argument_count")).Ret(); }},
        {"argument0 stored in a local",
         {{0, kFuseBuiltinArgToLocal}},
         [&](CodeBuilder& b) { b.PushBuiltinVar(Id("argument0")).PopLocal(kX).PushLocal(kX).Ret(); }},
        {"argument[K]",
         {{0, kFuseConstIndexPush}, {1, kFastPushArgIndexed}},
         [&](CodeBuilder& b) {
             // The constant 1 is the index, so the result is the second argument. The push of the
             // index carries the fused op, and the indexed push behind it keeps its own.
             b.PushI(1);
             b.PushElement(kSelBuiltin, Id("argument"));
             b.Ret();
         }},
        {"a local's element written and read",
         {{3, kFastPopLocalIndexed}, {6, kFastPushLocalIndexed}},
         [&](CodeBuilder& b) {
             // An element store expects the value below and the int32 index on top, so the
             // argument goes first. With 5 and 2 this makes a[2] = 5 and reads the same element
             // back.
             b.PushArg(0).PushArg(1).Conv(V, I);
             b.PopElement(kSelLocal, kA);
             b.PushArg(1).Conv(V, I);
             b.PushElement(kSelLocal, kA);
             b.Ret();
         }},
        {"push.v local a[]; push.v local x; call.i of a built-in with a borrowing entry",
         {{10, kFuseLocalElementKeyCall}},
         [&](CodeBuilder& b) {
             keyTable(b);
             // The id x lies on top and the key a[0] beneath it. With 5 and 2 the answer is 10 * 2
             // + 5 = 25, for "text" it is 4020, and for an int32 or int64 key the borrowing entry
             // refuses and the handler answers 19.
             b.PushLocal(kY).Conv(V, I).PushElement(kSelLocal, kA).PushLocal(kX).Call(keyedId, 2).Ret();
         }},
        {"the same with a counted value beneath",
         {{11, kFuseLocalElementKeyCall}},
         [&](CodeBuilder& b) {
             keyTable(b);
             // The value pushed first becomes the third argument and adds a hundredfold: 5 gives
             // 500 + 25 = 525. With "text" it is a counted string, so the fused call has to drop
             // that reference itself when the borrowing entry succeeds.
             b.PushArg(0).PushLocal(kY).Conv(V, I).PushElement(kSelLocal, kA).PushLocal(kX).Call(keyedId, 3).Ret();
         }},
        {"the same with a built-in of no borrowing entry",
         {{10, kFastPushLocalIndexed}},
         [&](CodeBuilder& b) {
             keyTable(b);
             // The counting built-in has no borrowing entry, so the element's push at 10 stays a
             // single op and the call goes through its handler, which answers 2.
             b.PushLocal(kY).Conv(V, I).PushElement(kSelLocal, kA).PushLocal(kX).Call(countsId, 2).Ret();
         }},
        {"push.v local i; conv.v.i; pop.v.v local a[i]",
         {{3, kFuseLocalIndexStore}},
         [&](CodeBuilder& b) {
             b.PushArg(0).PushArg(1).PopLocal(kY).PushLocal(kY).Conv(V, I);
             b.PopElement(kSelLocal, kA);
             // The read is always at index 2, while the store's index is the second argument. With
             // 2 it finds the stored value, with 7 it meets a slot that was not stored itself, and
             // with 0 it lies past the last element stored; each mode has to behave alike in all
             // three.
             b.PushI(2);
             b.PushElement(kSelLocal, kA);
             b.Ret();
         }},
        {"push.v local v; push.v local i; conv.v.i; pop.v.v local a[i]",
         {{4, kFuseLocalValueIndexStore}, {10, kFuseConstIndexPush}},
         [&](CodeBuilder& b) {
             b.PushArg(0).PopLocal(kX).PushArg(1).PopLocal(kY).PushLocal(kX).PushLocal(kY).Conv(V, I);
             b.PopElement(kSelLocal, kA);
             // Reads the source local again after the store and discards it. For the string
             // argument the local and the element now share one string, so the local must still
             // hold a reference of its own.
             b.PushLocal(kX).Popz(V).PushI(2);
             b.PushElement(kSelLocal, kA);
             b.Ret();
         }},
        {"a 2-D element's index: row * K + column",
         {{4, kFuseIndex2D}},
         [&](CodeBuilder& b) {
             // Seven instructions make one op: the row times 7 plus the column, both converted to
             // int32 first. With row 5 and column 2 the index is 37.
             b.PushArg(0).PopLocal(kX).PushArg(1).PopLocal(kY).PushLocal(kX).Conv(V, I).PushI(7).Op(kOpMul, I, I);
             b.PushLocal(kY).Conv(V, I).Op(kOpAdd, I, I).Conv(I, V).Ret();
         }},
        // Self's and other's variables and the global object's elements
        // (the outermost code here runs with no instance: every path
        // reports the same).
        {"push.v self; push K; add; pop.v.v self",
         {{0, kFuseSelfImmArith}, {4, kFastPushSelf}},
         [&](CodeBuilder& b) {
             // The load, the add and the store name the same variable, which is what joins them at
             // 0. The later push at 4 has no arithmetic behind it and keeps the single op.
             b.PushVar(kSelSelf, kX).PushI(1).Op(kOpAdd, I, V).PopVar(kSelSelf, kX).PushVar(kSelSelf, kX).Ret();
         }},
        {"pop.v.v self",
         {{1, kFastPopSelf}},
         [&](CodeBuilder& b) { b.PushArg(0).PopVar(kSelSelf, kX).PushArg(0).Ret(); }},
        {"push.v self; push K; cmp; bt",
         {{0, kFuseSelfImmBranch}},
         [&](CodeBuilder& b) {
             b.PushVar(kSelSelf, kX).PushI(3).Cmp(kCmpLt, I, V).Bt("yes").PushArg(0).Ret();
             b.Label("yes").PushArg(1).Ret();
         }},
        {"self's element written and read",
         {{3, kFastPopSelfIndexed}, {6, kFastPushSelfIndexed}},
         [&](CodeBuilder& b) {
             b.PushArg(0).PushArg(1).Conv(V, I);
             b.PopElement(kSelSelf, kA);
             b.PushArg(1).Conv(V, I);
             b.PushElement(kSelSelf, kA);
             b.Ret();
         }},
        {"push.v local i; conv.v.i; pop.v.v self.a[i]",
         {{1, kFuseSelfIndexStore}},
         [&](CodeBuilder& b) {
             // Nothing stores kY in this row, so what an unset local does as an index is part of
             // what the three modes must agree on. The decode itself does not depend on the value.
             b.PushArg(0).PushLocal(kY).Conv(V, I);
             b.PopElement(kSelSelf, kA);
             b.PushArg(0).Ret();
         }},
        {"push.v local v; push.v local i; conv.v.i; pop.v.v self.a[i]",
         {{0, kFuseSelfValueIndexStore}},
         [&](CodeBuilder& b) {
             // Both the value and the index come from locals, so the op starts one instruction
             // earlier than in the row above, where the value is an argument already on the stack.
             b.PushLocal(kX).PushLocal(kY).Conv(V, I);
             b.PopElement(kSelSelf, kA);
             b.PushArg(0).Ret();
         }},
        {"other's variable written and read",
         {{1, kFastPopOther}, {2, kFastPushOther}},
         [&](CodeBuilder& b) { b.PushArg(0).PopVar(kSelOther, kX).PushVar(kSelOther, kX).Ret(); }},
        {"self.x, a built-in field, written and read",
         {{1, kFastPopSelfBuiltin}, {2, kFastPushSelfBuiltin}},
         [&](CodeBuilder& b) { b.PushArg(0).PopVar(kSelSelf, Id("x")).PushVar(kSelSelf, Id("x")).Ret(); }},
        {"a global's element written and read",
         {{3, kFastPopGlobalIndexed}, {6, kFastPushGlobalIndexed}},
         [&](CodeBuilder& b) {
             b.PushArg(0).PushArg(1).Conv(V, I);
             b.PopElement(kSelGlobal, kA);
             b.PushArg(1).Conv(V, I);
             b.PushElement(kSelGlobal, kA);
             b.Ret();
         }},
        // An instance's variable through a selector on the stack: self's
        // by a constant (no instance runs here: each path reports the
        // same), and the instance whose id a local holds, with the
        // compound assignment's dup form.
        {"pop.v.v, push.v and pop.i.v stack.a",
         {{2, kFastPopStack}, {4, kFastPushStack}, {8, kFastPopStack}},
         [&](CodeBuilder& b) {
             // The operand is the variable's id with a flag in its upper part, written raw behind
             // a hand-made instruction word because the selector is taken from the stack and is
             // not in the operand.
             const uint32_t ref = static_cast<uint32_t>(kA) | kRefNoIndex;
             // pop.v.v finds the selector on top and the value beneath, so the value is pushed
             // first.
             b.PushArg(0).PushI(-1).Word(MakeWord(kOpPop, V, V)).Raw32(ref);
             b.PushI(-1).Word(MakeWord(kOpPush, V)).Raw32(ref).Popz(V);
             // pop.i.v has the other order: the selector was pushed first and the value lies on
             // top of it. Using one order with the other instruction would take the value for an
             // instance.
             b.PushI(-1).PushArg(1).Word(MakeWord(kOpPop, I, V)).Raw32(ref).PushArg(0).Ret();
         }},
        {"push.v local b; conv.v.i; pop.v.v / push.v stack.a; dup.i 0; push.v stack.a",
         {{3, kFuseLocalPopStack}, {6, kFuseLocalPushStack}, {10, kFuseLocalDupPushStack}, {12, kFuseDupPushStack}},
         [&](CodeBuilder& b) {
             const uint32_t ref = static_cast<uint32_t>(kA) | kRefNoIndex;
             b.PushArg(0).PopLocal(kY).PushArg(1);
             b.PushLocal(kY).Conv(V, I).Word(MakeWord(kOpPop, V, V)).Raw32(ref);
             b.PushLocal(kY).Conv(V, I).Word(MakeWord(kOpPush, V)).Raw32(ref).Popz(V);
             // The dup leaves two copies of the selector: the push takes one, and the other waits
             // beneath the value for the pop.i.v that ends the compound assignment. That is why
             // the store needs no second push of the id.
             b.PushLocal(kY).Conv(V, I).Dup(I).Word(MakeWord(kOpPush, V)).Raw32(ref);
             b.PushI(1).Op(kOpAdd, I, V).Word(MakeWord(kOpPop, I, V)).Raw32(ref).PushArg(0).Ret();
         }},
        {"push.v local x; push.v local b; conv.v.i; push.v stack.a; mul.v.v; push.v local x; sub.v.v",
         {{5, kFuseLocalPopStack}, {8, kFuseLocalLocalStackArithLocal}, {13, kFuseLocalBeneathArith}},
         [&](CodeBuilder& b) {
             // The code computes x * b.a - x, with the id in kY and x in kX. The op at 8 starts
             // the whole expression; the last push and subtraction, at 13, still have an op of
             // their own for when they are reached alone.
             const uint32_t ref = static_cast<uint32_t>(kA) | kRefNoIndex;
             b.PushArg(0).PopLocal(kY).PushArg(1).PopLocal(kX);
             b.PushArg(1).PushLocal(kY).Conv(V, I).Word(MakeWord(kOpPop, V, V)).Raw32(ref);
             b.PushLocal(kX).PushLocal(kY).Conv(V, I).Word(MakeWord(kOpPush, V)).Raw32(ref).Op(kOpMul, V, V);
             b.PushLocal(kX).Op(kOpSub, V, V).Ret();
         }},
        {"b.a = x; d = b.a * b.a, both read through the id b holds",
         {{3, kFuseLocalPopStack}, {6, kFuseLocalStackPairToLocal}, {9, kFuseLocalStackArithToLocal}},
         [&](CodeBuilder& b) {
             const uint32_t ref = static_cast<uint32_t>(kA) | kRefNoIndex;
             b.PushArg(0).PopLocal(kY).PushArg(1).PushLocal(kY).Conv(V, I).Word(MakeWord(kOpPop, V, V)).Raw32(ref);
             // The two reads and the multiplication into kX are joined from 6. The second read
             // begins at 9 and carries the shorter form, which takes its left operand from the
             // stack.
             b.PushLocal(kY).Conv(V, I).Word(MakeWord(kOpPush, V)).Raw32(ref);
             b.PushLocal(kY).Conv(V, I).Word(MakeWord(kOpPush, V)).Raw32(ref).Op(kOpMul, V, V).PopLocal(kX);
             b.PushLocal(kX).Ret();
         }},
        // Compound assignments of two values' arithmetic through the id a
        // local holds: the selector copied by dup and the result stored
        // from the top, then the id pushed again for the store; then
        // d = x - b.a.
        {"b.a -= x with dup; b.a *= x with the id pushed again; d = x - b.a",
         {{2, kFuseLocalDupPushStack},
          {7, kFuseArithPopStack},
          {9, kFuseLocalPushStack},
          {13, kFuseArithLocalPopStack},
          {18, kFuseLocalStackArithToLocal}},
         [&](CodeBuilder& b) {
             const uint32_t ref = static_cast<uint32_t>(kA) | kRefNoIndex;
             b.PushArg(0).PopLocal(kY);
             // First compound form: the selector is copied, one copy is used by the read, and the
             // subtraction at 7 is fused with the store that finds the other copy under the
             // result.
             b.PushLocal(kY).Conv(V, I).Dup(I).Word(MakeWord(kOpPush, V)).Raw32(ref);
             b.PushArg(1).Op(kOpSub, V, V).Word(MakeWord(kOpPop, I, V)).Raw32(ref);
             // Second form: the read uses up its selector, so the id is pushed again after the
             // multiplication. The op at 13 spans that push and its conversion as well as the
             // store, which now finds the selector on top.
             b.PushLocal(kY).Conv(V, I).Word(MakeWord(kOpPush, V)).Raw32(ref);
             b.PushArg(1).Op(kOpMul, V, V).PushLocal(kY).Conv(V, I).Word(MakeWord(kOpPop, V, V)).Raw32(ref);
             b.PushArg(1).PushLocal(kY).Conv(V, I).Word(MakeWord(kOpPush, V)).Raw32(ref).Op(kOpSub, V, V).PopLocal(kX);
             b.PushLocal(kX).Ret();
         }},
        {"x; push.v local b; sub.v.v; push.v local b; div.v.v",
         {{3, kFuseLocalBeneathArith}, {5, kFuseLocalBeneathArith}},
         [&](CodeBuilder& b) {
             // Two steps of the same fused op, each taking its left operand from the stack: with 5
             // and 2, 5 - 2 = 3 and 3 / 2 = 1.5. The set whose second argument is 0 divides by
             // zero and must give the same message in each mode.
             b.PushArg(1).PopLocal(kY).PushArg(0).PushLocal(kY).Op(kOpSub, V, V).PushLocal(kY).Op(kOpDiv, V, V).Ret();
         }},
        {"push.v local i; conv.v.i; pop.v.v / push.v global.a[]; push.v global.a[]; pop.v.v local",
         {{3, kFuseLocalGlobalStore},
          {6, kFuseLocalGlobalElement},
          {10, kFuseLocalGlobalElementToLocal},
          {12, kFuseGlobalElementToLocal}},
         [&](CodeBuilder& b) {
             b.PushArg(1).PopLocal(kY).PushArg(0);
             b.PushLocal(kY).Conv(V, I).PopElement(kSelGlobal, kA);
             // The same read is followed by a discard here and by a store into a local on the next
             // line. Only the second selects the form that ends in a local, with its tail at 12
             // holding the element's read and the store.
             b.PushLocal(kY).Conv(V, I).PushElement(kSelGlobal, kA).Popz(V);
             b.PushLocal(kY).Conv(V, I).PushElement(kSelGlobal, kA).PopLocal(kX).PushLocal(kX).Ret();
         }},
        // A sort's sequences over a global array: a[1] (argument 1) compared
        // with a local (argument 0) and the branch, and a local's value
        // (argument 0) stored by a local index (argument 1).
        {"push.v local j; conv.v.i; push.v global.a[]; push.v local p; cmp.v.v; bf",
         {{11, kFuseLocalGlobalElementCmpBranch}, {14, kFuseLocalCmpBranch}},
         [&](CodeBuilder& b) {
             b.PushArg(0).PushI(0).PopElement(kSelGlobal, kA).PushArg(1).PushI(1).PopElement(kSelGlobal, kA);
             b.PushI(1).Conv(I, V).PopLocal(kY).PushArg(0).PopLocal(kX);
             // Compares a[1], which is argument 1, with argument 0 and returns argument 0 if it is
             // the larger: 5 and 2 give 5, and -3.5 and 7 jump to "no" and give 7. The op at 11
             // covers six instructions up to the branch.
             b.PushLocal(kY).Conv(V, I).PushElement(kSelGlobal, kA).PushLocal(kX).Cmp(kCmpLt, V, V).Bf("no");
             b.PushArg(0).Ret().Label("no").PushArg(1).Ret();
         }},
        {"push.v local j; conv.v.i; push.v global.a[]; push.v local i; conv.v.i; pop.v.v global.a[]",
         {{12, kFuseLocalGlobalElementCopy}, {15, kFuseLocalGlobalStore}},
         [&](CodeBuilder& b) {
             b.PushArg(0).PushI(0).PopElement(kSelGlobal, kA).PushArg(1).PushI(1).PopElement(kSelGlobal, kA);
             b.PushI(1).Conv(I, V).PopLocal(kY).PushI(0).Conv(I, V).PopLocal(kX);
             // Copies a[1] over a[0]. The element overwritten holds argument 0, which is a string
             // in one set, so the store must also release what was there.
             b.PushLocal(kY).Conv(V, I).PushElement(kSelGlobal, kA).PushLocal(kX).Conv(V, I).PopElement(kSelGlobal, kA);
             // Reading a[0] back gives argument 1, so 5 and 2 end in 2; a copy that did not happen
             // would give 5.
             b.PushLocal(kX).Conv(V, I).PushElement(kSelGlobal, kA).Ret();
         }},
        {"push.v local v; push.v local i; conv.v.i; pop.v.v global.a[]",
         {{4, kFuseLocalValueGlobalStore}, {5, kFuseLocalGlobalStore}},
         [&](CodeBuilder& b) {
             b.PushArg(1).PopLocal(kY).PushArg(0).PopLocal(kX);
             // The value's push at 4 starts the longer op. The index push at 5 keeps the form that
             // stores a value already on the stack.
             b.PushLocal(kX).PushLocal(kY).Conv(V, I).PopElement(kSelGlobal, kA);
             b.PushLocal(kY).Conv(V, I).PushElement(kSelGlobal, kA).Ret();
         }},
        {"push.v argument; conv.v.i; pop.v.v / push.v global.a[]",
         {{1, kFuseArgGlobalStore}, {4, kFuseArgGlobalElement}},
         [&](CodeBuilder& b) {
             // The index is converted straight from the argument, without a local in between, and
             // both the store at 1 and the read at 4 have forms for that. With 5 and 2 the element
             // a[2] receives and returns 5.
             b.PushArg(0).PushArg(1).Conv(V, I).PopElement(kSelGlobal, kA);
             b.PushArg(1).Conv(V, I).PushElement(kSelGlobal, kA).Ret();
         }},
        {"x; push.v local b; cmp.v.v; bf",
         {{3, kFuseLocalCmpBranch}},
         [&](CodeBuilder& b) {
             // The left side is on the stack and the right side is the local. The smaller argument
             // comes back: 5 and 2 jump to "no" and give 2, -3.5 and 7 give -3.5.
             b.PushArg(1).PopLocal(kY).PushArg(0).PushLocal(kY).Cmp(kCmpLt, V, V).Bf("no").PushArg(0).Ret();
             b.Label("no").PushArg(1).Ret();
         }},
        // An element read into a local: a[0] = argument 0, a[1] =
        // argument 1, then k = a[0] by a constant index (the constant's own
        // read is the plain-number one) and k = a[1] by a local made int32,
        // k holding a[0] by then.
        {"pushi; push.v local a[]; pop.v.v local",
         {{6, kFuseConstIndexPush}, {7, kFuseLocalElementToLocal}},
         [&](CodeBuilder& b) {
             b.PushArg(0).PushI(0).PopElement(kSelLocal, kA).PushArg(1).PushI(1).PopElement(kSelLocal, kA);
             b.PushI(0).PushElement(kSelLocal, kA).PopLocal(kX).PushLocal(kX).Ret();
         }},
        {"push.v local; conv.v.i; push.v local a[]; pop.v.v local, over a string",
         {{10, kFuseLocalElementToLocal}, {12, kFusePushLocalInt}, {14, kFuseLocalElementToLocal}},
         [&](CodeBuilder& b) {
             b.PushArg(0).PushI(0).PopElement(kSelLocal, kA).PushArg(1).PushI(1).PopElement(kSelLocal, kA);
             b.PushI(1).Conv(I, V).PopLocal(kY).PushI(0).PushElement(kSelLocal, kA).PopLocal(kX);
             // kX holds a[0] when a[1] is read into it. In the string set that means a counted
             // string is overwritten by a real, and the fused op has to release it.
             b.PushLocal(kY).Conv(V, I).PushElement(kSelLocal, kA).PopLocal(kX).PushLocal(kX).Ret();
         }},
    };
    std::vector<std::vector<KXValue>> sets = ArgumentSets();
    for (const Row& row : rows) {
        CodeBuilder b;
        row.code(b);
        std::string ops;
        for (const std::vector<KXValue>& args : sets) {
            // The handlers-only run comes first for each set and is the reference; no expected
            // number is written in the rows, so a mistake shared by all three modes would not show
            // here.
            const Outcome handlers = Play(b, args, VMDecodeMode::HandlersOnly, nullptr);
            for (const VMDecodeMode mode : {VMDecodeMode::Fast, VMDecodeMode::Checked}) {
                // The op listing is wanted only for the fast decode. It is the same for every
                // argument set, since the builder's code does not change between them.
                const Outcome other = Play(b, args, mode, mode == VMDecodeMode::Fast ? &ops : nullptr);
                const std::string what = std::string(row.name) + (mode == VMDecodeMode::Fast ? " fast" : " checked") +
                                         " with " + TextOf(args[0]) + ", " + TextOf(args[1]);
                EXPECT_EQ(other.kind, handlers.kind) << what;
                // The numbers are compared exactly, without a tolerance, so a fast path must do
                // the same arithmetic as the handler and not just come close. A row whose result
                // is NaN would fail, because NaN is not equal to itself.
                EXPECT_EQ(other.number, handlers.number) << what;
                EXPECT_EQ(other.text, handlers.text) << what;
                EXPECT_EQ(other.error, handlers.error) << what;
            }
        }
        // Play's code is gone when it returns, so the ops are read from one more build with the
        // same name and counts.
        std::unique_ptr<CCode> code = b.Build("decode_ops", 4, 2);
        code->codeBuffer->PredecodeAs(VMDecodeMode::Fast);
        for (const Expected& e : row.ops)
            EXPECT_EQ(kOpNames[code->codeBuffer->fastOps[e.at]], std::string(kOpNames[e.op]))
                << row.name << " at " << e.at << ": " << ops;
    }
    // Each play worked on copies, so the original arguments, among them the string, still hold
    // their references until here.
    for (std::vector<KXValue>& args : sets)
        for (KXValue& a : args) KXValue_Release(&a);
}

// Built-ins the loop answers in place of the call (their handlers are
// never run by a decode).
void AnswersSelf(KXValue*, CInstance*, CInstance*, int, KXValue*) {}
// A second empty function and not a shared one: the inline kind is set for a handler, so self and
// null need handlers that can be told apart.
void AnswersNull(KXValue*, CInstance*, CInstance*, int, KXValue*) {}
// Registers a single entry, then marks its handler as one the loop answers itself. The new entry
// is the last in the table, which gives the id to return; the mark must be set before code that
// calls it is decoded.
int RegisterInline(const char* name, BuiltinHandler handler, BuiltinInline kind) {
    const BuiltinTableEntry row[] = {{name, handler, 0}};
    BuiltinFunction_AddTable(row);
    BuiltinFunction_SetInline(handler, kind);
    return BuiltinFunction_Count() - 1;
}

// The object-model sequences: the op each shortest sequence selects, and
// which one wins where a longer one holds too. (What each does on every
// path the object runtime's games play: they need its objects.)
TEST_F(FastOpDecodeTest, ObjectModelSequencesSelectTheirOps) {
    const uint32_t V = kTypeVariable, I = kTypeInt32, D = kTypeDouble, S = kTypeString;
    const int self = RegisterInline("decode_test_self", AnswersSelf, BuiltinInline::kSelf);
    const int null = RegisterInline("decode_test_null", AnswersNull, BuiltinInline::kNull);
    // o.key read or written by a constant key (string 3, or `key`), o the
    // local `object`.
    auto keyRead = [](CodeBuilder& b, int32_t object, uint32_t key = 3) {
        // Four instructions: the key as a constant string, its conversion to a value, the object,
        // then the access that uses up both. The key lies beneath the object, and the rows that
        // write the sequence out keep that order.
        b.PushString(key).Conv(kTypeString, kTypeVariable).PushVar(kSelLocal, object).PushVar(kSelKey, 0);
    };
    auto keyWrite = [](CodeBuilder& b, int32_t object, uint32_t key = 3) {
        // The value to store must already be on the stack, so a row pushes it first and the fused
        // write begins one instruction later.
        b.PushString(key).Conv(kTypeString, kTypeVariable).PushVar(kSelLocal, object).PopVar(kSelKey, 0);
    };
    const Row rows[] = {
        {"push.v local", {{0, kFastPushLocalValue}}, [&](CodeBuilder& b) { b.PushVar(kSelLocal, kX).Ret(); }},
        {"push.s; conv.s.v",
         {{0, kFusePushConstString}, {1, kFastConvStringToVar}},
         [&](CodeBuilder& b) { b.PushString(3).Conv(S, V).Ret(); }},
        {"o.key read",
         {{0, kFuseConstKeyGet}, {2, kFastPushLocalValue}, {3, kFastPushKey}},
         [&](CodeBuilder& b) {
             keyRead(b, kX);
             b.Ret();
         }},
        {"this.key read",
         {{0, kFuseConstKeyGet}, {2, kFastCallInline}},
         [&](CodeBuilder& b) { b.PushString(3).Conv(S, V).Call(self, 0).PushVar(kSelKey, 0).Ret(); }},
        {"arg.key read",
         {{0, kFuseConstKeyGet}, {2, kFastPushArg}},
         [&](CodeBuilder& b) { b.PushString(3).Conv(S, V).PushArg(0).PushVar(kSelKey, 0).Ret(); }},
        {"arg.key write",
         {{1, kFuseConstKeyPut}},
         [&](CodeBuilder& b) { b.PushArg(1).PushString(3).Conv(S, V).PushArg(0).PopVar(kSelKey, 0).PushArg(0).Ret(); }},
        {"o.key write",
         {{1, kFuseConstKeyPut}, {4, kFastPopKey}},
         [&](CodeBuilder& b) {
             b.PushArg(0);
             keyWrite(b, kX);
             b.PushArg(0).Ret();
         }},
        {"o, then o.key read (a method call)",
         {{0, kFuseLocalConstKeyGet}, {1, kFuseConstKeyGet}},
         [&](CodeBuilder& b) {
             // The first push leaves o beneath as the object a method would be called on, and the
             // read takes the same local. That match is what joins all five instructions at 0.
             b.PushVar(kSelLocal, kX);
             keyRead(b, kX);
             b.Popz(V).Ret();
         }},
        {"p, then o.key read",
         {{0, kFastPushLocalValue}, {1, kFuseConstKeyGet}},
         [&](CodeBuilder& b) {
             // The value beneath comes from another local than the one read, so the first push
             // stays single and the fused read starts at 1.
             b.PushVar(kSelLocal, kY);
             keyRead(b, kX);
             b.Popz(V).Ret();
         }},
        {"x = o.key",
         {{0, kFuseConstKeyGetStore}},
         [&](CodeBuilder& b) {
             keyRead(b, kX);
             b.PopLocal(kY).PushArg(0).Ret();
         }},
        {"o = o.key until o is null",
         {{0, kFuseConstKeyWalk}, {5, kFuseLocalInlineBranch}, {7, kFuseCmpObjectsBranch}},
         [&](CodeBuilder& b) {
             b.Label("top");
             keyRead(b, kX);
             // The walk needs three things at once: the value is stored in the local the key was
             // read from, that local is compared with null, and the branch goes back to the first
             // instruction. The parts at 5 and 7 keep the shorter forms.
             b.PopLocal(kX).PushVar(kSelLocal, kX).Call(null, 0).Cmp(kCmpObjNe, V, V).Bt("top").PushArg(0).Ret();
         }},
        {"o.key = o.key + K",
         {{0, kFuseConstKeyAddReal}, {4, kFuseAddReal}, {7, kFuseConstKeyPut}},
         [&](CodeBuilder& b) {
             keyRead(b, kX);
             b.PushDouble(1.5).Conv(D, V).Op(kOpAdd, V, V);
             // Read and write name the same key and the same local, so the whole update is one op
             // at 0. The add at 4 and the write at 7 can still be entered by themselves.
             keyWrite(b, kX);
             b.PushArg(0).Ret();
         }},
        {"o.key = o.other + K",
         {{0, kFuseConstKeyGet}, {4, kFuseAddReal}},
         [&](CodeBuilder& b) {
             // String 4 is read but string 3 is written, so the update cannot be one op and only
             // the read is fused. The constant part at 4 shows that a subtraction selects
             // kFuseAddReal as well.
             keyRead(b, kX, 4);
             b.PushI(2).Conv(I, V).Op(kOpSub, V, V);
             keyWrite(b, kX);
             b.PushArg(0).Ret();
         }},
        {"o.key compared with a constant and the branch",
         {{0, kFuseConstKeyConstCmpBranch}, {4, kFuseConstCmpBranch}, {5, kFuseCmpObjectsBranch}},
         [&](CodeBuilder& b) {
             keyRead(b, kX);
             // Three nested forms are checked: the whole from the key at 0, the constant with its
             // compare at 4, and the compare with its branch at 5.
             b.PushI(0).Cmp(kCmpObjLt, I, V).Bt("end").PushArg(0).Ret().Label("end").PushArg(1).Ret();
         }},
        {"a < o.key and the branch",
         {{1, kFuseConstKeyCmpBranch}},
         [&](CodeBuilder& b) {
             b.PushArg(0);
             keyRead(b, kX);
             b.Cmp(kCmpObjLt, V, V).Bt("end").PushArg(0).Ret().Label("end").PushArg(1).Ret();
         }},
        {"local a < o.key and the branch",
         {{0, kFuseLocalConstKeyCmpBranch}, {1, kFuseConstKeyCmpBranch}},
         [&](CodeBuilder& b) {
             // The left side is a local here and not an argument, so the op can take it in and
             // start at 0; the form from 1 is the one that finds the left side on the stack.
             b.PushVar(kSelLocal, kA);
             keyRead(b, kX);
             b.Cmp(kCmpObjLt, V, V).Bt("end").PushArg(0).Ret().Label("end").PushArg(1).Ret();
         }},
        {"a + o.key",
         {{1, kFuseConstKeyArith}},
         [&](CodeBuilder& b) {
             b.PushArg(0);
             // The last argument 1 of Op marks the object model's arithmetic. Without it add.v.v
             // is the value arithmetic that the kFuseAddReal rows use.
             keyRead(b, kX);
             b.Op(kOpAdd, V, V, 1).Ret();
         }},
        {"o.key + p.key",
         {{0, kFuseConstKeyPairArith}, {4, kFuseConstKeyArith}},
         [&](CodeBuilder& b) {
             keyRead(b, kX);
             keyRead(b, kY);
             // Both operands are fused key reads of four instructions. The second, at 4, has the
             // form that finds its left operand on the stack.
             b.Op(kOpMul, V, V, 1).Ret();
         }},
        {"o.p read",
         {{0, kFuseLocalObjvalGet}, {1, kFastPushObjval}},
         [&](CodeBuilder& b) { b.PushVar(kSelLocal, kX).PushVar(kSelObject, kY).Ret(); }},
        {"o.p write",
         {{1, kFuseLocalObjvalPut}, {2, kFastPopObjval}},
         [&](CodeBuilder& b) { b.PushArg(0).PushVar(kSelLocal, kX).PopVar(kSelObject, kY).PushArg(0).Ret(); }},
        {"x = o.p",
         {{0, kFuseLocalObjvalGetStore}},
         [&](CodeBuilder& b) { b.PushVar(kSelLocal, kX).PushVar(kSelObject, kY).PopLocal(kA).PushArg(0).Ret(); }},
        {"o, then o.p (a method call)",
         {{0, kFuseLocalObjvalMethod}, {1, kFuseLocalObjvalGet}},
         [&](CodeBuilder& b) {
             // The local is pushed twice, once to stay as the object of the call and once for the
             // property read. Since both are kX, the three pushes are one op at 0, with the plain
             // read left at 1.
             b.PushVar(kSelLocal, kX).PushVar(kSelLocal, kX).PushVar(kSelObject, kY).Popz(V).Ret();
         }},
        {"o.p compared with a constant and the branch",
         {{0, kFuseObjvalConstCmpBranch}},
         [&](CodeBuilder& b) {
             // Six instructions up to the branch are wanted as one op, reading the property of a
             // local and comparing it with an int32 constant.
             b.PushVar(kSelLocal, kX).PushVar(kSelObject, kY).PushI(0).Cmp(kCmpObjGe, I, V).Bf("end");
             b.PushArg(0).Ret().Label("end").PushArg(1).Ret();
         }},
        {"a < o.p and the branch",
         {{1, kFuseObjvalCmpBranch}},
         [&](CodeBuilder& b) {
             // The left side is an argument and is pushed by itself, so the fused compare begins
             // at 1.
             b.PushArg(0).PushVar(kSelLocal, kX).PushVar(kSelObject, kY).Cmp(kCmpObjLt, V, V).Bt("end");
             b.PushArg(0).Ret().Label("end").PushArg(1).Ret();
         }},
        {"local a < o.p and the branch",
         {{0, kFuseLocalObjvalCmpBranch}},
         [&](CodeBuilder& b) {
             b.PushVar(kSelLocal, kA).PushVar(kSelLocal, kX).PushVar(kSelObject, kY).Cmp(kCmpObjLt, V, V).Bt("end");
             b.PushArg(0).Ret().Label("end").PushArg(1).Ret();
         }},
        {"a + o.p",
         {{1, kFuseObjvalArith}},
         [&](CodeBuilder& b) {
             b.PushArg(0).PushVar(kSelLocal, kX).PushVar(kSelObject, kY).Op(kOpAdd, V, V, 1).Ret();
         }},
        {"o.p + q.p",
         {{0, kFuseObjvalPairArith}, {2, kFuseObjvalArith}},
         [&](CodeBuilder& b) {
             // The same property is read from two different locals, and the pair is joined with
             // the addition. Entering at 2 finds the first value already on the stack.
             b.PushVar(kSelLocal, kX).PushVar(kSelObject, kY).PushVar(kSelLocal, kA).PushVar(kSelObject, kY);
             b.Op(kOpAdd, V, V, 1).Ret();
         }},
        {"o[k]",
         {{0, kFuseLocalElementGet}},
         [&](CodeBuilder& b) { b.PushVar(kSelLocal, kX).PushVar(kSelLocal, kY).PushVar(kSelKey, 0).Ret(); }},
        {"x = o[k]",
         {{0, kFuseLocalElementGetStore}},
         [&](CodeBuilder& b) {
             b.PushVar(kSelLocal, kX).PushVar(kSelLocal, kY).PushVar(kSelKey, 0).PopLocal(kA).PushArg(0).Ret();
         }},
        {"a - int K",
         {{1, kFuseConstObjArith}, {2, kFastObjArith}},
         [&](CodeBuilder& b) { b.PushArg(0).PushI(3).Op(kOpSub, I, V, 1).Ret(); }},
        {"a * real K",
         {{1, kFuseConstObjArith}, {2, kFastConvRealToVar}},
         [&](CodeBuilder& b) { b.PushArg(0).PushDouble(2.5).Conv(D, V).Op(kOpMul, V, V, 1).Ret(); }},
        {"x = x + int K",
         {{0, kFuseLocalConstObjArith}, {1, kFuseConstObjArith}},
         [&](CodeBuilder& b) { b.PushVar(kSelLocal, kX).PushI(1).Op(kOpAdd, I, V, 1).PopLocal(kX).PushArg(0).Ret(); }},
        {"a + real K (value arithmetic)",
         {{1, kFuseAddReal}},
         [&](CodeBuilder& b) { b.PushArg(0).PushI(2).Conv(I, V).Op(kOpAdd, V, V).Ret(); }},
        {"real K pushed", {{0, kFusePushReal}}, [&](CodeBuilder& b) { b.PushDouble(2.5).Conv(D, V).Ret(); }},
        {"a < b and the branch",
         {{2, kFuseCmpObjectsBranch}},
         [&](CodeBuilder& b) {
             // The object model has compare kinds of its own: kCmpObjLt selects
             // kFuseCmpObjectsBranch here, where kCmpLt in the first test selects kFuseCmpBranch.
             b.PushArg(0).PushArg(1).Cmp(kCmpObjLt, V, V).Bt("end").PushArg(0).Ret().Label("end").PushArg(1).Ret();
         }},
        {"a < b",
         {{2, kFastCmpObjects}},
         [&](CodeBuilder& b) { b.PushArg(0).PushArg(1).Cmp(kCmpObjLt, V, V).Conv(kTypeBool, V).Ret(); }},
        {"a < int K and the branch",
         {{1, kFuseConstCmpBranch}},
         [&](CodeBuilder& b) {
             b.PushArg(0).PushI(3).Cmp(kCmpObjLt, I, V).Bt("end").PushArg(0).Ret().Label("end").PushArg(1).Ret();
         }},
        {"o == null and the branch",
         {{0, kFuseLocalInlineBranch}},
         [&](CodeBuilder& b) {
             // The null built-in is marked as inline, so its call can be taken into the fused
             // compare together with the local before it and the branch behind it.
             b.PushVar(kSelLocal, kX).Call(null, 0).Cmp(kCmpObjEq, V, V).Bt("end");
             b.PushArg(0).Ret().Label("end").PushArg(1).Ret();
         }},
        {"return this", {{0, kFuseInlineRet}}, [&](CodeBuilder& b) { b.Call(self, 0).Ret(); }},
        {"this discarded",
         {{0, kFastCallInline}, {1, kFastPopDiscard}},
         [&](CodeBuilder& b) { b.Call(self, 0).Popz(V).PushArg(0).Ret(); }},
        {"-a", {{1, kFastObjNeg}}, [&](CodeBuilder& b) { b.PushArg(0).Op(kOpNeg, V, V, 1).Ret(); }},
        {"callv.v", {{2, kFastCallValue}}, [&](CodeBuilder& b) { b.PushArg(0).PushArg(1).Op(kOpCallV, V, 0).Ret(); }},
        {"f() with this, f from an enclosing scope",
         {{0, kFuseSelfChainCall}, {1, kFastPushChain}, {2, kFastCallValue}},
         [&](CodeBuilder& b) { b.Call(self, 0).PushVar(kSelLocalChain, kX).Op(kOpCallV, V, 0).Ret(); }},
        {"f() with this, f a local",
         {{0, kFuseSelfLocalCall}},
         [&](CodeBuilder& b) { b.Call(self, 0).PushVar(kSelLocal, kX).Op(kOpCallV, V, 0).Ret(); }},
        // A method called, o a local, an argument or this, its function read
        // by objval or by a constant key (of a local: the text method call,
        // which falls back to it); a call whose this is not the object read
        // stays apart.
        {"o.m()",
         {{0, kFuseObjvalTextCall}, {1, kFuseLocalObjvalGet}},
         [&](CodeBuilder& b) {
             // The object is pushed once as this and once for the method's read, both from kX, and
             // callv follows at once. Together that makes the four instructions one method call.
             b.PushVar(kSelLocal, kX).PushVar(kSelLocal, kX).PushVar(kSelObject, kY).Op(kOpCallV, V, 0).Ret();
         }},
        {"a.m()",
         {{0, kFuseArgMethodCall}},
         [&](CodeBuilder& b) { b.PushArg(1).PushArg(1).PushVar(kSelObject, kY).Op(kOpCallV, V, 0).Ret(); }},
        {"this.m()",
         {{0, kFuseSelfMethodCall}, {1, kFastCallInline}},
         [&](CodeBuilder& b) { b.Call(self, 0).Call(self, 0).PushVar(kSelObject, kY).Op(kOpCallV, V, 0).Ret(); }},
        {"p.m() with o as this",
         {{0, kFastPushLocalValue}, {1, kFuseLocalObjvalGet}},
         [&](CodeBuilder& b) {
             // this comes from kA but the method is read from kX, so the call is not joined: the
             // first push is single and only the property read at 1 is fused.
             b.PushVar(kSelLocal, kA).PushVar(kSelLocal, kX).PushVar(kSelObject, kY).Op(kOpCallV, V, 0).Ret();
         }},
        {"o[\"m\"]()",
         {{0, kFuseConstKeyTextCall}, {1, kFuseConstKeyGet}},
         [&](CodeBuilder& b) {
             // The same call with the method read by a constant string key, which makes six
             // instructions; the key read inside keeps its own op at 1.
             b.PushVar(kSelLocal, kX);
             keyRead(b, kX);
             b.Op(kOpCallV, V, 0).Ret();
         }},
        {"a[\"m\"]()",
         {{0, kFuseArgKeyMethodCall}},
         [&](CodeBuilder& b) {
             // The argument serves both as this and as the object whose key is read. A different
             // argument in one of the two places would be another case, as it is for locals.
             b.PushArg(0).PushString(3).Conv(S, V).PushArg(0).PushVar(kSelKey, 0).Op(kOpCallV, V, 0).Ret();
         }},
        {"this[\"m\"]()",
         {{0, kFuseSelfKeyMethodCall}},
         [&](CodeBuilder& b) {
             // The self built-in is called twice, once for this and once as the object of the key
             // read; both calls are inline ones, so the whole can be fused.
             b.Call(self, 0).PushString(3).Conv(S, V).Call(self, 0).PushVar(kSelKey, 0).Op(kOpCallV, V, 0).Ret();
         }},
        {"f() with null as this: no call of this",
         {{0, kFastCallInline}, {2, kFastCallValue}},
         [&](CodeBuilder& b) { b.Call(null, 0).PushVar(kSelLocal, kX).Op(kOpCallV, V, 0).Ret(); }},
        {"chain x read", {{0, kFastPushChain}}, [&](CodeBuilder& b) { b.PushVar(kSelLocalChain, kX).Ret(); }},
        {"chain x written",
         {{1, kFastPopChain}},
         [&](CodeBuilder& b) { b.PushArg(0).PopVar(kSelLocalChain, kX).PushArg(0).Ret(); }},
        {"x = x + a in a closure",
         {{0, kFuseChainArith}},
         [&](CodeBuilder& b) {
             // The variable read and the variable written are the same one in the enclosing scope,
             // which lets the update be one op. The next row shows that an int32 constant as the
             // other operand selects the same op.
             b.PushVar(kSelLocalChain, kX).PushArg(0).Op(kOpAdd, V, V, 1).PopVar(kSelLocalChain, kX).PushArg(0).Ret();
         }},
        {"x = x + int K in a closure",
         {{0, kFuseChainArith}},
         [&](CodeBuilder& b) {
             b.PushVar(kSelLocalChain, kX).PushI(1).Op(kOpAdd, I, V, 1).PopVar(kSelLocalChain, kX).PushArg(0).Ret();
         }},
        {"x = y + a in a closure",
         {{0, kFastPushChain}},
         [&](CodeBuilder& b) {
             // The read is from kY and the store goes to kX, so the update form does not apply and
             // the first push keeps its single op.
             b.PushVar(kSelLocalChain, kY).PushArg(0).Op(kOpAdd, V, V, 1).PopVar(kSelLocalChain, kX).PushArg(0).Ret();
         }},
        {"s.m(a) with s in an enclosing scope",
         {{1, kFuseChainObjvalTextCall}, {3, kFastPushObjval}},
         [&](CodeBuilder& b) {
             b.PushArg(0).PushVar(kSelLocalChain, kX).PushVar(kSelLocalChain, kX).PushVar(kSelObject, kY);
             // The last argument 1 in the word is the number of arguments of the call, here the
             // value pushed first. The other callv rows build it with Op and pass none.
             b.Word(MakeWord(kOpCallV, V, 0, 1)).Ret();
         }},
        {"s[\"m\"](a) with s in an enclosing scope",
         {{1, kFuseChainConstKeyTextCall}, {2, kFusePushConstString}, {5, kFastPushKey}},
         [&](CodeBuilder& b) {
             // The object is read twice from the enclosing scope around the constant key. The
             // fused call starts at 1, after the argument, and the pieces at 2 and 5 keep their
             // own ops.
             b.PushArg(0).PushVar(kSelLocalChain, kX).PushString(3).Conv(S, V).PushVar(kSelLocalChain, kX);
             b.PushVar(kSelKey, 0).Word(MakeWord(kOpCallV, V, 0, 1)).Ret();
         }},
        {"s.m(a) with this and the method from two variables",
         {{1, kFastPushChain}, {2, kFastPushChain}},
         [&](CodeBuilder& b) {
             // this is read from kX and the object holding the method from kY. They may differ at
             // run time, so both reads stay separate pushes.
             b.PushArg(0).PushVar(kSelLocalChain, kX).PushVar(kSelLocalChain, kY).PushVar(kSelObject, kY);
             b.Word(MakeWord(kOpCallV, V, 0, 1)).Ret();
         }},
    };
    for (const Row& row : rows) {
        CodeBuilder b;
        row.code(b);
        std::unique_ptr<CCode> code = b.Build("decode_ops", 4, 2);
        // The code is decoded but not run, so no object, method or enclosing scope has to exist
        // for these rows; they check the choice of ops and nothing about results.
        code->codeBuffer->PredecodeAs(VMDecodeMode::Fast);
        for (const Expected& e : row.ops)
            EXPECT_EQ(kOpNames[code->codeBuffer->fastOps[e.at]], std::string(kOpNames[e.op]))
                << row.name << " at " << e.at << ": " << OpsOf(*code->codeBuffer);
    }
}

}  // namespace
}  // namespace vmtest::fast_op_decode
