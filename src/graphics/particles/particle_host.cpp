/*
 * Keeps one ParticleHost, built on first use and shared by callers.
 */
#include "graphics/particles/particle_host.h"

ParticleHost& Particle_Host() {
    static ParticleHost host;
    return host;
}
