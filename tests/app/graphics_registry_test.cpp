// The graphics family held against the table of built-ins with the
// handlers the program provides, and the window built-ins' fixed answers.
#include <gtest/gtest.h>

#include <string>

#include "app/wiring_builtins.h"
#include "graphics/builtins/graphic_functions.h"
#include "platform/window.h"
#include "support/builtin_table.h"
#include "values/value.h"

namespace {

class GraphicsRegistry : public ::testing::Test {
  protected:
    // Rebuilds the table for each test. Old entries and provided handlers are cleared first, and
    // the program's handlers are provided before InitGraphicFunctions registers the family.
    void SetUp() override {
        BuiltinFunction_FreeTable();
        GraphicFunctions_ClearProvided();
        Wiring_ProvideBuiltinHandlers();
        InitGraphicFunctions();
    }
    void TearDown() override {
        BuiltinFunction_FreeTable();
        // The tests change window settings such as the colour, which freeing the table does not
        // undo.
        Window_ResetState();
    }

    // Calls a registered built-in with real arguments; gives its result.
    static double Call(const char* name, std::initializer_list<double> arguments = {}) {
        const BuiltinHandler handler = BuiltinFunction_GetHandler(BuiltinFunction_Find(name));
        EXPECT_NE(handler, nullptr) << name;
        // No test expects this number, so a missing handler also fails the comparison made with
        // the answer.
        if (handler == nullptr) return -12345;
        // Room for eight arguments; a call with more would write past the array.
        KXValue args[8];
        int argc = 0;
        for (double a : arguments) KXValue_SetReal(&args[argc++], a);
        KXValue result{};
        // A handler that returns without writing a result therefore reads as 0.
        KXValue_SetReal(&result, 0);
        handler(&result, nullptr, nullptr, argc, args);
        const double answer = result.val;
        KXValue_Release(&result);
        return answer;
    }
};

TEST_F(GraphicsRegistry, FamilyFollowsTheTableWithBothSpellingsOnOneHandler) {
    const std::vector<std::string> names = builtin_table::ExpectRegistryFollowsTable("graphics");
    for (const char* name : {"draw_rectangle", "draw_primitive_begin", "screen_save", "window_get_caption",
                             "display_get_width", "tile_get_x", "tile_layer_find", "draw_enable_drawevent"})
        EXPECT_TRUE(builtin_table::Contains(names, name)) << name;
    const std::pair<const char*, const char*> spellings[] = {{"draw_set_colour", "draw_set_color"},
                                                             {"make_colour_rgb", "make_color"},
                                                             {"merge_colour", "merge_color"},
                                                             {"window_get_colour", "window_get_color"}};
    // Compares the handlers themselves, so two separate functions that behave alike would not
    // pass.
    for (const auto& [colour, color] : spellings)
        EXPECT_EQ(BuiltinFunction_GetHandler(BuiltinFunction_Find(colour)),
                  BuiltinFunction_GetHandler(BuiltinFunction_Find(color)))
            << colour;
}

TEST_F(GraphicsRegistry, WindowSwitchesWithoutEffectReadTheirFixedAnswers) {
    Call("window_set_sizeable", {1});
    EXPECT_EQ(Call("window_get_sizeable"), 0);
    Call("window_set_visible", {0});
    EXPECT_EQ(Call("window_get_visible"), 1);
    // Only the low 24 bits are kept: 0x12345678 reads back as 0x345678. The size and visibility
    // switches above ignore what they are given.
    Call("window_set_colour", {static_cast<double>(0x12345678)});
    EXPECT_EQ(Call("window_get_colour"), 0x345678);
}

TEST_F(GraphicsRegistry, ColourArithmetic) {
    // Red is the lowest byte, then green, then blue, so 0x123456 has green 0x34 and blue 0x12. A
    // negative colour comes back as -1 and is not masked to 255.
    EXPECT_EQ(Call("colour_get_red", {-1}), -1);
    EXPECT_EQ(Call("colour_get_green", {0x123456}), 0x34);
    EXPECT_EQ(Call("colour_get_blue", {0x123456}), 0x12);
    // Channels are not clamped: 300 is more than a byte holds and spills into green's bits.
    EXPECT_EQ(Call("make_colour_rgb", {300, 0, 0}), 300);
    EXPECT_EQ(Call("make_colour_rgb", {1, 2, 3}), 1 + 2 * 256 + 3 * 65536);
    // Half of 255 is 127.5, which must round up to 0x80 in each channel; truncating would give
    // 0x7F.
    EXPECT_EQ(Call("merge_colour", {0, 0xFFFFFF, 0.5}), 0x808080);
    EXPECT_EQ(Call("make_colour_hsv", {0, 255, 255}), 0x0000FF);
    EXPECT_EQ(Call("colour_get_value", {0x00FF00}), 255);
}

TEST_F(GraphicsRegistry, DrawStateReadsBack) {
    // The top byte is dropped on the way in, alpha is limited to 1, and a circle precision of 30
    // comes down to 28, a multiple of four.
    Call("draw_set_colour", {static_cast<double>(0xFF123456)});
    EXPECT_EQ(Call("draw_get_colour"), 0x123456);
    Call("draw_set_alpha", {1.5});
    EXPECT_FLOAT_EQ(Call("draw_get_alpha"), 1.0);
    Call("draw_set_circle_precision", {30});
    EXPECT_EQ(Call("draw_get_circle_precision"), 28);
    Call("draw_set_swf_aa_level", {3});
    EXPECT_EQ(Call("draw_get_swf_aa_level"), 1);
    // TearDown resets the table and the window but not the drawing state, so precision and colour
    // are set again here for later tests.
    Call("draw_set_circle_precision", {24});
    Call("draw_set_colour", {0});
}

TEST_F(GraphicsRegistry, ShortCallsReadNoArgumentTheyWereNotGiven) {
    // draw_roundrect_ext is registered for 5 arguments and reads 7: a call
    // with 5 draws nothing and reads nothing past them.
    EXPECT_EQ(Call("draw_roundrect_ext", {0, 0, 10, 10, 3}), 0);
    // Four arguments are too few for the health bar, and tile_get_x gets none. Each must notice
    // this from the count and return, leaving the 0 that Call put in the result.
    EXPECT_EQ(Call("draw_healthbar", {0, 0, 10, 10}), 0);
    EXPECT_EQ(Call("tile_get_x"), 0);
}

}  // namespace
