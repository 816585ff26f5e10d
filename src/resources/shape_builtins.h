// The graphics-family built-ins of vector shapes.
#pragma once

#include <span>

#include "vm/builtin_registry.h"

// collision_shape, draw_shape and draw_shape_string, handed to the graphics
// family by name.
std::span<const BuiltinTableEntry> Shape_GraphicHandlers();
