/*
 * Holds the one camera host table, built on first use.
 */
#include "graphics/camera_host.h"

GraphicsCameraHost& Graphics_CameraHost() {
    static GraphicsCameraHost host;
    return host;
}
