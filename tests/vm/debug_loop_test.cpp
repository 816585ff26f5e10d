// The decoding loop used with a debugger: step requests and breakpoints.
#include "vm/breakpoints.h"
#include "vm_fixture.h"

namespace vmtest {
namespace {

// Runs short bytecode with a debugger marked as connected and checks at which offset it pauses.
// Each test installs a waitWhilePaused hook that notes the current pc in Stops(), arms a step
// request or a breakpoint, then calls VM_Exec. These settings are globals, so TearDown resets them
// before the base fixture's teardown.
class DebugLoopTest : public VMTest {
  protected:
    void TearDown() override {
        g_DebuggerConnected = false;
        g_StepRequest = StepRequest{};
        Breakpoint_Hooks() = BreakpointHooks{};
        Debug_ClearBreakpoints();
        VMTest::TearDown();
    }
};

// The list is a static because the hook lambdas capture nothing; it outlives a test, so each test
// clears it first.
std::vector<uint32_t>& Stops() {
    static std::vector<uint32_t> stops;
    return stops;
}

TEST_F(DebugLoopTest, StepModeZeroStopsOnTheFirstNewLine) {
    Stops().clear();
    Breakpoint_Hooks().waitWhilePaused = [] { Stops().push_back(g_CurrentContext->pc); };
    // Line 1: offsets 0-11 (push.i, conv, popz is on line 1); line 2 from 12.
    CodeBuilder b;
    b.PushI(1).Conv(kTypeInt32, kTypeVariable).Popz(kTypeVariable).PushI(2).Conv(kTypeInt32, kTypeVariable).Ret();
    std::unique_ptr<CCode> code = b.Build("stepping");
    const char* source = "a = 1\nb = 2\n";
    uint32_t table[] = {0, 0, 12, 6};
    VMBuffer lines(reinterpret_cast<const uint8_t*>(table), sizeof table, 0, 0);
    code->lineTable = &lines;
    code->sourceText = source;
    g_DebuggerConnected = true;
    g_StepRequest = StepRequest{0, 1, source, 1};
    KXValue result{};
    KXValue_SetUnset(&result);
    VM_Exec(code.get(), nullptr, nullptr, &result, nullptr, 0, nullptr, 0, nullptr);
    ASSERT_EQ(Stops().size(), 1u);
    EXPECT_EQ(Stops()[0], 12u);
    EXPECT_EQ(g_StepRequest.mode, -1);
    EXPECT_EQ(result.val, 2.0);  // the stopped instruction still ran
}

TEST_F(DebugLoopTest, BreakpointPatchRunsTheSavedInstruction) {
    Stops().clear();
    Breakpoint_Hooks().waitWhilePaused = [] { Stops().push_back(g_CurrentContext->pc); };
    CodeBuilder b;
    b.PushI(5).Conv(kTypeInt32, kTypeVariable).Ret();
    std::unique_ptr<CCode> code = b.Build("patched");
    // Offset 4 is the conv, after the four-byte pushi.
    auto* word = reinterpret_cast<uint32_t*>(code->codeBuffer->code + 4);
    Debug_AddBreakpoint(word, 0, nullptr);
    Debug_ReinsertBreakpoints();
    EXPECT_EQ(*word, kBreakpointWord);
    g_DebuggerConnected = true;
    KXValue result{};
    KXValue_SetUnset(&result);
    VM_Exec(code.get(), nullptr, nullptr, &result, nullptr, 0, nullptr, 0, nullptr);
    ASSERT_EQ(Stops().size(), 1u);
    EXPECT_EQ(Stops()[0], 4u);
    // 5.0 as a value needs the saved conv to have run.
    EXPECT_EQ(result.val, 5.0);
    EXPECT_EQ(*word, kBreakpointWord);  // re-armed after running the saved word
    Breakpoint_RestoreAll();
    EXPECT_EQ(*word, MakeWord(kOpConv, kTypeInt32, kTypeVariable));
}

}  // namespace
}  // namespace vmtest
