/*
 * Adds a debug-output line to the plain size check.
 */
#include "graphics/image/image_block.h"
#include "platform/console.h"

bool Image_SizeAllowedOrReport(int64_t width, int64_t height) {
    if (Image_SizeAllowed(width, height)) return true;
    // 16384 x 4096 takes exactly 256 MB and passes; one more row is refused and reported.
    if (width > 0 && height > 0)
        DebugConsole().Output("Image of %lld x %lld pixels refused: the largest is %d pixels on a side and %lld MB\n",
                              static_cast<long long>(width), static_cast<long long>(height), kImageMaxSide,
                              static_cast<long long>(kImageMaxBytes >> 20));
    return false;
}
