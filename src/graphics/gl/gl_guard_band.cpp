// The viewport the built-in programs draw through: the drawing area widened
// on every side, with their projection narrowed to match.
//
// The software renderer has no guard band of its own: as soon as one
// primitive of a draw reaches past the viewport (a sprite at the room's
// edge, which most pieces of a scattered scene hold), the whole draw goes
// down its clipping path, which costs its main thread about a fifth more
// per sprite. Drawing through a viewport a power of two larger, with x and
// y of the projection scaled down by the same power of two, puts every
// vertex on the same window position to the bit (both scalings are exact),
// keeps primitives that reach past the area by up to the margin inside the
// clip volume, and leaves the scissor, set to the area itself, to cut what
// lies outside. Only the built-in programs take the narrowed projection;
// game shaders draw through the plain viewport.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "graphics/gl/gl_internal.h"

namespace gl {

namespace {

struct GuardBand {
    int32_t x = 0, y = 0, width = 0, height = 0;  // the area, GL rows
    int32_t scaleX = 1, scaleY = 1;               // widening of each axis
    bool widened = false;                         // which one GL holds
    GLint maxDims[2] = {0, 0};                    // 0: not asked yet
};

GuardBand g_Band;

// The widening of one axis of `size` pixels: a power of two (the projection
// scales exactly), with whole-pixel margins (an even size), within the
// largest viewport the driver takes.
int32_t Widening(int32_t size, GLint maxSize) {
    if (size <= 0 || size % 2 != 0) return 1;
    for (int32_t f = 4; f > 1; f /= 2)
        if (static_cast<int64_t>(size) * f <= maxSize) return f;
    return 1;
}

void SendViewport() {
    const GuardBand& b = g_Band;
    if (!b.widened) {
        glViewport(b.x, b.y, b.width, b.height);
        return;
    }
    const int32_t mx = b.width * (b.scaleX - 1) / 2, my = b.height * (b.scaleY - 1) / 2;
    glViewport(b.x - mx, b.y - my, b.width * b.scaleX, b.height * b.scaleY);
}

}  // namespace

void PlaceViewport(int32_t x, int32_t glY, int32_t width, int32_t height) {
    GuardBand& b = g_Band;
    if (b.maxDims[0] == 0) glGetIntegerv(GL_MAX_VIEWPORT_DIMS, b.maxDims);
    b.x = x;
    b.y = glY;
    b.width = width < 0 ? 0 : width;
    b.height = height < 0 ? 0 : height;
    const int32_t sx = Widening(b.width, b.maxDims[0]), sy = Widening(b.height, b.maxDims[1]);
    const bool scaleChanged = sx != b.scaleX || sy != b.scaleY;
    b.scaleX = sx;
    b.scaleY = sy;
    SendViewport();
    if (scaleChanged) OnGuardBandChanged();
}

void UseWidenedViewport(bool widened) {
    if (widened == g_Band.widened) return;
    g_Band.widened = widened;
    SendViewport();
}

void GuardBandScale(float* x, float* y) {
    *x = 1.0f / static_cast<float>(g_Band.scaleX);
    *y = 1.0f / static_cast<float>(g_Band.scaleY);
}

void ForgetGuardBand() { g_Band = GuardBand{}; }

}  // namespace gl
