// Calls of scripts and built-ins, returns, exit, locals and stack growth.
#include <memory>
#include <string>
#include <vector>

#include "vm/vm_internal.h"
#include "vm_fixture.h"

namespace vmtest {
namespace {

class CallsTest : public VMTest {};

void AddArgs(KXValue* result, CInstance*, CInstance*, int argc, KXValue* args) {
    double sum = 0;
    for (int i = 0; i < argc; ++i) sum += args[i].val;
    KXValue_SetReal(result, sum);
}
void Nothing(KXValue*, CInstance*, CInstance*, int, KXValue*) {}

int RegisterBuiltin(const char* name, BuiltinHandler h, BuiltinReach reach = BuiltinReach::AnyFrameChange) {
    const BuiltinTableEntry row[] = {{name, h, -1}};
    BuiltinFunction_AddTable(row, reach);
    return BuiltinFunction_Count() - 1;
}

TEST_F(CallsTest, ScriptCallWithArgumentsAndLocals) {
    // add3(a, b, c): local t = a + b; return t + c
    int add3 = AddScript(CodeBuilder()
                             .PushArg(0)
                             .PushArg(1)
                             .Op(kOpAdd, kTypeVariable, kTypeVariable)
                             .PopLocal(100001)
                             .PushLocal(100001)
                             .PushArg(2)
                             .Op(kOpAdd, kTypeVariable, kTypeVariable)
                             .Ret(),
                         "add3", 4, 3);
    // The caller keeps a local of its own across the call; arguments are
    // pushed last to first so that argument 0 ends on top.
    KXValue r = Run(CodeBuilder()
                        .PushDouble(100)
                        .Conv(kTypeDouble, kTypeVariable)
                        .PopLocal(100001)
                        .PushDouble(3)
                        .Conv(kTypeDouble, kTypeVariable)
                        .PushDouble(2)
                        .Conv(kTypeDouble, kTypeVariable)
                        .PushDouble(1)
                        .Conv(kTypeDouble, kTypeVariable)
                        .Call(add3, 3)
                        .PushLocal(100001)
                        .Op(kOpAdd, kTypeVariable, kTypeVariable)
                        .Ret());
    EXPECT_FALSE(HasError()) << LastMessage();
    EXPECT_EQ(r.val, 106.0);
}

TEST_F(CallsTest, BuiltinCallsReplaceTheirArgumentsByTheResult) {
    int sum = RegisterBuiltin("test_sum", AddArgs);
    int none = RegisterBuiltin("test_nothing", Nothing);
    KXValue r = Run(CodeBuilder()
                        .PushDouble(2)
                        .Conv(kTypeDouble, kTypeVariable)
                        .PushDouble(5)
                        .Conv(kTypeDouble, kTypeVariable)
                        .Call(sum, 2)
                        .Call(none, 0)  // pushes its real 0 as a new item
                        .Op(kOpAdd, kTypeVariable, kTypeVariable)
                        .Ret());
    EXPECT_EQ(r.val, 7.0);
    EXPECT_EQ(KXValue_Kind(&r), VALUE_REAL);
}

// A built-in that registers enough others to move the table's records
// (its capacity grows by blocks of 500) and answers its argument plus one.
void GrowsTheTable(KXValue* result, CInstance*, CInstance*, int, KXValue* args) {
    static int made = 0;
    for (int i = 0; i < 600; ++i) {
        static std::vector<std::string> names;
        names.push_back("test_grown_" + std::to_string(made++));
        const BuiltinTableEntry row[] = {{names.back().c_str(), Nothing, 0}};
        BuiltinFunction_AddTable(row);
    }
    KXValue_SetReal(result, args[0].val + 1);
}
int g_calls = 0;
void CountsItsCalls(KXValue* result, CInstance*, CInstance*, int, KXValue*) { KXValue_SetReal(result, ++g_calls); }
void ReportsFatally(KXValue*, CInstance*, CInstance*, int, KXValue*) { Error_Fatal("test report"); }

// One call instruction run again after its built-in moved every record:
// the record it finds the second time is the one its id names now.
// (Both reaches: the one of a built-in that keeps to its own data is read
// before its call moves its record.)
TEST_F(CallsTest, ABuiltinCalledAgainAfterTheTableMovedIsFoundByItsId) {
    for (const BuiltinReach reach : {BuiltinReach::AnyFrameChange, BuiltinReach::OwnDataOnly}) {
        const int grows = RegisterBuiltin("test_grows_the_table", GrowsTheTable, reach);
        CodeBuilder b;
        b.PushI(0).Conv(kTypeInt32, kTypeVariable).PopLocal(100000);
        b.Label("top").PushLocal(100000).PushI(3).Cmp(kCmpLt, kTypeInt32, kTypeVariable).Bf("end");
        b.PushLocal(100000).Call(grows, 1).PopLocal(100000).B("top");
        b.Label("end").PushLocal(100000).Ret();
        KXValue r = Run(b);
        EXPECT_FALSE(HasError()) << LastMessage();
        EXPECT_EQ(r.val, 3.0);
    }
}

// A built-in whose report ends the game stops the code at once: nothing
// after its call runs, in a called script or the outermost code.
// So does one that keeps to its own data.
TEST_F(CallsTest, ABuiltinsFatalReportStopsTheCodeAfterItsCall) {
    for (const BuiltinReach reach : {BuiltinReach::AnyFrameChange, BuiltinReach::OwnDataOnly}) {
        const int reports = RegisterBuiltin("test_reports_fatally", ReportsFatally, reach);
        const int counts = RegisterBuiltin("test_counts_its_calls", CountsItsCalls, reach);
        CodeBuilder callee;
        callee.Call(reports, 0).Popz(kTypeVariable).Call(counts, 0).Ret();
        const int script = AddScript(callee, "reports");
        g_calls = 0;
        KXValue r = Run(CodeBuilder().Call(script, 0).Popz(kTypeVariable).Call(counts, 0).Ret());
        KXValue_Release(&r);
        EXPECT_TRUE(HasError());
        EXPECT_EQ(g_calls, 0);
        ClearErrors();
    }
}

// Reads its three registered arguments whatever the call passed: kinds of
// arguments 1 and 2, as 10 * kind1 + kind2.
void KindsOfDeclaredArgs(KXValue* result, CInstance*, CInstance*, int, KXValue* args) {
    KXValue_SetReal(result, 10.0 * KXValue_Kind(&args[1]) + KXValue_Kind(&args[2]));
}

TEST_F(CallsTest, ACallWithFewerArgumentsThanRegisteredHandsTheRestOverAsUndefined) {
    const BuiltinTableEntry row[] = {{"test_three_args", KindsOfDeclaredArgs, 3}};
    BuiltinFunction_AddTable(row);
    const int three = BuiltinFunction_Count() - 1;
    // The caller's own items lie right past the one argument: the handler
    // must not see them as arguments 1 and 2. A 4-byte item leaves the
    // argument unaligned in the second run.
    for (bool unaligned : {false, true}) {
        CodeBuilder code;
        code.PushDouble(7).Conv(kTypeDouble, kTypeVariable).PushDouble(8).Conv(kTypeDouble, kTypeVariable);
        if (unaligned) code.PushInt32(1);
        KXValue r = Run(code.PushDouble(1).Conv(kTypeDouble, kTypeVariable).Call(three, 1).Ret());
        EXPECT_FALSE(HasError()) << LastMessage();
        EXPECT_EQ(r.val, static_cast<double>(11 * VALUE_UNDEFINED)) << "unaligned " << unaligned;
    }
}

void ReturnsOne(KXValue* result, CInstance*, CInstance*, int, KXValue*) { KXValue_SetReal(result, 1); }
void ReturnsTwo(KXValue* result, CInstance*, CInstance*, int, KXValue*) { KXValue_SetReal(result, 2); }

// A call site keeps what it read of its built-in's record (the handler,
// its reach, whether the call passes the arguments it declares) until the
// record changes: a handler replaced between two runs of the same code is
// the one the second run calls.
TEST_F(CallsTest, ACallSiteFollowsAReplacedHandler) {
    const int id = RegisterBuiltin("test_replaced", ReturnsOne, BuiltinReach::OwnDataOnly);
    const std::unique_ptr<CCode> code = CodeBuilder().Call(id, 0).Ret().Build("replaced", 4);
    EXPECT_EQ(RunCode(code.get()).val, 1.0);
    BuiltinFunction_Replace("test_replaced", ReturnsTwo);
    EXPECT_EQ(RunCode(code.get()).val, 2.0);
    BuiltinFunction_Replace("test_replaced", ReturnsOne, BuiltinReach::OwnDataOnly);
    EXPECT_EQ(RunCode(code.get()).val, 1.0);
    EXPECT_FALSE(HasError()) << LastMessage();
}

// A built-in that gives 5 without arguments and twice its one argument;
// its fast entry answers the same for an argument that is not negative and
// declines every other call.
int g_fastAnswers = 0;

void FiveOrTwice(KXValue* result, CInstance*, CInstance*, int argc, KXValue* args) {
    KXValue_SetReal(result, argc == 0 ? 5 : 2 * args[0].val);
}

bool FastFiveOrTwice(KXValue* result, int argc, const KXValue* args) {
    if (argc == 0) {
        KXValue_SetReal(result, 5);
        ++g_fastAnswers;
        return true;
    }
    if (argc != 1 || KXValue_Kind(&args[0]) != VALUE_REAL || args[0].val < 0) return false;
    KXValue_SetReal(result, 2 * args[0].val);
    ++g_fastAnswers;
    return true;
}

// The run loop tries a built-in's fast entry first: its answer takes the
// call's place (a new item for a call without arguments, the argument's
// slot otherwise) and the stack goes on from there; a call it declines
// runs the handler; a replaced handler takes the fast entry with it. With
// the fast cases off, the handler answers every call the same.
TEST_F(CallsTest, AFastEntryAnswersInTheCallsPlaceOrLeavesTheCallToTheHandler) {
    const BuiltinTableEntry row[] = {{"test_fast", FiveOrTwice, -1, 0, FastFiveOrTwice}};
    BuiltinFunction_AddTable(row, BuiltinReach::OwnDataOnly);
    const int id = BuiltinFunction_Count() - 1;
    const auto twiceThenAddFive = [id](double x) {
        return CodeBuilder()
            .PushDouble(100)
            .Conv(kTypeDouble, kTypeVariable)
            .PushDouble(x)
            .Conv(kTypeDouble, kTypeVariable)
            .Call(id, 1)
            .Op(kOpAdd, kTypeVariable, kTypeVariable)
            .Call(id, 0)
            .Op(kOpAdd, kTypeVariable, kTypeVariable)
            .Ret()
            .Build("fast", 4);
    };
    const std::unique_ptr<CCode> answered = twiceThenAddFive(4), declined = twiceThenAddFive(-4);
    g_fastAnswers = 0;
    EXPECT_EQ(RunCode(answered.get()).val, 113.0);
    EXPECT_EQ(g_fastAnswers, VM_HandlersOnly() ? 0 : 2);
    EXPECT_EQ(RunCode(declined.get()).val, 97.0);
    EXPECT_EQ(g_fastAnswers, VM_HandlersOnly() ? 0 : 3);
    BuiltinFunction_Replace("test_fast", ReturnsTwo);
    EXPECT_EQ(RunCode(answered.get()).val, 104.0);
    EXPECT_EQ(g_fastAnswers, VM_HandlersOnly() ? 0 : 3);
    EXPECT_FALSE(HasError()) << LastMessage();
}

TEST_F(CallsTest, RunningOffTheEndReturnsZeroAndExitReturnsZero) {
    int offEnd = AddScript(CodeBuilder().PushDouble(9).Conv(kTypeDouble, kTypeVariable), "off_end");
    int exits = AddScript(CodeBuilder()
                              .PushDouble(9)
                              .Conv(kTypeDouble, kTypeVariable)
                              .PushDouble(8)
                              .Conv(kTypeDouble, kTypeVariable)
                              .Exit()
                              .PushDouble(7)
                              .Conv(kTypeDouble, kTypeVariable)
                              .Ret(),
                          "exits");
    KXValue r = Run(CodeBuilder()
                        .PushDouble(40)
                        .Conv(kTypeDouble, kTypeVariable)
                        .Call(offEnd, 0)
                        .Op(kOpAdd, kTypeVariable, kTypeVariable)
                        .Call(exits, 0)
                        .Op(kOpAdd, kTypeVariable, kTypeVariable)
                        .Ret());
    EXPECT_FALSE(HasError()) << LastMessage();
    EXPECT_EQ(r.val, 40.0);
}

TEST_F(CallsTest, ExitInTheOutermostFrameKeepsTheStack) {
    KXValue r = Run(CodeBuilder().PushDouble(3).Conv(kTypeDouble, kTypeVariable).Exit().PushDouble(4));
    EXPECT_EQ(r.val, 3.0);
    // An empty stack leaves the result untouched.
    r = Run(CodeBuilder().Exit());
    EXPECT_EQ(KXValue_Kind(&r), VALUE_UNSET);
}

TEST_F(CallsTest, RetOfTypeFifteenReturnsUndefined) {
    int undef = AddScript(CodeBuilder().Ret(kTypeInt16), "undef");
    KXValue r = Run(CodeBuilder().Call(undef, 0).Ret());
    EXPECT_EQ(KXValue_Kind(&r), VALUE_UNDEFINED);
}

TEST_F(CallsTest, DeepRecursionGrowsTheStackAndKeepsFramesValid) {
    // down(n): if (n <= 0) return 0; local k = n; return down(n - 1) + k
    int self = kScriptFunctionBase + static_cast<int>(World().scripts.size());
    AddScript(CodeBuilder()
                  .PushArg(0)
                  .PushI(0)
                  .Cmp(kCmpLe, kTypeInt32, kTypeVariable)
                  .Bf("recurse")
                  .PushI(0)
                  .Conv(kTypeInt32, kTypeVariable)
                  .Ret()
                  .Label("recurse")
                  .PushArg(0)
                  .PopLocal(100000)
                  .PushArg(0)
                  .PushI(1)
                  .Op(kOpSub, kTypeInt32, kTypeVariable)
                  .Call(self, 1)
                  .PushLocal(100000)
                  .Op(kOpAdd, kTypeVariable, kTypeVariable)
                  .Ret(),
              "down", 4, 1);
    // 3000 frames need far more than one 32 KiB block.
    KXValue r = Run(CodeBuilder().PushDouble(3000).Conv(kTypeDouble, kTypeVariable).Call(self, 1).Ret());
    EXPECT_FALSE(HasError()) << LastMessage();
    EXPECT_EQ(r.val, 3000.0 * 3001.0 / 2.0);
}

TEST_F(CallsTest, LongPushSequencesInOneFrameNeverOverrunTheBlock) {
    // 3000 values pushed without a call between: 48 KB in a 32 KiB block.
    CodeBuilder b;
    for (int i = 0; i < 3000; ++i) b.PushDouble(1).Conv(kTypeDouble, kTypeVariable);
    for (int i = 0; i < 2999; ++i) b.Op(kOpAdd, kTypeVariable, kTypeVariable);
    b.Ret();
    KXValue r = Run(b);
    EXPECT_FALSE(HasError()) << LastMessage();
    EXPECT_EQ(r.val, 3000.0);
}

TEST_F(CallsTest, LoopThatPushesEachPassGrowsAtItsBackwardBranch) {
    // A (malformed) loop that leaves a value behind on every pass.
    KXValue r = Run(CodeBuilder()
                        .PushI(0)
                        .Conv(kTypeInt32, kTypeVariable)
                        .PopLocal(100000)
                        .Label("loop")
                        .PushDouble(1)
                        .Conv(kTypeDouble, kTypeVariable)
                        .PushLocal(100000)
                        .PushI(1)
                        .Op(kOpAdd, kTypeInt32, kTypeVariable)
                        .PopLocal(100000)
                        .PushLocal(100000)
                        .PushInt32(5000)
                        .Cmp(kCmpLt, kTypeInt32, kTypeVariable)
                        .Bt("loop")
                        .PushLocal(100000)
                        .Ret());
    EXPECT_FALSE(HasError()) << LastMessage();
    EXPECT_EQ(r.val, 5000.0);
}

TEST_F(CallsTest, ScriptExecuteOfAMissingScriptIsReported) {
    KXValue r = Run(CodeBuilder().PushDouble(42).Conv(kTypeDouble, kTypeVariable).Call(kScriptExecuteId, 1).Ret());
    EXPECT_EQ(LastMessage(), "call to non-existent script");
    (void)r;
}

TEST_F(CallsTest, ScriptExecuteRunsTheNamedScriptWithTheRestOfTheArguments) {
    int twice =
        AddScript(CodeBuilder().PushArg(0).PushArg(0).Op(kOpAdd, kTypeVariable, kTypeVariable).Ret(), "twice", 0, 1);
    KXValue r = Run(CodeBuilder()
                        .PushDouble(21)
                        .Conv(kTypeDouble, kTypeVariable)
                        .PushDouble(twice - kScriptFunctionBase)
                        .Conv(kTypeDouble, kTypeVariable)
                        .Call(kScriptExecuteId, 2)
                        .Ret());
    EXPECT_EQ(r.val, 42.0);
}

TEST_F(CallsTest, ArgumentsAreCopiesOfTheCallersValues) {
    // Writing argument 0 must not release the caller's string.
    KXValue text = StringValue("keep");
    KXValue arg{};
    KXValue_CopyInto(&arg, &text);
    KXValue r = Run(
        CodeBuilder().PushDouble(1).Conv(kTypeDouble, kTypeVariable).PopVar(kSelArgument, 0).PushArg(0).Ret(), {arg});
    EXPECT_EQ(r.val, 1.0);
    EXPECT_EQ(TextOf(text), "keep");
    KXValue_Release(&text);
}

}  // namespace
}  // namespace vmtest
