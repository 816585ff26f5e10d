// The application-surface switches and the game image's place in the
// window: the room render pass reads the flags these set at its next frame.
#include "graphics/graphics.h"
#include "graphics/surface.h"
#include "net/service_builtins.h"
#include "platform/display_state.h"
#include "platform/window.h"
#include "values/getters.h"
#include "vm/builtin_result.h"

BUILTIN_FUNCTION(F_ApplicationSurfaceEnable) {
    DisplayState& d = Graphics_Display();
    if (d.appSurfaceEnabled) {
        d.appSurfaceStoredWidth = d.appSurfaceWidth;
        d.appSurfaceStoredHeight = d.appSurfaceHeight;
    }
    d.appSurfaceEnabled = KXGR(args, 0) > 0.5;
}

BUILTIN_FUNCTION(F_ApplicationSurfaceIsEnabled) { SetResultBool(result, Graphics_Display().appSurfaceEnabled); }

BUILTIN_FUNCTION(F_ApplicationSurfaceDrawEnable) { Graphics_Display().appSurfaceDrawn = KXGR(args, 0) > 0.5; }

BUILTIN_FUNCTION(F_ApplicationGetPosition) {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Window_GetLetterbox(&x0, &y0, &x1, &y1);
    const double corners[4] = {static_cast<double>(x0), static_cast<double>(y0), static_cast<double>(x1),
                               static_cast<double>(y1)};
    SetResultRealArray(result, corners, 4);
}
