#include "graphics/particles/particle_host.h"

void ParticleHost::ListEmpty(std::vector<std::string>& out) const {
    if (!layerMode) out.emplace_back("ParticleHost.layerMode");
    if (!findLayer) out.emplace_back("ParticleHost.findLayer");
    if (!layerInfo) out.emplace_back("ParticleHost.layerInfo");
    if (!addToLayer) out.emplace_back("ParticleHost.addToLayer");
    if (!addAtDepth) out.emplace_back("ParticleHost.addAtDepth");
    if (!removeElement) out.emplace_back("ParticleHost.removeElement");
    if (!spriteFrames) out.emplace_back("ParticleHost.spriteFrames");
    if (!drawSprite) out.emplace_back("ParticleHost.drawSprite");
    if (!roomSize) out.emplace_back("ParticleHost.roomSize");
    if (!stepRate) out.emplace_back("ParticleHost.stepRate");
    if (!framesPerSecond) out.emplace_back("ParticleHost.framesPerSecond");
}

ParticleHost& Particle_Host() {
    static ParticleHost host;
    return host;
}
