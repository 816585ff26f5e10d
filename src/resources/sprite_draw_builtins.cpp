// The graphics-family drawing built-ins of sprites and backgrounds: they
// read their arguments and hand them to the sprite and background drawers.
#include <cmath>
#include <cstdint>
#include <span>
#include <string>

#include "graphics/builtins/graphic_functions.h"
#include "graphics/graphics.h"
#include "platform/float_int.h"
#include "platform/window.h"
#include "resources/background.h"
#include "resources/game_header.h"
#include "resources/skeleton/skeleton_sprite.h"
#include "resources/sprite.h"
#include "resources/sprite_draw.h"
#include "values/getters.h"
#include "values/instance.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/errors.h"

namespace {

// Colour for the built-ins that take no colour argument. Those calls pass it together with
// Draw_GetAlpha(), so the current alpha still affects them while the current draw colour does not.
constexpr uint32_t kWhite = 0xFFFFFF;
// Used by draw_sprite_pos only. All 32 bits are set, the top byte included, unlike kWhite; the
// alpha travels beside it as a separate argument.
constexpr uint32_t kUntinted = 0xFFFFFFFF;

// The area the tiled draws cover: the running room, from its top-left.
void RoomArea(float area[4]) {
    int32_t w = 0, h = 0;
    // The hook may be unset. The size then stays 0 by 0, and the tiled draws receive an empty area
    // rather than uninitialised numbers.
    if (auto room = Window_RoomHooks().currentRoom) room(&w, &h);
    area[0] = 0;
    area[1] = 0;
    area[2] = static_cast<float>(w);
    area[3] = static_cast<float>(h);
}

// Reads four colours in a row, in the order the script gave them. With first = 11 they are
// arguments 11 to 14, which puts the alpha at 15; the background form starts at 10 and has its
// alpha at 14.
void Corners(const KXValue* args, int first, uint32_t out[4]) {
    for (int i = 0; i < 4; ++i) out[i] = KXGU32(args, first + i);
}

// The part, general and pos draws take bitmap sprites only.
bool Refused(const char* name, const CSprite& s) {
    // A true answer means the error has been reported and the caller must draw nothing. Callers
    // test the sprite pointer first, because this takes a reference.
    if (s.kind == SPRITE_VECTOR) {
        Error_ReportRuntime((std::string(name) + ": not supported for vector sprites").c_str(), false);
        return true;
    }
    if (s.kind == SPRITE_SKELETON) {
        Error_ReportRuntime((std::string(name) + ": not supported for skeleton based sprites").c_str(), false);
        return true;
    }
    return false;
}

// The sprite and frame of a sprite-drawing call: a negative frame is the
// caller's image index rounded down. Null after the error report.
CSprite* SpriteArgs(CInstance* self, const KXValue* args, int32_t* frame) {
    *frame = KXGI32(args, 1);
    // Any negative frame counts, not just -1. Rounding is downwards, so an image index of 2.7
    // gives 2 and -0.5 gives -1, not 0. Without a calling instance the negative frame is passed on
    // unchanged.
    if (*frame < 0 && self) *frame = FloatToInt32(std::floor(self->i_imageindex));
    CSprite* s = Sprite_Data(KXGI32(args, 0));
    if (!s) Error_ReportRuntime("Trying to draw non-existing sprite.", false);
    return s;
}

// The frame may be declared without a value here and in the functions below, because SpriteArgs
// writes it before anything else, even when it goes on to return null.
BUILTIN_FUNCTION(F_DrawSprite) {
    int32_t frame;
    if (CSprite* s = SpriteArgs(self, args, &frame)) s->DrawSimple(frame, KXGF(args, 2), KXGF(args, 3));
}

BUILTIN_FUNCTION(F_DrawSpriteExt) {
    int32_t frame;
    // Draw takes the image index as a float, since draw_self passes a fractional one. Here the
    // frame is already a whole number, so the cast only changes its type.
    if (CSprite* s = SpriteArgs(self, args, &frame))
        s->Draw(static_cast<float>(frame), KXGF(args, 2), KXGF(args, 3), KXGF(args, 4), KXGF(args, 5), KXGF(args, 6),
                KXGU32(args, 7), KXGF(args, 8));
}

BUILTIN_FUNCTION(F_DrawSpriteStretched) {
    int32_t frame;
    // Arguments 4 and 5 are the width and height to fill, not scale factors. The _ext form below
    // differs only in taking colour and alpha from arguments 6 and 7.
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
    CSprite* s = SpriteArgs(self, args, &frame);
    // The null test has to come before Refused, which dereferences the sprite. A scale of 1, white
    // and the current alpha stand in for arguments 8 to 11 of the _ext form.
    if (s && !Refused("draw_sprite_part", *s))
        s->DrawPart(frame, KXGF(args, 2), KXGF(args, 3), KXGF(args, 4), KXGF(args, 5), KXGF(args, 6), KXGF(args, 7),
                    1.0f, 1.0f, kWhite, Draw_GetAlpha());
}

BUILTIN_FUNCTION(F_DrawSpritePartExt) {
    int32_t frame;
    CSprite* s = SpriteArgs(self, args, &frame);
    // Arguments 2 to 5 are the part's left, top, width and height, 6 and 7 the position, 8 and 9
    // the scale, then colour and alpha.
    if (s && !Refused("draw_sprite_part_ext", *s))
        s->DrawPart(frame, KXGF(args, 2), KXGF(args, 3), KXGF(args, 4), KXGF(args, 5), KXGF(args, 6), KXGF(args, 7),
                    KXGF(args, 8), KXGF(args, 9), KXGU32(args, 10), KXGF(args, 11));
}

BUILTIN_FUNCTION(F_DrawSpriteGeneral) {
    int32_t frame;
    CSprite* s = SpriteArgs(self, args, &frame);
    // Refusing before the colours are read keeps the rest free of special cases: from here on the
    // sprite is neither a vector nor a skeleton one.
    if (!s || Refused("draw_sprite_general", *s)) return;
    uint32_t colours[4];
    Corners(args, 11, colours);
    s->DrawGeneral(frame, KXGF(args, 2), KXGF(args, 3), KXGF(args, 4), KXGF(args, 5), KXGF(args, 6), KXGF(args, 7),
                   KXGF(args, 8), KXGF(args, 9), KXGF(args, 10), colours, KXGF(args, 15));
}

// The subimage is taken as given: -1 is the last frame, not the caller's
// image index.
BUILTIN_FUNCTION(F_DrawSpritePos) {
    CSprite* s = Sprite_Data(KXGI32(args, 0));
    if (!s) {
        Error_ReportRuntime("Trying to draw non-existing sprite.", false);
        return;
    }
    if (Refused("draw_sprite_pos", *s)) return;
    // Four x, y pairs taken from arguments 2 to 9, so corners[0] is argument 2 and corners[7] is
    // argument 9. The alpha follows at 10.
    float corners[8];
    for (int i = 0; i < 8; ++i) corners[i] = KXGF(args, 2 + i);
    s->DrawPos(KXGI32(args, 1), corners, kUntinted, KXGF(args, 10));
}

BUILTIN_FUNCTION(F_DrawSpriteTiled) {
    int32_t frame;
    if (CSprite* s = SpriteArgs(self, args, &frame)) {
        float area[4];
        // The room size is asked for on each call and not kept, so a draw after a room change
        // covers the new room.
        RoomArea(area);
        s->DrawTiled(frame, KXGF(args, 2), KXGF(args, 3), 1.0f, 1.0f, true, true, area, kWhite, Draw_GetAlpha());
    }
}

BUILTIN_FUNCTION(F_DrawSpriteTiledExt) {
    int32_t frame;
    if (CSprite* s = SpriteArgs(self, args, &frame)) {
        float area[4];
        RoomArea(area);
        s->DrawTiled(frame, KXGF(args, 2), KXGF(args, 3), KXGF(args, 4), KXGF(args, 5), true, true, area,
                     KXGU32(args, 6), KXGF(args, 7));
    }
}

BUILTIN_FUNCTION(F_DrawSelf) {
    // The sprite and all drawing values come from the calling instance, so without one there is
    // nothing to draw, and no error is reported.
    if (!self) return;
    CSprite* s = Sprite_Data(self->i_spriteindex);
    if (!s) {
        Error_ReportRuntime("Trying to draw non-existing sprite.", false);
        return;
    }
    // Has to be a named local: it lives until the function returns and so spans the Draw call
    // below, where a temporary would end at once. Sprites of other kinds pass null.
    const SkeletonInstanceScope skeletonScope(s->kind == SPRITE_SKELETON ? self : nullptr);
    // The image index goes in unrounded, unlike in the draw_sprite built-ins, where SpriteArgs has
    // already made it a whole number.
    s->Draw(self->i_imageindex, self->i_x, self->i_y, self->i_imagescalex, self->i_imagescaley, self->i_imageangle,
            self->i_imageblend, self->i_imagealpha);
}

// The background of a background-drawing call; in version-2 games the
// first argument names a sprite, whose frame 0 is drawn instead. Neither:
// the error report.
struct BackgroundTarget {
    // At most one of the two pointers is set. Callers can therefore test both in turn without an
    // else and draw once at most; with both null they fall through and draw nothing.
    CBackground* background = nullptr;
    CSprite* sprite = nullptr;
    explicit operator bool() const { return background || sprite; }
};

BackgroundTarget BackgroundArg(const KXValue* args) {
    BackgroundTarget t;
    const int32_t index = KXGI32(args, 0);
    // Only one table is consulted. An index that is missing from it is an error even if the other
    // table has an entry under the same number.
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
    // Read once, so that the sprite and the background call get the same values. After a failed
    // lookup they are still read, but neither call runs.
    const float x = KXGF(args, 1), y = KXGF(args, 2), xs = KXGF(args, 3), ys = KXGF(args, 4), angle = KXGF(args, 5);
    const uint32_t colour = KXGU32(args, 6);
    const float alpha = KXGF(args, 7);
    if (t.sprite) t.sprite->Draw(0.0f, x, y, xs, ys, angle, colour, alpha);
    if (t.background) t.background->DrawExt(x, y, xs, ys, angle, colour, alpha);
}

// Shared by the plain and the _ext form. The geometry always sits in arguments 1 to 4, so it is
// read here, while colour and alpha come from the caller because only the _ext form has them as
// arguments.
void DrawBackgroundStretched(const KXValue* args, uint32_t colour, float alpha) {
    const BackgroundTarget t = BackgroundArg(args);
    const float x = KXGF(args, 1), y = KXGF(args, 2), w = KXGF(args, 3), h = KXGF(args, 4);
    if (t.sprite) t.sprite->DrawStretched(0, x, y, w, h, colour, alpha);
    if (t.background) t.background->DrawStretched(x, y, w, h, colour, alpha);
}

BUILTIN_FUNCTION(F_DrawBackgroundStretched) { DrawBackgroundStretched(args, kWhite, Draw_GetAlpha()); }

BUILTIN_FUNCTION(F_DrawBackgroundStretchedExt) { DrawBackgroundStretched(args, KXGU32(args, 5), KXGF(args, 6)); }

// Arguments 1 to 4 are the part inside the image and 5 and 6 its position, in both forms. The
// callers supply the rest: fixed values for the plain form, arguments 7 to 10 for the _ext one.
void DrawBackgroundPart(const KXValue* args, float xscale, float yscale, uint32_t colour, float alpha) {
    const BackgroundTarget t = BackgroundArg(args);
    const float l = KXGF(args, 1), top = KXGF(args, 2), w = KXGF(args, 3), h = KXGF(args, 4);
    const float x = KXGF(args, 5), y = KXGF(args, 6);
    if (t.sprite) t.sprite->DrawPart(0, l, top, w, h, x, y, xscale, yscale, colour, alpha);
    if (t.background) t.background->DrawPart(l, top, w, h, x, y, xscale, yscale, colour, alpha);
}

BUILTIN_FUNCTION(F_DrawBackgroundPart) { DrawBackgroundPart(args, 1.0f, 1.0f, kWhite, Draw_GetAlpha()); }

BUILTIN_FUNCTION(F_DrawBackgroundPartExt) {
    DrawBackgroundPart(args, KXGF(args, 7), KXGF(args, 8), KXGU32(args, 9), KXGF(args, 10));
}

BUILTIN_FUNCTION(F_DrawBackgroundGeneral) {
    const BackgroundTarget t = BackgroundArg(args);
    uint32_t colours[4];
    // Every position is one lower than in draw_sprite_general, because a background call has no
    // subimage argument.
    Corners(args, 10, colours);
    const float l = KXGF(args, 1), top = KXGF(args, 2), w = KXGF(args, 3), h = KXGF(args, 4);
    const float x = KXGF(args, 5), y = KXGF(args, 6), xs = KXGF(args, 7), ys = KXGF(args, 8), angle = KXGF(args, 9);
    const float alpha = KXGF(args, 14);
    if (t.sprite) t.sprite->DrawGeneral(0, l, top, w, h, x, y, xs, ys, angle, colours, alpha);
    if (t.background) t.background->DrawGeneral(l, top, w, h, x, y, xs, ys, angle, colours, alpha);
}

// The plain form passes a scale of 1; the _ext form reads it from arguments 3 and 4. Both cover
// the area from RoomArea.
void DrawBackgroundTiled(const KXValue* args, float xscale, float yscale, uint32_t colour, float alpha) {
    const BackgroundTarget t = BackgroundArg(args);
    float area[4];
    RoomArea(area);
    const float x = KXGF(args, 1), y = KXGF(args, 2);
    if (t.sprite) t.sprite->DrawTiled(0, x, y, xscale, yscale, true, true, area, colour, alpha);
    if (t.background) t.background->DrawTiled(x, y, xscale, yscale, true, true, area, colour, alpha);
}

BUILTIN_FUNCTION(F_DrawBackgroundTiled) { DrawBackgroundTiled(args, 1.0f, 1.0f, kWhite, Draw_GetAlpha()); }

BUILTIN_FUNCTION(F_DrawBackgroundTiledExt) {
    DrawBackgroundTiled(args, KXGF(args, 3), KXGF(args, 4), KXGU32(args, 5), KXGF(args, 6));
}

// The number is the argument count, one more than the highest index a handler reads:
// draw_sprite_general reads up to 15 and lists 16. The handlers index args without looking at
// argc, so a change to either side needs the same change on the other.
constexpr BuiltinTableEntry kSpriteDrawing[] = {
    {"draw_self", F_DrawSelf, 0},
    {"draw_sprite", F_DrawSprite, 4},
    {"draw_sprite_ext", F_DrawSpriteExt, 9},
    {"draw_sprite_general", F_DrawSpriteGeneral, 16},
    {"draw_sprite_pos", F_DrawSpritePos, 11},
    {"draw_sprite_tiled", F_DrawSpriteTiled, 4},
    {"draw_sprite_tiled_ext", F_DrawSpriteTiledExt, 8},
    {"draw_sprite_stretched", F_DrawSpriteStretched, 6},
    {"draw_sprite_stretched_ext", F_DrawSpriteStretchedExt, 8},
    {"draw_sprite_part", F_DrawSpritePart, 8},
    {"draw_sprite_part_ext", F_DrawSpritePartExt, 12},
    {"draw_background", F_DrawBackground, 3},
    {"draw_background_ext", F_DrawBackgroundExt, 8},
    {"draw_background_stretched", F_DrawBackgroundStretched, 5},
    {"draw_background_stretched_ext", F_DrawBackgroundStretchedExt, 7},
    {"draw_background_part", F_DrawBackgroundPart, 7},
    {"draw_background_part_ext", F_DrawBackgroundPartExt, 11},
    {"draw_background_general", F_DrawBackgroundGeneral, 15},
    {"draw_background_tiled", F_DrawBackgroundTiled, 3},
    {"draw_background_tiled_ext", F_DrawBackgroundTiledExt, 7},
};

}  // namespace

// Provides two tables, the drawing one above and the texture queries. The drawing table is a
// constant with static storage, so it stays valid after this returns.
void SpriteDrawing_ProvideHandlers() {
    GraphicFunctions_Provide(kSpriteDrawing);
    GraphicFunctions_Provide(SpriteTexture_Handlers());
}
