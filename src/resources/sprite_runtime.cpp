/*
 * Makes, replaces, copies and combines sprites while the game runs. Sprite_Add and Sprite_Replace
 * send a web address to ImageUrl_Start and return before any pixels arrive; other names must exist
 * in the save area or the bundle and are loaded at once. Sprite_Duplicate tries to give a
 * data-file sprite pixels of its own, which Sprite_Merge and Sprite_SetAlphaFromSprite insist on
 * for both of their sprites. When the image behind an index changes, Sprite_MarkInstancesDirty
 * makes the instances showing it work out their bounding boxes again.
 */
#include "resources/sprite_runtime.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>

#include "platform/save_area.h"
#include "resources/loader_services.h"
#include "resources/skeleton/skeleton_sprite.h"
#include "resources/sprite.h"
#include "resources/sprite_http.h"
#include "resources/sprite_image.h"
#include "resources/sprite_vector.h"
#include "values/host_calls.h"
#include "values/instance.h"
#include "vm/errors.h"

namespace {

bool FileFound(const char* name) { return LoadSave_SaveFileExists(name) || LoadSave_BundleFileExists(name); }

// The casts matter because tolower is undefined for negative values, which a plain char can hold
// for bytes above 127.
bool EndsWithIgnoringCase(const std::string& text, const char* tail) {
    const size_t n = std::strlen(tail);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - n + i])) !=
            std::tolower(static_cast<unsigned char>(tail[i])))
            return false;
    return true;
}

// The extension from the last dot is ".kxs", ignoring case.
bool IsVectorFile(const char* name) {
    const char* dot = std::strrchr(name, '.');
    return dot && EndsWithIgnoringCase(dot, ".kxs") && std::strlen(dot) == 4;
}

// Longer than 4 characters and ending in ".json", ignoring case.
bool IsSkeletonFile(const char* name) {
    const size_t n = std::strlen(name);
    // The length test comes first so that name + n - 5 cannot point before the start of the
    // string.
    return n > 4 && EndsWithIgnoringCase(name + n - 5, ".json");
}

// Instances are linked through a host service; if instanceNext is not supplied, the walk ends
// after the first one. Both the instance's own box flag and the collision system are told, since
// each has to learn of the change.
void MarkList(CInstance* first, int32_t index) {
    const LoaderServices& svc = Loader_Services();
    for (CInstance* inst = first; inst; inst = svc.instanceNext ? svc.instanceNext(inst) : nullptr) {
        if (inst->i_spriteindex != index) continue;
        inst->m_instFlags |= INSTANCE_BBOX_DIRTY;
        Host_CollisionMarkDirty(inst);
    }
}

uint32_t UrlFlags(bool precise, bool removeBackground, bool smooth, bool preload) {
    return (precise ? kImageUrlPrecise : 0) | (removeBackground ? kImageUrlRemoveBackground : 0) |
           (smooth ? kImageUrlSmooth : 0) | (preload ? kImageUrlPreload : 0);
}

}  // namespace

bool Sprite_LoadFromFile(CSprite& sprite, const char* name, int32_t frames, bool precise, bool removeBackground,
                         bool smooth, bool preload, int32_t xorigin, int32_t yorigin, bool keepAlpha) {
    // A ".json" file that gives a valid skeleton is a skeleton sprite; any
    // other is tried as an image.
    if (IsSkeletonFile(name)) {
        // The skeleton is loaded into an object of its own, so a ".json" file that turns out not
        // to be one leaves the sprite untouched for the image attempt below.
        auto loaded = std::make_unique<CSkeletonSprite>();
        if (loaded->LoadFromPath(name) && loaded->IsValid()) {
            sprite.Free();
            sprite.kind = SPRITE_SKELETON;
            sprite.frames = INT32_MAX;
            sprite.xorigin = xorigin;
            sprite.yorigin = yorigin;
            sprite.skeleton = std::move(loaded);
            return true;
        }
    }
    const std::optional<FileBytes> bytes = LoadSave_ReadSaveOrBundleFile(name);
    if (!bytes) return false;
    DecodedImage image;
    // FallBackToPng hands data with an unfamiliar start to the PNG decoder instead of refusing it.
    // A failure up to this point leaves the sprite as it was.
    if (!SpriteImage_Decode(bytes->data(), bytes->size(), ImageOrder::FallBackToPng, &image)) return false;
    sprite.LoadFromPixels(image.rgba.data(), image.width, image.height, frames, precise, removeBackground, smooth,
                          xorigin, yorigin, keepAlpha);
    sprite.preload = preload;
    return true;
}

bool Sprite_LoadVectorFile(CSprite& sprite, const char* name, int32_t xorigin, int32_t yorigin) {
    std::optional<FileBytes> bytes = LoadSave_ReadSaveOrBundleFile(name);
    // FileImage holds its size in 32 bits, so a larger file is refused rather than cut short by
    // the cast.
    if (!bytes || bytes->size() > UINT32_MAX) return false;
    const FileImage file{bytes->data(), static_cast<uint32_t>(bytes->size())};
    // Loading goes into a temporary sprite, so that a bad file cannot leave the target half
    // changed.
    auto loaded = std::make_unique<CSprite>();
    std::string error;
    if (!loaded->LoadVectorData(file, 0, file.size, xorigin, yorigin, &error)) {
        Loader_DebugOutput("Failed to load vector sprite %s: %s\n", name, error.c_str());
        return false;
    }
    // The masks are made from the block while it is in memory; nothing else
    // of the block is kept.
    sprite.Free();
    // The fields are carried over one by one, so a new CSprite field that LoadVectorData fills
    // must be added here as well. The masks and masksMade have to travel together, or the flag
    // would no longer describe the masks.
    sprite.kind = loaded->kind;
    sprite.width = loaded->width;
    sprite.height = loaded->height;
    std::copy(loaded->bbox, loaded->bbox + 4, sprite.bbox);
    sprite.bboxMode = loaded->bboxMode;
    sprite.xorigin = loaded->xorigin;
    sprite.yorigin = loaded->yorigin;
    sprite.frames = loaded->frames;
    sprite.radius = loaded->radius;
    sprite.precise = loaded->precise;
    sprite.preload = loaded->preload;
    sprite.transparent = loaded->transparent;
    sprite.masks = std::move(loaded->masks);
    sprite.masksMade = loaded->masksMade;
    sprite.vector = std::move(loaded->vector);
    return true;
}

// Returns the new index, or -1 when the file is missing or does not load. For a web address the
// index comes back at once and says nothing about success, which the image-loaded event reports
// later.
int32_t Sprite_Add(const char* name, int32_t frames, bool precise, bool removeBackground, bool smooth, bool preload,
                   int32_t xorigin, int32_t yorigin) {
    if (ImageUrl_Is(name)) {
        // The slot exists (empty) from now; the image arrives in a later frame.
        ImageUrlRequest request;
        request.index = Sprite_Append(std::make_unique<CSprite>());
        request.frames = frames;
        request.xorigin = xorigin;
        request.yorigin = yorigin;
        request.flags = UrlFlags(precise, removeBackground, smooth, preload);
        ImageUrl_Start(name, request);
        return request.index;
    }
    if (!name || !FileFound(name)) return -1;
    const int32_t index = Sprite_Append(std::make_unique<CSprite>());
    CSprite& sprite = *Sprite_Data(index);
    // A vector file takes only its name and origin from the arguments. For an image, alpha is kept
    // exactly when no background is to be removed.
    const bool ok = IsVectorFile(name) ? Sprite_LoadVectorFile(sprite, name, xorigin, yorigin)
                                       : Sprite_LoadFromFile(sprite, name, frames, precise, removeBackground, smooth,
                                                             preload, xorigin, yorigin, !removeBackground);
    if (!ok) {
        // The loaders fill a slot in place, so it is appended before the load and must be taken
        // off again on failure. This works only while that slot is still the last one.
        Sprite_RemoveLast();
        return -1;
    }
    return index;
}

// For a web address the result is false even when the download has begun; the outcome arrives with
// the image-loaded event.
bool Sprite_Replace(int32_t index, const char* name, int32_t frames, bool precise, bool removeBackground, bool smooth,
                    bool preload, int32_t xorigin, int32_t yorigin) {
    if (ImageUrl_Is(name)) {
        if (!Sprite_EnsureSlot(index)) return false;
        ImageUrlRequest request;
        request.index = index;
        request.frames = frames;
        request.xorigin = xorigin;
        request.yorigin = yorigin;
        request.flags = UrlFlags(precise, removeBackground, smooth, preload);
        ImageUrl_Start(name, request);
        return false;
    }
    if (!name || !FileFound(name)) return false;
    // The slot is asked for only after the file has been found, so a wrong name changes nothing.
    CSprite* sprite = Sprite_EnsureSlot(index);
    if (!sprite) return false;
    const bool ok = Sprite_LoadFromFile(*sprite, name, frames, precise, removeBackground, smooth, preload, xorigin,
                                        yorigin, !removeBackground);
    // The name entry and the dirty marks follow whether or not the load succeeded.
    Sprite_EnterName(index);
    Sprite_MarkInstancesDirty(index);
    return ok;
}

// Copies a sprite into a new slot and returns its index, or -1 when there is no source. If the
// copy has no bitmaps, its frames are cut from the texture pages; should that fail, the copy is
// still appended with the entries it came with.
int32_t Sprite_Duplicate(int32_t index) {
    const CSprite* source = Sprite_Data(index);
    if (!source) return -1;
    auto copy = std::make_unique<CSprite>();
    copy->CopyFrom(*source);
    if (!copy->HasBitmaps() && copy->ExtractBitmaps()) {
        // The frames now have pixels of their own; a page stored at a
        // fraction of its size gives smaller bitmaps whose entries still draw
        // at the source's size.
        const std::vector<SpritePageEntry> kept = copy->entries;
        // This rebuilds the entries for the new bitmaps, which is why the old ones were set aside
        // first: they alone hold the page's scale.
        copy->MakeOwnedEntries();
        for (size_t i = 0; i < kept.size() && i < copy->entries.size(); ++i) {
            // An entry without a width is passed over, as the next line divides by it.
            if (!kept[i].present || kept[i].width <= 0) continue;
            // An old entry 64 wide with a crop of 128 gives s = 2, so a new crop of 64 goes back
            // to 128. The height uses the same factor.
            const int32_t s = kept[i].cropWidth / kept[i].width;
            SpritePageEntry& e = copy->entries[i];
            e.cropWidth = e.untrimmedWidth = static_cast<int16_t>(e.cropWidth * s);
            e.cropHeight = e.untrimmedHeight = static_cast<int16_t>(e.cropHeight * s);
        }
        // CreateMasks drops the masks copied from the source and, for a precise, transparent
        // sprite, makes new ones from the extracted bitmaps.
        copy->CreateMasks();
    }
    return Sprite_Append(std::move(copy));
}

// The source is looked up first, so a missing one returns false without a destination slot being
// made.
bool Sprite_Assign(int32_t destination, int32_t source) {
    const CSprite* from = Sprite_Data(source);
    if (!from) return false;
    CSprite* to = Sprite_EnsureSlot(destination);
    if (!to) return false;
    if (to == from) return true;  // copying a sprite onto itself leaves it as it is
    to->CopyFrom(*from);
    return true;
}

// Appends the source's frames to the destination, each resized to the destination's width and
// height. A destination without frames takes over the source's size first, so nothing is stretched
// to a stale one.
void Sprite_Merge(CSprite& d, const CSprite& s) {
    if (d.frames == 0) {
        d.width = s.width;
        d.height = s.height;
    }
    if (!d.HasBitmaps()) {
        Error_ReportRuntime("sprite_merge() requires the destination sprite to have been duplicated", false);
        return;
    }
    if (!s.HasBitmaps()) {
        Error_ReportRuntime("sprite_merge() requires the source sprite to have been duplicated", false);
        return;
    }
    const std::vector<CBitmap32> added = s.bitmaps;  // a copy: the source may be the destination
    for (const CBitmap32& frame : added) {
        CBitmap32 b = CBitmap32::CBitmap32_Copy(frame);
        b.Resize(d.width, d.height);
        d.bitmaps.push_back(std::move(b));
    }
    // The frame count has to match the bitmaps again before FramesChanged is called.
    d.frames += static_cast<int32_t>(added.size());
    d.FramesChanged();
}

void Sprite_SetAlphaFromSprite(CSprite& d, const CSprite& s) {
    // A source without frames is passed over quietly, while a sprite without its own pixels is
    // reported as an error.
    if (s.frames <= 0) return;
    if (d.UsesDataFileEntries() || !d.HasBitmaps()) {
        Error_ReportRuntime("sprite_set_alpha_from_sprite() requires the destination sprite to have been duplicated",
                            false);
        return;
    }
    if (s.UsesDataFileEntries() || !s.HasBitmaps()) {
        Error_ReportRuntime("sprite_set_alpha_from_sprite() requires the source sprite to have been duplicated", false);
        return;
    }
    // The source's frames repeat when it has fewer: 5 destination frames and 2 source frames pair
    // up as 0, 1, 0, 1, 0. The remainder needs at least one source bitmap, which the check above
    // is there to ensure.
    for (size_t i = 0; i < d.bitmaps.size(); ++i) d.bitmaps[i].SetAlphaFromIntensity(s.bitmaps[i % s.bitmaps.size()]);
    d.MakeOwnedEntries();
}

// Deactivated instances are marked too, so that one activated later does not come back with an
// outdated box. A list whose service is not supplied is skipped.
void Sprite_MarkInstancesDirty(int32_t index) {
    const LoaderServices& svc = Loader_Services();
    if (svc.roomFirstActive) MarkList(svc.roomFirstActive(), index);
    if (svc.roomFirstDeactivated) MarkList(svc.roomFirstDeactivated(), index);
}
