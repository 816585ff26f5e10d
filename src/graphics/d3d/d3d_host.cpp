#include "graphics/d3d/d3d_host.h"

void ThreeDHost::ListEmpty(std::vector<std::string>& out) const {
    if (!addDebugEvent) out.emplace_back("ThreeDHost.addDebugEvent");
}

ThreeDHost& ThreeD_Host() {
    static ThreeDHost host;
    return host;
}
