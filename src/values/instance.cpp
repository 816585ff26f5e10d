// Instances: construction with every default, binding to objects, the
// setters that keep dependent state current, motion and path following.
#include "values/instance.h"

#include "platform/float_int.h"
#include "platform/memory_manager.h"

#include <cmath>
#include <new>

#include "values/gc.h"
#include "values/host_calls.h"
#include "values/variables.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kSnap = 0.0001f;

// Pulls a value onto the nearest whole number when it is closer than kSnap: 2.99995 becomes 3,
// while 2.9998 stays. Without it a heading of 90 degrees would leave a tiny horizontal speed, and
// the exact tests against 0 would fail.
float SnapToWhole(float v) {
    float r = std::round(v);
    return std::fabs(v - r) < kSnap ? r : v;
}

// Both ends are allowed results, and AdvancePath relies on that: a position of exactly 0 or 1 is
// its sign that the path's end was reached.
float Clamp01(float p) {
    if (!(p >= 0.0f)) return 0.0f;  // NaN included
    return p > 1.0f ? 1.0f : p;
}

// A node on its own is a ring of one, with next and prev pointing back at itself and no list
// named.
void InitNode(InstanceListNode* node) {
    node->next = node;
    node->prev = node;
    node->list = nullptr;
}

// The speed percentage is optional: when the caller passes none, a local takes it, so the host is
// handed a real pointer either way. On false x and y may be unwritten.
bool PathPoint(int32_t path, float position, float* x, float* y, float* speed = nullptr) {
    float s;
    return Host_PathPosition(path, position, x, y, speed ? speed : &s);
}

}  // namespace

CInstance::CInstance(float x, float y, int32_t id, int32_t objectIndex, bool addToObjectList)
    : KXObjectBase(Variable_InstanceNameCount(), VALUE_UNSET) {
    m_collisionQueryStamp = Host_CollisionQueryCounter();
    // -1 is also what GetAlarm answers for an index out of range.
    for (int32_t& t : i_timer) t = -1;
    // The game's instance variables get a slot each (read and written by
    // index, unset until assigned); names made later live in the hash. With
    // the object model every property stays in the hash, where the object
    // runtime keeps their order and attributes.
    if (!g_IsObjectModel && m_slotCount > 0) {
        m_slots = static_cast<KXValue*>(
            MemAlloc(sizeof(KXValue) * static_cast<size_t>(m_slotCount), "values/instance.cpp", __LINE__, true));
        // Capacity follows the allocation, not the request: if MemAlloc gives null it stays 0, and
        // the loop below touches no slot.
        m_capacity = m_slots ? m_slotCount : 0;
        if (m_slots) m_flags |= OBJECT_FLAG_SECOND_LINE;
        for (int32_t i = 0; i < m_capacity; ++i) KXValue_SetUnset(&m_slots[i]);
    }
    // The nodes must be set up before SetObjectIndex, which hands this instance to the object list
    // and collision hosts.
    InitNode(&m_collisionEventNode);
    InitNode(&m_dirtyNode);
    InitNode(&m_withNode);
    m_collisionEventNode.owner = this;
    m_dirtyNode.owner = this;
    m_withNode.owner = this;
    // Runs before the id and position are stored, so a host called from the binding must not read
    // them from this instance yet.
    SetObjectIndex(objectIndex, addToObjectList);
    i_id = id;
    i_x = x;
    i_y = y;
    i_xstart = x;
    i_ystart = y;
    i_xprevious = x;
    i_yprevious = y;
    i_imageindex = 0;
    // Scales 1, angle 0, white and opaque: a new instance is drawn as an
    // untransformed one (at the draw alpha) until its image values change,
    // whether the room file or the game's code made it.
    UpdateUntransformed();
    // The returned index is what the destructor tests: a negative one means there is no table
    // entry to remove.
    m_gcIndex = GCObjectTable_Add(this);
    if (g_IsObjectModel) {
        m_generation = 0;
        m_creationMark = g_GCMarkNumber;
        GC_NoteNewObject(this);
        // Built-in instance variables become accessor properties of the instance.
        for (int32_t v = 0; v < Host_BuiltinVariableCount(); ++v) {
            const char* name = Host_BuiltinVariableName(v);
            if (!name || Host_BuiltinVariableIsGlobal(name)) continue;
            // A null accessor is skipped, so without an object runtime the instance simply gets no
            // such properties.
            KXObjectBase* accessor = Host_MakeAccessor(Host_BuiltinVariableGetter(v), Host_BuiltinVariableSetter(v));
            if (accessor) AddObject(name, accessor, VALUE_FLAG_ENUMERABLE);
        }
    }
    m_objectKind = OBJECT_KIND_INSTANCE;
}

CInstance::~CInstance() {
    LeaveTheGame();
    if (m_gcIndex >= 0) GCObjectTable_Remove(this);
}

// Can run twice on one instance, first from Instance_Discard and later from the destructor. Each
// owned pointer is set to null once released, so the second run frees nothing again; the queue and
// collision hosts are still called and must accept an instance they no longer hold.
void CInstance::LeaveTheGame() {
    Host_RemoveFromDeferredQueues(this);
    if (m_pPhysicsObject) Host_DestroyInstanceBody(this);
    m_pPhysicsObject = nullptr;
    delete m_pPathAndTimeline;
    m_pPathAndTimeline = nullptr;
    Host_CollisionUnlink(this);
    if (m_pObject) Host_ObjectRemoveInstance(m_pObject, this);
    // Between ChangeObject and RelinkToObject the instance still sits in the previous object's
    // list while m_pObject names the new one, so both are told. The comparison avoids a second
    // removal when they are the same object.
    if (m_pPreviousObject && m_pPreviousObject != m_pObject) Host_ObjectRemoveInstance(m_pPreviousObject, this);
    m_pObject = nullptr;
    m_pPreviousObject = nullptr;
    if (m_pSkeleton) Host_SkeletonFree(this);
    m_pSkeleton = nullptr;
    Host_CollisionUnlink(this);
}

// Either deletes the instance at once or, when the collector adopts it, keeps the memory and only
// takes it out of the game. The caller can't tell which happened and must not use the pointer
// afterwards.
void Instance_Discard(CInstance* instance) {
    if (!instance) return;
    if (!GC_AdoptInstance(instance)) {
        delete instance;
        return;
    }
    // Out of every list and queue of the game now, its variables kept for
    // the values that still reach it: read through them it is a destroyed
    // instance.
    instance->LeaveTheGame();
    instance->m_instFlags |= INSTANCE_DESTROYED;
}

// Made on first need and owned by the instance; LeaveTheGame deletes it. The nothrow allocation
// gives null on failure, which is why the path setters test the result.
PathTimelineState* CInstance::EnsurePathState() {
    if (!m_pPathAndTimeline) m_pPathAndTimeline = new (std::nothrow) PathTimelineState();
    return m_pPathAndTimeline;
}

void CInstance::CallBodyChangedHost(CInstance* instance) { Host_InstanceBodyChanged(instance); }

// Both halves are needed: the flag marks i_bbox as stale, and the host call lets the collision
// side know that this instance has to be looked at again.
void CInstance::MarkDirty() {
    m_instFlags |= INSTANCE_BBOX_DIRTY;
    Host_CollisionMarkDirty(this);
}

// Has to be called after a change to any of the five values. The comparisons are exact, so an
// angle of 360 or a scale of 1.00001 counts as transformed.
void CInstance::UpdateUntransformed() {
    if (i_imagescalex == 1.0f && i_imagescaley == 1.0f && i_imageangle == 0.0f && i_imageblend == 0xFFFFFFu &&
        i_imagealpha == 1.0f)
        m_instFlags |= INSTANCE_UNTRANSFORMED;
    else
        m_instFlags &= ~INSTANCE_UNTRANSFORMED;
}

// --- object binding -------------------------------------------------------------------

namespace {
// Sets or clears each flag, so values left from an earlier object, or set by game code, are
// overwritten by the object's own.
void ApplyObjectFlags(CInstance* self, const ObjectInfo& info) {
    if (info.solid) {
        self->m_instFlags |= INSTANCE_BBOX_DIRTY | INSTANCE_SOLID;
        Host_CollisionMarkDirty(self);
    } else {
        self->m_instFlags &= ~INSTANCE_SOLID;
    }
    if (info.visible)
        self->m_instFlags |= INSTANCE_VISIBLE;
    else
        self->m_instFlags &= ~INSTANCE_VISIBLE;
    if (info.persistent)
        self->m_instFlags |= INSTANCE_PERSISTENT;
    else
        self->m_instFlags &= ~INSTANCE_PERSISTENT;
}
}  // namespace

// Binds at once, list membership included, whereas ChangeObject leaves the lists for
// RelinkToObject. If the object is unknown, the index is still stored but m_pObject stays null and
// sprite, mask, depth and flags are not touched.
void CInstance::SetObjectIndex(int32_t objectIndex, bool addToObjectList) {
    if (m_pObject) Host_ObjectRemoveInstance(m_pObject, this);
    m_pObject = nullptr;
    // Only the stored index turns -1 into 0; the lookup below still uses the value passed in.
    i_objindex = objectIndex == -1 ? 0 : objectIndex;
    CObject* object = Host_ObjectFind(objectIndex);
    ObjectInfo info;
    if (!object || !Host_ObjectGetInfo(object, &info)) return;
    m_pObject = object;
    if (addToObjectList) Host_ObjectAddInstance(object, this);
    i_maskindex = info.maskIndex;
    i_depth = static_cast<float>(info.depth);
    ApplyObjectFlags(this, info);
    SetSpriteIndex(info.spriteIndex);
    // Needed even after SetSpriteIndex, which returns early for an unchanged sprite although the
    // mask may be a different one.
    MarkDirty();
}

// Switches sprite, mask, flags and physics now but leaves the object lists alone, queueing the
// instance so that RelinkToObject can move it later.
void CInstance::ChangeObject(int32_t objectIndex) {
    Host_AddPendingObjectChange(this);
    i_objindex = objectIndex;
    // Keeps the first object of a chain of changes. Going from A to B to C before the relink
    // leaves A here, which is the list the instance is really in.
    if (!m_pPreviousObject) m_pPreviousObject = m_pObject;
    CObject* object = Host_ObjectFind(objectIndex);
    ObjectInfo info;
    if (!object || !Host_ObjectGetInfo(object, &info)) return;
    m_pObject = object;
    i_maskindex = info.maskIndex;
    bool version2 = Host_IsVersion2();
    if (!version2) i_depth = static_cast<float>(info.depth);
    ApplyObjectFlags(this, info);
    SetSpriteIndex(info.spriteIndex);
    if (!version2) Host_AddDepthChange(this);
    // The old body goes and its pointer is cleared before a new one is asked for. By then sprite
    // and mask are already those of the new object.
    if (m_pPhysicsObject) Host_DestroyInstanceBody(this);
    m_pPhysicsObject = nullptr;
    if (info.usesPhysics) Host_CreateInstanceBody(this);
    MarkDirty();
}

// Second half of ChangeObject. Calling it without a change pending would add the instance to a
// list that it has not left.
void CInstance::RelinkToObject() {
    if (m_pPreviousObject) Host_ObjectRemoveInstance(m_pPreviousObject, this);
    m_pPreviousObject = nullptr;
    if (m_pObject) Host_ObjectAddInstance(m_pObject, this);
    if (!(m_instFlags & INSTANCE_DEACTIVATED)) {
        if (CInstanceList* list = Host_CurrentDepthList()) {
            // Removing and inserting again places the instance by its present depth, which may
            // have changed with the object.
            InstanceList_Remove(list, this);
            InstanceList_InsertByDepth(list, this);
        }
    }
}

// Copies the id as well, so both instances share it until one is given another. The physics body
// is not copied, and joinObjectList decides whether the copy enters the object's instance list.
void CInstance::CopyFrom(const CInstance* other, bool joinObjectList) {
    if (m_pObject) Host_ObjectRemoveInstance(m_pObject, this);
    // Forgets the frame count seen before, or the next GetImageIndex would scale the copied image
    // index by a ratio from the old sprite.
    m_knownFrameCount = -1;
    i_id = other->i_id;
    i_spriteindex = other->i_spriteindex;
    i_imageindex = other->i_imageindex;
    i_imagespeed = other->i_imagespeed;
    i_imagescalex = other->i_imagescalex;
    i_imagescaley = other->i_imagescaley;
    i_imageangle = other->i_imageangle;
    i_imagealpha = other->i_imagealpha;
    i_imageblend = other->i_imageblend;
    i_maskindex = other->i_maskindex;
    i_depth = other->i_depth;
    i_x = other->i_x;
    i_y = other->i_y;
    i_xstart = other->i_xstart;
    i_ystart = other->i_ystart;
    i_xprevious = other->i_xprevious;
    i_yprevious = other->i_yprevious;
    i_direction = other->i_direction;
    i_speed = other->i_speed;
    i_friction = other->i_friction;
    i_gravitydir = other->i_gravitydir;
    i_gravity = other->i_gravity;
    i_hspeed = other->i_hspeed;
    i_vspeed = other->i_vspeed;
    // Called for its notice to the collision host; the flag itself arrives with the whole flag
    // word further down.
    if (other->m_instFlags & INSTANCE_BBOX_DIRTY) MarkDirty();
    for (int k = 0; k < 4; ++k) i_bbox[k] = other->i_bbox[k];
    i_objindex = other->i_objindex;
    m_pObject = other->m_pObject;
    if (joinObjectList && m_pObject) Host_ObjectAddInstance(m_pObject, this);
    for (int k = 0; k < INSTANCE_ALARM_COUNT; ++k) i_timer[k] = other->i_timer[k];
    if (other->HasVariableHash() || other->SlotsHoldVariables()) CopyVariablesFrom(other);
    m_instFlags = other->m_instFlags;
    g_InstanceHash.Touch();  // (its destroyed bit may have changed)
    if (other->m_pPathAndTimeline) {
        // The state is copied by value into this instance's own object, so the two then move along
        // the path independently.
        if (PathTimelineState* st = EnsurePathState()) {
            *st = *other->m_pPathAndTimeline;
            st->pathPosition = Clamp01(st->pathPosition);
        }
    }
    m_pCreationCode = other->m_pCreationCode;
    m_pPreCreateCode = other->m_pPreCreateCode;
    // The skeleton state is rebuilt from the sprite on demand.
    m_layerID = other->m_layerID;
    NoteBodyChanged();
}

// --- setters ---------------------------------------------------------------------------------

void CInstance::SetPosition(float x, float y) {
    // With skeleton state the shortcut is skipped: the box depends on the pose too, so setting the
    // same position must still mark it stale.
    if (!m_pSkeleton && x == i_x && y == i_y) return;
    i_x = x;
    i_y = y;
    MarkDirty();
    NoteBodyChanged();
}

void CInstance::SetHSpeed(float v) {
    if (v == i_hspeed) return;
    i_hspeed = v;
    ComputeDirectionSpeed();
}

void CInstance::SetVSpeed(float v) {
    if (v == i_vspeed) return;
    i_vspeed = v;
    ComputeDirectionSpeed();
}

// A negative speed is kept and moves against the direction: direction 0 with speed -2 gives hspeed
// -2. The next ComputeDirectionSpeed turns that into direction 180 and speed 2.
void CInstance::SetSpeed(float v) {
    if (v == i_speed) return;
    i_speed = v;
    ComputeHVSpeed();
}

void CInstance::SetDirection(float v) {
    // fmod keeps the sign: 450 becomes 90, but -90 stays -90 and is not turned into 270.
    i_direction = std::fmod(v, 360.0f);
    ComputeHVSpeed();
}

void CInstance::AddMotion(float direction, float speed) {
    float d = direction * kPi / 180.0f;
    i_hspeed += std::cos(d) * speed;
    // Subtracted because y grows downwards while directions turn counter-clockwise, so 90 degrees
    // points up.
    i_vspeed -= std::sin(d) * speed;
    ComputeDirectionSpeed();
}

void CInstance::SetImageAngle(float v) {
    if (v == i_imageangle) return;
    i_imageangle = v;
    UpdateUntransformed();
    MarkDirty();
    // The angle is part of what a physics body is told about; the scale setters below change only
    // the box and skip this call.
    NoteBodyChanged();
}

void CInstance::SetImageXScale(float v) {
    if (v == i_imagescalex) return;
    i_imagescalex = v;
    UpdateUntransformed();
    MarkDirty();
}

void CInstance::SetImageYScale(float v) {
    if (v == i_imagescaley) return;
    i_imagescaley = v;
    UpdateUntransformed();
    MarkDirty();
}

// Alpha and blend don't affect the bounding box, so neither setter marks it stale.
void CInstance::SetImageAlpha(float v) {
    i_imagealpha = v;
    UpdateUntransformed();
}

void CInstance::SetImageBlend(uint32_t v) {
    i_imageblend = v;
    UpdateUntransformed();
}

void CInstance::SetSpriteIndex(int32_t s) {
    if (s == i_spriteindex) return;
    m_knownFrameCount = -1;
    i_spriteindex = s;
    int32_t frames = 0;
    if (Host_SpriteFrameCount(s, &frames)) {
        if (m_pSkeleton) Host_SkeletonFree(this);
        m_pSkeleton = nullptr;
    } else {
        // Discards whatever the host may have written before answering false.
        frames = 0;
    }
    // An index past the new sprite's last frame starts over: 7.5 goes to 0 with 4 frames and is
    // kept with 8.
    if (FloatToInt64(i_imageindex) >= frames) i_imageindex = 0;
    MarkDirty();
}

void CInstance::SetMaskIndex(int32_t m) {
    if (m == i_maskindex) return;
    m_instFlags |= INSTANCE_BBOX_DIRTY;
    i_maskindex = m;
    Host_CollisionMarkDirty(this);
}

void CInstance::SetDeactivated(bool b) {
    bool was = (m_instFlags & INSTANCE_DEACTIVATED) != 0;
    // Only waking up marks the box stale; repeating the present state causes neither this call nor
    // the list notice below.
    if (was && !b) Host_CollisionMarkDirty(this);
    if (b)
        m_instFlags |= INSTANCE_DEACTIVATED;
    else
        m_instFlags &= ~INSTANCE_DEACTIVATED;
    if (was != b) Host_MarkInstanceListsChanged();
}

void CInstance::SetAlarm(int i, int32_t v) {
    if (i >= 0 && i < INSTANCE_ALARM_COUNT) i_timer[i] = v;
}

int32_t CInstance::GetAlarm(int i) const { return (i >= 0 && i < INSTANCE_ALARM_COUNT) ? i_timer[i] : -1; }

// Like the other path setters, creates the state if there is none and does nothing if that
// allocation fails.
void CInstance::SetPathIndex(int32_t v) {
    if (auto* st = EnsurePathState()) st->pathIndex = v;
}
void CInstance::SetPathSpeed(float v) {
    if (auto* st = EnsurePathState()) st->pathSpeed = v;
}
void CInstance::SetPathScale(float v) {
    if (auto* st = EnsurePathState()) st->pathScale = v;
}
void CInstance::SetPathOrientation(float v) {
    if (auto* st = EnsurePathState()) st->pathOrientation = v;
}
void CInstance::SetPathEndAction(int32_t v) {
    if (auto* st = EnsurePathState()) st->pathEndAction = v;
}
void CInstance::SetPathXOffset(float v) {
    if (auto* st = EnsurePathState()) st->pathXOffset = v;
}
void CInstance::SetPathYOffset(float v) {
    if (auto* st = EnsurePathState()) st->pathYOffset = v;
}
void CInstance::SetPathPosition(float p) {
    if (auto* st = EnsurePathState()) st->pathPosition = Clamp01(p);
}
void CInstance::SetPathPositionPrevious(float p) {
    if (auto* st = EnsurePathState()) st->pathPositionPrevious = Clamp01(p);
}

float CInstance::GetImageNumber() {
    // A skeleton sprite stores no real frame count: its frames are those of
    // the animation its skeleton plays, so image_index wraps (and the
    // animation end event comes) with the animation.
    if (float frames = 0; Host_SkeletonFrameCount(this, &frames)) return frames;
    int32_t frames = 0;
    return Host_SpriteFrameCount(i_spriteindex, &frames) ? static_cast<float>(frames) : 0.0f;
}

// Not a plain read: it may rescale the stored index and the posed frame. The first call after a
// sprite change only records the count, since m_knownFrameCount is then -1.
float CInstance::GetImageIndex() {
    // The skeleton's frame count changes under the instance when another
    // animation (or, in a version-1 game, another room speed) is taken:
    // image_index and the posed frame keep their place in the animation by
    // the ratio of the counts.
    float count = 0;
    if (m_pSkeleton && Host_SkeletonFrameCount(this, &count) && count > 0) {
        if (m_knownFrameCount > 0 && m_knownFrameCount != count) {
            // Going from 10 frames to 20 gives a ratio of 2, so index 5 becomes 10, still halfway
            // through. The count > 0 test above keeps the ratio from reaching 0.
            const float ratio = count / m_knownFrameCount;
            i_imageindex *= ratio;
            Host_SkeletonScaleFrame(this, ratio);
        }
        m_knownFrameCount = count;
    }
    return i_imageindex;
}

// --- motion --------------------------------------------------------------------------------------

void CInstance::ComputeDirectionSpeed() {
    if (i_hspeed == 0.0f) {
        // Straight up or down is set exactly, without atan2. With both components 0 the direction
        // becomes 0, so the earlier heading is lost.
        i_direction = i_vspeed > 0.0f ? 270.0f : (i_vspeed < 0.0f ? 90.0f : 0.0f);
    } else {
        // The angle is mirrored because y grows downwards: hspeed 3 and vspeed 4 give about 53.13
        // here, direction 306.87 and speed 5.
        float a = std::atan2(i_vspeed, i_hspeed) * 180.0f / kPi;
        i_direction = a <= 0.0f ? -a : 360.0f - a;
    }
    // Snapping comes before fmod, so 359.99999 becomes 360 and then 0.
    i_direction = std::fmod(SnapToWhole(i_direction), 360.0f);
    i_speed = SnapToWhole(std::sqrt(i_hspeed * i_hspeed + i_vspeed * i_vspeed));
    MarkDirty();
}

// Leaves i_direction alone, so a speed of 0 clears both components but keeps the heading.
// Direction 90 with speed 4 gives hspeed 0 and vspeed -4.
void CInstance::ComputeHVSpeed() {
    float d = i_direction * kPi / 180.0f;
    i_hspeed = SnapToWhole(std::cos(d) * i_speed);
    i_vspeed = SnapToWhole(-std::sin(d) * i_speed);
    MarkDirty();
}

void CInstance::ApplyFrictionAndGravity() {
    if (i_friction != 0.0f) {
        float s = i_speed;
        float n = s > 0.0f ? s - i_friction : s + i_friction;
        // Friction may stop the instance but not reverse it: speed 0.1 less friction 0.25 would be
        // -0.15, so it becomes 0.
        if ((s > 0.0f && n < 0.0f) || (s < 0.0f && n > 0.0f)) {
            i_speed = 0.0f;
            ComputeHVSpeed();
        } else if (s != 0.0f && n != s) {
            i_speed = n;
            ComputeHVSpeed();
        }
    }
    if (i_gravity != 0.0f) {
        float g = i_gravitydir * kPi / 180.0f;
        // Gravity is added to the components after friction, so it can bend the heading, which is
        // then derived again.
        i_hspeed += std::cos(g) * i_gravity;
        i_vspeed -= std::sin(g) * i_gravity;
        ComputeDirectionSpeed();
    }
}

void CInstance::StartPath(int32_t path, float speed, float scale, float orientation, bool relative, int32_t endAction) {
    PathTimelineState* st = EnsurePathState();
    if (!st) return;
    st->pathIndex = path;
    if (path < 0) return;
    float length = 0.0f;
    if (Host_PathInfo(path, &length) && length > 0.0f && scale >= 0.0f) {
        st->pathSpeed = speed;
        // A path run backwards begins at its far end.
        st->pathPosition = speed >= 0.0f ? 0.0f : 1.0f;
        st->pathPositionPrevious = st->pathPosition;
        st->pathScale = scale;
        st->pathOrientation = orientation;
        st->pathEndAction = endAction;
        if (relative) {
            // AdvancePath measures points from the path's first point and adds this offset, so the
            // path is laid out from where the instance stands now.
            st->pathXOffset = i_x;
            st->pathYOffset = i_y;
        } else {
            float x, y, x0, y0;
            if (PathPoint(path, speed < 0.0f ? 1.0f : 0.0f, &x, &y)) SetPosition(x, y);
            if (PathPoint(path, 0.0f, &x0, &y0)) {
                // The offset is the path's own first point, cancelling the subtraction in
                // AdvancePath: with unit scale and no rotation, a path starting at (100, 50) is
                // followed in its own room coordinates.
                st->pathXOffset = x0;
                st->pathYOffset = y0;
            }
        }
        return;
    }
    // A path that is missing, has no length or is given a negative scale leaves the instance on no
    // path, so AdvancePath returns at once.
    st->pathIndex = -1;
}

// Moves one step along the path and returns true only when an end was reached with a non-zero path
// speed.
bool CInstance::AdvancePath() {
    PathTimelineState* st = m_pPathAndTimeline;
    float length = 0.0f;
    if (!st || st->pathIndex < 0 || !Host_PathInfo(st->pathIndex, &length) || !(length > 0.0f)) return false;
    // Kept in a local because an end action may set pathIndex to -1, while the final point must
    // still be looked up below.
    const int32_t path = st->pathIndex;
    float px, py, percent = 100.0f;
    PathPoint(path, st->pathPosition, &px, &py, &percent);
    // Turns a distance into a fraction of the path: speed 5 at 100 percent and scale 1 on a length
    // of 100 adds 0.05. The setter clamps, so a step past the end lands exactly on 0 or 1.
    SetPathPosition(st->pathPosition + st->pathSpeed * percent / (st->pathScale * 100.0f) / length);

    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    PathPoint(path, 0.0f, &x0, &y0);
    const float rad = st->pathOrientation * kPi / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    bool ended = false;
    if (!(st->pathPosition > 0.0f && st->pathPosition < 1.0f)) {
        ended = st->pathSpeed != 0.0f;
        float& pos = st->pathPosition;
        float& speed = st->pathSpeed;
        switch (st->pathEndAction) {
            case PATH_END_STOP:
                if (speed < 0.0f) {
                    pos = 0.0f;
                    st->pathIndex = -1;
                } else if (speed > 0.0f) {
                    pos = 1.0f;
                    st->pathIndex = -1;
                }
                break;
            case PATH_END_RESTART:
                if (pos < 0.0f || speed < 0.0f)
                    pos += 1.0f;
                else
                    pos -= 1.0f;
                break;
            case PATH_END_CONTINUE: {
                PathPoint(path, 1.0f, &x1, &y1);
                float dx = x1 - x0, dy = y1 - y0;
                // The vector from first to last point, rotated and scaled like the path itself.
                // Moving the offset by it starts the next lap where this one ended: a path from
                // (0, 0) to (100, 0) shifts 100 to the right per forward lap.
                float mx = (c * dx + s * dy) * st->pathScale, my = (c * dy - s * dx) * st->pathScale;
                if (pos < 0.0f || speed < 0.0f) {
                    st->pathXOffset -= mx;
                    st->pathYOffset -= my;
                    pos += 1.0f;
                } else {
                    st->pathXOffset += mx;
                    st->pathYOffset += my;
                    pos -= 1.0f;
                }
                break;
            }
            case PATH_END_REVERSE:
                // Position 0 stays 0 and the speed turns positive; position 1 gives 2 - 1 = 1 and
                // the speed turns negative.
                if (pos <= 0.0f) {
                    pos = -pos;
                    speed = std::fabs(speed);
                } else {
                    pos = 2.0f - pos;
                    speed = -std::fabs(speed);
                }
                break;
            default:
                pos = 1.0f;
                st->pathIndex = -1;
                break;
        }
    }
    PathPoint(path, st->pathPosition, &px, &py);
    float dx = px - x0, dy = py - y0;
    // Rotates counter-clockwise on screen: at orientation 90 a point 10 to the right of the start
    // ends up 10 above it.
    float tx = (c * dx + s * dy) * st->pathScale + st->pathXOffset;
    float ty = (c * dy - s * dx) * st->pathScale + st->pathYOffset;
    // The step is stored as speed just to derive i_direction from it, so the instance faces the
    // way it moves.
    SetHSpeed(tx - i_x);
    SetVSpeed(ty - i_y);
    if (i_speed != 0.0f) {
        // Speed is cleared again while the direction stays; otherwise ordinary motion would carry
        // the instance over the same step a second time.
        i_speed = 0.0f;
        ComputeHVSpeed();
    }
    SetPosition(tx, ty);
    return ended;
}
