// The instance group of built-in variables: per-instance state read and
// written as plain variables, plus six run-wide values registered with it.
#include "values/instance.h"
#include "platform/memory_manager.h"
#include "values/value.h"
#include "vm/builtin_direct.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_variables.h"
#include "vm/builtins/variable_common.h"
#include "vm/builtins/variable_host.h"
#include "vm/errors.h"
#include "values/host_calls.h"
#include "vm/vm_hosts.h"

namespace {

// Backs the instance group of script variables with small getters and setters over a CInstance,
// listed in tables that BuiltinVariables_RegisterInstanceGroup hands to the registry. A
// per-instance access enters through the OnSelf or OnSelfSet wrapper, which deals with a null
// instance, and then reaches a handler that uses a field, an instance method or a host hook. Hooks
// are tested for null before use, so without a host the handlers fall back to a stored field, a
// default or undefined. Run-wide values skip the wrappers because they never touch the instance. A
// second table offers float fields for direct access and must name the same handlers as the first.
BuiltinVariableHost& InstanceHost() { return VariableHost(); }

// ---- position and motion -------------------------------------------------

VARIABLE_GETTER(GV_X) { return VarSetReal(result, self->i_x); }
VARIABLE_SETTER(SV_X) {
    self->SetPosition(static_cast<float>(VarReal(value)), self->i_y);
    return true;
}
VARIABLE_GETTER(GV_Y) { return VarSetReal(result, self->i_y); }
// Mirror of SV_X: the current x is passed back unchanged and only y differs.
VARIABLE_SETTER(SV_Y) {
    self->SetPosition(self->i_x, static_cast<float>(VarReal(value)));
    return true;
}
VARIABLE_GETTER(GV_XPrevious) { return VarSetReal(result, self->i_xprevious); }
// A plain store: the instance's position and motion are left alone. The same holds for yprevious,
// xstart and ystart below, which is why the direct table gives all four the write kind kField.
VARIABLE_SETTER(SV_XPrevious) {
    self->i_xprevious = static_cast<float>(VarReal(value));
    return true;
}
VARIABLE_GETTER(GV_YPrevious) { return VarSetReal(result, self->i_yprevious); }
VARIABLE_SETTER(SV_YPrevious) {
    self->i_yprevious = static_cast<float>(VarReal(value));
    return true;
}
VARIABLE_GETTER(GV_XStart) { return VarSetReal(result, self->i_xstart); }
VARIABLE_SETTER(SV_XStart) {
    self->i_xstart = static_cast<float>(VarReal(value));
    return true;
}
VARIABLE_GETTER(GV_YStart) { return VarSetReal(result, self->i_ystart); }
VARIABLE_SETTER(SV_YStart) {
    self->i_ystart = static_cast<float>(VarReal(value));
    return true;
}
VARIABLE_GETTER(GV_HSpeed) { return VarSetReal(result, self->i_hspeed); }
// The motion values hspeed, vspeed, direction and speed are written through instance methods,
// while their getters read the stored fields. The direct table gives each of the four its own
// write kind to match, so replacing one of these calls with a bare store means changing the table
// entry as well.
VARIABLE_SETTER(SV_HSpeed) {
    self->SetHSpeed(static_cast<float>(VarReal(value)));
    return true;
}
VARIABLE_GETTER(GV_VSpeed) { return VarSetReal(result, self->i_vspeed); }
VARIABLE_SETTER(SV_VSpeed) {
    self->SetVSpeed(static_cast<float>(VarReal(value)));
    return true;
}
VARIABLE_GETTER(GV_Direction) { return VarSetReal(result, self->i_direction); }
VARIABLE_SETTER(SV_Direction) {
    self->SetDirection(static_cast<float>(VarReal(value)));
    return true;
}
VARIABLE_GETTER(GV_Speed) { return VarSetReal(result, self->i_speed); }
VARIABLE_SETTER(SV_Speed) {
    self->SetSpeed(static_cast<float>(VarReal(value)));
    return true;
}
VARIABLE_GETTER(GV_Friction) { return VarSetReal(result, self->i_friction); }
// Friction, gravity and gravity direction are bare stores. Nothing else on the instance is
// recalculated when they change, unlike the setters for speed and direction.
VARIABLE_SETTER(SV_Friction) {
    self->i_friction = static_cast<float>(VarReal(value));
    return true;
}
VARIABLE_GETTER(GV_Gravity) { return VarSetReal(result, self->i_gravity); }
VARIABLE_SETTER(SV_Gravity) {
    self->i_gravity = static_cast<float>(VarReal(value));
    return true;
}
VARIABLE_GETTER(GV_GravityDirection) { return VarSetReal(result, self->i_gravitydir); }
VARIABLE_SETTER(SV_GravityDirection) {
    self->i_gravitydir = static_cast<float>(VarReal(value));
    return true;
}

// ---- identity, flags, depth, layer, alarms, bounding box -----------------

VARIABLE_GETTER(GV_InCollisionTree) {
    // The masked flag is turned into exactly 1 or 0, because scripts would otherwise see the
    // numeric value of the bit. The other flag getters do the same.
    return VarSetReal(result, (self->m_instFlags & INSTANCE_IN_COLLISION_TREE) != 0 ? 1 : 0);
}
// The object index and the id have no setter function, and their table entries carry a null
// setter.
VARIABLE_GETTER(GV_ObjectIndex) { return VarSetReal(result, self->i_objindex); }
VARIABLE_GETTER(GV_Id) { return VarSetReal(result, self->i_id); }

// Reader and writer pass the script's index through the same VarSlot call with the same count, so
// an index picks the same alarm in both directions.
VARIABLE_GETTER(GV_Alarm) { return VarSetReal(result, self->GetAlarm(VarSlot(index, INSTANCE_ALARM_COUNT))); }
VARIABLE_SETTER(SV_Alarm) {
    // The value is narrowed to float before it is floored, and that order shows near whole
    // numbers: 2.99999999 becomes 3.0 as a float and is stored as 3, whereas flooring the double
    // would give 2.
    const float steps = static_cast<float>(VarReal(value));
    // Flooring rounds towards minus infinity, so 2.9 gives 2 and -0.5 gives -1. Truncating alone
    // would turn -0.5 into 0, which is a different alarm value.
    self->SetAlarm(VarSlot(index, INSTANCE_ALARM_COUNT), VarTruncated(std::floor(static_cast<double>(steps))));
    return true;
}

VARIABLE_GETTER(GV_Solid) { return VarSetReal(result, (self->m_instFlags & INSTANCE_SOLID) != 0 ? 1 : 0); }
VARIABLE_SETTER(SV_Solid) {
    // Becoming solid also marks the bounding box out of date and reports the instance to the
    // collision code, after the flag is already in place. This happens even when the instance was
    // solid before, since the old state is not compared.
    if (VarTest1(value)) {
        self->m_instFlags |= INSTANCE_SOLID | INSTANCE_BBOX_DIRTY;
        Host_CollisionMarkDirty(self);
    } else {
        // Clearing touches the solid bit alone. A bounding box that was already marked out of date
        // stays marked, and one that was current stays current.
        self->m_instFlags &= ~INSTANCE_SOLID;
    }
    return true;
}
VARIABLE_GETTER(GV_Visible) { return VarSetReal(result, (self->m_instFlags & INSTANCE_VISIBLE) != 0 ? 1 : 0); }
// Only the one bit changes and no host is told. Persistent works in the same way.
VARIABLE_SETTER(SV_Visible) {
    VarSetFlag(self->m_instFlags, INSTANCE_VISIBLE, VarTest1(value));
    return true;
}
VARIABLE_GETTER(GV_Persistent) { return VarSetReal(result, (self->m_instFlags & INSTANCE_PERSISTENT) != 0 ? 1 : 0); }
VARIABLE_SETTER(SV_Persistent) {
    VarSetFlag(self->m_instFlags, INSTANCE_PERSISTENT, VarTest1(value));
    return true;
}

VARIABLE_GETTER(GV_Depth) { return VarSetReal(result, self->i_depth); }
VARIABLE_SETTER(SV_Depth) {
    const float depth = static_cast<float>(VarReal(value));
    // The comparison is made after narrowing, so a double that rounds to the depth already stored
    // counts as no change and the host hears nothing. A NaN never compares equal and therefore
    // goes on to the store and the notice.
    if (depth == self->i_depth) return true;
    // Stored before the host is called, so the hook finds the new depth on the instance. Without
    // the hook the depth still changes, only with no notice given.
    self->i_depth = depth;
    if (VM_WorldHost().addDepthChange != nullptr) VM_WorldHost().addDepthChange(self);
    return true;
}

// Bounding-box edge i, recomputed first when out of date.
bool BoundingBoxEdge(CInstance* self, int edge, KXValue* result) {
    // Recomputing is put off until an edge is read, so several changes in a row cost one
    // computation at the next read. The flag is not cleared here; this code relies on
    // computeBoundingBox for the refresh. Without the hook the last stored edge is returned as it
    // is.
    if ((self->m_instFlags & INSTANCE_BBOX_DIRTY) != 0 && InstanceHost().computeBoundingBox != nullptr)
        InstanceHost().computeBoundingBox(self);
    return VarSetReal(result, self->i_bbox[edge]);
}
// The edge numbers index i_bbox in the order left, top, right, bottom. The variable table lists
// left, right, top, bottom instead, so match entries by name and not by position.
VARIABLE_GETTER(GV_BBoxLeft) { return BoundingBoxEdge(self, 0, result); }
VARIABLE_GETTER(GV_BBoxTop) { return BoundingBoxEdge(self, 1, result); }
VARIABLE_GETTER(GV_BBoxRight) { return BoundingBoxEdge(self, 2, result); }
VARIABLE_GETTER(GV_BBoxBottom) { return BoundingBoxEdge(self, 3, result); }

// Gives the layer id only when the instance is flagged as on a layer, the host confirms that the
// layer exists, and the layer was not made for a depth. In the other cases, including a missing
// hook, the script reads -1.
VARIABLE_GETTER(GV_Layer) {
    bool madeForDepth = false;
    const bool onLayer = (self->m_instFlags & INSTANCE_ON_LAYER) != 0;
    // The order of the tests matters: layerExists fills madeForDepth, so the last test is reached
    // only after the hook has run and reported success.
    if (!onLayer || InstanceHost().layerExists == nullptr ||
        !InstanceHost().layerExists(self->m_layerID, &madeForDepth) || madeForDepth)
        return VarSetReal(result, -1);
    return VarSetReal(result, self->m_layerID);
}
VARIABLE_SETTER(SV_Layer) {
    // Taken off the old layer first, while m_layerID still holds the old id, so the hook can see
    // which layer the instance is leaving.
    if (InstanceHost().layerRemoveInstance != nullptr) InstanceHost().layerRemoveInstance(self);
    const int32_t id = VarTruncated(VarReal(value));
    // The id is kept even if no such layer exists. In that case the instance has left its old
    // layer and is added to none.
    self->m_layerID = id;
    // Needed only as an output argument here; its value is not checked. An instance can thus be
    // put on a layer made for a depth, after which GV_Layer reports -1 for it.
    bool madeForDepth = false;
    if (InstanceHost().layerExists != nullptr && InstanceHost().layerExists(id, &madeForDepth) &&
        InstanceHost().layerAddInstance != nullptr)
        InstanceHost().layerAddInstance(id, self);
    return true;
}

// ---- sprite and image ------------------------------------------------------

VARIABLE_GETTER(GV_SpriteIndex) { return VarSetReal(result, self->i_spriteindex); }
// Goes through SetSpriteIndex with an integer conversion, not through the float path used for
// positions. The mask index below uses VarRoundedFloat instead, so the two do not share one
// conversion rule.
VARIABLE_SETTER(SV_SpriteIndex) {
    self->SetSpriteIndex(KXValue_ToInt32(value));
    return true;
}
// Reading goes through GetImageIndex while writing stores the raw field, so the value read need
// not be the raw value written. That is also why image_index has no entry in the direct table,
// whose getters must return the bare field.
VARIABLE_GETTER(GV_ImageIndex) { return VarSetReal(result, self->GetImageIndex()); }
VARIABLE_SETTER(SV_ImageIndex) {
    self->i_imageindex = static_cast<float>(VarReal(value));
    return true;
}
// Combines animation speed and frame in one value: the current frame when the image speed is 0,
// otherwise -1. A stopped instance on frame 3 reads 3, and one with speed 0.5 reads -1.
VARIABLE_GETTER(GV_ImageSingle) { return VarSetReal(result, self->i_imagespeed == 0 ? self->GetImageIndex() : -1.0f); }
VARIABLE_SETTER(SV_ImageSingle) {
    const double r = VarReal(value);
    // A negative number starts animation at speed 1 and keeps the current frame. Zero or more
    // stops it on that frame: writing 3 sets the speed to 0 and the index to 3, while writing -1
    // sets the speed to 1, and the variable then reads -1.
    if (r < 0) {
        self->i_imagespeed = 1;
    } else {
        self->i_imagespeed = 0;
        self->i_imageindex = static_cast<float>(r);
    }
    return true;
}
VARIABLE_GETTER(GV_ImageNumber) { return VarSetReal(result, self->GetImageNumber()); }

// Sprite size or origin scaled by the image scale; 0 without a sprite.
bool SpriteMeasure(CInstance* self, KXValue* result, bool origin, bool vertical) {
    // Start at 0 because the hook fills all four through pointers, though each call uses just one
    // of them.
    float width = 0, height = 0, xorigin = 0, yorigin = 0;
    if (InstanceHost().spriteInfo == nullptr ||
        !InstanceHost().spriteInfo(self->i_spriteindex, &width, &height, &xorigin, &yorigin))
        return VarSetReal(result, 0);
    // The two switches choose one of four measures, and the scale follows the axis. A sprite 32
    // wide with an x scale of -2 gives a width of -64: the sign is kept, so a mirrored instance
    // reports a negative size. The image angle plays no part.
    const float measure = origin ? (vertical ? yorigin : xorigin) : (vertical ? height : width);
    const float scale = vertical ? self->i_imagescaley : self->i_imagescalex;
    return VarSetReal(result, measure * scale);
}
VARIABLE_GETTER(GV_SpriteWidth) { return SpriteMeasure(self, result, false, false); }
VARIABLE_GETTER(GV_SpriteHeight) { return SpriteMeasure(self, result, false, true); }
VARIABLE_GETTER(GV_SpriteXOffset) { return SpriteMeasure(self, result, true, false); }
VARIABLE_GETTER(GV_SpriteYOffset) { return SpriteMeasure(self, result, true, true); }

VARIABLE_GETTER(GV_ImageXScale) { return VarSetReal(result, self->i_imagescalex); }
// Scale, angle, alpha and blend are written through instance methods, while image speed further
// down is a bare store. Keep the write kinds in the direct table in step with this split.
VARIABLE_SETTER(SV_ImageXScale) {
    self->SetImageXScale(static_cast<float>(VarReal(value)));
    return true;
}
VARIABLE_GETTER(GV_ImageYScale) { return VarSetReal(result, self->i_imagescaley); }
VARIABLE_SETTER(SV_ImageYScale) {
    self->SetImageYScale(static_cast<float>(VarReal(value)));
    return true;
}
VARIABLE_GETTER(GV_ImageAngle) { return VarSetReal(result, self->i_imageangle); }
VARIABLE_SETTER(SV_ImageAngle) {
    self->SetImageAngle(static_cast<float>(VarReal(value)));
    return true;
}
VARIABLE_GETTER(GV_ImageAlpha) { return VarSetReal(result, self->i_imagealpha); }
VARIABLE_SETTER(SV_ImageAlpha) {
    self->SetImageAlpha(static_cast<float>(VarReal(value)));
    return true;
}
VARIABLE_GETTER(GV_ImageBlend) { return VarSetReal(result, self->i_imageblend); }
VARIABLE_SETTER(SV_ImageBlend) {
    // Read as an unsigned 32-bit number without passing through float. A float holds whole numbers
    // exactly only up to 16777216, so larger values could lose their low bits on the path the
    // neighbouring setters use.
    self->SetImageBlend(KXGU32(value, 0));
    return true;
}
VARIABLE_GETTER(GV_ImageSpeed) { return VarSetReal(result, self->i_imagespeed); }
VARIABLE_SETTER(SV_ImageSpeed) {
    self->i_imagespeed = static_cast<float>(VarReal(value));
    return true;
}
VARIABLE_GETTER(GV_MaskIndex) { return VarSetReal(result, self->i_maskindex); }
VARIABLE_SETTER(SV_MaskIndex) {
    self->SetMaskIndex(VarRoundedFloat(value));
    return true;
}

// ---- path and timeline -----------------------------------------------------

const PathTimelineState& PathState(CInstance* self) {
    static const PathTimelineState kAbsent = [] {
        PathTimelineState s;
        s.timelinePosition = -1;
        s.timelineSpeed = -1;
        return s;
    }();
    return self->m_pPathAndTimeline != nullptr ? *self->m_pPathAndTimeline : kAbsent;
}

// The path index can only be read here; its table entry has a null setter.
VARIABLE_GETTER(GV_PathIndex) { return VarSetReal(result, PathState(self).pathIndex); }
VARIABLE_GETTER(GV_PathPosition) { return VarSetReal(result, PathState(self).pathPosition); }
VARIABLE_SETTER(SV_PathPosition) {
    // Writing creates the state on first use, before the position is stored, whereas reading never
    // does. After any such write the getters stop using the shared defaults and read the
    // instance's own state.
    self->EnsurePathState();
    self->SetPathPosition(static_cast<float>(VarReal(value)));
    return true;
}
VARIABLE_GETTER(GV_PathPositionPrevious) { return VarSetReal(result, PathState(self).pathPositionPrevious); }
VARIABLE_SETTER(SV_PathPositionPrevious) {
    self->EnsurePathState();
    self->SetPathPositionPrevious(static_cast<float>(VarReal(value)));
    return true;
}
VARIABLE_GETTER(GV_PathSpeed) { return VarSetReal(result, PathState(self).pathSpeed); }
VARIABLE_SETTER(SV_PathSpeed) {
    // EnsurePathState returns the state to write to, so creating and storing fit in one
    // expression. Writing through PathState would not work, since it may return the shared
    // constant.
    self->EnsurePathState()->pathSpeed = static_cast<float>(VarReal(value));
    return true;
}
VARIABLE_GETTER(GV_PathScale) { return VarSetReal(result, PathState(self).pathScale); }
VARIABLE_SETTER(SV_PathScale) {
    self->EnsurePathState()->pathScale = static_cast<float>(VarReal(value));
    return true;
}
VARIABLE_GETTER(GV_PathOrientation) { return VarSetReal(result, PathState(self).pathOrientation); }
VARIABLE_SETTER(SV_PathOrientation) {
    self->EnsurePathState()->pathOrientation = static_cast<float>(VarReal(value));
    return true;
}
VARIABLE_GETTER(GV_PathEndAction) { return VarSetReal(result, PathState(self).pathEndAction); }
VARIABLE_SETTER(SV_PathEndAction) {
    // End action and timeline index are converted with VarRoundedFloat, while position, speed,
    // scale and orientation are narrowed to float and keep their fraction.
    self->EnsurePathState()->pathEndAction = VarRoundedFloat(value);
    return true;
}
VARIABLE_GETTER(GV_TimelineIndex) { return VarSetReal(result, PathState(self).timelineIndex); }
VARIABLE_SETTER(SV_TimelineIndex) {
    self->EnsurePathState()->timelineIndex = VarRoundedFloat(value);
    return true;
}
VARIABLE_GETTER(GV_TimelinePosition) { return VarSetReal(result, PathState(self).timelinePosition); }
VARIABLE_SETTER(SV_TimelinePosition) {
    self->EnsurePathState()->timelinePosition = static_cast<float>(VarReal(value));
    return true;
}
VARIABLE_GETTER(GV_TimelineSpeed) { return VarSetReal(result, PathState(self).timelineSpeed); }
VARIABLE_SETTER(SV_TimelineSpeed) {
    self->EnsurePathState()->timelineSpeed = static_cast<float>(VarReal(value));
    return true;
}
// Running and looping are bits of the instance flags, not part of the path and timeline state.
// Reading or writing them therefore never creates that state.
VARIABLE_GETTER(GV_TimelineRunning) {
    return VarSetReal(result, (self->m_instFlags & INSTANCE_TIMELINE_RUNNING) != 0 ? 1 : 0);
}
VARIABLE_SETTER(SV_TimelineRunning) {
    VarSetFlag(self->m_instFlags, INSTANCE_TIMELINE_RUNNING, VarTest2(value));
    return true;
}
VARIABLE_GETTER(GV_TimelineLoop) {
    return VarSetReal(result, (self->m_instFlags & INSTANCE_TIMELINE_LOOP) != 0 ? 1 : 0);
}
VARIABLE_SETTER(SV_TimelineLoop) {
    VarSetFlag(self->m_instFlags, INSTANCE_TIMELINE_LOOP, VarTest2(value));
    return true;
}

// ---- run-wide values ------------------------------------------------------

// A run-state value; 0 without the world.
double InstanceRunGet(RunField field) { return VariableHost().runGet != nullptr ? VariableHost().runGet(field) : 0; }

// The run-wide getters ignore self and are registered without the OnSelf wrapper, so they also
// answer when there is no instance.
VARIABLE_GETTER(GV_AsyncLoad) { return VarSetReal(result, InstanceRunGet(RunField::AsyncLoad)); }
VARIABLE_GETTER(GV_EventData) { return VarSetReal(result, InstanceRunGet(RunField::EventData)); }
VARIABLE_GETTER(GV_IapData) { return VarSetReal(result, InstanceRunGet(RunField::IapData)); }
// Comes from a hook of its own and not from the run state, with the same fallback of 0 when the
// hook is absent.
VARIABLE_GETTER(GV_DisplayAA) {
    return VarSetReal(result, InstanceHost().displayAA != nullptr ? InstanceHost().displayAA() : 0);
}
VARIABLE_GETTER(GV_DeltaTime) { return VarSetReal(result, InstanceRunGet(RunField::DeltaTime)); }
// A constant that depends on neither host nor instance.
VARIABLE_GETTER(GV_WebGLEnabled) { return VarSetReal(result, 1); }

// ---- physics ----------------------------------------------------------------

bool IsCollisionVariable(PhysicsVariable which) {
    // These five describe a collision and not a body, so PhysicsGet answers them without asking
    // for a physics object on the instance. A new variable of this kind must be added here, or it
    // will read as undefined on instances without one.
    return which == PhysicsVariable::CollisionPoints || which == PhysicsVariable::CollisionX ||
           which == PhysicsVariable::CollisionY || which == PhysicsVariable::ColNormalX ||
           which == PhysicsVariable::ColNormalY;
}

// A missing hook counts as a room without physics, so collision reads give undefined and the
// setters that need a world are refused.
bool RoomHasWorld() { return InstanceHost().roomHasPhysicsWorld != nullptr && InstanceHost().roomHasPhysicsWorld(); }

// There are two routes. Collision variables need a physics world in the room and otherwise read 0
// when the hook supplies nothing. The rest need a physics object on the instance and a successful
// hook call, and give undefined if either is lacking. The index is handed on to the hook
// unchanged.
bool PhysicsGet(CInstance* self, PhysicsVariable which, int32_t index, KXValue* result) {
    if (IsCollisionVariable(which)) {
        if (!RoomHasWorld()) return VarSetUndefined(result);
        // No point or normal for the index (outside a collision event, or
        // past the point count) reads the real 0 a push of the variable
        // starts from, whoever reads it.
        double out = 0;
        // The hook's return value is ignored on purpose: on failure, out keeps its starting 0 as
        // long as the hook leaves it alone.
        if (InstanceHost().physicsGet != nullptr) InstanceHost().physicsGet(self, which, index, &out);
        return VarSetReal(result, out);
    }
    double out = 0;
    if (self->m_pPhysicsObject == nullptr || InstanceHost().physicsGet == nullptr ||
        !InstanceHost().physicsGet(self, which, index, &out))
        return VarSetUndefined(result);
    return VarSetReal(result, out);
}

// Checks the room first when needsWorld is set, then the instance, so a write that fails both
// tests reports the room. The value is converted only after both checks, and a refused write
// returns false without reading it.
bool PhysicsSet(CInstance* self, PhysicsVariable which, KXValue* value, bool needsWorld) {
    if (needsWorld && !RoomHasWorld()) {
        Error_Fatal("Can not set any physics properties as physics has not been in this room.");
        return false;
    }
    if (self->m_pPhysicsObject == nullptr) {
        // The name may be null for an unknown object index, and passing null to a %s format is
        // undefined behaviour, hence the substitute text below.
        const char* name = VM_ObjectName(self->i_objindex);
        Error_Fatal(
            "Can not set the physics property for object \"%s\", as physics have not been enabled for this object.",
            name != nullptr ? name : "<undefined>");
        return false;
    }
    const double r = VarReal(value);
    // With no hook installed the value is dropped and the write still counts as accepted.
    if (InstanceHost().physicsSet != nullptr) InstanceHost().physicsSet(self, which, r);
    return true;
}

// Name is pasted onto the GV_Phy prefix and Which picks the enumerator, so the pair (Mass, Mass)
// defines GV_PhyMass. The body uses self, index and result from the getter signature.
#define PHYSICS_GETTER(Name, Which) \
    VARIABLE_GETTER(GV_Phy##Name) { return PhysicsGet(self, PhysicsVariable::Which, index, result); }
// NeedsWorld decides whether PhysicsSet tests the room before it looks at the instance.
#define PHYSICS_SETTER(Name, Which, NeedsWorld) \
    VARIABLE_SETTER(SV_Phy##Name) { return PhysicsSet(self, PhysicsVariable::Which, value, NeedsWorld); }

// Position, linear velocity and speed on each axis ask for a world when written; rotation, angular
// velocity, damping, bullet, fixed rotation and active check the instance alone. Names with just a
// getter are read-only and need a null setter in the table.
PHYSICS_GETTER(Rotation, Rotation)
PHYSICS_SETTER(Rotation, Rotation, false)
PHYSICS_GETTER(PositionX, PositionX)
PHYSICS_SETTER(PositionX, PositionX, true)
PHYSICS_GETTER(PositionY, PositionY)
PHYSICS_SETTER(PositionY, PositionY, true)
PHYSICS_GETTER(AngularVelocity, AngularVelocity)
PHYSICS_SETTER(AngularVelocity, AngularVelocity, false)
PHYSICS_GETTER(LinearVelocityX, LinearVelocityX)
PHYSICS_SETTER(LinearVelocityX, LinearVelocityX, true)
PHYSICS_GETTER(LinearVelocityY, LinearVelocityY)
PHYSICS_SETTER(LinearVelocityY, LinearVelocityY, true)
PHYSICS_GETTER(SpeedX, SpeedX)
PHYSICS_SETTER(SpeedX, SpeedX, true)
PHYSICS_GETTER(SpeedY, SpeedY)
PHYSICS_SETTER(SpeedY, SpeedY, true)
PHYSICS_GETTER(AngularDamping, AngularDamping)
PHYSICS_SETTER(AngularDamping, AngularDamping, false)
PHYSICS_GETTER(LinearDamping, LinearDamping)
PHYSICS_SETTER(LinearDamping, LinearDamping, false)
PHYSICS_GETTER(Bullet, Bullet)
PHYSICS_SETTER(Bullet, Bullet, false)
PHYSICS_GETTER(FixedRotation, FixedRotation)
PHYSICS_SETTER(FixedRotation, FixedRotation, false)
PHYSICS_GETTER(Active, Active)
PHYSICS_SETTER(Active, Active, false)
PHYSICS_GETTER(Mass, Mass)
PHYSICS_GETTER(Inertia, Inertia)
PHYSICS_GETTER(ComX, ComX)
PHYSICS_GETTER(ComY, ComY)
PHYSICS_GETTER(Speed, Speed)
PHYSICS_GETTER(Dynamic, Dynamic)
PHYSICS_GETTER(Kinematic, Kinematic)
PHYSICS_GETTER(Sleeping, Sleeping)
PHYSICS_GETTER(PositionXPrevious, PositionXPrevious)
PHYSICS_GETTER(PositionYPrevious, PositionYPrevious)
PHYSICS_GETTER(CollisionPoints, CollisionPoints)
PHYSICS_GETTER(CollisionX, CollisionX)
PHYSICS_GETTER(CollisionY, CollisionY)
PHYSICS_GETTER(ColNormalX, ColNormalX)
PHYSICS_GETTER(ColNormalY, ColNormalY)

// Instance variables need an instance: a read without one (which only a
// malformed push can cause) gives undefined and a write fails.
template <BuiltinVariableGetter Getter>
bool OnSelf(CInstance* self, int32_t index, KXValue* result) {
    // The handler is a template argument, so each variable gets a separate plain function that
    // fits the table, and the handlers themselves may use self without testing it.
    if (self == nullptr) return VarSetUndefined(result);
    return Getter(self, index, result);
}

// The null test short-circuits, so the setter never runs without an instance and the false result
// marks the write as failed.
template <BuiltinVariableSetter Setter>
bool OnSelfSet(CInstance* self, int32_t index, KXValue* value) {
    return self != nullptr && Setter(self, index, value);
}

// Run-wide values registered among the instance variables; all but
// event_data and webgl_enabled belong to the global object all the same.
const VariableEntry kInstanceVariables[] = {
    {"x", OnSelf<GV_X>, OnSelfSet<SV_X>},
    {"y", OnSelf<GV_Y>, OnSelfSet<SV_Y>},
    {"xprevious", OnSelf<GV_XPrevious>, OnSelfSet<SV_XPrevious>},
    {"yprevious", OnSelf<GV_YPrevious>, OnSelfSet<SV_YPrevious>},
    {"xstart", OnSelf<GV_XStart>, OnSelfSet<SV_XStart>},
    {"ystart", OnSelf<GV_YStart>, OnSelfSet<SV_YStart>},
    {"hspeed", OnSelf<GV_HSpeed>, OnSelfSet<SV_HSpeed>},
    {"vspeed", OnSelf<GV_VSpeed>, OnSelfSet<SV_VSpeed>},
    {"direction", OnSelf<GV_Direction>, OnSelfSet<SV_Direction>},
    {"speed", OnSelf<GV_Speed>, OnSelfSet<SV_Speed>},
    {"friction", OnSelf<GV_Friction>, OnSelfSet<SV_Friction>},
    {"gravity", OnSelf<GV_Gravity>, OnSelfSet<SV_Gravity>},
    {"gravity_direction", OnSelf<GV_GravityDirection>, OnSelfSet<SV_GravityDirection>},
    {"in_collision_tree", OnSelf<GV_InCollisionTree>, nullptr},
    {"object_index", OnSelf<GV_ObjectIndex>, nullptr},
    {"id", OnSelf<GV_Id>, nullptr},
    {"alarm", OnSelf<GV_Alarm>, OnSelfSet<SV_Alarm>},
    {"solid", OnSelf<GV_Solid>, OnSelfSet<SV_Solid>},
    {"visible", OnSelf<GV_Visible>, OnSelfSet<SV_Visible>},
    {"persistent", OnSelf<GV_Persistent>, OnSelfSet<SV_Persistent>},
    {"depth", OnSelf<GV_Depth>, OnSelfSet<SV_Depth>},
    {"bbox_left", OnSelf<GV_BBoxLeft>, nullptr},
    {"bbox_right", OnSelf<GV_BBoxRight>, nullptr},
    {"bbox_top", OnSelf<GV_BBoxTop>, nullptr},
    {"bbox_bottom", OnSelf<GV_BBoxBottom>, nullptr},
    {"sprite_index", OnSelf<GV_SpriteIndex>, OnSelfSet<SV_SpriteIndex>},
    {"image_index", OnSelf<GV_ImageIndex>, OnSelfSet<SV_ImageIndex>},
    {"image_single", OnSelf<GV_ImageSingle>, OnSelfSet<SV_ImageSingle>},
    {"image_number", OnSelf<GV_ImageNumber>, nullptr},
    {"sprite_width", OnSelf<GV_SpriteWidth>, nullptr},
    {"sprite_height", OnSelf<GV_SpriteHeight>, nullptr},
    {"sprite_xoffset", OnSelf<GV_SpriteXOffset>, nullptr},
    {"sprite_yoffset", OnSelf<GV_SpriteYOffset>, nullptr},
    {"image_xscale", OnSelf<GV_ImageXScale>, OnSelfSet<SV_ImageXScale>},
    {"image_yscale", OnSelf<GV_ImageYScale>, OnSelfSet<SV_ImageYScale>},
    {"image_angle", OnSelf<GV_ImageAngle>, OnSelfSet<SV_ImageAngle>},
    {"image_alpha", OnSelf<GV_ImageAlpha>, OnSelfSet<SV_ImageAlpha>},
    {"image_blend", OnSelf<GV_ImageBlend>, OnSelfSet<SV_ImageBlend>},
    {"image_speed", OnSelf<GV_ImageSpeed>, OnSelfSet<SV_ImageSpeed>},
    {"mask_index", OnSelf<GV_MaskIndex>, OnSelfSet<SV_MaskIndex>},
    {"path_index", OnSelf<GV_PathIndex>, nullptr},
    {"path_position", OnSelf<GV_PathPosition>, OnSelfSet<SV_PathPosition>},
    {"path_positionprevious", OnSelf<GV_PathPositionPrevious>, OnSelfSet<SV_PathPositionPrevious>},
    {"path_speed", OnSelf<GV_PathSpeed>, OnSelfSet<SV_PathSpeed>},
    {"path_scale", OnSelf<GV_PathScale>, OnSelfSet<SV_PathScale>},
    {"path_orientation", OnSelf<GV_PathOrientation>, OnSelfSet<SV_PathOrientation>},
    {"path_endaction", OnSelf<GV_PathEndAction>, OnSelfSet<SV_PathEndAction>},
    {"timeline_index", OnSelf<GV_TimelineIndex>, OnSelfSet<SV_TimelineIndex>},
    {"timeline_position", OnSelf<GV_TimelinePosition>, OnSelfSet<SV_TimelinePosition>},
    {"timeline_speed", OnSelf<GV_TimelineSpeed>, OnSelfSet<SV_TimelineSpeed>},
    {"timeline_running", OnSelf<GV_TimelineRunning>, OnSelfSet<SV_TimelineRunning>},
    {"timeline_loop", OnSelf<GV_TimelineLoop>, OnSelfSet<SV_TimelineLoop>},
    {"async_load", GV_AsyncLoad, nullptr, BuiltinVariableHolder::kGlobalObject},
    {"event_data", GV_EventData, nullptr},
    {"iap_data", GV_IapData, nullptr, BuiltinVariableHolder::kGlobalObject},
    {"phy_rotation", OnSelf<GV_PhyRotation>, OnSelfSet<SV_PhyRotation>},
    {"phy_position_x", OnSelf<GV_PhyPositionX>, OnSelfSet<SV_PhyPositionX>},
    {"phy_position_y", OnSelf<GV_PhyPositionY>, OnSelfSet<SV_PhyPositionY>},
    {"phy_angular_velocity", OnSelf<GV_PhyAngularVelocity>, OnSelfSet<SV_PhyAngularVelocity>},
    {"phy_linear_velocity_x", OnSelf<GV_PhyLinearVelocityX>, OnSelfSet<SV_PhyLinearVelocityX>},
    {"phy_linear_velocity_y", OnSelf<GV_PhyLinearVelocityY>, OnSelfSet<SV_PhyLinearVelocityY>},
    {"phy_speed_x", OnSelf<GV_PhySpeedX>, OnSelfSet<SV_PhySpeedX>},
    {"phy_speed_y", OnSelf<GV_PhySpeedY>, OnSelfSet<SV_PhySpeedY>},
    {"phy_angular_damping", OnSelf<GV_PhyAngularDamping>, OnSelfSet<SV_PhyAngularDamping>},
    {"phy_linear_damping", OnSelf<GV_PhyLinearDamping>, OnSelfSet<SV_PhyLinearDamping>},
    {"phy_bullet", OnSelf<GV_PhyBullet>, OnSelfSet<SV_PhyBullet>},
    {"phy_fixed_rotation", OnSelf<GV_PhyFixedRotation>, OnSelfSet<SV_PhyFixedRotation>},
    {"phy_active", OnSelf<GV_PhyActive>, OnSelfSet<SV_PhyActive>},
    {"phy_mass", OnSelf<GV_PhyMass>, nullptr},
    {"phy_inertia", OnSelf<GV_PhyInertia>, nullptr},
    {"phy_com_x", OnSelf<GV_PhyComX>, nullptr},
    {"phy_com_y", OnSelf<GV_PhyComY>, nullptr},
    {"phy_speed", OnSelf<GV_PhySpeed>, nullptr},
    {"phy_dynamic", OnSelf<GV_PhyDynamic>, nullptr},
    {"phy_kinematic", OnSelf<GV_PhyKinematic>, nullptr},
    {"phy_sleeping", OnSelf<GV_PhySleeping>, nullptr},
    {"phy_position_xprevious", OnSelf<GV_PhyPositionXPrevious>, nullptr},
    {"phy_position_yprevious", OnSelf<GV_PhyPositionYPrevious>, nullptr},
    {"phy_collision_points", OnSelf<GV_PhyCollisionPoints>, nullptr},
    {"phy_collision_x", OnSelf<GV_PhyCollisionX>, nullptr},
    {"phy_collision_y", OnSelf<GV_PhyCollisionY>, nullptr},
    {"phy_col_normal_x", OnSelf<GV_PhyColNormalX>, nullptr},
    {"phy_col_normal_y", OnSelf<GV_PhyColNormalY>, nullptr},
    {"display_aa", GV_DisplayAA, nullptr, BuiltinVariableHolder::kGlobalObject},
    {"delta_time", GV_DeltaTime, nullptr, BuiltinVariableHolder::kGlobalObject},
    {"webgl_enabled", GV_WebGLEnabled, nullptr},
    {"layer", OnSelf<GV_Layer>, OnSelfSet<SV_Layer>},
};

// The variables that are one float field of the instance, which the run
// loop reads and writes on the running instance itself: each getter gives
// the field as a real, and each setter narrows the real it is given to a
// float and does what the write kind names with it (builtin_direct.h).
struct DirectEntry {
    // Key used to look up the registered id; it must be spelled as in kInstanceVariables.
    const char* name;
    // The getter and setter are kept only for comparison with the registered pair. Registration
    // grants direct access when both are the same functions.
    BuiltinVariableGetter getter;
    BuiltinVariableSetter setter;
    // Pairs a pointer to the member that is read with the kind of write that must stand in for the
    // setter.
    BuiltinDirectAccess access;
};

// A variable belongs here only if its getter returns the bare float and a write kind covers all
// that its setter does. Depth is left out: its setter also compares the value and notifies the
// host. When a handler changes in kInstanceVariables, change it here too, or the entry stops
// matching and the variable quietly loses its direct access.
const DirectEntry kDirectVariables[] = {
    {"x", OnSelf<GV_X>, OnSelfSet<SV_X>, {&CInstance::i_x, BuiltinDirectWrite::kX}},
    {"y", OnSelf<GV_Y>, OnSelfSet<SV_Y>, {&CInstance::i_y, BuiltinDirectWrite::kY}},
    {"xprevious", OnSelf<GV_XPrevious>, OnSelfSet<SV_XPrevious>, {&CInstance::i_xprevious, BuiltinDirectWrite::kField}},
    {"yprevious", OnSelf<GV_YPrevious>, OnSelfSet<SV_YPrevious>, {&CInstance::i_yprevious, BuiltinDirectWrite::kField}},
    {"xstart", OnSelf<GV_XStart>, OnSelfSet<SV_XStart>, {&CInstance::i_xstart, BuiltinDirectWrite::kField}},
    {"ystart", OnSelf<GV_YStart>, OnSelfSet<SV_YStart>, {&CInstance::i_ystart, BuiltinDirectWrite::kField}},
    {"hspeed", OnSelf<GV_HSpeed>, OnSelfSet<SV_HSpeed>, {&CInstance::i_hspeed, BuiltinDirectWrite::kHSpeed}},
    {"vspeed", OnSelf<GV_VSpeed>, OnSelfSet<SV_VSpeed>, {&CInstance::i_vspeed, BuiltinDirectWrite::kVSpeed}},
    {"direction",
     OnSelf<GV_Direction>,
     OnSelfSet<SV_Direction>,
     {&CInstance::i_direction, BuiltinDirectWrite::kDirection}},
    {"speed", OnSelf<GV_Speed>, OnSelfSet<SV_Speed>, {&CInstance::i_speed, BuiltinDirectWrite::kSpeed}},
    {"friction", OnSelf<GV_Friction>, OnSelfSet<SV_Friction>, {&CInstance::i_friction, BuiltinDirectWrite::kField}},
    {"gravity", OnSelf<GV_Gravity>, OnSelfSet<SV_Gravity>, {&CInstance::i_gravity, BuiltinDirectWrite::kField}},
    {"gravity_direction",
     OnSelf<GV_GravityDirection>,
     OnSelfSet<SV_GravityDirection>,
     {&CInstance::i_gravitydir, BuiltinDirectWrite::kField}},
    {"image_xscale",
     OnSelf<GV_ImageXScale>,
     OnSelfSet<SV_ImageXScale>,
     {&CInstance::i_imagescalex, BuiltinDirectWrite::kImageXScale}},
    {"image_yscale",
     OnSelf<GV_ImageYScale>,
     OnSelfSet<SV_ImageYScale>,
     {&CInstance::i_imagescaley, BuiltinDirectWrite::kImageYScale}},
    {"image_angle",
     OnSelf<GV_ImageAngle>,
     OnSelfSet<SV_ImageAngle>,
     {&CInstance::i_imageangle, BuiltinDirectWrite::kImageAngle}},
    {"image_alpha",
     OnSelf<GV_ImageAlpha>,
     OnSelfSet<SV_ImageAlpha>,
     {&CInstance::i_imagealpha, BuiltinDirectWrite::kImageAlpha}},
    {"image_speed",
     OnSelf<GV_ImageSpeed>,
     OnSelfSet<SV_ImageSpeed>,
     {&CInstance::i_imagespeed, BuiltinDirectWrite::kField}},
};

}  // namespace

void BuiltinVariables_RegisterInstanceGroup() {
    // Must come before the loop, which looks the variables up by name in the registry.
    RegisterVariables(kInstanceVariables);
    for (const DirectEntry& entry : kDirectVariables) {
        // The lookup result is not tested by itself; the null check on the entry below covers a
        // name that has no variable.
        const int32_t id = BuiltinVariable_Find(entry.name);
        const BuiltinVariable* variable = BuiltinVariable_Get(id);
        // Direct access bypasses the handlers, so it is granted only if the name is still bound to
        // exactly this pair. If the name were bound to other handlers, the shortcut would skip
        // their behaviour. The address passed on stays valid because kDirectVariables has static
        // storage.
        if (variable != nullptr && variable->getter == entry.getter && variable->setter == entry.setter)
            BuiltinVariable_SetDirect(id, &entry.access);
    }
}
