// Frames read back from the data file's texture-page images.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/image/bitmap32.h"
#include "resources/sprite_image.h"

struct SpritePageEntry;

// The last page image decoded, kept while one sprite's frames are read.
struct PageCache {
    int32_t page = -1;
    DecodedImage image;
};

// The entry's source rectangle of page `page` as bitmap words; false when
// the page is not in the file, does not decode, or the rectangle leaves it.
bool TexturePage_Read(PageCache& cache, int32_t page, const SpritePageEntry& entry, std::vector<uint32_t>* out);
// The whole untrimmed frame an entry draws (reduced by the page's scale),
// transparent where the entry was trimmed.
bool TexturePage_FrameBitmap(PageCache& cache, const SpritePageEntry& entry, CBitmap32* out);
