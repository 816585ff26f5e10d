#include "graphics/camera_host.h"

GraphicsCameraHost& Graphics_CameraHost() {
    static GraphicsCameraHost host;
    return host;
}

void GraphicsCameraHost::ListEmpty(std::vector<std::string>& out) const {
    if (getActive == nullptr) out.push_back("GraphicsCameraHost.getActive");
    if (restoreActive == nullptr) out.push_back("GraphicsCameraHost.restoreActive");
    if (clearActive == nullptr) out.push_back("GraphicsCameraHost.clearActive");
    if (setDefaultArea == nullptr) out.push_back("GraphicsCameraHost.setDefaultArea");
    if (activeNot2D == nullptr) out.push_back("GraphicsCameraHost.activeNot2D");
    if (inGuiPass == nullptr) out.push_back("GraphicsCameraHost.inGuiPass");
    if (setGuiProjection == nullptr) out.push_back("GraphicsCameraHost.setGuiProjection");
}
