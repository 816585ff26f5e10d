// Instances: one live copy of a game object in the running room. Variables
// are inherited from KXObjectBase (kept in the variable hash); the fields
// below are the instance's built-in state. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/hash_map.h"
#include "values/object_base.h"

class CObject;            // object record of the resources
struct CPhysicsObject;    // physics body (opaque here; physics owns it)
class CSkeletonInstance;  // skeleton animation state (opaque here; the sprites own it)

// Flag bits of CInstance::m_instFlags.
enum : uint32_t {
    INSTANCE_DESTROYED = 1u << 0,
    INSTANCE_DEACTIVATED = 1u << 1,
    INSTANCE_BBOX_DIRTY = 1u << 3,
    INSTANCE_VISIBLE = 1u << 4,
    INSTANCE_SOLID = 1u << 5,
    INSTANCE_PERSISTENT = 1u << 6,
    INSTANCE_PRECISE = 1u << 9,
    INSTANCE_ON_LAYER = 1u << 10,
    INSTANCE_TIMELINE_RUNNING = 1u << 11,
    INSTANCE_TIMELINE_LOOP = 1u << 12,
    INSTANCE_UNTRANSFORMED = 1u << 14,
    INSTANCE_IN_COLLISION_TREE = 1u << 15,
};

inline constexpr int INSTANCE_ALARM_COUNT = 12;

enum : int32_t { PATH_END_STOP = 0, PATH_END_RESTART = 1, PATH_END_CONTINUE = 2, PATH_END_REVERSE = 3 };

struct PathTimelineState {
    int32_t pathIndex = -1;
    float pathPosition = 0;
    float pathPositionPrevious = 0;
    float pathSpeed = 0;
    float pathScale = 0;
    float pathOrientation = 0;
    int32_t pathEndAction = 0;
    float pathXOffset = 0;
    float pathYOffset = 0;
    int32_t timelineIndex = -1;
    float timelinePositionPrevious = 0;
    float timelinePosition = 0;
    float timelineSpeed = 1;
};

// Node of an intrusive list (linked to itself when empty).
struct InstanceListNode {
    InstanceListNode* next;
    InstanceListNode* prev;
    void* list;
    CInstance* owner;  // the instance holding the node
};

class CInstance : public KXObjectBase {
  public:
    CInstance(float x, float y, int32_t id, int32_t objectIndex, bool addToObjectList);
    ~CInstance() override;
    // Leaves the deferred queues, the collision tree and its object's lists
    // and frees its body, path and skeleton: all the destructor does but
    // free the object. Repeatable.
    void LeaveTheGame();

    // Object binding.
    void SetObjectIndex(int32_t objectIndex, bool addToObjectList);
    void ChangeObject(int32_t objectIndex);
    void RelinkToObject();
    void CopyFrom(const CInstance* other, bool joinObjectList);

    // Setters that keep dependent state up to date.
    void SetPosition(float x, float y);
    void SetHSpeed(float v);
    void SetVSpeed(float v);
    void SetSpeed(float v);
    void SetDirection(float v);
    void AddMotion(float direction, float speed);
    void SetImageAngle(float v);
    void SetImageXScale(float v);
    void SetImageYScale(float v);
    void SetImageAlpha(float v);
    void SetImageBlend(uint32_t v);
    void SetSpriteIndex(int32_t s);
    void SetMaskIndex(int32_t m);
    void SetDeactivated(bool b);
    void SetAlarm(int i, int32_t v);
    int32_t GetAlarm(int i) const;
    void SetPathIndex(int32_t v);
    void SetPathSpeed(float v);
    void SetPathScale(float v);
    void SetPathOrientation(float v);
    void SetPathEndAction(int32_t v);
    void SetPathXOffset(float v);
    void SetPathYOffset(float v);
    void SetPathPosition(float p);
    void SetPathPositionPrevious(float p);
    float GetImageNumber();
    float GetImageIndex();

    // Motion, once per step.
    void ComputeDirectionSpeed();
    void ComputeHVSpeed();
    void ApplyFrictionAndGravity();
    void StartPath(int32_t path, float speed, float scale, float orientation, bool relative, int32_t endAction);
    bool AdvancePath();

    // Collision geometry. The bounding box is inclusive; every test first
    // rejects by box and recomputes a dirty box (with tree update).
    void ComputeBoundingBox(bool updateTree);
    bool CollisionPoint(float x, float y, bool precise);
    bool CollisionRectangle(float x1, float y1, float x2, float y2, bool precise);
    bool CollisionEllipse(float x1, float y1, float x2, float y2, bool precise);
    bool CollisionLine(float x1, float y1, float x2, float y2, bool precise);
    bool CollisionInstance(CInstance* other, bool precise);
    // The sprite whose box collides: the mask when set, else the sprite.
    int32_t CollisionSpriteIndex() const { return i_maskindex >= 0 ? i_maskindex : i_spriteindex; }
    // The collision sprite's frame count; false when there is no collision sprite.
    bool CollisionSpriteFrames(int32_t* frames) const;

    PathTimelineState* EnsurePathState();
    bool IsLive() const { return (m_instFlags & (INSTANCE_DESTROYED | INSTANCE_DEACTIVATED)) == 0; }

    // Fields, in the order of the design.
    int64_t m_collisionQueryStamp = 0;
    CObject* m_pObject = nullptr;
    CPhysicsObject* m_pPhysicsObject = nullptr;
    CSkeletonInstance* m_pSkeleton = nullptr;
    uint32_t m_instFlags = 0;  // INSTANCE_* bits
    int32_t i_id = 0;
    int32_t i_objindex = 0;
    int32_t i_spriteindex = -1;
    float i_imageindex = 0;
    float i_imagespeed = 1;
    float i_imagescalex = 1;
    float i_imagescaley = 1;
    float i_imageangle = 0;
    float i_imagealpha = 1;
    uint32_t i_imageblend = 0xFFFFFF;
    float i_x = 0;
    float i_y = 0;
    float i_xstart = 0;
    float i_ystart = 0;
    float i_xprevious = 0;
    float i_yprevious = 0;
    float i_direction = 0;
    float i_speed = 0;
    float i_friction = 0;
    float i_gravitydir = 270;
    float i_gravity = 0;
    float i_hspeed = 0;
    float i_vspeed = 0;
    int32_t i_bbox[4] = {0, 0, 0, 0};
    int32_t i_timer[INSTANCE_ALARM_COUNT];
    PathTimelineState* m_pPathAndTimeline = nullptr;
    CCode* m_pCreationCode = nullptr;
    CCode* m_pPreCreateCode = nullptr;
    CObject* m_pPreviousObject = nullptr;
    int32_t m_layerID = -1;
    int32_t i_maskindex = -1;
    int16_t m_eventStateWord = 2;
    CInstance* m_pPrev = nullptr;
    CInstance* m_pNext = nullptr;
    InstanceListNode m_collisionEventNode;
    InstanceListNode m_dirtyNode;
    InstanceListNode m_withNode;
    float i_depth = 0;
    float m_sortedDepth = 0;
    float m_knownFrameCount = -1;
    int32_t m_collisionEventWord = -1;

    // Tells physics that the position, angle or life of this instance
    // changed outside its step, when the instance has a body: a sleeping
    // body is otherwise left out of the step's passes over bodies.
    void NoteBodyChanged() {
        if (m_pPhysicsObject) CallBodyChangedHost(this);
    }

  private:
    void UpdateUntransformed();
    void MarkDirty();
    static void CallBodyChangedHost(CInstance* instance);
};

// --- instance hash: id -> CInstance, 512 chained buckets -------------------
// A bucket's chain keeps insertion order; a key's bucket is id AND 511.
using CInstanceHash = CHash<CInstance>;
inline constexpr int INSTANCE_HASH_BUCKETS = 512;
extern CInstanceHash g_InstanceHash;
// Marks an instance destroyed, and tells the hash so: a look-up by id
// remembered before (the run loop's) stops finding it at once, as the hash's
// own look-up does by the flag.
inline void Instance_MarkDestroyed(CInstance* instance) {
    instance->m_instFlags |= INSTANCE_DESTROYED;
    g_InstanceHash.Touch();
}

void InstanceHash_Add(CInstanceHash* hash, int32_t id, CInstance* instance);
bool InstanceHash_Remove(CInstanceHash* hash, int32_t id);
// Removes the instance's own entry under its id: a game file may give two
// instances one id, and an instance that goes must take its entry with it
// while the other's stays.
bool InstanceHash_RemoveInstance(CInstanceHash* hash, CInstance* instance);
// Walks the id's bucket; null when absent.
CInstance* InstanceHash_Find(const CInstanceHash* hash, int32_t id);
// mode 1 deletes each instance, other modes leave it.
void Hash_Clear(CInstanceHash* hash, int mode);
// Shut-down: removes every node and deletes its instance.
void Instance_FreeAll();
// What a room does with an instance it is done with (taken out of its lists
// and the instance hash): deletes it, or in an object-model game, where
// script values may still hold it, takes it out of the game and leaves it to
// the collector (GC_AdoptInstance).
void Instance_Discard(CInstance* instance);
// An instance made to run code on and let go of after: the code may have
// kept its self in a variable.
struct InstanceDiscarder {
    void operator()(CInstance* instance) const { Instance_Discard(instance); }
};
using DiscardedInstance = std::unique_ptr<CInstance, InstanceDiscarder>;
inline DiscardedInstance MakeStandInInstance(int32_t objectIndex) {
    return DiscardedInstance(new CInstance(0.0f, 0.0f, 0, objectIndex, false));
}

// --- depth-ordered instance lists ---------------------------------------------
struct CInstanceList {
    CInstance* last;
    CInstance* first;
    int32_t count;
};
void InstanceList_InsertByDepth(CInstanceList* list, CInstance* instance);
bool InstanceList_Remove(CInstanceList* list, CInstance* instance);
