// One instance's record in a saved game: see instance_save.h for the layout.
#include "values/instance_save.h"

#include <algorithm>

#include "platform/console.h"
#include "values/save_fields.h"
#include "values/variables.h"

namespace {

// Writes an instance as a flat run of fields, reads such a run back into an InstanceSaveRecord,
// and copies that record onto an instance. The writer and the reader agree on field order by code
// alone, with no tags in the data, so a change to one needs the same change in the other.
// Variables travel last: the record owns them until SavedValues_MoveIntoSlots hands them to the
// instance's slots, and frees them itself if that never happens. Path positions are clamped here
// to 0..1 on applying, so 1.25 becomes 1 and -0.5 becomes 0.
float InstanceSaveClamp01(float p) { return p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p); }

// Whether instance records carry variables: instances of a game with
// instance-variable names have slots, and both halves ask the same question.
bool RecordsCarryVariables() { return Variable_InstanceNameCount() != 0; }

// Frees the values one by one before the vector drops them; afterwards the vector is empty, so a
// second call does nothing.
void ReleaseAll(std::vector<KXValue>& values) {
    for (KXValue& v : values) KXValue_Free(&v);
    values.clear();
}

}  // namespace

InstanceSaveRecord::~InstanceSaveRecord() { ReleaseAll(variables); }

// The member defaults run first, so the assignment finds an empty variables vector to release.
InstanceSaveRecord::InstanceSaveRecord(InstanceSaveRecord&& other) noexcept { *this = std::move(other); }

InstanceSaveRecord& InstanceSaveRecord::operator=(InstanceSaveRecord&& other) noexcept {
    // Without this test a self-move would free the very values it is meant to keep.
    if (this == &other) return *this;
    ReleaseAll(variables);
    // Fields are copied by hand, so a field added to the record must be added here too, or a moved
    // record silently keeps its default.
    id = other.id;
    flags = other.flags;
    objectIndex = other.objectIndex;
    spriteIndex = other.spriteIndex;
    imageIndex = other.imageIndex;
    imageSpeed = other.imageSpeed;
    xscale = other.xscale;
    yscale = other.yscale;
    angle = other.angle;
    alpha = other.alpha;
    blend = other.blend;
    maskIndex = other.maskIndex;
    depth = other.depth;
    x = other.x;
    y = other.y;
    xstart = other.xstart;
    ystart = other.ystart;
    xprevious = other.xprevious;
    yprevious = other.yprevious;
    direction = other.direction;
    speed = other.speed;
    friction = other.friction;
    gravityDirection = other.gravityDirection;
    gravity = other.gravity;
    hspeed = other.hspeed;
    vspeed = other.vspeed;
    bboxLeft = other.bboxLeft;
    bboxRight = other.bboxRight;
    bboxTop = other.bboxTop;
    bboxBottom = other.bboxBottom;
    persistent = other.persistent;
    std::copy(std::begin(other.alarms), std::end(other.alarms), std::begin(alarms));
    hasPathState = other.hasPathState;
    path = other.path;
    layerId = other.layerId;
    hasVariables = other.hasVariables;
    variables = std::move(other.variables);  // the values move; the source keeps none
    // A moved-from vector has no guaranteed content, so it is cleared to keep the source's
    // destructor from freeing values that now belong here.
    other.variables.clear();
    return *this;
}

void Instance_WriteSave(CInstance* instance, ValueWriter& out) {
    // Has to come before the first write, since both the flags and the box go into the record.
    if (instance->m_instFlags & INSTANCE_BBOX_DIRTY) instance->ComputeBoundingBox(true);
    out.WriteS32(instance->i_id);
    SaveField_PutU32(out, instance->m_instFlags);
    out.WriteS32(instance->i_objindex);
    out.WriteS32(instance->i_spriteindex);
    for (float v : {instance->i_imageindex, instance->i_imagespeed, instance->i_imagescalex, instance->i_imagescaley,
                    instance->i_imageangle, instance->i_imagealpha})
        SaveField_PutF32(out, v);
    SaveField_PutU32(out, instance->i_imageblend);
    out.WriteS32(instance->i_maskindex);
    for (float v :
         {instance->i_depth, instance->i_x, instance->i_y, instance->i_xstart, instance->i_ystart,
          instance->i_xprevious, instance->i_yprevious, instance->i_direction, instance->i_speed, instance->i_friction,
          instance->i_gravitydir, instance->i_gravity, instance->i_hspeed, instance->i_vspeed})
        SaveField_PutF32(out, v);
    // The box is kept left, top, right, bottom; the record has left, right, top, bottom.
    for (int i : {0, 2, 1, 3}) out.WriteS32(instance->i_bbox[i]);
    // The persistent bit is already in the flags word above; on loading, this separate field has
    // the last say.
    SaveField_PutBool(out, (instance->m_instFlags & INSTANCE_PERSISTENT) != 0);
    for (int32_t t : instance->i_timer) out.WriteS32(t);
    const PathTimelineState* p = instance->m_pPathAndTimeline;
    // The presence flag tells the reader whether the path block follows, as its fields are left
    // out altogether when there is no path state.
    SaveField_PutBool(out, p != nullptr);
    if (p) {
        out.WriteS32(p->pathIndex);
        for (float v : {p->pathPosition, p->pathPositionPrevious, p->pathSpeed, p->pathScale, p->pathOrientation})
            SaveField_PutF32(out, v);
        out.WriteS32(p->pathEndAction);
        SaveField_PutF32(out, p->pathXOffset);
        SaveField_PutF32(out, p->pathYOffset);
        out.WriteS32(p->timelineIndex);
        for (float v : {p->timelinePositionPrevious, p->timelinePosition, p->timelineSpeed}) SaveField_PutF32(out, v);
    }
    out.WriteS32(instance->m_layerID);
    // With no variable names the record ends at the layer id, without even a zero count.
    if (!RecordsCarryVariables()) return;
    const int32_t count = Variable_InstanceNameCount();
    out.WriteS32(count);
    for (int32_t slot = 0; slot < count; ++slot) {
        // A slot without a value is written as unset, so that exactly count values follow the
        // count and positions match slot numbers.
        KXValue unset;
        KXValue_SetUnset(&unset);
        const KXValue* value = instance->SlotValue(slot);
        KXValue_WriteToBuffer(value ? value : &unset, out);
    }
}

// Field reads go unchecked one by one; the single Done call after the layer id reports a short
// record for all of them. On false the record may be partly filled and should be dropped, and its
// destructor frees the variables read so far.
bool Instance_ReadSave(ValueReader& in, InstanceSaveRecord& r) {
    SaveFieldReader f{in};
    f.S32(r.id);
    f.U32(r.flags);
    f.S32(r.objectIndex);
    f.S32(r.spriteIndex);
    for (float* v : {&r.imageIndex, &r.imageSpeed, &r.xscale, &r.yscale, &r.angle, &r.alpha}) f.F32(*v);
    f.U32(r.blend);
    f.S32(r.maskIndex);
    for (float* v : {&r.depth, &r.x, &r.y, &r.xstart, &r.ystart, &r.xprevious, &r.yprevious, &r.direction, &r.speed,
                     &r.friction, &r.gravityDirection, &r.gravity, &r.hspeed, &r.vspeed})
        f.F32(*v);
    for (int32_t* v : {&r.bboxLeft, &r.bboxRight, &r.bboxTop, &r.bboxBottom}) f.S32(*v);
    f.Bool(r.persistent);
    for (int32_t& t : r.alarms) f.S32(t);
    f.Bool(r.hasPathState);
    if (r.hasPathState) {
        PathTimelineState& p = r.path;
        f.S32(p.pathIndex);
        for (float* v : {&p.pathPosition, &p.pathPositionPrevious, &p.pathSpeed, &p.pathScale, &p.pathOrientation})
            f.F32(*v);
        f.S32(p.pathEndAction);
        f.F32(p.pathXOffset);
        f.F32(p.pathYOffset);
        f.S32(p.timelineIndex);
        for (float* v : {&p.timelinePositionPrevious, &p.timelinePosition, &p.timelineSpeed}) f.F32(*v);
    }
    f.S32(r.layerId);
    if (!f.Done("instance record truncated")) return false;
    r.hasVariables = RecordsCarryVariables();
    if (!r.hasVariables) return true;
    // The count comes from the save and sizes the reserve below, so it is bounded first: with 40
    // bytes left, 10 passes and 11 is refused. The sign is tested before the cast, which would
    // turn a negative count into a huge one.
    int32_t count = 0;
    // Every value takes at least its 4-byte kind word.
    if (!in.ReadS32(&count) || count < 0 || static_cast<size_t>(count) > in.Remaining() / 4) {
        in.Fail("bad instance variable count");
        return false;
    }
    // A mismatch is not an error. All count values are still read, which leaves the reader at the
    // end of this record; values beyond the instance's slots are released when applied.
    if (count != Variable_InstanceNameCount())
        DebugConsole().Output("WARNING! game_load variable mismatch - unpredictable results!\n");
    r.variables.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        KXValue v;
        if (!KXValue_ReadFromBuffer(&v, in)) return false;
        r.variables.push_back(v);  // the array owner is set when the value lands in its slot
    }
    return true;
}

// Consumes the record's variables, so a record can be applied in full just once. It sets the id on
// the instance but makes no hash entry for it.
void Instance_ApplySave(CInstance* instance, InstanceSaveRecord& r, bool joinObjectList) {
    instance->i_id = r.id;
    // The instance keeps its own on-layer bit; whether it sits in the
    // collision tree is decided when the tree takes it again.
    const uint32_t own = instance->m_instFlags & INSTANCE_ON_LAYER;
    instance->m_instFlags = (r.flags & ~(INSTANCE_ON_LAYER | INSTANCE_IN_COLLISION_TREE)) | own;
    g_InstanceHash.Touch();  // (its destroyed bit may have changed)
    // Runs ahead of the field copies, so the saved sprite, mask, depth and the rest win over
    // anything set here. A deactivated instance stays out of the object's list whatever the caller
    // asks.
    instance->SetObjectIndex(r.objectIndex, joinObjectList && !(r.flags & INSTANCE_DEACTIVATED));
    instance->m_knownFrameCount = -1;
    instance->i_spriteindex = r.spriteIndex;
    instance->i_imageindex = r.imageIndex;
    instance->i_imagespeed = r.imageSpeed;
    instance->i_imagescalex = r.xscale;
    instance->i_imagescaley = r.yscale;
    instance->i_imageangle = r.angle;
    instance->i_imagealpha = r.alpha;
    instance->i_imageblend = r.blend;
    instance->i_maskindex = r.maskIndex;
    instance->i_depth = r.depth;
    instance->i_x = r.x;
    instance->i_y = r.y;
    instance->i_xstart = r.xstart;
    instance->i_ystart = r.ystart;
    instance->i_xprevious = r.xprevious;
    instance->i_yprevious = r.yprevious;
    instance->i_direction = r.direction;
    instance->i_speed = r.speed;
    instance->i_friction = r.friction;
    instance->i_gravitydir = r.gravityDirection;
    instance->i_gravity = r.gravity;
    instance->i_hspeed = r.hspeed;
    instance->i_vspeed = r.vspeed;
    // The record's order is left, right, top, bottom, while the array wants left, top, right,
    // bottom: saved 10, 30, 20, 40 becomes 10, 20, 30, 40.
    instance->i_bbox[0] = r.bboxLeft;
    instance->i_bbox[1] = r.bboxTop;
    instance->i_bbox[2] = r.bboxRight;
    instance->i_bbox[3] = r.bboxBottom;
    // Overrides the bit that came in with the flags word, in both directions.
    if (r.persistent)
        instance->m_instFlags |= INSTANCE_PERSISTENT;
    else
        instance->m_instFlags &= ~INSTANCE_PERSISTENT;
    std::copy(std::begin(r.alarms), std::end(r.alarms), std::begin(instance->i_timer));
    // Without saved path state, the instance's own is left as it is.
    if (r.hasPathState) {
        if (PathTimelineState* p = instance->EnsurePathState()) {
            *p = r.path;
            p->pathPosition = InstanceSaveClamp01(p->pathPosition);
            p->pathPositionPrevious = InstanceSaveClamp01(p->pathPositionPrevious);
        }
    }
    instance->m_layerID = r.layerId;
    SavedValues_MoveIntoSlots(instance, r.variables);
    // Comes last, when position, scale, angle and box all hold their saved values.
    instance->NoteBodyChanged();
}

// The index in the vector is the slot number. A null object has no slots, so every value is freed.
void SavedValues_MoveIntoSlots(KXObjectBase* object, std::vector<KXValue>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        KXValue* slot = object ? object->SlotValue(static_cast<int32_t>(i)) : nullptr;
        if (!slot) {
            KXValue_Free(&values[i]);
            continue;
        }
        // The slot's old value is released before it is overwritten, or it would be lost.
        KXValue_Free(slot);
        *slot = values[i];
        // The array's owner is an address, and the value has just moved to a new one, so it must
        // be pointed at the slot.
        if (KXValue_Kind(slot) == VALUE_ARRAY && slot->pRefArray) slot->pRefArray->pOwner = slot;
        // The slot owns the value now; the emptied element no longer refers to it.
        KXValue_SetUndefined(&values[i]);
    }
    values.clear();
}
