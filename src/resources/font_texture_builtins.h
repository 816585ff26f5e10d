// The graphics-family texture queries of fonts.
#pragma once

#include <span>

#include "vm/builtin_registry.h"

// font_get_texture and font_get_uvs, handed to the graphics family by name.
std::span<const BuiltinTableEntry> FontTexture_GraphicHandlers();
