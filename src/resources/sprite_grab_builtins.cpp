// Sprites and backgrounds made from a rectangle of the screen or of a
// surface, frames added the same way, and the prefetch and flush of their
// textures.
#include "resources/sprite_grab_builtins.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "graphics/gr_texture.h"
#include "graphics/graphics.h"
#include "graphics/image/bitmap.h"
#include "graphics/surface.h"
#include "graphics/texture_table.h"
#include "graphics/vertex_batch.h"
#include "resources/background.h"
#include "resources/loader_services.h"
#include "resources/skeleton/skeleton_sprite.h"
#include "resources/sprite.h"
#include "resources/sprite_runtime.h"
#include "values/getters.h"
#include "values/value.h"
#include "vm/errors.h"

namespace {

// A grabbed rectangle as a platform bitmap. The grabs give red, green, blue,
// alpha bytes; bitmaps hold blue, green, red, alpha. Null when nothing was
// grabbed.
std::unique_ptr<IBitmap> BitmapOfGrab(std::vector<uint8_t>& rgba, int32_t width, int32_t height) {
    // The buffer must hold four bytes per pixel: a 16 by 16 grab needs 1024. The sizes are widened
    // before multiplying so that large dimensions do not overflow 32 bits. A longer buffer is
    // accepted.
    if (rgba.empty() || width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return nullptr;
    // Swaps red and blue in place, so the caller's vector is changed: the bytes 10, 20, 30, 255
    // become 30, 20, 10, 255. The bound leaves an incomplete last pixel untouched.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) std::swap(rgba[i], rgba[i + 2]);
    // The pixels are already in bitmap order when they reach the loader, whatever its name
    // suggests. The loader ends with this function; ownership of the bitmap goes to the caller.
    std::unique_ptr<BitmapLoader> loader = BitmapLoader_CreateFromRGBA(rgba.data(), width, height);
    return loader ? loader->GetBitmap(0) : nullptr;
}

std::unique_ptr<IBitmap> GrabScreen(int32_t x, int32_t y, int32_t width, int32_t height) {
    // The grab receives these by address and may change them, so the bitmap is built from the
    // values it leaves behind and not from the requested size.
    int32_t w = width, h = height;
    std::vector<uint8_t> rgba = Graphics_GrabScreen(x, y, &w, &h);
    return BitmapOfGrab(rgba, w, h);
}

std::unique_ptr<IBitmap> GrabSurface(int32_t surface, int32_t x, int32_t y, int32_t width, int32_t height) {
    // The size goes in by value here, so the requested one stands. If fewer pixels come back than
    // it needs, BitmapOfGrab answers null.
    std::vector<uint8_t> rgba = Surface_GrabPixels(surface, x, y, width, height);
    return BitmapOfGrab(rgba, width, height);
}

// Chooses between the two conversions, one of which carries the bitmap's own alpha. The short
// forms and the added frames keep alpha exactly when no background is removed; the longer create
// forms fix the choice themselves.
CBitmap32 FrameOf(IBitmap& bitmap, bool transparent, bool smooth, bool keepAlpha) {
    return keepAlpha ? CBitmap32::CBitmap32_FromBitmapAlpha(bitmap, transparent, smooth)
                     : CBitmap32::CBitmap32_FromBitmap(bitmap, transparent, smooth);
}

// The sprite becomes one frame of the bitmap.
void CreateFromBitmap(CSprite& s, IBitmap& bitmap, bool precise, bool transparent, bool smooth, bool preload,
                      int32_t xorigin, int32_t yorigin, bool keepAlpha) {
    // Comes first so that what the sprite held before is released while its old fields still
    // describe it. The frame count set below matches the single bitmap pushed.
    s.Free();
    // The add_from built-ins accept a sprite only if it has this kind and holds bitmaps, so a
    // sprite made here can be given more frames later.
    s.kind = SPRITE_BITMAP;
    s.bitmaps.push_back(FrameOf(bitmap, transparent, smooth, keepAlpha));
    s.frames = 1;
    s.width = bitmap.GetWidth();
    s.height = bitmap.GetHeight();
    s.precise = precise;
    s.transparent = transparent;
    s.smooth = smooth;
    s.preload = preload;
    s.bboxMode = 0;
    s.xorigin = xorigin;
    s.yorigin = yorigin;
    // Runs once the size and origin are in place. FramesChanged comes last, when the bitmap list,
    // the count and the other fields agree.
    s.ComputeRadius();
    s.FramesChanged();
}

// A new last frame, scaled to the sprite's size (the first frame gives the
// sprite its size).
void AddFrameFromBitmap(CSprite& s, IBitmap& bitmap, bool removeBackground, bool smooth, bool keepAlpha) {
    // Only a sprite without frames takes its size from the bitmap. Otherwise the frame adapts: a
    // 64 by 48 grab added to a 32 by 32 sprite is resized to 32 by 32.
    if (s.frames <= 0) {
        s.width = bitmap.GetWidth();
        s.height = bitmap.GetHeight();
        s.ComputeRadius();
    }
    CBitmap32 frame = FrameOf(bitmap, removeBackground, smooth, keepAlpha);
    frame.Resize(s.width, s.height);
    // Brings the list to exactly the counted frames, so that the new one lands right behind them:
    // with 3 frames it gets index 3 and the count becomes 4. The max keeps a negative count from
    // turning into a huge size.
    s.bitmaps.resize(static_cast<size_t>(std::max(s.frames, 0)));
    s.bitmaps.push_back(std::move(frame));
    s.frames = static_cast<int32_t>(s.bitmaps.size());
    s.FramesChanged();
}

// ---- sprites from the screen and surfaces ------------------------------------------

BUILTIN_FUNCTION(F_SpriteCreateFromScreen) {
    const int32_t index = Sprite_Append(std::make_unique<CSprite>());
    // The index is returned before the grab is tried. If the grab fails, the script still gets the
    // index of the newly added sprite, which has no picture.
    KXValue_SetReal(result, index);
    std::unique_ptr<IBitmap> grab = GrabScreen(KXGI32(args, 0), KXGI32(args, 1), KXGI32(args, 2), KXGI32(args, 3));
    // The table took over the new sprite, so it has to be looked up again by index.
    CSprite* s = Sprite_Data(index);
    if (!grab || !s) return;
    // The long form only when all of its arguments are there.
    if (argc < 10) {
        // Short form: background removal, smoothing and the origin come from arguments 4 to 7,
        // while precise and preload are fixed to true. The flags count as set when their integer
        // value is above 0.
        const bool removeBackground = KXGI32(args, 4) > 0;
        CreateFromBitmap(*s, *grab, true, removeBackground, KXGI32(args, 5) > 0, true, KXGI32(args, 6), KXGI32(args, 7),
                         !removeBackground);
    } else {
        // Long form: precise, transparent, smooth and preload are arguments 4 to 7 and the origin
        // is 8 and 9. Alpha is not kept here, even when nothing is made transparent.
        CreateFromBitmap(*s, *grab, KXGI32(args, 4) > 0, KXGI32(args, 5) > 0, KXGI32(args, 6) > 0, KXGI32(args, 7) > 0,
                         KXGI32(args, 8), KXGI32(args, 9), false);
    }
}

BUILTIN_FUNCTION(F_SpriteCreateFromSurface) {
    const int32_t index = Sprite_Append(std::make_unique<CSprite>());
    KXValue_SetReal(result, index);
    std::unique_ptr<IBitmap> grab =
        GrabSurface(KXGI32(args, 0), KXGI32(args, 1), KXGI32(args, 2), KXGI32(args, 3), KXGI32(args, 4));
    CSprite* s = Sprite_Data(index);
    // With fewer than nine arguments the sprite stays empty, though its index has already been
    // returned.
    if (!grab || !s || argc < 9) return;
    // Only exactly 11 arguments select the long form, which always keeps the surface's alpha. Nine
    // or ten use the short one, where precise is fixed to true and preload, unlike in the screen
    // version, to false.
    if (argc == 11) {
        CreateFromBitmap(*s, *grab, KXGI32(args, 5) > 0, KXGI32(args, 6) > 0, KXGI32(args, 7) > 0, KXGI32(args, 8) > 0,
                         KXGI32(args, 9), KXGI32(args, 10), true);
    } else {
        const bool removeBackground = KXGI32(args, 5) > 0;
        CreateFromBitmap(*s, *grab, true, removeBackground, KXGI32(args, 6) > 0, false, KXGI32(args, 7),
                         KXGI32(args, 8), !removeBackground);
    }
}

BUILTIN_FUNCTION(F_SpriteAddFromScreen) {
    CSprite* s = Sprite_Data(KXGI32(args, 0));
    if (!s) return;
    if (s->kind == SPRITE_VECTOR) {
        Error_ReportRuntime("sprite_add_from_screen: not supported with vector sprites", false);
        return;
    }
    // Other sprites without bitmaps of their own are left alone silently; the surface version
    // below reports an error in the same case.
    if (s->kind != SPRITE_BITMAP || !s->HasBitmaps()) return;
    std::unique_ptr<IBitmap> grab = GrabScreen(KXGI32(args, 1), KXGI32(args, 2), KXGI32(args, 3), KXGI32(args, 4));
    if (!grab) return;
    const bool removeBackground = KXGI32(args, 5) > 0;
    AddFrameFromBitmap(*s, *grab, removeBackground, KXGI32(args, 6) > 0, !removeBackground);
    // Reached only when a frame was really added, so the early returns above leave the instances
    // unmarked.
    Sprite_MarkInstancesDirty(KXGI32(args, 0));
}

BUILTIN_FUNCTION(F_SpriteAddFromSurface) {
    CSprite* s = Sprite_Data(KXGI32(args, 0));
    if (!s) return;
    if (s->kind == SPRITE_VECTOR) {
        Error_ReportRuntime("sprite_add_from_surface: not supported with vector sprites", false);
        return;
    }
    // The new frame is appended to the sprite's own bitmaps, so a sprite that holds none cannot
    // take it.
    if (s->kind != SPRITE_BITMAP || !s->HasBitmaps()) {
        Error_ReportRuntime("sprite_add_from_surface() requires the destination sprite to have been duplicated", false);
        return;
    }
    std::unique_ptr<IBitmap> grab =
        GrabSurface(KXGI32(args, 1), KXGI32(args, 2), KXGI32(args, 3), KXGI32(args, 4), KXGI32(args, 5));
    if (!grab) return;
    const bool removeBackground = KXGI32(args, 6) > 0;
    AddFrameFromBitmap(*s, *grab, removeBackground, KXGI32(args, 7) > 0, !removeBackground);
    Sprite_MarkInstancesDirty(KXGI32(args, 0));
}

// ---- backgrounds from the screen and surfaces -----------------------------------------

BUILTIN_FUNCTION(F_BackgroundCreateFromScreen) {
    const int32_t index = Background_AddEmpty();
    // As with sprites, the index is returned before the grab, so a failed grab yields an empty
    // background and not an error value.
    KXValue_SetReal(result, index);
    std::unique_ptr<IBitmap> grab = GrabScreen(KXGI32(args, 0), KXGI32(args, 1), KXGI32(args, 2), KXGI32(args, 3));
    CBackground* b = Background_Data(index);
    if (!grab || !b) return;
    const bool removeBackground = KXGI32(args, 4) > 0, smooth = KXGI32(args, 5) > 0;
    // The argument count decides the form. Six turns preload off and keeps alpha unless the
    // background is removed; seven reads preload from argument 6 and drops alpha. With another
    // count the background stays empty.
    if (argc == 6)
        b->CreateFromBitmap(*grab, removeBackground, smooth, false, !removeBackground);
    else if (argc == 7)
        b->CreateFromBitmap(*grab, removeBackground, smooth, KXGI32(args, 6) > 0, false);
}

BUILTIN_FUNCTION(F_BackgroundCreateFromSurface) {
    const int32_t index = Background_AddEmpty();
    KXValue_SetReal(result, index);
    std::unique_ptr<IBitmap> grab =
        GrabSurface(KXGI32(args, 0), KXGI32(args, 1), KXGI32(args, 2), KXGI32(args, 3), KXGI32(args, 4));
    CBackground* b = Background_Data(index);
    if (!grab || !b) return;
    const bool removeBackground = KXGB(args, 5);
    // Argument 7 exists only from a count of eight on, so the count is checked before it is read.
    // Without it preload is on.
    const bool preload = argc > 7 ? KXGB(args, 7) : true;
    b->CreateFromBitmap(*grab, removeBackground, KXGB(args, 6), preload, !removeBackground);
}

// ---- prefetch and flush --------------------------------------------------------------

enum class TextureAction { Prefetch, Flush };

// The words are pasted into the built-in's name for messages, giving for example
// sprite_flush_multi.
const char* Verb(TextureAction action) { return action == TextureAction::Flush ? "flush" : "prefetch"; }

void Apply(int32_t textureId, TextureAction action) {
    // Negative ids and ids without a texture are skipped without a message, so callers can pass on
    // whatever id a frame or background reports.
    GR_Texture* t = textureId >= 0 ? Texture_GetGRTexture(textureId) : nullptr;
    if (!t) return;
    if (action == TextureAction::Flush)
        GR_Texture_Flush(t);
    else
        GR_Texture_Ensure(t);
}

// Array entries can hold values of other kinds, such as nested arrays. ForEachIndex asks this
// before it converts an entry to an index.
bool IsNumber(const KXValue* v) {
    const uint32_t kind = KXValue_Kind(v);
    return kind == VALUE_REAL || kind == VALUE_INT32 || kind == VALUE_INT64;
}

// Row 0 of a one-row array argument; null after the message naming the
// fault (`what` is the built-in's name).
const RefCountedArrayRow* OneRow(const KXValue* arg, const char* what) {
    // The kind has to be checked before pRefArray is read, which is meaningful only for arrays.
    if (KXValue_Kind(arg) != VALUE_ARRAY) {
        Loader_DebugOutput("%s: parameter should be array of sprite indices\n", what);
        return nullptr;
    }
    const RefCountedArray* array = arg->pRefArray;
    // The length here counts rows, so an array with two rows is refused. The row itself may be
    // empty. The returned pointer points into the argument's array and owns nothing.
    if (!array || !array->pArray || array->length != 1) {
        Loader_DebugOutput("%s: array parameter invalid\n", what);
        return nullptr;
    }
    return &array->pArray[0];
}

// Done means that the frames were gone through. Missing is an unknown index, which a list skips.
// StopsList ends a list and leaves its result at -1.
enum class SpriteOutcome { Done, Missing, StopsList };

// One sprite of a prefetch or flush; messages name the built-in `what`.
SpriteOutcome SpriteTextures(int32_t index, TextureAction action, const char* what) {
    CSprite* s = Sprite_Data(index);
    if (!s) {
        Loader_DebugOutput("%s: Sprite id %d not found\n", what, index);
        return SpriteOutcome::Missing;
    }
    if (s->kind == SPRITE_VECTOR) {
        Loader_DebugOutput("%s: not supported for vector sprites (sprite id %d)\n", what, index);
        return SpriteOutcome::StopsList;
    }
    if (s->kind == SPRITE_SKELETON) {
        // The atlas pages are the sprite's textures; the result stays -1.
        if (!s->skeleton || !s->skeleton->IsValid()) {
            Loader_DebugOutput("%s: spine sprite does not have skeleton (sprite id %d)\n", what, index);
            return SpriteOutcome::StopsList;
        }
        // A page without a valid texture is reported and skipped, and the remaining pages are
        // still handled.
        for (int32_t page = 0; page < s->skeleton->GetPageCount(); ++page) {
            const int32_t texture = s->skeleton->GetPageTexture(page);
            if (texture == -1)
                Loader_DebugOutput("%s: spine sprite atlas texture not valid (sprite id %d)\n", what, index);
            else
                Apply(texture, action);
        }
        // Skeleton sprites end a list even when all their pages were handled. In a list of bitmap,
        // skeleton, bitmap the first two are processed, the third is not reached and the result is
        // -1.
        return SpriteOutcome::StopsList;
    }
    // A sprite without frames passes straight through and still counts as Done.
    for (int32_t frame = 0; frame < s->frames; ++frame) Apply(s->FrameTextureId(frame), action);
    return SpriteOutcome::Done;
}

void SpriteSingle(KXValue* result, const KXValue* args, TextureAction action) {
    char what[32];
    std::snprintf(what, sizeof what, "sprite_%s", Verb(action));
    const int32_t index = KXGI32(args, 0);
    // Checked here although SpriteTextures checks too: a missing sprite must answer 0, where the
    // last line would turn Missing into -1. It also avoids flushing the batch for nothing.
    if (!Sprite_Data(index)) {
        Loader_DebugOutput("%s: Sprite id %d not found\n", what, index);
        KXValue_SetReal(result, 0);
        return;
    }
    // Drawing still queued in the batch may use the textures, so it is sent off before they are
    // flushed. A prefetch takes nothing away and needs no such step.
    if (action == TextureAction::Flush) GR_Batch_Flush();
    KXValue_SetReal(result, SpriteTextures(index, action, what) == SpriteOutcome::Done ? 0 : -1);
}

// The _multi forms: every number of the one-row array argument goes to
// `each` in order, until it answers false (the result stays -1 then).
template <typename Each>
void ForEachIndex(KXValue* result, const KXValue* args, const char* what, TextureAction action, Each each) {
    // Set first so that each early return leaves -1. Only a walk that reaches the end of the row
    // replaces it with 0, which includes an empty row.
    KXValue_SetReal(result, -1);
    const RefCountedArrayRow* row = OneRow(&args[0], what);
    if (!row) return;
    // Once for the whole list, and only after the array has proved usable.
    if (action == TextureAction::Flush) GR_Batch_Flush();
    for (int32_t i = 0; i < row->length; ++i) {
        const KXValue* entry = &row->pArray[i];
        if (!IsNumber(entry)) {
            Loader_DebugOutput("%s: array entry %d has wrong type\n", what, i);
            // An entry of the wrong kind neither stops the list nor affects the result.
            continue;
        }
        // The entry is read as if it were argument 0 of a list of its own.
        if (!each(KXGI32(entry, 0))) return;
    }
    KXValue_SetReal(result, 0);
}

void SpriteMulti(KXValue* result, const KXValue* args, TextureAction action) {
    char what[40];
    std::snprintf(what, sizeof what, "sprite_%s_multi", Verb(action));
    // A missing sprite lets the list go on; only StopsList ends it. Capturing by reference works
    // because ForEachIndex calls the lambda before this function, which owns the name buffer,
    // returns.
    ForEachIndex(result, args, what, action,
                 [&](int32_t index) { return SpriteTextures(index, action, what) != SpriteOutcome::StopsList; });
}

BUILTIN_FUNCTION(F_SpritePrefetch) { SpriteSingle(result, args, TextureAction::Prefetch); }
BUILTIN_FUNCTION(F_SpriteFlush) { SpriteSingle(result, args, TextureAction::Flush); }
BUILTIN_FUNCTION(F_SpritePrefetchMulti) { SpriteMulti(result, args, TextureAction::Prefetch); }
BUILTIN_FUNCTION(F_SpriteFlushMulti) { SpriteMulti(result, args, TextureAction::Flush); }

// Gives no outcome back: a missing background is only logged, so it cannot stop a list or change a
// result.
void BackgroundTexture(int32_t index, TextureAction action, const char* what) {
    CBackground* b = Background_Data(index);
    if (!b) {
        Loader_DebugOutput("%s: Background id %d not found\n", what, index);
        return;
    }
    Apply(b->TextureId(), action);
}

void BackgroundSingle(KXValue* result, const KXValue* args, TextureAction action) {
    char what[40];
    std::snprintf(what, sizeof what, "background_%s", Verb(action));
    // The answer is 0 whether or not the background exists, unlike the sprite version, which can
    // answer -1.
    KXValue_SetReal(result, 0);
    const int32_t index = KXGI32(args, 0);
    // Looked up before the batch flush so that an unknown index does not force one.
    // BackgroundTexture repeats the lookup for the list form.
    if (!Background_Data(index)) {
        Loader_DebugOutput("%s: Background id %d not found\n", what, index);
        return;
    }
    if (action == TextureAction::Flush) GR_Batch_Flush();
    BackgroundTexture(index, action, what);
}

void BackgroundMulti(KXValue* result, const KXValue* args, TextureAction action) {
    char what[48];
    std::snprintf(what, sizeof what, "background_%s_multi", Verb(action));
    ForEachIndex(result, args, what, action, [&](int32_t index) {
        BackgroundTexture(index, action, what);
        // Always goes on, so once the array is accepted the result is 0 even if some backgrounds
        // were missing.
        return true;
    });
}

BUILTIN_FUNCTION(F_BackgroundPrefetch) { BackgroundSingle(result, args, TextureAction::Prefetch); }
BUILTIN_FUNCTION(F_BackgroundFlush) { BackgroundSingle(result, args, TextureAction::Flush); }
BUILTIN_FUNCTION(F_BackgroundPrefetchMulti) { BackgroundMulti(result, args, TextureAction::Prefetch); }
BUILTIN_FUNCTION(F_BackgroundFlushMulti) { BackgroundMulti(result, args, TextureAction::Flush); }

// The counts for the two create functions are those of their short forms, 8 and 9. Their handlers
// look at argc to recognise the long forms with 10 and 11.
constexpr BuiltinTableEntry kSpriteGrabFunctions[] = {
    {"sprite_create_from_screen", F_SpriteCreateFromScreen, 8},
    {"sprite_add_from_screen", F_SpriteAddFromScreen, 7},
    {"sprite_create_from_surface", F_SpriteCreateFromSurface, 9},
    {"sprite_add_from_surface", F_SpriteAddFromSurface, 8},
};

// The _multi forms also take one argument, the array of indices.
constexpr BuiltinTableEntry kSpriteTextureFunctions[] = {
    {"sprite_prefetch", F_SpritePrefetch, 1},
    {"sprite_prefetch_multi", F_SpritePrefetchMulti, 1},
    {"sprite_flush", F_SpriteFlush, 1},
    {"sprite_flush_multi", F_SpriteFlushMulti, 1},
};

// Again the short forms: the handlers look at argc for one more argument, the preload flag.
constexpr BuiltinTableEntry kBackgroundGrabFunctions[] = {
    {"background_create_from_screen", F_BackgroundCreateFromScreen, 6},
    {"background_create_from_surface", F_BackgroundCreateFromSurface, 7},
};

constexpr BuiltinTableEntry kBackgroundTextureFunctions[] = {
    {"background_prefetch", F_BackgroundPrefetch, 1},
    {"background_prefetch_multi", F_BackgroundPrefetchMulti, 1},
    {"background_flush", F_BackgroundFlush, 1},
    {"background_flush_multi", F_BackgroundFlushMulti, 1},
};

}  // namespace

// The spans refer to constant tables with static storage, so callers may keep them for the life of
// the program.
std::span<const BuiltinTableEntry> SpriteGrab_Functions() { return kSpriteGrabFunctions; }
std::span<const BuiltinTableEntry> SpriteTexture_Functions() { return kSpriteTextureFunctions; }
std::span<const BuiltinTableEntry> BackgroundGrab_Functions() { return kBackgroundGrabFunctions; }
std::span<const BuiltinTableEntry> BackgroundTexture_Functions() { return kBackgroundTextureFunctions; }
