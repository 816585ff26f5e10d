// Colour arithmetic, the draw colour and alpha, blending, alpha test,
// colour writes, circle precision and the drawing switches.
#include <algorithm>
#include <cstdint>

#include "graphics/builtins/draw_switches.h"
#include "graphics/builtins/graphic_handlers.h"
#include "graphics/graphics.h"
#include "graphics/primitives.h"
#include "graphics/texture_page.h"
#include "platform/colour.h"
#include "values/getters.h"
#include "vm/builtin_result.h"

namespace {

// Settings that are only stored here. The drawing code reads them through the three accessors at
// the end of the file.
struct DrawSwitches {
    bool vectorAntialias = false;
    float vectorAntialiasLevel = 1.0f;
    bool skeletonBlendModes = false;
};

// One instance serves the setters, the getters and the accessors. It is built on the first call,
// so it does not depend on the order in which static objects of other files are initialised.
DrawSwitches& Switches() {
    static DrawSwitches switches;
    return switches;
}

// The cast keeps the bit pattern, so a script's -1 arrives as 0xFFFFFFFF.
uint32_t ColourArg(const KXValue* args, int i) { return static_cast<uint32_t>(KXGI32(args, i)); }

// Red is the lowest byte, then green, then blue: 0x336699 gives red 153, green 102 and blue 51.
// The arithmetic is signed, so -1 reads as red -1 but as green and blue 0, because the division
// truncates towards zero.
BUILTIN_FUNCTION(F_ColourGetRed) { SetResultReal(result, KXGI32(args, 0) % 256); }
BUILTIN_FUNCTION(F_ColourGetGreen) { SetResultReal(result, (KXGI32(args, 0) / 256) % 256); }
// The remainder drops whatever lies above the blue byte, so 0x7F336699 still gives 51.
BUILTIN_FUNCTION(F_ColourGetBlue) { SetResultReal(result, (KXGI32(args, 0) / 65536) % 256); }

// Converts the whole colour each time; the three getters below each pick one component from the
// result.
ColourHsv HsvOf(KXValue* args) {
    ColourHsv hsv{};
    Colour_GetHsv(&hsv, ColourArg(args, 0));
    return hsv;
}

BUILTIN_FUNCTION(F_ColourGetHue) { SetResultReal(result, HsvOf(args).h); }
BUILTIN_FUNCTION(F_ColourGetSaturation) { SetResultReal(result, HsvOf(args).s); }
BUILTIN_FUNCTION(F_ColourGetValue) { SetResultReal(result, HsvOf(args).v); }

BUILTIN_FUNCTION(F_MakeColourRGB) {
    // Not clamped: make_colour_rgb(300, 0, 0) is 300.
    const int64_t r = KXGI32(args, 0), g = KXGI32(args, 1), b = KXGI32(args, 2);
    // Summed in 64 bits because a blue of 40000 alone makes 2621440000, more than an int32 holds.
    // A channel above 255 carries into the next one: the 300 from above reads back as red 44 and
    // green 1.
    SetResultReal(result, static_cast<double>(r + g * 256 + b * 65536));
}

// Goes through the HSV structure in two steps, filling it from the arguments and then packing it
// into a colour. No range is checked here.
BUILTIN_FUNCTION(F_MakeColourHSV) {
    ColourHsv hsv{};
    Colour_MakeHsv(&hsv, KXGF(args, 0), KXGF(args, 1), KXGF(args, 2));
    SetResultReal(result, Colour_HsvToColour(&hsv));
}

// The third argument, the amount, is passed on as given, without a clamp at this level.
BUILTIN_FUNCTION(F_MergeColour) {
    SetResultReal(result, Colour_Merge(ColourArg(args, 0), ColourArg(args, 1), KXGF(args, 2)));
}

BUILTIN_FUNCTION(F_DrawSetColour) { Draw_SetColour(ColourArg(args, 0)); }
// The setter hands over all 32 bits, but a script reads back only the low 24: after setting
// 0xFF0000FF the answer is 0x0000FF.
BUILTIN_FUNCTION(F_DrawGetColour) { SetResultReal(result, Draw_GetColour() & 0xFFFFFFu); }
BUILTIN_FUNCTION(F_DrawSetAlpha) { Draw_SetAlpha(KXGR(args, 0)); }
BUILTIN_FUNCTION(F_DrawGetAlpha) { SetResultReal(result, Draw_GetAlpha()); }
BUILTIN_FUNCTION(F_DrawSetAlphaTest) { Graphics_SetAlphaTestEnable(KXGB(args, 0)); }
// Scripts get switches as the reals 1 and 0.
BUILTIN_FUNCTION(F_DrawGetAlphaTest) { SetResultReal(result, Graphics_GetAlphaTestEnable() ? 1 : 0); }
// A negative argument wraps to a large unsigned number here, -1 to 4294967295, before the graphics
// layer sees it.
BUILTIN_FUNCTION(F_DrawSetAlphaTestRefValue) { Graphics_SetAlphaTestRef(static_cast<uint32_t>(KXGI32(args, 0))); }
BUILTIN_FUNCTION(F_DrawGetAlphaTestRefValue) { SetResultReal(result, Graphics_GetAlphaTestRef()); }
BUILTIN_FUNCTION(F_DrawSetBlendMode) { Graphics_SetBlendMode(KXGI32(args, 0)); }

BUILTIN_FUNCTION(F_DrawSetBlendModeExt) {
    Graphics_SetBlendModeExt(static_cast<uint32_t>(KXGI32(args, 0)), static_cast<uint32_t>(KXGI32(args, 1)));
}

BUILTIN_FUNCTION(F_DrawSetColourWriteEnable) {
    Graphics_SetColourWriteEnable(KXGB(args, 0), KXGB(args, 1), KXGB(args, 2), KXGB(args, 3));
}

BUILTIN_FUNCTION(F_DrawSetCirclePrecision) { Draw_SetCirclePrecision(KXGI32(args, 0)); }
BUILTIN_FUNCTION(F_DrawGetCirclePrecision) { SetResultReal(result, Draw_GetCirclePrecision()); }

// The quad draws read the switch where they build their corner colours.
BUILTIN_FUNCTION(F_ShaderEnableCornerId) { Draw_SetCornerIds(KXGB(args, 0)); }
BUILTIN_FUNCTION(F_DrawEnableSwfAa) { Switches().vectorAntialias = KXGB(args, 0); }
// Levels outside 0 to 1 are pulled to the nearer end: 2.5 is stored as 1 and -1 as 0.
BUILTIN_FUNCTION(F_DrawSetSwfAaLevel) { Switches().vectorAntialiasLevel = std::clamp(KXGF(args, 0), 0.0f, 1.0f); }
// The level is held as a float, so 0.1 reads back as the nearest float and not as the exact real
// that was set.
BUILTIN_FUNCTION(F_DrawGetSwfAaLevel) { SetResultReal(result, Switches().vectorAntialiasLevel); }
BUILTIN_FUNCTION(F_DrawEnableSkeletonBlendmodes) { Switches().skeletonBlendModes = KXGB(args, 0); }

BUILTIN_FUNCTION(F_DrawGetEnableSkeletonBlendmodes) { SetResultReal(result, Switches().skeletonBlendModes ? 1 : 0); }

// Each row gives the script name, the handler and the argument count. Handlers that read args are
// wrapped in WithArguments, whose number must match the count in the last column; those that read
// none are listed bare. Names with "color" have a second row with the British spelling, so a
// change to one row has to be made in its twin too.
constexpr BuiltinTableEntry kHandlers[] = {
    {"color_get_red", WithArguments<F_ColourGetRed, 1>, 1},
    {"colour_get_red", WithArguments<F_ColourGetRed, 1>, 1},
    {"color_get_green", WithArguments<F_ColourGetGreen, 1>, 1},
    {"colour_get_green", WithArguments<F_ColourGetGreen, 1>, 1},
    {"color_get_blue", WithArguments<F_ColourGetBlue, 1>, 1},
    {"colour_get_blue", WithArguments<F_ColourGetBlue, 1>, 1},
    {"color_get_hue", WithArguments<F_ColourGetHue, 1>, 1},
    {"colour_get_hue", WithArguments<F_ColourGetHue, 1>, 1},
    {"color_get_saturation", WithArguments<F_ColourGetSaturation, 1>, 1},
    {"colour_get_saturation", WithArguments<F_ColourGetSaturation, 1>, 1},
    {"color_get_value", WithArguments<F_ColourGetValue, 1>, 1},
    {"colour_get_value", WithArguments<F_ColourGetValue, 1>, 1},
    {"make_color", WithArguments<F_MakeColourRGB, 3>, 3},
    {"make_colour", WithArguments<F_MakeColourRGB, 3>, 3},
    {"make_color_rgb", WithArguments<F_MakeColourRGB, 3>, 3},
    {"make_colour_rgb", WithArguments<F_MakeColourRGB, 3>, 3},
    {"make_color_hsv", WithArguments<F_MakeColourHSV, 3>, 3},
    {"make_colour_hsv", WithArguments<F_MakeColourHSV, 3>, 3},
    {"merge_color", WithArguments<F_MergeColour, 3>, 3},
    {"merge_colour", WithArguments<F_MergeColour, 3>, 3},
    {"draw_set_color", WithArguments<F_DrawSetColour, 1>, 1},
    {"draw_set_colour", WithArguments<F_DrawSetColour, 1>, 1},
    {"draw_get_color", F_DrawGetColour, 0},
    {"draw_get_colour", F_DrawGetColour, 0},
    {"draw_set_alpha", WithArguments<F_DrawSetAlpha, 1>, 1},
    {"draw_get_alpha", F_DrawGetAlpha, 0},
    {"draw_set_alpha_test", WithArguments<F_DrawSetAlphaTest, 1>, 1},
    {"draw_get_alpha_test", F_DrawGetAlphaTest, 0},
    {"draw_set_alpha_test_ref_value", WithArguments<F_DrawSetAlphaTestRefValue, 1>, 1},
    {"draw_get_alpha_test_ref_value", F_DrawGetAlphaTestRefValue, 0},
    {"draw_set_blend_mode", WithArguments<F_DrawSetBlendMode, 1>, 1},
    {"draw_set_blend_mode_ext", WithArguments<F_DrawSetBlendModeExt, 2>, 2},
    {"draw_set_color_write_enable", WithArguments<F_DrawSetColourWriteEnable, 4>, 4},
    {"draw_set_colour_write_enable", WithArguments<F_DrawSetColourWriteEnable, 4>, 4},
    {"draw_set_circle_precision", WithArguments<F_DrawSetCirclePrecision, 1>, 1},
    {"draw_get_circle_precision", F_DrawGetCirclePrecision, 0},
    {"shader_enable_corner_id", WithArguments<F_ShaderEnableCornerId, 1>, 1},
    {"draw_enable_swf_aa", WithArguments<F_DrawEnableSwfAa, 1>, 1},
    {"draw_set_swf_aa_level", WithArguments<F_DrawSetSwfAaLevel, 1>, 1},
    {"draw_get_swf_aa_level", F_DrawGetSwfAaLevel, 0},
    {"draw_enable_skeleton_blendmodes", WithArguments<F_DrawEnableSkeletonBlendmodes, 1>, 1},
    {"draw_get_enable_skeleton_blendmodes", F_DrawGetEnableSkeletonBlendmodes, 0},
};

}  // namespace

// The table has static storage, so the returned span stays valid for the whole run.
std::span<const BuiltinTableEntry> GraphicHandlers_Colour() { return kHandlers; }

// The switches live in the unnamed namespace, so other files can reach them only through these
// three functions, and only to read.
bool Graphics_VectorAntialiasEnabled() { return Switches().vectorAntialias; }
float Graphics_VectorAntialiasLevel() { return Switches().vectorAntialiasLevel; }
bool Graphics_SkeletonBlendModesEnabled() { return Switches().skeletonBlendModes; }
