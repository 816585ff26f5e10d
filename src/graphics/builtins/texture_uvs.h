// The eight-number uv arrays of sprite frames and texture-page entries:
// left, top, right, bottom (fractions of the page's device texture), the
// x and y offsets, and the page-to-full width and height ratios.
#pragma once

#include "values/value.h"

struct TPageEntry;

// The uvs of an entry; 0, 0, 1, 1, 0, 0, 1, 1 for null or an entry whose
// page is not a live texture.
void TextureUVs_Compute(const TPageEntry* entry, double out[8]);
// The result becomes a new array of the entry's eight uvs.
void TextureUVs_SetResult(KXValue* result, const TPageEntry* entry);
