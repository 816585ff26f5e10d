/*
 * Passes the drawing handlers owned by the font, sprite, shape, path, world and skeleton modules
 * to the graphics family. InitPWLFunctions calls it before InitGraphicFunctions, so the handlers
 * are in place when that family registers.
 */
#include "app/wiring_builtins.h"

#include "graphics/builtins/graphic_functions.h"
#include "resources/font_builtins.h"
#include "resources/font_texture_builtins.h"
#include "resources/path_draw.h"
#include "resources/shape_builtins.h"
#include "resources/skeleton/skeleton_builtins.h"
#include "resources/sprite_draw.h"
#include "world/graphic_builtins.h"

void Wiring_ProvideBuiltinHandlers() {
    // Each subsystem above graphics that owns graphics-family handlers adds
    // one GraphicFunctions_Provide call here.
    GraphicFunctions_Provide(FontText_GraphicHandlers());
    GraphicFunctions_Provide(FontText_DrawHandlers());
    GraphicFunctions_Provide(FontTexture_GraphicHandlers());
    // Sprite drawing makes its own hand-over inside this call, where the other modules return
    // handlers for GraphicFunctions_Provide.
    SpriteDrawing_ProvideHandlers();
    GraphicFunctions_Provide(Shape_GraphicHandlers());
    GraphicFunctions_Provide(PathDraw_GraphicHandlers());
    GraphicFunctions_Provide(World_TileHandlers());
    GraphicFunctions_Provide(World_DrawRunHandlers());
    GraphicFunctions_Provide(Skeleton_GraphicHandlers());
}
