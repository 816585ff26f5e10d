// What frames give up when a script exception passes through them, and what a
// called script leaves on its stack at its end, is released exactly once: the
// items of the frames a throw closed (vouched and checked code), the catching
// frame's own items, a called script's value left on top when it runs off its
// end or exits, and the operand of a checked call that a report stopped. Each
// case counts the references left on a string the code copies around.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "object_runtime/js_exception.h"
#include "runtime_fixture.h"
#include "values/instance.h"
#include "vm/builtin_registry.h"
#include "vm/errors.h"
#include "vm/vm.h"
#include "vm/vm_builder.h"

namespace {

using vmtest::CodeBuilder;
using namespace vmop;

std::vector<std::unique_ptr<CCode>>& Scripts() {
    static std::vector<std::unique_ptr<CCode>> scripts;
    return scripts;
}

int g_exits = 0;

class ExceptionRelease : public rt::Runtime {
  protected:
    void SetUp() override {
        Runtime::SetUp();
        VM_ObjectRuntimeHost().freeTryRecord = JS_FreeTryRecords;
        // The interpreter's own throws (an operator's unset operand) throw
        // a number here: no Error objects are made.
        VM_ObjectRuntimeHost().throwReferenceError = [](const char*) {
            KXValue nine{};
            KXValue_SetReal(&nine, 9.0);
            JS_ThrowValue(&nine);
        };
        VM_ResourcesHost().scriptCode = [](int index) {
            return index >= 0 && static_cast<size_t>(index) < Scripts().size()
                       ? Scripts()[static_cast<size_t>(index)].get()
                       : nullptr;
        };
        ErrorHooks& hooks = Error_Hooks();
        hooks = ErrorHooks{};
        hooks.writeOutput = [](const char*) {};
        hooks.exitProcess = [](int) { ++g_exits; };
        Error_State() = ErrorState{};
        Error_State().headless = true;
        g_exits = 0;
        BuiltinFunction_FreeTable();
        const BuiltinTableEntry rows[] = {{"@@try_hook@@", JS_TryHook, 2},
                                          {"@@try_unhook@@", JS_TryUnhook, 0},
                                          {"@@throw@@", JS_Throw, 1},
                                          {"@@finish_catch@@", JS_FinishCatch, 0}};
        BuiltinFunction_AddTable(rows);
        KXValue_SetUndefined(&held_);
        KXValue_MakeString(&held_, "held by the code");
    }
    void TearDown() override {
        KXValue_Free(&held_);
        JS_ResetExceptions();
        g_ScriptException = ScriptExceptionRecord{};
        Scripts().clear();
        BuiltinFunction_FreeTable();
        VM_ResourcesHost() = VMResourcesHost{};
        VM_WorldHost() = VMWorldHost{};
        Error_Hooks() = ErrorHooks{};
        Error_State() = ErrorState{};
        Runtime::TearDown();
    }

    static int Id(const char* name) { return BuiltinFunction_Find(name); }
    static int AddScript(const CodeBuilder& b, const char* name) {
        Scripts().push_back(b.Build(name, 4, 1));
        return 100000 + static_cast<int>(Scripts().size()) - 1;
    }
    // Runs code with the held string as its argument 0 and returns the
    // references left on it (1: only the test's own).
    // (Argument 1 is unset.)
    int RunAndCount(const CodeBuilder& b) {
        auto code = b.Build("test_code", 4, 2);
        KXValue result{};
        KXValue_SetUndefined(&result);
        KXValue args[2] = {held_, {}};
        KXValue_SetUnset(&args[1]);
        VM_Exec(code.get(), nullptr, nullptr, &result, nullptr, 2, args, 0, nullptr);
        KXValue_Free(&result);
        return held_.pRefString->m_refCount.load();
    }

    // Items a frame holds around numbers: the argument twice (counted) and
    // a real.
    static void Items(CodeBuilder& b) {
        b.PushArg(0).PushI(7).PushArg(0).PushDouble(2.5).Conv(kTypeDouble, kTypeVariable);
    }
    static void DropItems(CodeBuilder& b) {
        b.Popz(kTypeVariable).Popz(kTypeVariable).Popz(kTypeInt32).Popz(kTypeVariable);
    }
    // Joins two depths: the analysis cannot vouch for the code, which runs
    // checked (two reals left on the stack).
    static void Unvouched(CodeBuilder& b) {
        b.PushI(1).Conv(kTypeInt32, kTypeVariable).PushBool(true).Bf("join");
        b.PushI(2).Conv(kTypeInt32, kTypeVariable).Label("join");
    }
    static void ThrowNumber(CodeBuilder& b) {
        b.PushI(5).Conv(kTypeInt32, kTypeVariable).Call(Id("@@throw@@"), 1).Popz(kTypeVariable);
    }
    static void ReturnZero(CodeBuilder& b) { b.PushI(0).Conv(kTypeInt32, kTypeVariable).Ret(); }
    // A frame with a try block around `body`; its catch block is at byte 4
    // and takes the exception's value off. Returns 1 from the catch.
    static void TryAround(CodeBuilder& b, const std::function<void(CodeBuilder&)>& body) {
        b.B("body");
        b.Popz(kTypeVariable).Call(Id("@@finish_catch@@"), 0).Popz(kTypeVariable);
        b.PushI(1).Conv(kTypeInt32, kTypeVariable).Ret();
        b.Label("body");
        b.PushI(-1).Conv(kTypeInt32, kTypeVariable).PushI(4).Conv(kTypeInt32, kTypeVariable);
        b.Call(Id("@@try_hook@@"), 2).Popz(kTypeVariable);
        body(b);
        b.Call(Id("@@try_unhook@@"), 0).Popz(kTypeVariable);
        ReturnZero(b);
    }

    KXValue held_;
};

// The catching frame's items above its catch point and the items of the
// frames the throw closed, in vouched and checked code, thrown in the
// catching frame itself or one call down.
TEST_F(ExceptionRelease, ACaughtExceptionReleasesWhatTheFramesItLeftHeld) {
    for (const bool checked : {false, true}) {
        for (const bool deep : {false, true}) {
            SCOPED_TRACE(std::string(checked ? "checked" : "vouched") + (deep ? ", one call down" : ", same frame"));
            CodeBuilder thrower;
            if (checked) Unvouched(thrower);
            Items(thrower);
            ThrowNumber(thrower);
            DropItems(thrower);
            ReturnZero(thrower);
            const int callee = deep ? AddScript(thrower, "thrower") : 0;
            CodeBuilder b;
            TryAround(b, [&](CodeBuilder& body) {
                if (checked) Unvouched(body);
                Items(body);
                if (deep)
                    body.PushArg(0).Call(callee, 1).Popz(kTypeVariable);
                else
                    ThrowNumber(body);
                DropItems(body);
            });
            EXPECT_EQ(RunAndCount(b), 1);
            EXPECT_EQ(g_exits, 0);
            EXPECT_FALSE(g_ScriptException.pending);
        }
    }
}

// A called script that catches its own throw: the landing leaves its locals
// as they were (a frame may keep them on the stack, under its items).
TEST_F(ExceptionRelease, ALandingInACalledScriptLeavesItsLocals) {
    constexpr int32_t kLast = 100003;  // the frame's last local
    CodeBuilder callee;
    callee.B("body");
    callee.Popz(kTypeVariable).Call(Id("@@finish_catch@@"), 0).Popz(kTypeVariable);
    callee.PushLocal(kLast).Ret();
    callee.Label("body");
    callee.PushDouble(42).Conv(kTypeDouble, kTypeVariable).PopLocal(kLast);
    callee.PushI(-1).Conv(kTypeInt32, kTypeVariable).PushI(4).Conv(kTypeInt32, kTypeVariable);
    callee.Call(Id("@@try_hook@@"), 2).Popz(kTypeVariable);
    Items(callee);
    ThrowNumber(callee);
    ReturnZero(callee);
    const int id = AddScript(callee, "catches");
    CodeBuilder b;
    b.PushArg(0).Call(id, 1).Ret();
    auto code = b.Build("test_code", 4, 1);
    KXValue result{};
    KXValue_SetUndefined(&result);
    VM_Exec(code.get(), nullptr, nullptr, &result, nullptr, 1, &held_, 0, nullptr);
    EXPECT_EQ(KXValue_Kind(&result), VALUE_REAL);
    EXPECT_EQ(result.val, 42.0);
    KXValue_Free(&result);
    EXPECT_EQ(held_.pRefString->m_refCount.load(), 1);
    EXPECT_EQ(g_exits, 0);
}

// An operator that throws takes its operands off first: the items under
// them are the frame's own and go, caught or not, in vouched and checked
// code.
TEST_F(ExceptionRelease, AnOperatorThatThrowsLeavesTheItemsUnderItsOperandsToRelease) {
    for (const bool caught : {false, true}) {
        for (const bool checked : {false, true}) {
            SCOPED_TRACE(std::string(checked ? "checked" : "vouched") + (caught ? ", caught" : ", uncaught"));
            auto body = [&](CodeBuilder& c) {
                if (checked) Unvouched(c);
                Items(c);
                // held + an unset value: a ReferenceError.
                c.PushArg(0).PushArg(1).Op(kOpAdd, kTypeVariable, kTypeVariable, 1).Popz(kTypeVariable);
                DropItems(c);
            };
            CodeBuilder b;
            if (caught) {
                TryAround(b, body);
            } else {
                body(b);
                ReturnZero(b);
            }
            Error_State() = ErrorState{};
            Error_State().headless = true;
            g_exits = 0;
            EXPECT_EQ(RunAndCount(b), 1);
            EXPECT_EQ(g_exits, caught ? 0 : 1);
            JS_ResetExceptions();
        }
    }
}

// A throw no handler takes: the checked frames it closed give their items
// back as the vouched ones do.
TEST_F(ExceptionRelease, AnUncaughtExceptionReleasesTheItemsOfCheckedFramesItClosed) {
    for (const bool checked : {false, true}) {
        SCOPED_TRACE(checked ? "checked" : "vouched");
        CodeBuilder thrower;
        if (checked) Unvouched(thrower);
        Items(thrower);
        ThrowNumber(thrower);
        DropItems(thrower);
        ReturnZero(thrower);
        const int callee = AddScript(thrower, "thrower");
        CodeBuilder b;
        Items(b);
        b.PushArg(0).Call(callee, 1).Popz(kTypeVariable);
        DropItems(b);
        ReturnZero(b);
        Error_State() = ErrorState{};
        Error_State().headless = true;
        EXPECT_EQ(RunAndCount(b), 1);
        EXPECT_EQ(g_exits, 1);
        g_exits = 0;
        JS_ResetExceptions();
    }
}

// A called script that exits, or runs off its end, with a value on top
// hands on real 0: the value is released, in vouched and checked code.
TEST_F(ExceptionRelease, ACalledScriptsValueLeftOnTopAtItsEndIsReleased) {
    for (const bool checked : {false, true}) {
        for (const bool exits : {false, true}) {
            SCOPED_TRACE(std::string(checked ? "checked" : "vouched") + (exits ? ", exit" : ", off its end"));
            CodeBuilder callee;
            if (checked) Unvouched(callee);
            callee.PushArg(0);
            if (exits) callee.Exit();
            const int id = AddScript(callee, exits ? "exits" : "runs_off");
            CodeBuilder b;
            b.PushArg(0).Call(id, 1).Popz(kTypeVariable);
            ReturnZero(b);
            EXPECT_EQ(RunAndCount(b), 1);
            EXPECT_EQ(g_exits, 0);
        }
    }
}

// Checked code stopped by a report at a call whose handler gave up: its
// argument is released with the frame's other items.
TEST_F(ExceptionRelease, AStoppedCheckedCallReleasesItsArgument) {
    CodeBuilder b;
    Unvouched(b);
    b.PushArg(0).Call(9999, 1).Popz(kTypeVariable);
    ReturnZero(b);
    EXPECT_EQ(RunAndCount(b), 1);
    EXPECT_EQ(g_exits, 1);
}

// A try block inside a with-block over three instances, its body inside a
// second such with-block (each an array of instances), the throw there or
// one call down: the landing leaves the inner with-block (its array freed,
// self and other back as its popenv gives them) and releases what lies
// above the try block, keeps the items under it and the outer with-block,
// whose loop goes on over its instances; after it self and other are the
// run's again. In vouched and in checked code.
TEST_F(ExceptionRelease, ALandingLeavesTheWithBlocksOfItsTryBlockAndKeepsWhatLiesUnder) {
    static std::vector<CInstance*> gathered;
    static std::vector<std::pair<CInstance*, CInstance*>> seen;
    std::vector<std::unique_ptr<CInstance>> made;
    for (int32_t id = 300000; id < 300005; ++id) made.push_back(std::make_unique<CInstance>(0.f, 0.f, id, -1, false));
    gathered = {made[0].get(), made[1].get(), made[2].get()};
    CInstance* const runSelf = made[3].get();
    CInstance* const runOther = made[4].get();
    VM_WorldHost().gatherInstances = [](int, CInstance** out, int capacity) {
        const int n = static_cast<int>(gathered.size());
        for (int i = 0; i < n && i < capacity; ++i) out[i] = gathered[static_cast<size_t>(i)];
        return n;
    };
    const BuiltinTableEntry note[] = {
        {"note_self",
         [](KXValue*, CInstance* self, CInstance* other, int, KXValue*) { seen.emplace_back(self, other); }, 0}};
    BuiltinFunction_AddTable(note);
    const int noteSelf = Id("note_self");
    for (const bool checked : {false, true}) {
        for (const bool deep : {false, true}) {
            SCOPED_TRACE(std::string(checked ? "checked" : "vouched") + (deep ? ", one call down" : ", same frame"));
            seen.clear();
            CodeBuilder thrower;
            Items(thrower);
            ThrowNumber(thrower);
            DropItems(thrower);
            ReturnZero(thrower);
            const int callee = deep ? AddScript(thrower, "thrower") : 0;
            CodeBuilder b;
            // The catch block (byte 4) goes on after the try block.
            b.B("body");
            b.Popz(kTypeVariable).Call(Id("@@finish_catch@@"), 0).Popz(kTypeVariable).B("after");
            b.Label("body");
            Items(b);
            b.PushInt32(0).PushEnv("outer_end").Label("outer");
            b.PushArg(0);  // a value between the with-record and the try block
            b.PushI(-1).Conv(kTypeInt32, kTypeVariable).PushI(4).Conv(kTypeInt32, kTypeVariable);
            b.Call(Id("@@try_hook@@"), 2).Popz(kTypeVariable);
            Items(b);
            b.PushInt32(0).PushEnv("inner_end").Label("inner");
            if (checked) Unvouched(b);
            Items(b);
            if (deep)
                b.PushArg(0).Call(callee, 1).Popz(kTypeVariable);
            else
                ThrowNumber(b);
            DropItems(b);
            if (checked) b.Popz(kTypeVariable).Popz(kTypeVariable);
            b.Label("inner_end").PopEnv("inner");
            DropItems(b);
            b.Call(Id("@@try_unhook@@"), 0).Popz(kTypeVariable);
            b.Label("after").Call(noteSelf, 0).Popz(kTypeVariable).Popz(kTypeVariable);
            b.Label("outer_end").PopEnv("outer");
            b.Call(noteSelf, 0).Popz(kTypeVariable);
            DropItems(b);
            ReturnZero(b);
            auto code = b.Build("test_code", 4, 2);
            KXValue result{};
            KXValue_SetUndefined(&result);
            KXValue args[2] = {held_, {}};
            KXValue_SetUnset(&args[1]);
            VM_Exec(code.get(), runSelf, runOther, &result, nullptr, 2, args, 0, nullptr);
            EXPECT_EQ(KXValue_Kind(&result), VALUE_REAL);
            KXValue_Free(&result);
            EXPECT_EQ(held_.pRefString->m_refCount.load(), 1);
            EXPECT_EQ(g_exits, 0);
            EXPECT_FALSE(g_ScriptException.pending);
            // The outer block visits the last gathered first.
            const std::vector<std::pair<CInstance*, CInstance*>> expected = {
                {gathered[2], runSelf}, {gathered[1], runSelf}, {gathered[0], runSelf}, {runSelf, runOther}};
            EXPECT_EQ(seen, expected);
        }
    }
    gathered.clear();
}

}  // namespace
