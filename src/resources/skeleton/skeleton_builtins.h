// The skeleton built-ins of the graphics family (skeleton_* and
// draw_skeleton*), handed in by name with GraphicFunctions_Provide.
#pragma once

#include <span>

#include "vm/builtin_registry.h"

std::span<const BuiltinTableEntry> Skeleton_GraphicHandlers();
