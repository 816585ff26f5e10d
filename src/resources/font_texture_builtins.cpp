// font_get_texture and font_get_uvs: a font's texture as scripts name it
// and where the font lies on it.
#include "resources/font_texture_builtins.h"

#include "graphics/builtins/texture_uvs.h"
#include "graphics/texture_page.h"
#include "resources/font.h"
#include "values/getters.h"
#include "values/value.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

BUILTIN_FUNCTION(F_FontGetTexture) {
    const CFontPW* font = Font_Data(KXGI32(args, 0));
    if (!font) {
        Error_ReportRuntime("trying to get texture from non-existing font", false);
        SetResultReal(result, -1);
        return;
    }
    SetResultReal(result, static_cast<double>(font->TextureValue()));
}

// Left, top, right and bottom of the font's page entry on its texture;
// 0, 0, 1, 1 for a texture of the font's own (and for a missing font).
BUILTIN_FUNCTION(F_FontGetUVs) {
    const CFontPW* font = Font_Data(KXGI32(args, 0));
    const TPageEntry* entry = font ? TPageEntry_Get(font->TextureValue()) : nullptr;
    double uvs[8];
    TextureUVs_Compute(entry, uvs);
    SetResultRealArray(result, uvs, 4);
}

constexpr BuiltinTableEntry kFontTexture[] = {
    {"font_get_uvs", F_FontGetUVs, 2},
    {"font_get_texture", F_FontGetTexture, 1},
};

}  // namespace

std::span<const BuiltinTableEntry> FontTexture_GraphicHandlers() { return kFontTexture; }
