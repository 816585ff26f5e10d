#include "physics/library_checks.h"

#include <cmath>

#include "physics/physics.h"

// Every assertion of the physics library (2.4.1: its shared object and the
// inline code of its headers), by where a game's values can reach it.
// Each row: the library's condition | what reaches it | where it is checked.
//
// b2World::CreateBody, CreateJoint, DestroyBody, DestroyJoint: "IsLocked() == false"
//     | binding, joints, deletes | BindFixture, AddJoint, DestroyBody, PhysicsJoint_Delete
// b2Body::CreateFixture, DestroyFixture, SetMassData: "m_world->IsLocked() == false"
//     | binding, fixture removal, mass | BindFixture, RemoveFixture, SetMassData
// b2Body::SetTransform, SetType, SetEnabled: "m_world->IsLocked() == false"
//     | phy_* setters | they run only between steps (scripts never run inside one)
// b2Body::b2Body: "bd->position.IsValid()", "b2IsValid(bd->angle)", dampings valid and >= 0
//     | a first binding (instance x, y, image_angle; fixture dampings) | BindFixture
// b2Body::SetMassData: "m_I > 0.0f" (inertia less mass x offset squared)
//     | physics_mass_properties | CPhysicsObject::SetMassData (PhysicsCheckMassData)
// b2Body::ResetMassData: "m_I > 0.0f"; b2PolygonShape::ComputeMass: area > epsilon
//     | fixtures with density, physics_set_density | densities finite and >= 0
//       (PhysicsCheckDensity); polygons not on one line (FinishShape); boxes of at
//       least b2_linearSlop (SetBoxShape)
// b2Fixture::SetDensity (inline): "b2IsValid(density) && density >= 0.0f"
//     | physics_set_density | CPhysicsObject::SetDensity
// b2PolygonShape::Set: 3 to 8 points, hull not degenerate, edges longer than epsilon
//     | polygon fixtures | AddPoint (8 points), FinishShape
// b2ChainShape::CreateChain, CreateLoop: 2 (loop 3) points or more, neighbours apart
//     by b2_linearSlop, made once | chain fixtures | FinishShape (cleared before each make)
// b2CollideEdgeAndCircle: "den > 0.0f" | an edge of no length | FinishShape
// b2Joint::b2Joint: "def->bodyA != def->bodyB"
//     | any joint creator given one instance twice | AddJoint (PhysicsCheckJointBodies)
// b2GearJoint::b2GearJoint: both joints revolute or prismatic, body B of each dynamic
//     | physics_joint_gear_create | PhysicsJointCreate::Gear (PhysicsCheckGearJoints)
// b2PulleyJointDef::Initialize: "ratio > b2_epsilon"; b2PulleyJoint: ratio != 0
//     | physics_joint_pulley_create | PhysicsJointCreate::Pulley (PhysicsCheckPulleyRatio)
// b2PrismaticJoint::b2PrismaticJoint: "m_lowerTranslation <= m_upperTranslation"
//     | physics_joint_prismatic_create with NaN limits | PhysicsJointCreate::Prismatic
// b2RevoluteJoint::SetLimits: "lower <= upper"
//     | physics_joint_set_value 19 and 20 with NaN | CPhysicsJoint::SetValue
// b2FrictionJoint::SetMaxForce, SetMaxTorque: valid and >= 0
//     | physics_joint_set_value 23 and 24 | CPhysicsJoint::SetValue (the creator clamps)
// Not called by the engine: b2GearJoint::SetRatio, b2PrismaticJoint::SetLimits,
//     b2WheelJoint::SetLimits, the motor and mouse joints, b2Rope, b2OpenDump.
// Internal consistency of b2DynamicTree, b2BroadPhase, b2BlockAllocator,
//     b2StackAllocator, b2Island, b2ContactSolver, b2Distance, b2TimeOfImpact,
//     b2Contact, b2Sweep::Advance, b2Fixture::GetAABB | the library's own state |
//     shape numbers are finite (PhysicsCheckShapeValues); whatever is still
//     missed goes to the hook (physics_assert_hook.cpp).

bool PhysicsCheck(bool ok, const char* condition) {
    if (!ok) Physics_AssertHandler(false, condition);
    return ok;
}

bool PhysicsCheckUnlocked(const b2World& world) { return PhysicsCheck(!world.IsLocked(), "IsLocked() == false"); }

bool PhysicsCheckJointBodies(const b2Body* a, const b2Body* b) {
    return PhysicsCheck(a != b, "def->bodyA != def->bodyB");
}

bool PhysicsCheckGearJoints(b2Joint* joint1, b2Joint* joint2) {
    auto turns = [](const b2Joint* j) { return j->GetType() == e_revoluteJoint || j->GetType() == e_prismaticJoint; };
    if (!PhysicsCheck(turns(joint1), "m_typeA == e_revoluteJoint || m_typeA == e_prismaticJoint")) return false;
    if (!PhysicsCheck(turns(joint2), "m_typeB == e_revoluteJoint || m_typeB == e_prismaticJoint")) return false;
    if (!PhysicsCheck(joint1->GetBodyB()->GetType() == b2_dynamicBody, "m_bodyA->m_type == b2_dynamicBody"))
        return false;
    return PhysicsCheck(joint2->GetBodyB()->GetType() == b2_dynamicBody, "m_bodyB->m_type == b2_dynamicBody");
}

bool PhysicsCheckMassData(const b2Body& body, const b2MassData& data) {
    // The library takes the values only for a dynamic body, puts 1 for a
    // mass that is not positive and keeps the inertia only when it is
    // positive and the body may turn.
    if (body.GetType() != b2_dynamicBody) return true;
    if (!PhysicsCheck(std::isfinite(data.mass) && data.center.IsValid() && std::isfinite(data.I), "m_I > 0.0f"))
        return false;
    if (!(data.I > 0.0f) || body.IsFixedRotation()) return true;
    const float mass = data.mass > 0.0f ? data.mass : 1.0f;
    return PhysicsCheck(data.I - mass * b2Dot(data.center, data.center) > 0.0f, "m_I > 0.0f");
}

bool PhysicsCheckDensity(float density) {
    return PhysicsCheck(b2IsValid(density) && density >= 0.0f, "b2IsValid(density) && density >= 0.0f");
}

bool PhysicsCheckFrictionForce(float force) {
    return PhysicsCheck(b2IsValid(force) && force >= 0.0f, "b2IsValid(force) && force >= 0.0f");
}

bool PhysicsCheckFrictionTorque(float torque) {
    return PhysicsCheck(b2IsValid(torque) && torque >= 0.0f, "b2IsValid(torque) && torque >= 0.0f");
}

bool PhysicsCheckLimits(float lower, float upper, const char* condition) {
    return PhysicsCheck(lower <= upper, condition);
}

bool PhysicsCheckPulleyRatio(float ratio) { return PhysicsCheck(ratio > b2_epsilon, "ratio > b2_epsilon"); }

bool PhysicsCheckShapeValues(const std::vector<float>& values) {
    for (float v : values)
        if (!std::isfinite(v)) return PhysicsCheck(false, "b2IsValid(value)");
    return true;
}
