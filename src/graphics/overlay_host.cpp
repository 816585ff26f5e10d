/*
 * Builds the one overlay table on the first call and hands out that same table from then on.
 */
#include "graphics/overlay_host.h"

OverlayHost& Overlay_Host() {
    static OverlayHost host;
    return host;
}
