// Posed skeletons: bones with their world transforms, slots, skins on a
// skeleton, and the constraints that correct bones after the local pose.
#include <algorithm>

#include "resources/skeleton/kit/kit_internal.h"

namespace skel {
namespace {
// One flag for the whole process, not one per skeleton. The setter just stores it, so nothing
// already computed is revised until it is computed again.
bool g_yDown = false;
}  // namespace

void SetYDown(bool yDown) { g_yDown = yDown; }
bool YDown() { return g_yDown; }

// ---------------------------------------------------------------------------
// Bone

Bone::Bone(const BoneData& data, Skeleton& skeleton, Bone* parent) : data_(data), skeleton_(skeleton), parent_(parent) {
    // World values are not computed here. They become meaningful after the first
    // UpdateWorldTransform.
    SetToSetupPose();
}

// Resets the local pose alone. The matrix, world position and applied values keep their last
// results until the next world update.
void Bone::SetToSetupPose() {
    x = data_.x;
    y = data_.y;
    rotation = data_.rotation;
    scaleX = data_.scaleX;
    scaleY = data_.scaleY;
    shearX = data_.shearX;
    shearY = data_.shearY;
}

// Rebuilds from the local pose, so a correction that a constraint wrote into this bone's world
// transform is replaced.
void Bone::UpdateWorldTransform() { UpdateWorldTransformWith(x, y, rotation, scaleX, scaleY, shearX, shearY); }

// Turns a local pose into a 2x2 matrix plus a world position: (a, c) is the bone's X axis and (b,
// d) its Y axis. The pose comes in as arguments so that a caller can place the bone without
// altering its stored local pose. The parent's matrix is read as it stands, so the parent must be
// up to date first.
void Bone::UpdateWorldTransformWith(float lx, float ly, float lrotation, float lscaleX, float lscaleY, float lshearX,
                                    float lshearY) {
    // The applied values record the pose really used, which differs from x, y and the rest when
    // the arguments do.
    ax = lx;
    ay = ly;
    arotation = lrotation;
    ascaleX = lscaleX;
    ascaleY = lscaleY;
    ashearX = lshearX;
    ashearY = lshearY;
    const float sx = skeleton_.scaleX, sy = EffectiveScaleY(skeleton_);
    // The Y axis stands a quarter turn from the rotation and shearY tilts it further: rotation 30
    // with shearY 10 puts it at 130 degrees. shearX affects the X axis alone.
    const float rotationY = lrotation + 90 + lshearY;
    // A root has no parent matrix to inherit the skeleton's scale and position from, so they are
    // applied here.
    if (!parent_) {
        a = CosDeg(lrotation + lshearX) * lscaleX * sx;
        b = CosDeg(rotationY) * lscaleY * sx;
        c = SinDeg(lrotation + lshearX) * lscaleX * sy;
        d = SinDeg(rotationY) * lscaleY * sy;
        worldX = lx * sx + skeleton_.x;
        worldY = ly * sy + skeleton_.y;
        return;
    }
    float pa = parent_->a, pb = parent_->b, pc = parent_->c, pd = parent_->d;
    // The position goes through the parent's full matrix in all transform modes. The modes below
    // differ just in how the axes inherit.
    worldX = pa * lx + pb * ly + parent_->worldX;
    worldY = pc * lx + pd * ly + parent_->worldY;
    switch (data_.transformMode) {
        // Parent matrix times local matrix. This case returns instead of breaking because the
        // parent's matrix already carries the skeleton's scale, and the multiplication at the end
        // would apply it twice.
        case TransformMode::Normal: {
            const float la = CosDeg(lrotation + lshearX) * lscaleX, lb = CosDeg(rotationY) * lscaleY;
            const float lc = SinDeg(lrotation + lshearX) * lscaleX, ld = SinDeg(rotationY) * lscaleY;
            a = pa * la + pb * lc;
            b = pa * lb + pb * ld;
            c = pc * la + pd * lc;
            d = pc * lb + pd * ld;
            return;
        }
        // The axes ignore the parent entirely, so a turning or growing parent moves this bone
        // without turning or growing it.
        case TransformMode::OnlyTranslation:
            a = CosDeg(lrotation + lshearX) * lscaleX;
            b = CosDeg(rotationY) * lscaleY;
            c = SinDeg(lrotation + lshearX) * lscaleX;
            d = SinDeg(rotationY) * lscaleY;
            break;
        case TransformMode::NoRotationOrReflection: {
            // Squared length of the parent's X axis. It decides whether that axis is long enough
            // to divide by and to take an angle from.
            float s = pa * pa + pc * pc, prx;
            if (s > 0.0001f) {
                // Rebuilds the parent's Y axis at a right angle to its X axis, and the absolute
                // value drops a reflection. With a unit skeleton scale, a parent of pa 2, pd -3
                // and zeros elsewhere gives s = 6 / 4 = 1.5 and pd = 2 * 1.5 = 3, so the mirrored
                // axis is upright again.
                s = std::fabs(pa * pd - pb * pc) / s;
                pa /= sx;
                pc /= sy;
                pb = pc * s;
                pd = pa * s;
                prx = std::atan2(pc, pa) * kRadDeg;
            } else {
                // The parent's X axis has collapsed, so its angle is taken from the Y axis
                // instead. An upright Y axis (pb 0, pd 1) gives 90 - 90 = 0.
                pa = 0;
                pc = 0;
                prx = 90 - std::atan2(pd, pb) * kRadDeg;
            }
            // Subtracting the parent's angle here cancels the rotation that multiplying by the
            // parent's axes adds back below.
            const float rx = lrotation + lshearX - prx, ry = lrotation + lshearY - prx + 90;
            const float la = CosDeg(rx) * lscaleX, lb = CosDeg(ry) * lscaleY;
            const float lc = SinDeg(rx) * lscaleX, ld = SinDeg(ry) * lscaleY;
            // The minus signs belong to the rebuilt axis: pb was stored as pc * s, and the
            // perpendicular of (pa, pc) is (-pc, pa).
            a = pa * la - pb * lc;
            b = pa * lb - pb * ld;
            c = pc * la + pd * lc;
            d = pc * lb + pd * ld;
            break;
        }
        case TransformMode::NoScale:
        case TransformMode::NoScaleOrReflection: {
            const float cs = CosDeg(lrotation), sn = SinDeg(lrotation);
            // The bone's rotation direction as seen through the parent. The skeleton's scale is
            // divided out so that it doesn't distort the normalized axis, and the end of the
            // method puts it back.
            float za = (pa * cs + pb * sn) / sx, zc = (pc * cs + pd * sn) / sy;
            float s = std::sqrt(za * za + zc * zc);
            // A near-zero axis is left without inversion, which avoids a division by zero and
            // keeps the result tiny.
            if (s > 0.00001f) s = 1 / s;
            za *= s;
            zc *= s;
            // Measured again after normalizing: about 1 for a usable axis, still tiny for a
            // collapsed one. The Y axis is given this same length.
            s = std::sqrt(za * za + zc * zc);
            // NoScale keeps a mirrored parent mirrored by flipping the Y axis. A negative
            // determinant that merely comes from the skeleton's own flip doesn't count: with sx -1
            // and sy 1 it is expected, and nothing is flipped here.
            if (data_.transformMode == TransformMode::NoScale && (pa * pd - pb * pc < 0) != ((sx < 0) != (sy < 0)))
                s = -s;
            const float r = kPi / 2 + std::atan2(zc, za);
            const float zb = std::cos(r) * s, zd = std::sin(r) * s;
            // Rotation is already contained in za and zc, so the local part holds shear and scale
            // alone.
            const float la = CosDeg(lshearX) * lscaleX, lb = CosDeg(90 + lshearY) * lscaleY;
            const float lc = SinDeg(lshearX) * lscaleX, ld = SinDeg(90 + lshearY) * lscaleY;
            a = za * la + zb * lc;
            b = za * lb + zb * ld;
            c = zc * la + zd * lc;
            d = zc * lb + zd * ld;
            break;
        }
    }
    // Reached by the modes that break out of the switch. Their axes have no skeleton scale at this
    // point.
    a *= sx;
    b *= sx;
    c *= sy;
    d *= sy;
}

// Works backwards from the world transform to applied values, for use after the world values were
// written directly. With a parent it uses the inverse of the parent's full matrix, whatever the
// bone's transform mode.
void Bone::UpdateAppliedTransform() {
    if (!parent_) {
        ax = worldX - skeleton_.x;
        ay = worldY - skeleton_.y;
        arotation = std::atan2(c, a) * kRadDeg;
        ascaleX = std::sqrt(a * a + c * c);
        ascaleY = std::sqrt(b * b + d * d);
        ashearX = 0;
        ashearY = std::atan2(a * b + c * d, a * d - b * c) * kRadDeg;
        return;
    }
    const float pa = parent_->a, pb = parent_->b, pc = parent_->c, pd = parent_->d;
    const float pid = 1 / (pa * pd - pb * pc);
    const float dx = worldX - parent_->worldX, dy = worldY - parent_->worldY;
    ax = dx * pd * pid - dy * pb * pid;
    ay = dy * pa * pid - dx * pc * pid;
    // The inverse of the parent matrix, multiplied onto the bone's axes. What remains is the
    // bone's matrix relative to its parent.
    const float ia = pid * pd, id = pid * pa, ib = pid * pb, ic = pid * pc;
    const float ra = ia * a - ib * c, rb = ia * b - ib * d, rc = id * c - ic * a, rd = id * d - ic * b;
    // A matrix can't tell rotation from shearX, so the whole angle of the X axis goes into
    // rotation. Under an unrotated, unscaled parent, rotation 30 with shearX 10 comes back as
    // rotation 40 and shearX 0.
    ashearX = 0;
    ascaleX = std::sqrt(ra * ra + rc * rc);
    if (ascaleX > 0.0001f) {
        const float det = ra * rd - rb * rc;
        ascaleY = det / ascaleX;
        ashearY = std::atan2(ra * rb + rc * rd, det) * kRadDeg;
        arotation = std::atan2(rc, ra) * kRadDeg;
    } else {
        // With no usable X axis there is no angle to read from it, so rotation is derived from the
        // Y axis.
        ascaleX = 0;
        ascaleY = std::sqrt(rb * rb + rd * rd);
        ashearY = 0;
        arotation = 90 - std::atan2(rd, rb) * kRadDeg;
    }
}

float Bone::WorldRotationX() const { return std::atan2(c, a) * kRadDeg; }
float Bone::WorldRotationY() const { return std::atan2(d, b) * kRadDeg; }
// A length, so it is not negative. A mirrored bone can't be recognized from the world scales.
float Bone::WorldScaleX() const { return std::sqrt(a * a + c * c); }
float Bone::WorldScaleY() const { return std::sqrt(b * b + d * d); }

// Inverts the bone's matrix. With a zero determinant the inverse factor becomes 0, so both results
// are 0 instead of infinite.
void Bone::WorldToLocal(float wx, float wy, float* localX, float* localY) const {
    const float det = a * d - b * c;
    const float invDet = det != 0 ? 1 / det : 0;
    const float dx = wx - worldX, dy = wy - worldY;
    *localX = dx * d * invDet - dy * b * invDet;
    *localY = dy * a * invDet - dx * c * invDet;
}

void Bone::LocalToWorld(float lx, float ly, float* wx, float* wy) const {
    *wx = lx * a + ly * b + worldX;
    *wy = lx * c + ly * d + worldY;
}

// ---------------------------------------------------------------------------
// Slot

Slot::Slot(const SlotData& data, Bone& bone) : data_(data), bone_(bone) {}

// Setting the attachment already shown changes nothing and keeps its deform. A different one, or
// null, drops the deform, because the offsets were made for the old attachment.
void Slot::SetAttachment(Attachment* attachment) {
    if (attachment_ == attachment) return;
    attachment_ = attachment;
    deform.clear();
}

void Slot::SetToSetupPose() {
    color = data_.color;
    hasDarkColor = data_.hasDarkColor;
    darkColor = data_.darkColor;
    if (data_.attachmentName.empty()) {
        SetAttachment(nullptr);
    } else {
        // Cleared first so that SetAttachment can't return early when the setup attachment is
        // already showing. If the lookup finds nothing, the slot stays empty.
        attachment_ = nullptr;
        deform.clear();
        SetAttachment(bone_.GetSkeleton().GetAttachment(data_.index, data_.attachmentName));
    }
}

// ---------------------------------------------------------------------------
// Skeleton

Skeleton::Skeleton(const SkeletonData& data) : data_(data), constraints_(std::make_unique<Constraints>()) {
    // The parent is looked up among the bones built so far, so the data must list parents before
    // children, and a bone's index must equal its position. The bones live on the heap, which
    // keeps the raw pointers in children_, slots and constraints valid while bones_ grows.
    for (const auto& bd : data.bones) {
        Bone* parent = bd->parent ? bones_[static_cast<size_t>(bd->parent->index)].get() : nullptr;
        bones_.push_back(std::make_unique<Bone>(*bd, *this, parent));
        if (parent) parent->children_.push_back(bones_.back().get());
    }
    for (const auto& sd : data.slots) {
        slots_.push_back(std::make_unique<Slot>(*sd, *bones_[static_cast<size_t>(sd->boneData->index)]));
        drawOrder_.push_back(slots_.back().get());
    }
    // Constraints store pointers to this skeleton's own bones, so they must be built after the
    // bones exist.
    auto bone = [&](const BoneData* d) { return bones_[static_cast<size_t>(d->index)].get(); };
    for (const auto& ik : data.ikConstraints) {
        // The mix values are copied from the data so that they can change per skeleton.
        // SetToSetupPose copies them in again.
        IkConstraint c{ik.get(),     {},          bone(ik->target), ik->bendDirection,
                       ik->compress, ik->stretch, ik->mix,          ik->softness};
        for (const BoneData* b : ik->bones) c.bones.push_back(bone(b));
        constraints_->ik.push_back(std::move(c));
    }
    for (const auto& tc : data.transformConstraints) {
        TransformConstraint c{tc.get(),         {},           bone(tc->target), tc->rotateMix,
                              tc->translateMix, tc->scaleMix, tc->shearMix};
        for (const BoneData* b : tc->bones) c.bones.push_back(bone(b));
        constraints_->transform.push_back(std::move(c));
    }
    for (const auto& pc : data.pathConstraints) {
        PathConstraint c;
        c.data = pc.get();
        c.target = slots_[static_cast<size_t>(pc->target->index)].get();
        c.position = pc->position;
        c.spacing = pc->spacing;
        c.rotateMix = pc->rotateMix;
        c.translateMix = pc->translateMix;
        for (const BoneData* b : pc->bones) c.bones.push_back(bone(b));
        constraints_->path.push_back(std::move(c));
    }
    using Kind = Constraints::Kind;
    // Entries refer to constraints by kind and index, so one list can order three separate
    // vectors.
    for (size_t i = 0; i < constraints_->ik.size(); ++i) constraints_->order.emplace_back(Kind::Ik, i);
    for (size_t i = 0; i < constraints_->transform.size(); ++i) constraints_->order.emplace_back(Kind::Transform, i);
    for (size_t i = 0; i < constraints_->path.size(); ++i) constraints_->order.emplace_back(Kind::Path, i);
    // Stable, so equal orders keep the sequence built above: IK, then transform, then path. Orders
    // of 1 for an IK, 0 for a transform and 1 for a path run as transform, IK, path.
    std::stable_sort(constraints_->order.begin(), constraints_->order.end(), [&](const auto& l, const auto& r) {
        auto orderOf = [&](const std::pair<Kind, size_t>& e) {
            switch (e.first) {
                case Kind::Ik:
                    return constraints_->ik[e.second].data->order;
                case Kind::Transform:
                    return constraints_->transform[e.second].data->order;
                default:
                    return constraints_->path[e.second].data->order;
            }
        };
        return orderOf(l) < orderOf(r);
    });
    // Comes last because it walks the bones, slots and constraints built above.
    SetToSetupPose();
}

Skeleton::~Skeleton() = default;

void Skeleton::UpdateWorldTransform() {
    // Parents come before their children in bones_, so one forward pass is enough. It also wipes
    // out the corrections from the previous update.
    for (auto& b : bones_) b->UpdateWorldTransform();
    if (constraints_->order.empty()) return;
    // After each constraint moves its bones, every bone below them follows.
    std::vector<char> constrained(bones_.size()), moved(bones_.size());
    using Kind = Constraints::Kind;
    for (const auto& [kind, index] : constraints_->order) {
        const std::vector<Bone*>* changed;
        switch (kind) {
            case Kind::Ik:
                constraints_->ik[index].Apply(*this);
                changed = &constraints_->ik[index].bones;
                break;
            case Kind::Transform:
                constraints_->transform[index].Apply(*this);
                changed = &constraints_->transform[index].bones;
                break;
            default:
                constraints_->path[index].Apply();
                changed = &constraints_->path[index].bones;
                break;
        }
        // Cleared for each constraint. The moved flags need no clearing, since the loop below
        // rewrites them all in order.
        std::fill(constrained.begin(), constrained.end(), 0);
        for (Bone* b : *changed) constrained[static_cast<size_t>(b->Data().index)] = 1;
        for (size_t i = 0; i < bones_.size(); ++i) {
            Bone* p = bones_[i]->Parent();
            // The parent's flag is already settled because parents come first. If bone 1 is
            // constrained, 2 is its child and 3 hangs from an unmoved root, 1 and 2 are marked and
            // 3 is not.
            moved[i] = constrained[i] || (p && moved[static_cast<size_t>(p->Data().index)]);
            // Constrained bones are skipped, since recomputing them from the local pose would
            // erase the correction just made. A descendant is rebuilt from its local pose, so the
            // order of constraints affects the result.
            if (moved[i] && !constrained[i]) bones_[i]->UpdateWorldTransform();
        }
    }
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& b : bones_) b->SetToSetupPose();
    // Constraint mixes count as part of the bone pose, so resetting the slots alone leaves them as
    // they are.
    constraints_->SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    // Rebuilt from slots_, which restores the setup draw order after it was rearranged.
    drawOrder_.clear();
    for (auto& s : slots_) drawOrder_.push_back(s.get());
    for (auto& s : slots_) s->SetToSetupPose();
}

// Linear search that returns the first match, or null for an unknown name.
Bone* Skeleton::FindBone(std::string_view name) const {
    for (const auto& b : bones_)
        if (b->Data().name == name) return b.get();
    return nullptr;
}

Slot* Skeleton::FindSlot(std::string_view name) const {
    for (const auto& s : slots_)
        if (s->Data().name == name) return s.get();
    return nullptr;
}

// The data's index is valid for slots_ too, because the constructor creates slots in the data's
// order.
int32_t Skeleton::FindSlotIndex(std::string_view name) const { return data_.FindSlotIndex(name); }

// Keeps a plain pointer, so the skin must outlive its use here. Passing null leaves the slots
// showing what they show, while later lookups go to the default skin.
void Skeleton::SetSkin(Skin* skin) {
    if (skin == skin_) return;
    if (skin) {
        if (skin_) {
            // Slots showing one of the old skin's attachments take the new
            // skin's attachment of the same name, when it has one.
            for (const auto& e : skin_->Entries()) {
                if (e.slotIndex < 0 || static_cast<size_t>(e.slotIndex) >= slots_.size()) continue;
                Slot& slot = *slots_[static_cast<size_t>(e.slotIndex)];
                // Compares the attachment itself, not its name, so a slot that was switched to
                // something else is left alone.
                if (slot.GetAttachment() != e.attachment.get()) continue;
                if (Attachment* a = skin->GetAttachment(e.slotIndex, e.name)) slot.SetAttachment(a);
            }
        } else {
            // With no previous skin there is nothing to swap, so slots are filled by their setup
            // attachment names. A slot whose name the skin lacks keeps its attachment.
            for (size_t i = 0; i < slots_.size(); ++i) {
                const std::string& name = slots_[i]->Data().attachmentName;
                if (name.empty()) continue;
                if (Attachment* a = skin->GetAttachment(static_cast<int32_t>(i), name)) slots_[i]->SetAttachment(a);
            }
        }
    }
    skin_ = skin;
}

// An unknown name returns false and leaves the current skin in place.
bool Skeleton::SetSkinByName(std::string_view name) {
    Skin* skin = data_.FindSkin(name);
    if (!skin) return false;
    SetSkin(skin);
    return true;
}

Attachment* Skeleton::GetAttachment(int32_t slotIndex, std::string_view name) const {
    // The current skin wins. The default skin fills in what it lacks.
    if (skin_)
        if (Attachment* a = skin_->GetAttachment(slotIndex, name)) return a;
    if (data_.defaultSkin) return data_.defaultSkin->GetAttachment(slotIndex, name);
    return nullptr;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    const int32_t index = FindSlotIndex(slotName);
    if (index < 0) return false;
    Slot& slot = *slots_[static_cast<size_t>(index)];
    // An empty name is a request to clear the slot and counts as success. An unknown slot or
    // attachment returns false and changes nothing.
    if (attachmentName.empty()) {
        slot.SetAttachment(nullptr);
        return true;
    }
    Attachment* a = GetAttachment(index, attachmentName);
    if (!a) return false;
    slot.SetAttachment(a);
    return true;
}

// Copies the setup values over whatever the mixes were changed to at run time.
void Skeleton::Constraints::SetToSetupPose() {
    for (auto& c : ik) {
        c.bendDirection = c.data->bendDirection;
        c.compress = c.data->compress;
        c.stretch = c.data->stretch;
        c.mix = c.data->mix;
        c.softness = c.data->softness;
    }
    for (auto& c : transform) {
        c.rotateMix = c.data->rotateMix;
        c.translateMix = c.data->translateMix;
        c.scaleMix = c.data->scaleMix;
        c.shearMix = c.data->shearMix;
    }
    for (auto& c : path) {
        c.position = c.data->position;
        c.spacing = c.data->spacing;
        c.rotateMix = c.data->rotateMix;
        c.translateMix = c.data->translateMix;
    }
}

}  // namespace skel
