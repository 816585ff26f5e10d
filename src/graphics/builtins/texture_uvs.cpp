/*
 * Turns a texture-page entry into eight numbers and gives them to the script as an array, falling
 * back to a full default set when there is no usable texture.
 */
#include "graphics/builtins/texture_uvs.h"

#include "graphics/gr_texture.h"
#include "graphics/texture_page.h"
#include "graphics/texture_table.h"
#include "vm/builtin_result.h"

void TextureUVs_Compute(const TPageEntry* e, double out[8]) {
    static constexpr double kDefault[8] = {0, 0, 1, 1, 0, 0, 1, 1};
    for (int i = 0; i < 8; ++i) out[i] = kDefault[i];
    const GR_Texture* t = e ? Texture_GetGRTexture(e->textureId) : nullptr;
    if (!t || t->width <= 0 || t->height <= 0) return;
    // Single precision through the reciprocal of the device texture's size.
    const float rw = 1.0f / static_cast<float>(t->width), rh = 1.0f / static_cast<float>(t->height);
    out[0] = static_cast<float>(e->x) * rw;
    out[1] = static_cast<float>(e->y) * rh;
    // The far edges use the crop size: x 64 and cropWidth 32 on a 256-wide texture give 0.25 and
    // 0.375.
    out[2] = static_cast<float>(e->x + e->cropWidth) * rw;
    out[3] = static_cast<float>(e->y + e->cropHeight) * rh;
    out[4] = e->xOffset;
    out[5] = e->yOffset;
    // The ratio uses width, not cropWidth: 32 of 64 gives 0.5. A zero full size gives 1.
    out[6] = e->fullWidth != 0 ? static_cast<double>(e->width) / e->fullWidth : 1.0;
    out[7] = e->fullHeight != 0 ? static_cast<double>(e->height) / e->fullHeight : 1.0;
}

void TextureUVs_SetResult(KXValue* result, const TPageEntry* entry) {
    double uvs[8];
    TextureUVs_Compute(entry, uvs);
    SetResultRealArray(result, uvs, 8);
}
