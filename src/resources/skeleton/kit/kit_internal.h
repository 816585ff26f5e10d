// Pieces the kit's files share and the engine never sees: the timelines an
// animation is made of, their curves, and the live constraints of a skeleton.
#pragma once

#include "resources/skeleton/kit/skeleton_kit.h"

#include <cmath>
#include <functional>
#include <string>

namespace skel {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegRad = kPi / 180.0f;
constexpr float kRadDeg = 180.0f / kPi;
inline float CosDeg(float d) { return std::cos(d * kDegRad); }
inline float SinDeg(float d) { return std::sin(d * kDegRad); }
// An angle in degrees brought into (-180, 180].
inline float WrapDegrees(float r) {
    r = std::fmod(r, 360.0f);
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    return r;
}

// The curve of one value between a key and the next: linear, held until the
// next key, or a cubic bezier from (0, 0) to (1, 1) through two control points.
struct Curve {
    enum Type : uint8_t { kLinear, kStepped, kBezier };
    Type type = kLinear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    float Apply(float percent) const;
};

enum class TimelineKind : int32_t {
    Rotate,
    Translate,
    Scale,
    Shear,
    Attachment,
    Color,
    TwoColor,
    Deform,
    Event,
    DrawOrder,
    Ik,
    Transform,
    PathPosition,
    PathSpacing,
    PathMix
};

class Timeline {
  public:
    Timeline(TimelineKind kind, int32_t target) : kind_(kind), target_(target) {}
    virtual ~Timeline() = default;
    // fromSetup: blend from the setup pose instead of the current one;
    // mixingOut: the timeline's animation is being mixed out.
    virtual void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events, float alpha,
                       bool fromSetup, bool mixingOut) const = 0;
    TimelineKind Kind() const { return kind_; }
    int32_t Target() const { return target_; }
    // Timelines that change the same property share an id.
    int64_t PropertyId() const { return (static_cast<int64_t>(kind_) << 40) | (propertyExtra_ << 20) | target_; }
    float LastTime() const { return times.empty() ? 0 : times.back(); }
    std::vector<float> times;

  protected:
    // Index of the key at or before time (time >= times[0]).
    size_t KeyBefore(float time) const;
    int64_t propertyExtra_ = 0;
    TimelineKind kind_;
    int32_t target_;  // bone, slot or constraint index
};

// Keys of `channels` values each with a curve per value after every key.
class CurveTimeline : public Timeline {
  public:
    CurveTimeline(TimelineKind kind, int32_t target, int32_t count) : Timeline(kind, target), channels(count) {}
    int32_t channels;
    std::vector<float> values;  // times.size() * channels
    std::vector<Curve> curves;  // one per value, for the span after each key
    bool wrapFirst = false;     // channel 0 is an angle that turns the short way
    // The values at time (time >= times[0]) into out[0..channels).
    void Sample(float time, float* out) const;
};

class BoneTimeline : public CurveTimeline {
  public:
    // axis: -1 keys x and y together; 0 or 1 keys only x or only y.
    BoneTimeline(TimelineKind kind, int32_t bone, int32_t keyedAxis = -1)
        : CurveTimeline(kind, bone, kind == TimelineKind::Rotate || keyedAxis >= 0 ? 1 : 2), axis(keyedAxis) {
        propertyExtra_ = axis + 1;
    }
    int32_t axis;
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events, float alpha,
               bool fromSetup, bool mixingOut) const override;
};

// The slot colour keyed as r, g, b, a (with the dark r, g, b after them when
// twoColor), or only r, g, b (keeping alpha), or only alpha.
class ColorTimeline : public CurveTimeline {
  public:
    enum Channels { kRgba, kRgb, kAlpha };
    ColorTimeline(TimelineKind kind, int32_t slot, Channels keyed = kRgba)
        : CurveTimeline(kind, slot, Count(kind, keyed)), light(keyed) {
        propertyExtra_ = light;
    }
    Channels light;
    static int32_t Count(TimelineKind kind, Channels light) {
        const int32_t n = light == kRgba ? 4 : light == kRgb ? 3 : 1;
        return kind == TimelineKind::TwoColor ? n + 3 : n;
    }
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events, float alpha,
               bool fromSetup, bool mixingOut) const override;
};

class AttachmentTimeline : public Timeline {
  public:
    explicit AttachmentTimeline(int32_t slot) : Timeline(TimelineKind::Attachment, slot) {}
    std::vector<std::string> names;
    std::vector<bool> hasName;  // false: the key clears the slot
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events, float alpha,
               bool fromSetup, bool mixingOut) const override;
};

// Per key the whole vertex array: absolute local vertices for plain
// attachments, offsets for weighted ones.
class DeformTimeline : public CurveTimeline {
  public:
    DeformTimeline(int32_t slot, const VertexAttachment* deformed)
        : CurveTimeline(TimelineKind::Deform, slot, 1), attachment(deformed) {
        propertyExtra_ = static_cast<int64_t>(std::hash<std::string>()(attachment->Name()) & 0xFFFFF);
    }
    const VertexAttachment* attachment;
    std::vector<std::vector<float>> frames;
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events, float alpha,
               bool fromSetup, bool mixingOut) const override;
};

class DrawOrderTimeline : public Timeline {
  public:
    DrawOrderTimeline() : Timeline(TimelineKind::DrawOrder, 0) {}
    std::vector<std::vector<int32_t>> orders;  // slot indices; empty: the setup order
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events, float alpha,
               bool fromSetup, bool mixingOut) const override;
};

class EventTimeline : public Timeline {
  public:
    EventTimeline() : Timeline(TimelineKind::Event, 0) {}
    std::vector<std::unique_ptr<Event>> events;
    // Fires the events keyed in (lastTime, time]; when lastTime > time the
    // animation looped, and the events after lastTime fire first.
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events, float alpha,
               bool fromSetup, bool mixingOut) const override;
};

// Values per key: mix, softness; bend direction, compress and stretch apart.
class IkTimeline : public CurveTimeline {
  public:
    explicit IkTimeline(int32_t constraint) : CurveTimeline(TimelineKind::Ik, constraint, 2) {}
    std::vector<int32_t> bendDirections;
    std::vector<bool> compress, stretch;
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events, float alpha,
               bool fromSetup, bool mixingOut) const override;
};

// Values per key: rotate, translate, scale and shear mixes.
class TransformTimeline : public CurveTimeline {
  public:
    explicit TransformTimeline(int32_t constraint) : CurveTimeline(TimelineKind::Transform, constraint, 4) {}
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events, float alpha,
               bool fromSetup, bool mixingOut) const override;
};

// A path constraint's position or spacing (one value per key), or its
// rotate and translate mixes (two).
class PathTimeline : public CurveTimeline {
  public:
    PathTimeline(TimelineKind kind, int32_t constraint)
        : CurveTimeline(kind, constraint, kind == TimelineKind::PathMix ? 2 : 1) {}
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events, float alpha,
               bool fromSetup, bool mixingOut) const override;
};

struct IkConstraint {
    const IkConstraintData* data;
    std::vector<Bone*> bones;
    Bone* target;
    int32_t bendDirection;
    bool compress, stretch;
    float mix, softness;
    void Apply(const Skeleton& skeleton);
};

struct TransformConstraint {
    const TransformConstraintData* data;
    std::vector<Bone*> bones;
    Bone* target;
    float rotateMix, translateMix, scaleMix, shearMix;
    void Apply(const Skeleton& skeleton);
};

struct PathConstraint {
    const PathConstraintData* data = nullptr;
    std::vector<Bone*> bones;
    Slot* target = nullptr;
    float position = 0, spacing = 0, rotateMix = 1, translateMix = 1;
    void Apply();

    // Room for one pose's sums, kept between poses so posing allocates
    // nothing once the sizes are known.
    std::vector<float> spaces_, positions_, world_, curves_, lengths_;
    float segments_[10] = {};
    const float* ComputeWorldPositions(const PathAttachment& path, size_t spacesCount, bool tangents,
                                       bool percentPosition, bool percentSpacing);
};

struct Skeleton::Constraints {
    std::vector<IkConstraint> ik;
    std::vector<TransformConstraint> transform;
    std::vector<PathConstraint> path;
    enum class Kind : uint8_t { Ik, Transform, Path };
    // In update order: the kind and its index in that kind's list.
    std::vector<std::pair<Kind, size_t>> order;
    void SetToSetupPose();
};

// A rotate timeline mixed in by alpha < 1 (at 1 it applies as usual). The
// mix turns the way it turned on its first frame (firstFrame) and keeps that
// direction, counting whole turns, when the difference later crosses 180
// degrees; rotation holds that state (total turn, last difference).
void ApplyRotateMix(const BoneTimeline& timeline, Skeleton& skeleton, float time, float alpha, bool fromSetup,
                    float* rotation, bool firstFrame);

// The skeleton's y scale as the world transform uses it (negated for y-down).
inline float EffectiveScaleY(const Skeleton& s) { return YDown() ? -s.scaleY : s.scaleY; }

}  // namespace skel
