/*
 * Creates, finds, changes and deletes Box2D joints that callers know by integer id. Each creator
 * wakes the two bodies, fills a library definition and hands it to AddJoint, which makes the joint
 * and stores a record in one shared table. GetValue and SetValue then work on that record by a
 * numeric value id, and the record's kind decides which library type its joint pointer may be cast
 * to. Deleting a joint first deletes the gears built on it, and the id stays unused until
 * PhysicsJoint_Reset restarts the counter.
 */
#include "physics/joints.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "physics/library_checks.h"
#include "physics/physics.h"
#include "physics/world.h"

namespace {

// The joints of every world, by id, and the id counter: ids start over at 1
// with every run.
struct JointTable {
    // The map owns the records through pointers, so a CPhysicsJoint pointer handed out stays valid
    // while other joints come and go, until its own record is erased.
    std::map<int32_t, std::unique_ptr<CPhysicsJoint>> joints;
    // The last id given out. It is raised before use, so the first joint gets 1, and deleting
    // joints does not lower it.
    int32_t lastId = 0;

    // Clearing the counter along with the records means an id kept from before the reset may name
    // a different joint afterwards.
    void Reset() {
        joints.clear();
        lastId = 0;
    }
};

JointTable& JointsTable() {
    static JointTable table;
    return table;
}

std::map<int32_t, std::unique_ptr<CPhysicsJoint>>& Joints() { return JointsTable().joints; }

void WakeBoth(b2Joint* j) {
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

// The single way into the table for all creators. The checks come first, so a refusal returns -1
// without making a library joint or using up an id. The lock check matters because the library
// can't create joints during a step. Frequency and damping ratio are kept in the record because
// the library joint stores only the stiffness and damping derived from them.
int32_t AddJoint(CPhysicsWorld& w, const b2JointDef& def, PhysicsJointKind kind, float frequency = 0,
                 float dampingRatio = 0) {
    if (!PhysicsCheckUnlocked(w.Library()) || !PhysicsCheckJointBodies(def.bodyA, def.bodyB)) return -1;
    auto record = std::make_unique<CPhysicsJoint>();
    record->world = &w;
    record->joint = w.Library().CreateJoint(&def);
    record->id = ++JointsTable().lastId;
    record->kind = kind;
    record->frequency = frequency;
    record->dampingRatio = dampingRatio;
    const int32_t id = record->id;
    Joints()[id] = std::move(record);
    return id;
}

// The same as WakeBoth, but for creators, which have no joint yet to take the bodies from.
void WakeBodies(b2Body* a, b2Body* b) {
    a->SetAwake(true);
    b->SetAwake(true);
}

// A scale of 1 makes pixels and metres the same when there is no current world, and keeps the
// division in GetValue away from zero in that case.
float WorldScale() {
    CPhysicsWorld* w = Physics_CurrentWorld();
    return w ? w->scale : 1.0f;
}

// A missing world or an update speed of 0 falls back to 60, so the result can be divided by.
float WorldUpdateSpeed() {
    CPhysicsWorld* w = Physics_CurrentWorld();
    return w && w->updateSpeed != 0 ? static_cast<float>(w->updateSpeed) : 60.0f;
}

// A distance joint is rigid at its length with no frequency, a spring
// towards it otherwise.
void ApplyDistanceSoftness(b2DistanceJoint* j, float frequency, float dampingRatio) {
    float stiffness = 0, damping = 0;
    if (frequency > 0) {
        // The library works out stiffness and damping from the masses of the two bodies, so the
        // same frequency gives heavier bodies a stiffer spring.
        b2LinearStiffness(stiffness, damping, frequency, dampingRatio, j->GetBodyA(), j->GetBodyB());
        // The length limits are opened wide so that they don't stop the spring from stretching and
        // shrinking about its length.
        j->SetMinLength(0);
        j->SetMaxLength(b2_maxFloat);
    } else {
        j->SetMinLength(j->GetLength());
        j->SetMaxLength(j->GetLength());
    }
    // With no frequency both values are still 0 here, which removes a spring set earlier.
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
}

// A frequency of 0 or less switches the suspension spring off. Unlike the distance joint, no
// length limits take over, so nothing springs the wheel back along its axis.
void ApplyWheelSoftness(b2WheelJoint* j, float frequency, float dampingRatio) {
    float stiffness = 0, damping = 0;
    if (frequency > 0) b2LinearStiffness(stiffness, damping, frequency, dampingRatio, j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
}

// The softness of a weld is rotational, hence the angular helper, which uses the bodies'
// rotational inertia. Zero stiffness makes the library hold the angle rigidly.
void ApplyWeldSoftness(b2WeldJoint* j, float frequency, float dampingRatio) {
    float stiffness = 0, damping = 0;
    if (frequency > 0) b2AngularStiffness(stiffness, damping, frequency, dampingRatio, j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
}

}  // namespace

// Null for an unknown id. The table keeps ownership, so callers must not hold the pointer across a
// deletion of that joint.
CPhysicsJoint* PhysicsJoint_Find(int32_t id) {
    auto it = Joints().find(id);
    return it == Joints().end() ? nullptr : it->second.get();
}

// Walks the whole table and compares addresses only; the pointer passed in is not dereferenced.
CPhysicsJoint* PhysicsJoint_FindByJoint(const b2Joint* joint) {
    for (auto& [id, record] : Joints())
        if (record->joint == joint) return record.get();
    return nullptr;
}

// Returns false for an unknown id, a null world or a locked library world, with nothing deleted.
// For example, with gear 3 built on joints 1 and 2, deleting 1 removes 3 and then 1, and leaves 2
// in place.
bool PhysicsJoint_Delete(CPhysicsWorld* world, int32_t id) {
    auto it = Joints().find(id);
    if (it == Joints().end() || !world) return false;
    if (!PhysicsCheckUnlocked(world->Library())) return false;
    b2Joint* joint = it->second->joint;
    // A gear joint keeps pointers to the two joints it is built on: it goes
    // before either of them.
    std::vector<int32_t> gears;
    // The ids are collected first because each deletion erases from this same map, which would
    // break the loop if done inside it.
    for (auto& [gid, record] : Joints()) {
        // The kind must be tested before the cast below, since only a gear record points to a
        // b2GearJoint.
        if (record->kind != PhysicsJointKind::Gear || record->world != it->second->world) continue;
        auto* gear = static_cast<b2GearJoint*>(record->joint);
        if (gear->GetJoint1() == joint || gear->GetJoint2() == joint) gears.push_back(gid);
    }
    // This goes just one level deep: Gear accepts only revolute and prismatic joints, so no gear
    // is built on another gear.
    for (int32_t gid : gears) PhysicsJoint_Delete(world, gid);
    // The nested calls have changed the table, so the entry is looked up again before it is used.
    it = Joints().find(id);
    if (it == Joints().end()) return false;
    // Read before the erase, which frees the record that holds it.
    CPhysicsWorld* owner = it->second->world;
    Joints().erase(it);
    // A joint lives in the library world it was made in.
    owner->Library().DestroyJoint(joint);
    return true;
}

// For callers that hold only the library's pointer. A joint with no record gives false, for
// instance a gear already removed together with one of its parts.
bool PhysicsJoint_DeleteLibraryJoint(CPhysicsWorld* world, b2Joint* joint) {
    CPhysicsJoint* record = PhysicsJoint_FindByJoint(joint);
    return record && PhysicsJoint_Delete(world, record->id);
}

// Drops only the records and makes no DestroyJoint calls. The id counter is left alone, so joints
// made later don't take over the forgotten ids. Erase returns the next entry, which keeps the loop
// valid.
void PhysicsJoint_ForgetWorld(const CPhysicsWorld* world) {
    for (auto it = Joints().begin(); it != Joints().end();) {
        if (it->second->world == world)
            it = Joints().erase(it);
        else
            ++it;
    }
}

void PhysicsJoint_Reset() { JointsTable().Reset(); }

// Kinds without a motor ignore the call. The bodies are woken first because the library does not
// simulate sleeping ones, so a motor switched on between them would have no effect.
void CPhysicsJoint::EnableMotor(bool on) {
    switch (kind) {
        case PhysicsJointKind::Revolute:
            WakeBoth(joint);
            static_cast<b2RevoluteJoint*>(joint)->EnableMotor(on);
            break;
        case PhysicsJointKind::Prismatic:
            WakeBoth(joint);
            static_cast<b2PrismaticJoint*>(joint)->EnableMotor(on);
            break;
        case PhysicsJointKind::Wheel:
            WakeBoth(joint);
            static_cast<b2WheelJoint*>(joint)->EnableMotor(on);
            break;
        default:
            break;
    }
}

// A value that the joint's kind doesn't have reads as 0, as does an unknown id. A caller therefore
// can't tell a missing value from a real zero.
double CPhysicsJoint::GetValue(int32_t valueId) const {
    // Turns metres into pixels: at a scale of 0.1 a length of 2 metres reads as 20.
    const float k = 1.0f / WorldScale();
    const float invDt = 1.0f / WorldUpdateSpeed();
    const float ownInvDt = 1.0f / (world && world->updateSpeed != 0 ? static_cast<float>(world->updateSpeed) : 60.0f);
    const bool isRevolute = kind == PhysicsJointKind::Revolute;
    const bool isPrismatic = kind == PhysicsJointKind::Prismatic;
    const bool isWheel = kind == PhysicsJointKind::Wheel;
    // A rope is made as a b2DistanceJoint too, so both kinds share that view.
    const bool isDistance = kind == PhysicsJointKind::Distance || kind == PhysicsJointKind::Rope;
    // Each view exists only for its own kind.
    auto* revolute = isRevolute ? static_cast<b2RevoluteJoint*>(joint) : nullptr;
    auto* prismatic = isPrismatic ? static_cast<b2PrismaticJoint*>(joint) : nullptr;
    auto* wheel = isWheel ? static_cast<b2WheelJoint*>(joint) : nullptr;
    auto* distance = isDistance ? static_cast<b2DistanceJoint*>(joint) : nullptr;
    // Ropes are left out because they are created without frequency or damping ratio.
    const bool soft = kind == PhysicsJointKind::Distance || isWheel || kind == PhysicsJointKind::Weld;
    switch (valueId) {
        case 0:
            return joint->GetAnchorA().x * k;
        case 1:
            return joint->GetAnchorA().y * k;
        case 2:
            return joint->GetAnchorB().x * k;
        case 3:
            return joint->GetAnchorB().y * k;
        case 4:
            return joint->GetReactionForce(invDt).x;
        case 5:
            return joint->GetReactionForce(invDt).y;
        case 6:
            return joint->GetReactionTorque(invDt);
        case 7:
            if (isRevolute) return revolute->GetMotorSpeed();
            if (isPrismatic) return prismatic->GetMotorSpeed();
            if (isWheel) return wheel->GetMotorSpeed();
            return 0;
        case 8:
            if (isRevolute) return revolute->GetJointAngle();
            // For a weld this is the angle the joint tries to hold, not the present angle between
            // the bodies.
            if (kind == PhysicsJointKind::Weld) return static_cast<b2WeldJoint*>(joint)->GetReferenceAngle();
            return 0;
        case 9:
            if (isRevolute) return revolute->GetMotorTorque(ownInvDt);
            if (isWheel) return wheel->GetMotorTorque(ownInvDt);
            return 0;
        case 10:
            if (isRevolute) return revolute->GetMaxMotorTorque();
            if (isWheel) return wheel->GetMaxMotorTorque();
            return 0;
        case 11:
            if (isPrismatic) return prismatic->GetJointTranslation() * k;
            if (isWheel) return wheel->GetJointTranslation() * k;
            return 0;
        case 12:
            if (isPrismatic) return prismatic->GetJointSpeed();
            if (isWheel) return wheel->GetJointAngularSpeed();
            return 0;
        case 13:
            return isPrismatic ? prismatic->GetMotorForce(ownInvDt) : 0;
        case 14:
            return isPrismatic ? prismatic->GetMaxMotorForce() : 0;
        case 15:
            // Only the distance kind answers here, although ropes share the library type; a rope
            // reports its length as value 22.
            if (kind == PhysicsJointKind::Distance) return distance->GetLength() * k;
            if (kind == PhysicsJointKind::Pulley) return static_cast<b2PulleyJoint*>(joint)->GetLengthA() * k;
            return 0;
        case 16:
            return kind == PhysicsJointKind::Pulley ? static_cast<b2PulleyJoint*>(joint)->GetLengthB() * k : 0;
        case 17:
            // This and the frequency come from the record, as they can't be read back from the
            // library joint.
            return soft ? dampingRatio : 0;
        case 18:
            return soft ? frequency : 0;
        case 19:
            // The library keeps limits in radians and callers see degrees: a quarter of pi reads
            // as 45. SetValue converts the other way.
            return isRevolute ? revolute->GetLowerLimit() * 180.0f / kPhysicsPi : 0;
        case 20:
            return isRevolute ? revolute->GetUpperLimit() * 180.0f / kPhysicsPi : 0;
        case 21:
            return isRevolute ? (revolute->IsLimitEnabled() ? 1 : 0) : 0;
        case 22:
            return kind == PhysicsJointKind::Rope ? distance->GetMaxLength() * k : 0;
        case 23:
            return kind == PhysicsJointKind::Friction ? static_cast<b2FrictionJoint*>(joint)->GetMaxTorque() : 0;
        case 24:
            return kind == PhysicsJointKind::Friction ? static_cast<b2FrictionJoint*>(joint)->GetMaxForce() : 0;
        default:
            return 0;
    }
}

// Accepts fewer ids than GetValue. An id that is read-only, unknown or foreign to the joint's kind
// is ignored.
void CPhysicsJoint::SetValue(int32_t valueId, float value) {
    const bool isRevolute = kind == PhysicsJointKind::Revolute;
    const bool isWheel = kind == PhysicsJointKind::Wheel;
    const bool isDistance = kind == PhysicsJointKind::Distance || kind == PhysicsJointKind::Rope;
    auto* revolute = isRevolute ? static_cast<b2RevoluteJoint*>(joint) : nullptr;
    auto* wheel = isWheel ? static_cast<b2WheelJoint*>(joint) : nullptr;
    auto* distance = isDistance ? static_cast<b2DistanceJoint*>(joint) : nullptr;
    switch (valueId) {
        case 7:
            // Waking applies only to kinds that have a motor, so a write to another kind doesn't
            // disturb its bodies.
            if (isRevolute || kind == PhysicsJointKind::Prismatic || isWheel) WakeBoth(joint);
            if (isRevolute) revolute->SetMotorSpeed(value);
            if (kind == PhysicsJointKind::Prismatic) static_cast<b2PrismaticJoint*>(joint)->SetMotorSpeed(value);
            if (isWheel) wheel->SetMotorSpeed(value);
            break;
        case 10:
            if (isRevolute) revolute->SetMaxMotorTorque(value);
            if (isWheel) wheel->SetMaxMotorTorque(value);
            break;
        case 14:
            if (kind == PhysicsJointKind::Prismatic) static_cast<b2PrismaticJoint*>(joint)->SetMaxMotorForce(value);
            break;
        case 15:
            if (kind == PhysicsJointKind::Distance) {
                // The length has to be set before the softness is applied, because
                // ApplyDistanceSoftness reads it back from the joint.
                distance->SetLength(value);
                ApplyDistanceSoftness(distance, frequency, dampingRatio);
            }
            break;
        case 17:
        case 18:
            // Either value changes the derived stiffness and damping, so the record is updated and
            // both are worked out again. A damping ratio set while the frequency is 0 is
            // remembered and takes effect once a frequency above 0 is given.
            if (kind != PhysicsJointKind::Distance && !isWheel && kind != PhysicsJointKind::Weld) break;
            (valueId == 17 ? dampingRatio : frequency) = value;
            if (kind == PhysicsJointKind::Distance) ApplyDistanceSoftness(distance, frequency, dampingRatio);
            if (isWheel) ApplyWheelSoftness(wheel, frequency, dampingRatio);
            if (kind == PhysicsJointKind::Weld)
                ApplyWeldSoftness(static_cast<b2WeldJoint*>(joint), frequency, dampingRatio);
            break;
        case 19:
            if (isRevolute) {
                const float lower = value * kPhysicsPi / 180.0f;
                // The new lower limit wins and pushes the upper one up if needed, as the library
                // demands an ordered pair. With an upper limit of 45 degrees, setting the lower
                // one to 90 leaves both at 90.
                const float upper = std::max(lower, revolute->GetUpperLimit());
                if (PhysicsCheckLimits(lower, upper, "lower <= upper")) revolute->SetLimits(lower, upper);
            }
            break;
        case 20:
            if (isRevolute) {
                const float upper = value * kPhysicsPi / 180.0f;
                // The mirror of the case above: with a lower limit of 0, an upper limit of -30
                // pulls both to -30.
                const float lower = std::min(upper, revolute->GetLowerLimit());
                if (PhysicsCheckLimits(lower, upper, "lower <= upper")) revolute->SetLimits(lower, upper);
            }
            break;
        case 21:
            if (isRevolute) revolute->EnableLimit(value > 0.5f);
            break;
        case 22:
            if (kind == PhysicsJointKind::Rope) {
                // The maximum is what holds the rope. The length is set to match it, as it is at
                // creation.
                distance->SetMaxLength(value);
                distance->SetLength(value);
            }
            break;
        case 23:
            // The creator clamps a negative value; the setter reports it, as
            // the library would.
            if (kind == PhysicsJointKind::Friction && PhysicsCheckFrictionTorque(value))
                static_cast<b2FrictionJoint*>(joint)->SetMaxTorque(value);
            break;
        case 24:
            if (kind == PhysicsJointKind::Friction && PhysicsCheckFrictionForce(value))
                static_cast<b2FrictionJoint*>(joint)->SetMaxForce(value);
            break;
        default:
            break;
    }
}

// The anchors are world points in metres, and their present distance becomes the length: (0, 0)
// and (3, 4) give 5. Equal limits without a spring hold it there.
int32_t PhysicsJointCreate::Distance(CPhysicsWorld& w, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB,
                                     bool collide) {
    WakeBodies(a, b);
    b2DistanceJointDef def;
    def.Initialize(a, b, anchorA, anchorB);
    def.minLength = def.length;
    def.maxLength = def.length;
    def.collideConnected = collide;
    return AddJoint(w, def, PhysicsJointKind::Distance);
}

int32_t PhysicsJointCreate::Rope(CPhysicsWorld& w, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB,
                                 float maxLength, bool collide) {
    WakeBodies(a, b);
    // A distance joint with no spring and only an upper limit keeps the
    // bodies within the length without pushing them apart.
    b2DistanceJointDef def;
    // Filled in by hand instead of through Initialize, which would take the length from the
    // anchors' present distance rather than from maxLength.
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = a->GetLocalPoint(anchorA);
    def.localAnchorB = b->GetLocalPoint(anchorB);
    // The limit arrives in pixels: 200 at a scale of 0.1 is 20 metres. The floor turns a zero or
    // negative length into the library's smallest useful one.
    const float length = std::max(maxLength * w.scale, b2_linearSlop);
    def.length = length;
    def.minLength = 0;
    def.maxLength = length;
    def.collideConnected = collide;
    return AddJoint(w, def, PhysicsJointKind::Rope);
}

int32_t PhysicsJointCreate::Revolute(CPhysicsWorld& w, b2Body* a, b2Body* b, b2Vec2 anchor, float lower, float upper,
                                     bool limit, float maxMotorTorque, float motorSpeed, bool motor, bool collide) {
    WakeBodies(a, b);
    b2RevoluteJointDef def;
    def.Initialize(a, b, anchor);
    // Callers may give the limits in either order; 1 and -1 become the range -1 to 1. The angles
    // are passed on in radians, unlike the degrees that SetValue takes.
    def.lowerAngle = std::min(lower, upper);
    def.upperAngle = std::max(lower, upper);
    def.enableLimit = limit;
    def.maxMotorTorque = maxMotorTorque;
    def.motorSpeed = motorSpeed;
    def.enableMotor = motor;
    def.collideConnected = collide;
    return AddJoint(w, def, PhysicsJointKind::Revolute);
}

int32_t PhysicsJointCreate::Prismatic(CPhysicsWorld& w, b2Body* a, b2Body* b, b2Vec2 anchor, b2Vec2 axis, float lower,
                                      float upper, bool limit, float maxMotorForce, float motorSpeed, bool motor,
                                      bool collide) {
    WakeBodies(a, b);
    b2PrismaticJointDef def;
    // The library needs a unit axis; a zero axis stays along x.
    if (axis.LengthSquared() <= b2_epsilon * b2_epsilon) axis.Set(1, 0);
    def.Initialize(a, b, anchor, axis);
    const float lo = lower * w.scale, hi = upper * w.scale;
    // Sorted after scaling to metres, so 50 and -50 at a scale of 0.1 give the range -5 to 5.
    def.lowerTranslation = std::min(lo, hi);
    def.upperTranslation = std::max(lo, hi);
    if (!PhysicsCheckLimits(def.lowerTranslation, def.upperTranslation, "m_lowerTranslation <= m_upperTranslation"))
        return -1;
    def.enableLimit = limit;
    def.maxMotorForce = maxMotorForce;
    def.motorSpeed = motorSpeed;
    def.enableMotor = motor;
    def.collideConnected = collide;
    return AddJoint(w, def, PhysicsJointKind::Prismatic);
}

int32_t PhysicsJointCreate::Pulley(CPhysicsWorld& w, b2Body* a, b2Body* b, b2Vec2 groundA, b2Vec2 groundB,
                                   b2Vec2 localA, b2Vec2 localB, float ratio, bool collide) {
    WakeBodies(a, b);
    // The local anchors are turned into world points because both the length test and Initialize
    // work in world coordinates.
    const b2Vec2 anchorA = a->GetWorldPoint(localA);
    const b2Vec2 anchorB = b->GetWorldPoint(localB);
    // The library refuses a ratio at or near 0 and a rope of no length.
    if (!(b2DistanceSquared(anchorA, groundA) > b2_epsilon) || !(b2DistanceSquared(anchorB, groundB) > b2_epsilon))
        ratio = 0;
    // A rope side of no length was turned into a ratio of 0 above, so this one check covers both
    // refusals. The negated comparisons there also catch coordinates that are not numbers.
    if (!PhysicsCheckPulleyRatio(ratio)) return -1;
    b2PulleyJointDef def;
    def.Initialize(a, b, groundA, groundB, anchorA, anchorB, ratio);
    def.collideConnected = collide;
    return AddJoint(w, def, PhysicsJointKind::Pulley);
}

int32_t PhysicsJointCreate::Wheel(CPhysicsWorld& w, b2Body* a, b2Body* b, b2Vec2 anchor, b2Vec2 axis, bool motor,
                                  float maxMotorTorque, float motorSpeed, float frequency, float dampingRatio,
                                  bool collide) {
    WakeBodies(a, b);
    b2WheelJointDef def;
    // A zero axis has no direction to slide along, so the suspension falls back to y, where
    // Prismatic falls back to x.
    if (axis.LengthSquared() <= b2_epsilon * b2_epsilon) axis.Set(0, 1);
    def.Initialize(a, b, anchor, axis);
    def.enableMotor = motor;
    def.maxMotorTorque = maxMotorTorque;
    def.motorSpeed = motorSpeed;
    // Without a positive frequency the definition keeps zero stiffness and damping, matching what
    // ApplyWheelSoftness sets later.
    if (frequency > 0) b2LinearStiffness(def.stiffness, def.damping, frequency, dampingRatio, a, b);
    def.collideConnected = collide;
    return AddJoint(w, def, PhysicsJointKind::Wheel, frequency, dampingRatio);
}

int32_t PhysicsJointCreate::Gear(CPhysicsWorld& w, b2Body* a, b2Body* b, CPhysicsJoint& j1, CPhysicsJoint& j2,
                                 float ratio) {
    auto turns = [](const CPhysicsJoint& j) {
        return j.kind == PhysicsJointKind::Revolute || j.kind == PhysicsJointKind::Prismatic;
    };
    // Both parts must be of a kind the library can gear and must belong to this world.
    // PhysicsJoint_Delete relies on the latter, since it looks for dependent gears only among
    // joints of the same world.
    if (!turns(j1) || !turns(j2) || j1.world != &w || j2.world != &w) return -1;
    if (!PhysicsCheckGearJoints(j1.joint, j2.joint)) return -1;
    WakeBodies(a, b);
    b2GearJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.joint1 = j1.joint;
    def.joint2 = j2.joint;
    def.ratio = ratio;
    def.collideConnected = false;
    return AddJoint(w, def, PhysicsJointKind::Gear);
}

int32_t PhysicsJointCreate::Weld(CPhysicsWorld& w, b2Body* a, b2Body* b, b2Vec2 anchor, float referenceAngle,
                                 float frequency, float dampingRatio, bool collide) {
    WakeBodies(a, b);
    b2WeldJointDef def;
    def.Initialize(a, b, anchor);
    // Must follow Initialize, which fills in the bodies' present relative angle. A reference of 0
    // on bodies 0.5 radians apart makes the joint pull them into line instead of freezing them as
    // they are.
    def.referenceAngle = referenceAngle;
    if (frequency > 0) b2AngularStiffness(def.stiffness, def.damping, frequency, dampingRatio, a, b);
    def.collideConnected = collide;
    return AddJoint(w, def, PhysicsJointKind::Weld, frequency, dampingRatio);
}

int32_t PhysicsJointCreate::Friction(CPhysicsWorld& w, b2Body* a, b2Body* b, b2Vec2 anchor, float maxForce,
                                     float maxTorque, bool collide) {
    WakeBodies(a, b);
    b2FrictionJointDef def;
    def.Initialize(a, b, anchor);
    // A negative maximum becomes 0, meaning that no friction is applied, so -5 still yields a
    // joint rather than a refusal.
    def.maxForce = std::max(maxForce, 0.0f);
    def.maxTorque = std::max(maxTorque, 0.0f);
    def.collideConnected = collide;
    return AddJoint(w, def, PhysicsJointKind::Friction);
}
