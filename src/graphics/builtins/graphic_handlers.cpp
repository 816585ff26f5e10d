#include "graphics/builtins/graphic_handlers.h"

std::vector<std::span<const BuiltinTableEntry>> GraphicHandlers_Own() {
    // One line per source file of graphics built-ins: its list of
    // {name, handler} entries.
    return {
        SurfaceBuiltins_Handlers(),
        TextureBuiltins_Handlers(),
    };
}
