// The particle actions: one particle system of their own, with 16 type
// slots and 16 emitter slots. A slot number outside 0 to 15 names no slot
// and the action does nothing.
#include <array>

#include "graphics/particles/particles.h"
#include "values/getters.h"
#include "vm/errors.h"
#include "world/actions/action_common.h"

namespace actions {

namespace {

// Sizes both slot tables and is the bound ValidSlot tests, so changing it here changes the range
// and the storage together.
constexpr int kSlots = 16;
// The particle system of the particle actions and their type and emitter
// slots (-1: empty). Reset() when the actions register, at every start.
struct ActionParticleState {
    // -1 means no system yet. The two arrays below have no initialiser, so until the first Reset()
    // they hold 0, which the tests for -1 would take for a filled slot.
    int32_t system = -1;
    std::array<int32_t, kSlots> types;
    std::array<int32_t, kSlots> emitters;

    // Only forgets the numbers. The system, types and emitters they named are not destroyed here.
    void Reset() {
        system = -1;
        types.fill(-1);
        emitters.fill(-1);
    }
};
ActionParticleState g_actionParticles;

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < kSlots; }

// Makes the system on first use and does nothing while the number is 0 or more. The destroy action
// sets the number back to -1, so the next caller gets a new system.
void EnsureSystem() {
    if (g_actionParticles.system < 0) g_actionParticles.system = ParticleSystem_Create(-1, true);
}

// The type in the slot, made when the slot is still empty; -1 for a slot
// number outside the table.
int32_t TypeSlot(int32_t slot) {
    // Comes before the slot check, so even a call with slot 16, which returns -1, leaves a system
    // in place.
    EnsureSystem();
    if (!ValidSlot(slot)) return -1;
    // A reference into the table: the assignment below also fills the slot, and the next call with
    // this slot finds the same type.
    int32_t& type = g_actionParticles.types[static_cast<size_t>(slot)];
    if (type == -1) type = ParticleType_Create();
    return type;
}

// Reads a slot without filling it, unlike TypeSlot. An empty slot and a number outside the table
// both give -1.
int32_t SlotValue(const std::array<int32_t, kSlots>& slots, int32_t slot) {
    return ValidSlot(slot) ? slots[static_cast<size_t>(slot)] : -1;
}

// Shared body of the burst and stream actions, which differ only in the final call. The arguments
// are the emitter slot, the type slot and the number.
void EmitterAction(const KXValue* args, bool burst) {
    const int32_t emitter = KXGI32(args, 0), type = KXGI32(args, 1), number = KXGI32(args, 2);
    EnsureSystem();
    if (!ValidSlot(emitter)) return;
    const int32_t id = g_actionParticles.emitters[static_cast<size_t>(emitter)];
    // Emitters are not made on demand as types are, because their region comes from the create
    // action. Without that action there is an error report and no particles.
    if (id == -1) {
        Error_ReportRuntime("The particle emitter must first be created.", false);
        return;
    }
    // The type slot is only looked up here, so a type that was never set up is passed on as -1.
    if (burst)
        ParticleEmitter_Burst(g_actionParticles.system, id, SlotValue(g_actionParticles.types, type), number);
    else
        ParticleEmitter_Stream(g_actionParticles.system, id, SlotValue(g_actionParticles.types, type), number);
}

}  // namespace

void ActionParticles_Reset() { g_actionParticles.Reset(); }

ACTION_HANDLER(F_ActionPartsystCreate) {
    (void)result, (void)self, (void)other, (void)argc;
    const float depth = KXGF(args, 0);
    // An existing system is kept, emptied and given the new depth, so there is one system however
    // often this action runs.
    EnsureSystem();
    ParticleSystem_Clear(g_actionParticles.system);
    ParticleSystem_Depth(g_actionParticles.system, depth);
    // With the slots at -1, types are made afresh on their next use, and emitters must go through
    // their create action again.
    g_actionParticles.types.fill(-1);
    g_actionParticles.emitters.fill(-1);
}

ACTION_HANDLER(F_ActionPartsystDestroy) {
    (void)result, (void)self, (void)other, (void)argc, (void)args;
    // Does not call EnsureSystem, since that would make a system only to destroy it.
    if (g_actionParticles.system >= 0) ParticleSystem_Destroy(g_actionParticles.system);
    g_actionParticles.system = -1;
}

ACTION_HANDLER(F_ActionPartsystClear) {
    (void)result, (void)self, (void)other, (void)argc, (void)args;
    // Removes particles only: the type and emitter slots keep their numbers. Without a system
    // there is nothing to do.
    if (g_actionParticles.system >= 0) Particles_Clear(g_actionParticles.system);
}

ACTION_HANDLER(F_ActionParttypeCreate) {
    (void)result, (void)self, (void)other, (void)argc;
    const int32_t type = TypeSlot(KXGI32(args, 0));
    const int32_t shape = KXGI32(args, 1), sprite = KXGI32(args, 2);
    const float min = KXGF(args, 3), max = KXGF(args, 4), increment = KXGF(args, 5);
    // TypeSlot gives a negative number only for a slot outside the table, as it fills an empty
    // one.
    if (type < 0) return;
    ParticleType_Shape(type, shape);
    ParticleType_Sprite(type, sprite, true, false, false);
    ParticleType_Size(type, min, max, increment, 0);
}

ACTION_HANDLER(F_ActionParttypeCreateOld) {
    (void)result, (void)self, (void)other, (void)argc;
    const int32_t type = TypeSlot(KXGI32(args, 0));
    const int32_t shape = KXGI32(args, 1);
    const float min = KXGF(args, 2), max = KXGF(args, 3);
    // The getter gives a signed number. The cast keeps its bits, so -1 becomes 0xFFFFFFFF.
    const uint32_t c1 = static_cast<uint32_t>(KXGI32(args, 4)), c2 = static_cast<uint32_t>(KXGI32(args, 5));
    if (type < 0) return;
    ParticleType_Shape(type, shape);
    ParticleType_Size(type, min, max, 0, 0);
    ParticleType_Color2(type, c1, c2);
}

ACTION_HANDLER(F_ActionParttypeColor) {
    (void)result, (void)self, (void)other, (void)argc;
    const int32_t type = TypeSlot(KXGI32(args, 0));
    const int32_t mode = KXGI32(args, 1);
    const uint32_t c1 = static_cast<uint32_t>(KXGI32(args, 2)), c2 = static_cast<uint32_t>(KXGI32(args, 3));
    const float a1 = KXGF(args, 4), a2 = KXGF(args, 5);
    if (type < 0) return;
    // Any mode but 0 takes Color2; 0 takes ColorMix. The alpha pair is set in both cases.
    if (mode != 0)
        ParticleType_Color2(type, c1, c2);
    else
        ParticleType_ColorMix(type, c1, c2);
    ParticleType_Alpha2(type, a1, a2);
}

ACTION_HANDLER(F_ActionParttypeLife) {
    (void)result, (void)self, (void)other, (void)argc;
    const int32_t type = TypeSlot(KXGI32(args, 0));
    const int32_t min = KXGI32(args, 1), max = KXGI32(args, 2);
    if (type >= 0) ParticleType_Life(type, min, max);
}

ACTION_HANDLER(F_ActionParttypeSpeed) {
    (void)result, (void)self, (void)other, (void)argc;
    const int32_t type = TypeSlot(KXGI32(args, 0));
    const float min = KXGF(args, 1), max = KXGF(args, 2), dmin = KXGF(args, 3), dmax = KXGF(args, 4);
    const float friction = KXGF(args, 5);
    if (type < 0) return;
    // Friction is passed with its sign turned: 0.1 becomes -0.1, so a positive friction slows the
    // particles.
    ParticleType_Speed(type, min, max, -friction, 0);
    ParticleType_Direction(type, dmin, dmax, 0, 0);
}

ACTION_HANDLER(F_ActionParttypeGravity) {
    (void)result, (void)self, (void)other, (void)argc;
    const int32_t type = TypeSlot(KXGI32(args, 0));
    const float amount = KXGF(args, 1), direction = KXGF(args, 2);
    if (type >= 0) ParticleType_Gravity(type, amount, direction);
}

ACTION_HANDLER(F_ActionParttypeSecondary) {
    (void)result, (void)self, (void)other, (void)argc;
    const int32_t type = TypeSlot(KXGI32(args, 0));
    const int32_t stepType = KXGI32(args, 1), stepNumber = KXGI32(args, 2);
    const int32_t deathType = KXGI32(args, 3), deathNumber = KXGI32(args, 4);
    if (type < 0) return;
    // TypeSlot has already filled the type's own slot, so a type may name itself here. Any other
    // slot must have been set up before, or -1 is passed on.
    ParticleType_Step(type, stepNumber, SlotValue(g_actionParticles.types, stepType));
    ParticleType_Death(type, deathNumber, SlotValue(g_actionParticles.types, deathType));
}

ACTION_HANDLER(F_ActionPartemitCreate) {
    (void)result, (void)self, (void)other, (void)argc;
    const int32_t emitter = KXGI32(args, 0), shape = KXGI32(args, 1);
    const float xmin = KXGF(args, 2), xmax = KXGF(args, 3), ymin = KXGF(args, 4), ymax = KXGF(args, 5);
    EnsureSystem();
    if (!ValidSlot(emitter)) return;
    int32_t& id = g_actionParticles.emitters[static_cast<size_t>(emitter)];
    // A filled slot keeps its emitter, so running the action again only moves or reshapes the
    // region.
    if (id == -1) id = ParticleEmitter_Create(g_actionParticles.system);
    ParticleEmitter_Region(g_actionParticles.system, id, xmin, xmax, ymin, ymax, shape, 0);
}

ACTION_HANDLER(F_ActionPartemitDestroy) {
    (void)result, (void)self, (void)other, (void)argc;
    const int32_t emitter = KXGI32(args, 0);
    EnsureSystem();
    if (!ValidSlot(emitter)) return;
    int32_t& id = g_actionParticles.emitters[static_cast<size_t>(emitter)];
    // Destroying an empty slot is no error, unlike bursting or streaming from one.
    if (id == -1) return;
    ParticleEmitter_Destroy(g_actionParticles.system, id);
    // Written through the reference into the table. A later burst from this slot reports the error
    // until the emitter is created again.
    id = -1;
}

ACTION_HANDLER(F_ActionPartemitBurst) {
    (void)result, (void)self, (void)other, (void)argc;
    EmitterAction(args, true);
}

ACTION_HANDLER(F_ActionPartemitStream) {
    (void)result, (void)self, (void)other, (void)argc;
    EmitterAction(args, false);
}

ACTION_HANDLER(F_ActionEffect) {
    (void)result, (void)self, (void)other, (void)argc;
    const int32_t kind = KXGI32(args, 0);
    const float x = KXGF(args, 1), y = KXGF(args, 2);
    const int32_t size = KXGI32(args, 3);
    const uint32_t colour = static_cast<uint32_t>(KXGI32(args, 4));
    const bool below = KXGB(args, 5);
    // Takes no slot and does not use the system of these actions.
    Effect_Create(below, kind, x, y, size, colour);
}

}  // namespace actions
