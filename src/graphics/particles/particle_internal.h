// Records and tables shared by the particle engine's files.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct CParticleType {
    int32_t sprite = -1;
    bool animate = true, stretch = false, random = false;
    int32_t shape = 0;
    float sizeMin = 1, sizeMax = 1, sizeIncrease = 0, sizeWiggle = 0;
    float xscale = 1, yscale = 1;
    int32_t lifeMin = 100, lifeMax = 100;
    int32_t deathType = 0, deathNumber = 0;
    int32_t stepType = 0, stepNumber = 0;
    float speedMin = 0, speedMax = 0, speedIncrease = 0, speedWiggle = 0;
    float directionMin = 0, directionMax = 0, directionIncrease = 0, directionWiggle = 0;
    float gravity = 0, gravityDirection = 270;
    float orientationMin = 0, orientationMax = 0, orientationIncrease = 0, orientationWiggle = 0;
    bool orientationRelative = false;
    int32_t colourMode = 0;
    uint32_t colours[6] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0, 0, 0};
    float alpha1 = 1, alpha2 = 1, alpha3 = 1;
    bool additive = false;
};

struct CParticle {
    bool alive = false;
    int32_t type = 0;
    int32_t age = 0, life = 0;
    float x = 0, y = 0;
    float xprevious = 0, yprevious = 0;
    float speed = 0, direction = 0, orientation = 0;
    uint32_t colour = 0;
    float alpha = 0, size = 0;
    int32_t imageOffset = 0;
    int32_t seed = 0;
};

struct CParticleEmitter {
    bool used = false;
    int32_t number = 0;
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    int32_t distribution = 0, shape = 0;
    int32_t type = 0;
};

struct CParticleSystem {
    // Slots 0 .. count-1 hold the live particles, oldest first; the slots
    // behind them keep dead records for reuse (size() is the capacity).
    std::vector<CParticle> particles;
    int32_t count = 0;
    std::vector<std::unique_ptr<CParticleEmitter>> emitters;
    bool oldToNew = true;
    float depth = 0;
    float x = 0, y = 0;
    bool autoUpdate = true, autoDraw = true;
    int32_t elementId = -1, layerId = -1;
    bool roomOwned = false;
};

// The record of a live id, or null.
CParticleType* ParticleType_Get(int32_t id);
CParticleSystem* ParticleSystem_Get(int32_t id);

// Whether systems are placed on room layers (the host's answer; false
// without a host).
bool Particles_LayerMode();

// Particle creation, update and drawing (particle_update.cpp, particle_draw.cpp).
void Particle_Init(float x, float y, int32_t typeId, const CParticleType& type, CParticle& p);
void Particle_UpdateColour(const CParticleType& type, CParticle& p);
void Particle_VectorToMotion(float vx, float vy, float* direction, float* speed);
// The wave of period p and divisor d at k >= 0: linear from -1 to 1 and back.
float Particle_TriangleWave(int64_t k, int32_t period, int32_t divisor);
void ParticleSystem_UpdateRecord(CParticleSystem& system, int32_t systemId);
void ParticleSystem_DrawParticles(const CParticleSystem& system, int32_t from, int32_t to, int32_t step);

// The effect types are marked as not made (ParticleType_DestroyAll); the
// effect systems' ids are dropped with the system table.
void Effect_ForgetTypes();
void Effect_ForgetSystems();
// The shape textures go (shut-down).
void Particle_FreeShapeTextures();

// Frees the system's emitters (the live count drops by the used ones).
void ParticleEmitter_FreeAll(CParticleSystem& system);
// The bursts of the system's streams, after an update's passes.
void ParticleEmitter_RunStreams(CParticleSystem& system, int32_t systemId);
