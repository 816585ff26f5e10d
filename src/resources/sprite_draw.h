// The graphics-family drawing built-ins of sprites and backgrounds.
#pragma once

// Hands draw_self, draw_sprite*, draw_background* to the graphics family
// (before the families register).
void SpriteDrawing_ProvideHandlers();
