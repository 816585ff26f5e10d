// Stack-depth safety: code that may pop below its frame runs checked and
// reports the underflow; code that cannot keeps the fast tables.
#include <functional>
#include <string>
#include <vector>

#include "../../bench/vm/programs.h"
#include "vm/builtin_registry.h"
#include "vm/stack_check.h"
#include "vm/vm_internal.h"
#include "vm_fixture.h"

namespace vmtest {
namespace {

constexpr int32_t kLocal = 100001;

class StackCheckTest : public VMTest {
  protected:
    // The verdict of the analysis on code.
    static bool Checked(const CodeBuilder& b, uint32_t start = 0) {
        std::vector<uint8_t> bytes = b.Bytes();
        CCode code("verdict", bytes.data(), static_cast<int32_t>(bytes.size()), 4, 0, 0, start);
        code.codeBuffer->Predecode();
        return code.codeBuffer->stackChecked;
    }
    // A value on the caller's stack that the called code must leave alone:
    // a string, whose release by a stray pop would show.
    CodeBuilder CallerAround(int script) {
        CodeBuilder b;
        b.PushString(AddString("caller's")).Conv(kTypeString, kTypeVariable);
        b.Call(script, 0).Popz(kTypeVariable);
        return b.Ret();
    }
};

struct Case {
    const char* name;
    std::function<void(CodeBuilder&)> code;
};

// Code that pops more than it pushed: each is refused by the analysis and,
// run, reports the underflow before anything below the frame is touched.
const std::vector<Case>& Underflows() {
    static const std::vector<Case> cases = {
        {"popz of an empty stack", [](CodeBuilder& b) { b.Popz(kTypeVariable); }},
        {"popz.i of an empty stack", [](CodeBuilder& b) { b.Popz(kTypeInt32); }},
        {"call with more arguments than pushed",
         [](CodeBuilder& b) { b.PushI(1).Conv(kTypeInt32, kTypeVariable).Call(100000, 2).Popz(kTypeVariable); }},
        {"a loop that pops one more each pass",
         [](CodeBuilder& b) {
             for (int i = 0; i < 3; ++i) b.PushI(1).Conv(kTypeInt32, kTypeVariable);
             b.Label("top").Popz(kTypeVariable).PushBool(true).Bt("top");
         }},
        {"ret with nothing pushed", [](CodeBuilder& b) { b.Ret(); }},
        {"pop into a local with nothing pushed", [](CodeBuilder& b) { b.PopLocal(kLocal); }},
        {"pop.i with its value missing", [](CodeBuilder& b) { b.PopVarValueFirst(kSelLocal, kLocal, kTypeDouble); }},
        {"dup of two items with one there", [](CodeBuilder& b) { b.PushI(1).Dup(kTypeInt32, 1); }},
        {"dup swap of missing values",
         [](CodeBuilder& b) { b.PushI(1).Conv(kTypeInt32, kTypeVariable).DupSwap(1, 1); }},
        {"add with one operand", [](CodeBuilder& b) { b.PushI(1).Conv(kTypeInt32, kTypeVariable).Op(kOpAdd, 5, 5); }},
        {"bf with no condition", [](CodeBuilder& b) { b.Bf("end").Label("end"); }},
        {"popenv without a with-record", [](CodeBuilder& b) { b.Label("body").PopEnv("body"); }},
        {"pop exchange moving past the frame",
         [](CodeBuilder& b) { b.PushI(1).Word(MakeWord(kOpPop, kTypeInt16, kTypeInt32, 0x0400)); }},
        {"a with-block body that pops its record",
         [](CodeBuilder& b) {
             b.PushI(kSelSelf).PushEnv("pop").Label("body").Popz(kTypeVariable).Label("pop").PopEnv("body");
         }},
        {"popenv with an item above the record",
         [](CodeBuilder& b) { b.PushI(kSelSelf).PushEnv("pop").Label("body").PushI(-1).Label("pop").PopEnv("body"); }},
        {"push of a property of a missing object",
         [](CodeBuilder& b) {
             b.PushI(kSelObject).Word(MakeWord(kOpPush, kTypeVariable)).Raw32(kLocal | kRefNoIndex);
         }},
    };
    return cases;
}

TEST_F(StackCheckTest, CodeThatPopsBelowItsFrameRunsCheckedAndReportsTheUnderflow) {
    // Script 0: the callee a call case names.
    CodeBuilder callee;
    callee.PushI(0).Conv(kTypeInt32, kTypeVariable).Ret();
    ASSERT_EQ(AddScript(callee, "callee"), 100000);
    for (const Case& c : Underflows()) {
        SCOPED_TRACE(c.name);
        CodeBuilder b;
        c.code(b);
        EXPECT_TRUE(Checked(b));
        // Run as a called script, below a caller's item, and as outermost code.
        const int script = AddScript(b, c.name);
        ClearErrors();
        Run(CallerAround(script));
        EXPECT_EQ(LastMessage(), "VM stack underflow");
        ClearErrors();
        Run(b);
        // Outermost code ends its run with ret; everything else reports.
        if (std::string(c.name) != "ret with nothing pushed") {
            EXPECT_EQ(LastMessage(), "VM stack underflow");
        }
    }
}

TEST_F(StackCheckTest, BalancedCodeKeepsTheFastTables) {
    const std::vector<Case> balanced = {
        {"arithmetic",
         [](CodeBuilder& b) {
             b.PushI(2).Conv(kTypeInt32, kTypeVariable).PushI(3).Op(kOpAdd, kTypeInt32, kTypeVariable).Ret();
         }},
        {"if/else joining at one depth",
         [](CodeBuilder& b) {
             b.PushBool(true).Bf("else").PushI(1).B("join").Label("else").PushI(2).Label("join");
             b.Conv(kTypeInt32, kTypeVariable).Ret();
         }},
        {"a counting loop",
         [](CodeBuilder& b) {
             b.PushI(0).Conv(kTypeInt32, kTypeVariable).PopLocal(kLocal);
             b.Label("top").PushLocal(kLocal).PushI(10).Cmp(kCmpLt, kTypeInt32, kTypeVariable).Bf("end");
             b.PushLocal(kLocal).PushI(1).Op(kOpAdd, kTypeInt32, kTypeVariable).PopLocal(kLocal).B("top");
             b.Label("end").PushLocal(kLocal).Ret();
         }},
        {"a with-block left early and normally",
         [](CodeBuilder& b) {
             b.PushI(kSelSelf).PushEnv("pop").Label("body").PushBool(false).Bf("on").PopEnvExit().B("after");
             b.Label("on").Label("pop").PopEnv("body").Label("after").Exit();
         }},
        {"a property read through a constant object selector",
         [](CodeBuilder& b) {
             b.PushLocal(kLocal).PushI(kSelObject).Word(MakeWord(kOpPush, kTypeVariable)).Raw32(kLocal | kRefNoIndex);
             b.Ret();
         }},
        {"a catch block reached only by landing",
         [](CodeBuilder& b) {
             b.PushInt32(28).Conv(kTypeInt32, kTypeVariable).Call(0, 1).Popz(kTypeVariable).Exit();
             b.PopLocal(kLocal).Exit();  // byte 28: the catch, with the exception value
         }},
    };
    for (const Case& c : balanced) {
        SCOPED_TRACE(c.name);
        CodeBuilder b;
        c.code(b);
        EXPECT_FALSE(Checked(b));
    }
    // The benchmark programs: the fast tables are what they measure.
    using namespace vmbench;
    for (const CodeBuilder& b :
         {Fib(100000), FibArgument0(100000, 5), CallFib(100000, 30), SumLoop(1000), StringBuild(10), ArrayFill(100),
          ArrayFillSelf(5, kLocal1), ObjectCreate(kLocal1), ObjectStep(kLocal1)})
        EXPECT_FALSE(Checked(b));
}

// delete v[k] leaves a result like every other delete, also where nothing
// is deleted (a reference let through with bad references ignored), so the
// popz after it takes that and not the caller's item.
TEST_F(StackCheckTest, DeleteThroughAKeyAlwaysLeavesItsResult) {
    CodeBuilder b;
    b.PushString(AddString("kept")).Conv(kTypeString, kTypeVariable);
    b.PushI(0).Conv(kTypeInt32, kTypeVariable).PushI(5).Conv(kTypeInt32, kTypeVariable);
    b.Word(MakeWord(kOpPop, kTypeVariable, kTypeDelete, static_cast<uint16_t>(kSelKey)))
        .Raw32(kLocal | kRefSelectorInWord | kRefNoIndex);
    b.Popz(kTypeVariable).Ret();
    EXPECT_FALSE(Checked(b));
    g_VMBadRefsIgnore = true;
    KXValue result = Run(b);
    g_VMBadRefsIgnore = false;
    EXPECT_FALSE(HasError());
    EXPECT_EQ(TextOf(result), "kept");
    KXValue_Release(&result);
}

TEST_F(StackCheckTest, CheckedCodeThatStaysInItsFrameRunsAsBefore) {
    // One path leaves an extra item: a join the analysis cannot vouch for,
    // and the code never pops below its frame.
    CodeBuilder b;
    b.PushI(1).Conv(kTypeInt32, kTypeVariable).PushBool(true).Bf("join");
    b.PushI(2).Conv(kTypeInt32, kTypeVariable).Label("join").Ret();
    EXPECT_TRUE(Checked(b));
    KXValue result = Run(b);
    EXPECT_FALSE(HasError());
    EXPECT_EQ(result.val, 2.0);
    // The same as a called script, reached through the run loop's own call.
    const int script = AddScript(b, "joins");
    CodeBuilder caller;
    caller.Call(script, 0).PushI(10).Op(kOpAdd, kTypeInt32, kTypeVariable).Ret();
    result = Run(caller);
    EXPECT_FALSE(HasError());
    EXPECT_EQ(result.val, 12.0);
    // With-blocks in checked code: the body's own items, a block left early
    // and one left at its end.
    CodeBuilder with;
    with.PushI(1).Conv(kTypeInt32, kTypeVariable).PushBool(true).Bf("join");
    with.PushI(2).Conv(kTypeInt32, kTypeVariable).Label("join");
    with.PushI(kSelSelf).PushEnv("pop1").Label("body1").PushI(3).Popz(kTypeInt32).Label("pop1").PopEnv("body1");
    with.PushI(kSelSelf).PushEnv("pop2").Label("body2").PopEnvExit().B("after").Label("pop2").PopEnv("body2");
    with.Label("after").Ret();
    EXPECT_TRUE(Checked(with));
    result = Run(with);
    EXPECT_FALSE(HasError());
    EXPECT_EQ(result.val, 2.0);
}

// Code that reads an item as a type it was not pushed as: each is refused by
// the analysis and, run, reports the mismatch before the handler could take
// a made-up value, string handle or reference.
TEST_F(StackCheckTest, CodeThatPopsAnItemAsAnotherTypeRunsCheckedAndReportsIt) {
    const uint32_t text = AddString("text");
    const std::vector<Case> confusions = {
        {"four integers taken for a value",
         [](CodeBuilder& b) { b.PushI(1).PushI(2).PushI(3).PushI(4).Popz(kTypeVariable); }},
        {"four integers returned as a value", [](CodeBuilder& b) { b.PushI(1).PushI(2).PushI(3).PushI(4).Ret(); }},
        {"an integer taken for a string", [](CodeBuilder& b) { b.PushI(7).Conv(kTypeString, kTypeVariable); }},
        {"a value dropped as numbers",
         [text](CodeBuilder& b) {
             b.PushString(text).Conv(kTypeString, kTypeVariable).Popz(kTypeDouble).Popz(kTypeDouble);
         }},
        {"a string duplicated as an integer", [text](CodeBuilder& b) { b.PushString(text).Dup(kTypeInt32); }},
        {"a value split by an exchange",
         [](CodeBuilder& b) {
             b.PushI(1).Conv(kTypeInt32, kTypeVariable).PushI(2);
             b.Word(MakeWord(kOpPop, kTypeInt16, kTypeInt32, 0x0002));  // the integer 2 words down
         }},
        {"paths joining with a string and a number",
         [text](CodeBuilder& b) {
             b.PushBool(true).Bt("number").PushString(text).B("join").Label("number").PushI(5);
             b.Label("join").Conv(kTypeString, kTypeVariable).Popz(kTypeVariable);
         }},
        // (The checked handler vouches for a loop's body once per pass from
        // the items it starts with: the second pass's are not the first's.)
        {"a loop's second pass bringing a string where its first brought a number",
         [text](CodeBuilder& b) {
             b.PushI(5).Label("top").Conv(kTypeInt32, kTypeDouble).Popz(kTypeDouble);
             b.PushString(text).PushBool(true).Bt("top");
         }},
        {"a property read through an integer taken for its object",
         [](CodeBuilder& b) {
             b.PushI(1).PushI(2).PushI(3).PushI(4).PushI(kSelObject);
             b.Word(MakeWord(kOpPush, kTypeVariable)).Raw32(kLocal | kRefNoIndex);
         }},
    };
    for (const Case& c : confusions) {
        SCOPED_TRACE(c.name);
        CodeBuilder b;
        c.code(b);
        b.Exit();
        EXPECT_TRUE(Checked(b));
        const int script = AddScript(b, c.name);
        ClearErrors();
        Run(CallerAround(script));
        EXPECT_EQ(LastMessage(), "VM stack type mismatch");
        ClearErrors();
        KXValue result = Run(b);
        EXPECT_EQ(LastMessage(), "VM stack type mismatch");
        EXPECT_EQ(KXValue_Kind(&result), VALUE_UNSET);
    }
}

// A run's result is the value on its top: code that ends with other items
// there, or that a report stopped, hands on none; a typed return is widened.
TEST_F(StackCheckTest, ARunHandsOnOnlyAValueAsItsResult) {
    CodeBuilder ints;
    ints.PushI(1).PushI(2).PushI(3).PushI(4).Exit();
    EXPECT_TRUE(Checked(ints));
    KXValue result = Run(ints);
    EXPECT_FALSE(HasError());
    EXPECT_EQ(KXValue_Kind(&result), VALUE_UNSET);

    // The same where the last instruction's operand is cut by the code's end.
    CodeBuilder cut;
    cut.PushI(1).PushI(2).PushI(3).Word(MakeWord(kOpPush, kTypeDouble)).Raw32(0);
    EXPECT_TRUE(Checked(cut));
    result = Run(cut);
    EXPECT_FALSE(HasError());
    EXPECT_EQ(KXValue_Kind(&result), VALUE_UNSET);

    CodeBuilder stopped;
    stopped.PushI(2).PushI(3).PushI(4).PushI(5);
    stopped.Call(kScriptFunctionBase + 77, 0).Exit();  // no such script: a report stops the code
    EXPECT_FALSE(Checked(stopped));
    result = Run(stopped);
    EXPECT_TRUE(HasError());
    EXPECT_EQ(KXValue_Kind(&result), VALUE_UNSET);

    CodeBuilder typed;
    typed.PushI(42).Ret(kTypeInt32);
    EXPECT_FALSE(Checked(typed));
    ClearErrors();
    result = Run(typed);
    EXPECT_FALSE(HasError());
    EXPECT_EQ(result.val, 42.0);
}

TEST_F(StackCheckTest, TheDebugLoopChecksCheckedCodeToo) {
    CodeBuilder b;
    b.PushI(1).Conv(kTypeInt32, kTypeVariable).Popz(kTypeVariable).Popz(kTypeVariable);
    g_DebuggerConnected = true;
    Run(b);
    g_DebuggerConnected = false;
    EXPECT_EQ(LastMessage(), "VM stack underflow");
}

// A last word the code's end cuts short is no instruction: the decoder
// counts none there, the run loop ends at it, and so does the debugger's
// loop, on every path (it would otherwise run a push of the zeros past the
// code, and hand on its bits over the code's result).
TEST_F(StackCheckTest, BothLoopsEndAtALastWordCutShort) {
    CodeBuilder b;
    b.PushI(7).Conv(kTypeInt32, kTypeVariable);
    std::vector<uint8_t> bytes = b.Bytes();
    bytes.insert(bytes.end(), {0, 0, 0});  // the start of a push of a real
    for (const VMDecodeMode mode : {VMDecodeMode::Fast, VMDecodeMode::HandlersOnly, VMDecodeMode::Checked}) {
        for (const bool debugger : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(mode) << " debugger " << debugger);
            CCode code("cut", bytes.data(), static_cast<int32_t>(bytes.size()));
            code.codeBuffer->PredecodeAs(mode);
            g_DebuggerConnected = debugger;
            const KXValue result = RunCode(&code);
            g_DebuggerConnected = false;
            EXPECT_FALSE(HasError());
            EXPECT_EQ(KXValue_Kind(&result), VALUE_REAL);
            EXPECT_EQ(result.val, 7.0);
        }
    }
}

// Landings are analysed only at the catch and finally offsets handed to the
// try hook. An integer constant that merely equals an offset (a script
// index, a count) names no landing: analysed as one, a nested function's
// ret would find the landing's value beneath its result and send the whole
// body to the checked tables.
TEST_F(StackCheckTest, OnlyOffsetsHandedToTheTryHookAreLandings) {
    const BuiltinTableEntry row[] = {{"@@try_hook@@", [](KXValue*, CInstance*, CInstance*, int, KXValue*) {}, 2}};
    BuiltinFunction_AddTable(row);
    const int32_t tryHook = BuiltinFunction_Find("@@try_hook@@");
    // A nested function at offset 4 (push.v arg.0, ret.v) that the body jumps over.
    auto withNestedFunction = [](const std::function<void(CodeBuilder&)>& body) {
        CodeBuilder b;
        b.B("body").PushArg(0).Ret().Label("body");
        body(b);
        return b.Exit();
    };
    const std::vector<Case> strays = {
        {"push.i 4", [](CodeBuilder& b) { b.PushI(4).Conv(kTypeInt32, kTypeVariable).Popz(kTypeVariable); }},
        {"push 4 as an int32",
         [](CodeBuilder& b) { b.PushInt32(4).Conv(kTypeInt32, kTypeVariable).Popz(kTypeVariable); }},
        {"4 handed to another call",
         [](CodeBuilder& b) { b.PushI(4).Conv(kTypeInt32, kTypeVariable).Call(100000, 1).Popz(kTypeVariable); }},
    };
    for (const Case& c : strays) EXPECT_FALSE(Checked(withNestedFunction(c.code))) << c.name;
    // The same constant as the try hook's catch offset is a landing.
    const CodeBuilder tried = withNestedFunction([&](CodeBuilder& b) {
        b.PushI(-1).Conv(kTypeInt32, kTypeVariable).PushI(4).Conv(kTypeInt32, kTypeVariable);
        b.Call(tryHook, 2).Popz(kTypeVariable);
    });
    EXPECT_TRUE(Checked(tried));
    // A real catch block lands with the exception's value alone and is vouched for.
    const CodeBuilder caught = withNestedFunction([&](CodeBuilder& b) {
        b.PushI(-1).Conv(kTypeInt32, kTypeVariable).PushInt32(52).Conv(kTypeInt32, kTypeVariable);
        b.Call(tryHook, 2).Popz(kTypeVariable).B("end");
        b.Label("catch").Popz(kTypeVariable).Label("end");
    });
    std::vector<uint8_t> bytes = caught.Bytes();
    CCode code("caught", bytes.data(), static_cast<int32_t>(bytes.size()));
    code.codeBuffer->Predecode();
    ASSERT_FALSE(code.codeBuffer->stackChecked);
    EXPECT_TRUE(code.codeBuffer->landable[static_cast<size_t>(code.codeBuffer->offsets[52 / 4])]);
}

TEST_F(StackCheckTest, AnEntryInsideAnOperandOrAnUnvouchedLandingRunsChecked) {
    CodeBuilder entry;
    entry.PushInt32(0).Conv(kTypeInt32, kTypeVariable).Popz(kTypeVariable).Exit();
    EXPECT_FALSE(Checked(entry));
    EXPECT_TRUE(Checked(entry, 4));  // the push's operand
    // A landing cuts the stack back to where its try block began and puts
    // the exception's value there: inside a with-block, over its record.
    // The analysis vouches for a landing only at a catch offset handed to
    // the try hook, with the stack the hook's call left, so that the items
    // it follows stay the real ones (a stopped run's are released by them);
    // anywhere else the code switches to the checked tables.
    const BuiltinTableEntry row[] = {{"@@try_hook@@", [](KXValue*, CInstance*, CInstance*, int, KXValue*) {}, 2}};
    BuiltinFunction_AddTable(row);
    const int32_t tryHook = BuiltinFunction_Find("@@try_hook@@");
    CodeBuilder b;
    b.B("body").Popz(kTypeVariable).B("pop");  // the catch block, at 4
    b.Label("body").PushI(kSelSelf).PushEnv("pop").Label("block");
    b.PushI(-1).Conv(kTypeInt32, kTypeVariable).PushI(4).Conv(kTypeInt32, kTypeVariable);
    b.Call(tryHook, 2).Popz(kTypeVariable);
    b.Label("pop").PopEnv("block").Exit();
    const std::vector<uint8_t> bytes = b.Bytes();
    auto landingChecks = [&](uint32_t pc, bool checkTables) {
        CCode code("landing", bytes.data(), static_cast<int32_t>(bytes.size()));
        VMBuffer& buffer = *code.codeBuffer;
        buffer.Predecode();
        EXPECT_FALSE(buffer.stackChecked);
        VMExecContext ctx;
        ctx.codeBuffer = &buffer;
        ctx.pc = pc;
        VM_CheckLanding(&ctx);
        if (checkTables && buffer.stackChecked) {
            EXPECT_EQ(buffer.handlers[0], VM_DoChecked);
            EXPECT_EQ(buffer.fastOps[0], kFastNone);
        }
        return buffer.stackChecked;
    };
    EXPECT_FALSE(landingChecks(4, false));  // the catch: the with-record and the value
    EXPECT_TRUE(landingChecks(48, true));   // the popenv: the record alone
    EXPECT_TRUE(landingChecks(12, false));  // the body's start: an empty stack
    EXPECT_TRUE(landingChecks(40, true));   // inside the call's operand
}

}  // namespace
}  // namespace vmtest

namespace vmtest {
namespace {

// Code stopped by a fatal report hands back what its frames held: the items
// on every frame's stack (values and string handles around numbers), the
// callees' arguments and locals and the run's argument copies, in vouched
// and in checked code, stopped in the outermost frame or two calls down.
TEST_F(StackCheckTest, AStoppedRunReleasesWhatItsFramesHeld) {
    KXValue held = StringValue("held by the stopped code");
    auto references = [&] { return held.pRefString->m_refCount.load(); };
    const uint32_t handle = AddString("a string handle");
    // A frame's own items: a value, a string handle, the value again and a
    // number, taken off again after the call or the stop.
    auto items = [&](CodeBuilder& b) {
        b.PushArg(0).PopLocal(kLocal);
        b.PushArg(0).PushString(handle).PushLocal(kLocal).PushI(7);
    };
    auto dropItems = [](CodeBuilder& b) {
        b.Popz(kTypeInt32).Popz(kTypeVariable).Popz(kTypeString).Popz(kTypeVariable);
    };
    // Runs that join different depths are not vouched for: they run checked.
    auto unvouched = [](CodeBuilder& b) {
        b.PushI(1).Conv(kTypeInt32, kTypeVariable).PushBool(true).Bf("join");
        b.PushI(2).Conv(kTypeInt32, kTypeVariable).Label("join");
    };
    auto stopped = [&](CodeBuilder& b, bool checked) {
        if (checked) unvouched(b);
        items(b);
        b.PushI(1).PushI(0).Op(kOpDiv, kTypeInt32, kTypeInt32).Popz(kTypeInt32);
        dropItems(b);
        b.PushI(0).Conv(kTypeInt32, kTypeVariable).Ret();
    };
    auto caller = [&](CodeBuilder& b, int callee, bool checked) {
        if (checked) unvouched(b);
        items(b);
        b.PushArg(0).Call(callee, 1).Popz(kTypeVariable);
        dropItems(b);
        b.PushI(0).Conv(kTypeInt32, kTypeVariable).Ret();
    };
    for (const bool checked : {false, true}) {
        for (const bool deep : {false, true}) {
            SCOPED_TRACE(std::string(checked ? "checked" : "vouched") + (deep ? ", two calls down" : ", outermost"));
            CodeBuilder inner;
            stopped(inner, checked);
            CodeBuilder outer = inner;
            if (deep) {
                CodeBuilder middle;
                caller(middle, AddScript(inner, "inner", 4, 1), !checked);
                outer = CodeBuilder();
                caller(outer, AddScript(middle, "middle", 4, 1), checked);
            }
            EXPECT_EQ(Checked(inner), checked);
            ClearErrors();
            KXValue argument;  // the run takes it over
            KXValue_CopyInto(&argument, &held);
            KXValue result = Run(outer, {argument});
            EXPECT_EQ(LastMessage(), "DoDiv :: Divide by zero");
            EXPECT_EQ(KXValue_Kind(&result), VALUE_UNSET);
            EXPECT_EQ(references(), 1);
        }
    }
    KXValue_Release(&held);
}

}  // namespace
}  // namespace vmtest
