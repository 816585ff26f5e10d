// The part_type_*, part_system_*, part_particles_*, part_emitter_* and
// effect_* built-ins: each reads its arguments and calls one engine
// operation, which checks the ids.
#include "graphics/particles/particle_host.h"
#include "graphics/particles/particles.h"
#include "values/getters.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"
#include "vm/vm_hosts.h"

namespace {

// These four shorthands take a zero-based argument position and do no bounds check, so each
// function below relies on the argument count in its table row, or tests argc itself.
int32_t I(const KXValue* args, int i) { return KXGI32(args, i); }
float ParticleF(const KXValue* args, int i) { return KXGF(args, i); }
bool ParticleB(const KXValue* args, int i) { return KXGB(args, i); }
// Colours arrive as signed 32-bit integers and are reinterpreted bit for bit, so -1 becomes
// 0xFFFFFFFF. Nothing is masked off here; the shape drawing keeps only the low 24 bits.
uint32_t ParticleC(const KXValue* args, int i) { return static_cast<uint32_t>(KXGI32(args, i)); }

// The layer named by a string argument, or with the id of a number, in the
// room layer operations act on; -1 when not found.
int32_t LayerArgument(const KXValue* args, int i) {
    const ParticleHost& host = Particle_Host();
    // With no hook installed the answer is the same -1 as for an unknown layer, so callers need
    // only one test.
    if (!host.findLayer) return -1;
    if (KXValue_Kind(&args[i]) == VALUE_STRING) {
        // A null name must not be passed on, because a null first argument is how the last line of
        // this function asks for a lookup by id. An empty name keeps the call a lookup by name.
        const char* name = KXValue_GetString(&args[i]);
        return host.findLayer(name ? name : "", -1);
    }
    // Any value that is not a string is read as a layer id, with the null name marking this form
    // of the call.
    return host.findLayer(nullptr, I(args, i));
}

// ---- types ----
BUILTIN_FUNCTION(F_PartTypeCreate) { SetResultReal(result, ParticleType_Create()); }
// Operations that have nothing to report leave result untouched; only creators, queries and the
// layer functions write to it.
BUILTIN_FUNCTION(F_PartTypeDestroy) { ParticleType_Destroy(I(args, 0)); }
// The bool is turned into the number 1 or 0, because scripts receive a real.
BUILTIN_FUNCTION(F_PartTypeExists) { SetResultReal(result, ParticleType_Exists(I(args, 0)) ? 1 : 0); }
BUILTIN_FUNCTION(F_PartTypeClear) { ParticleType_Clear(I(args, 0)); }
BUILTIN_FUNCTION(F_PartTypeShape) { ParticleType_Shape(I(args, 0), I(args, 1)); }
// Two integers, the type and the sprite, are followed by three flags at positions 2 to 4, which
// gives the 5 in the table row.
BUILTIN_FUNCTION(F_PartTypeSprite) {
    ParticleType_Sprite(I(args, 0), I(args, 1), ParticleB(args, 2), ParticleB(args, 3), ParticleB(args, 4));
}
// Size, speed, direction and orientation share one layout: the type id, then four floats in script
// order. The effects code passes the two ends of a range first, then the change per step, then the
// wiggle.
BUILTIN_FUNCTION(F_PartTypeSize) {
    ParticleType_Size(I(args, 0), ParticleF(args, 1), ParticleF(args, 2), ParticleF(args, 3), ParticleF(args, 4));
}
BUILTIN_FUNCTION(F_PartTypeScale) { ParticleType_Scale(I(args, 0), ParticleF(args, 1), ParticleF(args, 2)); }
// Life is in whole steps, so both ends of the range are read as integers and not as floats.
BUILTIN_FUNCTION(F_PartTypeLife) { ParticleType_Life(I(args, 0), I(args, 1), I(args, 2)); }
BUILTIN_FUNCTION(F_PartTypeStep) { ParticleType_Step(I(args, 0), I(args, 1), I(args, 2)); }
BUILTIN_FUNCTION(F_PartTypeDeath) { ParticleType_Death(I(args, 0), I(args, 1), I(args, 2)); }
BUILTIN_FUNCTION(F_PartTypeSpeed) {
    ParticleType_Speed(I(args, 0), ParticleF(args, 1), ParticleF(args, 2), ParticleF(args, 3), ParticleF(args, 4));
}
BUILTIN_FUNCTION(F_PartTypeDirection) {
    ParticleType_Direction(I(args, 0), ParticleF(args, 1), ParticleF(args, 2), ParticleF(args, 3), ParticleF(args, 4));
}
// Has the layout of the direction call plus a flag at position 5, so its row asks for 6 arguments.
BUILTIN_FUNCTION(F_PartTypeOrientation) {
    ParticleType_Orientation(I(args, 0), ParticleF(args, 1), ParticleF(args, 2), ParticleF(args, 3), ParticleF(args, 4),
                             ParticleB(args, 5));
}
// The amount comes before the direction; the fireworks, for example, pass a small amount and then
// 270.
BUILTIN_FUNCTION(F_PartTypeGravity) { ParticleType_Gravity(I(args, 0), ParticleF(args, 1), ParticleF(args, 2)); }
BUILTIN_FUNCTION(F_PartTypeColourMix) { ParticleType_ColorMix(I(args, 0), ParticleC(args, 1), ParticleC(args, 2)); }
// Takes six integers after the type id, a pair for each channel, where the colour calls below take
// packed colours.
BUILTIN_FUNCTION(F_PartTypeColourRgb) {
    ParticleType_ColorRgb(I(args, 0), I(args, 1), I(args, 2), I(args, 3), I(args, 4), I(args, 5), I(args, 6));
}
BUILTIN_FUNCTION(F_PartTypeColourHsv) {
    ParticleType_ColorHsv(I(args, 0), I(args, 1), I(args, 2), I(args, 3), I(args, 4), I(args, 5), I(args, 6));
}
// The digit in the name is the number of colours after the type id, so the row's argument count is
// that digit plus one.
BUILTIN_FUNCTION(F_PartTypeColour1) { ParticleType_Color1(I(args, 0), ParticleC(args, 1)); }
BUILTIN_FUNCTION(F_PartTypeColour2) { ParticleType_Color2(I(args, 0), ParticleC(args, 1), ParticleC(args, 2)); }
BUILTIN_FUNCTION(F_PartTypeColour3) {
    ParticleType_Color3(I(args, 0), ParticleC(args, 1), ParticleC(args, 2), ParticleC(args, 3));
}
// The alpha calls follow the colour calls: one, two or three values after the type id, passed on
// as floats without clamping. The clamp to a byte happens at drawing time.
BUILTIN_FUNCTION(F_PartTypeAlpha1) { ParticleType_Alpha1(I(args, 0), ParticleF(args, 1)); }
BUILTIN_FUNCTION(F_PartTypeAlpha2) { ParticleType_Alpha2(I(args, 0), ParticleF(args, 1), ParticleF(args, 2)); }
BUILTIN_FUNCTION(F_PartTypeAlpha3) {
    ParticleType_Alpha3(I(args, 0), ParticleF(args, 1), ParticleF(args, 2), ParticleF(args, 3));
}
BUILTIN_FUNCTION(F_PartTypeBlend) { ParticleType_Blend(I(args, 0), ParticleB(args, 1)); }

// ---- systems ----
BUILTIN_FUNCTION(F_PartSystemCreate) { SetResultReal(result, ParticleSystem_Create(-1, true)); }
// Ids go through unchecked; a stale or negative one is left for the engine call to sort out.
BUILTIN_FUNCTION(F_PartSystemDestroy) { ParticleSystem_Destroy(I(args, 0)); }
BUILTIN_FUNCTION(F_PartSystemExists) { SetResultReal(result, ParticleSystem_Exists(I(args, 0)) ? 1 : 0); }
BUILTIN_FUNCTION(F_PartSystemClear) { ParticleSystem_Clear(I(args, 0)); }
BUILTIN_FUNCTION(F_PartSystemDrawOrder) { ParticleSystem_DrawOrder(I(args, 0), ParticleB(args, 1)); }
BUILTIN_FUNCTION(F_PartSystemDepth) { ParticleSystem_Depth(I(args, 0), ParticleF(args, 1)); }
// The position is an offset for the whole system: drawing adds it to the position of each
// particle, so moving the system also moves the particles it already holds.
BUILTIN_FUNCTION(F_PartSystemPosition) { ParticleSystem_Position(I(args, 0), ParticleF(args, 1), ParticleF(args, 2)); }
BUILTIN_FUNCTION(F_PartSystemAutomaticUpdate) { ParticleSystem_AutomaticUpdate(I(args, 0), ParticleB(args, 1)); }
BUILTIN_FUNCTION(F_PartSystemAutomaticDraw) { ParticleSystem_AutomaticDraw(I(args, 0), ParticleB(args, 1)); }
BUILTIN_FUNCTION(F_PartSystemUpdate) { ParticleSystem_Update(I(args, 0)); }
BUILTIN_FUNCTION(F_PartSystemDrawit) { ParticleSystem_Draw(I(args, 0)); }
BUILTIN_FUNCTION(F_PartSystemCreateLayer) {
    // Written first so that both early returns below, for a missing argument or an unknown layer,
    // already carry -1 as their answer.
    SetResultReal(result, -1);
    if (argc < 1) return;
    const int32_t layer = LayerArgument(args, 0);
    // This must stop here: -1 passed on as the layer is what part_system_create uses to make a
    // system without naming a layer.
    if (layer == -1) return;
    // argc is tested before the second argument is read. A call with just the layer gives a system
    // that is not persistent, while part_system_create passes true.
    const bool persistent = argc >= 2 && ParticleB(args, 1);
    SetResultReal(result, ParticleSystem_Create(layer, persistent));
}
BUILTIN_FUNCTION(F_PartSystemGetLayer) { SetResultReal(result, ParticleSystem_GetLayer(I(args, 0))); }
BUILTIN_FUNCTION(F_PartSystemLayer) {
    // The result stays -1 whether or not the layer is found, so a script cannot tell from it if
    // the system was moved.
    SetResultReal(result, -1);
    if (argc < 2) return;
    // The system id comes first and the layer second, the reverse of what part_system_create_layer
    // might suggest with its layer at position 0.
    const int32_t layer = LayerArgument(args, 1);
    if (layer != -1) ParticleSystem_SetLayer(I(args, 0), layer);
}

// ---- particles and emitters ----
BUILTIN_FUNCTION(F_PartParticlesCreate) {
    Particles_Create(I(args, 0), ParticleF(args, 1), ParticleF(args, 2), I(args, 3), I(args, 4));
}
// The colour sits at position 4, which pushes the number of particles to position 5. Mixing up the
// two still compiles, since both are integers.
BUILTIN_FUNCTION(F_PartParticlesCreateColour) {
    Particles_CreateColour(I(args, 0), ParticleF(args, 1), ParticleF(args, 2), I(args, 3), ParticleC(args, 4),
                           I(args, 5));
}
BUILTIN_FUNCTION(F_PartParticlesClear) { Particles_Clear(I(args, 0)); }
BUILTIN_FUNCTION(F_PartParticlesCount) { SetResultReal(result, Particles_Count(I(args, 0))); }
BUILTIN_FUNCTION(F_PartEmitterCreate) { SetResultReal(result, ParticleEmitter_Create(I(args, 0))); }
// An emitter is named by two ids, the system first and then the emitter, and the calls below keep
// that order.
BUILTIN_FUNCTION(F_PartEmitterDestroy) { ParticleEmitter_Destroy(I(args, 0), I(args, 1)); }
BUILTIN_FUNCTION(F_PartEmitterDestroyAll) { ParticleEmitter_DestroyAll(I(args, 0)); }
BUILTIN_FUNCTION(F_PartEmitterExists) { SetResultReal(result, ParticleEmitter_Exists(I(args, 0), I(args, 1)) ? 1 : 0); }
BUILTIN_FUNCTION(F_PartEmitterClear) { ParticleEmitter_Clear(I(args, 0), I(args, 1)); }
// Four floats for the bounds stand between the two ids and two closing integers, making 8
// arguments.
BUILTIN_FUNCTION(F_PartEmitterRegion) {
    ParticleEmitter_Region(I(args, 0), I(args, 1), ParticleF(args, 2), ParticleF(args, 3), ParticleF(args, 4),
                           ParticleF(args, 5), I(args, 6), I(args, 7));
}
// Burst and stream have the same shape: system, emitter, particle type and number, all integers.
BUILTIN_FUNCTION(F_PartEmitterBurst) { ParticleEmitter_Burst(I(args, 0), I(args, 1), I(args, 2), I(args, 3)); }
BUILTIN_FUNCTION(F_PartEmitterStream) { ParticleEmitter_Stream(I(args, 0), I(args, 1), I(args, 2), I(args, 3)); }

// ---- effects ----
BUILTIN_FUNCTION(F_EffectCreateBelow) {
    Effect_Create(true, I(args, 0), ParticleF(args, 1), ParticleF(args, 2), I(args, 3), ParticleC(args, 4));
}
// Differs from the function above only in the leading false, which picks the system drawn above
// everything. The arguments are kind, x, y, size and colour.
BUILTIN_FUNCTION(F_EffectCreateAbove) {
    Effect_Create(false, I(args, 0), ParticleF(args, 1), ParticleF(args, 2), I(args, 3), ParticleC(args, 4));
}
// Empties both effect systems but keeps them and their types for the next effect.
BUILTIN_FUNCTION(F_EffectClear) { Effect_Clear(); }

// Each row gives the script name, the function and its argument count. The count must reach the
// highest position the function reads plus one: part_type_orientation reads position 5, so its row
// says 6. The color and colour spellings share one function, and the names without a digit,
// part_type_color and part_type_alpha, run the three-value forms.
constexpr BuiltinTableEntry kTypeAndSystemFunctions[] = {
    {"part_type_create", F_PartTypeCreate, 0, 1},
    {"part_type_destroy", F_PartTypeDestroy, 1, 1},
    {"part_type_exists", F_PartTypeExists, 1, 1},
    {"part_type_clear", F_PartTypeClear, 1, 1},
    {"part_type_shape", F_PartTypeShape, 2, 1},
    {"part_type_sprite", F_PartTypeSprite, 5, 1},
    {"part_type_size", F_PartTypeSize, 5, 1},
    {"part_type_scale", F_PartTypeScale, 3, 1},
    {"part_type_life", F_PartTypeLife, 3, 1},
    {"part_type_step", F_PartTypeStep, 3, 1},
    {"part_type_death", F_PartTypeDeath, 3, 1},
    {"part_type_speed", F_PartTypeSpeed, 5, 1},
    {"part_type_direction", F_PartTypeDirection, 5, 1},
    {"part_type_orientation", F_PartTypeOrientation, 6, 1},
    {"part_type_gravity", F_PartTypeGravity, 3, 1},
    {"part_type_color_mix", F_PartTypeColourMix, 3, 1},
    {"part_type_color_rgb", F_PartTypeColourRgb, 7, 1},
    {"part_type_color_hsv", F_PartTypeColourHsv, 7, 1},
    {"part_type_color1", F_PartTypeColour1, 2, 1},
    {"part_type_color2", F_PartTypeColour2, 3, 1},
    {"part_type_color3", F_PartTypeColour3, 4, 1},
    {"part_type_color", F_PartTypeColour3, 4, 1},
    {"part_type_colour_mix", F_PartTypeColourMix, 3, 1},
    {"part_type_colour_rgb", F_PartTypeColourRgb, 7, 1},
    {"part_type_colour_hsv", F_PartTypeColourHsv, 7, 1},
    {"part_type_colour1", F_PartTypeColour1, 2, 1},
    {"part_type_colour2", F_PartTypeColour2, 3, 1},
    {"part_type_colour3", F_PartTypeColour3, 4, 1},
    {"part_type_colour", F_PartTypeColour3, 4, 1},
    {"part_type_alpha1", F_PartTypeAlpha1, 2, 1},
    {"part_type_alpha2", F_PartTypeAlpha2, 3, 1},
    {"part_type_alpha3", F_PartTypeAlpha3, 4, 1},
    {"part_type_alpha", F_PartTypeAlpha3, 4, 1},
    {"part_type_blend", F_PartTypeBlend, 2, 1},
    {"part_system_create", F_PartSystemCreate, 0, 1},
    {"part_system_destroy", F_PartSystemDestroy, 1, 1},
    {"part_system_exists", F_PartSystemExists, 1, 1},
    {"part_system_clear", F_PartSystemClear, 1, 1},
    {"part_system_draw_order", F_PartSystemDrawOrder, 2, 1},
    {"part_system_depth", F_PartSystemDepth, 2, 1},
    {"part_system_position", F_PartSystemPosition, 3, 1},
    {"part_system_automatic_update", F_PartSystemAutomaticUpdate, 2, 1},
    {"part_system_automatic_draw", F_PartSystemAutomaticDraw, 2, 1},
    {"part_system_update", F_PartSystemUpdate, 1, 1},
    {"part_system_drawit", F_PartSystemDrawit, 1, 1},
};

// Layer-mode games only.
constexpr BuiltinTableEntry kLayerFunctions[] = {
    {"part_system_create_layer", F_PartSystemCreateLayer, 2, 1},
    {"part_system_get_layer", F_PartSystemGetLayer, 1, 1},
    {"part_system_layer", F_PartSystemLayer, 2, 1},
};

// The same row layout as above. Changing which positions a function reads means changing the count
// here too, and in both rows where there are two spellings.
constexpr BuiltinTableEntry kParticleAndEffectFunctions[] = {
    {"part_particles_create", F_PartParticlesCreate, 5, 1},
    {"part_particles_create_color", F_PartParticlesCreateColour, 6, 1},
    {"part_particles_create_colour", F_PartParticlesCreateColour, 6, 1},
    {"part_particles_clear", F_PartParticlesClear, 1, 1},
    {"part_particles_count", F_PartParticlesCount, 1, 1},
    {"part_emitter_create", F_PartEmitterCreate, 1, 1},
    {"part_emitter_destroy", F_PartEmitterDestroy, 2, 1},
    {"part_emitter_destroy_all", F_PartEmitterDestroyAll, 1, 1},
    {"part_emitter_exists", F_PartEmitterExists, 2, 1},
    {"part_emitter_clear", F_PartEmitterClear, 2, 1},
    {"part_emitter_region", F_PartEmitterRegion, 8, 1},
    {"part_emitter_burst", F_PartEmitterBurst, 4, 1},
    {"part_emitter_stream", F_PartEmitterStream, 4, 1},
    {"effect_create_below", F_EffectCreateBelow, 5, 1},
    {"effect_create_above", F_EffectCreateAbove, 5, 1},
    {"effect_clear", F_EffectClear, 0, 1},
};

}  // namespace

// Hands the tables to the built-in registry.
void InitParticleFunctions() {
    BuiltinFunction_AddTable(kTypeAndSystemFunctions);
    // The game's version has to be known before this runs, since the test is made once, at
    // registration. For other games the three layer names are not added here.
    if (VM_GameIsVersion2()) BuiltinFunction_AddTable(kLayerFunctions);
    BuiltinFunction_AddTable(kParticleAndEffectFunctions);
}
