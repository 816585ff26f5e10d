// The handler lists of the graphics-family built-ins that graphics itself
// owns, one list per source file, gathered for InitGraphicFunctions.
#pragma once

#include <span>
#include <vector>

#include "vm/builtin_registry.h"

std::vector<std::span<const BuiltinTableEntry>> GraphicHandlers_Own();

// The handler H run only when the call passed at least `needed` arguments:
// compiled code may pass fewer than a built-in reads, and a read past the
// passed arguments would read the interpreter's stack beyond them. A short
// call leaves the result as the real 0 and draws nothing.
template <BuiltinHandler H, int needed>
void WithArguments(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args) {
    if (argc >= needed) H(result, self, other, argc, args);
}

// One list per source file of graphics built-ins.
std::span<const BuiltinTableEntry> GraphicHandlers_Colour();
std::span<const BuiltinTableEntry> GraphicHandlers_Primitive();
std::span<const BuiltinTableEntry> GraphicHandlers_Screen();
std::span<const BuiltinTableEntry> GraphicHandlers_Display();
std::span<const BuiltinTableEntry> GraphicHandlers_Window();
std::span<const BuiltinTableEntry> SurfaceBuiltins_Handlers();
std::span<const BuiltinTableEntry> TextureBuiltins_Handlers();
