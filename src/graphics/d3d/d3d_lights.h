// The script's lights: each definition goes to the back end's light table,
// and a copy is kept so that draw_light_get and draw_light_get_ambient can
// report what was defined. Light indexes 0..7 (compared unsigned); an index
// outside them reports "Light index out of range - must be between 0 and 7
// (inclusive)" and changes nothing.
//
// Main thread only.
#pragma once

#include <cstdint>

void Light_DefineAmbient(uint32_t colour);
// The direction is normalised; the copy keeps it negated. A zero direction
// has no way to point and is kept as zero.
void Light_DefineDirection(int32_t index, float dx, float dy, float dz, uint32_t colour);
void Light_DefinePoint(int32_t index, float x, float y, float z, float range, uint32_t colour);
void Light_Enable(int32_t index, bool on);
void Light_SetLighting(bool on);

uint32_t Light_Ambient();
bool Light_Lighting();
// [enabled, kind, x, y, z, w, colour]; false for an index outside 0..7.
bool Light_Get(int32_t index, double out[7]);
// Back to the start-up values (graphics shut-down, tests).
void Light_Reset();
