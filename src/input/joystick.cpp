// The legacy joysticks over SDL's joystick API: opened on first use, read on
// every call.
#include "input/joystick.h"

#include <SDL.h>

namespace {

// The two legacy joysticks and SDL's joystick subsystem, opened on first
// use; Reset() closes them and leaves the state of process start.
struct LegacyJoysticks {
    // Slot 0 serves every id but 2, slot 1 serves id 2. Null means not open, and Open() tries
    // again on the next call.
    SDL_Joystick* open[2] = {};
    bool started = false;

    void Reset() {
        // The handles are closed while the subsystem is still running; it is shut down only if
        // Open() started it.
        for (SDL_Joystick* j : open)
            if (j) SDL_JoystickClose(j);
        if (started) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        *this = LegacyJoysticks{};
    }
};
LegacyJoysticks g_Legacy;

// Returns the handle for an id, or null when SDL cannot start or no such device is present. The
// handle stays owned by g_Legacy, so callers must not close it.
SDL_Joystick* Open(int id) {
    const int which = id == 2 ? 1 : 0;
    if (!g_Legacy.started) {
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return nullptr;
        g_Legacy.started = true;
    }
    // Refreshes SDL's device state, so the readings that follow are current without relying on an
    // event loop.
    SDL_JoystickUpdate();
    SDL_Joystick*& j = g_Legacy.open[which];
    // A handle to an unplugged device is dropped here, which lets a joystick plugged in later be
    // opened in the same slot.
    if (j && !SDL_JoystickGetAttached(j)) {
        SDL_JoystickClose(j);
        j = nullptr;
    }
    if (!j && which < SDL_NumJoysticks()) j = SDL_JoystickOpen(which);
    return j;
}

// Shifts SDL's signed range up: -32768 gives 0, 0 gives 32768 and 32767 gives 65535. An axis the
// device lacks reads 32767, the same as the field defaults.
uint32_t AxisReading(SDL_Joystick* j, int axis) {
    if (axis >= SDL_JoystickNumAxes(j)) return 32767;
    return static_cast<uint32_t>(SDL_JoystickGetAxis(j, axis) + 32768);
}

uint32_t PovOf(uint8_t hat) {
    switch (hat) {
        case SDL_HAT_UP:
            return 0;
        case SDL_HAT_RIGHTUP:
            return 4500;
        case SDL_HAT_RIGHT:
            return 9000;
        case SDL_HAT_RIGHTDOWN:
            return 13500;
        case SDL_HAT_DOWN:
            return 18000;
        case SDL_HAT_LEFTDOWN:
            return 22500;
        case SDL_HAT_LEFT:
            return 27000;
        case SDL_HAT_LEFTUP:
            return 31500;
        default:
            return 65535;
    }
}

}  // namespace

bool Joystick_Read(int id, JoystickReading* out) {
    SDL_Joystick* j = Open(id);
    if (!j) return false;
    out->x = AxisReading(j, 0);
    out->y = AxisReading(j, 1);
    out->z = AxisReading(j, 2);
    out->r = AxisReading(j, 3);
    out->u = AxisReading(j, 4);
    out->v = AxisReading(j, 5);
    out->buttons = 0;
    const int n = SDL_JoystickNumButtons(j);
    // The mask has 32 bits, so further buttons are left out; a shift by 32 would be undefined.
    for (int b = 0; b < n && b < 32; ++b)
        if (SDL_JoystickGetButton(j, b)) out->buttons |= 1u << b;
    out->pov = SDL_JoystickNumHats(j) > 0 ? PovOf(SDL_JoystickGetHat(j, 0)) : 65535;
    return true;
}

bool Joystick_Caps(int id, JoystickCaps* out) {
    SDL_Joystick* j = Open(id);
    if (!j) return false;
    const char* name = SDL_JoystickName(j);
    // SDL may return a null name, which must not reach std::string.
    out->name = name ? name : "";
    out->axes = SDL_JoystickNumAxes(j);
    out->buttons = SDL_JoystickNumButtons(j);
    out->hasPov = SDL_JoystickNumHats(j) > 0;
    return true;
}

void Joystick_CloseAll() { g_Legacy.Reset(); }
