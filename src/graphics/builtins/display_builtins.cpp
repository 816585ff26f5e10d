// The display built-ins: the display's size, colour depth, refresh rate and
// mouse, display-mode changes and the frame sleep margin. Settings this
// platform has no use for answer 0 and change nothing.
#include <cstdint>

#include "graphics/builtins/graphic_handlers.h"
#include "graphics/display.h"
#include "graphics/graphics.h"
#include "platform/clock.h"
#include "values/getters.h"
#include "vm/builtin_result.h"

namespace {

// A mode change takes the display's current value for each field not given
// (0), then the device follows the new mode.
void SetMode(KXValue* result, int32_t width, int32_t height, int32_t frequency, int32_t depth) {
    // Negative values count as not given too. For display_set_size(1280, 0) the width stays 1280,
    // while height, frequency and depth are read from the display, so a complete mode is
    // requested.
    if (width <= 0) width = GR_GetDisplayWidth();
    if (height <= 0) height = GR_GetDisplayHeight();
    if (frequency <= 0) frequency = GR_GetDisplayFrequency();
    if (depth <= 0) depth = GR_GetDisplayColourDepth();
    const bool changed = GR_SetDisplayMode(width, height, frequency, depth);
    // The script learns from this 1 or 0 whether the mode was taken. The reset that follows runs
    // in both cases.
    SetResultReal(result, changed ? 1 : 0);
    Graphics_ResetDisplay();
}

BUILTIN_FUNCTION(F_DisplayGetWidth) { SetResultReal(result, GR_GetDisplayWidth()); }
BUILTIN_FUNCTION(F_DisplayGetHeight) { SetResultReal(result, GR_GetDisplayHeight()); }
BUILTIN_FUNCTION(F_DisplayGetColordepth) { SetResultReal(result, GR_GetDisplayColourDepth()); }
BUILTIN_FUNCTION(F_DisplayGetFrequency) { SetResultReal(result, GR_GetDisplayFrequency()); }
// The desktop has no device orientation.
BUILTIN_FUNCTION(F_DisplayGetOrientation) { SetResultReal(result, 0); }
BUILTIN_FUNCTION(F_DisplayMouseGetX) { SetResultReal(result, GR_GetCursorX()); }
BUILTIN_FUNCTION(F_DisplayMouseGetY) { SetResultReal(result, GR_GetCursorY()); }
BUILTIN_FUNCTION(F_DisplayMouseSet) { GR_SetCursorPos(KXGI32(args, 0), KXGI32(args, 1)); }

// The zeros stand for the fields that this call does not set; SetMode fills them from the display.
// The next two handlers work the same way with a single field of their own.
BUILTIN_FUNCTION(F_DisplaySetSize) { SetMode(result, KXGI32(args, 0), KXGI32(args, 1), 0, 0); }
BUILTIN_FUNCTION(F_DisplaySetColordepth) { SetMode(result, 0, 0, 0, KXGI32(args, 0)); }
BUILTIN_FUNCTION(F_DisplaySetFrequency) { SetMode(result, 0, 0, KXGI32(args, 0), 0); }

// The zero rule holds for script arguments as well: display_set_all(0, 0, 60, 0) asks for 60 at
// the present size and depth.
BUILTIN_FUNCTION(F_DisplaySetAll) {
    SetMode(result, KXGI32(args, 0), KXGI32(args, 1), KXGI32(args, 2), KXGI32(args, 3));
}

// Passes the four values on unchanged. A 0 is not replaced by the current setting as in SetMode,
// so a script should give all the fields it wants tested.
BUILTIN_FUNCTION(F_DisplayTestAll) {
    const bool available = GR_TestDisplayMode(KXGI32(args, 0), KXGI32(args, 1), KXGI32(args, 2), KXGI32(args, 3));
    SetResultReal(result, available ? 1 : 0);
}

BUILTIN_FUNCTION(F_DisplaySetSleepMargin) { Timing_SetSleepMargin(KXGI32(args, 0)); }
// The cast to unsigned means a script never reads a negative margin.
BUILTIN_FUNCTION(F_DisplayGetSleepMargin) { SetResultReal(result, static_cast<uint32_t>(Timing_GetSleepMargin())); }

// Windows-only presentation choices: nothing to set, always 0.
BUILTIN_FUNCTION(F_DisplayNothing) { SetResultReal(result, 0); }

// F_DisplayNothing answers both getters and setters. It reads no arguments and so needs no
// WithArguments wrapper, but the setters still declare a count of 1 because scripts call them with
// a value. For wrapped handlers the two numbers in a row must agree.
constexpr BuiltinTableEntry kDisplayHandlers[] = {
    {"display_get_width", F_DisplayGetWidth, 0},
    {"display_get_height", F_DisplayGetHeight, 0},
    {"display_get_colordepth", F_DisplayGetColordepth, 0},
    {"display_get_frequency", F_DisplayGetFrequency, 0},
    {"display_get_orientation", F_DisplayGetOrientation, 0},
    {"display_set_size", WithArguments<F_DisplaySetSize, 2>, 2},
    {"display_set_colordepth", WithArguments<F_DisplaySetColordepth, 1>, 1},
    {"display_set_frequency", WithArguments<F_DisplaySetFrequency, 1>, 1},
    {"display_set_all", WithArguments<F_DisplaySetAll, 4>, 4},
    {"display_test_all", WithArguments<F_DisplayTestAll, 4>, 4},
    {"display_mouse_get_x", F_DisplayMouseGetX, 0},
    {"display_mouse_get_y", F_DisplayMouseGetY, 0},
    {"display_mouse_set", WithArguments<F_DisplayMouseSet, 2>, 2},
    {"display_get_windows_vertex_buffer_method", F_DisplayNothing, 0},
    {"display_get_windows_alternate_sync", F_DisplayNothing, 0},
    {"display_set_windows_vertex_buffer_method", F_DisplayNothing, 1},
    {"display_set_windows_alternate_sync", F_DisplayNothing, 1},
    {"display_set_ui_visibility", F_DisplayNothing, 1},
    {"display_set_sleep_margin", WithArguments<F_DisplaySetSleepMargin, 1>, 1},
    {"display_get_sleep_margin", F_DisplayGetSleepMargin, 0},
};

}  // namespace

// The span points at a table with static storage, so callers may keep it.
std::span<const BuiltinTableEntry> GraphicHandlers_Display() { return kDisplayHandlers; }
