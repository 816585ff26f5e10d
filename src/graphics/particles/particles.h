// The particle engine: particle types (how a particle looks, moves and
// dies), particle systems (live particles with their emitters, position,
// depth or layer placement and automatic update and draw switches), the
// emitters that create particles inside a region once or every step, and
// the ready-made effects.
//
// Ids are indexes into the type and system tables (emitters: into their
// system's emitter table). Creation takes the first empty slot, else the
// table grows by one; destroyed ids are reused. Every operation checks its
// ids and does nothing, or gives its "none" result (-1 for ids, 0 for
// counts, false for tests), for an id that is out of range or names an
// empty slot.
//
// Two modes: in layer mode (games whose rooms are made of layers) every
// system is also an element on a room layer; otherwise systems are drawn by
// depth only. The mode comes from the particle host (particle_host.h).
//
// Random numbers come from the engine generator (platform/random.h), so a
// seeded game makes the same particles every run.
//
// Main thread only.
#pragma once

#include <cstdint>

// ---- particle types ------------------------------------------------------------------
int32_t ParticleType_Create();
void ParticleType_Destroy(int32_t id);
bool ParticleType_Exists(int32_t id);
// Back to the defaults; the additive flag keeps its value.
void ParticleType_Clear(int32_t id);
// Sets the shape and drops the sprite.
void ParticleType_Shape(int32_t id, int32_t shape);
// Sets the sprite and its three flags; the shape stays.
void ParticleType_Sprite(int32_t id, int32_t sprite, bool animate, bool stretch, bool random);
void ParticleType_Size(int32_t id, float min, float max, float increase, float wiggle);
void ParticleType_Scale(int32_t id, float xscale, float yscale);
void ParticleType_Life(int32_t id, int32_t min, int32_t max);
void ParticleType_Step(int32_t id, int32_t number, int32_t type);
void ParticleType_Death(int32_t id, int32_t number, int32_t type);
void ParticleType_Speed(int32_t id, float min, float max, float increase, float wiggle);
void ParticleType_Direction(int32_t id, float min, float max, float increase, float wiggle);
void ParticleType_Orientation(int32_t id, float min, float max, float increase, float wiggle, bool relative);
void ParticleType_Gravity(int32_t id, float amount, float direction);
void ParticleType_Color1(int32_t id, uint32_t c1);
void ParticleType_Color2(int32_t id, uint32_t c1, uint32_t c2);
void ParticleType_Color3(int32_t id, uint32_t c1, uint32_t c2, uint32_t c3);
void ParticleType_ColorRgb(int32_t id, int32_t rmin, int32_t rmax, int32_t gmin, int32_t gmax, int32_t bmin,
                           int32_t bmax);
void ParticleType_ColorHsv(int32_t id, int32_t hmin, int32_t hmax, int32_t smin, int32_t smax, int32_t vmin,
                           int32_t vmax);
void ParticleType_ColorMix(int32_t id, uint32_t c1, uint32_t c2);
void ParticleType_Alpha1(int32_t id, float alpha);
void ParticleType_Alpha2(int32_t id, float start, float end);
void ParticleType_Alpha3(int32_t id, float a1, float a2, float a3);
void ParticleType_Blend(int32_t id, bool additive);
// Frees every type; the effect types are made again on the next effect.
void ParticleType_DestroyAll();
int32_t ParticleType_CountForDebug();

// ---- particle systems ----------------------------------------------------------------
// layerId -1: no layer (in layer mode the system goes to the current room at
// depth 0). A persistent system survives the end of the room; in layer mode
// one that is not is destroyed then. -1 when the layer cannot be found.
int32_t ParticleSystem_Create(int32_t layerId, bool persistent);
void ParticleSystem_Destroy(int32_t id);
bool ParticleSystem_Exists(int32_t id);
// Particles, emitters and settings back to their defaults.
void ParticleSystem_Clear(int32_t id);
void ParticleSystem_DrawOrder(int32_t id, bool oldToNew);
// Stores the depth; the layer placement follows at the next flush of the
// particle-depth queue (ParticleSystem_FlushDepthQueue).
void ParticleSystem_Depth(int32_t id, float depth);
void ParticleSystem_Position(int32_t id, float x, float y);
void ParticleSystem_AutomaticUpdate(int32_t id, bool on);
void ParticleSystem_AutomaticDraw(int32_t id, bool on);
// One update step, whatever the automatic flag.
void ParticleSystem_Update(int32_t id);
// Draws the live particles in the system's order, whatever the automatic flag.
void ParticleSystem_Draw(int32_t id);
int32_t ParticleSystem_GetLayer(int32_t id);
// Layer mode only: moves the system's element to the layer (or, when that
// fails, to the current room at the system's depth).
void ParticleSystem_SetLayer(int32_t id, int32_t layerId);
void ParticleSystem_DestroyAll();
int32_t ParticleSystem_CountForDebug();

// ---- particles of a system -----------------------------------------------------------
void Particles_Create(int32_t system, float x, float y, int32_t type, int32_t number);
void Particles_CreateColour(int32_t system, float x, float y, int32_t type, uint32_t colour, int32_t number);
void Particles_Clear(int32_t system);
int32_t Particles_Count(int32_t system);
// The most live particles one system holds; creation beyond it makes
// nothing, so a runaway spawn cannot exhaust memory.
inline constexpr int32_t kParticleSystemMaxParticles = 1 << 20;

// ---- emitters ------------------------------------------------------------------------
enum ParticleRegionShape : int32_t {
    kPsShapeRectangle = 0,
    kPsShapeEllipse = 1,
    kPsShapeDiamond = 2,
    kPsShapeLine = 3
};
enum ParticleDistribution : int32_t { kPsDistrLinear = 0, kPsDistrGaussian = 1, kPsDistrInvGaussian = 2 };

int32_t ParticleEmitter_Create(int32_t system);
void ParticleEmitter_Destroy(int32_t system, int32_t emitter);
void ParticleEmitter_DestroyAll(int32_t system);
bool ParticleEmitter_Exists(int32_t system, int32_t emitter);
void ParticleEmitter_Clear(int32_t system, int32_t emitter);
void ParticleEmitter_Region(int32_t system, int32_t emitter, float xmin, float xmax, float ymin, float ymax,
                            int32_t shape, int32_t distribution);
void ParticleEmitter_Stream(int32_t system, int32_t emitter, int32_t type, int32_t number);
// A negative number n makes one particle with chance 1 in -n.
void ParticleEmitter_Burst(int32_t system, int32_t emitter, int32_t type, int32_t number);
// Used emitters over all systems.
int32_t ParticleEmitter_CountForDebug();
// A number in [min, max) drawn by distribution; min without drawing when
// max - min <= 0.
float Particle_RandomByDistribution(float min, float max, int32_t distribution);

// ---- effects -------------------------------------------------------------------------
enum EffectKind : int32_t {
    kEfExplosion = 0,
    kEfRing,
    kEfEllipse,
    kEfFirework,
    kEfSmoke,
    kEfSmokeUp,
    kEfStar,
    kEfSpark,
    kEfFlare,
    kEfCloud,
    kEfRain,
    kEfSnow,
};
// Makes the two effect systems and the effect types on first use, then
// the particles of the effect (kinds outside 0..11 make nothing).
void Effect_Create(bool below, int32_t kind, float x, float y, int32_t size, uint32_t colour);
// Removes the particles of both effect systems.
void Effect_Clear();
// Per-step amounts of the effects are tuned for 30 steps a second; this is
// the factor that keeps them at that pace at the game's rate.
float Effect_TimeScale();
// The effect systems' ids (-1 until the first effect).
int32_t Effect_BelowSystem();
int32_t Effect_AboveSystem();

// ---- engine hooks --------------------------------------------------------------------
// Each frame step: every system whose automatic update is on, in id order.
void Particles_UpdateAll();
// Deferred-queue flush: each system whose depth changed takes its layer
// placement from its depth (layer mode); the queue becomes empty.
void ParticleSystem_FlushDepthQueue();
void ParticleSystem_UpdateLayerDepth(int32_t id);
// Room end and start (layer mode): systems lose their elements at the end
// (room-owned ones are destroyed) and get new ones at the next start.
void ParticleSystems_OnRoomEnd();
void ParticleSystems_OnRoomStart();
// A layer's particle-system element: drawn when the system draws
// automatically.
void ParticleSystem_DrawIfAutomatic(int32_t id);
// Depth-mode room drawing: depths are compared among systems that draw
// automatically; -1e9 when there is none.
float ParticleSystem_MaxDepth();
float ParticleSystem_NextDepthBelow(float depth);
void ParticleSystem_DrawAtDepth(float depth);
inline constexpr float kParticleNoDepth = -1e9f;
// Room drawing draws the systems at depths above this floor.
inline constexpr float kParticleDepthFloor = -1e8f;
// After the data file's embedded images are read: a game image whose name
// contains a shape's constant name ("pt_shape_star") replaces that shape.
void Particle_CreateShapeSprites();
// (Particles_FreeAll, Particles_Shutdown, Particle_InitShapeTextures and the
// debug counts are declared in graphics/graphics.h with the subsystem's
// other start-up and shut-down calls.)

// Registers the particle family (64 built-ins, three only in layer-mode
// games) in its fixed order.
void InitParticleFunctions();
