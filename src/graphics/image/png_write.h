// PNG writing for the screen, surface, sprite and background saves: 8-bit
// RGBA, no interlace, written into the save area.
//
// Main thread only.
#pragma once

#include <cstdint>

// Writes width x height pixels (red, green, blue, alpha bytes in memory
// order, top row first) to the name mapped into the save area, creating its
// folder. False when the name is refused or any step fails; the failing step
// is reported on the debug-output console.
bool PNG_WriteFile(const char* name, const uint8_t* pixels, int32_t width, int32_t height);
