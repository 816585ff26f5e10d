// Platform information, device input, virtual keys and GUI size built-ins
// of the platform-service family.
#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "graphics/graphics.h"
#include "input/input.h"
#include "net/net.h"
#include "net/platform_hook.h"
#include "net/service_builtins.h"
#include "platform/window.h"
#include "values/getters.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

// Answers script queries about the locale, display, mouse devices and focus, and changes the GUI
// size and the on-screen virtual keys. Most built-ins read their arguments, ask the window or
// input layer and store a number or string. The GUI setters write the shared display state and
// then notify the host through GuiChanged. Virtual keys are known to scripts by handles one above
// their record index.
constexpr double kOffsetUnset = 2147483648.0;

// The user's locale as "ll_CC..." from the environment (LC_ALL, LC_MESSAGES,
// LANG); empty when none is set.
std::string LocaleText() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as unset, and the next one is tried.
        if (value && *value) return value;
    }
    return "";
}

void GuiChanged() {
    if (Service_Host().updateGuiBounds) Service_Host().updateGuiBounds();
}

// Rounds the first display's density down, so 110.7 gives 110. Both axes fall back to 96 when
// video is not initialised, the query fails or either value is not positive.
double Dpi(bool horizontal) {
    float h = 0, v = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, nullptr, &h, &v) == 0 && h > 0 && v > 0)
        return std::floor(horizontal ? h : v);
    return 96;
}

// Turns a script handle into its record: handle 3 is record 2. A handle outside 1 to the button
// count is reported and gives null, which callers must test.
VirtualButton* VirtualKey(int32_t handle) {
    if (handle < 1 || handle > IO_VirtualButtonCount()) {
        Error_ReportRuntime("Illegal virtual key handle", false);
        return nullptr;
    }
    return IO_VirtualButton(handle - 1);
}

bool DeviceInRange(int32_t device) { return device >= 0 && device <= 9; }

void MouseToGui(int32_t device, double* x, double* y) {
    const DisplayState& d = Window_Display();
    const double wx = IO_GetMouseWindowX(device);
    const double wy = IO_GetMouseWindowY(device);
    // The matrix is stored by columns: elements 0 and 1 scale or turn x, 4 and 5 do so for y, and
    // 12 and 13 translate. With a scale of 0.5 and nothing else, window x 101 becomes 50.5 and is
    // floored to 50.
    const float* m = d.guiFromWindow;
    *x = std::floor(m[0] * wx + m[4] * wy + m[12]);
    *y = std::floor(m[1] * wx + m[5] * wy + m[13]);
}

}  // namespace

BUILTIN_FUNCTION(F_OsGetLanguage) {
    const std::string locale = LocaleText();
    std::string code;
    for (char c : locale) {
        // Stops at the first character that is not a lower-case letter, so "en_US.UTF-8" leaves
        // "en".
        if (c < 'a' || c > 'z') break;
        code += c;
    }
    // Anything but two or three letters becomes "--", including an unset locale.
    if (code.size() < 2 || code.size() > 3 || locale == "C" || locale == "POSIX") code = "--";
    SetResultString(result, code);
}

BUILTIN_FUNCTION(F_OsGetRegion) {
    const std::string locale = LocaleText();
    const size_t underscore = locale.find('_');
    std::string region;
    if (underscore != std::string::npos)
        for (size_t i = underscore + 1; i < locale.size() && region.size() < 20; ++i) {
            // Takes capitals only: "en_US.UTF-8" gives "US", while a locale without an underscore
            // gives an empty region.
            if (locale[i] < 'A' || locale[i] > 'Z') break;
            region += locale[i];
        }
    SetResultString(result, region);
}

BUILTIN_FUNCTION(F_OsIsNetworkConnected) {
    // A connection exists when any interface other than loopback is up.
    SetResultReal(result, Platform_HasNetworkConnection() ? 1 : 0);
}

BUILTIN_FUNCTION(F_OsPowersaveEnable) { OS_PowerSaveEnable(KXGB(args, 0)); }

BUILTIN_FUNCTION(F_OsLockOrientation) {
    (void)KXGB(args, 0);
    // The orientation hook is empty on this platform.
    SetResultReal(result, 0);
}

BUILTIN_FUNCTION(F_DisplayGetDpiX) { SetResultReal(result, Dpi(true)); }
BUILTIN_FUNCTION(F_DisplayGetDpiY) { SetResultReal(result, Dpi(false)); }

BUILTIN_FUNCTION(F_DisplayGetGuiWidth) {
    const DisplayState& d = Graphics_Display();
    // A negative width means no size was set, as after F_DisplaySetGuiMaximise, and the window's
    // width stands in. A width of 0 counts as set.
    SetResultReal(result, d.guiWidth >= 0 ? d.guiWidth : Window_GetWidth());
}

BUILTIN_FUNCTION(F_DisplayGetGuiHeight) {
    const DisplayState& d = Graphics_Display();
    SetResultReal(result, d.guiHeight >= 0 ? d.guiHeight : Window_GetHeight());
}

BUILTIN_FUNCTION(F_DisplaySetGuiSize) {
    DisplayState& d = Graphics_Display();
    d.guiWidth = KXGI32(args, 0);
    d.guiHeight = KXGI32(args, 1);
    d.guiMaximise = false;
    d.guiOffsetX = kOffsetUnset;
    d.guiOffsetY = kOffsetUnset;
    d.guiScaleX = 1.0f;
    d.guiScaleY = 1.0f;
    // Runs after every field is written, so the host's hook finds the new state complete.
    GuiChanged();
    SetResultReal(result, 0);
}

BUILTIN_FUNCTION(F_DisplaySetGuiMaximise) {
    DisplayState& d = Graphics_Display();
    d.guiMaximise = true;
    d.guiOffsetX = kOffsetUnset;
    d.guiOffsetY = kOffsetUnset;
    d.guiScaleX = 1.0f;
    d.guiScaleY = 1.0f;
    // Drops any size set earlier, so the size getters follow the window again.
    d.guiWidth = -1;
    d.guiHeight = -1;
    // Arguments left out keep the defaults above: two arguments set both scales and leave the
    // offsets unset.
    if (argc > 0) d.guiScaleX = KXGF(args, 0);
    if (argc > 1) d.guiScaleY = KXGF(args, 1);
    if (argc > 2) d.guiOffsetX = KXGF(args, 2);
    if (argc > 3) d.guiOffsetY = KXGF(args, 3);
    GuiChanged();
}

BUILTIN_FUNCTION(F_VirtualKeyAdd) {
    // Set in advance, so that -1 is the answer when no record is free.
    SetResultReal(result, -1);
    const int32_t x = KXGI32(args, 0);
    const int32_t y = KXGI32(args, 1);
    const int32_t w = KXGI32(args, 2);
    const int32_t h = KXGI32(args, 3);
    const int32_t key = KXGI32(args, 4);
    VirtualButton* b = IO_FindFreeVirtualButton();
    if (!b) return;
    b->x = x;
    b->y = y;
    b->w = w;
    b->h = h;
    b->key = key;
    // The far edges are stored beside the size and must change with it: x 10 and w 50 give 60.
    b->right = x + w;
    b->bottom = y + h;
    b->u = 0;
    b->v = 0;
    // A freed record may still name a mouse button (a restored game save).
    b->mouseButton = 0;
    // Bit 2, which F_VirtualKeyShow sets, starts out clear.
    b->flags = 1;
    // One above the index, matching what VirtualKey subtracts again.
    SetResultReal(result, b->index + 1);
}

BUILTIN_FUNCTION(F_VirtualKeyDelete) {
    const int32_t handle = KXGI32(args, 0);
    // VirtualKey serves here as the range check and reports a bad handle; the deletion itself
    // takes the index.
    if (VirtualKey(handle)) IO_DeleteVirtualButton(handle - 1);
}

BUILTIN_FUNCTION(F_VirtualKeyShow) {
    if (VirtualButton* b = VirtualKey(KXGI32(args, 0))) b->flags |= 2;
}

BUILTIN_FUNCTION(F_VirtualKeyHide) {
    // Clears bit 2 alone, so flags of 3 become 1 and the record stays in use.
    if (VirtualButton* b = VirtualKey(KXGI32(args, 0))) b->flags &= static_cast<uint16_t>(~2u);
}

BUILTIN_FUNCTION(F_DeviceMouseCheckButton) {
    const int32_t device = KXGI32(args, 0);
    // Scripts pass the device first and the button second; the input layer takes them the other
    // way round.
    SetResultReal(result, IO_MouseCheckButton(KXGI32(args, 1), device) ? 1 : 0);
}

BUILTIN_FUNCTION(F_DeviceMouseCheckButtonPressed) {
    const int32_t device = KXGI32(args, 0);
    SetResultReal(result, IO_MouseCheckButtonPressed(KXGI32(args, 1), device) ? 1 : 0);
}

BUILTIN_FUNCTION(F_DeviceMouseCheckButtonReleased) {
    const int32_t device = KXGI32(args, 0);
    SetResultReal(result, IO_MouseCheckButtonReleased(KXGI32(args, 1), device) ? 1 : 0);
}

BUILTIN_FUNCTION(F_DeviceMouseX) { SetResultReal(result, Window_GetMouseRoomX(KXGI32(args, 0))); }
BUILTIN_FUNCTION(F_DeviceMouseY) { SetResultReal(result, Window_GetMouseRoomY(KXGI32(args, 0))); }

BUILTIN_FUNCTION(F_DeviceMouseRawX) {
    const int32_t device = KXGI32(args, 0);
    // A device outside 0 to 9 reads as 0 and is not asked for.
    SetResultReal(result, DeviceInRange(device) ? IO_GetMouseWindowX(device) : 0);
}

BUILTIN_FUNCTION(F_DeviceMouseRawY) {
    const int32_t device = KXGI32(args, 0);
    SetResultReal(result, DeviceInRange(device) ? IO_GetMouseWindowY(device) : 0);
}

BUILTIN_FUNCTION(F_DeviceMouseXToGui) {
    const int32_t device = KXGI32(args, 0);
    // Unlike the raw getters, a device out of range leaves the result untouched.
    if (!DeviceInRange(device)) return;
    double x = 0, y = 0;
    MouseToGui(device, &x, &y);
    SetResultReal(result, x);
}

BUILTIN_FUNCTION(F_DeviceMouseYToGui) {
    const int32_t device = KXGI32(args, 0);
    if (!DeviceInRange(device)) return;
    double x = 0, y = 0;
    MouseToGui(device, &x, &y);
    SetResultReal(result, y);
}

BUILTIN_FUNCTION(F_WindowHasFocus) { SetResultReal(result, Window_IsGameWindowActive() ? 1 : 0); }

BUILTIN_FUNCTION(F_OsIsPaused) { SetResultReal(result, PauseEvent_IsPaused() ? 1 : 0); }
