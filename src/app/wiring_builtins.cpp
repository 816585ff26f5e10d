#include "app/wiring_builtins.h"

#include "resources/sprite_draw.h"

#include "graphics/builtins/graphic_functions.h"

void Wiring_ProvideBuiltinHandlers() {
    // Each subsystem above graphics that owns graphics-family handlers adds
    // one GraphicFunctions_Provide call here.
    SpriteDrawing_ProvideHandlers();
}
