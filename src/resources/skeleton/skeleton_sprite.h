// Skeleton sprites: the skeleton data a sprite of kind 2 carries (atlas and
// skeleton description, loaded once per sprite) and the per-instance state
// (pose, animation state, bounds, attachments made at run time), posing by
// frame, animation events, and drawing through the vertex batch.
//
// The skeletal-animation kit (kit/skeleton_kit.h) does the posing, mixing,
// bounds and clipping; this wrapper supplies its page textures, turns frame
// numbers into animation time and delivers the animation events to the game.
//
// Main thread only. The bone-map operations and the destruction of the
// animation-event map hold the data-structure lock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host_table.h"
#include "resources/skeleton/kit/skeleton_kit.h"
#include "resources/skeleton/skeleton_record.h"

class CInstance;
class CSprite;
class CSkeletonSprite;

// What the skeletons need of the room runtime; the world installs it.
// clang-format off
#define DRAVIK_SKELETON_HOST_ENTRIES(ENTRY)             \
    /* The current room's speed (30 without a room). */ \
    ENTRY(roomSpeed, double (*)())                      \
    /* The game's frame rate. */                        \
    ENTRY(gameSpeed, double (*)())                      \
    /* Sets the event_data built-in variable. */        \
    ENTRY(setEventData, void (*)(int32_t mapId))
// clang-format on
struct SkeletonHost {
    DRAVIK_SKELETON_HOST_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "SkeletonHost.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(SkeletonHost, DRAVIK_SKELETON_HOST_ENTRIES)
};
SkeletonHost& Skeleton_Host();

class CSkeletonInstance {
  public:
    explicit CSkeletonInstance(const CSkeletonSprite* sprite);
    ~CSkeletonInstance();
    CSkeletonInstance(const CSkeletonInstance&) = delete;
    CSkeletonInstance& operator=(const CSkeletonInstance&) = delete;

    void Init(const skel::SkeletonData* data);
    void CopyFrom(const CSkeletonInstance& other);

    // ---- animation ----
    // A null name means the first animation of the data.
    void SetAnimation(const char* name);
    void SetAnimationOnTrack(const char* name, int32_t track);
    void ClearTrack(int32_t track);
    void SetMix(const char* from, const char* to, float duration);
    std::string GetAnimationName(int32_t track) const;
    float GetAnimationFrames(const CSprite* sprite, int32_t track) const;
    float GetFrame(int32_t track) const;
    void SetFrame(int32_t track, float frame);
    float AnimationDuration(const char* name) const;
    float AnimationFrames(const char* name) const;

    // ---- skins, slots, attachments ----
    void SetSkin(const char* name);
    std::string GetSkinName() const;
    std::string GetSlotAttachmentName(const char* slot) const;
    void SetAttachment(const char* slot, const char* attachment, bool runtimeOnly);
    bool FindAttachment(const char* slot, const char* name) const;
    int32_t GetSlotColour(const char* slot) const;
    void SetSlotColour(const char* slot, uint32_t bgr);
    float GetSlotAlpha(const char* slot) const;
    void SetSlotAlpha(const char* slot, float alpha);

    // ---- bones (maps are data-structure ids; false for an unknown bone or map) ----
    bool BoneDataGet(const char* bone, int32_t map) const;
    bool BoneDataSet(const char* bone, int32_t map);
    bool BoneStateGet(const char* bone, int32_t map) const;
    bool BoneStateSet(const char* bone, int32_t map);

    // ---- posing ----
    void Pose(float frame, float x, float y, float xscale, float yscale, float angle, CInstance* instance,
              const CSprite* sprite);
    void PoseByTime(float time, float x, float y, float xscale, float yscale, float angle);

    // ---- bounds, collisions, run-time attachments (skeleton_collision.cpp) ----
    int32_t GetNumBounds();
    bool GetBounds(int32_t n, std::string* name, int32_t* points, std::vector<float>* vertices);
    bool GetMinMax(float box[4]);
    bool GetBoundingBox(float frame, float x, float y, float xscale, float yscale, float angle, int32_t box[4]);
    bool PointCollision(float frame, float x, float y, float xscale, float yscale, float angle, float px, float py);
    bool LineCollision(float frame, float x, float y, float xscale, float yscale, float angle, float x1, float y1,
                       float x2, float y2);
    bool RectangleCollision(float frame, float x, float y, float xscale, float yscale, float angle, float x1, float y1,
                            float x2, float y2);
    bool EllipseCollision(float frame, float x, float y, float xscale, float yscale, float angle, int32_t l, int32_t t,
                          int32_t r, int32_t b);
    bool SkeletonCollision(float frame, float x, float y, float xscale, float yscale, float angle,
                           CSkeletonInstance& other, float oframe, float ox, float oy, float oxscale, float oyscale,
                           float oangle);
    bool SpriteCollision(float frame, float x, float y, float xscale, float yscale, float angle, CSprite* other,
                         int32_t oframe, float ox, float oy, float oxscale, float oyscale, float oangle);
    bool CreateAttachmentFromSprite(const char* name, CSprite* sprite, int32_t frame, float xo, float yo, float xscale,
                                    float yscale, float rotation, uint32_t colour, float alpha);

    // ---- fields ----
    float lastFrame = 0;
    int32_t direction = 0;
    bool drawCollision = false;
    bool poseDirty = false;
    // Track 0's time as posing sums it, in double: float steps of a frame's
    // length would drift, and an event on a frame boundary would fire a
    // frame late.
    double summedTrackTime = 0;
    float baseXScale = 1, baseYScale = 1;
    struct RuntimeAttachment {
        std::unique_ptr<skel::Atlas> atlas;
        std::unique_ptr<skel::RegionAttachment> attachment;
        std::string name;
    };
    std::vector<RuntimeAttachment> runtime;
    std::unique_ptr<skel::Skeleton> skeleton;
    std::unique_ptr<skel::SkeletonBounds> bounds;
    const skel::Animation* currentAnimation = nullptr;
    std::unique_ptr<skel::AnimationStateData> stateData;
    std::unique_ptr<skel::AnimationState> state;
    const skel::SkeletonData* data = nullptr;

  private:
    void FreeState();
    skel::Attachment* RuntimeAttachmentNamed(std::string_view name) const;
    // Frames per second of GetFrame and friends: the room speed in games
    // without the version-2 flag, else the game speed.
    static float PlayRate();
    // Advances the animation state by the given seconds of track 0.
    void AdvanceTrackTime(double seconds);
};

class CSkeletonSprite {
  public:
    CSkeletonSprite() = default;
    ~CSkeletonSprite();
    CSkeletonSprite(const CSkeletonSprite&) = delete;
    CSkeletonSprite& operator=(const CSkeletonSprite&) = delete;

    // From a data-file record (either page form); false with the kit's
    // error reported through Spine_ErrorSink.
    bool LoadFromRecord(const SkeletonRecord& record);
    // From a ".json" path (its ".atlas" and pages beside it).
    bool LoadFromPath(const std::string& path);
    bool LoadFromFiles(const std::string& name, const std::string& folder);

    bool IsValid() const { return reader_ && data_ && atlas_; }
    const skel::SkeletonData* Data() const { return data_.get(); }
    int32_t GetPageCount() const;
    int32_t GetPageTexture(int32_t n) const;

    // ---- drawing (skeleton_draw.cpp) ----
    void Draw(float frame, float x, float y, float xscale, float yscale, float angle, uint32_t colour, float alpha);
    void DrawWith(const char* animation, const char* skin, float frame, float x, float y, float xscale, float yscale,
                  float angle, uint32_t colour, float alpha, CInstance* instance);
    void DrawTime(const char* animation, const char* skin, float time, float x, float y, float xscale, float yscale,
                  float angle, uint32_t colour, float alpha);
    void DrawInstanceWith(const CSkeletonInstance& source, const char* animation, const char* skin, float frame,
                          float x, float y, float xscale, float yscale, float angle, uint32_t colour, float alpha);
    void DrawCollision(const char* animation, float frame, float x, float y, float xscale, float yscale, float angle);
    void DrawSkeleton(const skel::Skeleton& skeleton, uint32_t colour, float alpha);
    static void DrawBounds(const skel::SkeletonBounds& bounds);

    // ---- slot search (skeleton_collision.cpp) ----
    void FindSlots(CInstance* instance, const char* animation, const char* skin, float frame, float x, float y,
                   float xscale, float yscale, float angle, float px, float py, int32_t list);

    // ---- lists into a ds_list ----
    void AnimationNames(int32_t list) const;
    void BoneNames(int32_t list) const;
    void SkinNames(int32_t list) const;
    void SlotNames(int32_t list) const;
    void SlotData(int32_t list) const;
    static void SlotDataInstance(const CSkeletonInstance& state, int32_t list);

  private:
    std::unique_ptr<skel::Atlas> atlas_;
    std::unique_ptr<skel::SkeletonJson> reader_;
    std::unique_ptr<skel::SkeletonData> data_;
    std::unique_ptr<skel::SkeletonClipping> clipper_;
};

// The instance whose skeleton is being posed or drawn (null otherwise).
// Shut-down: skeleton drawing keeps nothing of this run's shaders.
void Skeleton_ResetDrawState();
CInstance* Skeleton_CurrentInstance();
void Skeleton_SetCurrentInstance(CInstance* instance);
// Makes an instance the current skeleton instance while it is drawn or
// posed, and puts the previous one back afterwards.
class SkeletonInstanceScope {
  public:
    explicit SkeletonInstanceScope(CInstance* instance) : previous_(Skeleton_CurrentInstance()) {
        Skeleton_SetCurrentInstance(instance);
    }
    ~SkeletonInstanceScope() { Skeleton_SetCurrentInstance(previous_); }
    SkeletonInstanceScope(const SkeletonInstanceScope&) = delete;
    SkeletonInstanceScope& operator=(const SkeletonInstanceScope&) = delete;

  private:
    CInstance* previous_;
};
// The instance's skeleton state, made on first need; null when its sprite
// is not a skeleton sprite with valid data.
CSkeletonInstance* Skeleton_Get(CInstance* instance);
// The values layer's collision hooks: the posed skeleton's box and the
// precise shape tests against its bounding polygons.
bool Skeleton_InstanceBox(CInstance* instance, int32_t* box);
bool Skeleton_InstancePreciseShape(CInstance* instance, int32_t shape, const float* coords);
// The precise test of a skeleton instance against another instance (the
// values layer's host entry; the boxes already overlap).
bool Skeleton_InstancePreciseInstance(CInstance* skeleton, CInstance* other);
// The frame count of the animation on track 0 of the instance's skeleton
// (image_number of a skeleton sprite); false when its sprite is not one.
bool Skeleton_FrameCount(CInstance* instance, float* frames);
// Frees an instance's skeleton state (the values layer's destructor hook).
void Skeleton_FreeInstanceState(CInstance* instance);
void Skeleton_ScaleInstanceFrame(CInstance* instance, float ratio);
