// Font and text built-ins.
#pragma once

#include <span>

#include "vm/builtin_registry.h"

// font_set_cache_size, which the resource family registers among the sprite
// built-ins.
void InitFontCacheSizeFunction();
// The font group of the resource family, in its fixed order.
void InitFontFunctions();
// The text state and text measure handlers of the graphics family, by name
// (for GraphicFunctions_Provide).
std::span<const BuiltinTableEntry> FontText_GraphicHandlers();
// The draw_text handlers of the graphics family.
std::span<const BuiltinTableEntry> FontText_DrawHandlers();
