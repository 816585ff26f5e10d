// Drawing sprite frames and backgrounds: a frame with a page entry of the
// data file draws through the entry, a frame with a bitmap of its own
// through a texture made from it on first use. The graphics-family drawing
// built-ins of sprites and backgrounds are here too.
#include <cmath>

#include "graphics/builtins/graphic_functions.h"
#include "graphics/builtins/texture_uvs.h"
#include "graphics/graphics.h"
#include "graphics/texture_page.h"
#include "graphics/texture_table.h"
#include "resources/background.h"
#include "resources/game_header.h"
#include "resources/loader_services.h"
#include "resources/sprite.h"
#include "resources/sprite_draw.h"
#include "resources/sprite_image.h"
#include "values/getters.h"
#include "values/instance.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/errors.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr uint32_t kWhite = 0xFFFFFF;

float Radians(float degrees) { return degrees * kPi / 180.0f; }

int32_t TextureOf(const CBitmap32& b) {
    if (!b.IsValid()) return -1;
    const std::vector<uint8_t> rgba = SpriteImage_ToRgba(b);
    return Texture_CreateFromRGBA(b.GetWidth(), b.GetHeight(), rgba.data(), rgba.size());
}

// What one frame draws from: a page entry, else a texture id (-1: nothing).
struct FrameSource {
    TPageEntry* page = nullptr;
    int32_t texture = -1;
};

FrameSource SourceOf(CSprite& s, int32_t frame) {
    FrameSource src;
    if (frame < 0) return src;
    if (!s.HasBitmaps() && static_cast<size_t>(frame) < s.entries.size())
        src.page = TPageEntry_Get(s.entries[static_cast<size_t>(frame)].handle);
    else
        src.texture = s.FrameTexture(frame);
    return src;
}

void Failed(const CSprite& s) { Loader_DebugOutput("Error attempting to draw sprite %s\n", s.name.c_str()); }

}  // namespace

void CSprite::FreeTextures() {
    for (int32_t id : textures)
        if (id >= 0) Texture_Free(id);
    textures.clear();
}

int32_t CSprite::FrameTexture(int32_t frame) {
    if (frame < 0 || static_cast<size_t>(frame) >= bitmaps.size()) return -1;
    if (textures.size() != bitmaps.size()) {
        FreeTextures();
        textures.assign(bitmaps.size(), -1);
    }
    int32_t& id = textures[static_cast<size_t>(frame)];
    if (id < 0) id = TextureOf(bitmaps[static_cast<size_t>(frame)]);
    return id;
}

void CSprite::DrawSimple(int32_t frame, float x, float y) {
    if (kind != SPRITE_BITMAP) return;
    const FrameSource src = SourceOf(*this, WrapFrame(frame));
    const float dx = x - static_cast<float>(xorigin), dy = y - static_cast<float>(yorigin);
    bool ok = true;
    if (src.page)
        ok = TPageEntry_DrawSimple(src.page, dx, dy);
    else if (src.texture >= 0)
        ok = Texture_DrawSimple(src.texture, dx, dy);
    if (!ok) Failed(*this);
}

void CSprite::Draw(float subimage, float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                   float alpha) {
    if (kind != SPRITE_BITMAP || frames <= 0) return;
    const float f = std::floor(subimage);
    const int32_t frame = std::isfinite(f) && std::fabs(f) < 2.0e9f ? static_cast<int32_t>(f) : 0;
    const FrameSource src = SourceOf(*this, WrapFrame(frame));
    const auto xo = static_cast<float>(xorigin), yo = static_cast<float>(yorigin);
    bool ok = true;
    if (src.page)
        ok = TPageEntry_Draw(src.page, xo, yo, x, y, xscale, yscale, Radians(angle), colour, alpha);
    else if (src.texture >= 0)
        ok = Texture_Draw(src.texture, xo, yo, x, y, xscale, yscale, Radians(angle), colour, alpha);
    if (!ok) Failed(*this);
}

void CSprite::DrawPart(int32_t frame, float left, float top, float w, float h, float x, float y, float xscale,
                       float yscale, uint32_t colour, float alpha) {
    if (kind != SPRITE_BITMAP) return;
    const FrameSource src = SourceOf(*this, WrapFrame(frame));
    bool ok = true;
    if (src.page)
        ok = TPageEntry_DrawPart(src.page, left, top, w, h, x, y, xscale, yscale, 0.0f, colour, alpha);
    else if (src.texture >= 0)
        ok = Texture_DrawPart(src.texture, left, top, w, h, x, y, xscale, yscale, 0.0f, colour, alpha);
    if (!ok) Failed(*this);
}

void CSprite::DrawStretched(int32_t frame, float x, float y, float w, float h, uint32_t colour, float alpha) {
    if (kind != SPRITE_BITMAP || frames <= 0 || w <= 0 || h <= 0 || width <= 0 || height <= 0) return;
    const FrameSource src = SourceOf(*this, WrapFrame(frame));
    const float sx = w / static_cast<float>(width), sy = h / static_cast<float>(height);
    bool ok = true;
    if (src.page)
        ok = TPageEntry_Draw(src.page, 0.0f, 0.0f, x, y, sx, sy, 0.0f, colour, alpha);
    else if (src.texture >= 0)
        ok = Texture_Draw(src.texture, 0.0f, 0.0f, x, y, sx, sy, 0.0f, colour, alpha);
    if (!ok) Failed(*this);
}

// ---- backgrounds ----------------------------------------------------------------------

namespace {

struct BackgroundSource {
    TPageEntry* page = nullptr;
    int32_t texture = -1;
};

BackgroundSource SourceOf(CBackground& b) {
    BackgroundSource src;
    if (b.bitmap)
        src.texture = b.Texture();
    else if (b.entry.present)
        src.page = TPageEntry_Get(b.entry.handle);
    return src;
}

}  // namespace

int32_t CBackground::Texture() {
    if (textureId < 0 && bitmap) textureId = TextureOf(*bitmap);
    return textureId;
}

void CBackground::FreeTexture() {
    if (textureId >= 0) Texture_Free(textureId);
    textureId = -1;
}

void CBackground::Draw(float x, float y) {
    const BackgroundSource src = SourceOf(*this);
    if (src.page)
        TPageEntry_DrawSimple(src.page, x, y);
    else if (src.texture >= 0)
        Texture_DrawSimple(src.texture, x, y);
}

void CBackground::DrawExt(float x, float y, float xscale, float yscale, float angle, uint32_t colour, float alpha) {
    const BackgroundSource src = SourceOf(*this);
    if (src.page)
        TPageEntry_Draw(src.page, 0.0f, 0.0f, x, y, xscale, yscale, Radians(angle), colour, alpha);
    else if (src.texture >= 0)
        Texture_Draw(src.texture, 0.0f, 0.0f, x, y, xscale, yscale, Radians(angle), colour, alpha);
}

void CBackground::DrawStretched(float x, float y, float w, float h, uint32_t colour, float alpha) {
    if (w <= 0 || h <= 0 || width <= 0 || height <= 0) return;
    DrawExt(x, y, w / static_cast<float>(width), h / static_cast<float>(height), 0.0f, colour, alpha);
}

// ---- built-ins --------------------------------------------------------------------------

namespace {

// The sprite and frame of a sprite-drawing call: a negative frame is the
// caller's image index rounded down. Null after the error report.
CSprite* SpriteArgs(CInstance* self, const KXValue* args, int32_t* frame) {
    *frame = KXGI32(args, 1);
    if (*frame < 0 && self) *frame = static_cast<int32_t>(std::floor(self->i_imageindex));
    CSprite* s = Sprite_Data(KXGI32(args, 0));
    if (!s) Error_ReportRuntime("Trying to draw non-existing sprite.", false);
    return s;
}

BUILTIN_FUNCTION(F_DrawSprite) {
    int32_t frame;
    if (CSprite* s = SpriteArgs(self, args, &frame)) s->DrawSimple(frame, KXGF(args, 2), KXGF(args, 3));
}

BUILTIN_FUNCTION(F_DrawSpriteExt) {
    int32_t frame;
    if (CSprite* s = SpriteArgs(self, args, &frame))
        s->Draw(static_cast<float>(frame), KXGF(args, 2), KXGF(args, 3), KXGF(args, 4), KXGF(args, 5), KXGF(args, 6),
                KXGU32(args, 7), KXGF(args, 8));
}

BUILTIN_FUNCTION(F_DrawSpriteStretched) {
    int32_t frame;
    if (CSprite* s = SpriteArgs(self, args, &frame))
        s->DrawStretched(frame, KXGF(args, 2), KXGF(args, 3), KXGF(args, 4), KXGF(args, 5), kWhite, Draw_GetAlpha());
}

BUILTIN_FUNCTION(F_DrawSpriteStretchedExt) {
    int32_t frame;
    if (CSprite* s = SpriteArgs(self, args, &frame))
        s->DrawStretched(frame, KXGF(args, 2), KXGF(args, 3), KXGF(args, 4), KXGF(args, 5), KXGU32(args, 6),
                         KXGF(args, 7));
}

BUILTIN_FUNCTION(F_DrawSpritePart) {
    int32_t frame;
    if (CSprite* s = SpriteArgs(self, args, &frame))
        s->DrawPart(frame, KXGF(args, 2), KXGF(args, 3), KXGF(args, 4), KXGF(args, 5), KXGF(args, 6), KXGF(args, 7),
                    1.0f, 1.0f, kWhite, Draw_GetAlpha());
}

BUILTIN_FUNCTION(F_DrawSpritePartExt) {
    int32_t frame;
    if (CSprite* s = SpriteArgs(self, args, &frame))
        s->DrawPart(frame, KXGF(args, 2), KXGF(args, 3), KXGF(args, 4), KXGF(args, 5), KXGF(args, 6), KXGF(args, 7),
                    KXGF(args, 8), KXGF(args, 9), KXGU32(args, 10), KXGF(args, 11));
}

BUILTIN_FUNCTION(F_DrawSelf) {
    if (!self) return;
    CSprite* s = Sprite_Data(self->i_spriteindex);
    if (!s) {
        Error_ReportRuntime("Trying to draw non-existing sprite.", false);
        return;
    }
    s->Draw(self->i_imageindex, self->i_x, self->i_y, self->i_imagescalex, self->i_imagescaley, self->i_imageangle,
            self->i_imageblend, self->i_imagealpha);
}

// The background of a background-drawing call; in version-2 games the
// first argument names a sprite, whose frame 0 is drawn instead. Neither:
// the error report.
struct BackgroundTarget {
    CBackground* background = nullptr;
    CSprite* sprite = nullptr;
    explicit operator bool() const { return background || sprite; }
};

BackgroundTarget BackgroundArg(const KXValue* args) {
    BackgroundTarget t;
    const int32_t index = KXGI32(args, 0);
    if (Header().version2)
        t.sprite = Sprite_Data(index);
    else
        t.background = Background_Data(index);
    if (!t) Error_ReportRuntime("Trying to draw non-existing background.", false);
    return t;
}

BUILTIN_FUNCTION(F_DrawBackground) {
    const BackgroundTarget t = BackgroundArg(args);
    if (t.sprite) t.sprite->DrawSimple(0, KXGF(args, 1), KXGF(args, 2));
    if (t.background) t.background->Draw(KXGF(args, 1), KXGF(args, 2));
}

BUILTIN_FUNCTION(F_DrawBackgroundExt) {
    const BackgroundTarget t = BackgroundArg(args);
    const float x = KXGF(args, 1), y = KXGF(args, 2), xs = KXGF(args, 3), ys = KXGF(args, 4), angle = KXGF(args, 5);
    const uint32_t colour = KXGU32(args, 6);
    const float alpha = KXGF(args, 7);
    if (t.sprite) t.sprite->Draw(0.0f, x, y, xs, ys, angle, colour, alpha);
    if (t.background) t.background->DrawExt(x, y, xs, ys, angle, colour, alpha);
}

void DrawBackgroundStretched(const KXValue* args, uint32_t colour, float alpha) {
    const BackgroundTarget t = BackgroundArg(args);
    const float x = KXGF(args, 1), y = KXGF(args, 2), w = KXGF(args, 3), h = KXGF(args, 4);
    if (t.sprite) t.sprite->DrawStretched(0, x, y, w, h, colour, alpha);
    if (t.background) t.background->DrawStretched(x, y, w, h, colour, alpha);
}

BUILTIN_FUNCTION(F_DrawBackgroundStretched) { DrawBackgroundStretched(args, kWhite, Draw_GetAlpha()); }

BUILTIN_FUNCTION(F_DrawBackgroundStretchedExt) { DrawBackgroundStretched(args, KXGU32(args, 5), KXGF(args, 6)); }

// ---- texture values ----------------------------------------------------------------
// A frame's or background's texture as scripts see it: the page entry's
// handle, else the texture id of its own pixels (-1 for none).

BUILTIN_FUNCTION(F_SpriteGetTexture) {
    CSprite* s = Sprite_Data(KXGI32(args, 0));
    const FrameSource src = s ? SourceOf(*s, s->WrapFrame(KXGI32(args, 1))) : FrameSource{};
    KXValue_SetReal(result, src.page ? TPageEntry_Handle(src.page) : src.texture);
}

BUILTIN_FUNCTION(F_SpriteGetUVs) {
    CSprite* s = Sprite_Data(KXGI32(args, 0));
    const FrameSource src = s ? SourceOf(*s, s->WrapFrame(KXGI32(args, 1))) : FrameSource{};
    TextureUVs_SetResult(result, src.page);
}

BUILTIN_FUNCTION(F_BackgroundGetTexture) {
    CBackground* b = Background_Data(KXGI32(args, 0));
    if (!b) {
        Error_ReportRuntime("Trying to get texture from non-existing background.", false);
        return;
    }
    const BackgroundSource src = SourceOf(*b);
    KXValue_SetReal(result, src.page ? TPageEntry_Handle(src.page) : src.texture);
}

BUILTIN_FUNCTION(F_BackgroundGetUVs) {
    CBackground* b = Background_Data(KXGI32(args, 0));
    TextureUVs_SetResult(result, b ? SourceOf(*b).page : nullptr);
}

constexpr BuiltinTableEntry kSpriteDrawing[] = {
    {"sprite_get_uvs", F_SpriteGetUVs, 2},
    {"background_get_uvs", F_BackgroundGetUVs, 1},
    {"sprite_get_texture", F_SpriteGetTexture, 2},
    {"background_get_texture", F_BackgroundGetTexture, 1},
    {"draw_self", F_DrawSelf, 0},
    {"draw_sprite", F_DrawSprite, 4},
    {"draw_sprite_ext", F_DrawSpriteExt, 9},
    {"draw_sprite_stretched", F_DrawSpriteStretched, 6},
    {"draw_sprite_stretched_ext", F_DrawSpriteStretchedExt, 8},
    {"draw_sprite_part", F_DrawSpritePart, 8},
    {"draw_sprite_part_ext", F_DrawSpritePartExt, 12},
    {"draw_background", F_DrawBackground, 3},
    {"draw_background_ext", F_DrawBackgroundExt, 8},
    {"draw_background_stretched", F_DrawBackgroundStretched, 5},
    {"draw_background_stretched_ext", F_DrawBackgroundStretchedExt, 7},
};

}  // namespace

void SpriteDrawing_ProvideHandlers() { GraphicFunctions_Provide(kSpriteDrawing); }
