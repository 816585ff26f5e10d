// The skeletal-animation kit: texture atlases, skeleton data read from the
// animation tool's JSON export, posed skeletons, animation state with mixing
// and events, skins, bounding polygons and clipping.
//
// The kit knows nothing of the engine: page textures are made and freed
// through an AtlasPageHost the caller supplies, and a page's texture is an
// opaque integer (the engine's texture id). Everything the kit makes is owned
// by the object that made it (atlas -> pages and regions, skeleton data ->
// bone/slot/skin/animation/event data, skeleton -> bones and slots); the
// caller owns the top-level objects through std::unique_ptr.
//
// Coordinates: the tool exports y up. SetYDown(true) (the engine's setting)
// flips every world transform so that y grows downwards, as on screen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace skel {

void SetYDown(bool yDown);
bool YDown();

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

// ---------------------------------------------------------------------------
// Atlas

enum class AtlasFilter : int32_t {
    Nearest,
    Linear,
    MipMap,
    MipMapNearestNearest,
    MipMapLinearNearest,
    MipMapNearestLinear,
    MipMapLinearLinear
};
enum class AtlasWrap : int32_t { MirroredRepeat, ClampToEdge, Repeat };

struct AtlasPage {
    std::string name;
    int32_t width = 0, height = 0;  // from the atlas text; the host may overwrite them
    AtlasFilter minFilter = AtlasFilter::Linear, magFilter = AtlasFilter::Linear;
    AtlasWrap uWrap = AtlasWrap::ClampToEdge, vWrap = AtlasWrap::ClampToEdge;
    bool premultipliedAlpha = false;
    int32_t texture = 0;  // the host's texture id; 0 when none was made
};

struct AtlasRegion {
    std::string name;
    AtlasPage* page = nullptr;
    int32_t x = 0, y = 0, width = 0, height = 0;  // on the page; a rotated region covers height x width
    float u = 0, v = 0, u2 = 0, v2 = 0;           // texture coordinates of that rectangle
    int32_t offsetX = 0, offsetY = 0;             // whitespace stripped on the left / bottom
    int32_t originalWidth = 0, originalHeight = 0;
    int32_t index = -1;
    int32_t degrees = 0;  // 0 or 90 ("rotate: true")
    bool rotate = false;
    std::vector<int32_t> splits, pads;
};

// Makes and frees page textures for an atlas. Load is called once per page
// the text declares, with the page and the page folder joined to its name.
struct AtlasPageHost {
    std::function<void(AtlasPage& page, const std::string& path)> load;
    std::function<void(AtlasPage& page)> unload;
};

class Atlas {
  public:
    // Parses atlas text (the packer's format: page blocks of name, size,
    // format, filter, repeat, then region blocks). nullptr with *error set
    // on malformed text. Pages are loaded through host.load as they are read.
    static std::unique_ptr<Atlas> Parse(std::string_view text, const std::string& pageFolder, AtlasPageHost host,
                                        std::string* error);
    // An atlas built by the caller (run-time attachments): one page, one
    // region; pages made this way are never handed to host.unload.
    static std::unique_ptr<Atlas> Single(const std::string& pageName, int32_t texture, int32_t pageWidth,
                                         int32_t pageHeight, const AtlasRegion& region);
    ~Atlas();  // calls host.unload for every page it loaded

    const std::vector<std::unique_ptr<AtlasPage>>& Pages() const { return pages_; }
    const std::vector<std::unique_ptr<AtlasRegion>>& Regions() const { return regions_; }
    AtlasRegion* FindRegion(std::string_view name) const;

  private:
    Atlas() = default;
    std::vector<std::unique_ptr<AtlasPage>> pages_;
    std::vector<std::unique_ptr<AtlasRegion>> regions_;
    AtlasPageHost host_;
    size_t loadedPages_ = 0;  // pages handed to host.load, in order
};

// ---------------------------------------------------------------------------
// Setup data

enum class TransformMode : int32_t { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };
enum class BlendMode : int32_t { Normal = 0, Additive = 1, Multiply = 2, Screen = 3 };

struct BoneData {
    int32_t index = 0;
    std::string name;
    BoneData* parent = nullptr;
    float length = 0, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    TransformMode transformMode = TransformMode::Normal;
};

struct SlotData {
    int32_t index = 0;
    std::string name;
    BoneData* boneData = nullptr;
    Color color;
    bool hasDarkColor = false;
    Color darkColor{0, 0, 0, 1};
    std::string attachmentName;  // setup attachment; empty for none
    BlendMode blendMode = BlendMode::Normal;
};

struct EventData {
    std::string name;
    int32_t intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    bool hasString = false;
};

struct Event {
    const EventData* data = nullptr;
    float time = 0;
    int32_t intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    bool hasString = false;
};

class Bone;
class Slot;
class Skeleton;

enum class AttachmentType : int32_t { Region, BoundingBox, Mesh, LinkedMesh, Path, Point, Clipping };

class Attachment {
  public:
    explicit Attachment(std::string name, AttachmentType type) : name_(std::move(name)), type_(type) {}
    virtual ~Attachment() = default;
    const std::string& Name() const { return name_; }
    AttachmentType Type() const { return type_; }

  private:
    std::string name_;
    AttachmentType type_;
};

class RegionAttachment : public Attachment {
  public:
    explicit RegionAttachment(std::string name) : Attachment(std::move(name), AttachmentType::Region) {}
    std::string path;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 32, height = 32;
    Color color;
    const AtlasRegion* region = nullptr;  // page texture through region->page
    float offset[8] = {};                 // local corners, set by UpdateOffset
    float uvs[8] = {};                    // corner texture coordinates, set by SetRegion

    // Computes the corner offsets from size, scale, rotation and the region's
    // stripped whitespace; call after changing any of them.
    void UpdateOffset();
    void SetRegion(const AtlasRegion* r);
    // Four world vertices (x, y pairs) into out[offset..offset + 8) with stride 2.
    void ComputeWorldVertices(const Bone& bone, float* out, int32_t offset, int32_t stride) const;
};

// Shared by meshes, bounding boxes, paths and clipping polygons: vertices are
// either plain (x, y per vertex, relative to the slot's bone; bones empty) or
// weighted: bones holds, per vertex, the bone count then that many bone
// indices, and vertices holds x, y, weight for each of those bones in turn.
class VertexAttachment : public Attachment {
  public:
    using Attachment::Attachment;
    std::vector<int32_t> bones;       // empty when the vertices are not weighted
    std::vector<float> vertices;      // as above
    int32_t worldVerticesLength = 0;  // floats of world vertices (2 per vertex)
    // World vertices start..start+count (floats) into out at offset, stride 2;
    // a slot's deform (from deform timelines) replaces the local vertices.
    void ComputeWorldVertices(const Slot& slot, int32_t start, int32_t count, float* out, int32_t offset,
                              int32_t stride) const;
};

class MeshAttachment : public VertexAttachment {
  public:
    explicit MeshAttachment(std::string name) : VertexAttachment(std::move(name), AttachmentType::Mesh) {}
    std::string path;
    Color color;
    const AtlasRegion* region = nullptr;
    std::vector<float> regionUVs;  // as exported (0..1 within the region)
    std::vector<float> uvs;        // on the page, set by UpdateUVs
    std::vector<uint16_t> triangles;
    int32_t hullLength = 0;
    float width = 0, height = 0;
    MeshAttachment* parentMesh = nullptr;  // linked meshes share the parent's geometry
    bool inheritDeform = true;             // a linked mesh follows its parent's deform keys
    void UpdateUVs();
};

class BoundingBoxAttachment : public VertexAttachment {
  public:
    explicit BoundingBoxAttachment(std::string name) : VertexAttachment(std::move(name), AttachmentType::BoundingBox) {}
};

class ClippingAttachment : public VertexAttachment {
  public:
    explicit ClippingAttachment(std::string name) : VertexAttachment(std::move(name), AttachmentType::Clipping) {}
    SlotData* endSlot = nullptr;  // clipping ends after this slot is drawn
};

class PointAttachment : public Attachment {
  public:
    explicit PointAttachment(std::string name) : Attachment(std::move(name), AttachmentType::Point) {}
    float x = 0, y = 0, rotation = 0;
};

class PathAttachment : public VertexAttachment {
  public:
    explicit PathAttachment(std::string name) : VertexAttachment(std::move(name), AttachmentType::Path) {}
    bool closed = false, constantSpeed = true;
    std::vector<float> lengths;
};

// Makes the attachments a skeleton description names; the atlas loader finds
// each region or mesh's image in an atlas by path (or name).
class AtlasAttachmentLoader {
  public:
    explicit AtlasAttachmentLoader(const Atlas* atlas) : atlas_(atlas) {}
    // nullptr with *error set when a region or mesh names an image the atlas lacks.
    std::unique_ptr<RegionAttachment> NewRegion(const std::string& name, const std::string& path,
                                                std::string* error) const;
    std::unique_ptr<MeshAttachment> NewMesh(const std::string& name, const std::string& path, std::string* error) const;
    const Atlas* GetAtlas() const { return atlas_; }

  private:
    const Atlas* atlas_;
};

class Skin {
  public:
    explicit Skin(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    // Takes ownership; replaces an attachment of the same slot and name.
    void SetAttachment(int32_t slotIndex, const std::string& name, std::unique_ptr<Attachment> attachment);
    Attachment* GetAttachment(int32_t slotIndex, std::string_view name) const;
    // Every (slot index, attachment name, attachment), in insertion order.
    struct Entry {
        int32_t slotIndex;
        std::string name;
        std::unique_ptr<Attachment> attachment;
    };
    const std::vector<Entry>& Entries() const { return entries_; }

  private:
    std::string name_;
    std::vector<Entry> entries_;
};

class Timeline;

class Animation {
  public:
    Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines, float duration);
    ~Animation();
    const std::string& Name() const { return name_; }
    float Duration() const { return duration_; }
    // Applies the animation at time, mixing with alpha into the current pose
    // (setup when from setup); events fired in (lastTime, time] go to events.
    void Apply(Skeleton& skeleton, float lastTime, float time, bool loop, std::vector<const Event*>* events,
               float alpha, bool fromSetup, bool mixingOut) const;
    const std::vector<std::unique_ptr<Timeline>>& Timelines() const { return timelines_; }

  private:
    std::string name_;
    std::vector<std::unique_ptr<Timeline>> timelines_;
    float duration_;
};

// Turns bones so that a chain's tip reaches the target: one bone aims at it,
// two bones bend (bendDirection 1 or -1) to reach it.
struct IkConstraintData {
    std::string name;
    int32_t order = 0;
    std::vector<BoneData*> bones;  // one or two, parent first
    BoneData* target = nullptr;
    int32_t bendDirection = 1;
    bool compress = false, stretch = false, uniform = false;
    float mix = 1, softness = 0;
};

// Moves bones towards a target bone's world transform by the four mixes.
struct TransformConstraintData {
    std::string name;
    int32_t order = 0;
    std::vector<BoneData*> bones;
    BoneData* target = nullptr;
    float rotateMix = 1, translateMix = 1, scaleMix = 1, shearMix = 1;
    float offsetRotation = 0, offsetX = 0, offsetY = 0, offsetScaleX = 0, offsetScaleY = 0, offsetShearY = 0;
    bool relative = false, local = false;
};

// Moves a chain of bones along the path attachment a slot shows: the first
// bone at a position along the path, the others spaced after it, each turned
// along the path (tangent), towards the next bone (chain), or also stretched
// to reach it (chain scale).
enum class PositionMode : int32_t { Fixed, Percent };
enum class SpacingMode : int32_t { Length, Fixed, Percent };
enum class RotateMode : int32_t { Tangent, Chain, ChainScale };
struct PathConstraintData {
    std::string name;
    int32_t order = 0;
    std::vector<BoneData*> bones;
    SlotData* target = nullptr;
    PositionMode positionMode = PositionMode::Percent;
    SpacingMode spacingMode = SpacingMode::Length;
    RotateMode rotateMode = RotateMode::Tangent;
    float offsetRotation = 0, position = 0, spacing = 0, rotateMix = 1, translateMix = 1;
};

class SkeletonData {
  public:
    std::string name, hash, version;
    float x = 0, y = 0, width = 0, height = 0, fps = 30;
    std::vector<std::unique_ptr<BoneData>> bones;  // parents before children
    std::vector<std::unique_ptr<SlotData>> slots;  // setup draw order
    std::vector<std::unique_ptr<Skin>> skins;
    Skin* defaultSkin = nullptr;  // the skin named "default", when there is one
    std::vector<std::unique_ptr<EventData>> events;
    std::vector<std::unique_ptr<Animation>> animations;
    std::vector<std::unique_ptr<IkConstraintData>> ikConstraints;
    std::vector<std::unique_ptr<TransformConstraintData>> transformConstraints;
    std::vector<std::unique_ptr<PathConstraintData>> pathConstraints;

    BoneData* FindBone(std::string_view name) const;
    SlotData* FindSlot(std::string_view name) const;
    int32_t FindSlotIndex(std::string_view name) const;  // -1 when absent
    Skin* FindSkin(std::string_view name) const;
    EventData* FindEvent(std::string_view name) const;
    Animation* FindAnimation(std::string_view name) const;
};

// Reads the tool's JSON export (skeleton, bones, slots, skins in both the
// object form and the array form, events, animations with bone, slot, deform,
// draw-order and event timelines). IK, transform and path constraints are
// read and applied with their timelines.
class SkeletonJson {
  public:
    explicit SkeletonJson(const Atlas* atlas) : loader_(atlas) {}
    float scale = 1;
    // nullptr on failure; Error() says why.
    std::unique_ptr<SkeletonData> ReadSkeletonData(std::string_view json);
    const std::string& Error() const { return error_; }

  private:
    AtlasAttachmentLoader loader_;
    std::string error_;
};

// ---------------------------------------------------------------------------
// Posed skeleton

class Bone {
  public:
    Bone(const BoneData& data, Skeleton& skeleton, Bone* parent);
    const BoneData& Data() const { return data_; }
    Skeleton& GetSkeleton() const { return skeleton_; }
    Bone* Parent() const { return parent_; }
    const std::vector<Bone*>& Children() const { return children_; }

    // Local pose (editable by game code between posing and the world transform).
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    // Applied local pose (what the world transform was computed from).
    float ax = 0, ay = 0, arotation = 0, ascaleX = 1, ascaleY = 1, ashearX = 0, ashearY = 0;
    // World transform: a b worldX / c d worldY.
    float a = 1, b = 0, worldX = 0, c = 0, d = 1, worldY = 0;

    void SetToSetupPose();
    void UpdateWorldTransform();
    void UpdateWorldTransformWith(float x, float y, float rotation, float scaleX, float scaleY, float shearX,
                                  float shearY);
    // Recomputes the applied local pose from the world transform (after a
    // constraint changed the world transform directly).
    void UpdateAppliedTransform();
    float WorldRotationX() const;
    float WorldRotationY() const;
    float WorldScaleX() const;
    float WorldScaleY() const;
    void WorldToLocal(float worldX, float worldY, float* localX, float* localY) const;
    void LocalToWorld(float localX, float localY, float* worldX, float* worldY) const;

  private:
    friend class Skeleton;
    const BoneData& data_;
    Skeleton& skeleton_;
    Bone* parent_;
    std::vector<Bone*> children_;
};

class Slot {
  public:
    Slot(const SlotData& data, Bone& bone);
    const SlotData& Data() const { return data_; }
    Bone& GetBone() const { return bone_; }
    Color color;
    bool hasDarkColor = false;
    Color darkColor{0, 0, 0, 1};
    std::vector<float> deform;  // vertex offsets from deform timelines; empty for none

    Attachment* GetAttachment() const { return attachment_; }
    // Sets the attachment (nullptr clears) and resets the deform when it changes.
    void SetAttachment(Attachment* attachment);
    void SetToSetupPose();

  private:
    const SlotData& data_;
    Bone& bone_;
    Attachment* attachment_ = nullptr;  // owned by a skin or by the caller (run-time attachments)
};

class Skeleton {
  public:
    explicit Skeleton(const SkeletonData& data);
    ~Skeleton();
    const SkeletonData& Data() const { return data_; }
    const std::vector<std::unique_ptr<Bone>>& Bones() const { return bones_; }
    const std::vector<std::unique_ptr<Slot>>& Slots() const { return slots_; }
    std::vector<Slot*>& DrawOrder() { return drawOrder_; }
    const std::vector<Slot*>& DrawOrder() const { return drawOrder_; }
    Bone* RootBone() const { return bones_.empty() ? nullptr : bones_.front().get(); }
    Bone* FindBone(std::string_view name) const;
    Slot* FindSlot(std::string_view name) const;
    int32_t FindSlotIndex(std::string_view name) const;

    Color color;
    float x = 0, y = 0, scaleX = 1, scaleY = 1;  // scale signs flip the whole skeleton
    // The live constraints (kit-internal: timelines and posing use them).
    struct Constraints;
    Constraints& GetConstraints() const { return *constraints_; }
    float time = 0;

    void UpdateWorldTransform();
    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    Skin* GetSkin() const { return skin_; }
    // nullptr clears the skin. Changing skins keeps the attachments of the
    // old skin's setup only where the new skin has one of the same name.
    void SetSkin(Skin* skin);
    bool SetSkinByName(std::string_view name);  // false for an unknown name
    // The skin's attachment, else the default skin's; nullptr when neither has one.
    Attachment* GetAttachment(int32_t slotIndex, std::string_view name) const;
    // false when the slot is unknown or no skin has the attachment.
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);

  private:
    const SkeletonData& data_;
    std::vector<std::unique_ptr<Bone>> bones_;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<Slot*> drawOrder_;
    Skin* skin_ = nullptr;
    std::unique_ptr<Constraints> constraints_;  // ik / transform / path, in update order
};

// ---------------------------------------------------------------------------
// Animation state

class AnimationStateData {
  public:
    explicit AnimationStateData(const SkeletonData& data) : data_(data) {}
    const SkeletonData& Data() const { return data_; }
    float defaultMix = 0;
    void SetMix(const Animation* from, const Animation* to, float duration);
    bool SetMixByName(std::string_view from, std::string_view to, float duration);  // false when either is unknown
    float GetMix(const Animation* from, const Animation* to) const;
    struct Mix {
        const Animation* from;
        const Animation* to;
        float duration;
    };
    const std::vector<Mix>& Mixes() const { return mixes_; }

  private:
    const SkeletonData& data_;
    std::vector<Mix> mixes_;
};

class AnimationState;

struct TrackEntry {
    const Animation* animation = nullptr;
    int32_t trackIndex = 0;
    bool loop = false;
    float delay = 0, trackTime = 0, trackLast = -1, nextTrackLast = -1, trackEnd = 0;
    float animationStart = 0, animationEnd = 0, animationLast = -1, nextAnimationLast = -1;
    float timeScale = 1, alpha = 1, mixTime = 0, mixDuration = 0;
    float eventThreshold = 0, attachmentThreshold = 0, drawOrderThreshold = 0;
    TrackEntry* mixingFrom = nullptr;  // owned by the state
    TrackEntry* next = nullptr;        // queued entry; owned by the state
    TrackEntry* mixingTo = nullptr;    // the entry this one is being mixed out into
    float interruptAlpha = 1;          // how far an interrupted mix had got
    // Per timeline of the animation, how it is mixed (set by the state).
    std::vector<int8_t> timelineMode;
    std::vector<TrackEntry*> timelineDipMix;
    // Per rotate timeline of the animation, while it is mixed: the total turn
    // so far and the last difference, so that a mix keeps turning the way it
    // started (two floats per timeline; empty until first mixed).
    std::vector<float> timelinesRotation;
    // Time within the animation (looped or clamped) for the track time.
    float AnimationTime() const;
};

// Notifications, in the order the state raises them while updating/applying.
enum class EventType : int32_t { Start = 0, Interrupt = 1, End = 2, Complete = 3, Dispose = 4, Event = 5 };

class AnimationState {
  public:
    explicit AnimationState(const AnimationStateData& data);
    ~AnimationState();
    const AnimationStateData& Data() const { return data_; }

    using Listener = std::function<void(AnimationState& state, EventType type, TrackEntry* entry, const Event* event)>;
    Listener listener;
    void* rendererObject = nullptr;  // the caller's back reference
    float timeScale = 1;

    void Update(float delta);
    // Poses the skeleton from every track; true when anything was applied.
    bool Apply(Skeleton& skeleton);

    TrackEntry* SetAnimation(int32_t track, const Animation* animation, bool loop);
    TrackEntry* SetAnimationByName(int32_t track, std::string_view name, bool loop);  // nullptr when unknown
    TrackEntry* AddAnimation(int32_t track, const Animation* animation, bool loop, float delay);
    void ClearTrack(int32_t track);
    void ClearTracks();
    TrackEntry* GetCurrent(int32_t track) const;
    int32_t TrackCount() const { return static_cast<int32_t>(tracks_.size()); }

  private:
    struct Impl;
    const AnimationStateData& data_;
    std::vector<TrackEntry*> tracks_;  // entries owned by impl_
    std::unique_ptr<Impl> impl_;
};

// ---------------------------------------------------------------------------
// Bounds and clipping

class SkeletonBounds {
  public:
    // Gathers the world polygons of every bounding-box attachment the
    // skeleton's slots hold; with updateAabb also their combined box.
    void Update(const Skeleton& skeleton, bool updateAabb);
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    struct Polygon {
        const BoundingBoxAttachment* box;
        std::vector<float> vertices;  // x, y pairs in world space
    };
    const std::vector<Polygon>& Polygons() const { return polygons_; }

    bool AabbContainsPoint(float x, float y) const;
    bool AabbIntersectsSegment(float x1, float y1, float x2, float y2) const;
    // The first polygon containing the point / crossed by the segment, or nullptr.
    const Polygon* ContainsPoint(float x, float y) const;
    const Polygon* IntersectsSegment(float x1, float y1, float x2, float y2) const;
    static bool PolygonContainsPoint(const std::vector<float>& polygon, float x, float y);
    static bool PolygonIntersectsSegment(const std::vector<float>& polygon, float x1, float y1, float x2, float y2);

  private:
    std::vector<Polygon> polygons_;
};

// Clips triangles against a clipping attachment's polygon (concave polygons
// are split into convex parts first).
class SkeletonClipping {
  public:
    // Starts clipping with the attachment as seen through the slot's bone.
    void ClipStart(const Slot& slot, const ClippingAttachment& clip);
    // Ends clipping when slot is the clip's end slot.
    void ClipEnd(const Slot& slot);
    // Ends clipping unconditionally.
    void ClipEnd();
    bool IsClipping() const;
    // vertices: x, y pairs; uvs: u, v pairs (same count); triangles: indices.
    void ClipTriangles(const float* vertices, const uint16_t* triangles, size_t triangleIndexCount, const float* uvs);
    const std::vector<float>& ClippedVertices() const { return clippedVertices_; }
    const std::vector<float>& ClippedUVs() const { return clippedUVs_; }
    const std::vector<uint16_t>& ClippedTriangles() const { return clippedTriangles_; }

  private:
    const ClippingAttachment* clip_ = nullptr;
    std::vector<std::vector<float>> convexPolygons_;
    std::vector<float> clippedVertices_, clippedUVs_;
    std::vector<uint16_t> clippedTriangles_;
};

}  // namespace skel
