#include "world/world_host.h"

#include "resources/game_header.h"
#include "world/world_internal.h"

WorldHost& World_Host() {
    static WorldHost host;
    return host;
}

void WorldHost::ListEmpty(std::vector<std::string>& out) const {
    if (debugUpdate == nullptr) out.push_back("WorldHost.debugUpdate");
    if (platformFrameUpdate == nullptr) out.push_back("WorldHost.platformFrameUpdate");
    if (networkUpdate == nullptr) out.push_back("WorldHost.networkUpdate");
    if (asyncServices == nullptr) out.push_back("WorldHost.asyncServices");
    if (launchPending == nullptr) out.push_back("WorldHost.launchPending");
    if (debugEvent == nullptr) out.push_back("WorldHost.debugEvent");
    if (debugHoldsFirstRoom == nullptr) out.push_back("WorldHost.debugHoldsFirstRoom");
    if (debugFrameThrottle == nullptr) out.push_back("WorldHost.debugFrameThrottle");
    if (debugResumeBreakpoints == nullptr) out.push_back("WorldHost.debugResumeBreakpoints");
    if (profilerBeginFrame == nullptr) out.push_back("WorldHost.profilerBeginFrame");
    if (profilerEndFrame == nullptr) out.push_back("WorldHost.profilerEndFrame");
    if (profilerBeginStep == nullptr) out.push_back("WorldHost.profilerBeginStep");
    if (profilerEndStep == nullptr) out.push_back("WorldHost.profilerEndStep");
    if (profilerOn == nullptr) out.push_back("WorldHost.profilerOn");
}

void World_PostDebugEvent(const char* text) {
    if (World_Host().debugEvent && Header().version2 && Header().debugByte == 0) World_Host().debugEvent(text);
}
