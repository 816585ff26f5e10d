// Runtime error reports: header, place and call-stack text.
#include "vm/breakpoints.h"
#include "vm/call_stack.h"
#include "vm_fixture.h"

namespace vmtest {
namespace {

// Provokes runtime errors and checks the report text, the abort flag, the exit codes and the
// call-stack texts. SetUp installs name hooks and a current event, from which the report header is
// made; a test then runs bytecode or calls Error_ReportRuntime directly and reads Error_State()
// and World(). The error state keeps its values between reports, so a test clears it before a case
// that must start afresh. Lambdas handed over as hooks or built-ins capture nothing, so what they
// record or read lives in statics.
class ErrorsTest : public VMTest {
  protected:
    void SetUp() override {
        VMTest::SetUp();
        Error_Hooks().objectName = [](int) -> const char* { return "obj_player"; };
        Error_Hooks().eventName = [](int, int) -> const char* { return "Step Event0"; };
        CurrentEventRecord& e = Error_CurrentEvent();
        e.eventType = 3;
        e.eventSubtype = 0;
        e.objectIndex = 0;
        // The header prints this index plus one: 0 here gives "action number 1" in the expected
        // texts.
        e.actionIndex = 0;
    }
};

TEST_F(ErrorsTest, FatalErrorInAScriptCalledFromAnEvent) {
    // 1 / 0 on two int32 values raises the error inside the script. inner gets no line table, so
    // the report gives its line as -1.
    int inner = AddScript(CodeBuilder().PushI(1).PushI(0).Op(kOpDiv, kTypeInt32, kTypeInt32).Popz(kTypeInt32), "inner");
    // The caller has a line table and source: its call sits on line 2.
    CodeBuilder outer;
    outer.PushI(0).Popz(kTypeInt32).Call(inner, 0).Popz(kTypeVariable);
    std::unique_ptr<CCode> code = outer.Build("gml_Object_obj_player_Step_0");
    const char* source = "a = 0\nb = inner()\n";
    // {code offset, source position}: offset 8 (the call) is at position 6.
    uint32_t table[] = {0, 0, 8, 6};
    VMBuffer lines(reinterpret_cast<const uint8_t*>(table), sizeof table, 0, 0);
    code->lineTable = &lines;
    code->sourceText = source;
    VM_Exec(code.get(), nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr);

    const std::string hashes(92, '#'), dashes(92, '-');
    const std::string expected = hashes + "\n" +
                                 "FATAL ERROR in\naction number 1\nof Step Event0\nfor object obj_player:\n\n\n"
                                 "DoDiv :: Divide by zero\n"
                                 "at inner\n" +
                                 hashes + "\n" + dashes + "\n" +
                                 "stack frame is\ninner (line -1)\n"
                                 "called from - gml_Object_obj_player_Step_0 (line 2) - b = inner()\n";
    EXPECT_EQ(Error_State().lastError, expected);
    // The same text goes to the output behind a prefix, and the equality leaves no room for a
    // second report.
    EXPECT_EQ(World().output, "ERROR!!! :: " + expected + "\n");
    ASSERT_EQ(World().exitCodes.size(), 1u);
    EXPECT_EQ(World().exitCodes[0], -1);
    EXPECT_TRUE(Error_State().aborting);
}

TEST_F(ErrorsTest, NonFatalReportWithIgnoreKeepsRunning) {
    Error_State().headless = false;
    // The hook answers false, which stands for Ignore, only when the report lets the user ignore
    // it, so the test also depends on a non-fatal report passing allowIgnore as true.
    Error_Hooks().showDialog = [](const char*, bool allowIgnore) { return !allowIgnore; };  // Ignore
    Error_ReportRuntime("something odd", false);
    EXPECT_TRUE(Error_State().errorOccurred);
    EXPECT_FALSE(Error_State().aborting);
    EXPECT_NE(Error_State().lastError.find(
                  "ERROR in\naction number 1\nof Step Event0\nfor object obj_player:\n\n\nsomething odd"),
              std::string::npos);
    // With position 0, rfind can match only at the very start, so npos means that the text does
    // not begin with the header words.
    EXPECT_EQ(Error_State().lastError.rfind("ERROR in", 0), std::string::npos);  // starts with the '#' line
    EXPECT_TRUE(World().exitCodes.empty());
}

TEST_F(ErrorsTest, NoErrorsOptionShowsNoDialogButFatalStillEnds) {
    static int dialogs = 0;
    dialogs = 0;
    Error_State().headless = false;
    Error_State().showErrors = false;
    Error_Hooks().showDialog = [](const char*, bool) {
        ++dialogs;
        return true;
    };
    Error_ReportRuntime("soft", false);
    // With showErrors off a soft report neither asks nor aborts; the fatal one below aborts
    // without an answer from the hook.
    EXPECT_FALSE(Error_State().aborting);
    Error_ReportRuntime("hard", true);
    EXPECT_TRUE(Error_State().aborting);
    EXPECT_EQ(dialogs, 0);
}

TEST_F(ErrorsTest, HeadersOfRoomCodeTimeLinesAndShaders) {
    Error_Hooks().roomName = [](int) -> const char* { return "rm_start"; };
    Error_Hooks().timeLineName = [](int) -> const char* { return "tl_intro"; };
    // The event type picks the form of the header: -2 gives room creation code, 100000 a time line
    // whose step is the subtype, and -1 with fragmentShader set the shader form.
    Error_CurrentEvent().eventType = -2;
    Error_ReportRuntime("m", true);
    EXPECT_NE(Error_State().lastError.find("FATAL FATAL ERROR in Room Creation Code for room rm_start\n\n\nm\n"),
              std::string::npos);
    ClearErrors();
    Error_CurrentEvent().eventType = 100000;
    Error_CurrentEvent().eventSubtype = 30;
    Error_ReportRuntime("m", false);
    EXPECT_NE(Error_State().lastError.find("ERROR in\naction number 1\nat time step30\nof time line tl_intro:\n\n\nm"),
              std::string::npos);
    ClearErrors();
    Error_CurrentEvent().eventType = -1;
    Error_CurrentEvent().fragmentShader = true;
    Error_CurrentEvent().shaderName = "sh_glow";
    Error_ReportRuntime("m", true);
    EXPECT_NE(
        Error_State().lastError.find("FATAL ERROR in Fragment Shader compilation\n\nShaderName: sh_glow\n\n\nm\n"),
        std::string::npos);
}

TEST_F(ErrorsTest, ActionNumberComesFromLineDirectiveFilesOnly) {
    // The code name ends in digits too, but only a "#line" file name gives
    // the action number.
    CodeBuilder b;
    b.PushI(1).PushI(0).Op(kOpDiv, kTypeInt32, kTypeInt32).Popz(kTypeInt32);
    // With no line table there is no directive to find: the trailing 2 of the name is not used and
    // the number is actionIndex 0 plus one.
    std::unique_ptr<CCode> plain = b.Build("pwl_Object_obj_player_Step_2");
    VM_Exec(plain.get(), nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr);
    EXPECT_NE(Error_State().lastError.find("action number 1\n"), std::string::npos) << Error_State().lastError;

    ClearErrors();
    // Bytecode and name are the same as for plain; only the table and the source differ, so the
    // change from 1 to 4 comes from the "_4" that ends the directive's file name.
    std::unique_ptr<CCode> marked = b.Build("pwl_Object_obj_player_Step_2");
    const char* source = "a = 0\n #line pwl_Object_obj_player_Step_2_4 1\nb = 1 / 0\n";
    // {code offset, source position}: the division (offset 8) is on the
    // line after the directive.
    uint32_t table[] = {0, 0, 8, 46};
    VMBuffer lines(reinterpret_cast<const uint8_t*>(table), sizeof table, 0, 0);
    marked->lineTable = &lines;
    marked->sourceText = source;
    VM_Exec(marked.get(), nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr);
    EXPECT_NE(Error_State().lastError.find("action number 4\n"), std::string::npos) << Error_State().lastError;

    // The plain call-stack text names the code, not the directive's file.
    static std::string seen;
    const BuiltinTableEntry row[] = {
        {"test_callstack_line", [](KXValue*, CInstance*, CInstance*, int, KXValue*) { seen = VM_GetCallStackText(); },
         0}};
    BuiltinFunction_AddTable(row);
    CodeBuilder c;
    // The pushi and the popz before the call put it at offset 8, so the table made for the
    // division also places this call on the line after the directive.
    c.PushI(0).Popz(kTypeInt32).Call(BuiltinFunction_Count() - 1, 0).Popz(kTypeVariable);
    std::unique_ptr<CCode> calling = c.Build("pwl_Object_obj_player_Step_2");
    calling->lineTable = &lines;
    calling->sourceText = source;
    VM_Exec(calling.get(), nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr);
    EXPECT_EQ(seen.rfind("pwl_Object_obj_player_Step_2:", 0), 0u) << seen;
    EXPECT_EQ(seen.find("Step_2_4"), std::string::npos) << seen;
}

TEST_F(ErrorsTest, AbortOnEveryErrorEndsOnAnyReportAndAsksForTheAbortRoom) {
    static int nextRoom = 0;
    static bool option = false;
    nextRoom = 0;
    option = false;
    // The hook returns the static's present value, so the test can turn the option on between two
    // reports.
    Error_Hooks().abortOnEveryError = [] { return option; };
    Error_Hooks().setNextRoom = [](int code) { nextRoom = code; };
    Error_ReportRuntime("soft", false);
    EXPECT_FALSE(Error_State().aborting);
    EXPECT_EQ(nextRoom, 0);
    option = true;
    Error_ReportRuntime("soft again", false);
    EXPECT_TRUE(Error_State().aborting);
    EXPECT_EQ(nextRoom, -400);

    // A debugger that takes the report answers "continue", which does not
    // outweigh the option.
    ClearErrors();
    nextRoom = 0;
    Breakpoint_Hooks().takeRuntimeError = [](const char*) { return true; };
    Error_ReportRuntime("soft under the debugger", false);
    // Hooks are global and ErrorsTest declares no teardown of its own, so the debugger's answer is
    // taken out before the checks.
    Breakpoint_Hooks().takeRuntimeError = nullptr;
    EXPECT_TRUE(Error_State().aborting);
    EXPECT_EQ(nextRoom, -400);
}

TEST_F(ErrorsTest, CallStackTextsAndDialogLayout) {
    EXPECT_EQ(VM_GetCallStackText(), "allocated_outside_vm:-1");
    static std::string seen;
    const BuiltinTableEntry row[] = {
        {"test_callstack", [](KXValue*, CInstance*, CInstance*, int, KXValue*) { seen = VM_GetCallStackText(); }, 0}};
    BuiltinFunction_AddTable(row);
    // The table just added holds one entry, which is now the last one, so the count less one is
    // its id.
    int id = BuiltinFunction_Count() - 1;
    int inner = AddScript(CodeBuilder().Call(id, 0).Ret(), "inner");
    Run(CodeBuilder().Call(inner, 0).Popz(kTypeVariable), {}, 0, "outer");
    // The innermost code comes first, one name:line to a row; the lines are -1 because neither
    // code has a line table.
    EXPECT_EQ(seen, "inner:-1\nouter:-1\n");

    std::string text = Error_DialogText("a\r\nb\n\tc");
    // A lone newline becomes \r\n, an existing \r\n stays a single one, and a tab becomes seven
    // spaces.
    EXPECT_EQ(text, "\r\n" + std::string(43, '_') + "\r\na\r\nb\r\n       c");
}

}  // namespace
}  // namespace vmtest

namespace vmtest {
namespace {

TEST_F(ErrorsTest, DebugGetCallstackListsEachPositionThenZero) {
    // The wrapper has the call stack written here and not into its own result, so the array
    // outlives the run and can be read afterwards; the test releases it at the end.
    static KXValue seen;
    KXValue_SetUnset(&seen);
    const BuiltinTableEntry row[] = {
        {"test_get_callstack",
         [](KXValue*, CInstance* s, CInstance* o, int n, KXValue* a) { F_DebugGetCallstack(&seen, s, o, n, a); }, 0}};
    BuiltinFunction_AddTable(row);
    int id = BuiltinFunction_Count() - 1;
    int inner = AddScript(CodeBuilder().Call(id, 0).Ret(), "inner");
    Run(CodeBuilder().Call(inner, 0).Popz(kTypeVariable), {}, 0, "outer");
    ASSERT_EQ(KXValue_Kind(&seen), VALUE_ARRAY);
    KXValue e{};
    KXValue_SetUnset(&e);
    ASSERT_TRUE(KXValue_IndexGet(&e, &seen, 0));
    EXPECT_EQ(TextOf(e), "inner");
    KXValue_Release(&e);
    ASSERT_TRUE(KXValue_IndexGet(&e, &seen, 1));
    EXPECT_EQ(TextOf(e), "outer");
    KXValue_Release(&e);
    // After the two positions comes one plain number, and index 3 is already outside the array.
    ASSERT_TRUE(KXValue_IndexGet(&e, &seen, 2));
    EXPECT_EQ(KXValue_Kind(&e), VALUE_REAL);
    EXPECT_FALSE(KXValue_IndexGet(&e, &seen, 3));
    KXValue_Release(&seen);
}

TEST_F(ErrorsTest, DeepRecursionReportsEveryFrameAtItsOwnCallSite) {
    // rec(n): stops with a division by zero at 0, else calls rec(n - 1) from
    // line 2 for even n and from line 3 for odd n. Reports of deep recursion
    // reuse the text of a call site, so alternating sites must stay apart.
    constexpr int kDepth = 2000;
    CodeBuilder b;
    // n > 0 jumps to "go"; at n = 0 the code falls into the division.
    b.PushArg(0).PushI(0).Cmp(kCmpGt, kTypeInt32, kTypeVariable).Bt("go");
    b.PushI(1).PushI(0).Op(kOpDiv, kTypeInt32, kTypeInt32).Popz(kTypeInt32);
    b.Label("go").PushArg(0).PushI(2).Op(kOpMod, kTypeInt32, kTypeVariable).PushI(0);
    b.Cmp(kCmpEq, kTypeInt32, kTypeVariable).Bf("odd");
    b.PushArg(0).PushI(1).Op(kOpSub, kTypeInt32, kTypeVariable);
    // The offset is taken just before the call is added, so the table entry made from it starts at
    // the call instruction itself.
    const int32_t evenCall = b.Offset();
    b.Call(kScriptFunctionBase, 1).Popz(kTypeVariable).PushI(0).Ret();
    b.Label("odd").PushArg(0).PushI(1).Op(kOpSub, kTypeInt32, kTypeVariable);
    const int32_t oddCall = b.Offset();
    b.Call(kScriptFunctionBase, 1).Popz(kTypeVariable).PushI(0).Ret();
    // The two calls inside rec name kScriptFunctionBase directly, which is rec only while it is
    // the first script added.
    ASSERT_EQ(AddScript(b, "rec", 0, 1), kScriptFunctionBase);
    CCode* rec = World().scripts[0].get();
    const char* source = "if (n <= 0) return 1 / 0\nif (n % 2 == 0) rec(n - 1)\nelse rec(n - 1)\n";
    // {code offset, source position}: the even call on line 2 (position 25),
    // the odd one on line 3 (position 52).
    uint32_t table[] = {0, 0, static_cast<uint32_t>(evenCall), 25, static_cast<uint32_t>(oddCall), 52};
    VMBuffer lines(reinterpret_cast<const uint8_t*>(table), sizeof table, 0, 0);
    rec->lineTable = &lines;
    rec->sourceText = source;

    Run(CodeBuilder().PushInt32(kDepth).Conv(kTypeInt32, kTypeVariable).Call(kScriptFunctionBase, 1).Ret());
    const std::string& text = Error_State().lastError;
    ASSERT_NE(text.find("stack frame is\nrec (line 1)\n"), std::string::npos) << text.substr(0, 600);
    const std::string even = "called from - rec (line 2) - if (n % 2 == 0) rec(n - 1)\n";
    const std::string odd = "called from - rec (line 3) - else rec(n - 1)\n";
    // Frame k (innermost first) is rec(k + 1)'s call: odd k came from an
    // even n, so from line 2.
    size_t at = text.find("called from - ");
    int frames = 0;
    bool inOrder = true;
    for (; at != std::string::npos && frames < kDepth; ++frames) {
        const std::string& want = frames % 2 == 0 ? odd : even;
        if (text.compare(at, want.size(), want) != 0) {
            inOrder = false;
            break;
        }
        at += want.size();
    }
    EXPECT_TRUE(inOrder) << "frame " << frames << ": " << text.substr(at, 120);
    EXPECT_EQ(frames, kDepth);
    // Then the outermost code, which has no line table.
    EXPECT_EQ(text.substr(at), "test_code\n");
}

TEST_F(ErrorsTest, NativeRecursionThroughBuiltinsStopsWithStackOverflow) {
    // A built-in that runs the script that calls it: native recursion.
    static CCode* script = nullptr;
    const BuiltinTableEntry row[] = {{"test_reenter",
                                      [](KXValue*, CInstance*, CInstance*, int, KXValue*) {
                                          // Each call nests another VM_Exec on the native stack.
                                          // Once the overflow is reported, this check keeps the
                                          // levels that are still unwinding from starting new
                                          // ones.
                                          if (!Error_State().aborting)
                                              VM_Exec(script, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0,
                                                      nullptr);
                                      },
                                      0}};
    BuiltinFunction_AddTable(row);
    int id = BuiltinFunction_Count() - 1;
    int again = AddScript(CodeBuilder().Call(id, 0).Popz(kTypeVariable), "again");
    // Script ids start at kScriptFunctionBase, so the difference is the index in World().scripts.
    // The pointer can be set only after AddScript, and must be set before Run, whose first call
    // already reads it.
    script = World().scripts[static_cast<size_t>(again - kScriptFunctionBase)].get();
    Run(CodeBuilder().Call(again, 0).Popz(kTypeVariable));
    EXPECT_EQ(LastMessage(), "Stack overflow detected - again");
    ASSERT_FALSE(World().exitCodes.empty());
    // The stack overflow ends with 1, where the divide by zero in the first test ends with -1.
    EXPECT_EQ(World().exitCodes[0], 1);
}

}  // namespace
}  // namespace vmtest
