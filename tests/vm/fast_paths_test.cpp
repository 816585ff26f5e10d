// The run loop's own cases and the sequences fused at pre-decode time must
// give what the handlers give: plain reals take the short way, every other
// value (and every report) still goes through the handler.
#include <cmath>
#include <cstring>

#include "app/entry.h"
#include "platform/threads.h"
#include "platform/window.h"
#include "values/instance.h"
#include "values/variables.h"
#include "vm_fixture.h"

namespace vmtest {
namespace {

constexpr int32_t kX = 100000;
constexpr int32_t kY = 100001;
constexpr int32_t kZ = 100002;

class FastPathTest : public VMTest {};

struct Value {
    uint32_t kind;
    double real;
    int64_t integer;
};

Value Read(const KXValue& v) {
    Value out{KXValue_Kind(&v), 0, 0};
    if (out.kind == VALUE_REAL || out.kind == VALUE_BOOL) out.real = v.val;
    if (out.kind == VALUE_INT32) out.integer = v.v32;
    if (out.kind == VALUE_INT64) out.integer = v.v64;
    return out;
}

// x = arg0; x = x + 2 (fused: push.v local, pushi, add.i.v, pop.v.v local);
// z = arg0; y = x - z (fused local/local); x keeps the kind the handler
// gives it, y is 2 for every kind.
TEST_F(FastPathTest, FusedLocalArithmeticKeepsEachKindsRules) {
    KXValue boolean = Real(1);
    boolean.kind = VALUE_BOOL;
    struct Case {
        KXValue start{};
        uint32_t kind;
        double expected;
    } cases[] = {
        {Real(5.5), VALUE_REAL, 7.5},
        {Int32Value(5), VALUE_INT32, 7},
        {Int64Value(1ll << 40), VALUE_INT64, static_cast<double>((1ll << 40) + 2)},
        {boolean, VALUE_REAL, 3},
    };
    for (Case& c : cases) {
        CodeBuilder b;
        b.PushArg(0)
            .PopLocal(kX)
            .PushArg(0)
            .PopLocal(kZ)
            .PushLocal(kX)
            .PushI(2)
            .Op(kOpAdd, kTypeInt32, kTypeVariable)
            .PopLocal(kX)
            .PushLocal(kX)
            .PushLocal(kZ)
            .Op(kOpSub, kTypeVariable, kTypeVariable)
            .PopLocal(kY);
        CodeBuilder x = b, y = b;
        x.PushLocal(kX).Ret();
        y.PushLocal(kY).Ret();
        Value gotX = Read(Run(x, {c.start}));
        EXPECT_EQ(gotX.kind, c.kind) << c.expected;
        EXPECT_EQ(gotX.kind == VALUE_REAL ? gotX.real : static_cast<double>(gotX.integer), c.expected);
        Value gotY = Read(Run(y, {c.start}));
        EXPECT_EQ(gotY.kind == VALUE_REAL ? gotY.real : static_cast<double>(gotY.integer), 2.0) << c.expected;
        EXPECT_FALSE(HasError()) << LastMessage();
    }
}

TEST_F(FastPathTest, FusedSequenceOverAStringStillReportsThroughTheHandler) {
    CodeBuilder b;
    b.PushArg(0)
        .PopLocal(kX)
        .PushLocal(kX)
        .PushI(2)
        .Op(kOpAdd, kTypeInt32, kTypeVariable)
        .PopLocal(kX)
        .PushI(0)
        .Conv(kTypeInt32, kTypeVariable)
        .Ret();
    KXValue result = Run(b, {StringValue("text")});
    KXValue_Release(&result);
    EXPECT_TRUE(HasError());
}

TEST_F(FastPathTest, UnsetLocalInAFusedCompareIsReported) {
    CodeBuilder b;
    b.PushLocal(kX)
        .PushI(3)
        .Cmp(kCmpLt, kTypeInt32, kTypeVariable)
        .Bt("end")
        .Label("end")
        .PushI(0)
        .Conv(kTypeInt32, kTypeVariable)
        .Ret();
    Run(b);
    EXPECT_NE(LastMessage().find("not set before reading it"), std::string::npos) << LastMessage();
}

// for (i = 0; i < n; i += 1) sum += i, with the loop test as bf of "<" or
// bt of ">=": both the taken and the falling-through branch paths.
TEST_F(FastPathTest, FusedLoopsCountLikeTheUnfusedInstructions) {
    for (bool branchIfTrue : {false, true}) {
        CodeBuilder b;
        b.PushI(0)
            .Conv(kTypeInt32, kTypeVariable)
            .PopLocal(kX)
            .PushI(0)
            .Conv(kTypeInt32, kTypeVariable)
            .PopLocal(kY)
            .Label("test");
        if (branchIfTrue)
            b.PushLocal(kY).PushInt32(1000).Cmp(kCmpGe, kTypeInt32, kTypeVariable).Bt("done");
        else
            b.PushLocal(kY).PushInt32(1000).Cmp(kCmpLt, kTypeInt32, kTypeVariable).Bf("done");
        b.PushLocal(kX)
            .PushLocal(kY)
            .Op(kOpAdd, kTypeVariable, kTypeVariable)
            .PopLocal(kX)
            .PushLocal(kY)
            .PushI(1)
            .Op(kOpAdd, kTypeInt32, kTypeVariable)
            .PopLocal(kY)
            .B("test")
            .Label("done")
            .PushLocal(kX)
            .Ret();
        Value got = Read(Run(b));
        EXPECT_EQ(got.kind, static_cast<uint32_t>(VALUE_REAL));
        EXPECT_EQ(got.real, 999.0 * 1000 / 2) << branchIfTrue;
        EXPECT_FALSE(HasError()) << LastMessage();
    }
}

// x += 1; y += 10; if (<tested> < limit) repeat: the step of y and the
// test after it run as one case, which must test the local the test names
// (the one just stepped or another) and its value after the step; an int32
// in the tested local falls back to the test's own case.
TEST_F(FastPathTest, LoopStepFollowedByItsTestTestsTheNamedLocal) {
    struct Case {
        int32_t tested;
        int32_t limit;
        KXValue start;  // x's first value
        double y;
    } cases[] = {
        {kX, 5, Real(0), 50},         // the test reads the other local
        {kY, 30, Real(0), 30},        // the test reads the local just stepped
        {kX, 5, Int32Value(0), 50},   // x an int32: the test's own case
        {kY, 35, Int32Value(0), 40},  // the stepped value as the test sees it
    };
    for (Case& c : cases) {
        CodeBuilder b;
        b.PushArg(0)
            .PopLocal(kX)
            .PushI(0)
            .Conv(kTypeInt32, kTypeVariable)
            .PopLocal(kY)
            .Label("top")
            .PushLocal(kX)
            .PushI(1)
            .Op(kOpAdd, kTypeInt32, kTypeVariable)
            .PopLocal(kX)
            .PushLocal(kY)
            .PushI(10)
            .Op(kOpAdd, kTypeInt32, kTypeVariable)
            .PopLocal(kY)
            .PushLocal(c.tested)
            .PushI(static_cast<int16_t>(c.limit))
            .Cmp(kCmpLt, kTypeInt32, kTypeVariable)
            .Bt("top")
            .PushLocal(kY)
            .Ret();
        Value got = Read(Run(b, {c.start}));
        EXPECT_EQ(got.real, c.y) << c.tested << " " << c.limit;
        EXPECT_FALSE(HasError()) << LastMessage();
    }
}

// do { c = a +/- b; s = f + k } while (s <cmp> limit): a loop whose body is
// the arithmetic of two locals, closed by its step and test, runs without
// dispatch; every local it touches may be any of the others. The model
// runs the same loop in doubles; each local and the branches counted must
// agree, from a count just short of the 4,096th branch (the messages'
// pump). A local that is no real makes the body its own case's.
TEST_F(FastPathTest, LoopsOfLocalArithmeticEndWithTheLocalsTheModelGives) {
    constexpr int32_t kLocals[4] = {kX, kY, kZ, 100003};
    struct Case {
        int a, b, c;
        bool subtract;
        int from, stepped;
        int16_t k, limit;
        uint32_t cmp;
        bool branchTrue;
        bool int32Start = false;  // local 3 starts as an int32
    } cases[] = {
        {0, 1, 0, false, 1, 1, 1, 5000, kCmpLt, true},  // sum = sum + i; i += 1
        {0, 1, 0, true, 1, 1, 1, 300, kCmpGe, false},   // sum = sum - i, a bf
        {0, 1, 1, false, 1, 1, 1, 9000, kCmpLt, true},  // the body writes the stepped local
        {2, 3, 2, false, 2, 1, 1, 3000, kCmpLe, true},  // the step reads what the body wrote
        {1, 1, 0, false, 1, 1, -1, -50, kCmpGt, true},  // a = b, counting down
        {0, 3, 0, false, 1, 1, 1, 100, kCmpLt, true, true},
    };
    auto holds = [](uint32_t cmp, double l, double r) {
        return cmp == kCmpLt ? l < r : cmp == kCmpLe ? l <= r : cmp == kCmpGe ? l >= r : l > r;
    };
    for (const Case& c : cases) {
        const double start[4] = {0, 0, 5, 1};
        double model[4] = {start[0], start[1], start[2], start[3]};
        uint32_t branches = 0;
        do {
            model[c.c] = c.subtract ? model[c.a] - model[c.b] : model[c.a] + model[c.b];
            model[c.stepped] = model[c.from] + c.k;
            ++branches;
        } while (holds(c.cmp, model[c.stepped], c.limit) == c.branchTrue);
        for (int which = 0; which < 4; ++which) {
            CodeBuilder b;
            for (int l = 0; l < 3; ++l) b.PushDouble(start[l]).Conv(kTypeDouble, kTypeVariable).PopLocal(kLocals[l]);
            b.PushArg(0).PopLocal(kLocals[3]);
            b.Label("body")
                .PushLocal(kLocals[c.a])
                .PushLocal(kLocals[c.b])
                .Op(c.subtract ? kOpSub : kOpAdd, kTypeVariable, kTypeVariable)
                .PopLocal(kLocals[c.c])
                .PushLocal(kLocals[c.from])
                .PushI(c.k)
                .Op(kOpAdd, kTypeInt32, kTypeVariable)
                .PopLocal(kLocals[c.stepped])
                .PushLocal(kLocals[c.stepped])
                .PushI(c.limit)
                .Cmp(c.cmp, kTypeInt32, kTypeVariable);
            if (c.branchTrue)
                b.Bt("body");
            else
                b.Bf("body");
            b.PushLocal(kLocals[which]).Ret();
            g_BranchCounter = 4000;
            const Value got = Read(Run(b, {c.int32Start ? Int32Value(1) : Real(1)}));
            EXPECT_FALSE(HasError()) << LastMessage();
            const double number = got.kind == VALUE_INT32 ? static_cast<double>(got.integer) : got.real;
            EXPECT_EQ(number, model[which]) << c.a << c.b << c.c << c.stepped << " local " << which;
            EXPECT_EQ(g_BranchCounter, 4000 + branches) << c.a << c.b << c.c << c.stepped;
        }
    }
}

// if (arg0 < 2) return 1 else return 2, over reals and a string argument.
TEST_F(FastPathTest, FusedArgumentCompareBranchesBothWays) {
    CodeBuilder b;
    b.PushArg(0)
        .PushI(2)
        .Cmp(kCmpLt, kTypeInt32, kTypeVariable)
        .Bf("big")
        .PushI(1)
        .Conv(kTypeInt32, kTypeVariable)
        .Ret()
        .Label("big")
        .PushI(2)
        .Conv(kTypeInt32, kTypeVariable)
        .Ret();
    EXPECT_EQ(Read(Run(b, {Real(1.5)})).real, 1.0);
    EXPECT_EQ(Read(Run(b, {Real(2)})).real, 2.0);
    EXPECT_FALSE(HasError()) << LastMessage();
    KXValue result = Run(b, {StringValue("text")});
    KXValue_Release(&result);
    EXPECT_TRUE(HasError());
}

// A jump into the middle of a fused sequence runs only the rest of it.
TEST_F(FastPathTest, JumpIntoAFusedSequenceRunsItsTail) {
    CodeBuilder b;
    b.PushI(10)
        .Conv(kTypeInt32, kTypeVariable)
        .PopLocal(kX)
        .PushLocal(kX)
        .PushI(5)
        .B("middle")
        .PushLocal(kX)
        .PushI(1)
        .Label("middle")
        .Op(kOpSub, kTypeInt32, kTypeVariable)
        .PopLocal(kX)
        .PushLocal(kX)
        .Ret();
    Value got = Read(Run(b));
    EXPECT_EQ(got.real, 5.0);
}

// Argument arithmetic and compares (fused with the argument push) over
// values that are not reals, and a missing argument.
TEST_F(FastPathTest, FusedArgumentSequencesFallBackForOtherValues) {
    CodeBuilder b;
    b.PushArg(0).PushI(1).Op(kOpSub, kTypeInt32, kTypeVariable).Ret();
    EXPECT_EQ(Read(Run(b, {Real(3)})).real, 2.0);
    Value i32 = Read(Run(b, {Int32Value(3)}));
    EXPECT_EQ(i32.kind, static_cast<uint32_t>(VALUE_INT32));
    EXPECT_EQ(i32.integer, 2);

    CodeBuilder missing;
    missing.PushArg(3).Ret();
    EXPECT_EQ(Read(Run(missing, {Real(1)})).kind, static_cast<uint32_t>(VALUE_UNDEFINED));
}

// s = s + "ab" grows the local's own string in place; a string another
// variable shares is never changed under it.
TEST_F(FastPathTest, AppendingToALocalStringLeavesSharedCopiesAlone) {
    const uint32_t empty = AddString("");
    const uint32_t ab = AddString("ab");
    for (bool shared : {false, true}) {
        CodeBuilder b;
        b.PushString(empty).Conv(kTypeString, kTypeVariable).PopLocal(kX);
        for (int i = 0; i < 3; ++i) {
            b.PushLocal(kX).PushString(ab).Op(kOpAdd, kTypeString, kTypeVariable).PopLocal(kX);
            if (shared && i == 1) b.PushLocal(kX).PopLocal(kY);
        }
        if (shared)
            b.PushLocal(kY).Ret();
        else
            b.PushLocal(kX).Ret();
        KXValue result = Run(b);
        EXPECT_EQ(TextOf(result), shared ? "abab" : "ababab");
        KXValue_Release(&result);
    }
    // y = x + "ab" leaves x as it was.
    CodeBuilder other;
    other.PushString(ab)
        .Conv(kTypeString, kTypeVariable)
        .PopLocal(kX)
        .PushLocal(kX)
        .PushString(ab)
        .Op(kOpAdd, kTypeString, kTypeVariable)
        .PopLocal(kY)
        .PushLocal(kX)
        .Ret();
    KXValue result = Run(other);
    EXPECT_EQ(TextOf(result), "ab");
    KXValue_Release(&result);
}

// A string constant is one shared record: a local that took it and is
// appended to gets a new string, and later pushes of the constant (in this
// run and the next) still give its own text.
TEST_F(FastPathTest, AppendingToALocalHoldingAConstantLeavesTheConstantAlone) {
    const uint32_t ab = AddString("ab");
    const uint32_t cd = AddString("cd");
    CodeBuilder b;
    b.PushString(ab).Conv(kTypeString, kTypeVariable).PopLocal(kX);
    b.PushLocal(kX).PushString(cd).Op(kOpAdd, kTypeString, kTypeVariable).PopLocal(kX);
    b.PushLocal(kX).PushString(ab).Op(kOpAdd, kTypeString, kTypeVariable).Ret();
    for (int run = 0; run < 2; ++run) {
        KXValue result = Run(b);
        EXPECT_EQ(TextOf(result), "abcdab");
        KXValue_Release(&result);
    }
}

// local[i] = value with the index (int32) on top of the value.
CodeBuilder& StoreElement(CodeBuilder& b, int32_t local, int16_t index, double value) {
    return b.PushDouble(value)
        .Conv(kTypeDouble, kTypeVariable)
        .PushI(index)
        .Word(MakeWord(kOpPop, kTypeVariable, kTypeVariable, 0xFFF9))
        .Raw32(static_cast<uint32_t>(local) | kRefSelectorInWord);
}
CodeBuilder& PushElement(CodeBuilder& b, int32_t local, int16_t index) {
    return b.PushI(index)
        .Word(MakeWord(kOpPush, kTypeVariable, 0, 0xFFF9))
        .Raw32(static_cast<uint32_t>(local) | kRefSelectorInWord);
}

// Stores into an element in place only when the local owns its array: a
// copy that shares the array gets its own before the write, and what the
// element held is released.
TEST_F(FastPathTest, IndexedStoresIntoLocalArraysKeepCopiesApart) {
    const uint32_t text = AddString("held");
    CodeBuilder b;
    StoreElement(b, kX, 2, 1);  // x = [0, 0, 1]
    StoreElement(b, kX, 0, 4);
    b.PushLocal(kX).PopLocal(kY);  // y shares x's array
    StoreElement(b, kY, 0, 5);     // y takes its copy
    StoreElement(b, kX, 1, 6);     // x writes its own in place
    // A string element replaced by a number is released (the leak check
    // sees a lost reference).
    b.PushString(text).Conv(kTypeString, kTypeVariable).PushI(2);
    b.Word(MakeWord(kOpPop, kTypeVariable, kTypeVariable, 0xFFF9))
        .Raw32(static_cast<uint32_t>(kX) | kRefSelectorInWord);
    StoreElement(b, kX, 2, 7);
    // Result: x[0] * 1000 + x[1] * 100 + y[0] * 10 + y[1] + x[2] / 10.
    const std::pair<int32_t, int16_t> reads[] = {{kX, 0}, {kX, 1}, {kY, 0}, {kY, 1}, {kX, 2}};
    const double weights[] = {1000, 100, 10, 1, 0.1};
    b.PushI(0).Conv(kTypeInt32, kTypeVariable);
    for (size_t i = 0; i < 5; ++i) {
        PushElement(b, reads[i].first, reads[i].second);
        b.PushDouble(weights[i]).Conv(kTypeDouble, kTypeVariable).Op(kOpMul, kTypeVariable, kTypeVariable);
        b.Op(kOpAdd, kTypeVariable, kTypeVariable);
    }
    b.Ret();
    KXValue r = Run(b);
    EXPECT_FALSE(HasError()) << LastMessage();
    EXPECT_DOUBLE_EQ(Read(r).real, 4000 + 600 + 50 + 0 + 0.7);
}

// Element stores one past the end (and a little further) grow the local's
// row as the handler grows it: whether the store lands in memory the row
// already holds or the row must move, the row's length is the last index
// written plus one and every element passed over reads as the real 0.
TEST_F(FastPathTest, IndexedStoresPastTheEndGrowTheRowAsTheHandlerDoes) {
    CodeBuilder b;
    for (int16_t i = 0; i < 8; ++i) StoreElement(b, kX, i, i + 1);
    StoreElement(b, kX, 10, 11);  // two elements passed over
    StoreElement(b, kX, 40, 41);  // further than the row's memory reaches
    b.PushLocal(kX).Ret();
    KXValue result = Run(b);
    EXPECT_FALSE(HasError()) << LastMessage();
    ASSERT_EQ(KXValue_Kind(&result), VALUE_ARRAY);
    ASSERT_EQ(result.pRefArray->length, 1);
    const RefCountedArrayRow& row = result.pRefArray->pArray[0];
    ASSERT_EQ(row.length, 41);
    for (int32_t c = 0; c < 41; ++c) {
        const double expected = c < 8 || c == 10 || c == 40 ? c + 1 : 0;
        EXPECT_EQ(row.pArray[c].kind, static_cast<uint32_t>(VALUE_REAL)) << c;
        EXPECT_EQ(row.pArray[c].val, expected) << c;
    }
    KXValue_Release(&result);
}

// Script calls and returns made by the run loop itself: arguments that lie
// after a 4-byte item, string arguments released at the return, a missing
// script and an error inside a callee reported with its caller.
TEST_F(FastPathTest, ScriptCallsFromTheLoopKeepArgumentsAndReports) {
    const uint32_t text = AddString("abc");
    const int join =
        AddScript(CodeBuilder().PushArg(1).PushArg(0).Op(kOpAdd, kTypeVariable, kTypeVariable).Ret(), "join", 0, 2);
    KXValue r = Run(CodeBuilder()
                        .PushI(7)  // a 4-byte item under the arguments
                        .PushString(text)
                        .Conv(kTypeString, kTypeVariable)
                        .PushString(text)
                        .Conv(kTypeString, kTypeVariable)
                        .Call(join, 2)
                        .Ret());
    EXPECT_FALSE(HasError()) << LastMessage();
    EXPECT_EQ(TextOf(r), "abcabc");
    KXValue_Release(&r);

    Run(CodeBuilder().Call(kScriptFunctionBase + 4000, 0).Ret());
    EXPECT_EQ(LastMessage(), "call to non-existent script");
}

// Compares of reals, done by the loop itself (both operands on the stack,
// or fused with the branch after a pushed constant): true in the zones
// each kind names around an epsilon, inclusive at +-epsilon, false for NaN.
TEST_F(FastPathTest, RealComparesFollowTheEpsilonZonesAndNaN) {
    const double eps = g_MathEpsilon;
    struct Kind {
        uint32_t kind;
        bool below, within, above;
    } kinds[] = {{kCmpLt, true, false, false}, {kCmpLe, true, true, false}, {kCmpEq, false, true, false},
                 {kCmpNe, true, false, true},  {kCmpGe, false, true, true}, {kCmpGt, false, false, true}};
    for (const Kind& k : kinds) {
        CodeBuilder stacked, fused;
        stacked.PushArg(0).PushArg(1).Cmp(k.kind, kTypeVariable, kTypeVariable);
        fused.PushArg(0).PushI(0).Cmp(k.kind, kTypeInt32, kTypeVariable);
        for (CodeBuilder* b : {&stacked, &fused})
            b->Bt("yes")
                .PushI(0)
                .Conv(kTypeInt32, kTypeVariable)
                .Ret()
                .Label("yes")
                .PushI(1)
                .Conv(kTypeInt32, kTypeVariable)
                .Ret();
        for (double d : {-1.0, -2 * eps, -eps, -eps / 2, 0.0, eps / 2, eps, 2 * eps, 1.0, std::nan("")}) {
            const bool expected = d != d ? false : d < -eps ? k.below : d > eps ? k.above : k.within;
            EXPECT_EQ(Run(stacked, {Real(d), Real(0)}).val, expected ? 1.0 : 0.0) << k.kind << " " << d;
            EXPECT_EQ(Run(fused, {Real(d)}).val, expected ? 1.0 : 0.0) << k.kind << " " << d;
        }
    }
    EXPECT_FALSE(HasError()) << LastMessage();
}

// A script called from the loop keeps its locals as values in its frame
// until something needs a locals object: the values move into it whole, an
// unset local is still reported, and each recursive frame has its own.
TEST_F(FastPathTest, LocalsKeptInACallsFrameMoveIntoAnObjectWhenNeeded) {
    const uint32_t text = AddString("abc");
    // keep(a): x = a; s = "abc" (a string: the handler's store); return x + a
    const int keep = AddScript(CodeBuilder()
                                   .PushArg(0)
                                   .PopLocal(kX)
                                   .PushString(text)
                                   .Conv(kTypeString, kTypeVariable)
                                   .PopLocal(kY)
                                   .PushLocal(kX)
                                   .PushArg(0)
                                   .Op(kOpAdd, kTypeVariable, kTypeVariable)
                                   .Ret(),
                               "keep", 3, 1);
    KXValue r = Run(CodeBuilder().PushDouble(21).Conv(kTypeDouble, kTypeVariable).Call(keep, 1).Ret());
    EXPECT_FALSE(HasError()) << LastMessage();
    EXPECT_EQ(r.val, 42.0);

    // sum(n): x = n; if (x <= 0) return 0; return sum(x - 1) + x
    const int sum = kScriptFunctionBase + static_cast<int>(World().scripts.size());
    AddScript(CodeBuilder()
                  .PushArg(0)
                  .PopLocal(kX)
                  .PushLocal(kX)
                  .PushI(0)
                  .Cmp(kCmpLe, kTypeInt32, kTypeVariable)
                  .Bf("recurse")
                  .PushI(0)
                  .Conv(kTypeInt32, kTypeVariable)
                  .Ret()
                  .Label("recurse")
                  .PushLocal(kX)
                  .PushI(1)
                  .Op(kOpSub, kTypeInt32, kTypeVariable)
                  .Call(sum, 1)
                  .PushLocal(kX)
                  .Op(kOpAdd, kTypeVariable, kTypeVariable)
                  .Ret(),
              "sum", 2, 1);
    r = Run(CodeBuilder().PushDouble(100).Conv(kTypeDouble, kTypeVariable).Call(sum, 1).Ret());
    EXPECT_FALSE(HasError()) << LastMessage();
    EXPECT_EQ(r.val, 5050.0);

    const int unset = AddScript(CodeBuilder().PushLocal(kY).Ret(), "unset", 3, 0);
    Run(CodeBuilder().Call(unset, 0).Ret());
    EXPECT_NE(LastMessage().find("not set before reading it"), std::string::npos) << LastMessage();
}

// Stores into an element of x (a local, or a variable of self): the index
// pushed as a constant, or read from a local (the fused indexed store).
struct ElementStore {
    uint16_t selector;  // 0xFFF9 local, 0xFFFF self
    bool indexFromLocal;
    bool valueFromLocal = false;  // the value pushed from a local (needs indexFromLocal)
};
constexpr int32_t kIndexLocal = 100003;
constexpr int32_t kValueLocal = 100004;

// Stores the value on the stack into variable[index] in the given form.
CodeBuilder& StoreInto(CodeBuilder& b, const ElementStore& form, int32_t variable, int16_t index) {
    if (form.valueFromLocal) b.PopLocal(kValueLocal).PushLocal(kValueLocal);
    if (form.indexFromLocal)
        b.PushLocal(kIndexLocal).Conv(kTypeVariable, kTypeInt32);
    else
        b.PushI(index);
    return b.Word(MakeWord(kOpPop, kTypeVariable, kTypeVariable, form.selector))
        .Raw32(static_cast<uint32_t>(variable) | kRefSelectorInWord);
}
CodeBuilder& StoreElementAs(CodeBuilder& b, const ElementStore& form, int32_t variable, int16_t index, double value) {
    if (form.indexFromLocal) b.PushI(index).Conv(kTypeInt32, kTypeVariable).PopLocal(kIndexLocal);
    b.PushDouble(value).Conv(kTypeDouble, kTypeVariable);
    return StoreInto(b, form, variable, index);
}

// The game's instance variables live in the instance's slot array, read and
// written by the run loop itself when they hold numbers.
class SelfVariableTest : public VMTest {
  protected:
    void SetUp() override {
        VMTest::SetUp();
        Variable_InitTables(0, 4);  // instances get four variable slots
        self_ = std::make_unique<CInstance>(0.f, 0.f, 100001, -1, false);
    }
    void TearDown() override {
        self_.reset();
        Variable_ResetNames();
        VMTest::TearDown();
    }
    KXValue RunOnSelf(const CodeBuilder& b, std::vector<KXValue> args = {}) {
        std::unique_ptr<CCode> code = b.Build("self_code", 5);
        return RunCode(code.get(), std::move(args), self_.get());
    }
    std::unique_ptr<CInstance> self_;
};

// self.x = arg0; self.x += 2 (fused); if (self.x < 6) return self.x else
// return -1 (fused compare): the kinds the handlers give, in the instance.
TEST_F(SelfVariableTest, ArithmeticAndComparesOnSelfKeepEachKindsRules) {
    KXValue boolean = Real(1);
    boolean.kind = VALUE_BOOL;
    struct Case {
        KXValue start{};
        uint32_t kind;
        double expected;
    } cases[] = {
        {Real(3.5), VALUE_REAL, 5.5},    {Real(5), VALUE_REAL, -1},
        {Int32Value(3), VALUE_INT32, 5}, {Int64Value(1ll << 40), VALUE_REAL, -1},
        {boolean, VALUE_REAL, 3},
    };
    for (Case& c : cases) {
        CodeBuilder b;
        b.PushArg(0)
            .PopVar(kSelSelf, kX)
            .PushVar(kSelSelf, kX)
            .PushI(2)
            .Op(kOpAdd, kTypeInt32, kTypeVariable)
            .PopVar(kSelSelf, kX)
            .PushVar(kSelSelf, kX)
            .PushI(6)
            .Cmp(kCmpLt, kTypeInt32, kTypeVariable)
            .Bf("big")
            .PushVar(kSelSelf, kX)
            .Ret()
            .Label("big")
            .PushI(-1)
            .Conv(kTypeInt32, kTypeVariable)
            .Ret();
        Value got = Read(RunOnSelf(b, {c.start}));
        EXPECT_FALSE(HasError()) << LastMessage();
        EXPECT_EQ(got.kind, c.kind) << c.expected;
        EXPECT_EQ(got.kind == VALUE_INT32 ? static_cast<double>(got.integer) : got.real, c.expected);
        ASSERT_NE(self_->m_slots, nullptr);
        EXPECT_NE(KXValue_Kind(&self_->m_slots[0]), VALUE_UNSET);
    }
    // A variable past the slot array (a name made at run time) lives in the hash.
    constexpr int32_t kFar = 100040;
    KXValue far = RunOnSelf(
        CodeBuilder().PushI(7).Conv(kTypeInt32, kTypeVariable).PopVar(kSelSelf, kFar).PushVar(kSelSelf, kFar).Ret());
    EXPECT_EQ(Read(far).real, 7.0);
    ASSERT_NE(self_->FindCell(kFar - 100000), nullptr);
}

TEST_F(SelfVariableTest, UnsetOrNonNumericSelfVariablesGoToTheHandlers) {
    RunOnSelf(CodeBuilder().PushVar(kSelSelf, kY).Ret());
    EXPECT_NE(LastMessage().find("not set before reading it"), std::string::npos) << LastMessage();
    ClearErrors();
    RunOnSelf(CodeBuilder().PushVar(kSelSelf, kY).PushI(1).Op(kOpAdd, kTypeInt32, kTypeVariable).PopVar(kSelSelf, kY));
    EXPECT_NE(LastMessage().find("not set before reading it"), std::string::npos) << LastMessage();
    ClearErrors();
    // A string replaced by a number is released (the leak check sees a lost reference).
    KXValue r = RunOnSelf(CodeBuilder()
                              .PushArg(0)
                              .PopVar(kSelSelf, kZ)
                              .PushI(4)
                              .Conv(kTypeInt32, kTypeVariable)
                              .PopVar(kSelSelf, kZ)
                              .PushVar(kSelSelf, kZ)
                              .Ret(),
                          {StringValue("text")});
    EXPECT_FALSE(HasError()) << LastMessage();
    EXPECT_EQ(Read(r).real, 4.0);
}

// Element stores into an array held by a local or by self, with the index
// a constant or read from a local: in place only when x owns its array (y's
// copy is taken at y's write, a later write of x is x's alone), and what an
// element held is released.
TEST_F(SelfVariableTest, IndexedStoresKeepCopiesApartInEveryForm) {
    const uint32_t text = AddString("held");
    const ElementStore forms[] = {
        {0xFFF9, true}, {0xFFFF, false}, {0xFFFF, true}, {0xFFF9, true, true}, {0xFFFF, true, true}};
    for (const ElementStore& form : forms) {
        const int32_t x = form.selector == 0xFFFF ? kX : kZ;  // kZ: a local
        const ElementStore local{0xFFF9, form.indexFromLocal};
        CodeBuilder b;
        if (form.selector == 0xFFFF) b.PushI(0).Conv(kTypeInt32, kTypeVariable).PopVar(kSelSelf, kX);
        StoreElementAs(b, form, x, 2, 1);
        StoreElementAs(b, form, x, 0, 4);
        if (form.selector == 0xFFFF)
            b.PushVar(kSelSelf, kX).PopLocal(kY);  // y shares x's array
        else
            b.PushLocal(kZ).PopLocal(kY);
        StoreElementAs(b, local, kY, 0, 5);  // y takes its copy
        StoreElementAs(b, form, x, 1, 6);    // x writes its own in place
        if (form.indexFromLocal) b.PushI(2).Conv(kTypeInt32, kTypeVariable).PopLocal(kIndexLocal);
        b.PushString(text).Conv(kTypeString, kTypeVariable);
        StoreInto(b, form, x, 2);
        StoreElementAs(b, form, x, 2, 7);
        // x[0] * 1000 + x[1] * 100 + y[0] * 10 + y[1] + x[2] / 10
        const std::pair<bool, int16_t> reads[] = {{true, 0}, {true, 1}, {false, 0}, {false, 1}, {true, 2}};
        const double weights[] = {1000, 100, 10, 1, 0.1};
        b.PushI(0).Conv(kTypeInt32, kTypeVariable);
        for (size_t i = 0; i < 5; ++i) {
            const bool fromX = reads[i].first;
            b.PushI(reads[i].second)
                .Word(MakeWord(kOpPush, kTypeVariable, 0, fromX ? form.selector : 0xFFF9))
                .Raw32(static_cast<uint32_t>(fromX ? x : kY) | kRefSelectorInWord);
            b.PushDouble(weights[i]).Conv(kTypeDouble, kTypeVariable).Op(kOpMul, kTypeVariable, kTypeVariable);
            b.Op(kOpAdd, kTypeVariable, kTypeVariable);
        }
        b.Ret();
        KXValue r = RunOnSelf(b);
        EXPECT_FALSE(HasError()) << LastMessage();
        EXPECT_DOUBLE_EQ(Read(r).real, 4000 + 600 + 50 + 0 + 0.7)
            << form.selector << form.indexFromLocal << form.valueFromLocal;
    }
}

// for (i = 0; i < 8; i += 1) x[i] = v, with x a local or a variable of
// self, and v read from a local (the loop runs without dispatch while its
// plain case holds) or from an argument (each instruction its own case).
// x starts as a copy of y's five elements, y[2] a string: the first store
// takes x's own copy, x[2] and the elements past the row's end are the
// handler's, and the loop goes on after each; y keeps what it held. The
// branches are counted as one by one, the 4,096th pumping the window's
// messages.
TEST_F(SelfVariableTest, FillLoopsHandBackWhatTheirPlainCaseDoesNotTake) {
    Thread_MarkMainThread();
    const uint32_t text = AddString("held");
    for (uint16_t selector : {uint16_t{0xFFF9}, uint16_t{0xFFFF}}) {
        for (bool valueFromLocal : {true, false}) {
            const int32_t x = selector == 0xFFFF ? kX : kZ;  // kZ: a local
            const ElementStore local{0xFFF9, false};
            CodeBuilder b;
            StoreElementAs(b, local, kY, 4, 0);
            b.PushString(text).Conv(kTypeString, kTypeVariable);
            StoreInto(b, local, kY, 2);
            b.PushLocal(kY);
            if (selector == 0xFFFF)
                b.PopVar(kSelSelf, kX);
            else
                b.PopLocal(kZ);
            b.PushArg(0).PopLocal(kValueLocal);
            b.PushI(0).Conv(kTypeInt32, kTypeVariable).PopLocal(kIndexLocal).Label("body");
            if (valueFromLocal)
                b.PushLocal(kValueLocal);
            else
                b.PushArg(0);
            b.PushLocal(kIndexLocal)
                .Conv(kTypeVariable, kTypeInt32)
                .Word(MakeWord(kOpPop, kTypeVariable, kTypeVariable, selector))
                .Raw32(static_cast<uint32_t>(x) | kRefSelectorInWord);
            b.PushLocal(kIndexLocal).PushI(1).Op(kOpAdd, kTypeInt32, kTypeVariable).PopLocal(kIndexLocal);
            b.PushLocal(kIndexLocal).PushI(8).Cmp(kCmpLt, kTypeInt32, kTypeVariable).Bt("body");
            // x[0] + ... + x[7], then y[0], y[1], y[3] and y[4] (all 0)
            b.PushI(0).Conv(kTypeInt32, kTypeVariable);
            for (int16_t k = 0; k < 8; ++k) {
                b.PushI(k)
                    .Word(MakeWord(kOpPush, kTypeVariable, 0, selector))
                    .Raw32(static_cast<uint32_t>(x) | kRefSelectorInWord)
                    .Op(kOpAdd, kTypeVariable, kTypeVariable);
            }
            for (int16_t k : {0, 1, 3, 4}) PushElement(b, kY, k).Op(kOpAdd, kTypeVariable, kTypeVariable);
            b.Ret();
            // The loop's eight branches are the 4,092nd to the 4,099th.
            g_RunState = 1;
            g_QuitFlag = 0;
            PostQuit();
            g_BranchCounter = 4091;
            KXValue r = RunOnSelf(b, {Real(7)});
            EXPECT_FALSE(HasError()) << LastMessage();
            EXPECT_DOUBLE_EQ(Read(r).real, 56) << selector << valueFromLocal;
            EXPECT_EQ(g_BranchCounter, 4091u + 8u) << selector << valueFromLocal;
            EXPECT_EQ(g_RunState, 0) << selector << valueFromLocal;
            g_QuitFlag = 0;
        }
    }
}

// x[i] = v, both read from locals (the fused indexed store).
CodeBuilder& StoreLocalAtLocal(CodeBuilder& b, int32_t x) {
    return b.PushLocal(kValueLocal)
        .PushLocal(kIndexLocal)
        .Conv(kTypeVariable, kTypeInt32)
        .Word(MakeWord(kOpPop, kTypeVariable, kTypeVariable, 0xFFF9))
        .Raw32(static_cast<uint32_t>(x) | kRefSelectorInWord);
}

// x[i] = v with v and i locals (the fused indexed store) gives what the
// same store gives with i pushed from an argument (not fused): i truncated
// as conv.v.i does it, and an index that is negative after truncation, out
// of the int32 range or NaN left to the handler, which ignores it.
TEST_F(FastPathTest, FusedIndexedStoreGivesWhatTheHandlerGives) {
    double minusOne = -1;
    for (double index : {2.7, -0.5, 3.0, 5.0, -1.0, -32000.0, 3e9, std::nan("")}) {
        std::string reports[2];
        double sums[2];
        for (bool fused : {true, false}) {
            CodeBuilder b;
            StoreElement(b, kX, 3, 0);  // x = [0, 0, 0, 0]
            b.PushArg(0).PopLocal(kIndexLocal).PushI(9).Conv(kTypeInt32, kTypeVariable).PopLocal(kValueLocal);
            b.PushLocal(kValueLocal);
            if (fused)
                b.PushLocal(kIndexLocal);
            else
                b.PushArg(0);
            b.Conv(kTypeVariable, kTypeInt32)
                .Word(MakeWord(kOpPop, kTypeVariable, kTypeVariable, 0xFFF9))
                .Raw32(static_cast<uint32_t>(kX) | kRefSelectorInWord);
            // x[0] + 10 x[1] + 100 x[2] + 1000 x[3]
            b.PushI(0).Conv(kTypeInt32, kTypeVariable);
            for (int16_t i = 0; i < 4; ++i) {
                PushElement(b, kX, i);
                b.PushDouble(std::pow(10.0, i))
                    .Conv(kTypeDouble, kTypeVariable)
                    .Op(kOpMul, kTypeVariable, kTypeVariable);
                b.Op(kOpAdd, kTypeVariable, kTypeVariable);
            }
            b.Ret();
            ClearErrors();
            KXValue r = Run(b, {Real(index)}, 5);
            reports[fused] = HasError() ? LastMessage() : "";
            sums[fused] = Read(r).real;
            KXValue_Release(&r);
        }
        EXPECT_EQ(reports[true], reports[false]) << index;
        EXPECT_EQ(sums[true], sums[false]) << index;
        // An index no int32 holds selects no element, as -1 does; it never
        // stands for the whole variable, which the store would replace.
        if (index == -1.0) minusOne = sums[false];
        if (std::isnan(index) || index > 2147483647.0) {
            EXPECT_EQ(sums[false], minusOne) << index;
            EXPECT_EQ(reports[false], "") << index;
        }
    }
    ClearErrors();
}

// for (i = from; <test>; i += step) x[i] = v: a loop whose body ends with an
// element store has its step and test run straight after the store; every
// compare kind, a bt or a bf, a test of another local and a branch that
// counts the 4,096th jump must end the loop where the unfused instructions
// do. The result is the final i and how many elements were written.
TEST_F(FastPathTest, LoopsEndingWithAnElementStoreStopWhereTheirTestSays) {
    struct Case {
        uint32_t cmp;
        bool branchTrue;
        int16_t from, step, limit;
        bool testOther;  // the test reads another local, which stays 0
    } cases[] = {
        {kCmpLt, true, 0, 1, 10, false},   {kCmpLe, true, 0, 1, 10, false},  {kCmpNe, true, 0, 1, 10, false},
        {kCmpEq, false, 0, 1, 10, false},  {kCmpGe, false, 0, 1, 10, false}, {kCmpGt, false, 0, 1, 10, false},
        {kCmpGe, true, 9, -1, 0, false},   {kCmpGt, true, 9, -1, 0, false},  {kCmpEq, true, 3, 1, 4, false},
        {kCmpLt, true, 0, 1, 5000, false}, {kCmpGt, true, 0, 1, 3, true},
    };
    auto holds = [](uint32_t cmp, double l, double r) {
        switch (cmp) {
            case kCmpLt:
                return l < r;
            case kCmpLe:
                return l <= r;
            case kCmpEq:
                return l == r;
            case kCmpNe:
                return l != r;
            case kCmpGe:
                return l >= r;
            default:
                return l > r;
        }
    };
    constexpr int32_t kZero = kZ;
    for (const Case& c : cases) {
        // The model: the body runs, the step, then the test decides.
        int32_t i = c.from, written = 0;
        for (;;) {
            ++written;
            i += c.step;
            const bool result = holds(c.cmp, c.testOther ? 0 : i, c.limit);
            if (result != c.branchTrue || written > 6000) break;
        }
        CodeBuilder b;
        StoreElement(b, kX, 5999, 0);  // every element the loop writes exists
        b.PushI(0).Conv(kTypeInt32, kTypeVariable).PopLocal(kZero);
        b.PushI(1).Conv(kTypeInt32, kTypeVariable).PopLocal(kValueLocal);
        b.PushI(c.from).Conv(kTypeInt32, kTypeVariable).PopLocal(kIndexLocal).Label("body");
        StoreLocalAtLocal(b, kX);
        b.PushLocal(kIndexLocal).PushI(c.step).Op(kOpAdd, kTypeInt32, kTypeVariable).PopLocal(kIndexLocal);
        b.PushLocal(c.testOther ? kZero : kIndexLocal).PushI(c.limit).Cmp(c.cmp, kTypeInt32, kTypeVariable);
        if (c.branchTrue)
            b.Bt("body");
        else
            b.Bf("body");
        // i * 10000 + the number of elements that hold 1
        b.PushLocal(kIndexLocal)
            .PushInt32(10000)
            .Conv(kTypeInt32, kTypeVariable)
            .Op(kOpMul, kTypeVariable, kTypeVariable);
        b.PushI(0).Conv(kTypeInt32, kTypeVariable).PopLocal(kValueLocal);
        b.PushI(0).Conv(kTypeInt32, kTypeVariable).PopLocal(kIndexLocal).Label("count");
        b.PushLocal(kValueLocal)
            .PushLocal(kIndexLocal)
            .Conv(kTypeVariable, kTypeInt32)
            .Word(MakeWord(kOpPush, kTypeVariable, 0, 0xFFF9))
            .Raw32(static_cast<uint32_t>(kX) | kRefSelectorInWord)
            .Op(kOpAdd, kTypeVariable, kTypeVariable)
            .PopLocal(kValueLocal);
        b.PushLocal(kIndexLocal).PushI(1).Op(kOpAdd, kTypeInt32, kTypeVariable).PopLocal(kIndexLocal);
        b.PushLocal(kIndexLocal).PushInt32(6000).Cmp(kCmpLt, kTypeInt32, kTypeVariable).Bt("count");
        b.PushLocal(kValueLocal).Op(kOpAdd, kTypeVariable, kTypeVariable).Ret();
        KXValue r = Run(b, {}, 6);
        EXPECT_FALSE(HasError()) << LastMessage();
        EXPECT_EQ(Read(r).real, i * 10000.0 + written) << c.cmp << " " << c.branchTrue << " " << c.limit;
        KXValue_Release(&r);
    }
}

// A call resolves its script once; a change of the script table (told to
// the interpreter, or a code object freed) makes the next call resolve again.
TEST_F(FastPathTest, ScriptCallsFollowAChangedScriptTable) {
    auto returning = [](int16_t v) { return CodeBuilder().PushI(v).Conv(kTypeInt32, kTypeVariable).Ret(); };
    const int first = AddScript(returning(1), "one");
    AddScript(returning(2), "two");
    std::unique_ptr<CCode> caller = CodeBuilder().Call(first, 0).Ret().Build("caller", 4);
    EXPECT_EQ(Read(RunCode(caller.get())).real, 1.0);
    std::swap(World().scripts[0], World().scripts[1]);  // no code object freed
    VM_ScriptTableChanged();
    EXPECT_EQ(Read(RunCode(caller.get())).real, 2.0);
    World().scripts[0] = returning(3).Build("three", 4);  // the old code is freed
    EXPECT_EQ(Read(RunCode(caller.get())).real, 3.0);
    World().scripts[0].reset();
    RunCode(caller.get());
    EXPECT_EQ(LastMessage(), "call to non-existent script");
}

// A called script ends where the loop's own cases leave it: after its last
// instruction, or at a branch (plain or fused) to its very end; it then
// returns real 0 to its caller, whose code goes on.
TEST_F(FastPathTest, CalledCodeEndsAfterItsLastInstructionOrABranchToItsEnd) {
    auto set = [](CodeBuilder& b, int16_t v) -> CodeBuilder& {
        return b.PushI(v).Conv(kTypeInt32, kTypeVariable).PopLocal(kX);
    };
    CodeBuilder lastInstruction, plainBranch, fusedBranch;
    set(lastInstruction, 5);
    set(plainBranch, 1).B("end").PushI(9).Conv(kTypeInt32, kTypeVariable).Ret().Label("end");
    set(fusedBranch, 3).PushLocal(kX).PushI(2).Cmp(kCmpGt, kTypeInt32, kTypeVariable).Bt("end");
    fusedBranch.PushI(9).Conv(kTypeInt32, kTypeVariable).Ret().Label("end");
    const CodeBuilder* callees[] = {&lastInstruction, &plainBranch, &fusedBranch};
    for (const CodeBuilder* callee : callees) {
        const int script = AddScript(*callee, "ends");
        CodeBuilder caller;
        caller.Call(script, 0).PushI(1).Op(kOpAdd, kTypeInt32, kTypeVariable).Ret();
        KXValue r = Run(caller);
        EXPECT_FALSE(HasError()) << LastMessage();
        EXPECT_EQ(Read(r).kind, VALUE_REAL);
        EXPECT_EQ(Read(r).real, 1.0);
    }
}

TEST_F(FastPathTest, ConversionOfARealToInt32Truncates) {
    struct Case {
        double in;
        int32_t out;
    } cases[] = {{3.7, 3}, {-3.7, -3}, {3e10, INT32_MIN}, {std::nan(""), INT32_MIN}};
    for (const Case& c : cases) {
        CodeBuilder b;
        b.PushArg(0).Conv(kTypeVariable, kTypeInt32).Conv(kTypeInt32, kTypeVariable).Ret();
        EXPECT_EQ(Read(Run(b, {Real(c.in)})).real, static_cast<double>(c.out)) << c.in;
    }
}

}  // namespace
}  // namespace vmtest
