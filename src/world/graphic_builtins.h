// Graphics-family built-ins whose data the world keeps: the legacy tiles of
// the current room, the draw-event switch, the frame timing method and the
// display reset request. App hands them to the graphics registration with
// GraphicFunctions_Provide.
#pragma once

#include <span>

#include "vm/builtin_registry.h"

std::span<const BuiltinTableEntry> World_TileHandlers();
std::span<const BuiltinTableEntry> World_DrawRunHandlers();
