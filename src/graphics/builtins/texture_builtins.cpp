// The texture_* built-ins. Every texture value goes through Texture_Resolve.
#include <cstdint>
#include <span>

#include "graphics/builtins/graphic_handlers.h"
#include "graphics/builtins/texture_uvs.h"
#include "graphics/graphics.h"
#include "graphics/image/image_decode.h"
#include "graphics/texture_page.h"
#include "graphics/texture_table.h"
#include "values/getters.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

int64_t Handle(const KXValue* args, int i) { return static_cast<int64_t>(KXGPtrOrInt(args, i)); }

// The texture id a value names as a texture-table index (page entries are
// not table indexes and answer as absent textures).
int32_t TableIndex(int64_t value) {
    TextureRef ref;
    // The page test matters even when the value resolves: a page entry has a textureId too, and
    // returning that would name the whole page. With -1 instead, texture_exists answers 0 for page
    // entries.
    if (!Texture_Resolve(value, &ref) || ref.page) return -1;
    return ref.textureId;
}

BUILTIN_FUNCTION(F_TextureExists) { SetResultReal(result, TableIndex(Handle(args, 0)) >= 0 ? 1 : 0); }

BUILTIN_FUNCTION(F_TextureGetWidth) {
    const int64_t h = Handle(args, 0);
    TextureRef ref;
    // A page entry's image fills its part of the page: the part's share.
    SetResultReal(result, Texture_Resolve(h, &ref) && !ref.page ? Texture_GetUVWidth(ref.textureId) : 1.0);
}

// Answers 1.0 for a page entry and also for a value that does not resolve, so a script cannot tell
// the two apart by this number. ref is read only after Texture_Resolve has succeeded.
BUILTIN_FUNCTION(F_TextureGetHeight) {
    const int64_t h = Handle(args, 0);
    TextureRef ref;
    SetResultReal(result, Texture_Resolve(h, &ref) && !ref.page ? Texture_GetUVHeight(ref.textureId) : 1.0);
}

BUILTIN_FUNCTION(F_TexturePreload) { (void)Handle(args, 0); }

BUILTIN_FUNCTION(F_TextureSetPriority) {
    (void)Handle(args, 0);
    (void)KXGI32(args, 1);
}

BUILTIN_FUNCTION(F_TextureGlobalScale) {
    const int32_t scale = KXGI32(args, 0);
    // A power of 2 has a single bit set, so 8 & 7 is 0 and passes, while 6 & 5 is 4 and is
    // refused. The sign test must come first: 0 would pass the bit test, and subtracting 1 from
    // the lowest integer would overflow.
    if (scale <= 0 || (scale & (scale - 1)) != 0) {
        Error_ReportRuntime("texture global scale needs to be a positive power of 2 integer (i.e. 1, 2, 4, 8....)",
                            true);
        return;
    }
    // Reached only with an accepted value, so a refused call keeps the previous scale.
    TextureGlobalScale = scale;
}

BUILTIN_FUNCTION(F_TextureSetInterpolation) { Graphics_SetInterpolation(KXGB(args, 0)); }
BUILTIN_FUNCTION(F_TextureSetInterpolationExt) {
    const int32_t stage = KXGI32(args, 0);
    const bool on = KXGB(args, 1);
    // Stages run from 0 to 7; a number outside that range is ignored without an error. The repeat
    // setting below follows the same rule.
    if (stage >= 0 && stage <= 7) Graphics_SetInterpolationStage(stage, on);
}
BUILTIN_FUNCTION(F_TextureSetRepeat) { Graphics_SetTextureRepeat(KXGB(args, 0)); }
BUILTIN_FUNCTION(F_TextureSetRepeatExt) {
    const int32_t stage = KXGI32(args, 0);
    const bool on = KXGB(args, 1);
    if (stage >= 0 && stage <= 7) Graphics_SetTextureRepeatStage(stage, on);
}
BUILTIN_FUNCTION(F_TextureSetBlending) { Graphics_SetTextureBlending(KXGB(args, 0)); }

BUILTIN_FUNCTION(F_TextureGetUvs) {
    TextureRef ref;
    const bool live = Texture_Resolve(Handle(args, 0), &ref);
    // A null page covers two cases, a value that does not resolve and a texture that is not a page
    // entry. ref.page is looked at only when the lookup succeeded.
    TextureUVs_SetResult(result, live ? ref.page : nullptr);
}

// As with the surface table, the zeros are not real argument counts; texture_set_priority, for
// one, reads two arguments.
constexpr BuiltinTableEntry kTextureHandlers[] = {
    {"texture_exists", F_TextureExists, 0},
    {"texture_set_interpolation", F_TextureSetInterpolation, 0},
    {"texture_set_interpolation_ext", F_TextureSetInterpolationExt, 0},
    {"texture_set_blending", F_TextureSetBlending, 0},
    {"texture_set_repeat", F_TextureSetRepeat, 0},
    {"texture_set_repeat_ext", F_TextureSetRepeatExt, 0},
    {"texture_get_width", F_TextureGetWidth, 0},
    {"texture_get_height", F_TextureGetHeight, 0},
    {"texture_preload", F_TexturePreload, 0},
    {"texture_set_priority", F_TextureSetPriority, 0},
    {"texture_global_scale", F_TextureGlobalScale, 0},
    {"texture_get_uvs", F_TextureGetUvs, 0},
};

}  // namespace

std::span<const BuiltinTableEntry> TextureBuiltins_Handlers() { return kTextureHandlers; }
