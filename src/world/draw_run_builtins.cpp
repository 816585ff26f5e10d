// The drawing switches the frame loop reads: whether draw events run, how
// frames are timed, and the display reset the next pass carries out.
#include "graphics/display.h"
#include "values/getters.h"
#include "vm/builtin_result.h"
#include "world/graphic_builtins.h"
#include "world/run.h"

namespace {

BUILTIN_FUNCTION(F_DrawEnableDrawevent) {
    if (argc >= 1) Run_DrawingEnabled = KXGB(args, 0);
}

BUILTIN_FUNCTION(F_DisplaySetTimingMethod) {
    if (argc < 1) return;
    // 0 times frames by sleeping, 1 by counted vertical blanks; any other
    // method changes nothing.
    const int32_t method = KXGI32(args, 0);
    if (method == 0) Run_Pacing().timingMethodSleep = true;
    if (method == 1) Run_Pacing().timingMethodSleep = false;
}

BUILTIN_FUNCTION(F_DisplayGetTimingMethod) { SetResultReal(result, Run_Pacing().timingMethodSleep ? 0 : 1); }

BUILTIN_FUNCTION(F_DisplayReset) {
    if (argc < 1) return;
    GR_SetMultisampleCount(static_cast<uint8_t>(KXGI32(args, 0)));
    // The vertical-blank switch is the optional second argument.
    if (argc >= 2) {
        const bool vsync = KXGB(args, 1);
        GR_SetVSync(vsync);
        Run_Pacing().vsyncWanted = vsync;
    }
    Run_DisplayResetCountdown = 1;
}

constexpr BuiltinTableEntry kHandlers[] = {
    {"display_reset", F_DisplayReset, 1},
    {"draw_enable_drawevent", F_DrawEnableDrawevent, 1},
    {"display_set_timing_method", F_DisplaySetTimingMethod, 1},
    {"display_get_timing_method", F_DisplayGetTimingMethod, 0},
};

}  // namespace

std::span<const BuiltinTableEntry> World_DrawRunHandlers() { return kHandlers; }
