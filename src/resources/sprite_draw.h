// The graphics-family drawing built-ins of sprites and backgrounds.
#pragma once

#include <span>

#include "vm/builtin_registry.h"

// Hands draw_self, draw_sprite*, draw_background* and the texture queries of
// sprites and backgrounds to the graphics family (before the families
// register).
void SpriteDrawing_ProvideHandlers();
// sprite_get_texture, sprite_get_uvs, background_get_texture and
// background_get_uvs.
std::span<const BuiltinTableEntry> SpriteTexture_Handlers();
