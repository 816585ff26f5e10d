// GIF capture: animated GIFs recorded from surfaces (gif_open,
// gif_add_surface, gif_save, gif_save_buffer). Each open GIF collects its
// frames in giflib's structures and is encoded whole when saved. Main thread.
#pragma once

#include "vm/builtin_registry.h"

BUILTIN_FUNCTION(F_GifOpen);
BUILTIN_FUNCTION(F_GifAddSurface);
BUILTIN_FUNCTION(F_GifSave);
BUILTIN_FUNCTION(F_GifSaveBuffer);

// Palette index of a colour in the fixed 3-3-2 palette of unquantised frames.
int GifCapture_FixedIndex(int red, int green, int blue);
// Drops every GIF still being recorded, unsaved (shut-down): the next run's
// first gif_open gets slot 0 again.
void GifCapture_FreeAll();
