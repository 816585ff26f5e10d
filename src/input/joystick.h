// The legacy joysticks 1 and 2: the first two SDL joysticks, read as the
// 0..65535 axes, the button mask and the point of view of the old joystick
// interface (axis + 32768; POV = hat direction in hundredths of a degree,
// 65535 centred).
#pragma once

#include <cstdint>
#include <string>

struct JoystickReading {
    uint32_t x = 32767, y = 32767, z = 32767, r = 32767, u = 32767, v = 32767;
    uint32_t buttons = 0;
    uint32_t pov = 65535;
};

struct JoystickCaps {
    std::string name;
    int axes = 0;
    int buttons = 0;
    bool hasPov = false;  // the joystick has a hat
};

// Id 2 selects the second joystick, every other id the first. False when
// that joystick is not attached.
bool Joystick_Read(int id, JoystickReading* out);
bool Joystick_Caps(int id, JoystickCaps* out);
void Joystick_CloseAll();
