// The run loop's general numeric, argument and instance cases must give
// what the handlers give, in every encoding that reaches them. The same
// tests run again with DRAVIK_HANDLERS_ONLY set (tests/CMakeLists.txt),
// where the handlers alone must give the same answers.
#include <cmath>
#include <limits>

#include "values/instance.h"
#include "values/variables.h"
#include "vm/builtin_variables.h"
#include "vm/builtins/variable_host.h"
#include "vm_fixture.h"

namespace vmtest {
namespace {

constexpr int32_t kI = 100000;
constexpr int32_t kSum = 100001;

using GeneralFastPathTest = BuiltinVariablesVMTest;

// Pushes an operand of a declared type: a double, an int32, or a value
// (a real converted, or an argument of the run).
struct Operand {
    uint32_t type;
    double number;
    int argument = -1;  // a value read from this argument
};
void PushOperand(CodeBuilder& b, const Operand& o) {
    if (o.argument >= 0)
        b.PushArg(o.argument);
    else if (o.type == kTypeDouble)
        b.PushDouble(o.number);
    else if (o.type == kTypeInt32)
        b.PushInt32(static_cast<int32_t>(o.number));
    else
        b.PushDouble(o.number).Conv(kTypeDouble, kTypeVariable);
}
// The result item of a declared pair as a value: a typed result is
// converted (an int32 to a real, a double to a real).
void ResultAsValue(CodeBuilder& b, uint32_t left, uint32_t right) {
    if (left == kTypeVariable || right == kTypeVariable) return;
    b.Conv(left == kTypeInt32 && right == kTypeInt32 ? kTypeInt32 : kTypeDouble, kTypeVariable);
}

TEST_F(GeneralFastPathTest, ArithmeticOfEveryNumericPairGivesTheTypedRules) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        uint8_t op;
        Operand left, right;
        double expected;
    } cases[] = {
        {kOpAdd, {kTypeVariable, 1.5}, {kTypeDouble, 2.25}, 3.75},
        {kOpSub, {kTypeInt32, 10}, {kTypeVariable, 2.5}, 7.5},
        {kOpMul, {kTypeDouble, 1.5}, {kTypeInt32, 3}, 4.5},
        {kOpDiv, {kTypeVariable, 7}, {kTypeInt32, 2}, 3.5},
        {kOpDiv, {kTypeDouble, 1}, {kTypeDouble, 0}, inf},                   // no zero check with a double
        {kOpAdd, {kTypeInt32, 2147483647}, {kTypeInt32, 1}, -2147483648.0},  // int32 wraps
        {kOpMul, {kTypeInt32, 70000}, {kTypeInt32, 70000}, 605032704},
        {kOpSub, {kTypeInt32, -2147483647 - 1}, {kTypeInt32, 1}, 2147483647},
        {kOpDiv, {kTypeInt32, -7}, {kTypeInt32, 2}, -3},  // the handler's truncated quotient
        {kOpSub, {kTypeDouble, 0.5}, {kTypeDouble, 2}, -1.5},
        {kOpMul, {kTypeDouble, -0.5}, {kTypeDouble, 3}, -1.5},
        {kOpAdd, {kTypeDouble, 1e308}, {kTypeDouble, 1e308}, inf},
        {kOpSub, {kTypeInt32, 5}, {kTypeInt32, 7}, -2},
        // A typed constant on the right of each left type, the result as
        // wide as the wider operand.
        {kOpAdd, {kTypeInt32, 3}, {kTypeDouble, 0.25}, 3.25},
        {kOpSub, {kTypeDouble, 5}, {kTypeInt32, 7}, -2},
        {kOpDiv, {kTypeInt32, 7}, {kTypeDouble, 2}, 3.5},
        {kOpMul, {kTypeVariable, 1.5}, {kTypeInt32, -2}, -3},
        // Values that hold no real: the handler decides (an int32 value and
        // a numeric string).
        {kOpAdd, {kTypeVariable, 0, 0}, {kTypeDouble, 0.5}, 41.5},
        {kOpSub, {kTypeVariable, 0, 1}, {kTypeInt32, 1}, 4},
    };
    for (const Case& c : cases) {
        CodeBuilder b;
        PushOperand(b, c.left);
        PushOperand(b, c.right);
        b.Op(c.op, c.right.type, c.left.type);
        ResultAsValue(b, c.left.type, c.right.type);
        b.Ret();
        KXValue got = Run(b, {Int32Value(41), StringValue("5")});
        EXPECT_EQ(KXValue_Kind(&got), VALUE_REAL) << int(c.op) << " " << c.expected;
        EXPECT_EQ(got.val, c.expected) << int(c.op) << " " << c.left.number << " " << c.right.number;
        EXPECT_FALSE(HasError()) << LastMessage();
        KXValue_Release(&got);
    }
}

TEST_F(GeneralFastPathTest, IntegerDivisionByZeroIsStillReported) {
    CodeBuilder b;
    b.PushInt32(7).PushInt32(0).Op(kOpDiv, kTypeInt32, kTypeInt32).Conv(kTypeInt32, kTypeVariable).Ret();
    KXValue got = Run(b);
    KXValue_Release(&got);
    EXPECT_NE(LastMessage().find("DoDiv :: Divide by zero"), std::string::npos) << LastMessage();
}

// Each compare of a numeric pair, alone (its bool returned) and with the
// branch after it (bt and bf), by the epsilon zones; NaN is false for
// every kind.
TEST_F(GeneralFastPathTest, ComparesOfEveryNumericPairDecideAsTheHandler) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        uint32_t kind;
        Operand left, right;
        bool expected;
    } cases[] = {
        {kCmpLt, {kTypeVariable, 1}, {kTypeDouble, 1.5}, true},
        {kCmpEq, {kTypeDouble, 1.000001}, {kTypeVariable, 1}, true},  // within epsilon
        {kCmpEq, {kTypeDouble, 1.0001}, {kTypeVariable, 1}, false},
        {kCmpGe, {kTypeInt32, 3}, {kTypeInt32, 4}, false},
        {kCmpNe, {kTypeInt32, -2147483647 - 1}, {kTypeInt32, 2147483647}, true},
        {kCmpGt, {kTypeInt32, 2}, {kTypeDouble, 1.99}, true},
        {kCmpLe, {kTypeVariable, 2}, {kTypeVariable, 2}, true},
        {kCmpNe, {kTypeVariable, nan}, {kTypeDouble, 0}, false},
        {kCmpEq, {kTypeDouble, nan}, {kTypeDouble, nan}, false},
        {kCmpLe, {kTypeDouble, 2.000001}, {kTypeDouble, 2}, true},  // within epsilon
        {kCmpGt, {kTypeDouble, 2.000001}, {kTypeDouble, 2}, false},
        {kCmpLt, {kTypeInt32, -5}, {kTypeInt32, -4}, true},
        {kCmpEq, {kTypeInt32, 7}, {kTypeInt32, 7}, true},
        // A value holding a string: the handler's compare.
        {kCmpEq, {kTypeVariable, 0, 1}, {kTypeInt32, 5}, true},
    };
    for (const Case& c : cases) {
        for (int form = 0; form < 3; ++form) {  // the bool, bt, bf
            CodeBuilder b;
            PushOperand(b, c.left);
            PushOperand(b, c.right);
            b.Cmp(c.kind, c.right.type, c.left.type);
            if (form == 0) {
                b.Conv(kTypeBool, kTypeVariable).Ret();
            } else {
                form == 1 ? b.Bt("true") : b.Bf("false");
                b.PushI(form == 1 ? 0 : 1).Conv(kTypeInt32, kTypeVariable).Ret();
                b.Label(form == 1 ? "true" : "false").PushI(form == 1 ? 1 : 0).Conv(kTypeInt32, kTypeVariable).Ret();
            }
            KXValue got = Run(b, {Int32Value(41), StringValue("5")});
            EXPECT_EQ(got.val != 0, c.expected) << c.kind << " " << c.left.number << " " << form;
            EXPECT_FALSE(HasError()) << LastMessage();
            KXValue_Release(&got);
        }
    }
}

// A value made a double (conv.v.d) and used in typed arithmetic: a real
// the loop converts itself, any other kind as the handler converts it.
TEST_F(GeneralFastPathTest, ValuesMadeDoublesGiveTheHandlersConversion) {
    const struct {
        int argument;
        double expected;
    } cases[] = {{0, 3.25}, {1, 41.5}, {2, 5.5}};
    for (const auto& c : cases) {
        CodeBuilder b;
        // (Each conversion follows its push, the two as one.)
        b.PushArg(c.argument).Conv(kTypeVariable, kTypeDouble).Conv(kTypeDouble, kTypeVariable).PopLocal(kI);
        b.PushLocal(kI).Conv(kTypeVariable, kTypeDouble).PushDouble(0.5).Op(kOpAdd, kTypeDouble, kTypeDouble);
        b.Conv(kTypeDouble, kTypeVariable).Ret();
        KXValue got = Run(b, {Real(2.75), Int32Value(41), StringValue("5")});
        EXPECT_EQ(KXValue_Kind(&got), VALUE_REAL) << c.argument;
        EXPECT_EQ(got.val, c.expected) << c.argument;
        EXPECT_FALSE(HasError()) << LastMessage();
        KXValue_Release(&got);
    }
}

// Typed results made values and stored in locals (conv.i.v or conv.d.v;
// pop.v.v local), over a number and over a string the local held, and
// arguments made typed (push.v argument; conv.v.i or conv.v.d) of every
// kind: what the handlers store and read.
TEST_F(GeneralFastPathTest, TypedResultsStoredInLocalsAndTypedArgumentsGiveTheHandlersValues) {
    constexpr int32_t kN = 100002, kM = 100003;
    for (const bool overText : {false, true}) {
        CodeBuilder b;
        if (overText)
            for (int32_t local : {kI, kSum, kN, kM}) b.PushArg(2).PopLocal(local);
        b.PushArg(0).Conv(kTypeVariable, kTypeInt32).PushI(7).Op(kOpMul, kTypeInt32, kTypeInt32);
        b.Conv(kTypeInt32, kTypeVariable).PopLocal(kI);  // int(2.75) * 7
        b.PushArg(0).Conv(kTypeVariable, kTypeDouble).PushDouble(0.5).Op(kOpSub, kTypeDouble, kTypeDouble);
        b.Conv(kTypeDouble, kTypeVariable).PopLocal(kSum);  // 2.75 - 0.5
        // A local made typed with a constant, and two locals made typed,
        // the results stored in locals.
        b.PushLocal(kSum).Conv(kTypeVariable, kTypeDouble).PushI(1).Op(kOpAdd, kTypeInt32, kTypeDouble);
        b.Conv(kTypeDouble, kTypeVariable).PopLocal(kN);  // 2.25 + 1
        b.PushLocal(kSum).Conv(kTypeVariable, kTypeDouble).PushLocal(kI).Conv(kTypeVariable, kTypeInt32);
        b.Op(kOpMul, kTypeInt32, kTypeDouble).Conv(kTypeDouble, kTypeVariable).PopLocal(kM);  // 2.25 * 14
        b.PushLocal(kI).PushLocal(kSum).Op(kOpAdd, kTypeVariable, kTypeVariable);
        b.PushLocal(kN).Op(kOpAdd, kTypeVariable, kTypeVariable).PushLocal(kM).Op(kOpAdd, kTypeVariable, kTypeVariable);
        b.PushArg(1).Conv(kTypeVariable, kTypeInt32).Conv(kTypeInt32, kTypeVariable);  // the int32 value's own
        b.Op(kOpAdd, kTypeVariable, kTypeVariable).Ret();
        KXValue got = Run(b, {Real(2.75), Int32Value(41), StringValue("text")});
        EXPECT_EQ(KXValue_Kind(&got), VALUE_REAL) << overText;
        EXPECT_EQ(got.val, 14 + 2.25 + 3.25 + 31.5 + 41) << overText;
        EXPECT_FALSE(HasError()) << LastMessage();
        KXValue_Release(&got);
    }
}

// A local made typed (conv.v.i or conv.v.d) as the right operand of the
// arithmetic after it, the left one an item of each numeric type pushed
// before it (x * 32000 + j, a 2-D element's index): the typed rules; a
// local or a left value that holds no real is the handlers'.
TEST_F(GeneralFastPathTest, TypedLocalAsRightOperandGivesTheTypedRules) {
    struct Case {
        uint8_t op;
        Operand left;
        uint32_t made;  // what the local is made: int32 or double
        double expected;
    } cases[] = {
        {kOpAdd, {kTypeInt32, 64000}, kTypeInt32, 64002},  // the local 2.75 truncated
        {kOpMul, {kTypeInt32, 70000}, kTypeInt32, 140000},
        {kOpSub, {kTypeInt32, -2147483647 - 1}, kTypeInt32, 2147483646},  // int32 wraps
        {kOpSub, {kTypeDouble, 0.5}, kTypeInt32, -1.5},
        {kOpDiv, {kTypeInt32, 11}, kTypeDouble, 4},
        {kOpAdd, {kTypeVariable, 1.5}, kTypeDouble, 4.25},
        {kOpSub, {kTypeVariable, 1.5}, kTypeInt32, -0.5},  // sub.i.v
        {kOpMul, {kTypeVariable, 0, 0}, kTypeInt32, 82},   // an int32 value: the handler's int32
    };
    for (const bool localIsText : {false, true}) {
        for (const Case& c : cases) {
            CodeBuilder b;
            b.PushArg(localIsText ? 2 : 1).PopLocal(kI);
            PushOperand(b, c.left);
            b.PushLocal(kI).Conv(kTypeVariable, c.made).Op(c.op, c.made, c.left.type);
            ResultAsValue(b, c.left.type, c.made);
            b.Ret();
            KXValue got = Run(b, {Int32Value(41), Real(2.75), StringValue("x")});
            if (localIsText) {
                EXPECT_TRUE(HasError()) << int(c.op) << " " << c.left.number;
                ClearErrors();
            } else {
                const double number = KXValue_Kind(&got) == VALUE_INT32 ? got.v32 : got.val;
                EXPECT_EQ(number, c.expected) << int(c.op) << " " << c.left.number;
                EXPECT_FALSE(HasError()) << LastMessage();
            }
            KXValue_Release(&got);
        }
    }
}

// sum = 0; i = 0; do { sum = real(sum) + real(i); i = int(i) + 1 } while
// (int(i) < 10000), every operand typed as a compiler that knows them
// emits it, the test at the bottom (a backward bt past the window's
// 4,096-branch pump) and at the top (bf out, b back).
TEST_F(GeneralFastPathTest, TypedLoopsCountRightTestedAtEitherEnd) {
    for (const bool atTop : {false, true}) {
        CodeBuilder b;
        b.PushI(0).Conv(kTypeInt32, kTypeVariable).PopLocal(kSum);
        b.PushI(0).Conv(kTypeInt32, kTypeVariable).PopLocal(kI);
        auto test = [&b](bool whileTrue, const char* label) {
            b.PushLocal(kI).Conv(kTypeVariable, kTypeInt32).PushInt32(10000).Cmp(kCmpLt, kTypeInt32, kTypeInt32);
            whileTrue ? b.Bt(label) : b.Bf(label);
        };
        b.Label("top");
        if (atTop) test(false, "end");
        b.PushLocal(kSum).Conv(kTypeVariable, kTypeDouble).PushLocal(kI).Conv(kTypeVariable, kTypeDouble);
        b.Op(kOpAdd, kTypeDouble, kTypeDouble).Conv(kTypeDouble, kTypeVariable).PopLocal(kSum);
        b.PushLocal(kI).Conv(kTypeVariable, kTypeInt32).PushI(1).Op(kOpAdd, kTypeInt32, kTypeInt32);
        b.Conv(kTypeInt32, kTypeVariable).PopLocal(kI);
        if (atTop)
            b.B("top");
        else
            test(true, "top");
        b.Label("end").PushLocal(kSum).Ret();
        KXValue got = Run(b);
        EXPECT_EQ(got.val, 49995000.0) << atTop;
        EXPECT_FALSE(HasError()) << LastMessage();
    }
}

// n = 10.25; sum = 0; i = 0; while (i < n) { sum = i + sum; i = i + 0.5 }
// return (sum - i) + int(i), with every local read by push.v local, the
// step a double constant and the test at the top: the loop's fused cases
// in the forms a compiler may give them.
TEST_F(GeneralFastPathTest, TopTestedLoopOfValueReadsAndDoubleStepsCountsRight) {
    constexpr int32_t kN = 100002;
    CodeBuilder b;
    b.PushDouble(10.25).Conv(kTypeDouble, kTypeVariable).PopLocal(kN);
    b.PushI(0).Conv(kTypeInt32, kTypeVariable).PopLocal(kSum);
    b.PushI(0).Conv(kTypeInt32, kTypeVariable).PopLocal(kI);
    b.Label("top").PushVar(kSelLocal, kI).PushVar(kSelLocal, kN).Cmp(kCmpLt, kTypeVariable, kTypeVariable).Bf("end");
    b.PushVar(kSelLocal, kI).PushVar(kSelLocal, kSum).Op(kOpAdd, kTypeVariable, kTypeVariable).PopLocal(kSum);
    b.PushVar(kSelLocal, kI).PushDouble(0.5).Op(kOpAdd, kTypeDouble, kTypeVariable).PopLocal(kI);
    b.B("top").Label("end");
    b.PushVar(kSelLocal, kSum).PushVar(kSelLocal, kI).Op(kOpSub, kTypeVariable, kTypeVariable);
    b.PushVar(kSelLocal, kI).Conv(kTypeVariable, kTypeInt32).Op(kOpAdd, kTypeInt32, kTypeVariable).Ret();
    KXValue got = Run(b);
    EXPECT_EQ(got.val, 104.5);  // (0 + 0.5 + ... + 10) - 10.5 + 10
    EXPECT_FALSE(HasError()) << LastMessage();
    // The same with i holding a string at the start: the handlers' reports.
    CodeBuilder s;
    s.PushArg(0).PopLocal(kI).PushVar(kSelLocal, kI).PushDouble(0.5).Op(kOpSub, kTypeDouble, kTypeVariable).Ret();
    KXValue text = Run(s, {StringValue("abc")});
    KXValue_Release(&text);
    EXPECT_NE(LastMessage().find("DoSub"), std::string::npos) << LastMessage();
}

// The argument variables read alike through every scope that names them:
// the built-in scope, self and other (with or without an instance), and
// the argument array; a missing argument as the handler gives it.
TEST_F(GeneralFastPathTest, ArgumentsReadAlikeThroughEveryScope) {
    const int32_t argument1 = BuiltinVariable_Find("argument1");
    const int32_t argument = BuiltinVariable_Find("argument");
    const int32_t count = BuiltinVariable_Find("argument_count");
    ASSERT_GE(argument1, 0);
    CInstance instance(0.f, 0.f, 100001, -1, false);
    for (CInstance* self : {static_cast<CInstance*>(nullptr), &instance}) {
        for (int32_t selector : {kSelBuiltin, kSelSelf, kSelOther}) {
            // argument1 * 10 + argument[0] + argument_count
            CodeBuilder b;
            b.PushVar(selector, argument1).PushI(10).Conv(kTypeInt32, kTypeVariable);
            b.Op(kOpMul, kTypeVariable, kTypeVariable);
            b.PushI(0)
                .Word(MakeWord(kOpPush, kTypeVariable, 0, static_cast<uint16_t>(selector)))
                .Raw32(static_cast<uint32_t>(argument) | kRefSelectorInWord);
            b.Op(kOpAdd, kTypeVariable, kTypeVariable).PushVar(selector, count);
            b.Op(kOpAdd, kTypeVariable, kTypeVariable).Ret();
            std::unique_ptr<CCode> code = b.Build("arguments", 2);
            KXValue got = RunCode(code.get(), {Real(3), Real(4)}, self);
            EXPECT_EQ(got.val, 45.0) << selector << " " << (self != nullptr);
            // One argument: argument1 is undefined (no report), as the
            // handler reads it.
            CodeBuilder missing;
            missing.PushVar(selector, argument1).Ret();
            std::unique_ptr<CCode> missingCode = missing.Build("missing", 2);
            KXValue none = RunCode(missingCode.get(), {Real(3)}, self);
            EXPECT_EQ(KXValue_Kind(&none), VALUE_UNDEFINED) << selector;
            EXPECT_FALSE(HasError()) << LastMessage();
        }
    }
}

class InstanceFastPathTest : public VMTest {
  protected:
    void SetUp() override {
        VMTest::SetUp();
        Variable_InitTables(0, 4);  // instances get four variable slots
    }
    void TearDown() override {
        Variable_ResetNames();
        VMTest::TearDown();
    }
    // Stores a copy in the instance's variable and gives back value's own
    // reference.
    static void Set(CInstance& instance, KXValue value) {
        Variable_SetOnInstance(&instance, kI, vmop::kNoArrayIndex, &value);
        KXValue_Release(&value);
    }
    KXValue RunAs(const CodeBuilder& b, CInstance* self, CInstance* other) {
        std::unique_ptr<CCode> code = b.Build("instances", 4);
        KXValue result{};
        KXValue_SetUnset(&result);
        VM_Exec(code.get(), self, other, &result, nullptr, 0, nullptr, 0, nullptr);
        if (!Error_State().lastError.empty()) World().errors.push_back(Error_State().lastError);
        return result;
    }
};

// repeat 3 { with (other) x = x + other.x }, then other.x = other.x * 2:
// other's variable read and written in and out of the block.
TEST_F(InstanceFastPathTest, OtherInstanceVariablesReadAndWriteInAndOutOfWith) {
    CInstance self(0.f, 0.f, 100001, -1, false), other(0.f, 0.f, 100002, -1, false);
    Set(self, Real(2));
    Set(other, Real(1));
    CodeBuilder b;
    b.PushI(0).Conv(kTypeInt32, kTypeVariable).PopLocal(kSum);
    b.Label("top").PushLocal(kSum).PushI(3).Cmp(kCmpLt, kTypeInt32, kTypeVariable).Bf("end");
    b.PushI(kSelOther).PushEnv("pop").Label("body");
    b.PushVar(kSelSelf, kI).PushVar(kSelOther, kI).Op(kOpAdd, kTypeVariable, kTypeVariable).PopVar(kSelSelf, kI);
    b.Label("pop").PopEnv("body");
    b.PushLocal(kSum).PushI(1).Op(kOpAdd, kTypeInt32, kTypeVariable).PopLocal(kSum);
    b.B("top").Label("end");
    b.PushVar(kSelOther, kI).PushI(2).Conv(kTypeInt32, kTypeVariable).Op(kOpMul, kTypeVariable, kTypeVariable);
    b.PopVar(kSelOther, kI).PushVar(kSelOther, kI).Ret();
    KXValue got = RunAs(b, &self, &other);
    EXPECT_EQ(got.val, 14.0);  // (1 + 3 * 2) * 2
    EXPECT_FALSE(HasError()) << LastMessage();
    // A string in other's variable goes through the handlers (kept, not
    // counted twice), and no other instance at all is the handler's report.
    Set(other, StringValue("s"));
    CodeBuilder s;
    s.PushVar(kSelOther, kI).PopVar(kSelOther, kI).PushVar(kSelOther, kI).Ret();
    KXValue text = RunAs(s, &self, &other);
    EXPECT_EQ(TextOf(text), "s");
    KXValue_Release(&text);
    KXValue none = RunAs(s, &self, nullptr);
    KXValue_Release(&none);
    EXPECT_TRUE(HasError());
}

// a[i] read back from a local and from self, after element stores: the
// numbers, and an element never written or past the array reported as the
// handler reports it.
TEST_F(InstanceFastPathTest, IndexedReadsOfLocalsAndSelfGiveTheElements) {
    CInstance self(0.f, 0.f, 100001, -1, false);
    for (uint16_t selector : {uint16_t{0xFFF9}, uint16_t{0xFFFF}}) {
        auto element = [&](CodeBuilder& b, int16_t at) -> CodeBuilder& {
            return b.PushI(at)
                .Word(MakeWord(kOpPush, kTypeVariable, 0, selector))
                .Raw32(static_cast<uint32_t>(kSum) | kRefSelectorInWord);
        };
        auto store = [&](CodeBuilder& b, int16_t at, double value) -> CodeBuilder& {
            return b.PushDouble(value)
                .Conv(kTypeDouble, kTypeVariable)
                .PushI(at)
                .Word(MakeWord(kOpPop, kTypeVariable, kTypeVariable, selector))
                .Raw32(static_cast<uint32_t>(kSum) | kRefSelectorInWord);
        };
        CodeBuilder b;
        store(b, 3, 1.5);
        store(b, 32000 + 1, 2.5);  // row 1, column 1
        element(b, 3);
        element(b, 32000 + 1).Op(kOpAdd, kTypeVariable, kTypeVariable).Ret();
        KXValue got = RunAs(b, &self, &self);
        EXPECT_EQ(got.val, 4.0) << selector;
        EXPECT_FALSE(HasError()) << LastMessage();
        for (int16_t outside : {int16_t{9}, int16_t{-1}}) {
            CodeBuilder c;
            store(c, 3, 1.5);
            element(c, outside).Ret();
            KXValue none = RunAs(c, &self, &self);
            KXValue_Release(&none);
            EXPECT_TRUE(HasError()) << selector << " " << outside;
            ClearErrors();
        }
    }
}

}  // namespace
}  // namespace vmtest
