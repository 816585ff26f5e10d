// Clearing the target, reading back-buffer pixels and saving the screen as
// PNG files in the save area.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "graphics/backend.h"
#include "graphics/builtins/graphic_handlers.h"
#include "graphics/display.h"
#include "graphics/graphics.h"
#include "graphics/image/png_write.h"
#include "graphics/primitives.h"
#include "graphics/vertex_batch.h"
#include "platform/window.h"
#include "values/getters.h"
#include "vm/builtin_result.h"
#include "vm/builtins/variable_host.h"

namespace {

uint32_t ScreenC(const KXValue* args, int i) { return static_cast<uint32_t>(KXGI32(args, i)); }

// The 4-byte pixels' alpha bytes set to 255: saved screens are opaque.
void SetAlphaOpaque(std::vector<uint8_t>& pixels) {
    // Starts at the fourth byte and steps one pixel at a time: in an 8-byte buffer it touches
    // bytes 3 and 7 and leaves the colour bytes alone.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0xFF;
}

// Reads the back-buffer rectangle and writes it to the save area; the
// rectangle lies within the back buffer.
void SaveScreenRect(const char* name, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (width < 1 || height < 1) return;
    std::vector<uint8_t> pixels = GR_ReadScreenPixels(x, y, width, height);
    // A read that came back empty or short writes no file; PNG_WriteFile gets only a bare pointer
    // and could not tell. Casting before multiplying keeps the product out of 32-bit arithmetic:
    // 1920 by 1080 must give 8294400 bytes.
    if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4u) return;
    SetAlphaOpaque(pixels);
    PNG_WriteFile(name, pixels.data(), width, height);
}

uint32_t PixelAtRoomPosition(const KXValue* args) {
    // Without a runGet hook the position is converted through view 0.
    const int32_t view =
        VariableHost().runGet != nullptr ? static_cast<int32_t>(VariableHost().runGet(RunField::ViewCurrent)) : 0;
    int32_t wx = 0, wy = 0;
    Window_RoomToWindowCoords(view, KXGF(args, 0), KXGF(args, 1), &wx, &wy);
    return Graphics_GetScreenPixel(wx, wy);
}

// The script's top byte is masked off and replaced: 0x80123456 clears to 0xFF123456.
BUILTIN_FUNCTION(F_DrawClear) {
    // Always opaque, whatever the draw alpha.
    Draw_Clear((ScreenC(args, 0) & 0xFFFFFFu) | 0xFF000000u);
}

BUILTIN_FUNCTION(F_DrawClearAlpha) { Draw_ClearAlpha(ScreenC(args, 0) & 0xFFFFFFu, KXGR(args, 1)); }
BUILTIN_FUNCTION(F_DrawGetpixelExt) { SetResultReal(result, PixelAtRoomPosition(args)); }
// Drops the top byte that draw_getpixel_ext keeps, so 0xFF332211 is answered as 0x332211.
BUILTIN_FUNCTION(F_DrawGetpixel) { SetResultReal(result, PixelAtRoomPosition(args) & 0xFFFFFFu); }

BUILTIN_FUNCTION(F_ScreenSave) {
    const char* name = KXGS(args, 0);
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The call fills two corners, not a size, hence the subtractions below. If the corners
    // coincide, the size is 0 and SaveScreenRect writes nothing.
    Window_GetLetterbox(&x0, &y0, &x1, &y1);
    SaveScreenRect(name, x0, y0, x1 - x0, y1 - y0);
}

BUILTIN_FUNCTION(F_ScreenSavePart) {
    const char* name = KXGS(args, 0);
    // Held in 64 bits so that the sums below cannot overflow, even with a far negative start and a
    // negative size.
    int64_t x = KXGI32(args, 1), y = KXGI32(args, 2), width = KXGI32(args, 3), height = KXGI32(args, 4);
    // Cuts off the part left of the window and keeps the right edge in place: x -10 with width 100
    // becomes x 0 with width 90.
    if (x < 0) {
        width += x;
        x = 0;
    }
    if (y < 0) {
        height += y;
        y = 0;
    }
    // Cuts at the far edge: in a window 1280 wide, x 1200 with width 200 leaves 80. A start beyond
    // the edge gives zero or less and ends at the test below.
    width = std::min<int64_t>(width, GR_GetWindowWidth() - x);
    height = std::min<int64_t>(height, GR_GetWindowHeight() - y);
    if (width < 1 || height < 1) return;
    SaveScreenRect(name, static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(width),
                   static_cast<int32_t>(height));
}

constexpr BuiltinTableEntry kScreenHandlers[] = {
    {"screen_save", WithArguments<F_ScreenSave, 1>, 1},
    {"screen_save_part", WithArguments<F_ScreenSavePart, 5>, 5},
    {"draw_getpixel", WithArguments<F_DrawGetpixel, 2>, 2},
    {"draw_getpixel_ext", WithArguments<F_DrawGetpixelExt, 2>, 2},
    {"draw_clear", WithArguments<F_DrawClear, 1>, 1},
    {"draw_clear_alpha", WithArguments<F_DrawClearAlpha, 2>, 2},
};

}  // namespace

std::span<const BuiltinTableEntry> GraphicHandlers_Screen() { return kScreenHandlers; }
