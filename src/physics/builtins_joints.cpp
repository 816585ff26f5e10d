// The joint built-ins.
#include <vector>

#include "physics/builtins_internal.h"
#include "physics/joints.h"
#include "physics/object.h"
#include "resources/object.h"
#include "values/instance.h"

namespace {

// -1 self, -2 other, below 100000 the first instance of that object, else by id.
CInstance* ResolveInstance(int32_t target, CInstance* self, CInstance* other) {
    // These two return what the caller passed, which may itself be null; JointBodies treats that
    // as an instance not found.
    if (target == -1) return self;
    if (target == -2) return other;
    // Other negative targets give null before an iterator is set up, so -3 ends in the message
    // "Unable to find instance: -3".
    if (target < 0) return nullptr;
    CInstanceIterator it;
    it.Init(target, self, other, false);
    // Only the first hit is used: a target that matches several instances joins just one of them,
    // and null comes back when there is none.
    return it.Next();
}

// Resolves the two instances of a creator and checks their bodies and the
// world; false after the message.
bool JointBodies(const char* name, CInstance* self, CInstance* other, const KXValue* args, b2Body** a, b2Body** b,
                 CPhysicsWorld** w) {
    // Each creator has its two targets in arguments 0 and 1; its own values start at 2.
    const int32_t t1 = KXGI32(args, 0), t2 = KXGI32(args, 1);
    CInstance* i1 = ResolveInstance(t1, self, other);
    if (!i1) {
        PhysicsError("Unable to find instance: " + std::to_string(t1));
        return false;
    }
    CInstance* i2 = ResolveInstance(t2, self, other);
    if (!i2) {
        PhysicsError("Unable to find instance: " + std::to_string(t2));
        return false;
    }
    CPhysicsObject* o1 = Physics_ObjectOf(i1);
    CPhysicsObject* o2 = Physics_ObjectOf(i2);
    *w = Physics_CurrentWorld();
    // The wrappers are tested before Body() is called on them. A missing body has two messages:
    // with a world it is the creator's name and text, without one the missing world is reported
    // instead.
    if (!o1 || !o2 || !o1->Body() || !o2->Body()) {
        if (*w)
            PhysicsError(std::string(name) + ": An instance does not have an associated physics representation");
        else
            PhysicsError(kNoWorld);
        return false;
    }
    // Both instances can have bodies while the current room has no world, since a body's world
    // need not be the current one; the comparison below needs a world to compare with.
    if (!*w) {
        PhysicsError(kNoWorld);
        return false;
    }
    // Bodies of another room's world cannot be joined in this one.
    if (&o1->World() != *w || &o2->World() != *w) {
        // The message is the one for a missing body: as far as the current world goes, the
        // instance has none.
        PhysicsError(std::string(name) + ": An instance does not have an associated physics representation");
        return false;
    }
    *a = o1->Body();
    *b = o2->Body();
    // a and b are written only on this path, so a caller must not read them after false. w may
    // already be set by then.
    return true;
}

// Reads arguments i and i + 1 as one point. With a scale of 0.1, arguments 320 and 240 become (32,
// 24); a scale of 1 passes them unchanged.
b2Vec2 Point(const KXValue* args, int i, float scale) {
    return b2Vec2(KXGF(args, i) * scale, KXGF(args, i + 1) * scale);
}

BUILTIN_FUNCTION(F_PhysicsJointDistanceCreate) {
    // Set before the first check, so every early return, and a library assertion that ends the
    // handler, leaves -1 for the script. The other creators do the same.
    SetResultReal(result, -1);
    b2Body *a, *b;
    CPhysicsWorld* w;
    if (!JointBodies("physics_joint_distance_create", self, other, args, &a, &b, &w)) return;
    SetResultReal(result, PhysicsJointCreate::Distance(*w, a, b, Point(args, 2, w->scale), Point(args, 4, w->scale),
                                                       KXGB(args, 6)));
}

BUILTIN_FUNCTION(F_PhysicsJointRopeCreate) {
    SetResultReal(result, -1);
    b2Body *a, *b;
    CPhysicsWorld* w;
    if (!JointBodies("physics_joint_rope_create", self, other, args, &a, &b, &w)) return;
    // Only the two points are scaled here; argument 6 goes to Rope as the script gave it.
    SetResultReal(result, PhysicsJointCreate::Rope(*w, a, b, Point(args, 2, w->scale), Point(args, 4, w->scale),
                                                   KXGF(args, 6), KXGB(args, 7)));
}

BUILTIN_FUNCTION(F_PhysicsJointRevoluteCreate) {
    SetResultReal(result, -1);
    b2Body *a, *b;
    CPhysicsWorld* w;
    if (!JointBodies("physics_joint_revolute_create", self, other, args, &a, &b, &w)) return;
    // Arguments 4 and 5 are angles in degrees and become radians, 90 giving about 1.5708.
    // Arguments 7 and 8 are passed as they are.
    const float d2r = kPhysicsPi / 180.0f;
    SetResultReal(result, PhysicsJointCreate::Revolute(*w, a, b, Point(args, 2, w->scale), KXGF(args, 4) * d2r,
                                                       KXGF(args, 5) * d2r, KXGB(args, 6), KXGF(args, 7), KXGF(args, 8),
                                                       KXGB(args, 9), KXGB(args, 10)));
}

BUILTIN_FUNCTION(F_PhysicsJointPrismaticCreate) {
    SetResultReal(result, -1);
    b2Body *a, *b;
    CPhysicsWorld* w;
    if (!JointBodies("physics_joint_prismatic_create", self, other, args, &a, &b, &w)) return;
    // The pair at 4 and 5 is read with a scale of 1, as suits a direction rather than a place: (0,
    // 1) stays (0, 1) whatever the world's scale is.
    SetResultReal(result, PhysicsJointCreate::Prismatic(*w, a, b, Point(args, 2, w->scale), Point(args, 4, 1.0f),
                                                        KXGF(args, 6), KXGF(args, 7), KXGB(args, 8), KXGF(args, 9),
                                                        KXGF(args, 10), KXGB(args, 11), KXGB(args, 12)));
}

BUILTIN_FUNCTION(F_PhysicsJointPulleyCreate) {
    SetResultReal(result, -1);
    b2Body *a, *b;
    CPhysicsWorld* w;
    if (!JointBodies("physics_joint_pulley_create", self, other, args, &a, &b, &w)) return;
    // Four scaled points take up arguments 2 to 9, so the unscaled number and the flag come at 10
    // and 11.
    SetResultReal(result, PhysicsJointCreate::Pulley(*w, a, b, Point(args, 2, w->scale), Point(args, 4, w->scale),
                                                     Point(args, 6, w->scale), Point(args, 8, w->scale), KXGF(args, 10),
                                                     KXGB(args, 11)));
}

BUILTIN_FUNCTION(F_PhysicsJointWheelCreate) {
    SetResultReal(result, -1);
    b2Body *a, *b;
    CPhysicsWorld* w;
    if (!JointBodies("physics_joint_wheel_create", self, other, args, &a, &b, &w)) return;
    // The pair at 4 and 5 is unscaled, as in the prismatic creator, but the order after it
    // differs: here a flag follows at once at 6, there two numbers come first and the flag is at
    // 8.
    SetResultReal(
        result, PhysicsJointCreate::Wheel(*w, a, b, Point(args, 2, w->scale), Point(args, 4, 1.0f), KXGB(args, 6),
                                          KXGF(args, 7), KXGF(args, 8), KXGF(args, 9), KXGF(args, 10), KXGB(args, 11)));
}

BUILTIN_FUNCTION(F_PhysicsJointGearCreate) {
    SetResultReal(result, -1);
    // Both joints are looked up before the instances are checked but reported after, so a call
    // with a bad instance and a bad joint gives only the instance's message.
    CPhysicsJoint* j1 = PhysicsJoint_Find(KXGI32(args, 2));
    CPhysicsJoint* j2 = PhysicsJoint_Find(KXGI32(args, 3));
    b2Body *a, *b;
    CPhysicsWorld* w;
    if (!JointBodies("physics_joint_gear_create", self, other, args, &a, &b, &w)) return;
    // Gear takes the joints by reference, so both pointers must be tested before they are
    // dereferenced. One message serves for either.
    if (!j1 || !j2) {
        PhysicsError(kNoJoint);
        return;
    }
    SetResultReal(result, PhysicsJointCreate::Gear(*w, a, b, *j1, *j2, KXGF(args, 4)));
}

BUILTIN_FUNCTION(F_PhysicsJointWeldCreate) {
    SetResultReal(result, -1);
    b2Body *a, *b;
    CPhysicsWorld* w;
    if (!JointBodies("physics_joint_weld_create", self, other, args, &a, &b, &w)) return;
    // The reference angle is given in degrees in the sense of image_angle.
    const float reference = -KXGF(args, 4) * kPhysicsPi / 180.0f;
    // With the sign turned, an argument of 90 reaches Weld as about -1.5708.
    SetResultReal(result, PhysicsJointCreate::Weld(*w, a, b, Point(args, 2, w->scale), reference, KXGF(args, 5),
                                                   KXGF(args, 6), KXGB(args, 7)));
}

BUILTIN_FUNCTION(F_PhysicsJointFrictionCreate) {
    SetResultReal(result, -1);
    b2Body *a, *b;
    CPhysicsWorld* w;
    if (!JointBodies("physics_joint_friction_create", self, other, args, &a, &b, &w)) return;
    SetResultReal(result, PhysicsJointCreate::Friction(*w, a, b, Point(args, 2, w->scale), KXGF(args, 4), KXGF(args, 5),
                                                       KXGB(args, 6)));
}

// The joint's id is always argument 0 here. On null the message is already out, so the handlers
// below just do nothing.
CPhysicsJoint* JointOrReport(const KXValue* args) {
    CPhysicsJoint* j = PhysicsJoint_Find(KXGI32(args, 0));
    if (!j) PhysicsError(kNoJoint);
    return j;
}

BUILTIN_FUNCTION(F_PhysicsJointEnableMotor) {
    if (CPhysicsJoint* j = JointOrReport(args)) j->EnableMotor(KXGB(args, 1));
}
BUILTIN_FUNCTION(F_PhysicsJointGetValue) {
    // Nothing is preset here: for a missing joint the result stays as the caller prepared it.
    if (CPhysicsJoint* j = JointOrReport(args)) SetResultReal(result, j->GetValue(KXGI32(args, 1)));
}
BUILTIN_FUNCTION(F_PhysicsJointSetValue) {
    if (CPhysicsJoint* j = JointOrReport(args)) j->SetValue(KXGI32(args, 1), KXGF(args, 2));
}
BUILTIN_FUNCTION(F_PhysicsJointDelete) {
    // The world is what gets checked here; the id goes on without a lookup, so this handler never
    // gives the missing joint message itself.
    if (CPhysicsWorld* w = WorldOrReport()) PhysicsJoint_Delete(w, KXGI32(args, 0));
}

}  // namespace

void InitPhysicsJointFunctions(std::vector<BuiltinTableEntry>& out) {
    // The number after the handler is the argument count. It is one more than the highest index
    // the handler reads, 8 for the weld creator, which reads up to args[7]. These handlers don't
    // look at argc, so change both together.
    const BuiltinTableEntry table[] = {
        {"physics_joint_distance_create", PhysicsGuarded<F_PhysicsJointDistanceCreate>, 7, 1},
        {"physics_joint_rope_create", PhysicsGuarded<F_PhysicsJointRopeCreate>, 8, 1},
        {"physics_joint_revolute_create", PhysicsGuarded<F_PhysicsJointRevoluteCreate>, 11, 1},
        {"physics_joint_prismatic_create", PhysicsGuarded<F_PhysicsJointPrismaticCreate>, 13, 1},
        {"physics_joint_pulley_create", PhysicsGuarded<F_PhysicsJointPulleyCreate>, 12, 1},
        {"physics_joint_wheel_create", PhysicsGuarded<F_PhysicsJointWheelCreate>, 12, 1},
        {"physics_joint_gear_create", PhysicsGuarded<F_PhysicsJointGearCreate>, 5, 1},
        {"physics_joint_weld_create", PhysicsGuarded<F_PhysicsJointWeldCreate>, 8, 1},
        {"physics_joint_friction_create", PhysicsGuarded<F_PhysicsJointFrictionCreate>, 7, 0},
        {"physics_joint_enable_motor", PhysicsGuarded<F_PhysicsJointEnableMotor>, 2, 1},
        {"physics_joint_get_value", PhysicsGuarded<F_PhysicsJointGetValue>, 2, 1},
        {"physics_joint_set_value", PhysicsGuarded<F_PhysicsJointSetValue>, 3, 1},
        {"physics_joint_delete", PhysicsGuarded<F_PhysicsJointDelete>, 1, 1},
    };
    // Appends and never clears: the world entries are already in out, and the order of the whole
    // table is kept.
    out.insert(out.end(), std::begin(table), std::end(table));
}
