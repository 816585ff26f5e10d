// The sprite_* built-ins that query, change, make, save and delete sprites.
// Flags are whole numbers counting as true above 0. An index that names no
// sprite gives -1 (or "<undefined>") without an error unless a row says so.
#include "resources/sprite_builtins.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "graphics/image/image_block.h"
#include "resources/game_header.h"
#include "resources/loader_services.h"
#include "resources/sprite.h"
#include "resources/sprite_grab_builtins.h"
#include "resources/sprite_image.h"
#include "resources/sprite_runtime.h"
#include "values/getters.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/errors.h"

namespace {

// A negative number counts as false here: -1 and 0 are both off, 1 and 2 both on.
bool Flag(const KXValue* args, int i) { return KXGI32(args, i) > 0; }

// Callers must test the result for null before use, since scripts can pass any index. The default
// argument position suits the many built-ins whose sprite index comes first.
CSprite* SpriteArg(const KXValue* args, int i = 0) { return Sprite_Data(KXGI32(args, i)); }

// ---- queries --------------------------------------------------------------------------

BUILTIN_FUNCTION(F_SpriteExists) { KXValue_SetReal(result, Sprite_Exists(KXGI32(args, 0)) ? 1 : 0); }

// There is no test for a missing sprite here: the fallback text comes from Sprite_GetName itself.
BUILTIN_FUNCTION(F_SpriteGetName) { KXValue_SetString(result, Sprite_GetName(KXGI32(args, 0))); }

// A whole-number field of the sprite, -1 when the sprite is absent.
#define SPRITE_QUERY(Name, expr)                             \
    BUILTIN_FUNCTION(Name) {                                 \
        const CSprite* sp = SpriteArg(args);                 \
        if (!sp) {                                           \
            KXValue_SetReal(result, -1);                     \
            return;                                          \
        }                                                    \
        const CSprite& s = *sp;                              \
        KXValue_SetReal(result, static_cast<int32_t>(expr)); \
    }

// A skeleton's real frame count is hidden behind the largest 32-bit number, but only when it has
// frames; a skeleton sprite with none still answers 0. The conditional may stand in the macro
// argument because the macro wraps the whole expression in a cast.
SPRITE_QUERY(F_SpriteGetNumber, s.kind == SPRITE_SKELETON && s.frames > 0 ? 2147483647 : s.frames)
SPRITE_QUERY(F_SpriteGetWidth, s.width)
SPRITE_QUERY(F_SpriteGetHeight, s.height)
SPRITE_QUERY(F_SpriteGetTransparent, s.transparent ? 1 : 0)
SPRITE_QUERY(F_SpriteGetSmooth, s.smooth ? 1 : 0)
SPRITE_QUERY(F_SpriteGetPreload, s.preload ? 1 : 0)
SPRITE_QUERY(F_SpriteGetXOffset, s.xorigin)
SPRITE_QUERY(F_SpriteGetYOffset, s.yorigin)
SPRITE_QUERY(F_SpriteGetBboxMode, s.bboxMode)
SPRITE_QUERY(F_SpriteGetBboxLeft, s.bbox[0])
SPRITE_QUERY(F_SpriteGetBboxRight, s.bbox[2])
SPRITE_QUERY(F_SpriteGetBboxTop, s.bbox[1])
SPRITE_QUERY(F_SpriteGetBboxBottom, s.bbox[3])
SPRITE_QUERY(F_SpriteGetPrecise, s.precise ? 1 : 0)

#undef SPRITE_QUERY

BUILTIN_FUNCTION(F_SpriteGetSpeed) {
    const int32_t index = KXGI32(args, 0);
    const CSprite* s = Sprite_Data(index);
    if (!s) Loader_DebugOutput("Sprite id %d not found\n", index);
    // The cast makes both branches double. Since sprite_set_speed stores a speed of -1 unchanged,
    // a result of -1 alone does not prove that the sprite is missing; the debug line does.
    KXValue_SetReal(result, s ? static_cast<double>(s->speed) : -1.0);
}

// Works like F_SpriteGetSpeed: a missing sprite gives -1 and a line in the debug output, where the
// plain field queries above give -1 silently.
BUILTIN_FUNCTION(F_SpriteGetSpeedType) {
    const int32_t index = KXGI32(args, 0);
    const CSprite* s = Sprite_Data(index);
    if (!s) Loader_DebugOutput("Sprite id %d not found\n", index);
    KXValue_SetReal(result, s ? s->speedType : -1);
}

// The texture-page entry handles are not given to scripts.
BUILTIN_FUNCTION(F_SpriteGetTpe) { KXValue_SetReal(result, 0); }

// ---- changes -----------------------------------------------------------------------------

BUILTIN_FUNCTION(F_SpriteSetOffset) {
    const int32_t index = KXGI32(args, 0);
    CSprite* s = Sprite_Data(index);
    if (!s) return;
    // The origin is not held to the frame's size, so negative values or values beyond the width
    // and height are stored as given.
    s->xorigin = KXGI32(args, 1);
    s->yorigin = KXGI32(args, 2);
    // The origin decides where the frame and its box lie around an instance's position, so
    // instances that show this sprite must measure again. The marking goes by sprite index, which
    // is why the index is kept beside the pointer.
    Sprite_MarkInstancesDirty(index);
}

BUILTIN_FUNCTION(F_SpriteSetBboxMode) {
    const int32_t index = KXGI32(args, 0);
    CSprite* s = Sprite_Data(index);
    if (!s) return;
    s->SetBboxMode(KXGI32(args, 1));
    // Marked after the change, so that whatever is measured again sees the new mode and not the
    // old one.
    Sprite_MarkInstancesDirty(index);
}

BUILTIN_FUNCTION(F_SpriteSetBbox) {
    const int32_t index = KXGI32(args, 0);
    CSprite* s = Sprite_Data(index);
    if (!s) return;
    // Same order as the sprite's bbox field: left, top, right, bottom. The edges are inclusive, so
    // 0, 0, 15, 15 spans 16 by 16 pixels.
    const int32_t box[4] = {KXGI32(args, 1), KXGI32(args, 2), KXGI32(args, 3), KXGI32(args, 4)};
    s->SetBbox(box);
    Sprite_MarkInstancesDirty(index);
}

BUILTIN_FUNCTION(F_SpriteSetPrecise) {
    const int32_t index = KXGI32(args, 0);
    CSprite* s = Sprite_Data(index);
    if (!s) return;
    const bool flag = Flag(args, 1);
    // Only switching precise collision on is refused, and only for a kind other than bitmap that
    // has no masks yet; switching it off always goes through. A bitmap sprite passes even with
    // masksMade false, because its packed masks are unpacked on first use.
    if (flag && s->kind != SPRITE_BITMAP && !s->masksMade) {
        Error_ReportRuntime(
            "sprite_set_precise: can't set precise collision on vector sprite with no collision masks generated",
            false);
        return;
    }
    s->SetPrecise(flag);
    Sprite_MarkInstancesDirty(index);
}

BUILTIN_FUNCTION(F_SpriteSetSpeed) {
    const int32_t index = KXGI32(args, 0);
    CSprite* s = Sprite_Data(index);
    if (!s) {
        Loader_DebugOutput("Sprite id %d not found\n", index);
        return;
    }
    // Speed and type are stored as given, with no range check. Instances are not marked, because
    // neither value changes the sprite's size, origin or box.
    s->speed = KXGF(args, 1);
    s->speedType = KXGI32(args, 2);
}

BUILTIN_FUNCTION(F_SpriteCollisionMask) {
    const int32_t index = KXGI32(args, 0);
    CSprite* s = Sprite_Data(index);
    // A missing sprite and one without frames are both skipped without an error, since there is
    // nothing to build a mask from.
    if (!s || s->frames <= 0) return;
    if (s->kind == SPRITE_VECTOR) {
        Error_ReportRuntime("sprite_collision_mask: not supported for vector sprites", false);
        return;
    }
    const int32_t box[4] = {KXGI32(args, 3), KXGI32(args, 4), KXGI32(args, 5), KXGI32(args, 6)};
    // The flag is set whatever shape is asked for, even a plain rectangle, because the result is a
    // per-pixel mask in each case.
    s->precise = true;
    // The tolerance moves into the top byte, where a pixel keeps its alpha, so it can be compared
    // with whole pixels: 128 becomes 0x80000000. The cast to unsigned comes before the shift so
    // that 128 and above do not run into the sign bit. Only the low eight bits survive, so 256
    // becomes 0.
    s->CreateCollisionMask(Flag(args, 1), KXGI32(args, 2), box, KXGI32(args, 7),
                           static_cast<uint32_t>(KXGI32(args, 8)) << 24);
    // The box may have changed: instances showing the sprite measure again.
    Sprite_MarkInstancesDirty(index);
}

// A missing sprite on either side ends the call silently, unlike sprite_assign and sprite_merge,
// which report it. The destination's kind is tested first, so when both kinds are wrong only the
// destination is named.
BUILTIN_FUNCTION(F_SpriteSetAlphaFromSprite) {
    CSprite* d = SpriteArg(args, 0);
    const CSprite* s = SpriteArg(args, 1);
    if (!d || !s) return;
    if (d->kind != SPRITE_BITMAP) {
        Error_ReportRuntime(
            "sprite_set_alpha_from_sprite: not supported with vector sprites - sprite to change is a vector sprite",
            false);
        return;
    }
    if (s->kind != SPRITE_BITMAP) {
        Error_ReportRuntime(
            "sprite_set_alpha_from_sprite: not supported with vector sprites - sprite to derive "
            "transparency from is a vector sprite",
            false);
        return;
    }
    Sprite_SetAlphaFromSprite(*d, *s);
}

// The cache sizes have no meaning for this engine's textures.
BUILTIN_FUNCTION(F_SpriteSetCacheSize) { KXValue_SetReal(result, 0); }

// ---- making and removing ---------------------------------------------------------------

BUILTIN_FUNCTION(F_SpriteAdd) {
    int32_t index;
    // The short form leaves out two flags, and false is passed in their place as the third and
    // sixth parameters. Its arguments 2 and 3 therefore land in the fourth and fifth parameters,
    // and arguments 4 and 5 in the last two. The long form passes its eight arguments straight
    // through in order.
    if (argc == 6)
        index = Sprite_Add(KXGS(args, 0), KXGI32(args, 1), false, Flag(args, 2), Flag(args, 3), false, KXGI32(args, 4),
                           KXGI32(args, 5));
    else
        index = Sprite_Add(KXGS(args, 0), KXGI32(args, 1), Flag(args, 2), Flag(args, 3), Flag(args, 4), Flag(args, 5),
                           KXGI32(args, 6), KXGI32(args, 7));
    KXValue_SetReal(result, index);
}

BUILTIN_FUNCTION(F_SpriteReplace) {
    const int32_t index = KXGI32(args, 0);
    // A wrong argument count is answered like a missing sprite, with -1 and no error, before any
    // argument past the index is read.
    if (!Sprite_Exists(index) || (argc != 7 && argc != 9)) {
        KXValue_SetReal(result, -1);
        return;
    }
    bool ok;
    // As in F_SpriteAdd, the short form fills in the two missing flags, but here both become true
    // instead of false. The sprite index in front shifts each argument one place up.
    if (argc == 7)
        ok = Sprite_Replace(index, KXGS(args, 1), KXGI32(args, 2), true, Flag(args, 3), Flag(args, 4), true,
                            KXGI32(args, 5), KXGI32(args, 6));
    else
        ok = Sprite_Replace(index, KXGS(args, 1), KXGI32(args, 2), Flag(args, 3), Flag(args, 4), Flag(args, 5),
                            Flag(args, 6), KXGI32(args, 7), KXGI32(args, 8));
    // Scripts can tell three outcomes apart: -1 for a bad index or argument count, 0 for a
    // replacement that failed, 1 for success.
    KXValue_SetReal(result, ok ? 1 : 0);
}

// Reads no arguments, so one function can serve table entries with different argument counts. The
// script goes on running with -1 as the result.
BUILTIN_FUNCTION(F_SpriteUnsupported) {
    Loader_DebugOutput("unsupported function");
    KXValue_SetReal(result, -1);
}

BUILTIN_FUNCTION(F_SpriteDuplicate) {
    const CSprite* s = SpriteArg(args);
    if (s && s->kind == SPRITE_VECTOR) {
        Error_ReportRuntime("sprite_duplicate: not supported for vector sprites", false);
        return;
    }
    if (s && s->kind == SPRITE_SKELETON) {
        Error_ReportRuntime("sprite_duplicate: not supported for skeleton based sprites", false);
        return;
    }
    // Only a bitmap sprite reaches the copy. A missing sprite passes both kind tests above,
    // because each needs a non-null pointer, and ends here as -1.
    KXValue_SetReal(result, s ? Sprite_Duplicate(KXGI32(args, 0)) : -1);
}

// The kind checks of sprite_assign and sprite_merge; false after a report.
bool KindsAllowed(const char* verb, const CSprite& d, const CSprite& s) {
    struct Check {
        bool bad;
        const char* what;
        const char* which;
    };
    // The order of the rows decides which problem is reported, as only the first match counts. A
    // vector destination with a skeleton source gives "sprite_assign: not supported for vector
    // sprites - destination sprite is a vector sprite" and says nothing of the source.
    const Check checks[] = {
        {d.kind == SPRITE_VECTOR, "vector sprites", "destination sprite is a vector sprite"},
        {s.kind == SPRITE_VECTOR, "vector sprites", "source sprite is a vector sprite"},
        {d.kind == SPRITE_SKELETON, "skeleton based sprites", "destination sprite is a skeleton sprite"},
        {s.kind == SPRITE_SKELETON, "skeleton based sprites", "source sprite is a skeleton sprite"},
    };
    for (const Check& c : checks)
        if (c.bad) {
            // Held in a local string so that the pointer from c_str() stays valid for the whole
            // report call.
            const std::string text = std::string(verb) + ": not supported for " + c.what + " - " + c.which;
            Error_ReportRuntime(text.c_str(), false);
            return false;
        }
    return true;
}

BUILTIN_FUNCTION(F_SpriteAssign) {
    const int32_t d = KXGI32(args, 0), s = KXGI32(args, 1);
    const CSprite* to = Sprite_Exists(d) ? Sprite_Data(d) : nullptr;
    const CSprite* from = Sprite_Exists(s) ? Sprite_Data(s) : nullptr;
    if (!to || !from) {
        Error_ReportRuntime("Cannot assign to or from non-existing sprite", false);
        return;
    }
    // Both pointers must be known to be non-null by now, since they are passed on as references.
    if (!KindsAllowed("sprite_assign", *to, *from)) return;
    // The copy itself goes by index, so the two pointers above serve only for the checks.
    if (!Sprite_Assign(d, s)) Error_ReportRuntime("Error assigning a sprite.", false);
}

BUILTIN_FUNCTION(F_SpriteMerge) {
    CSprite* d = SpriteArg(args, 0);
    const CSprite* s = SpriteArg(args, 1);
    if (!d || !s) {
        Error_ReportRuntime("Cannot merge to or from non-existing sprite", false);
        return;
    }
    if (!KindsAllowed("sprite_merge", *d, *s)) return;
    Sprite_Merge(*d, *s);
    // Sprite_Merge gets the sprite objects and not their indices, so the destination's instances
    // are marked here, once the merge is done. The source is const and needs no marking.
    Sprite_MarkInstancesDirty(KXGI32(args, 0));
}

BUILTIN_FUNCTION(F_SpriteDelete) {
    const int32_t index = KXGI32(args, 0);
    // Tested first so that a missing sprite gives -1, leaving 0 for a deletion that was tried and
    // failed.
    if (!Sprite_Exists(index)) {
        KXValue_SetReal(result, -1);
        return;
    }
    KXValue_SetReal(result, Sprite_Delete(index) ? 1 : 0);
}

// ---- files ------------------------------------------------------------------------------

BUILTIN_FUNCTION(F_SpriteSave) {
    const CSprite* s = SpriteArg(args);
    if (!s) return;
    if (s->kind != SPRITE_BITMAP) {
        Error_ReportRuntime("sprite_save: not supported for vector sprites", false);
        return;
    }
    const int32_t frame = KXGI32(args, 1);
    const char* name = KXGS(args, 2);
    // The frame number is not wrapped as it is when drawing: with 4 frames, both 4 and -1 are
    // refused. The bitmap list needs its own size test, because a sprite drawn from data-file page
    // entries can have frames but no bitmaps until they are extracted.
    if (frame < 0 || frame >= s->frames || static_cast<size_t>(frame) >= s->bitmaps.size() ||
        !s->bitmaps[static_cast<size_t>(frame)].IsValid()) {
        Loader_DebugOutput("sprite_save() failed - no bitmap data available\n");
        return;
    }
    if (name) SpriteImage_SavePng(name, s->bitmaps[static_cast<size_t>(frame)]);
}

BUILTIN_FUNCTION(F_SpriteSaveStrip) {
    const CSprite* s = SpriteArg(args);
    if (!s) return;
    if (s->kind != SPRITE_BITMAP) {
        Error_ReportRuntime("sprite_save_strip: not supported for vector sprites", false);
        return;
    }
    const char* name = KXGS(args, 1);
    // Nothing is reported for a missing file name or a sprite without frames.
    if (!name || s->frames <= 0) return;
    // No strip larger than the largest image the engine decodes.
    if (int64_t(s->frames) * s->width * s->height > int64_t(kImageMaxSide) * kImageMaxSide ||
        int64_t(s->frames) * s->width > INT32_MAX) {
        Loader_DebugOutput("sprite_save_strip() failed - strip of %d frames of %d x %d pixels is too large\n",
                           s->frames, s->width, s->height);
        return;
    }
    // The int products here and in the pixel index below cannot overflow, because the test above
    // holds frames times width to INT32_MAX. Filling with 0 matters for frames smaller than the
    // sprite: the pixels they don't cover keep that value.
    CBitmap32 strip = CBitmap32::CBitmap32_Fill(s->frames * s->width, s->height, 0);
    uint32_t* out = strip.GetPixels();
    if (!out) return;
    for (int32_t i = 0; i < s->frames; ++i) {
        const CBitmap32* frame =
            static_cast<size_t>(i) < s->bitmaps.size() ? &s->bitmaps[static_cast<size_t>(i)] : nullptr;
        // One missing frame gives up the whole strip. As the file is written only after the loop,
        // no partial image is saved.
        if (!frame || !frame->IsValid()) {
            Loader_DebugOutput("sprite_save_strip() failed - Missing bitmap data\n");
            return;
        }
        // A frame bitmap may differ in size from the sprite, so the copy is clipped to the smaller
        // of the two. Without this a wider frame would spill into its neighbour's columns, and a
        // narrower one would be read past its row end.
        const int32_t w = std::min(frame->GetWidth(), s->width), h = std::min(frame->GetHeight(), s->height);
        // Each frame fills its own block of columns, and the two images have different row
        // lengths. With 4 frames 32 pixels wide, the strip is 128 wide; pixel (5, 3) of frame 2 is
        // read from 3 * 32 + 5 = 101 and written to 3 * 128 + 2 * 32 + 5 = 453.
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                out[static_cast<size_t>(y) * static_cast<size_t>(strip.GetWidth()) +
                    static_cast<size_t>(i * s->width + x)] =
                    frame->GetPixels()[static_cast<size_t>(y) * static_cast<size_t>(frame->GetWidth()) +
                                       static_cast<size_t>(x)];
    }
    SpriteImage_SavePng(name, strip);
}

// ---- registration ---------------------------------------------------------------------

constexpr BuiltinTableEntry kSpriteFunctionsHead[] = {
    {"sprite_name", F_SpriteGetName, 1},
    {"sprite_exists", F_SpriteExists, 1},
    {"sprite_get_name", F_SpriteGetName, 1},
    {"sprite_get_number", F_SpriteGetNumber, 1},
    {"sprite_get_width", F_SpriteGetWidth, 1},
    {"sprite_get_height", F_SpriteGetHeight, 1},
    {"sprite_get_transparent", F_SpriteGetTransparent, 1},
    {"sprite_get_smooth", F_SpriteGetSmooth, 1},
    {"sprite_get_preload", F_SpriteGetPreload, 1},
    {"sprite_get_xoffset", F_SpriteGetXOffset, 1},
    {"sprite_get_yoffset", F_SpriteGetYOffset, 1},
    {"sprite_get_bbox_mode", F_SpriteGetBboxMode, 1},
    {"sprite_get_bbox_left", F_SpriteGetBboxLeft, 1},
    {"sprite_get_bbox_right", F_SpriteGetBboxRight, 1},
    {"sprite_get_bbox_top", F_SpriteGetBboxTop, 1},
    {"sprite_get_bbox_bottom", F_SpriteGetBboxBottom, 1},
    {"sprite_get_precise", F_SpriteGetPrecise, 1},
    {"sprite_collision_mask", F_SpriteCollisionMask, 9},
    {"sprite_set_cache_size", F_SpriteSetCacheSize, 2},
    {"sprite_set_cache_size_ext", F_SpriteSetCacheSize, 3},
};

// After font_set_cache_size, which the font built-ins register.
constexpr BuiltinTableEntry kSpriteFunctionsTail[] = {
    {"sprite_get_tpe", F_SpriteGetTpe, 2},
    {"sprite_set_offset", F_SpriteSetOffset, 3},
    {"sprite_set_bbox_mode", F_SpriteSetBboxMode, 2},
    {"sprite_set_bbox", F_SpriteSetBbox, 5},
    {"sprite_set_precise", F_SpriteSetPrecise, 2},
    {"sprite_set_alpha_from_sprite", F_SpriteSetAlphaFromSprite, 2},
    {"sprite_add", F_SpriteAdd, 6},
};

// After the screen and surface grabs.
constexpr BuiltinTableEntry kSpriteFunctionsReplace[] = {
    {"sprite_replace", F_SpriteReplace, 7},
    {"sprite_add_sprite", F_SpriteUnsupported, 1},
    {"sprite_replace_sprite", F_SpriteUnsupported, 2},
    {"sprite_save_strip", F_SpriteSaveStrip, 2},
    {"sprite_delete", F_SpriteDelete, 1},
    {"sprite_duplicate", F_SpriteDuplicate, 1},
    {"sprite_assign", F_SpriteAssign, 2},
    {"sprite_merge", F_SpriteMerge, 2},
    {"sprite_save", F_SpriteSave, 3},
};

// Kept apart from the other tables because these are registered only for games with the version-2
// flag, the same flag that decides whether a sprite record carries a speed and speed type.
constexpr BuiltinTableEntry kSpriteSpeedFunctions[] = {
    {"sprite_set_speed", F_SpriteSetSpeed, 3},
    {"sprite_get_speed_type", F_SpriteGetSpeedType, 1},
    {"sprite_get_speed", F_SpriteGetSpeed, 1},
};

}  // namespace

// Separate from the tail so that the font built-ins can be registered in between; the caller must
// keep that order.
void InitSpriteFunctionsHead() { BuiltinFunction_AddTable(kSpriteFunctionsHead); }

void InitSpriteFunctionsTail() {
    BuiltinFunction_AddTable(kSpriteFunctionsTail);
    // The grab functions come from another module's table and must go in between the two tables
    // here to keep the registration order.
    BuiltinFunction_AddTable(SpriteGrab_Functions());
    BuiltinFunction_AddTable(kSpriteFunctionsReplace);
    BuiltinFunction_AddTable(SpriteTexture_Functions());
    // The flag is read at the moment of this call, so the game header has to be loaded before the
    // built-ins are registered.
    if (Header().version2) BuiltinFunction_AddTable(kSpriteSpeedFunctions);
}
