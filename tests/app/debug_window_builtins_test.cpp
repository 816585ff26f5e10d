/*
 * Calls the debug, overlay, game speed, window and clipboard handlers directly and checks what
 * they leave in standard output, the debugger's event list, the start-up settings and the frame
 * timer. Arg owns an argument's value, CallReal passes such values to a handler and returns the
 * numeric result, and ShowDebugMessageOutput wraps that call in a capture of the output. The
 * handlers act on global state, so the fixture clears it before and after each test.
 */
#include "app/debug_window_builtins.h"

#include "app/entry.h"
#include "debug/debugger.h"
#include "ds/buffer.h"
#include "platform/frame_timer.h"
#include "resources/game_header.h"
#include "values/value.h"
#include "vm/errors.h"
#include "vm/vm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Releases its value when it goes out of scope. The tests hand on plain copies of v, which neither
// CallReal nor ShowDebugMessageOutput releases, so the Arg must outlive the call. Write a zero as
// 0.0: a literal 0 fits both constructors equally and does not compile.
struct Arg {
    KXValue v{};
    explicit Arg(double d) { KXValue_SetReal(&v, d); }
    explicit Arg(const char* text) { KXValue_SetString(&v, text); }
    ~Arg() { KXValue_Release(&v); }
};

using Handler = void (*)(KXValue*, CInstance*, CInstance*, int, KXValue*);

double CallReal(Handler h, std::vector<KXValue> args) {
    KXValue result{};
    // Set beforehand so that a handler that writes no result reads as 0.
    KXValue_SetReal(&result, 0);
    h(&result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
    double r = result.val;
    KXValue_Release(&result);
    return r;
}

std::string ShowDebugMessageOutput(const KXValue& value) {
    KXValue arg = value;
    // GoogleTest allows one capture of standard output at a time, so this helper must not be
    // called while a test has its own capture open.
    testing::internal::CaptureStdout();
    CallReal(F_ShowDebugMessage, {arg});
    return testing::internal::GetCapturedStdout();
}

class DebugWindowBuiltins : public ::testing::Test {
  protected:
    void SetUp() override {
        Startup_ResetAll();
        Debug_ClearEvents();
        Header() = GameHeaderInfo{};
        Error_State() = ErrorState{};
        // Must follow the line above, which replaces the whole error state and would clear the
        // flag again.
        Error_State().headless = true;
        GameSpeed_SetFixedRate(0);
    }
    void TearDown() override { SetUp(); }
};

TEST_F(DebugWindowBuiltins, LongMessagesGoOutInPiecesOf1023Bytes) {
    // Up to 1024 bytes go out whole; anything longer is cut every 1023 bytes, so 1025 gives 1023 +
    // 2 and 2500 gives 1023 + 1023 + 454. An empty message still writes its newline.
    struct Case {
        size_t length;
        std::vector<size_t> pieces;  // the last piece ends the line
    } cases[] = {{1024, {1024}}, {1025, {1023, 2}}, {2500, {1023, 1023, 454}}, {0, {0}}};
    for (const Case& c : cases) {
        std::string text(c.length, 'm');
        Arg arg(text.c_str());
        std::string out = ShowDebugMessageOutput(arg.v);
        // The pieces are joined before comparing, so this checks that no byte or newline is lost
        // or added at a cut, not where the cut falls.
        std::string expected;
        for (size_t p : c.pieces) expected += std::string(p, 'm');
        EXPECT_EQ(out, expected + "\n") << c.length;
    }
}

TEST_F(DebugWindowBuiltins, OtherValuesAreWrittenInTheirTextForm) {
    Arg twelve(12.0);
    EXPECT_EQ(ShowDebugMessageOutput(twelve.v), "12\n");
}

TEST_F(DebugWindowBuiltins, DebuggerGetsTextsOnlyFromDebugBuildsOfVersion2Games) {
    Arg text("%s%n%d");
    ShowDebugMessageOutput(text.v);
    EXPECT_TRUE(Debug_PendingEvents().empty());
    Header().version2 = true;
    // Zero is the value that leaves debugging on; the message above was not queued because
    // version2 was still false.
    Header().debugByte = 0;
    ShowDebugMessageOutput(text.v);
    CallReal(F_DebugEvent, {text.v});
    // An ASSERT, because the lines below index the list and must not run if it is shorter.
    ASSERT_EQ(Debug_PendingEvents().size(), 2u);
    // The text is data: format characters arrive unchanged.
    EXPECT_EQ(Debug_PendingEvents()[0].text, "%s%n%d");
    EXPECT_EQ(Debug_PendingEvents()[1].kind, 1);
}

TEST_F(DebugWindowBuiltins, DebugEventCommandsMatchByPrefix) {
    // Only the command's own length is compared, so text after "VMTraceOn" is ignored, while
    // "vmtraceon" fails on case and changes nothing.
    struct Case {
        const char* text;
        bool trace, badRefsIgnore, multithreadGC;
    } cases[] = {
        {"VMTraceOn and more", true, false, true},
        {"vmtraceon", false, false, true},
        {"VMBadRefsIgnore", false, true, true},
        {"MultithreadGCOf", false, false, false},  // 15 bytes of "MultithreadGCOff"
        {"MultithreadGCOn", false, false, true},
        {"nothing at all", false, false, true},
    };
    for (const Case& c : cases) {
        // Each row starts from the same switches. The garbage collection request starts as true,
        // so the "Of" row is the one that shows a change.
        Startup_Settings().vmTrace = false;
        g_VMBadRefsIgnore = false;
        g_RequestMultithreadGC = true;
        Arg text(c.text);
        CallReal(F_DebugEvent, {text.v});
        EXPECT_EQ(Startup_Settings().vmTrace, c.trace) << c.text;
        EXPECT_EQ(g_VMBadRefsIgnore, c.badRefsIgnore) << c.text;
        EXPECT_EQ(g_RequestMultithreadGC, c.multithreadGC) << c.text;
    }
    // The switches are the run's: shut-down turns them back for a relaunch.
    g_VMBadRefsIgnore = true;
    // Both switches now hold the opposite of what is expected below, so DebugWindow_ForgetSwitches
    // has to change each of them.
    g_RequestMultithreadGC = false;
    DebugWindow_ForgetSwitches();
    EXPECT_FALSE(g_VMBadRefsIgnore);
    EXPECT_TRUE(g_RequestMultithreadGC);
}

TEST_F(DebugWindowBuiltins, ResourceCountsListEveryTableInOrder) {
    Arg text("ResourceCounts");
    // One live buffer makes its line read 1 between two zeros, which ties the count to its label.
    // The exact figures hold only if earlier tests in the process deleted their own buffers,
    // paths, fonts, lists and maps.
    const int buffer = Buffer_Create(16, 1, 1);
    testing::internal::CaptureStdout();
    CallReal(F_DebugEvent, {text.v});
    std::string out = testing::internal::GetCapturedStdout();
    Buffer_Delete(buffer);
    EXPECT_NE(out.find("Paths: 0\nBuffers: 1\nFonts: 0\n"), std::string::npos) << out;
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // output begins with the heading and the first two tables.
    EXPECT_EQ(out.rfind("Resource Counts\nDS Lists: 0\nDS Maps: 0\n", 0), 0u) << out;
    EXPECT_NE(out.find("Instances: "), std::string::npos);
    EXPECT_NE(out.find("Particle Emitters: 0\n"), std::string::npos);
}

TEST_F(DebugWindowBuiltins, OverlayFlagKeepsOtherBits) {
    // The overlay's own bit is 2. Switching on leaves 0x12 as it is, and switching off clears only
    // that bit, giving 0x10.
    Startup_Settings().debugOverlayFlags = 2 | 0x10;
    Arg on(1.0), off(0.0);
    CallReal(F_ShowDebugOverlay, {on.v});
    EXPECT_EQ(Startup_Settings().debugOverlayFlags, 0x12u);
    CallReal(F_ShowDebugOverlay, {off.v});
    EXPECT_EQ(Startup_Settings().debugOverlayFlags, 0x10u);
}

TEST_F(DebugWindowBuiltins, GameSpeedInFramesOrMicroseconds) {
    // The type argument is 0 for frames per second and 1 for microseconds per frame; 2 is neither.
    Arg sixty(60.0), fps(0.0), us(1.0), two(2.0), zero(0.0), micro(16666.0), thirty(30.0), back(-1.0);
    CallReal(F_GameSetSpeed, {sixty.v, fps.v});
    EXPECT_NEAR(CallReal(F_GameGetSpeed, {us.v, us.v}), 16666.666666, 1e-3);
    // 1,000,000 / 16666 is about 60.0024 frames per second, and converting back must give 16666
    // again.
    CallReal(F_GameSetSpeed, {micro.v, us.v});
    EXPECT_NEAR(GameFrameTimer().GetFPS(), 60.0024, 1e-4);
    EXPECT_NEAR(CallReal(F_GameGetSpeed, {us.v, us.v}), 16666.0, 1e-6);
    CallReal(F_GameSetSpeed, {thirty.v, two.v});  // unknown type: nothing changes
    EXPECT_NEAR(GameFrameTimer().GetFPS(), 60.0024, 1e-4);
    CallReal(F_GameSetSpeed, {back.v, fps.v});  // reported, nothing changes
    EXPECT_NEAR(GameFrameTimer().GetFPS(), 60.0024, 1e-4);
    // Unlike -1, a speed of 0 is accepted, and its frame time is reported as 0 instead of dividing
    // by zero.
    CallReal(F_GameSetSpeed, {zero.v, fps.v});
    EXPECT_EQ(CallReal(F_GameGetSpeed, {fps.v, fps.v}), 0.0);
    EXPECT_EQ(CallReal(F_GameGetSpeed, {us.v, us.v}), 0.0);
    // A rate set on the timer elsewhere (the header, room_speed) is the one reported.
    GameFrameTimer().SetFPS(45);
    EXPECT_EQ(CallReal(F_GameGetSpeed, {fps.v, fps.v}), 45.0);
}

TEST_F(DebugWindowBuiltins, ProgramPriorities) {
    // From -2 to 1 the class stays 32 and the thread priority equals the value. Only -3, 2 and 3
    // change the class, and 5, outside the range, gets the same pair as 0.
    struct Case {
        int value, cls, thread;
    } cases[] = {{-3, 64, -15}, {-2, 32, -2}, {-1, 32, -1}, {0, 32, 0},
                 {1, 32, 1},    {2, 128, 2},  {3, 256, 15}, {5, 32, 0}};
    for (const Case& c : cases) {
        ProgramPriority p = ProgramPriority_For(c.value);
        EXPECT_EQ(p.priorityClass, c.cls) << c.value;
        EXPECT_EQ(p.threadPriority, c.thread) << c.value;
    }
}

TEST_F(DebugWindowBuiltins, HandlesAreNullBeforeTheWindowAndDeviceExist) {
    // One result serves all three handlers. The first two leave null pointers in it, so only the
    // clipboard's string has to be released at the end.
    KXValue result{};
    F_WindowHandle(&result, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(KXValue_Kind(&result), static_cast<uint32_t>(VALUE_PTR));
    EXPECT_EQ(result.ptr, nullptr);
    F_WindowDevice(&result, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(result.ptr, nullptr);
    // Without a display the clipboard has no text, and reading it gives the empty string.
    EXPECT_EQ(CallReal(F_ClipboardHasText, {}), 0.0);
    F_ClipboardGetText(&result, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(KXValue_Kind(&result), static_cast<uint32_t>(VALUE_STRING));
    EXPECT_STREQ(KXValue_GetString(&result), "");
    KXValue_Release(&result);
}

}  // namespace
