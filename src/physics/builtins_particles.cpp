// The particle built-ins.
#include <vector>

#include "ds/buffer.h"
#include "ds/ds_helpers.h"
#include "ds/ds_structures.h"
#include "physics/builtins_internal.h"

namespace {

// The argument's position is a parameter because the handlers differ: the buffer is argument 0 for
// all particles, but 1 for a single particle or a group.
Buffer* BufferOrReport(const KXValue* args, int i) {
    const int32_t index = KXGI32(args, i);
    Buffer* b = Buffer_Get(index);
    // The null pointer is still returned after this call, and the handlers test it, so none of
    // them writes to a missing buffer if control comes back.
    if (!b) Error_Fatal("Illegal Buffer Index %d", index);
    return b;
}

// Declares w in the handler's own scope and returns from the handler when there is no world. It
// therefore fits only functions returning void, once per scope, and never as the body of an if
// without braces. A handler with a default result must set it before this line. The prefix is used
// for the message only.
#define PARTICLE_WORLD(prefix)                \
    CPhysicsWorld* w = ParticleWorld(prefix); \
    if (!w) return;

BUILTIN_FUNCTION(F_PhysicsParticleCreate) {
    // Left in place when there is no world; otherwise replaced by what CreateParticle returns. The
    // numbers are handed over in the script's units, without the scale applied here.
    SetResultReal(result, -1);
    PARTICLE_WORLD("physics_particle_create()")
    SetResultReal(result, w->CreateParticle(KXGU32(args, 0), KXGF(args, 1), KXGF(args, 2), KXGF(args, 3), KXGF(args, 4),
                                            KXGU32(args, 5), KXGF(args, 6), KXGI32(args, 7)));
}
// Gives no result to the script; the index is handed to the world as it is.
BUILTIN_FUNCTION(F_PhysicsParticleDelete) {
    PARTICLE_WORLD("physics_particle_delete()")
    w->DeleteParticle(KXGI32(args, 0));
}
// The centre and radius go on without w->scale, in contrast to the fixture shapes, whose handlers
// multiply by it. The box and polygon regions are passed the same way.
BUILTIN_FUNCTION(F_PhysicsParticleDeleteRegionCircle) {
    PARTICLE_WORLD("physics_particle_delete_region_circle()")
    w->DeleteParticlesInCircle(KXGF(args, 0), KXGF(args, 1), KXGF(args, 2));
}
BUILTIN_FUNCTION(F_PhysicsParticleDeleteRegionBox) {
    PARTICLE_WORLD("physics_particle_delete_region_box()")
    w->DeleteParticlesInBox(KXGF(args, 0), KXGF(args, 1), KXGF(args, 2), KXGF(args, 3));
}
BUILTIN_FUNCTION(F_PhysicsParticleDeleteRegionPoly) {
    PARTICLE_WORLD("physics_particle_delete_region_poly()")
    CDS_List* list = DSList_Get(KXGI32(args, 0));
    // A missing list ends the call without a message and deletes nothing.
    if (!list) return;
    std::vector<b2Vec2> points;
    // The list holds x and y in turn. Testing i + 1 keeps the second read inside the list and
    // drops an odd last value: five values give the points (0, 1) and (2, 3) by position, and the
    // value at 4 is ignored.
    for (int i = 0; i + 1 < list->Size(); i += 2)
        points.emplace_back(static_cast<float>(KXValue_ToReal(list->Get(i))),
                            static_cast<float>(KXValue_ToReal(list->Get(i + 1))));
    // Called for any list that exists; an empty list, or one with a single value, arrives as an
    // empty vector.
    w->DeleteParticlesInPolygon(points);
}
BUILTIN_FUNCTION(F_PhysicsParticleSetFlags) {
    PARTICLE_WORLD("physics_particle_set_flags()")
    w->SetParticleFlags(KXGI32(args, 0), KXGU32(args, 1));
}
BUILTIN_FUNCTION(F_PhysicsParticleSetCategoryFlags) {
    PARTICLE_WORLD("physics_particle_set_category_flags()")
    w->SetCategoryFlags(KXGI32(args, 0), KXGU32(args, 1));
}
// The four arguments are handed on unchanged; the extended form below adds five more after the
// same first four.
BUILTIN_FUNCTION(F_PhysicsParticleDraw) {
    PARTICLE_WORLD("physics_particles_draw()")
    w->DrawParticles(KXGU32(args, 0), KXGI32(args, 1), KXGI32(args, 2), KXGI32(args, 3));
}
// Argument 6 is an angle in degrees and reaches the world in radians, 180 as about 3.1416, with
// its sign kept. The other numbers are passed unchanged.
BUILTIN_FUNCTION(F_PhysicsParticleDrawExt) {
    PARTICLE_WORLD("physics_particles_draw()")
    w->DrawParticlesExt(KXGU32(args, 0), KXGI32(args, 1), KXGI32(args, 2), KXGI32(args, 3), KXGF(args, 4),
                        KXGF(args, 5), KXGF(args, 6) * kPhysicsPi / 180.0f, KXGU32(args, 7), KXGF(args, 8));
}
// Counts the particles of the whole world; the count for one group is a separate handler that
// takes the group's id.
BUILTIN_FUNCTION(F_PhysicsParticleCount) {
    SetResultReal(result, -1);
    PARTICLE_WORLD("physics_particle_count()")
    SetResultReal(result, w->Particles().Count());
}
BUILTIN_FUNCTION(F_PhysicsParticleGetData) {
    // Nothing later in this handler writes the result, so the script gets -1 whether or not data
    // was written. The data itself goes only into the buffer.
    SetResultReal(result, -1);
    // The range runs from 0 up to but not including Count(), so all particles are written.
    // Argument 1 selects what is written for each.
    PARTICLE_WORLD("physics_particle_data()")
    if (Buffer* b = BufferOrReport(args, 0)) w->ParticlesToBuffer(*b, KXGU32(args, 1), 0, w->Particles().Count());
}
BUILTIN_FUNCTION(F_PhysicsParticleGetDataParticle) {
    // As with the data of all particles, the result stays -1 and the buffer carries the output.
    SetResultReal(result, -1);
    PARTICLE_WORLD("physics_particle_get_data_particle()")
    const int32_t index = KXGI32(args, 0);
    // Registered with two arguments, the selection is the third: a call
    // without it selects nothing rather than reading past its arguments.
    const uint32_t selection = argc > 2 ? KXGU32(args, 2) : 0;
    // One particle is a range of length one: index 5 is passed as 5 to 6. The buffer is argument 1
    // here because the particle's index comes first.
    if (Buffer* b = BufferOrReport(args, 1)) w->ParticlesToBuffer(*b, selection, index, index + 1);
}
// Starts a group that the shape calls then describe and physics_particle_group_end finishes. None
// of the calls in between takes a group id: the world itself holds the one being built, so the
// script has to make them in this order.
BUILTIN_FUNCTION(F_PhysicsParticleGroupBegin) {
    PARTICLE_WORLD("physics_particle_group_begin()")
    w->BeginParticleGroup(KXGU32(args, 0), KXGU32(args, 1), KXGF(args, 2), KXGF(args, 3), KXGF(args, 4), KXGF(args, 5),
                          KXGF(args, 6), KXGF(args, 7), KXGU32(args, 8), KXGF(args, 9), KXGF(args, 10),
                          KXGI32(args, 11));
}
// Gives the group being built its circle; the size is passed in the script's units, without
// w->scale.
BUILTIN_FUNCTION(F_PhysicsParticleGroupCircle) {
    PARTICLE_WORLD("physics_particle_group_circle()")
    w->SetGroupCircle(KXGF(args, 0));
}
BUILTIN_FUNCTION(F_PhysicsParticleGroupBox) {
    PARTICLE_WORLD("physics_particle_group_box()")
    w->SetGroupBox(KXGF(args, 0), KXGF(args, 1));
}
// Only chooses the shape. The points follow one at a time through
// physics_particle_group_add_point.
BUILTIN_FUNCTION(F_PhysicsParticleGroupPolygon) {
    PARTICLE_WORLD("physics_particle_group_polygon()")
    w->SetGroupPolygon();
}
// Adds one point to the group being built, again without applying the scale here.
BUILTIN_FUNCTION(F_PhysicsParticleGroupAddPoint) {
    PARTICLE_WORLD("physics_particle_group_add_point()")
    w->AddGroupPoint(KXGF(args, 0), KXGF(args, 1));
}
BUILTIN_FUNCTION(F_PhysicsParticleGroupEnd) {
    SetResultReal(result, -1);
    PARTICLE_WORLD("physics_particle_group_end()")
    const int32_t group = w->EndParticleGroup();
    // A negative return means that no group was made, and every such return gets the same message.
    // The line below still runs, so the script receives the negative number.
    if (group < 0) PhysicsError(std::string("physics_particle_group_end() ") + kGroupShapeRefused);
    SetResultReal(result, group);
}
// The two group ids are passed in the script's order, without a check here that they exist.
BUILTIN_FUNCTION(F_PhysicsParticleGroupJoin) {
    PARTICLE_WORLD("physics_particle_group_join()")
    w->JoinParticleGroups(KXGI32(args, 0), KXGI32(args, 1));
}
BUILTIN_FUNCTION(F_PhysicsParticleGroupDelete) {
    PARTICLE_WORLD("physics_particle_group_delete()")
    w->DeleteParticleGroup(KXGI32(args, 0));
}
BUILTIN_FUNCTION(F_PhysicsParticleGroupGetData) {
    SetResultReal(result, -1);
    PARTICLE_WORLD("physics_particle_group_get_data()")
    Buffer* b = BufferOrReport(args, 1);
    // The buffer is looked up before the group, so a bad buffer index is reported even when the
    // group does not exist either.
    if (!b) return;
    // An unknown group is skipped without a message and leaves the buffer alone. first and last
    // form the same kind of range as 0 to Count() above, so last is one past the group's final
    // particle.
    if (ParticleGroup* g = w->Group(KXGI32(args, 0))) w->ParticlesToBuffer(*b, KXGU32(args, 2), g->first, g->last);
}

// The group readings, one handler per reading.
template <int Which>
void GroupReading(KXValue* result, const KXValue* args, const char* prefix) {
    // Which is a template argument because a built-in handler has a fixed signature with no room
    // for it. The value for an unknown group is decided by the world's GroupReading; -1 from here
    // means there is no world.
    SetResultReal(result, -1);
    CPhysicsWorld* w = ParticleWorld(prefix);
    if (!w) return;
    SetResultReal(result, w->GroupReading(KXGI32(args, 0), Which));
}
// The template number alone picks the reading; the text is just for the message. The numbers 0 to
// 10 must agree with the cases in CPhysicsWorld::GroupReading, so a reading can't be renumbered on
// one side alone.
BUILTIN_FUNCTION(F_PhysicsParticleGroupCount) { GroupReading<0>(result, args, "physics_particle_group_count()"); }
BUILTIN_FUNCTION(F_PhysicsParticleGroupGetMass) { GroupReading<1>(result, args, "physics_particle_group_get_mass()"); }
BUILTIN_FUNCTION(F_PhysicsParticleGroupGetInertia) {
    GroupReading<2>(result, args, "physics_particle_group_get_inertia()");
}
// For readings in pairs the x part has the lower number: 3 and 4 for the centre, 5 and 6 for the
// velocity, 8 and 9 for the position.
BUILTIN_FUNCTION(F_PhysicsParticleGroupGetCentreX) {
    GroupReading<3>(result, args, "physics_particle_group_get_centre_x()");
}
BUILTIN_FUNCTION(F_PhysicsParticleGroupGetCentreY) {
    GroupReading<4>(result, args, "physics_particle_group_get_centre_y()");
}
BUILTIN_FUNCTION(F_PhysicsParticleGroupGetVelX) { GroupReading<5>(result, args, "physics_particle_group_get_vel_x()"); }
BUILTIN_FUNCTION(F_PhysicsParticleGroupGetVelY) { GroupReading<6>(result, args, "physics_particle_group_get_vel_y()"); }
BUILTIN_FUNCTION(F_PhysicsParticleGroupGetAngVel) {
    GroupReading<7>(result, args, "physics_particle_group_get_ang_vel()");
}
BUILTIN_FUNCTION(F_PhysicsParticleGroupGetX) { GroupReading<8>(result, args, "physics_particle_group_get_x()"); }
BUILTIN_FUNCTION(F_PhysicsParticleGroupGetY) { GroupReading<9>(result, args, "physics_particle_group_get_y()"); }
BUILTIN_FUNCTION(F_PhysicsParticleGroupGetAngle) {
    GroupReading<10>(result, args, "physics_particle_group_get_angle()");
}
BUILTIN_FUNCTION(F_PhysicsParticleSetGroupFlags) {
    PARTICLE_WORLD("physics_particle_set_group_flags()")
    w->SetGroupFlags(KXGI32(args, 0), KXGU32(args, 1));
}
// -1 from this handler means there is no world; for an unknown group the answer is whatever
// GroupFlags returns.
BUILTIN_FUNCTION(F_PhysicsParticleGetGroupFlags) {
    SetResultReal(result, -1);
    PARTICLE_WORLD("physics_particle_get_group_flags()")
    SetResultReal(result, w->GroupFlags(KXGI32(args, 0)));
}

// The world particle settings.
BUILTIN_FUNCTION(F_PhysicsParticleGetMaxCount) {
    SetResultReal(result, -1);
    PARTICLE_WORLD("physics_particle_max_count()")
    SetResultReal(result, w->Particles().maxCount);
}
// The radius is kept in world units, so it is divided by the scale to undo what the setter did.
// With a scale of 0.1, setting 5 stores 0.5, and reading gives 5 again. If the scale changes in
// between, the script reads a different number.
BUILTIN_FUNCTION(F_PhysicsParticleGetRadius) {
    SetResultReal(result, -1);
    PARTICLE_WORLD("physics_particle_radius()")
    SetResultReal(result, w->Particles().radius / w->scale);
}
// Density, damping and gravity scale are stored as the script gave them, so these getters need no
// conversion.
BUILTIN_FUNCTION(F_PhysicsParticleGetDensity) {
    SetResultReal(result, -1);
    PARTICLE_WORLD("physics_particle_density()")
    SetResultReal(result, w->Particles().density);
}
BUILTIN_FUNCTION(F_PhysicsParticleGetDamping) {
    SetResultReal(result, -1);
    PARTICLE_WORLD("physics_particle_damping()")
    SetResultReal(result, w->Particles().damping);
}
BUILTIN_FUNCTION(F_PhysicsParticleGetGravityScale) {
    SetResultReal(result, -1);
    PARTICLE_WORLD("physics_particle_gravity_scale()")
    SetResultReal(result, w->Particles().gravityScale);
}
// A negative limit is stored as 0, so -5 and 0 have the same effect.
BUILTIN_FUNCTION(F_PhysicsParticleSetMaxCount) {
    PARTICLE_WORLD("physics_particle_set_max_count()")
    w->Particles().maxCount = std::max(KXGI32(args, 0), 0);
}
BUILTIN_FUNCTION(F_PhysicsParticleSetRadius) {
    PARTICLE_WORLD("physics_particle_set_radius()")
    // The library keeps a positive radius.
    const float r = KXGF(args, 0) * w->scale;
    // Zero, a negative radius and one that is not a number all fail this test; the old radius
    // stays, and the script gets no message.
    if (r > 0) w->Particles().radius = r;
}
BUILTIN_FUNCTION(F_PhysicsParticleSetDensity) {
    PARTICLE_WORLD("physics_particle_set_density()")
    const float d = KXGF(args, 0);
    // Same rule as for the radius: a density that is not above zero is ignored and the previous
    // one is kept.
    if (d > 0) w->Particles().density = d;
}
// Unlike radius and density, the value is stored without a test, zero and negative numbers
// included. The gravity scale below is treated the same way.
BUILTIN_FUNCTION(F_PhysicsParticleSetDamping) {
    PARTICLE_WORLD("physics_particle_set_damping()")
    w->Particles().damping = KXGF(args, 0);
}
BUILTIN_FUNCTION(F_PhysicsParticleSetGravityScale) {
    PARTICLE_WORLD("physics_particle_set_gravity_scale()")
    w->Particles().gravityScale = KXGF(args, 0);
}

}  // namespace

void InitPhysicsParticleFunctions(std::vector<BuiltinTableEntry>& out) {
    // The argument count need not match what a handler reads. physics_particle_group_circle is
    // registered with 2 and reads one, while physics_particle_get_data_particle is registered with
    // 2 and reads a third when argc says it is there.
    const BuiltinTableEntry table[] = {
        {"physics_particle_create", PhysicsGuarded<F_PhysicsParticleCreate>, 8, 1},
        {"physics_particle_delete", PhysicsGuarded<F_PhysicsParticleDelete>, 1, 1},
        {"physics_particle_delete_region_circle", PhysicsGuarded<F_PhysicsParticleDeleteRegionCircle>, 3, 0},
        {"physics_particle_delete_region_box", PhysicsGuarded<F_PhysicsParticleDeleteRegionBox>, 4, 0},
        {"physics_particle_delete_region_poly", PhysicsGuarded<F_PhysicsParticleDeleteRegionPoly>, 1, 0},
        {"physics_particle_set_flags", PhysicsGuarded<F_PhysicsParticleSetFlags>, 2, 0},
        {"physics_particle_set_category_flags", PhysicsGuarded<F_PhysicsParticleSetCategoryFlags>, 2, 0},
        {"physics_particle_draw", PhysicsGuarded<F_PhysicsParticleDraw>, 4, 1},
        {"physics_particle_draw_ext", PhysicsGuarded<F_PhysicsParticleDrawExt>, 9, 1},
        {"physics_particle_count", PhysicsGuarded<F_PhysicsParticleCount>, 0, 1},
        {"physics_particle_get_data", PhysicsGuarded<F_PhysicsParticleGetData>, 2, 1},
        {"physics_particle_get_data_particle", PhysicsGuarded<F_PhysicsParticleGetDataParticle>, 2, 1},
        {"physics_particle_group_begin", PhysicsGuarded<F_PhysicsParticleGroupBegin>, 12, 1},
        {"physics_particle_group_circle", PhysicsGuarded<F_PhysicsParticleGroupCircle>, 2, 1},
        {"physics_particle_group_box", PhysicsGuarded<F_PhysicsParticleGroupBox>, 3, 1},
        {"physics_particle_group_polygon", PhysicsGuarded<F_PhysicsParticleGroupPolygon>, 1, 1},
        {"physics_particle_group_add_point", PhysicsGuarded<F_PhysicsParticleGroupAddPoint>, 3, 1},
        {"physics_particle_group_end", PhysicsGuarded<F_PhysicsParticleGroupEnd>, 0, 1},
        {"physics_particle_group_join", PhysicsGuarded<F_PhysicsParticleGroupJoin>, 2, 1},
        {"physics_particle_group_delete", PhysicsGuarded<F_PhysicsParticleGroupDelete>, 1, 1},
        {"physics_particle_group_count", PhysicsGuarded<F_PhysicsParticleGroupCount>, 1, 1},
        {"physics_particle_group_get_data", PhysicsGuarded<F_PhysicsParticleGroupGetData>, 3, 1},
        {"physics_particle_group_get_mass", PhysicsGuarded<F_PhysicsParticleGroupGetMass>, 1, 0},
        {"physics_particle_group_get_inertia", PhysicsGuarded<F_PhysicsParticleGroupGetInertia>, 1, 0},
        {"physics_particle_group_get_centre_x", PhysicsGuarded<F_PhysicsParticleGroupGetCentreX>, 1, 0},
        {"physics_particle_group_get_centre_y", PhysicsGuarded<F_PhysicsParticleGroupGetCentreY>, 1, 0},
        {"physics_particle_group_get_vel_x", PhysicsGuarded<F_PhysicsParticleGroupGetVelX>, 1, 0},
        {"physics_particle_group_get_vel_y", PhysicsGuarded<F_PhysicsParticleGroupGetVelY>, 1, 0},
        {"physics_particle_group_get_ang_vel", PhysicsGuarded<F_PhysicsParticleGroupGetAngVel>, 1, 0},
        {"physics_particle_group_get_x", PhysicsGuarded<F_PhysicsParticleGroupGetX>, 1, 0},
        {"physics_particle_group_get_y", PhysicsGuarded<F_PhysicsParticleGroupGetY>, 1, 0},
        {"physics_particle_group_get_angle", PhysicsGuarded<F_PhysicsParticleGroupGetAngle>, 1, 0},
        {"physics_particle_set_group_flags", PhysicsGuarded<F_PhysicsParticleSetGroupFlags>, 2, 0},
        {"physics_particle_get_group_flags", PhysicsGuarded<F_PhysicsParticleGetGroupFlags>, 1, 0},
        {"physics_particle_get_max_count", PhysicsGuarded<F_PhysicsParticleGetMaxCount>, 0, 0},
        {"physics_particle_get_radius", PhysicsGuarded<F_PhysicsParticleGetRadius>, 0, 0},
        {"physics_particle_get_density", PhysicsGuarded<F_PhysicsParticleGetDensity>, 0, 0},
        {"physics_particle_get_damping", PhysicsGuarded<F_PhysicsParticleGetDamping>, 0, 0},
        {"physics_particle_get_gravity_scale", PhysicsGuarded<F_PhysicsParticleGetGravityScale>, 0, 0},
        {"physics_particle_set_max_count", PhysicsGuarded<F_PhysicsParticleSetMaxCount>, 1, 0},
        {"physics_particle_set_radius", PhysicsGuarded<F_PhysicsParticleSetRadius>, 1, 0},
        {"physics_particle_set_density", PhysicsGuarded<F_PhysicsParticleSetDensity>, 1, 0},
        {"physics_particle_set_damping", PhysicsGuarded<F_PhysicsParticleSetDamping>, 1, 0},
        {"physics_particle_set_gravity_scale", PhysicsGuarded<F_PhysicsParticleSetGravityScale>, 1, 0},
    };
    // Runs last of the three families, so these entries end the common table.
    out.insert(out.end(), std::begin(table), std::end(table));
}
