// The handler lists of the graphics-family built-ins that graphics itself
// owns, one list per source file, gathered for InitGraphicFunctions.
#pragma once

#include <span>
#include <vector>

#include "vm/builtin_registry.h"

std::vector<std::span<const BuiltinTableEntry>> GraphicHandlers_Own();

// The lists of the source files (one function each).
std::span<const BuiltinTableEntry> SurfaceBuiltins_Handlers();
std::span<const BuiltinTableEntry> TextureBuiltins_Handlers();
