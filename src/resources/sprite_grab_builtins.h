// The resource-family built-ins that make sprites and backgrounds from the
// screen or a surface, and that prefetch or flush their textures, as
// registration tables the sprite and background groups place in their order.
#pragma once

#include <span>

#include "vm/builtin_registry.h"

// sprite_create_from_screen, sprite_add_from_screen,
// sprite_create_from_surface, sprite_add_from_surface.
std::span<const BuiltinTableEntry> SpriteGrab_Functions();
// sprite_prefetch, sprite_prefetch_multi, sprite_flush, sprite_flush_multi.
std::span<const BuiltinTableEntry> SpriteTexture_Functions();
// background_create_from_screen, background_create_from_surface.
std::span<const BuiltinTableEntry> BackgroundGrab_Functions();
// background_prefetch, background_prefetch_multi, background_flush,
// background_flush_multi.
std::span<const BuiltinTableEntry> BackgroundTexture_Functions();
