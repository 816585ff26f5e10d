/*
 * Keeps a copy of eight lights, the ambient colour and the lighting switch while passing each
 * setting on to the graphics back end. The setters check the index, write the copy, then call the
 * matching GR_ or Graphics_ function. The getters read only the copy, so they never ask the back
 * end. All of it lives in one function-local static that Light_Reset puts back to its defaults.
 */
#include "graphics/d3d/d3d_lights.h"

#include <cmath>

#include "graphics/graphics.h"
#include "graphics/state_manager.h"
#include "vm/errors.h"

namespace {

struct LightCopy {
    float enabled = 0.0f;
    int32_t kind = 0;
    float direction[4] = {};
    float position[4] = {};
    float colour[4] = {};
};

struct LightShadow {
    uint32_t ambient = 0xFFFFFFFFu;
    bool lighting = false;
    LightCopy lights[8];
};

LightShadow& D3dLightsS() {
    static LightShadow shadow;
    return shadow;
}

// The unsigned cast lets one comparison reject both ends: -1 becomes 4294967295.
bool CheckIndex(int32_t index) {
    if (static_cast<uint32_t>(index) < 8) return true;
    Error_ReportRuntime("Light index out of range - must be between 0 and 7 (inclusive)", false);
    return false;
}

// Red is the low byte. Alpha is fixed at 1, matching the 0xFF000000 the callers add.
void SetColour(LightCopy& l, uint32_t colour) {
    l.colour[0] = static_cast<float>(colour & 0xFF) * 0.003921569f;
    l.colour[1] = static_cast<float>((colour >> 8) & 0xFF) * 0.003921569f;
    l.colour[2] = static_cast<float>((colour >> 16) & 0xFF) * 0.003921569f;
    l.colour[3] = 1.0f;
}

// Clamps before the cast, and the negated test also turns NaN into 0, which could not be
// converted. Byte 128 is stored as about 0.50196 and comes back as 128.
uint32_t ColourByte(float f) {
    const float scaled = f * 255.0f;
    if (!(scaled > 0.0f)) return 0;
    return scaled >= 255.0f ? 255u : static_cast<uint32_t>(scaled);
}

}  // namespace

void Light_DefineAmbient(uint32_t colour) {
    D3dLightsS().ambient = colour;
    GR_SetAmbientColour(colour);
}

void Light_DefineDirection(int32_t index, float dx, float dy, float dz, uint32_t colour) {
    if (!CheckIndex(index)) return;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // A zero length gives scale 0 instead of a division by zero. For (0, 0, 2) the scale is 0.5,
    // so the back end gets z = 1 and the copy keeps -1.
    const float scale = length > 0.0f ? 1.0f / length : 0.0f;
    const float nx = dx * scale, ny = dy * scale, nz = dz * scale;
    LightCopy& l = D3dLightsS().lights[index];
    l.kind = 0;
    l.direction[0] = -nx, l.direction[1] = -ny, l.direction[2] = -nz, l.direction[3] = 1.0f;
    for (float& p : l.position) p = 0.0f;
    SetColour(l, colour | 0xFF000000u);
    GR_SetLightDirectional(static_cast<uint32_t>(index), nx, ny, nz, colour | 0xFF000000u);
}

void Light_DefinePoint(int32_t index, float x, float y, float z, float range, uint32_t colour) {
    if (!CheckIndex(index)) return;
    LightCopy& l = D3dLightsS().lights[index];
    l.kind = 1;
    for (float& d : l.direction) d = 0.0f;
    l.position[0] = x, l.position[1] = y, l.position[2] = z, l.position[3] = range;
    SetColour(l, colour | 0xFF000000u);
    GR_SetLightPoint(static_cast<uint32_t>(index), x, y, z, range, colour | 0xFF000000u);
}

// Defining a light leaves this flag alone, so a redefined light stays on or off.
void Light_Enable(int32_t index, bool on) {
    if (!CheckIndex(index)) return;
    D3dLightsS().lights[index].enabled = on ? 1.0f : 0.0f;
    GR_EnableLight(index, on);
}

void Light_SetLighting(bool on) {
    D3dLightsS().lighting = on;
    Graphics_SetLighting(on);
}

uint32_t Light_Ambient() { return D3dLightsS().ambient; }
bool Light_Lighting() { return D3dLightsS().lighting; }

// A bad index returns false without an error report and leaves out untouched.
bool Light_Get(int32_t index, double out[7]) {
    if (static_cast<uint32_t>(index) >= 8) return false;
    const LightCopy& l = D3dLightsS().lights[index];
    const float* xyzw = l.kind == 1 ? l.position : l.direction;
    out[0] = l.enabled != 0.0f ? 1.0 : 0.0;
    out[1] = l.kind;
    for (int i = 0; i < 4; ++i) out[2 + i] = xyzw[i];
    // Unsigned arithmetic is needed here: pure red gives 255 + 255 * 16777216 = 4278190335, beyond
    // a signed 32-bit integer.
    out[6] = static_cast<double>(ColourByte(l.colour[0]) + ColourByte(l.colour[1]) * 256u +
                                 ColourByte(l.colour[2]) * 65536u + ColourByte(l.colour[3]) * 16777216u);
    return true;
}

// Resets the copy only; no back-end call is made.
void Light_Reset() { D3dLightsS() = LightShadow{}; }
