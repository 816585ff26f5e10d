// Animations and their timelines: keyed values sampled at a time and mixed
// into the skeleton's pose by an alpha, from the setup pose or the current one.
#include <algorithm>
#include <limits>

#include "resources/skeleton/kit/kit_internal.h"

namespace skel {

// Turns the share of time passed between two keys into the share of the value change. A stepped
// curve gives 0, which holds the earlier key until the next one is reached. For example, control
// points (1/3, 0) and (2/3, 1) make x equal to t, so percent 0.25 gives 0.15625.
float Curve::Apply(float percent) const {
    if (type == kLinear) return percent;
    if (type == kStepped) return 0;
    if (percent <= 0) return 0;
    if (percent >= 1) return 1;
    // Find the bezier parameter whose x is the percent; x is monotonic for
    // control points with x in [0, 1], which the readers guarantee.
    auto at = [](float p1, float p2, float t) {
        const float mt = 1 - t;
        // A cubic bezier from 0 to 1: the start point's term is zero and drops out, and the end
        // point contributes t cubed.
        return 3 * mt * mt * t * p1 + 3 * mt * t * t * p2 + t * t * t;
    };
    float lo = 0, hi = 1, t = percent;
    // Each pass halves the interval, so 24 passes narrow it to about 0.00000006, near the
    // precision of a float at 1.
    for (int i = 0; i < 24; ++i) {
        t = (lo + hi) / 2;
        if (at(cx1, cx2, t) < percent)
            lo = t;
        else
            hi = t;
    }
    return at(cy1, cy2, (lo + hi) / 2);
}

// Times must be in ascending order. With keys at 0, 1 and 2, time 1 gives key 1 and time 1.9 does
// too. A time before the first key also gives 0, so callers compare with times[0] first.
size_t Timeline::KeyBefore(float time) const {
    // The last key whose time is <= time.
    const auto it = std::upper_bound(times.begin(), times.end(), time);
    return it == times.begin() ? 0 : static_cast<size_t>(it - times.begin()) - 1;
}

// Writes one float per channel to out. Values and curves lie flat, key by key: channel c of key k
// is at k * channels + c. There must be at least one key.
void CurveTimeline::Sample(float time, float* out) const {
    const size_t ch = static_cast<size_t>(channels);
    const size_t k = KeyBefore(time);
    const float* v0 = &values[k * ch];
    // At or after the last key its values are held, as there is no next key to blend with.
    if (k + 1 >= times.size()) {
        std::copy(v0, v0 + ch, out);
        return;
    }
    const float* v1 = &values[(k + 1) * ch];
    const float span = times[k + 1] - times[k];
    const float percent = span > 0 ? (time - times[k]) / span : 1;
    for (size_t c = 0; c < ch; ++c) {
        const float y = curves[k * ch + c].Apply(percent);
        float delta = v1[c] - v0[c];
        // Only the first channel can be an angle that wraps: from 170 to -170 the step becomes 20
        // degrees instead of -340.
        if (c == 0 && wrapFirst) delta = WrapDegrees(delta);
        out[c] = v0[c] + delta * y;
    }
}

// With fromSetup the result is built from the setup pose and replaces what the bone held; without
// it the bone's present value moves towards the keyed one by alpha, which lets animations be
// layered.
void BoneTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*, float alpha, bool fromSetup,
                         bool) const {
    Bone& bone = *skeleton.Bones()[static_cast<size_t>(target_)];
    const BoneData& data = bone.Data();
    if (times.empty()) return;
    if (kind_ == TimelineKind::Rotate) {
        if (time < times[0]) {
            // Before the first key the property eases back to the setup pose.
            if (fromSetup) bone.rotation += WrapDegrees(data.rotation - bone.rotation) * alpha;
            return;
        }
        float r;
        Sample(time, &r);
        // Keys are offsets from the setup rotation. With setup 10, key 30 and alpha 0.5, the
        // result from setup is 10 + 15 = 25; from a current rotation of 20 it goes half way to 40,
        // giving 30.
        if (fromSetup)
            bone.rotation = data.rotation + r * alpha;
        else
            bone.rotation += WrapDegrees(data.rotation + r - bone.rotation) * alpha;
        return;
    }
    float *px, *py;
    float sx, sy;  // setup values
    switch (kind_) {
        case TimelineKind::Translate:
            px = &bone.x, py = &bone.y, sx = data.x, sy = data.y;
            break;
        case TimelineKind::Scale:
            px = &bone.scaleX, py = &bone.scaleY, sx = data.scaleX, sy = data.scaleY;
            break;
        default:
            px = &bone.shearX, py = &bone.shearY, sx = data.shearX, sy = data.shearY;
            break;
    }
    float* targets[2] = {px, py};
    const float setup[2] = {sx, sy};
    // A negative axis means the timeline keys both x and y; 0 or 1 means just that one.
    const int32_t first = axis < 0 ? 0 : axis, last = axis < 0 ? 1 : axis;
    if (time < times[0]) {
        // Without fromSetup the bone keeps what earlier animations gave it until the first key is
        // reached.
        if (!fromSetup) return;
        for (int32_t i = first; i <= last; ++i) *targets[i] += (setup[i] - *targets[i]) * alpha;
        return;
    }
    float v[2] = {0, 0};
    Sample(time, v);
    for (int32_t i = first; i <= last; ++i) {
        // A timeline for one axis has a single channel, so its value is in v[0] even when i is 1.
        const float value = v[i - first];
        // Scale keys multiply the setup scale; the others add to the setup value.
        const float target = kind_ == TimelineKind::Scale ? value * setup[i] : setup[i] + value;
        // With setup scale 2, key 1.5 and alpha 0.5, the target is 3 and the result from setup is
        // 2.5. For a position with setup 10 and key 5, the target is 15.
        const float base = fromSetup ? setup[i] : *targets[i];
        *targets[i] = base + (target - base) * alpha;
    }
}

namespace {
// An angle in degrees brought into [-180, 180).
double NearestTurn(double r) { return r - std::floor(r / 360 + 0.5) * 360; }
float Signum(float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; }
}  // namespace

// Mixes a rotation while remembering which way round it was going, so the bone does not flip when
// the difference between the two poses passes 180 degrees. The caller keeps two floats per
// timeline between frames: rotation[0] is the accumulated difference, whole turns included, and
// rotation[1] is the last frame's wrapped difference.
void ApplyRotateMix(const BoneTimeline& timeline, Skeleton& skeleton, float time, float alpha, bool fromSetup,
                    float* rotation, bool firstFrame) {
    // Needed because the zero-difference case below reads the total even on the first frame. The
    // second float is not read then.
    if (firstFrame) rotation[0] = 0;
    // At full alpha the keyed rotation is reached whichever way the mix turns, so no direction has
    // to be remembered.
    if (alpha == 1) {
        timeline.Apply(skeleton, 0, time, nullptr, 1, fromSetup, false);
        return;
    }
    if (timeline.times.empty()) return;
    Bone& bone = *skeleton.Bones()[static_cast<size_t>(timeline.Target())];
    const BoneData& data = bone.Data();
    float r1, r2;
    if (time < timeline.times[0]) {
        if (!fromSetup) return;
        r1 = bone.rotation;
        r2 = data.rotation;
    } else {
        float r;
        timeline.Sample(time, &r);
        // r1 is the rotation mixed from and r2 the one mixed to; the bone ends at r1 plus alpha
        // times the way between them.
        r1 = fromSetup ? data.rotation : bone.rotation;
        r2 = data.rotation + r;
    }
    float total;
    const float diff = static_cast<float>(NearestTurn(r2 - r1));
    if (diff == 0) {
        // A zero difference has no direction, so the total collected so far stays in use, with its
        // whole turns.
        total = rotation[0];
    } else {
        float lastTotal = 0, lastDiff = diff;
        if (!firstFrame) {
            lastTotal = rotation[0];
            lastDiff = rotation[1];
        }
        const bool current = diff > 0;
        // The direction kept so far is the sign of the accumulated total; zero counts as positive.
        bool dir = lastTotal >= 0;
        // The difference crossed zero (not 180): the mix follows it; a cross
        // after a whole turn counts as a loop.
        if (Signum(lastDiff) != Signum(diff) && std::fabs(lastDiff) <= 90) {
            // Past half a turn, a zero crossing completes the turn. With a total of 355 and a
            // difference going from -5 to 3, the total is raised to 715, and the lines below make
            // it 3 + 715 - 355 = 363.
            if (std::fabs(lastTotal) > 180) lastTotal += 360 * Signum(lastTotal);
            dir = current;
        }
        // Keeps the whole turns of the old total and puts the new difference on top. When the
        // difference goes from 170 to -170, the kept direction is still positive, so -170 + 360
        // gives 190. At alpha 0.5 the offset then moves from 85 to 95 instead of jumping to -85.
        total = diff + lastTotal - std::fmod(lastTotal, 360.0f);
        // On a first frame the old total is 0 and so is its sign, so a negative difference such as
        // -30 stays as it is.
        if (dir != current) total += 360 * Signum(lastTotal);
        rotation[0] = total;
    }
    rotation[1] = diff;
    bone.rotation = static_cast<float>(NearestTurn(r1 + total * alpha));
}

void ColorTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*, float alpha,
                          bool fromSetup, bool) const {
    Slot& slot = *skeleton.Slots()[static_cast<size_t>(target_)];
    const SlotData& data = slot.Data();
    if (times.empty()) return;
    // Without fromSetup the slot keeps its present colour until the first key.
    if (time < times[0] && !fromSetup) return;
    // Full values: r, g, b, a, dark r, g, b; the keyed ones come from the keys.
    float full[7] = {data.color.r,     data.color.g,     data.color.b,    data.color.a,
                     data.darkColor.r, data.darkColor.g, data.darkColor.b};
    if (time >= times[0]) {
        // Seven is the widest key: four light channels and three dark ones.
        float v[7];
        Sample(time, v);
        size_t k = 0;
        if (light == kAlpha) {
            full[3] = v[k++];
        } else {
            // Keys store just the channels the timeline has, closely packed; k ends at the first
            // dark channel whichever light layout was read.
            for (int c = 0; c < (light == kRgba ? 4 : 3); ++c) full[c] = v[k++];
        }
        if (kind_ == TimelineKind::TwoColor)
            for (int c = 4; c < 7; ++c) full[c] = v[k++];
    }
    // Before the first key with fromSetup, both base and full hold the setup colour, so the slot
    // gets exactly that colour whatever alpha is.
    const Color base = fromSetup ? data.color : slot.color;
    // Channels that are not keyed are left alone, so separate colour and alpha timelines can drive
    // one slot.
    const bool keyRgb = light != kAlpha, keyAlpha = light != kRgb;
    if (keyRgb) {
        slot.color.r = base.r + (full[0] - base.r) * alpha;
        slot.color.g = base.g + (full[1] - base.g) * alpha;
        slot.color.b = base.b + (full[2] - base.b) * alpha;
    }
    if (keyAlpha) slot.color.a = base.a + (full[3] - base.a) * alpha;
    if (kind_ == TimelineKind::TwoColor) {
        const Color dark = fromSetup ? data.darkColor : slot.darkColor;
        slot.hasDarkColor = true;
        slot.darkColor = {dark.r + (full[4] - dark.r) * alpha, dark.g + (full[5] - dark.g) * alpha,
                          dark.b + (full[6] - dark.b) * alpha, 1};
    }
}

namespace {
// A null or empty name clears the slot.
void SetAttachmentByName(Skeleton& skeleton, Slot& slot, int32_t slotIndex, const std::string* name) {
    slot.SetAttachment(name && !name->empty() ? skeleton.GetAttachment(slotIndex, *name) : nullptr);
}
}  // namespace

void AttachmentTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*, float, bool fromSetup,
                               bool mixingOut) const {
    Slot& slot = *skeleton.Slots()[static_cast<size_t>(target_)];
    // An attachment cannot be blended, so alpha plays no part. Mixing out from the setup pose
    // shows the setup attachment at once; mixing out without fromSetup still follows the keys.
    if ((mixingOut && fromSetup) || times.empty() || time < times[0]) {
        if (fromSetup) SetAttachmentByName(skeleton, slot, target_, &slot.Data().attachmentName);
        return;
    }
    const size_t k = KeyBefore(time);
    // A key without a name hides the slot's attachment.
    SetAttachmentByName(skeleton, slot, target_, hasName[k] ? &names[k] : nullptr);
}

void DeformTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*, float alpha,
                           bool fromSetup, bool) const {
    Slot& slot = *skeleton.Slots()[static_cast<size_t>(target_)];
    const Attachment* current = slot.GetAttachment();
    // Keys are made for one attachment's vertices, so nothing happens while the slot shows nothing
    // or an unrelated attachment.
    if (!current || times.empty()) return;
    // A linked mesh follows its parent's deform keys.
    const bool matches =
        current == attachment || (current->Type() == AttachmentType::Mesh &&
                                  static_cast<const MeshAttachment*>(current)->parentMesh == attachment &&
                                  static_cast<const MeshAttachment*>(current)->inheritDeform);
    if (!matches) return;
    // The first frame sets the number of floats, and every other frame must have as many, as they
    // are read by the same index.
    const size_t count = frames[0].size();
    std::vector<float>& deform = slot.deform;
    // The deform's rest state: the setup vertices for plain attachments,
    // zero offsets for weighted ones.
    auto rest = [&](size_t i) {
        return attachment->bones.empty() && i < attachment->vertices.size() ? attachment->vertices[i] : 0.0f;
    };
    // A buffer of another size does not fit these keys, so it is rebuilt from the rest state
    // before anything is blended with it.
    if (deform.size() != count) {
        deform.resize(count);
        for (size_t i = 0; i < count; ++i) deform[i] = rest(i);
    }
    if (time < times[0]) {
        if (fromSetup)
            for (size_t i = 0; i < count; ++i) deform[i] += (rest(i) - deform[i]) * alpha;
        return;
    }
    const size_t k = KeyBefore(time);
    const std::vector<float>& a = frames[k];
    // After the last key b stays equal to a, so the final frame is held.
    float percent = 0;
    const std::vector<float>* b = &a;
    if (k + 1 < times.size()) {
        const float span = times[k + 1] - times[k];
        percent = curves[k].Apply(span > 0 ? (time - times[k]) / span : 1);
        b = &frames[k + 1];
    }
    for (size_t i = 0; i < count; ++i) {
        const float target = a[i] + ((*b)[i] - a[i]) * percent;
        // With frames at 10 and 20, percent 0.5 gives a target of 15; from a rest value of 5 at
        // alpha 0.5 the vertex gets 10.
        const float base = fromSetup ? rest(i) : deform[i];
        deform[i] = base + (target - base) * alpha;
    }
}

void DrawOrderTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*, float, bool fromSetup,
                              bool mixingOut) const {
    std::vector<Slot*>& drawOrder = skeleton.DrawOrder();
    const auto& slots = skeleton.Slots();
    // The slot list itself stays in setup order; only the list of pointers to it is rebuilt.
    auto setup = [&]() {
        drawOrder.clear();
        for (const auto& s : slots) drawOrder.push_back(s.get());
    };
    if ((mixingOut && fromSetup) || times.empty() || time < times[0]) {
        if (fromSetup) setup();
        return;
    }
    const std::vector<int32_t>& order = orders[KeyBefore(time)];
    // An empty order stands for the setup order, so such a key needs no list of indexes.
    if (order.empty()) {
        setup();
        return;
    }
    drawOrder.clear();
    for (int32_t index : order) drawOrder.push_back(slots[static_cast<size_t>(index)].get());
}

// Collects the events after lastTime up to and including time, so an event on a frame boundary
// does not fire in both frames. The pointers put in fired still belong to this timeline.
void EventTimeline::Apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* fired, float alpha,
                          bool fromSetup, bool mixingOut) const {
    if (!fired || times.empty()) return;
    if (lastTime > time) {
        // Looped: the events after the last time fire first, then the ones
        // from the start up to time.
        Apply(skeleton, lastTime, std::numeric_limits<float>::max(), fired, alpha, fromSetup, mixingOut);
        // Lies before a key at time 0, so that event fires again after the loop. With keys at 0,
        // 0.5 and 1, going from 0.9 to 0.2 fires the one at 1 and then the one at 0.
        lastTime = -1;
    } else if (lastTime >= times.back()) {
        return;
    }
    if (time < times[0]) return;
    size_t k;
    if (lastTime < times[0]) {
        k = 0;
    } else {
        // The first key after lastTime.
        k = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), lastTime) - times.begin());
    }
    for (; k < times.size() && time >= times[k]; ++k) fired->push_back(events[k].get());
}

// Channel 0 is the mix and channel 1 the softness, both blended by alpha. Bend direction, compress
// and stretch cannot be blended and are switched whole.
void IkTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*, float alpha, bool fromSetup,
                       bool mixingOut) const {
    IkConstraint& c = skeleton.GetConstraints().ik[static_cast<size_t>(target_)];
    const IkConstraintData& data = *c.data;
    if (times.empty()) return;
    if (time < times[0]) {
        if (!fromSetup) return;
        c.mix += (data.mix - c.mix) * alpha;
        c.softness += (data.softness - c.softness) * alpha;
        c.bendDirection = data.bendDirection;
        c.compress = data.compress;
        c.stretch = data.stretch;
        return;
    }
    float v[2];
    Sample(time, v);
    const float baseMix = fromSetup ? data.mix : c.mix, baseSoft = fromSetup ? data.softness : c.softness;
    c.mix = baseMix + (v[0] - baseMix) * alpha;
    c.softness = baseSoft + (v[1] - baseSoft) * alpha;
    // The switches come from the key at or before time even at a small alpha, except when mixing
    // out from setup, which returns them to their setup values.
    const size_t k = KeyBefore(time);
    if (mixingOut && fromSetup) {
        c.bendDirection = data.bendDirection;
        c.compress = data.compress;
        c.stretch = data.stretch;
    } else {
        c.bendDirection = bendDirections[k];
        c.compress = compress[k];
        c.stretch = stretch[k];
    }
}

void TransformTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*, float alpha,
                              bool fromSetup, bool) const {
    TransformConstraint& c = skeleton.GetConstraints().transform[static_cast<size_t>(target_)];
    const TransformConstraintData& data = *c.data;
    if (times.empty()) return;
    // Starting from the setup mixes lets the loop below serve the time before the first key as
    // well: with fromSetup, base and v are then equal and each mix becomes its setup value.
    float v[4] = {data.rotateMix, data.translateMix, data.scaleMix, data.shearMix};
    if (time < times[0]) {
        if (!fromSetup) return;
    } else {
        Sample(time, v);
    }
    float* mixes[4] = {&c.rotateMix, &c.translateMix, &c.scaleMix, &c.shearMix};
    const float setup[4] = {data.rotateMix, data.translateMix, data.scaleMix, data.shearMix};
    for (int i = 0; i < 4; ++i) {
        const float base = fromSetup ? setup[i] : *mixes[i];
        *mixes[i] = base + (v[i] - base) * alpha;
    }
}

// Position and spacing have one channel each; the remaining kind keys the rotate and translate
// mixes as a pair. The choice of targets comes first so that the same blending serves them all.
void PathTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*, float alpha, bool fromSetup,
                         bool) const {
    PathConstraint& c = skeleton.GetConstraints().path[static_cast<size_t>(target_)];
    const PathConstraintData& data = *c.data;
    if (times.empty()) return;
    float* targets[2];
    float setup[2];
    int32_t n = 1;
    if (kind_ == TimelineKind::PathPosition) {
        targets[0] = &c.position;
        setup[0] = data.position;
    } else if (kind_ == TimelineKind::PathSpacing) {
        targets[0] = &c.spacing;
        setup[0] = data.spacing;
    } else {
        targets[0] = &c.rotateMix;
        targets[1] = &c.translateMix;
        setup[0] = data.rotateMix;
        setup[1] = data.translateMix;
        n = 2;
    }
    if (time < times[0]) {
        // Before the first key the values ease back to the setup pose.
        if (!fromSetup) return;
        for (int32_t i = 0; i < n; ++i) *targets[i] += (setup[i] - *targets[i]) * alpha;
        return;
    }
    float v[2];
    Sample(time, v);
    // Only n targets are set: the second pointer and setup value have no content for position and
    // spacing.
    for (int32_t i = 0; i < n; ++i) {
        const float base = fromSetup ? setup[i] : *targets[i];
        *targets[i] = base + (v[i] - base) * alpha;
    }
}

Animation::Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines, float duration)
    : name_(std::move(name)), timelines_(std::move(timelines)), duration_(duration) {}

Animation::~Animation() = default;

// Wraps the times for a looping animation, then applies every timeline in stored order, so where
// two drive the same property the later one works on the earlier one's result.
void Animation::Apply(Skeleton& skeleton, float lastTime, float time, bool loop, std::vector<const Event*>* events,
                      float alpha, bool fromSetup, bool mixingOut) const {
    // A duration of zero is left out because fmod by zero gives NaN.
    if (loop && duration_ != 0) {
        time = std::fmod(time, duration_);
        // A negative lastTime is kept, so it still lies before a key at 0. With duration 2, going
        // from 1.9 to 2.1 becomes 1.9 to 0.1, and a lastTime above time is how EventTimeline
        // recognises the loop.
        if (lastTime > 0) lastTime = std::fmod(lastTime, duration_);
    }
    for (const auto& t : timelines_) t->Apply(skeleton, lastTime, time, events, alpha, fromSetup, mixingOut);
}

}  // namespace skel
