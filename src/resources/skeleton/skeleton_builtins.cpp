// The skeleton built-ins: the calling instance's skeleton state, the lists
// of a skeleton sprite's data, attachments from sprite frames and the draw
// built-ins.
#include "resources/skeleton/skeleton_builtins.h"

#include <string>
#include <vector>

#include "ds/ds_tables.h"
#include "resources/loader_services.h"
#include "resources/skeleton/skeleton_sprite.h"
#include "resources/sprite.h"
#include "values/getters.h"
#include "values/instance.h"
#include "values/value.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

// Script built-ins for skeleton sprites: each handler unpacks its arguments and passes the work to
// the instance's skeleton state, to a sprite's skeleton or to a shared template. Handlers that act
// on an instance fetch its state first and stop when there is none; sprite-side handlers resolve
// an index through SkeletonOf. Many write -1 before doing anything, so an early return already
// reports failure, and overwrite it on success. The handlers keep no state of their own between
// calls: effects land in the instance, its attachments, a list or map, or the drawing. The table
// at the end binds script names to handlers and is what the engine receives.
constexpr char kNoStructure[] = "Data structure with index does not exist.";

CSkeletonInstance* State(CInstance* self) { return Skeleton_Get(self); }

// An argument that was not passed reads as an empty string, so the draw handlers can hand on their
// two names without testing argc themselves.
const char* ArgS(int argc, const KXValue* args, int i) { return i < argc ? KXGS(args, i) : ""; }
// The caller chooses the value for a missing argument, because the neutral one differs by
// position: 0 for an offset or angle, 1 for a scale or alpha.
float SkeletonArgF(int argc, const KXValue* args, int i, float absent) { return i < argc ? KXGF(args, i) : absent; }
uint32_t SkeletonArgU(int argc, const KXValue* args, int i, uint32_t absent) {
    return i < argc ? KXGU32(args, i) : absent;
}

// The list argument: false (reported) when it names no list.
bool ListExists(int32_t id) {
    // Only existence is tested here, and no pointer leaves the guarded scope; callers go on
    // working with the id, not with the structure.
    DsLockGuard lock;
    if (DS_ListTable().Get(id)) return true;
    Error_ReportRuntime(kNoStructure, false);
    return false;
}
bool MapExists(int32_t id) {
    DsLockGuard lock;
    if (DS_MapTable().Get(id)) return true;
    Error_ReportRuntime(kNoStructure, false);
    return false;
}

// The skeleton sprite of an index, null when it is none.
CSkeletonSprite* SkeletonOf(int32_t index) {
    CSprite* s = Sprite_Data(index);
    // Both the kind and the pointer are tested, so a sprite marked as a skeleton but holding no
    // skeleton object also gives null. The sprite keeps ownership of what is returned.
    return s && s->kind == SPRITE_SKELETON && s->skeleton ? s->skeleton.get() : nullptr;
}

void SetElement(KXValue* result, int32_t i, const KXValue& v) { RefCountedArray_SetElement(result, &v, i); }

void MakeArray(KXValue* result) {
    // Whatever the result held is released before its fields are overwritten, since afterwards
    // nothing would refer to it. The payload and flags are cleared and the kind set before the
    // array is created, because the create call is given this same value.
    KXValue_Release(result);
    result->v64 = 0;
    result->flags = 0;
    result->kind = VALUE_ARRAY;
    result->pRefArray = RefCountedArray_Create(result);
}

// ---- animation ----

BUILTIN_FUNCTION(F_SkeletonAnimationSet) {
    CSkeletonInstance* s = State(self);
    // Nothing has been written to the result at this point, so without a skeleton it keeps what
    // the caller put there; the Ext form starts from -1 instead.
    if (!s) return;
    s->SetAnimation(KXGS(args, 0));
    // The new animation starts from its beginning: the instance's image index and the frame of
    // track 0 are reset together, so the two agree.
    self->i_imageindex = 0;
    s->SetFrame(0, 0);
    SetResultReal(result, 1);
}

BUILTIN_FUNCTION(F_SkeletonAnimationSetExt) {
    SetResultReal(result, -1);
    CSkeletonInstance* s = State(self);
    if (!s) return;
    const int32_t track = KXGI32(args, 1);
    s->SetAnimationOnTrack(KXGS(args, 0), track);
    // Only track 0 is tied to the instance's image index. Setting an animation on track 1, say,
    // leaves both the image index and the frame of track 0 as they were.
    if (track == 0) {
        self->i_imageindex = 0;
        s->SetFrame(0, 0);
    }
    SetResultReal(result, 1);
}

BUILTIN_FUNCTION(F_SkeletonAnimationGet) {
    const CSkeletonInstance* s = State(self);
    SetResultString(result, s ? s->GetAnimationName(0) : std::string());
}

BUILTIN_FUNCTION(F_SkeletonAnimationGetExt) {
    const CSkeletonInstance* s = State(self);
    // The track is read only when exactly one argument was passed; with another count it falls
    // back to track 0, which makes this the same as the plain getter.
    const int32_t track = argc == 1 ? KXGI32(args, 0) : 0;
    SetResultString(result, s ? s->GetAnimationName(track) : std::string());
}

BUILTIN_FUNCTION(F_SkeletonAnimationMix) {
    SetResultReal(result, -1);
    CSkeletonInstance* s = State(self);
    if (!s) return;
    s->SetMix(KXGS(args, 0), KXGS(args, 1), KXGF(args, 2));
    SetResultReal(result, 1);
}

BUILTIN_FUNCTION(F_SkeletonAnimationClear) {
    if (CSkeletonInstance* s = State(self)) s->ClearTrack(KXGI32(args, 0));
}

BUILTIN_FUNCTION(F_SkeletonAnimationGetDuration) {
    // The result is written only when there is a skeleton; otherwise it is left untouched. The
    // frame count handler below does the same.
    if (const CSkeletonInstance* s = State(self)) SetResultReal(result, s->AnimationDuration(KXGS(args, 0)));
}

BUILTIN_FUNCTION(F_SkeletonAnimationGetFrames) {
    if (const CSkeletonInstance* s = State(self)) SetResultReal(result, s->AnimationFrames(KXGS(args, 0)));
}

BUILTIN_FUNCTION(F_SkeletonAnimationGetFrame) {
    const CSkeletonInstance* s = State(self);
    SetResultReal(result, s ? s->GetFrame(KXGI32(args, 0)) : -1);
}

BUILTIN_FUNCTION(F_SkeletonAnimationSetFrame) {
    // Track first, then frame. No result is written, whether or not the instance has a skeleton.
    if (CSkeletonInstance* s = State(self)) s->SetFrame(KXGI32(args, 0), KXGF(args, 1));
}

// ---- skins and attachments ----

BUILTIN_FUNCTION(F_SkeletonSkinSet) {
    SetResultReal(result, -1);
    CSkeletonInstance* s = State(self);
    if (!s) return;
    s->SetSkin(KXGS(args, 0));
    SetResultReal(result, 1);
}

BUILTIN_FUNCTION(F_SkeletonSkinGet) {
    const CSkeletonInstance* s = State(self);
    SetResultString(result, s ? s->GetSkinName() : std::string());
}

BUILTIN_FUNCTION(F_SkeletonAttachmentSet) {
    SetResultReal(result, -1);
    CSkeletonInstance* s = State(self);
    if (!s) return;
    const char* slot = KXGS(args, 0);
    // The second argument may be a string, taken as an attachment name, or a number, taken as a
    // sprite index. The kind has to be tested first, because each reading needs a different
    // getter.
    if (KXValue_Kind(&args[1]) == VALUE_STRING) {
        s->SetAttachment(slot, KXGS(args, 1), false);
    } else if (CSprite* sprite = Sprite_Data(KXGI32(args, 1))) {
        // The sprite's own name serves as the attachment name. The attachment is made from frame 0
        // only when the lookup fails, so setting the same sprite again reuses the first one
        // instead of building another.
        const char* name = sprite->name.c_str();
        if (!s->FindAttachment(slot, name))
            s->CreateAttachmentFromSprite(name, sprite, 0, static_cast<float>(sprite->xorigin),
                                          static_cast<float>(sprite->yorigin), 1, 1, 0, 0xFFFFFFFFu, 1);
        s->SetAttachment(slot, name, false);
    } else {
        // A number that gives no sprite ends up here and passes a null name in place of an
        // attachment name.
        s->SetAttachment(slot, nullptr, false);
    }
    SetResultReal(result, 1);
}

BUILTIN_FUNCTION(F_SkeletonAttachmentGet) {
    const CSkeletonInstance* s = State(self);
    SetResultString(result, s ? s->GetSlotAttachmentName(KXGS(args, 0)) : std::string());
}

// Shared by the plain and the coloured create handlers, which differ only in the colour and alpha
// they supply. The result stays -1 for a missing skeleton, a missing sprite, a negative frame, a
// sprite that is not a bitmap, or a creation that reports failure.
void CreateAttachment(KXValue* result, CInstance* self, int argc, KXValue* args, uint32_t colour, float alpha) {
    SetResultReal(result, -1);
    CSkeletonInstance* s = State(self);
    CSprite* sprite = argc > 1 ? Sprite_Data(KXGI32(args, 1)) : nullptr;
    const int32_t frame = argc > 2 ? KXGI32(args, 2) : 0;
    // These cases fail silently; only a sprite of the wrong kind prints a message. This test must
    // come before that one, which dereferences the sprite.
    if (!s || !sprite || frame < 0) return;
    if (sprite->kind != SPRITE_BITMAP) {
        Loader_Output("ERROR: Sprite '%s' is not valid for use as an attachment (must be a bitmap)\n",
                      sprite->name.c_str());
        return;
    }
    if (s->CreateAttachmentFromSprite(KXGS(args, 0), sprite, frame, SkeletonArgF(argc, args, 3, 0),
                                      SkeletonArgF(argc, args, 4, 0), SkeletonArgF(argc, args, 5, 1),
                                      SkeletonArgF(argc, args, 6, 1), SkeletonArgF(argc, args, 7, 0), colour, alpha))
        SetResultReal(result, 1);
}

BUILTIN_FUNCTION(F_SkeletonAttachmentCreate) { CreateAttachment(result, self, argc, args, 0xFFFFFFFFu, 1); }

BUILTIN_FUNCTION(F_SkeletonAttachmentCreateColour) {
    // Colour and alpha are arguments 8 and 9, after the eight that the plain form shares, so a
    // call that stops early still draws on the defaults given here.
    CreateAttachment(result, self, argc, args, SkeletonArgU(argc, args, 8, 0xFFFFFF), SkeletonArgF(argc, args, 9, 1));
}

BUILTIN_FUNCTION(F_SkeletonCollisionDrawSet) {
    SetResultReal(result, -1);
    CSkeletonInstance* s = State(self);
    if (!s) return;
    s->drawCollision = KXGB(args, 0);
    SetResultReal(result, 1);
}

// ---- bones ----

template <bool (CSkeletonInstance::*Op)(const char*, int32_t)>
void BoneCall(KXValue* result, CInstance* self, KXValue* args) {
    // The result has three outcomes: -1 when the instance has no skeleton, 0 when the map does not
    // exist or the operation returns false, and 1 on success. The operation is never run with a
    // missing map, because && stops at the failed check.
    SetResultReal(result, -1);
    CSkeletonInstance* s = State(self);
    if (!s) return;
    const int32_t map = KXGI32(args, 1);
    SetResultReal(result, MapExists(map) && (s->*Op)(KXGS(args, 0), map) ? 1 : 0);
}

// The same steps as BoneCall for the getters. A separate template is needed because a pointer to a
// const member function does not convert to a pointer to a non-const one.
template <bool (CSkeletonInstance::*Op)(const char*, int32_t) const>
void BoneQuery(KXValue* result, CInstance* self, KXValue* args) {
    SetResultReal(result, -1);
    const CSkeletonInstance* s = State(self);
    if (!s) return;
    const int32_t map = KXGI32(args, 1);
    SetResultReal(result, MapExists(map) && (s->*Op)(KXGS(args, 0), map) ? 1 : 0);
}

BUILTIN_FUNCTION(F_SkeletonBoneDataGet) { BoneQuery<&CSkeletonInstance::BoneDataGet>(result, self, args); }
BUILTIN_FUNCTION(F_SkeletonBoneDataSet) { BoneCall<&CSkeletonInstance::BoneDataSet>(result, self, args); }
BUILTIN_FUNCTION(F_SkeletonBoneStateGet) { BoneQuery<&CSkeletonInstance::BoneStateGet>(result, self, args); }
BUILTIN_FUNCTION(F_SkeletonBoneStateSet) { BoneCall<&CSkeletonInstance::BoneStateSet>(result, self, args); }

// ---- slots ----

BUILTIN_FUNCTION(F_SkeletonSlotColourSet) {
    SetResultReal(result, -1);
    CSkeletonInstance* s = State(self);
    if (!s) return;
    // Colour and alpha go through two separate setters, so both calls are needed to apply all
    // three arguments.
    s->SetSlotColour(KXGS(args, 0), KXGU32(args, 1));
    s->SetSlotAlpha(KXGS(args, 0), KXGF(args, 2));
    SetResultReal(result, 1);
}

BUILTIN_FUNCTION(F_SkeletonSlotColourGet) {
    const CSkeletonInstance* s = State(self);
    // The unsigned cast before widening keeps a colour from turning negative: the bits 0xFFFFFFFF
    // are reported as 4294967295, which stays distinct from the -1 that means no skeleton.
    SetResultReal(result, s ? static_cast<double>(static_cast<uint32_t>(s->GetSlotColour(KXGS(args, 0)))) : -1);
}

BUILTIN_FUNCTION(F_SkeletonSlotAlphaGet) {
    const CSkeletonInstance* s = State(self);
    SetResultReal(result, s ? s->GetSlotAlpha(KXGS(args, 0)) : -1);
}

// ---- bounds ----

BUILTIN_FUNCTION(F_SkeletonGetMinMax) {
    // The script gets four numbers in every case; they stay zero when there is no skeleton or
    // GetMinMax reports no box.
    double values[4] = {0, 0, 0, 0};
    float box[4];
    if (CSkeletonInstance* s = State(self); s && s->GetMinMax(box))
        for (int i = 0; i < 4; ++i) values[i] = box[i];
    SetResultRealArray(result, values, 4);
}

BUILTIN_FUNCTION(F_SkeletonGetNumBounds) {
    if (CSkeletonInstance* s = State(self)) SetResultReal(result, s->GetNumBounds());
}

BUILTIN_FUNCTION(F_SkeletonGetBounds) {
    CSkeletonInstance* s = State(self);
    std::string name;
    int32_t points = 0;
    std::vector<float> vertices;
    if (!s || !s->GetBounds(KXGI32(args, 0), &name, &points, &vertices)) {
        // On failure the array has just two elements, a point count of 0 and a real 0 where the
        // name would be. A script should therefore check element 0 before reading further.
        const double zeros[2] = {0, 0};
        SetResultRealArray(result, zeros, 2);
        return;
    }
    // Layout on success: element 0 is the point count, element 1 the name, and the coordinates
    // follow from element 2. With six floats the loop writes elements 7 down to 2, then the name
    // and the count fill 1 and 0. With no floats the signed index starts at -1 and the loop is
    // skipped.
    MakeArray(result);
    // From the top down, so the row grows once.
    for (int32_t i = static_cast<int32_t>(vertices.size()) - 1; i >= 0; --i) {
        KXValue v;
        KXValue_SetReal(&v, vertices[static_cast<size_t>(i)]);
        SetElement(result, i + 2, v);
    }
    KXValue text;
    // Gives the local a plain real before MakeString writes over it, so that call does not start
    // from an unset value.
    KXValue_SetReal(&text, 0);
    KXValue_MakeString(&text, name.c_str());
    SetElement(result, 1, text);
    // Only the string value is freed here; the reals in v and count are not.
    KXValue_Free(&text);
    KXValue count;
    KXValue_SetReal(&count, points);
    SetElement(result, 0, count);
}

// The answer is in the list; the result stays a real.
BUILTIN_FUNCTION(F_SkeletonFindSlot) {
    CSkeletonInstance* s = State(self);
    const int32_t list = KXGI32(args, 2);
    if (!s || !ListExists(list)) return;
    // The sprite comes from the instance's current sprite index, so the slots searched are those
    // of what the instance shows now.
    CSprite* sprite = Sprite_Data(self->i_spriteindex);
    if (!sprite || !sprite->skeleton) return;
    float frame = self->i_imageindex;
    const float n = s->GetAnimationFrames(sprite, 0);
    // Wrapping needs a positive frame count; with a count of zero or less the image index is
    // passed on as it is. The count is cut to a whole number, so 12.7 would wrap against 12.
    if (n > 0) frame = Sprite_WrapSubimage(frame, static_cast<int32_t>(n));
    // The pose is searched where the instance stands, with its own position, scale and angle. The
    // first two script arguments give the point, and the matches go into the list.
    sprite->skeleton->FindSlots(self, nullptr, nullptr, frame, self->i_x, self->i_y, self->i_imagescalex,
                                self->i_imagescaley, self->i_imageangle, KXGF(args, 0), KXGF(args, 1), list);
}

// ---- sprite-side lists ----

template <void (CSkeletonSprite::*Op)(int32_t) const>
void SpriteList(KXValue* result, KXValue* args, const char* notSkeleton, double done) {
    // The list is checked before the sprite, so when both are wrong only the missing list is
    // reported. The operation is a template argument, which lets the five list handlers share
    // these checks.
    SetResultReal(result, -1);
    const int32_t list = KXGI32(args, 1);
    if (!ListExists(list)) return;
    CSkeletonSprite* sk = SkeletonOf(KXGI32(args, 0));
    if (!sk) {
        Error_ReportRuntime(notSkeleton, false);
        return;
    }
    (sk->*Op)(list);
    // The four name lists pass -1 as their final value, so their result is -1 whether or not the
    // list was filled; only the slot data handler changes it to 1.
    SetResultReal(result, done);
}

BUILTIN_FUNCTION(F_SkeletonAnimationList) {
    SpriteList<&CSkeletonSprite::AnimationNames>(result, args, "skeleton_animation_list: Sprite is not a Skeleton", -1);
}
BUILTIN_FUNCTION(F_SkeletonSkinList) {
    SpriteList<&CSkeletonSprite::SkinNames>(result, args, "skeleton_skin_list: Sprite is not a Skeleton", -1);
}
BUILTIN_FUNCTION(F_SkeletonBoneList) {
    SpriteList<&CSkeletonSprite::BoneNames>(result, args, "skeleton_bone_list: Sprite is not a Skeleton", -1);
}
BUILTIN_FUNCTION(F_SkeletonSlotList) {
    SpriteList<&CSkeletonSprite::SlotNames>(result, args, "skeleton_slot_list: Sprite is not a Skeleton", -1);
}
BUILTIN_FUNCTION(F_SkeletonSlotData) {
    SpriteList<&CSkeletonSprite::SlotData>(result, args, "skeleton_slot_map: Sprite is not a Skeleton", 1);
}

BUILTIN_FUNCTION(F_SkeletonSlotDataInstance) {
    SetResultReal(result, -1);
    const CSkeletonInstance* s = State(self);
    // The list is argument 0 here, not 1 as in the sprite-side handlers, because the skeleton
    // comes from the calling instance and no sprite is passed.
    const int32_t list = KXGI32(args, 0);
    if (!s || !ListExists(list)) return;
    CSkeletonSprite::SlotDataInstance(*s, list);
    SetResultReal(result, 1);
}

// ---- drawing ----

BUILTIN_FUNCTION(F_DrawSkeleton) {
    SetResultReal(result, -1);
    const int32_t index = KXGI32(args, 0);
    CSkeletonSprite* sk = SkeletonOf(index);
    if (!sk) return;
    // The calling instance is handed on only when it shows this very sprite; otherwise the draw
    // gets null, as it does when there is no caller.
    CInstance* instance = self && self->i_spriteindex == index ? self : nullptr;
    // The frame is read as an integer and only then made a float, so it carries no fraction, while
    // draw_skeleton_time passes argument 3 on as a float. The result stays -1 even after drawing.
    sk->DrawWith(ArgS(argc, args, 1), ArgS(argc, args, 2), static_cast<float>(KXGI32(args, 3)), KXGF(args, 4),
                 KXGF(args, 5), KXGF(args, 6), KXGF(args, 7), KXGF(args, 8), KXGU32(args, 9), KXGF(args, 10), instance);
}

BUILTIN_FUNCTION(F_DrawSkeletonTime) {
    SetResultReal(result, -1);
    CSkeletonSprite* sk = SkeletonOf(KXGI32(args, 0));
    if (!sk) return;
    sk->DrawTime(ArgS(argc, args, 1), ArgS(argc, args, 2), KXGF(args, 3), KXGF(args, 4), KXGF(args, 5), KXGF(args, 6),
                 KXGF(args, 7), KXGF(args, 8), KXGU32(args, 9), KXGF(args, 10));
}

// Declared with four arguments; the call may pass all eleven, and the ones
// not passed take the plain drawing values.
BUILTIN_FUNCTION(F_DrawSkeletonInstance) {
    SetResultReal(result, -1);
    const int32_t id = argc > 0 ? KXGI32(args, 0) : -1;
    const auto find = Loader_Services().instanceFindById;
    // The lookup is a service that may not be installed; an empty one is treated like an unknown
    // id and takes the same message path.
    CInstance* instance = find ? find(id) : nullptr;
    if (!instance) {
        Loader_DebugOutput("skeleton_draw_instance: could not find specified instance %d\n", id);
        return;
    }
    CSkeletonInstance* state = Skeleton_Get(instance);
    if (!state) {
        Loader_DebugOutput("skeleton_draw_instance: specified instance %d does not have skeleton data\n", id);
        return;
    }
    // The sprite is that of the instance found, not of the caller, so an instance that has state
    // but currently shows another kind of sprite draws nothing.
    CSkeletonSprite* sk = SkeletonOf(instance->i_spriteindex);
    if (!sk) return;
    // A call with only the four declared arguments gets 0, 0, 1, 1, 0, 0xFFFFFF and 1 for
    // arguments 4 to 10.
    sk->DrawInstanceWith(*state, ArgS(argc, args, 1), ArgS(argc, args, 2), SkeletonArgF(argc, args, 3, 0),
                         SkeletonArgF(argc, args, 4, 0), SkeletonArgF(argc, args, 5, 0), SkeletonArgF(argc, args, 6, 1),
                         SkeletonArgF(argc, args, 7, 1), SkeletonArgF(argc, args, 8, 0),
                         SkeletonArgU(argc, args, 9, 0xFFFFFF), SkeletonArgF(argc, args, 10, 1));
}

BUILTIN_FUNCTION(F_DrawSkeletonCollision) {
    SetResultReal(result, -1);
    CSkeletonSprite* sk = SkeletonOf(KXGI32(args, 0));
    if (!sk) return;
    sk->DrawCollision(ArgS(argc, args, 1), KXGF(args, 2), KXGF(args, 3), KXGF(args, 4), KXGF(args, 5), KXGF(args, 6),
                      KXGF(args, 7));
}

// Each row holds the script name, the handler and the declared argument count. Handlers that index
// args without testing argc depend on that many being passed, so a count must not drop below what
// its handler reads. Both spellings of colour share one handler.
constexpr BuiltinTableEntry kSkeletonHandlers[] = {
    {"skeleton_animation_set", F_SkeletonAnimationSet, 1},
    {"skeleton_animation_get", F_SkeletonAnimationGet, 0},
    {"skeleton_animation_mix", F_SkeletonAnimationMix, 3},
    {"skeleton_animation_set_ext", F_SkeletonAnimationSetExt, 2},
    {"skeleton_animation_get_ext", F_SkeletonAnimationGetExt, 1},
    {"skeleton_animation_get_duration", F_SkeletonAnimationGetDuration, 1},
    {"skeleton_animation_get_frames", F_SkeletonAnimationGetFrames, 1},
    {"skeleton_animation_clear", F_SkeletonAnimationClear, 1},
    {"skeleton_skin_set", F_SkeletonSkinSet, 2},
    {"skeleton_skin_get", F_SkeletonSkinGet, 2},
    {"skeleton_attachment_set", F_SkeletonAttachmentSet, 2},
    {"skeleton_attachment_get", F_SkeletonAttachmentGet, 2},
    {"skeleton_attachment_create", F_SkeletonAttachmentCreate, 8},
    {"skeleton_attachment_create_colour", F_SkeletonAttachmentCreateColour, 10},
    {"skeleton_attachment_create_color", F_SkeletonAttachmentCreateColour, 10},
    {"skeleton_collision_draw_set", F_SkeletonCollisionDrawSet, 1},
    {"skeleton_bone_data_get", F_SkeletonBoneDataGet, 2},
    {"skeleton_bone_data_set", F_SkeletonBoneDataSet, 2},
    {"skeleton_bone_state_get", F_SkeletonBoneStateGet, 2},
    {"skeleton_bone_state_set", F_SkeletonBoneStateSet, 2},
    {"draw_skeleton", F_DrawSkeleton, 11},
    {"draw_skeleton_time", F_DrawSkeletonTime, 11},
    {"draw_skeleton_instance", F_DrawSkeletonInstance, 4},
    {"draw_skeleton_collision", F_DrawSkeletonCollision, 9},
    {"skeleton_animation_list", F_SkeletonAnimationList, 2},
    {"skeleton_skin_list", F_SkeletonSkinList, 2},
    {"skeleton_bone_list", F_SkeletonBoneList, 2},
    {"skeleton_slot_list", F_SkeletonSlotList, 2},
    {"skeleton_slot_data", F_SkeletonSlotData, 2},
    {"skeleton_slot_data_instance", F_SkeletonSlotDataInstance, 1},
    {"skeleton_slot_colour_set", F_SkeletonSlotColourSet, 3},
    {"skeleton_slot_color_set", F_SkeletonSlotColourSet, 3},
    {"skeleton_slot_colour_get", F_SkeletonSlotColourGet, 1},
    {"skeleton_slot_color_get", F_SkeletonSlotColourGet, 1},
    {"skeleton_slot_alpha_get", F_SkeletonSlotAlphaGet, 1},
    {"skeleton_animation_get_frame", F_SkeletonAnimationGetFrame, 1},
    {"skeleton_animation_set_frame", F_SkeletonAnimationSetFrame, 2},
    {"skeleton_get_minmax", F_SkeletonGetMinMax, 0},
    {"skeleton_get_num_bounds", F_SkeletonGetNumBounds, 0},
    {"skeleton_get_bounds", F_SkeletonGetBounds, 1},
    {"skeleton_find_slot", F_SkeletonFindSlot, 3},
};

}  // namespace

// The span refers to a table with static storage, so it stays valid for the whole run and the
// receiver need not copy it.
std::span<const BuiltinTableEntry> Skeleton_GraphicHandlers() { return kSkeletonHandlers; }
