// Which fast op the pre-decoder gives the shortest sequence that selects
// it, and that the run loop's case for it gives what the handlers alone
// give, on its plain path and on the ones that fall back.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "vm/vm_internal.h"
#include "vm_fixture.h"

// Its own namespace: the batched build compiles it beside other vm tests
// whose file-local names (kX, kY...) are the same.
namespace vmtest::fast_op_decode {
namespace {

constexpr int32_t kX = 100000;
constexpr int32_t kY = 100001;
constexpr int32_t kA = 100002;

#define DRAVIK_FAST_OP_TEXT(name, label, bytes, length, fallback) #name,
constexpr const char* kOpNames[] = {DRAVIK_FAST_OPS(DRAVIK_FAST_OP_TEXT)};
#undef DRAVIK_FAST_OP_TEXT

std::string OpsOf(const VMBuffer& buffer) {
    std::string out;
    for (int32_t i = 0; i < buffer.instructionCount; ++i)
        out += std::to_string(i) + ":" + kOpNames[buffer.fastOps[i]] + " ";
    return out;
}

struct Outcome {
    uint32_t kind = VALUE_UNSET;
    double number = 0;
    std::string text;
    std::string error;
};

struct Expected {
    int32_t at;  // an instruction
    uint8_t op;  // the op it starts
};

struct Row {
    const char* name;
    std::vector<Expected> ops;
    std::function<void(CodeBuilder&)> code;
};

class FastOpDecodeTest : public VMTest {
  protected:
    // Runs the code decoded one way: the pre-decoder's ops, every
    // instruction through its handler, or through the checked handler.
    Outcome Play(const CodeBuilder& b, const std::vector<KXValue>& args, VMDecodeMode mode, std::string* ops) {
        std::unique_ptr<CCode> code = b.Build("decode_test", 4, 2);
        VMBuffer& buffer = *code->codeBuffer;
        buffer.PredecodeAs(mode);
        if (ops) *ops = OpsOf(buffer);
        std::vector<KXValue> copies;
        for (const KXValue& a : args) {
            KXValue c{};
            KXValue_CopyInto(&c, &a);
            copies.push_back(c);
        }
        ClearErrors();
        KXValue result = RunCode(code.get(), copies);
        Outcome out;
        out.kind = KXValue_Kind(&result);
        if (out.kind == VALUE_REAL || out.kind == VALUE_BOOL) out.number = result.val;
        if (out.kind == VALUE_INT32) out.number = result.v32;
        if (out.kind == VALUE_INT64) out.number = static_cast<double>(result.v64);
        if (out.kind == VALUE_STRING) out.text = TextOf(result);
        out.error = LastMessage();
        KXValue_Release(&result);
        return out;
    }
};

// Argument sets every row runs with: reals (the plain cases), and an int32,
// an int64 and a string in the first argument (their fallbacks).
std::vector<std::vector<KXValue>> ArgumentSets() {
    return {
        {Real(5), Real(2)},
        {Real(-3.5), Real(7)},
        {Int32Value(5), Real(2)},
        {Int64Value(1ll << 40), Real(2)},
        {StringValue("text"), Real(2)},
    };
}

TEST_F(FastOpDecodeTest, EachSequenceSelectsItsOpAndAgreesWithTheHandlers) {
    const uint32_t V = kTypeVariable, I = kTypeInt32, D = kTypeDouble;
    const Row rows[] = {
        {"push.v arg; push.v arg; mul.v.v; ret.v",
         {{0, kFastPushArg}, {2, kFastArith}, {3, kFastRet}},
         [&](CodeBuilder& b) { b.PushArg(0).PushArg(1).Op(kOpMul, V, V).Ret(); }},
        {"add.v.v", {{2, kFastAddVV}}, [&](CodeBuilder& b) { b.PushArg(0).PushArg(1).Op(kOpAdd, V, V).Ret(); }},
        {"sub.v.v", {{2, kFastSubVV}}, [&](CodeBuilder& b) { b.PushArg(0).PushArg(1).Op(kOpSub, V, V).Ret(); }},
        {"pop.v.v local; push.v local",
         {{1, kFastPopLocal}, {2, kFastPushLocal}},
         [&](CodeBuilder& b) { b.PushArg(0).PopLocal(kX).PushLocal(kX).Ret(); }},
        {"cmp.v.v; conv.b.v",
         {{2, kFastCmpVV}, {3, kFastConvBoolToVar}},
         [&](CodeBuilder& b) { b.PushArg(0).PushArg(1).Cmp(kCmpGe, V, V).Conv(kTypeBool, V).Ret(); }},
        {"cmp.v.v; bt / pushi; conv.i.v",
         {{2, kFuseCmpBranch}, {3, kFastBranchTrue}, {4, kFusePushReal}},
         [&](CodeBuilder& b) {
             b.PushArg(0).PushArg(1).Cmp(kCmpLt, V, V).Bt("yes").PushI(0).Conv(I, V).Ret();
             b.Label("yes").PushI(1).Conv(I, V).Ret();
         }},
        {"cmp.d.d; bf",
         {{4, kFuseCmpBranch}, {5, kFastBranchFalse}},
         [&](CodeBuilder& b) {
             b.PushArg(0).Conv(V, D).PushArg(1).Conv(V, D).Cmp(kCmpLt, D, D).Bf("no").PushArg(0).Ret();
             b.Label("no").PushArg(1).Ret();
         }},
        {"cmp.d.d",
         {{4, kFastCmp}},
         [&](CodeBuilder& b) {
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
             b.PushArg(0).PopLocal(kX).PushLocal(kX).PushI(3).Op(kOpAdd, I, V).PopLocal(kY).PushLocal(kY).Ret();
         }},
        {"push local; push local; sub.v.v; pop local",
         {{4, kFuseLocalLocalArith}},
         [&](CodeBuilder& b) {
             b.PushArg(0).PopLocal(kX).PushArg(1).PopLocal(kY);
             b.PushLocal(kX).PushLocal(kY).Op(kOpSub, V, V).PopLocal(kA).PushLocal(kA).Ret();
         }},
        {"push local; pushi; cmp.i.v; bt",
         {{2, kFuseLocalImmBranch}},
         [&](CodeBuilder& b) {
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
             b.PushArg(0).PopLocal(kX).PushArg(1).PopLocal(kY).PushLocal(kX).PushLocal(kY).Cmp(kCmpLe, V, V).Bt("yes");
             b.PushI(0).Conv(I, V).Ret().Label("yes").PushI(1).Conv(I, V).Ret();
         }},
        {"push local; push local; add.v.v",
         {{4, kFuseLocalLocalPush}},
         [&](CodeBuilder& b) {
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
             b.PushArg(0).PushArg(1).Op(kOpMul, V, V).PushI(3).Cmp(kCmpGt, I, V).Bt("yes");
             b.PushI(0).Conv(I, V).Ret().Label("yes").PushI(1).Conv(I, V).Ret();
         }},
        {"conv.i.v; pop local",
         {{2, kFuseConvPopLocal}},
         [&](CodeBuilder& b) { b.PushArg(0).Conv(V, I).Conv(I, V).PopLocal(kX).PushLocal(kX).Ret(); }},
        {"push local; conv.v.i; pushi; mul.i.i",
         {{2, kFuseTypedLocalImmArith}},
         [&](CodeBuilder& b) {
             b.PushArg(0).PopLocal(kX).PushLocal(kX).Conv(V, I).PushI(3).Op(kOpMul, I, I).Conv(I, V).Ret();
         }},
        {"push local; conv.v.d; pushi; cmp; bt",
         {{2, kFuseTypedLocalImmBranch}},
         [&](CodeBuilder& b) {
             b.PushArg(0).PopLocal(kX).PushLocal(kX).Conv(V, D).PushI(3).Cmp(kCmpLt, I, D).Bt("yes");
             b.PushI(0).Conv(I, V).Ret().Label("yes").PushI(1).Conv(I, V).Ret();
         }},
        {"two locals made int32 and added",
         {{4, kFuseTypedLocalLocalArith}},
         [&](CodeBuilder& b) {
             b.PushArg(0).PopLocal(kX).PushArg(1).PopLocal(kY);
             b.PushLocal(kX).Conv(V, I).PushLocal(kY).Conv(V, I).Op(kOpAdd, I, I).Conv(I, V).Ret();
         }},
        {"a loop's step and its test: push local; pushi; add.i.v; pop local; push local; pushi; cmp.i.v; bt",
         {{2, kFuseLocalStepBranch}},
         [&](CodeBuilder& b) {
             b.PushArg(0).PopLocal(kX).Label("top").PushLocal(kX).PushI(1).Op(kOpAdd, I, V).PopLocal(kX);
             b.PushLocal(kX).PushI(9).Cmp(kCmpLt, I, V).Bt("top").PushLocal(kX).Ret();
         }},
        {"a loop tested at its top: the step and the jump back",
         {{2, kFuseLocalImmBranch}, {6, kFuseLocalStepJump}},
         [&](CodeBuilder& b) {
             b.PushArg(0).PopLocal(kX).Label("test").PushLocal(kX).PushI(9).Cmp(kCmpLt, I, V).Bf("end");
             b.PushLocal(kX).PushI(1).Op(kOpAdd, I, V).PopLocal(kX).B("test").Label("end").PushLocal(kX).Ret();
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
             b.PushArg(0).PopLocal(kX).PushLocal(kX).Conv(V, I).PushI(3).Op(kOpMod, I, I).Conv(I, V).Ret();
         }},
        {"push local; conv.v.i; push.i -1; mod.i.i",
         {{2, kFuseTypedLocalImmMod}},
         [&](CodeBuilder& b) {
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
             b.PushArg(0).PopLocal(kX).PushLocal(kX).Conv(V, I).PushDouble(-1.5).Op(kOpMod, D, I).Conv(D, V).Ret();
         }},
        {"push local; conv.v.d; pushi; mod.i.d",
         {{2, kFuseTypedLocalImmMod}},
         [&](CodeBuilder& b) {
             b.PushArg(0).PopLocal(kX).PushLocal(kX).Conv(V, D).PushI(-4).Op(kOpMod, I, D).Conv(D, V).Ret();
         }},
        {"typed mod by 0 is the handler's report",
         {{2, kFusePushLocalInt}},
         [&](CodeBuilder& b) {
             b.PushArg(0).PopLocal(kX).PushLocal(kX).Conv(V, I).PushI(0).Op(kOpMod, I, I).Conv(I, V).Ret();
         }},
        {"typed mod by a double near 0 is the handler's report",
         {{2, kFusePushLocalReal}},
         [&](CodeBuilder& b) {
             b.PushArg(0).PopLocal(kX).PushLocal(kX).Conv(V, D).PushDouble(1e-12).Op(kOpMod, D, D).Conv(D, V).Ret();
         }},
        {"an item times a local made int32",
         {{3, kFuseArithTypedLocal}},
         [&](CodeBuilder& b) {
             b.PushArg(1).PopLocal(kY).PushI(7).PushLocal(kY).Conv(V, I).Op(kOpMul, I, I).Conv(I, V).Ret();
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
             b.PushLocal(kY).Conv(V, I).PushElement(kSelLocal, kA).PopLocal(kX).PushLocal(kX).Ret();
         }},
    };
    std::vector<std::vector<KXValue>> sets = ArgumentSets();
    for (const Row& row : rows) {
        CodeBuilder b;
        row.code(b);
        std::string ops;
        for (const std::vector<KXValue>& args : sets) {
            const Outcome handlers = Play(b, args, VMDecodeMode::HandlersOnly, nullptr);
            for (const VMDecodeMode mode : {VMDecodeMode::Fast, VMDecodeMode::Checked}) {
                const Outcome other = Play(b, args, mode, mode == VMDecodeMode::Fast ? &ops : nullptr);
                const std::string what = std::string(row.name) + (mode == VMDecodeMode::Fast ? " fast" : " checked") +
                                         " with " + TextOf(args[0]) + ", " + TextOf(args[1]);
                EXPECT_EQ(other.kind, handlers.kind) << what;
                EXPECT_EQ(other.number, handlers.number) << what;
                EXPECT_EQ(other.text, handlers.text) << what;
                EXPECT_EQ(other.error, handlers.error) << what;
            }
        }
        std::unique_ptr<CCode> code = b.Build("decode_ops", 4, 2);
        code->codeBuffer->PredecodeAs(VMDecodeMode::Fast);
        for (const Expected& e : row.ops)
            EXPECT_EQ(kOpNames[code->codeBuffer->fastOps[e.at]], std::string(kOpNames[e.op]))
                << row.name << " at " << e.at << ": " << ops;
    }
    for (std::vector<KXValue>& args : sets)
        for (KXValue& a : args) KXValue_Release(&a);
}

}  // namespace
}  // namespace vmtest::fast_op_decode
