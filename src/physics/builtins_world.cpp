// The world, fixture and body built-ins.
#include <cmath>
#include <vector>

#include "physics/builtins_internal.h"
#include "physics/fixture.h"
#include "physics/object.h"
#include "resources/object.h"
#include "resources/room.h"
#include "values/instance.h"

namespace {

// The fixture's id is argument 0 in every handler that uses this, so their own values begin at 1.
// On null the message has been given and the handler only has to stop.
CPhysicsFixture* FixtureOrReport(const KXValue* args) {
    CPhysicsFixture* f = PhysicsFixture_Find(KXGI32(args, 0));
    if (!f) PhysicsError(kNoFixture);
    return f;
}

// The world check of the world settings: room first, then world.
CPhysicsWorld* RoomWorldOrReport() {
    // Tested first so that a missing room gets its own message instead of the one about a missing
    // world.
    if (!Physics_CurrentRoom()) {
        PhysicsError(kNoRoom);
        return nullptr;
    }
    return WorldOrReport();
}

BUILTIN_FUNCTION(F_PhysicsWorldCreate) {
    CRoom* room = Physics_CurrentRoom();
    if (!room) {
        PhysicsError(kNoRoom);
        return;
    }
    const float scale = KXGF(args, 0);
    // The speed starts from the room's frame rate. physics_world_update_speed can replace it, but
    // a later physics_world_create sets it back to the frame rate.
    const int32_t speed = Physics_RoomFrameRate();
    // A second call keeps the existing world with everything in it and changes just the scale and
    // the speed. Replacing the world instead would take the bodies away from instances that still
    // use them.
    if (room->physics) {
        room->physics->scale = scale;
        room->physics->updateSpeed = speed;
        return;
    }
    // The room holds the world through a shared pointer, so the world lives at least as long as
    // the room keeps it.
    room->physics = std::make_shared<CPhysicsWorld>(scale, speed);
}

BUILTIN_FUNCTION(F_PhysicsWorldGravity) {
    // Gravity is passed as given, without the world's scale.
    if (CPhysicsWorld* w = RoomWorldOrReport()) w->SetGravity(KXGF(args, 0), KXGF(args, 1));
}

BUILTIN_FUNCTION(F_PhysicsWorldUpdateSpeed) {
    if (CPhysicsWorld* w = RoomWorldOrReport()) w->updateSpeed = KXGI32(args, 0);
}

BUILTIN_FUNCTION(F_PhysicsWorldUpdateIterations) {
    if (CPhysicsWorld* w = RoomWorldOrReport()) w->iterations = KXGI32(args, 0);
}

BUILTIN_FUNCTION(F_PhysicsWorldDrawDebug) {
    // Uses the plain world check, so a missing room is reported here as a missing world, unlike in
    // the settings above.
    if (CPhysicsWorld* w = WorldOrReport()) w->DrawDebug(KXGU32(args, 0));
}

BUILTIN_FUNCTION(F_PhysicsPauseEnable) {
    // ParticleWorld is used for its prefixed message; the flag belongs to the whole world, not
    // just to its particles.
    if (CPhysicsWorld* w = ParticleWorld("physics_pause_enable()")) w->paused = KXGB(args, 0);
}

// Needs no world, so a script may create fixtures before physics_world_create. The shape calls
// that take sizes do need one, for its scale.
BUILTIN_FUNCTION(F_PhysicsFixtureCreate) { SetResultReal(result, PhysicsFixture_Create()->id); }

BUILTIN_FUNCTION(F_PhysicsFixtureSetKinematic) {
    // Takes no flag: it can only switch the setting on, and no built-in here switches it off
    // again.
    if (CPhysicsFixture* f = FixtureOrReport(args)) f->kinematic = true;
}
BUILTIN_FUNCTION(F_PhysicsFixtureSetAwake) {
    if (CPhysicsFixture* f = FixtureOrReport(args)) f->awake = KXGB(args, 1);
}
BUILTIN_FUNCTION(F_PhysicsFixtureSetDensity) {
    if (CPhysicsFixture* f = FixtureOrReport(args)) f->density = KXGF(args, 1);
}
BUILTIN_FUNCTION(F_PhysicsFixtureSetRestitution) {
    if (CPhysicsFixture* f = FixtureOrReport(args)) f->restitution = KXGF(args, 1);
}
BUILTIN_FUNCTION(F_PhysicsFixtureSetFriction) {
    // A negative friction is stored as 0, so -0.5 has the same effect as 0.
    if (CPhysicsFixture* f = FixtureOrReport(args)) f->friction = std::max(KXGF(args, 1), 0.0f);
}
BUILTIN_FUNCTION(F_PhysicsFixtureSetCollisionGroup) {
    // Only the low 16 bits are kept: 40000 becomes -25536, which also turns the sign. Groups
    // should stay between -32768 and 32767.
    if (CPhysicsFixture* f = FixtureOrReport(args)) f->group = static_cast<int16_t>(KXGI32(args, 1));
}
BUILTIN_FUNCTION(F_PhysicsFixtureSetSensor) {
    if (CPhysicsFixture* f = FixtureOrReport(args)) f->sensor = KXGB(args, 1);
}
BUILTIN_FUNCTION(F_PhysicsFixtureSetLinearDamping) {
    if (CPhysicsFixture* f = FixtureOrReport(args)) f->linearDamping = KXGF(args, 1);
}
BUILTIN_FUNCTION(F_PhysicsFixtureSetAngularDamping) {
    if (CPhysicsFixture* f = FixtureOrReport(args)) f->angularDamping = KXGF(args, 1);
}

BUILTIN_FUNCTION(F_PhysicsFixtureSetCircleShape) {
    // The fixture is checked before the world, so when both are missing only the fixture is
    // reported. The other shape handlers keep this order.
    CPhysicsFixture* f = FixtureOrReport(args);
    if (!f) return;
    // The size is converted with the scale of this moment: 16 at a scale of 0.1 is passed as 1.6.
    // Changing the scale afterwards does not convert a shape that is already set.
    if (CPhysicsWorld* w = WorldOrReport()) f->SetCircleShape(KXGF(args, 1) * w->scale);
}
BUILTIN_FUNCTION(F_PhysicsFixtureSetBoxShape) {
    CPhysicsFixture* f = FixtureOrReport(args);
    if (!f) return;
    if (CPhysicsWorld* w = WorldOrReport()) f->SetBoxShape(KXGF(args, 1) * w->scale, KXGF(args, 2) * w->scale);
}
BUILTIN_FUNCTION(F_PhysicsFixtureSetEdgeShape) {
    CPhysicsFixture* f = FixtureOrReport(args);
    if (!f) return;
    // Arguments 1 to 4 are the x and y of two points, and all four are scaled.
    if (CPhysicsWorld* w = WorldOrReport())
        f->SetEdgeShape(KXGF(args, 1) * w->scale, KXGF(args, 2) * w->scale, KXGF(args, 3) * w->scale,
                        KXGF(args, 4) * w->scale);
}
BUILTIN_FUNCTION(F_PhysicsFixtureSetPolygonShape) {
    // Chooses the shape without any points, so no world is needed yet; physics_fixture_add_point
    // supplies them and does need one.
    if (CPhysicsFixture* f = FixtureOrReport(args)) f->SetPolygonShape();
}
BUILTIN_FUNCTION(F_PhysicsFixtureSetChainShape) {
    if (CPhysicsFixture* f = FixtureOrReport(args)) f->SetChainShape(KXGB(args, 1));
}
BUILTIN_FUNCTION(F_PhysicsFixtureAddPoint) {
    CPhysicsFixture* f = FixtureOrReport(args);
    if (!f) return;
    CPhysicsWorld* w = WorldOrReport();
    if (!w) return;
    // False means the point was refused. The one message lists all the rules, since the return
    // value doesn't tell which of them was broken.
    if (!f->AddPoint(KXGF(args, 1) * w->scale, KXGF(args, 2) * w->scale))
        PhysicsError("The fixture must be a polygon shape, convex, ordered clockwise and have no more than 8 points");
}

// Binds to every live instance of the target; the index of the last binding.
void BindToTargets(KXValue* result, CInstance* self, CInstance* other, const KXValue* args, float ox, float oy) {
    // Stays -1 after a failed check. With no live target the loop leaves last at -1, which gives
    // the same result.
    SetResultReal(result, -1);
    CPhysicsFixture* f = PhysicsFixture_Find(KXGI32(args, 0));
    if (!f) {
        PhysicsError(kNoFixture);
        return;
    }
    // Asks for the world directly because binding has a message of its own; WorldOrReport would
    // give the general one.
    CPhysicsWorld* w = Physics_CurrentWorld();
    if (!w) {
        PhysicsError(kNoBindWorld);
        return;
    }
    int32_t last = -1;
    CInstanceIterator it;
    it.Init(KXGI32(args, 1), self, other, false);
    // Next() reads the current instance and Advance() moves on. Both stand in the loop's header,
    // so the continue below still moves to the next instance.
    for (CInstance* i = it.Next(); i; it.Advance(), i = it.Next()) {
        if (!i->IsLive()) continue;
        // Each binding overwrites the index: with three live targets the script gets the third's,
        // and the first two are not returned. The same fixture serves for all of them and is not
        // used up.
        last = w->BindFixture(*f, i, ox, oy);
    }
    SetResultReal(result, last);
}

BUILTIN_FUNCTION(F_PhysicsFixtureBind) { BindToTargets(result, self, other, args, 0, 0); }
// The offsets go to BindFixture without the scale applied here; physics_fixture_bind uses the same
// path with zero offsets.
BUILTIN_FUNCTION(F_PhysicsFixtureBindExt) { BindToTargets(result, self, other, args, KXGF(args, 2), KXGF(args, 3)); }
// The id is passed on without a lookup, so this handler gives no message for an unknown fixture.
BUILTIN_FUNCTION(F_PhysicsFixtureDelete) { PhysicsFixture_Delete(KXGI32(args, 0)); }

// The calling instance's body wrapper, or null after the message.
CPhysicsObject* SelfObject(CInstance* self) {
    CPhysicsObject* o = Physics_ObjectOf(self);
    if (!o) PhysicsError(kNoBody);
    return o;
}

// The body and the world, both checked.
bool SelfAndWorld(CInstance* self, CPhysicsObject** o, CPhysicsWorld** w) {
    *o = SelfObject(self);
    // Stopping here keeps it to one message when both are missing, the one about the body. Both
    // pointers may be used only after true.
    if (!*o) return false;
    *w = WorldOrReport();
    return *w != nullptr;
}

// Arguments 0 and 1 are the point and are scaled, 2 and 3 the force and are not: with a scale of
// 0.1, the point (100, 50) is passed as (10, 5). The impulse and the two local forms use the same
// layout.
BUILTIN_FUNCTION(F_PhysicsApplyForce) {
    CPhysicsObject* o;
    CPhysicsWorld* w;
    if (SelfAndWorld(self, &o, &w))
        o->ApplyForce(KXGF(args, 0) * w->scale, KXGF(args, 1) * w->scale, KXGF(args, 2), KXGF(args, 3));
}
BUILTIN_FUNCTION(F_PhysicsApplyImpulse) {
    CPhysicsObject* o;
    CPhysicsWorld* w;
    if (SelfAndWorld(self, &o, &w))
        o->ApplyImpulse(KXGF(args, 0) * w->scale, KXGF(args, 1) * w->scale, KXGF(args, 2), KXGF(args, 3));
}
BUILTIN_FUNCTION(F_PhysicsApplyAngularImpulse) {
    CPhysicsObject* o;
    CPhysicsWorld* w;
    // The world has to exist although its scale isn't used here.
    if (SelfAndWorld(self, &o, &w)) o->ApplyAngularImpulse(KXGF(args, 0));
}
BUILTIN_FUNCTION(F_PhysicsApplyLocalForce) {
    CPhysicsObject* o;
    CPhysicsWorld* w;
    if (SelfAndWorld(self, &o, &w))
        o->ApplyLocalForce(KXGF(args, 0) * w->scale, KXGF(args, 1) * w->scale, KXGF(args, 2), KXGF(args, 3));
}
BUILTIN_FUNCTION(F_PhysicsApplyLocalImpulse) {
    CPhysicsObject* o;
    CPhysicsWorld* w;
    if (SelfAndWorld(self, &o, &w))
        o->ApplyLocalImpulse(KXGF(args, 0) * w->scale, KXGF(args, 1) * w->scale, KXGF(args, 2), KXGF(args, 3));
}
BUILTIN_FUNCTION(F_PhysicsApplyTorque) {
    // Only the body is checked, so this call doesn't report a missing world.
    if (CPhysicsObject* o = SelfObject(self)) o->ApplyTorque(KXGF(args, 0));
}
BUILTIN_FUNCTION(F_PhysicsMassProperties) {
    CPhysicsObject* o;
    CPhysicsWorld* w;
    // Arguments 1 and 2 are a position and take the scale; 0 and 3 are passed unchanged.
    if (SelfAndWorld(self, &o, &w))
        o->SetMassData(KXGF(args, 0), KXGF(args, 1) * w->scale, KXGF(args, 2) * w->scale, KXGF(args, 3));
}
BUILTIN_FUNCTION(F_PhysicsDrawDebug) {
    if (!WorldOrReport()) return;
    // An instance without a body draws nothing and gets no message; only a missing world is
    // reported.
    if (CPhysicsObject* o = Physics_ObjectOf(self)) o->DrawDebug();
}
BUILTIN_FUNCTION(F_PhysicsTestOverlap) {
    // 0 also stands for a failed check, so the script can't tell an error from no overlap by the
    // result alone.
    SetResultReal(result, 0);
    CPhysicsObject* o;
    CPhysicsWorld* w;
    if (!SelfAndWorld(self, &o, &w)) return;
    int32_t target = KXGI32(args, 3);
    const float x = KXGF(args, 0) * w->scale, y = KXGF(args, 1) * w->scale;
    // The angle comes in degrees, 90 becoming about 1.5708, and its sign is kept.
    const float angle = KXGF(args, 2) * kPhysicsPi / 180.0f;
    CInstanceIterator it;
    it.Init(target, self, other, false);
    for (CInstance* i = it.Next(); i; it.Advance(), i = it.Next()) {
        if (!i->IsLive()) continue;
        // Tests self at the given place and angle rather than where it stands now. The first hit
        // settles the answer, so the remaining targets are not visited.
        if (Physics_TestOverlap(self, i, x, y, angle)) {
            SetResultReal(result, 1);
            return;
        }
    }
}
BUILTIN_FUNCTION(F_PhysicsRemoveFixture) {
    // Stays -1 when no live target has a body. Otherwise the result is 1 or 0.
    SetResultReal(result, -1);
    if (!Physics_CurrentWorld()) {
        PhysicsError(kNoBindWorld);
        return;
    }
    const int32_t index = KXGI32(args, 1);
    CInstanceIterator it;
    it.Init(KXGI32(args, 0), self, other, false);
    for (CInstance* i = it.Next(); i; it.Advance(), i = it.Next()) {
        if (!i->IsLive()) continue;
        // The same index is removed from every live target, and each one overwrites the result. If
        // the first removal succeeds and the last fails, the script gets 0.
        if (CPhysicsObject* o = Physics_ObjectOf(i)) SetResultReal(result, o->RemoveFixture(index) ? 1 : 0);
    }
}
BUILTIN_FUNCTION(F_PhysicsGetFriction) {
    // -1 is what the script sees when the instance has no body; the index picks one of the
    // fixtures bound to it.
    SetResultReal(result, -1);
    if (CPhysicsObject* o = SelfObject(self)) SetResultReal(result, o->GetFriction(KXGI32(args, 0)));
}
BUILTIN_FUNCTION(F_PhysicsGetDensity) {
    SetResultReal(result, -1);
    if (CPhysicsObject* o = SelfObject(self)) SetResultReal(result, o->GetDensity(KXGI32(args, 0)));
}
BUILTIN_FUNCTION(F_PhysicsGetRestitution) {
    SetResultReal(result, -1);
    if (CPhysicsObject* o = SelfObject(self)) SetResultReal(result, o->GetRestitution(KXGI32(args, 0)));
}
BUILTIN_FUNCTION(F_PhysicsSetFriction) {
    // These setters change a fixture already bound to the calling instance, chosen by index,
    // whereas the physics_fixture_set_ family changes a fixture found by id. Negative friction
    // becomes 0 in both.
    if (CPhysicsObject* o = SelfObject(self)) o->SetFriction(KXGI32(args, 0), std::max(KXGF(args, 1), 0.0f));
}
BUILTIN_FUNCTION(F_PhysicsSetDensity) {
    // Density and restitution are passed without a lower limit, unlike friction.
    if (CPhysicsObject* o = SelfObject(self)) o->SetDensity(KXGI32(args, 0), KXGF(args, 1));
}
BUILTIN_FUNCTION(F_PhysicsSetRestitution) {
    if (CPhysicsObject* o = SelfObject(self)) o->SetRestitution(KXGI32(args, 0), KXGF(args, 1));
}

}  // namespace

void InitPhysicsWorldFunctions(std::vector<BuiltinTableEntry>& out) {
    // The argument count equals the highest index read plus one, for instance 5 for the edge
    // shape, which reads up to args[4]. Handlers rely on it and don't test argc, so a new argument
    // needs a new count here.
    const BuiltinTableEntry table[] = {
        {"physics_world_create", PhysicsGuarded<F_PhysicsWorldCreate>, 1, 1},
        {"physics_world_gravity", PhysicsGuarded<F_PhysicsWorldGravity>, 2, 1},
        {"physics_world_update_speed", PhysicsGuarded<F_PhysicsWorldUpdateSpeed>, 1, 1},
        {"physics_world_update_iterations", PhysicsGuarded<F_PhysicsWorldUpdateIterations>, 1, 1},
        {"physics_world_draw_debug", PhysicsGuarded<F_PhysicsWorldDrawDebug>, 1, 1},
        {"physics_pause_enable", PhysicsGuarded<F_PhysicsPauseEnable>, 1, 1},
        {"physics_fixture_create", PhysicsGuarded<F_PhysicsFixtureCreate>, 0, 1},
        {"physics_fixture_set_kinematic", PhysicsGuarded<F_PhysicsFixtureSetKinematic>, 1, 1},
        {"physics_fixture_set_awake", PhysicsGuarded<F_PhysicsFixtureSetAwake>, 2, 1},
        {"physics_fixture_set_density", PhysicsGuarded<F_PhysicsFixtureSetDensity>, 2, 1},
        {"physics_fixture_set_restitution", PhysicsGuarded<F_PhysicsFixtureSetRestitution>, 2, 1},
        {"physics_fixture_set_friction", PhysicsGuarded<F_PhysicsFixtureSetFriction>, 2, 1},
        {"physics_fixture_set_collision_group", PhysicsGuarded<F_PhysicsFixtureSetCollisionGroup>, 2, 1},
        {"physics_fixture_set_sensor", PhysicsGuarded<F_PhysicsFixtureSetSensor>, 2, 1},
        {"physics_fixture_set_linear_damping", PhysicsGuarded<F_PhysicsFixtureSetLinearDamping>, 2, 1},
        {"physics_fixture_set_angular_damping", PhysicsGuarded<F_PhysicsFixtureSetAngularDamping>, 2, 1},
        {"physics_fixture_set_circle_shape", PhysicsGuarded<F_PhysicsFixtureSetCircleShape>, 2, 1},
        {"physics_fixture_set_box_shape", PhysicsGuarded<F_PhysicsFixtureSetBoxShape>, 3, 1},
        {"physics_fixture_set_edge_shape", PhysicsGuarded<F_PhysicsFixtureSetEdgeShape>, 5, 1},
        {"physics_fixture_set_polygon_shape", PhysicsGuarded<F_PhysicsFixtureSetPolygonShape>, 1, 1},
        {"physics_fixture_set_chain_shape", PhysicsGuarded<F_PhysicsFixtureSetChainShape>, 2, 1},
        {"physics_fixture_add_point", PhysicsGuarded<F_PhysicsFixtureAddPoint>, 3, 1},
        {"physics_fixture_bind", PhysicsGuarded<F_PhysicsFixtureBind>, 2, 1},
        {"physics_fixture_bind_ext", PhysicsGuarded<F_PhysicsFixtureBindExt>, 4, 1},
        {"physics_fixture_delete", PhysicsGuarded<F_PhysicsFixtureDelete>, 1, 1},
        {"physics_apply_force", PhysicsGuarded<F_PhysicsApplyForce>, 4, 1},
        {"physics_apply_impulse", PhysicsGuarded<F_PhysicsApplyImpulse>, 4, 1},
        {"physics_apply_angular_impulse", PhysicsGuarded<F_PhysicsApplyAngularImpulse>, 1, 1},
        {"physics_apply_local_force", PhysicsGuarded<F_PhysicsApplyLocalForce>, 4, 1},
        {"physics_apply_local_impulse", PhysicsGuarded<F_PhysicsApplyLocalImpulse>, 4, 1},
        {"physics_apply_torque", PhysicsGuarded<F_PhysicsApplyTorque>, 1, 1},
        {"physics_mass_properties", PhysicsGuarded<F_PhysicsMassProperties>, 4, 1},
        {"physics_draw_debug", PhysicsGuarded<F_PhysicsDrawDebug>, 0, 1},
        {"physics_test_overlap", PhysicsGuarded<F_PhysicsTestOverlap>, 4, 1},
        {"physics_remove_fixture", PhysicsGuarded<F_PhysicsRemoveFixture>, 2, 1},
        {"physics_get_friction", PhysicsGuarded<F_PhysicsGetFriction>, 1, 1},
        {"physics_get_density", PhysicsGuarded<F_PhysicsGetDensity>, 1, 1},
        {"physics_get_restitution", PhysicsGuarded<F_PhysicsGetRestitution>, 1, 1},
        {"physics_set_friction", PhysicsGuarded<F_PhysicsSetFriction>, 2, 1},
        {"physics_set_density", PhysicsGuarded<F_PhysicsSetDensity>, 2, 1},
        {"physics_set_restitution", PhysicsGuarded<F_PhysicsSetRestitution>, 2, 1},
    };
    // This family is added first, so its entries open the common table, ahead of the joints and
    // particles.
    out.insert(out.end(), std::begin(table), std::end(table));
}
