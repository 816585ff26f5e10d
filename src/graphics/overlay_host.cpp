#include "graphics/overlay_host.h"

OverlayHost& Overlay_Host() {
    static OverlayHost host;
    return host;
}

void OverlayHost::ListEmpty(std::vector<std::string>& out) const {
    if (beginFrame == nullptr) out.push_back("OverlayHost.beginFrame");
    if (draw == nullptr) out.push_back("OverlayHost.draw");
}
