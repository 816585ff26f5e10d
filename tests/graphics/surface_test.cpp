// Surfaces: ids, the target stack's limits and the viewport it restores,
// read-back outside the surface, resizing a stacked surface, and the
// debugger events of the surface built-ins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/backend.h"
#include "graphics/builtins/graphic_handlers.h"
#include "graphics/d3d/d3d_host.h"
#include "graphics/device_env.h"
#include "graphics/graphics.h"
#include "graphics/surface.h"
#include "graphics/texture_table.h"
#include "values/value.h"
#include "vm/errors.h"

namespace {

// Collects what error reports write; fatal reports end nothing here.
class SurfaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gfxtest::DeviceReady());
        // A copy of the hooks is taken before they are replaced, so TearDown can put back the same
        // set.
        saved_ = Error_Hooks();
        Output().clear();
        Error_Hooks().showDialog = nullptr;
        Error_Hooks().writeOutput = [](const char* line) { Output() += line; };
        // With the exit, game-end and quit hooks doing nothing, a test can go on after a fatal
        // report and check what the call returned.
        Error_Hooks().exitProcess = [](int) {};
        Error_Hooks().gameEnd = [] {};
        Error_Hooks().postQuit = [] {};
        Error_State().aborting = false;
        // Tests that unwind the target stack expect this width back, so the starting viewport must
        // be fixed here.
        Graphics_SetViewport(0, 0, gfxtest::kWindowWidth, gfxtest::kWindowHeight);
    }
    void TearDown() override {
        while (Surface_StackDepth() > 0) Surface_ResetTarget();
        // The loop above empties the target stack first, so no surface is freed while it is still
        // a target.
        Surface_FreeAll();
        Texture_FreeAll();
        Error_Hooks() = saved_;
        Error_State().aborting = false;
    }
    // The text is a function-local static because the hook is a plain function without captures
    // and could not reach a fixture member.
    static std::string& Output() {
        static std::string text;
        return text;
    }
    static bool Saw(const char* text) { return Output().find(text) != std::string::npos; }
    ErrorHooks saved_;
};

TEST_F(SurfaceTest, IdsMoveOnAndAGivenIdIsKept) {
    const int32_t a = Surface_Create(4, 4, -1);
    ASSERT_GE(a, 0);
    Surface_Free(a, false);
    const int32_t b = Surface_Create(4, 4, -1), c = Surface_Create(4, 4, -1);
    // The freed id is not handed out again: the new surfaces get a + 1 and a + 2, so a stale id
    // cannot name a newer surface.
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(c, a + 2);
    // Passing an existing id remakes that surface at the new size under the same id. An unknown
    // id, such as 999 below, is refused and not created.
    EXPECT_EQ(Surface_Create(8, 2, c), c);
    EXPECT_EQ(Surface_GetWidth(c), 8);
    EXPECT_EQ(Surface_GetHeight(c), 2);
    EXPECT_EQ(Surface_Create(4, 4, 999), -1);
    EXPECT_EQ(Surface_GetWidth(999), -1);
    // A size that cannot be made takes no id.
    EXPECT_EQ(Surface_Create(-4, 4, -1), -1);
    EXPECT_FALSE(Surface_Exists(c + 1));
}

TEST_F(SurfaceTest, SameTargetTwicePushesTwoEntriesAndTheSecondResetRestores) {
    const int32_t s = Surface_Create(16, 8, -1);
    ASSERT_TRUE(Surface_SetTarget(0, s));
    int32_t vp[4];
    GR_GetViewport(vp);
    EXPECT_EQ(vp[2], 16);
    ASSERT_TRUE(Surface_SetTarget(0, s));
    // The surface stack counts each set, but the back end pushes only when the target really
    // changes, hence depths of 2 and 1.
    EXPECT_EQ(Surface_StackDepth(), 2);
    EXPECT_EQ(GR_RenderTargetDepth(), 1);
    ASSERT_TRUE(Surface_ResetTarget());
    // The second entry was saved while the surface was already the target, so popping it gives
    // width 16 again. Only the next reset brings back the window's viewport.
    GR_GetViewport(vp);
    EXPECT_EQ(vp[2], 16);
    EXPECT_EQ(Surface_GetTarget(), s);
    ASSERT_TRUE(Surface_ResetTarget());
    GR_GetViewport(vp);
    EXPECT_EQ(vp[2], gfxtest::kWindowWidth);
    EXPECT_EQ(Surface_GetTarget(), -1);
    EXPECT_FALSE(Surface_ResetTarget());
    EXPECT_TRUE(Saw("Unbalanced surface stack. you are trying to pop a surface that has not been set."));
}

// A game that ends with a target set (game_end in a draw event) leaves the
// next run no stack to pop and no current target: its first set of the same
// id is a real set, not the no-op a stale current target would make it.
TEST_F(SurfaceTest, EmptyingTheTexturesForgetsTheTargetStack) {
    const int32_t s = Surface_Create(16, 8, -1);
    ASSERT_TRUE(Surface_SetTarget(0, s));
    ASSERT_TRUE(Surface_SetTarget(0, s));
    // A pending application resize is left over on purpose; it too must be forgotten when the
    // textures are emptied.
    Surface_RequestApplicationResize(32, 32);
    Texture_FreeAll();
    // The back end keeps a render target stack of its own, which is reset separately from the
    // surface stack.
    GR_ResetRenderTargetStack();
    Graphics_SetViewport(0, 0, gfxtest::kWindowWidth, gfxtest::kWindowHeight);
    EXPECT_EQ(Surface_StackDepth(), 0);
    EXPECT_EQ(Surface_GetTarget(), -1);
    int32_t w = 0, h = 0;
    EXPECT_FALSE(Surface_TakeApplicationResize(&w, &h));

    const int32_t again = Surface_Create(16, 8, -1);
    // Id numbering starts over as well, so the new surface has the old id. That is the case where
    // a stale current target would be mistaken for this one.
    EXPECT_EQ(again, s);
    ASSERT_TRUE(Surface_SetTarget(0, again));
    EXPECT_EQ(GR_RenderTargetDepth(), 1);
    EXPECT_EQ(GR_GetRenderTarget(0), Texture_GetGRTexture(Surface_GetTexture(again)));
    int32_t vp[4];
    GR_GetViewport(vp);
    EXPECT_EQ(vp[2], 16);
    ASSERT_TRUE(Surface_ResetTarget());
    EXPECT_FALSE(Surface_ResetTarget());
}

TEST_F(SurfaceTest, NinthDifferentSurfaceFillsTheBackEndStack) {
    std::vector<int32_t> ids;
    for (int i = 0; i < 9; ++i) ids.push_back(Surface_Create(2, 2, -1));
    // Different surfaces each need a back-end entry, and eight fill it. The ninth is refused
    // without leaving an entry on the surface stack, whose depth stays 8.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(Surface_SetTarget(0, ids[static_cast<size_t>(i)])) << i;
    EXPECT_FALSE(Surface_SetTarget(0, ids[8]));
    EXPECT_TRUE(Saw("surface stack is full - ensure surface_reset_target() is called for each surface_set_target()."));
    EXPECT_EQ(Surface_StackDepth(), 8);
}

TEST_F(SurfaceTest, EighteenthEntryOfOneSurfaceIsRefused) {
    const int32_t s = Surface_Create(2, 2, -1);
    // Repeating one surface uses a single back-end entry, so here the surface stack's own limit,
    // kSurfaceStackSize, is reached first.
    for (int i = 0; i < kSurfaceStackSize; ++i) ASSERT_TRUE(Surface_SetTarget(0, s)) << i;
    EXPECT_FALSE(Surface_SetTarget(0, s));
    EXPECT_TRUE(Saw("Surface stack is full - ensure surface_reset_target() is called for each surface_set_target()."));
    // The flag is cleared after the full-stack report so that the next calls are judged on their
    // own arguments: slot 4, then an unknown id.
    Error_State().aborting = false;
    EXPECT_FALSE(Surface_SetTarget(4, s));
    EXPECT_FALSE(Surface_SetTarget(0, 12345));
    EXPECT_TRUE(Saw("Trying to set a surface target that does not exist."));
}

TEST_F(SurfaceTest, GrabOutsideTheSurfaceIsTransparentBlack) {
    const int32_t s = Surface_Create(4, 4, -1);
    ASSERT_TRUE(Surface_SetTarget(0, s));
    GR_Clear(0xFF0000FFu, 1, 0, 1);
    ASSERT_TRUE(Surface_ResetTarget());
    // The row covers x = -2 to 1. Its first two pixels, bytes 0 to 7, lie outside; byte 8 is the
    // red of x = 0 and byte 11 its alpha.
    const std::vector<uint8_t> p = Surface_GrabPixels(s, -2, 0, 4, 1);
    ASSERT_EQ(p.size(), 16u);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[7], 0);
    EXPECT_EQ(p[8], 0xFF);
    EXPECT_EQ(p[11], 0xFF);
    // Sizes that are not positive or whose byte count overflows read nothing.
    EXPECT_TRUE(Surface_GrabPixels(s, 0, 0, -1, 4).empty());
    // 0x10000 * 0x10000 pixels at 4 bytes is 2^34 bytes, which would wrap to 0 in 32 bits and look
    // like a small request.
    EXPECT_TRUE(Surface_GrabPixels(s, 0, 0, 0x10000, 0x10000).empty());
}

TEST_F(SurfaceTest, ResizeOfAStackedSurfaceFails) {
    const int32_t a = Surface_Create(4, 4, -1), b = Surface_Create(4, 4, -1);
    ASSERT_TRUE(Surface_SetTarget(0, a));
    ASSERT_TRUE(Surface_SetTarget(0, b));
    // The current target is b, so a is refused for being further down the stack, not for being
    // drawn to at the moment.
    EXPECT_FALSE(Surface_Resize(a, 8, 8));
    EXPECT_TRUE(
        Saw("Surface in use via surface_set_target(). It can not be resized until it has been removed from the "
            "surface stack."));
    // One reset takes off b and the other a; only then can a be resized.
    Surface_ResetTarget();
    Surface_ResetTarget();
    EXPECT_TRUE(Surface_Resize(a, 8, 8));
    EXPECT_EQ(Surface_GetWidth(a), 8);
}

// The surface built-ins tell the debugger what they made, resized and
// freed, in version-2 games only.
TEST_F(SurfaceTest, BuiltinsQueueSurfaceEventsForVersionTwoGames) {
    // Finds a built-in by name and calls it with numeric arguments, returning its numeric result.
    // A missing name records a failure and returns -1, so a misspelt call cannot pass unnoticed.
    auto call = [](const char* name, std::vector<double> numbers) {
        for (const BuiltinTableEntry& e : SurfaceBuiltins_Handlers()) {
            if (std::string(e.name) != name) continue;
            std::vector<KXValue> args(numbers.size());
            for (size_t i = 0; i < numbers.size(); ++i) KXValue_SetReal(&args[i], numbers[i]);
            KXValue result{};
            KXValue_SetReal(&result, 0);
            e.handler(&result, nullptr, nullptr, static_cast<int32_t>(args.size()), args.data());
            return result.val;
        }
        ADD_FAILURE() << name;
        return -1.0;
    };
    // The hook has no captures, so the list must be static. It therefore outlives the test and is
    // cleared for repeated runs.
    static std::vector<std::string> events;
    events.clear();
    const ThreeDHost saved = ThreeD_Host();
    ThreeD_Host().addDebugEvent = [](int kind, const char* text) {
        events.push_back(std::to_string(kind) + " " + text);
    };
    Graphics_SetVersion2(false);
    // The same create and free calls run first with version 2 off, which shows that the flag alone
    // decides whether events are queued.
    const double quiet = call("surface_create", {2, 2});
    call("surface_free", {quiet});
    EXPECT_TRUE(events.empty());
    Graphics_SetVersion2(true);
    const int id = static_cast<int>(call("surface_create", {4, 3}));
    ASSERT_GE(id, 0);
    EXPECT_EQ(call("surface_resize", {static_cast<double>(id), 5, 6}), 1);
    call("surface_free", {static_cast<double>(id)});
    // The flag and the host hooks are global, so both are put back before the events are compared.
    Graphics_SetVersion2(false);
    ThreeD_Host() = saved;
    const std::string n = std::to_string(id);
    EXPECT_EQ(events,
              (std::vector<std::string>{"4 Create 4x3 surface (id " + n + ")", "4 Resize surface to 5x6 (id " + n + ")",
                                        "4 Free surface (id " + n + ")"}));
}

}  // namespace
