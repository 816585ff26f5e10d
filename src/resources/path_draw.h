// Drawing a path's curve as a line strip in the draw colour and alpha.
#pragma once

#include <span>

#include "vm/builtin_registry.h"

class CPath;

// Draws the curve at (x, y): shifted so that it starts there, or at its own
// coordinates moved by (x, y) when absolute. A curve of any length draws:
// the strip goes to the batch in pieces that share their end points.
void Path_Draw(const CPath& path, float x, float y, bool absolute);

// draw_path, a graphics-family built-in (for GraphicFunctions_Provide).
std::span<const BuiltinTableEntry> PathDraw_GraphicHandlers();
