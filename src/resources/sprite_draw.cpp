// Drawing sprite frames and backgrounds: a frame with a page entry of the
// data file draws through the entry, a frame with a bitmap of its own
// through a texture made from it on first use. The texture queries of sprites
// and backgrounds are here too; the drawing built-ins are in
// sprite_draw_builtins.cpp.
#include <algorithm>
#include "platform/profile_hooks.h"
#include <cmath>
#include <cstdint>

#include "graphics/builtins/texture_uvs.h"
#include "graphics/graphics.h"
#include "graphics/texture_page.h"
#include "graphics/texture_table.h"
#include "platform/float_int.h"
#include "resources/background.h"
#include "resources/game_header.h"
#include "resources/loader_services.h"
#include "resources/sprite.h"

#include "resources/skeleton/skeleton_sprite.h"
#include "resources/sprite_draw.h"
#include "resources/sprite_image.h"
#include "values/getters.h"
#include "values/instance.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/errors.h"

namespace {

constexpr float kSpriteDrawPi = 3.1415927f;

float Radians(float degrees) { return degrees * kSpriteDrawPi / 180.0f; }

// Makes a new texture at each call, so callers keep the id. An invalid bitmap gives -1.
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

// Expects a frame that is already wrapped; a negative one gives an empty source. The sprite's own
// bitmaps win over page entries. A frame beyond the entries falls through to FrameTexture, which
// answers -1 when there is no such bitmap.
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

// Emptying the list makes its size differ from the bitmap count, so FrameTexture starts afresh.
// Ids of -1 belong to frames that have no texture yet.
void CSprite::FreeTextures() {
    for (int32_t id : textures)
        if (id >= 0) Texture_Free(id);
    textures.clear();
}

int32_t CSprite::FrameTexture(int32_t frame) {
    if (frame < 0 || static_cast<size_t>(frame) >= bitmaps.size()) return -1;
    // A changed bitmap count drops all textures and starts over with -1 for each frame. New pixels
    // under the same count are not noticed here; they need FreeTextures first.
    if (textures.size() != bitmaps.size()) {
        FreeTextures();
        textures.assign(bitmaps.size(), -1);
    }
    int32_t& id = textures[static_cast<size_t>(frame)];
    if (id < 0) id = TextureOf(bitmaps[static_cast<size_t>(frame)]);
    return id;
}

namespace {

// Whether a square of half-side r around (x, y) touches the culling
// rectangle. A version-2 game whose active camera is not a plain 2D one
// draws everything: its projection does not map the room onto that
// rectangle.
bool InView(float x, float y, float r) {
    const int32_t* b = Graphics_CurrentCullBounds();
    // The bounds are left, top, right and bottom, and each term compares the half-side with the
    // distance beyond one edge. With left 0 and x -20, a half-side of 16 stays out and 32 reaches
    // in.
    if (r >= static_cast<float>(b[1]) - y && r >= y - static_cast<float>(b[3]) && r >= static_cast<float>(b[0]) - x &&
        r >= x - static_cast<float>(b[2]))
        return true;
    if (!Header().version2) return false;
    const auto unculled = Loader_Services().activeCameraNot2D;
    return unculled && unculled();
}

// A frame made at run time on an entry of its own texture (DrawPos works on
// page entries only); false when the texture id does not fit an entry.
bool OwnEntry(const CSprite& s, int32_t texture, TPageEntry* out) {
    // The entry takes 16-bit values, so larger sizes or ids would not survive the casts.
    if (texture < 0 || texture > INT16_MAX || s.width > INT16_MAX || s.height > INT16_MAX) return false;
    const auto w = static_cast<int16_t>(s.width), h = static_cast<int16_t>(s.height);
    *out = TPageEntry{0, 0, w, h, 0, 0, w, h, w, h, static_cast<int16_t>(texture)};
    return true;
}

}  // namespace

int32_t CSprite::FrameTextureId(int32_t frame) {
    const FrameSource src = SourceOf(*this, WrapFrame(frame));
    return src.page ? src.page->textureId : src.texture;
}

// Skeleton sprites are never culled. While an instance's skeleton is drawn
// the frame wraps into the length of the animation on its track 0.
void CSprite::DrawSkeletonFrame(float subimage, float x, float y, float xscale, float yscale, float angle,
                                uint32_t colour, float alpha) {
    // When there is no state for the current instance, the frame wraps by the sprite's own frame
    // count instead.
    CSkeletonInstance* state = Skeleton_Get(Skeleton_CurrentInstance());
    float frame = subimage;
    if (state) {
        const float n = state->GetAnimationFrames(this, 0);
        frame = Sprite_WrapSubimage(subimage, static_cast<int32_t>(n));
    } else if (frames > 0) {
        // A floored remainder that keeps the fraction and handles negatives: with 4 frames, -1.5
        // becomes -1.5 + 4 = 2.5.
        frame = subimage - std::floor(subimage / static_cast<float>(frames)) * static_cast<float>(frames);
    }
    skeleton->Draw(frame, x, y, xscale, yscale, angle, colour, alpha);
}

void CSprite::DrawSimple(int32_t frame, float x, float y) {
    const ProfileScope profile(ProfileSection::SpriteDrawSimple);
    // Skeletons leave before the frame count and the culling are looked at, and draw nothing when
    // the skeleton pointer is null.
    if (kind == SPRITE_SKELETON) {
        if (skeleton) DrawSkeletonFrame(static_cast<float>(frame), x, y, 1, 1, 0, 0xFFFFFFFFu, 1);
        return;
    }
    if (frames <= 0) return;
    // The scale is 1 here, so the plain radius serves as the half-side. A user projection turns
    // the culling off.
    if (!Graphics_GetUserOrtho() && !InView(x, y, static_cast<float>(radius))) return;
    if (kind == SPRITE_VECTOR) {
        DrawVectorFrame(frame, static_cast<float>(xorigin), static_cast<float>(yorigin), x, y, 1.0f, 1.0f, 0.0f,
                        0xFFFFFFFFu, 1.0f);
        return;
    }
    const FrameSource src = SourceOf(*this, WrapFrame(frame));
    // The simple draws take no origin, so it is subtracted here: x 100 with xorigin 16 draws at
    // 84.
    const float dx = x - static_cast<float>(xorigin), dy = y - static_cast<float>(yorigin);
    // Stays true when the frame has no source, so such a frame draws nothing and logs nothing.
    bool ok = true;
    if (src.page)
        ok = TPageEntry_DrawSimple(src.page, dx, dy);
    else if (src.texture >= 0)
        ok = Texture_DrawSimple(src.texture, dx, dy);
    if (!ok) Failed(*this);
}

void CSprite::Draw(float subimage, float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                   float alpha) {
    const ProfileScope profile(ProfileSection::SpriteDraw);
    if (kind == SPRITE_SKELETON) {
        if (skeleton) DrawSkeletonFrame(subimage, x, y, xscale, yscale, angle, colour, alpha);
        return;
    }
    if (frames <= 0) return;
    if (!Graphics_Get3DMode() && !Graphics_GetUserOrtho()) {
        const auto r = static_cast<float>(radius);
        // The larger scaled radius covers both axes, and the absolute values keep a mirrored
        // sprite from getting a negative half-side: radius 10 with scales -2 and 0.5 gives 20.
        if (!InView(x, y, std::max(std::fabs(r * xscale), std::fabs(r * yscale)))) return;
    }
    // Rounds down, so -0.5 is frame -1 before wrapping.
    const float f = std::floor(subimage);
    // Casting NaN, infinity or a value outside int32_t is undefined, so those show frame 0. The
    // limit of 2.0e9 lies just inside the range.
    const int32_t frame = std::isfinite(f) && std::fabs(f) < 2.0e9f ? static_cast<int32_t>(f) : 0;
    if (kind == SPRITE_VECTOR) {
        DrawVectorFrame(frame, static_cast<float>(xorigin), static_cast<float>(yorigin), x, y, xscale, yscale, angle,
                        colour, alpha);
        return;
    }
    const FrameSource src = SourceOf(*this, WrapFrame(frame));
    const auto xo = static_cast<float>(xorigin), yo = static_cast<float>(yorigin);
    bool ok = true;
    if (src.page)
        ok = TPageEntry_Draw(src.page, xo, yo, x, y, xscale, yscale, Radians(angle), colour, alpha);
    else if (src.texture >= 0)
        ok = Texture_Draw(src.texture, xo, yo, x, y, xscale, yscale, Radians(angle), colour, alpha);
    if (!ok) Failed(*this);
}

namespace {

// The default draw of an instance showing frame `index` of its sprite.
void DrawInstanceFrame(CSprite& s, const CInstance* instance, float index, bool untransformed) {
    // This path uses only the frame and the position; the instance's scale, angle, blend and alpha
    // are ignored.
    if (untransformed) {
        s.DrawSimple(FloatToInt32(index), instance->i_x, instance->i_y);
        return;
    }
    // The blend keeps its low 24 bits; opacity travels in the separate alpha.
    s.Draw(index, instance->i_x, instance->i_y, instance->i_imagescalex, instance->i_imagescaley,
           instance->i_imageangle, instance->i_imageblend & 0xFFFFFFu, instance->i_imagealpha);
}

}  // namespace

void CSprite::DrawInstance(CInstance* instance, bool untransformed) {
    if (!instance) return;
    // Only a skeleton reads the instance it is drawn for.
    if (kind == SPRITE_SKELETON) {
        // Must stay alive until the draw returns, since DrawSkeletonFrame asks for the current
        // instance to find its state. The image index keeps its fraction here.
        const SkeletonInstanceScope skeletonScope(instance);
        DrawInstanceFrame(*this, instance, instance->GetImageIndex(), untransformed);
        return;
    }
    // Drops the fraction toward zero before Draw rounds down: an index of -0.5 shows frame 0,
    // where Draw alone would take frame -1.
    DrawInstanceFrame(*this, instance, std::trunc(instance->GetImageIndex()), untransformed);
}

void CSprite::DrawGeneral(int32_t frame, float left, float top, float w, float h, float x, float y, float xscale,
                          float yscale, float angle, const uint32_t colours[4], float alpha) {
    if (kind != SPRITE_BITMAP || frames <= 0) return;
    const float a = Radians(angle);
    if (!Graphics_GetUserOrtho()) {
        // The part's centre and the circle around it. The scales keep their
        // signs for the centre (a mirrored part lies on the other side of
        // (x, y)) and count by size for the radius.
        const float c = std::cos(a), s = std::sin(a);
        const float hx = w / 2 * xscale, hy = h / 2 * yscale;
        // With y pointing down, a positive angle turns counter-clockwise: an unscaled 20 by 10
        // part at (0, 0) turned by 90 degrees has hx 10 and hy 5, and its centre lands at (5,
        // -10).
        const float cx = x + c * hx + s * hy, cy = y - s * hx + c * hy;
        // Half the part's diagonal times the larger scale: 30 by 40 at scale 2 gives 50 * 2 / 2 =
        // 50.
        const float r = std::sqrt(w * w + h * h) * std::max(std::fabs(xscale), std::fabs(yscale)) / 2;
        if (!InView(cx, cy, r)) return;
    }
    const FrameSource src = SourceOf(*this, WrapFrame(frame));
    bool ok = true;
    if (src.page)
        ok = TPageEntry_DrawGeneral(src.page, left, top, w, h, x, y, xscale, yscale, a, colours[0], colours[1],
                                    colours[2], colours[3], alpha);
    else if (src.texture >= 0)
        ok = Texture_DrawGeneral(src.texture, left, top, w, h, x, y, xscale, yscale, a, colours[0], colours[1],
                                 colours[2], colours[3], alpha);
    if (!ok) Failed(*this);
}

void CSprite::DrawPart(int32_t frame, float left, float top, float w, float h, float x, float y, float xscale,
                       float yscale, uint32_t colour, float alpha) {
    // Only bitmap sprites draw parts, and nothing is culled here, unlike in DrawGeneral.
    if (kind != SPRITE_BITMAP || frames <= 0) return;
    const FrameSource src = SourceOf(*this, WrapFrame(frame));
    bool ok = true;
    if (src.page)
        ok = TPageEntry_DrawPart(src.page, left, top, w, h, x, y, xscale, yscale, 0.0f, colour, alpha);
    else if (src.texture >= 0)
        ok = Texture_DrawPart(src.texture, left, top, w, h, x, y, xscale, yscale, 0.0f, colour, alpha);
    if (!ok) Failed(*this);
}

// Takes a frame that is already wrapped. The result may point to own, so own has to outlive it;
// own is filled only when the frame draws from a texture instead of a page entry. Null means there
// is no source, or the texture does not fit an entry.
TPageEntry* CSprite::FramePage(int32_t frame, TPageEntry* own) {
    FrameSource src = SourceOf(*this, frame);
    if (!src.page && OwnEntry(*this, src.texture, own)) src.page = own;
    return src.page;
}

void CSprite::DrawPos(int32_t frame, const float corners[8], uint32_t colour, float alpha) {
    if (kind != SPRITE_BITMAP || frames <= 0) return;
    TPageEntry own;
    TPageEntry* page = FramePage(WrapFrame(frame), &own);
    if (!page) return;
    if (!TPageEntry_DrawPos(page, corners[0], corners[1], corners[2], corners[3], corners[4], corners[5], corners[6],
                            corners[7], colour, alpha))
        Failed(*this);
}

void CSprite::DrawStretched(int32_t frame, float x, float y, float w, float h, uint32_t colour, float alpha) {
    // Empty or negative target sizes draw nothing, and the sprite's own size is tested to keep a
    // zero divisor out of the next step.
    if (kind == SPRITE_SKELETON || frames <= 0 || w <= 0 || h <= 0 || width <= 0 || height <= 0) return;
    // Turns the target size into scales: a sprite 32 wide stretched to 96 gets 3. The draws below
    // pass origin 0, which puts the top left corner at (x, y).
    const float sx = w / static_cast<float>(width), sy = h / static_cast<float>(height);
    if (kind == SPRITE_VECTOR) {
        DrawVectorFrame(frame, 0.0f, 0.0f, x, y, sx, sy, 0.0f, colour, alpha);
        return;
    }
    const FrameSource src = SourceOf(*this, WrapFrame(frame));
    bool ok = true;
    if (src.page)
        ok = TPageEntry_Draw(src.page, 0.0f, 0.0f, x, y, sx, sy, 0.0f, colour, alpha);
    else if (src.texture >= 0)
        ok = Texture_Draw(src.texture, 0.0f, 0.0f, x, y, sx, sy, 0.0f, colour, alpha);
    if (!ok) Failed(*this);
}

void CSprite::DrawTiled(int32_t frame, float x, float y, float xscale, float yscale, bool tileH, bool tileV,
                        const float area[4], uint32_t colour, float alpha) {
    if (kind == SPRITE_SKELETON || frames <= 0) return;
    if (kind == SPRITE_VECTOR) {
        DrawVectorTiled(frame, x, y, xscale, yscale, tileH, tileV, area, colour, alpha);
        return;
    }
    const FrameSource src = SourceOf(*this, WrapFrame(frame));
    // A bitmap tile grid is laid from (x, y) itself: the origin plays no part,
    // unlike a vector sprite's grid.
    bool ok = true;
    if (src.page)
        ok = TPageEntry_DrawTiled(src.page, 0.0f, 0.0f, x, y, xscale, yscale, tileH, tileV, area[0], area[1], area[2],
                                  area[3], colour, alpha);
    else if (src.texture >= 0)
        ok = Texture_DrawTiled(src.texture, 0.0f, 0.0f, x, y, xscale, yscale, tileH, tileV, area[0], area[1], area[2],
                               area[3], colour, alpha);
    if (!ok) Failed(*this);
}

// ---- backgrounds ----------------------------------------------------------------------

namespace {

struct BackgroundSource {
    TPageEntry* page = nullptr;
    int32_t texture = -1;
};

// The background's own bitmap takes precedence over its page entry, and asking for its source may
// create the texture.
BackgroundSource SourceOf(CBackground& b) {
    BackgroundSource src;
    if (b.bitmap)
        src.texture = b.Texture();
    else if (b.entry.present)
        src.page = TPageEntry_Get(b.entry.handle);
    return src;
}

}  // namespace

// Creates the texture on first use and keeps the id; with no bitmap an unset id is returned as it
// is.
int32_t CBackground::Texture() {
    if (textureId < 0 && bitmap) textureId = TextureOf(*bitmap);
    return textureId;
}

int32_t CBackground::TextureId() {
    const BackgroundSource src = SourceOf(*this);
    return src.page ? src.page->textureId : src.texture;
}

// Resetting the id makes a second call do nothing and lets Texture make a new one from the bitmap.
void CBackground::FreeTexture() {
    if (textureId >= 0) Texture_Free(textureId);
    textureId = -1;
}

// Background draws are not culled, and the results of the draw calls are dropped, so a failure is
// not logged as it is for sprites.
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
    // The size becomes a pair of scales: a background 256 wide drawn 640 wide gets xscale 2.5.
    DrawExt(x, y, w / static_cast<float>(width), h / static_cast<float>(height), 0.0f, colour, alpha);
}

void CBackground::DrawPart(float left, float top, float w, float h, float x, float y, float xscale, float yscale,
                           uint32_t colour, float alpha) {
    const BackgroundSource src = SourceOf(*this);
    if (src.page)
        TPageEntry_DrawPart(src.page, left, top, w, h, x, y, xscale, yscale, 0.0f, colour, alpha);
    else if (src.texture >= 0)
        Texture_DrawPart(src.texture, left, top, w, h, x, y, xscale, yscale, 0.0f, colour, alpha);
}

void CBackground::DrawGeneral(float left, float top, float w, float h, float x, float y, float xscale, float yscale,
                              float angle, const uint32_t colours[4], float alpha) {
    const BackgroundSource src = SourceOf(*this);
    // Converted once for whichever source draws. Unlike the sprite version, no visibility test
    // comes first.
    const float a = Radians(angle);
    if (src.page)
        TPageEntry_DrawGeneral(src.page, left, top, w, h, x, y, xscale, yscale, a, colours[0], colours[1], colours[2],
                               colours[3], alpha);
    else if (src.texture >= 0)
        Texture_DrawGeneral(src.texture, left, top, w, h, x, y, xscale, yscale, a, colours[0], colours[1], colours[2],
                            colours[3], alpha);
}

void CBackground::DrawTiled(float x, float y, float xscale, float yscale, bool tileH, bool tileV, const float area[4],
                            uint32_t colour, float alpha) {
    // The zeros passed below are the origin, so the grid is laid from (x, y), as for bitmap
    // sprites.
    const BackgroundSource src = SourceOf(*this);
    if (src.page)
        TPageEntry_DrawTiled(src.page, 0.0f, 0.0f, x, y, xscale, yscale, tileH, tileV, area[0], area[1], area[2],
                             area[3], colour, alpha);
    else if (src.texture >= 0)
        Texture_DrawTiled(src.texture, 0.0f, 0.0f, x, y, xscale, yscale, tileH, tileV, area[0], area[1], area[2],
                          area[3], colour, alpha);
}

namespace {

// ---- texture values ----------------------------------------------------------------
// A frame's or background's texture as scripts see it: the page entry's
// handle, else the texture id of its own pixels (-1 for none).

BUILTIN_FUNCTION(F_SpriteGetTexture) {
    CSprite* s = Sprite_Data(KXGI32(args, 0));
    // A missing sprite leaves the default source, so the result is -1. For a frame with its own
    // bitmap the call can create the texture.
    const FrameSource src = s ? SourceOf(*s, s->WrapFrame(KXGI32(args, 1))) : FrameSource{};
    KXValue_SetReal(result, src.page ? TPageEntry_Handle(src.page) : src.texture);
}

BUILTIN_FUNCTION(F_SpriteGetUVs) {
    CSprite* s = Sprite_Data(KXGI32(args, 0));
    const FrameSource src = s ? SourceOf(*s, s->WrapFrame(KXGI32(args, 1))) : FrameSource{};
    // Only the page is passed on: a frame drawn from its own texture arrives as null, just like a
    // missing sprite.
    TextureUVs_SetResult(result, src.page);
}

BUILTIN_FUNCTION(F_BackgroundGetTexture) {
    CBackground* b = Background_Data(KXGI32(args, 0));
    // Unlike sprite_get_texture, which answers -1, a missing background reports an error and
    // returns before the result is set.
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

// The last number matches the arguments each handler reads: sprite and frame, or the background
// alone.
constexpr BuiltinTableEntry kTextureValues[] = {
    {"sprite_get_uvs", F_SpriteGetUVs, 2},
    {"background_get_uvs", F_BackgroundGetUVs, 1},
    {"sprite_get_texture", F_SpriteGetTexture, 2},
    {"background_get_texture", F_BackgroundGetTexture, 1},
};

}  // namespace

// The table has static storage, so the returned span stays valid for the whole run.
std::span<const BuiltinTableEntry> SpriteTexture_Handlers() { return kTextureValues; }
