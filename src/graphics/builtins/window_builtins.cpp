// The window built-ins: thin front ends over the window state. Border,
// icon, stay-on-top, sizeable and visibility switches have no effect on
// this platform and read back fixed answers.
#include <array>
#include <cstdint>
#include <vector>

#include "graphics/builtins/graphic_handlers.h"
#include "platform/window.h"
#include "values/getters.h"
#include "vm/builtin_result.h"

namespace {

BUILTIN_FUNCTION(F_WindowCenter) { Window_Center(); }
// Gives scripts that call window_default a handler to reach; it changes nothing and leaves result
// as it came.
BUILTIN_FUNCTION(F_WindowDefault) {}
BUILTIN_FUNCTION(F_WindowGetCaption) { SetResultString(result, Window_GetCaption()); }
BUILTIN_FUNCTION(F_WindowSetCaption) { Window_SetCaption(KXGS(args, 0), false); }
// The mask drops the top eight bits, so 0xFF102030 reads back as 0x102030 and the script gets a
// number from 0 to 16777215.
BUILTIN_FUNCTION(F_WindowGetColour) { SetResultReal(result, Window_GetColour() & 0xFFFFFFu); }
// The argument is read as signed and its bits are kept, so -1 goes on as 0xFFFFFFFF. All 32 bits
// reach the window, while F_WindowGetColour gives back only the low 24.
BUILTIN_FUNCTION(F_WindowSetColour) { Window_SetColour(static_cast<uint32_t>(KXGI32(args, 0))); }
BUILTIN_FUNCTION(F_WindowGetCursor) { SetResultReal(result, Window_GetCursor()); }
BUILTIN_FUNCTION(F_WindowSetCursor) { Window_SetCursor(KXGI32(args, 0)); }
BUILTIN_FUNCTION(F_WindowGetFullscreen) { SetResultReal(result, Window_GetFullscreen() ? 1 : 0); }
BUILTIN_FUNCTION(F_WindowSetFullscreen) { Window_SetFullscreen(KXGB(args, 0)); }
BUILTIN_FUNCTION(F_WindowGetX) { SetResultReal(result, Window_GetX()); }
BUILTIN_FUNCTION(F_WindowGetY) { SetResultReal(result, Window_GetY()); }
BUILTIN_FUNCTION(F_WindowGetWidth) { SetResultReal(result, Window_GetWidth()); }
BUILTIN_FUNCTION(F_WindowGetHeight) { SetResultReal(result, Window_GetHeight()); }
BUILTIN_FUNCTION(F_WindowSetPosition) { Window_SetPosition(KXGI32(args, 0), KXGI32(args, 1)); }
BUILTIN_FUNCTION(F_WindowSetSize) { Window_SetSize(KXGI32(args, 0), KXGI32(args, 1)); }

BUILTIN_FUNCTION(F_WindowSetRectangle) {
    Window_SetRectangle(KXGI32(args, 0), KXGI32(args, 1), KXGI32(args, 2), KXGI32(args, 3));
}

BUILTIN_FUNCTION(F_WindowSetMinWidth) { Window_SetMinWidth(KXGI32(args, 0)); }
BUILTIN_FUNCTION(F_WindowSetMaxWidth) { Window_SetMaxWidth(KXGI32(args, 0)); }
BUILTIN_FUNCTION(F_WindowSetMinHeight) { Window_SetMinHeight(KXGI32(args, 0)); }
BUILTIN_FUNCTION(F_WindowSetMaxHeight) { Window_SetMaxHeight(KXGI32(args, 0)); }
BUILTIN_FUNCTION(F_WindowMouseGetX) { SetResultReal(result, Window_GetMouseX()); }
BUILTIN_FUNCTION(F_WindowMouseGetY) { SetResultReal(result, Window_GetMouseY()); }
BUILTIN_FUNCTION(F_WindowMouseSet) { Window_SetMousePos(KXGI32(args, 0), KXGI32(args, 1)); }
BUILTIN_FUNCTION(F_WindowViewMouseGetX) { SetResultReal(result, Window_ViewMouseGetX(KXGI32(args, 0))); }
BUILTIN_FUNCTION(F_WindowViewMouseGetY) { SetResultReal(result, Window_ViewMouseGetY(KXGI32(args, 0))); }
// Unlike the two handlers above, this pair takes no view number from the script; the 0 is fixed.
BUILTIN_FUNCTION(F_WindowViewsMouseGetX) { SetResultReal(result, Window_GetMouseRoomX(0)); }
BUILTIN_FUNCTION(F_WindowViewsMouseGetY) { SetResultReal(result, Window_GetMouseRoomY(0)); }

// The window is never hidden here.
BUILTIN_FUNCTION(F_WindowGetVisible) { SetResultReal(result, 1); }
// Border, icons, sizeable and stay-on-top read 0; their setters and the
// view mouse setters do nothing.
BUILTIN_FUNCTION(F_WindowGetNothing) { SetResultReal(result, 0); }
// One empty handler serves setters of one, two and three arguments. It never reads args, so the
// table lists it without WithArguments.
BUILTIN_FUNCTION(F_WindowSetNothing) {}

// The script gets one flat array, not nested ones: eight numbers per rectangle, in the order
// Window_GetVisibleRects returned them. Rectangle k starts at index 8k, and the array length
// divided by 8 is the number of rectangles.
BUILTIN_FUNCTION(F_WindowGetVisibleRects) {
    const std::vector<std::array<double, 8>> rects =
        Window_GetVisibleRects(KXGR(args, 0), KXGR(args, 1), KXGR(args, 2), KXGR(args, 3));
    std::vector<double> values;
    // The room is taken once for all rectangles: two of them make 16 numbers, the second in slots
    // 8 to 15.
    values.reserve(rects.size() * 8);
    for (const std::array<double, 8>& r : rects) values.insert(values.end(), r.begin(), r.end());
    // With no rectangles the count is 0 and values.data() may be null, so the length alone says
    // how much can be read.
    SetResultRealArray(result, values.data(), static_cast<int32_t>(values.size()));
}

// Rows hold the script name, the handler and the argument count. A handler that indexes args is
// wrapped in WithArguments with the same number as the count, and that number must cover the
// highest index read: F_WindowSetRectangle reads up to args 3, so both are 4. Handlers that read
// no arguments stand bare. The color and colour spellings share a handler.
constexpr BuiltinTableEntry kWindowHandlers[] = {
    {"window_set_visible", F_WindowSetNothing, 1},
    {"window_get_visible", F_WindowGetVisible, 0},
    {"window_set_fullscreen", WithArguments<F_WindowSetFullscreen, 1>, 1},
    {"window_get_fullscreen", F_WindowGetFullscreen, 0},
    {"window_set_showborder", F_WindowSetNothing, 1},
    {"window_get_showborder", F_WindowGetNothing, 0},
    {"window_set_showicons", F_WindowSetNothing, 1},
    {"window_get_showicons", F_WindowGetNothing, 0},
    {"window_set_stayontop", F_WindowSetNothing, 1},
    {"window_get_stayontop", F_WindowGetNothing, 0},
    {"window_set_sizeable", F_WindowSetNothing, 1},
    {"window_get_sizeable", F_WindowGetNothing, 0},
    {"window_set_caption", WithArguments<F_WindowSetCaption, 1>, 1},
    {"window_get_caption", F_WindowGetCaption, 0},
    {"window_set_cursor", WithArguments<F_WindowSetCursor, 1>, 1},
    {"window_get_cursor", F_WindowGetCursor, 0},
    {"window_set_color", WithArguments<F_WindowSetColour, 1>, 1},
    {"window_set_colour", WithArguments<F_WindowSetColour, 1>, 1},
    {"window_get_color", F_WindowGetColour, 0},
    {"window_get_colour", F_WindowGetColour, 0},
    {"window_set_min_width", WithArguments<F_WindowSetMinWidth, 1>, 1},
    {"window_set_max_width", WithArguments<F_WindowSetMaxWidth, 1>, 1},
    {"window_set_min_height", WithArguments<F_WindowSetMinHeight, 1>, 1},
    {"window_set_max_height", WithArguments<F_WindowSetMaxHeight, 1>, 1},
    {"window_set_position", WithArguments<F_WindowSetPosition, 2>, 2},
    {"window_set_size", WithArguments<F_WindowSetSize, 2>, 2},
    {"window_set_rectangle", WithArguments<F_WindowSetRectangle, 4>, 4},
    {"window_center", F_WindowCenter, 0},
    {"window_default", F_WindowDefault, 0},
    {"window_get_x", F_WindowGetX, 0},
    {"window_get_y", F_WindowGetY, 0},
    {"window_get_width", F_WindowGetWidth, 0},
    {"window_get_height", F_WindowGetHeight, 0},
    {"window_get_visible_rects", WithArguments<F_WindowGetVisibleRects, 4>, 4},
    {"window_mouse_get_x", F_WindowMouseGetX, 0},
    {"window_mouse_get_y", F_WindowMouseGetY, 0},
    {"window_mouse_set", WithArguments<F_WindowMouseSet, 2>, 2},
    {"window_view_mouse_get_x", WithArguments<F_WindowViewMouseGetX, 1>, 1},
    {"window_view_mouse_get_y", WithArguments<F_WindowViewMouseGetY, 1>, 1},
    {"window_view_mouse_set", F_WindowSetNothing, 3},
    {"window_views_mouse_get_x", F_WindowViewsMouseGetX, 0},
    {"window_views_mouse_get_y", F_WindowViewsMouseGetY, 0},
    {"window_views_mouse_set", F_WindowSetNothing, 2},
};

}  // namespace

// The handlers have internal linkage, so code outside reaches them through this table. The span
// points at a constexpr array with static storage, so it stays valid for the whole run and nothing
// is copied.
std::span<const BuiltinTableEntry> GraphicHandlers_Window() { return kWindowHandlers; }
