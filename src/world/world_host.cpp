#include "world/world_host.h"

WorldHost& World_Host() {
    static WorldHost host;
    return host;
}

void WorldHost::ListEmpty(std::vector<std::string>& out) const {
    if (debugUpdate == nullptr) out.push_back("WorldHost.debugUpdate");
    if (platformFrameUpdate == nullptr) out.push_back("WorldHost.platformFrameUpdate");
    if (networkUpdate == nullptr) out.push_back("WorldHost.networkUpdate");
    if (asyncServices == nullptr) out.push_back("WorldHost.asyncServices");
}
