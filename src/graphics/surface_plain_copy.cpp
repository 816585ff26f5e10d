// A surface drawn onto the current target pixel for pixel, as a copy of its
// colour buffer rather than a textured quad: the frame's application-surface
// draw is one on the software renderer's full window, and a copy costs a
// fraction of shading every pixel.
//
// The copy stands in for the draw only where the two give the same pixels:
// every texel lands on the pixel whose centre samples it exactly, and nothing
// between texel and pixel changes the colour.
#include <cmath>

#include "graphics/backend.h"
#include "graphics/gl/gl_layer.h"
#include "graphics/gpu_state.h"
#include "graphics/gr_texture.h"
#include "graphics/graphics.h"
#include "graphics/shaders/shader.h"
#include "graphics/surface.h"
#include "graphics/texture_table.h"
#include "graphics/vertex_batch.h"

namespace {

// Off: the states that would blend, test, light, fog or cull the quad.
constexpr int kMustBeOff[] = {kRS_BlendEnable,   kRS_AlphaTestEnable, kRS_FogEnable, kRS_Lighting,
                              kRS_StencilEnable, kRS_ZTestEnable,     kRS_CullMode};
constexpr uint32_t kSolidFill = 3;
constexpr uint32_t kAllChannels = 15;
// How far a corner may fall from a pixel corner and still be one: far below
// anything that moves a pixel-centre test or an 8-bit sample.
constexpr double kSnap = 1.0e-4;

bool StatesAllowCopy() {
    const CGPUState& state = GPUState();
    for (int index : kMustBeOff)
        if (state.GetRenderState(index) != 0) return false;
    return state.GetRenderState(kRS_FillMode) == kSolidFill &&
           state.GetRenderState(kRS_ColourWriteMask) == kAllChannels && !Shader_Current() && !Shader_Wanted();
}

bool Whole(double v, int32_t* out) {
    const double r = std::round(v);
    if (std::fabs(v - r) > kSnap || std::fabs(r) > 1.0e9) return false;
    *out = static_cast<int32_t>(r);
    return true;
}

// Where the point lands on the current target in pixels (rows top first);
// false when the transform is not a plain 2D one there or the point leaves
// the depth range.
bool TargetPixel(const float m[16], const int32_t viewport[4], float x, float y, float z, double* px, double* py) {
    const double cx = x * double{m[0]} + y * double{m[4]} + z * double{m[8]} + m[12];
    const double cy = x * double{m[1]} + y * double{m[5]} + z * double{m[9]} + m[13];
    const double cz = x * double{m[2]} + y * double{m[6]} + z * double{m[10]} + m[14];
    const double cw = x * double{m[3]} + y * double{m[7]} + z * double{m[11]} + m[15];
    if (std::fabs(cw - 1.0) > 1.0e-6 || !(cz >= 0.0 && cz <= 1.0)) return false;
    *px = viewport[0] + (cx + 1.0) * 0.5 * viewport[2];
    *py = viewport[1] + (1.0 - cy) * 0.5 * viewport[3];
    return true;
}

}  // namespace

bool Surface_CopyOntoTarget(int32_t id, float x, float y, float width, float height) {
    const CSurface* s = Surface_Find(id);
    if (!s || s->width < 1 || s->height < 1) return false;
    if (width != static_cast<float>(s->width) || height != static_cast<float>(s->height)) return false;
    GR_Texture* source = Texture_GetGRTexture(s->textureId);
    GR_Texture* target = GR_GetRenderTarget(0);
    if (!source || !target || source == target || !source->device.name || !target->device.name) return false;
    for (int slot = 1; slot < 4; ++slot)
        if (GR_GetRenderTarget(slot)) return false;
    if (!StatesAllowCopy()) return false;

    GR_Batch_Flush();
    float m[16];
    GR_ComputeWorldViewProjection(m);
    // Rotation or shear moves texels off their pixels.
    if (m[1] != 0.0f || m[4] != 0.0f) return false;
    int32_t viewport[4];
    GR_GetViewport(viewport);
    const float z = Graphics_GetDrawDepth();
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!TargetPixel(m, viewport, x, y, z, &x0, &y0) || !TargetPixel(m, viewport, x + width, y + height, z, &x1, &y1))
        return false;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    if (!Whole(x0, &left) || !Whole(y0, &top) || !Whole(x1, &right) || !Whole(y1, &bottom)) return false;
    // Unflipped, 1:1, and inside the viewport (which is also the scissor).
    if (right - left != s->width || bottom - top != s->height) return false;
    if (left < viewport[0] || top < viewport[1] || int64_t{right} > int64_t{viewport[0]} + viewport[2] ||
        int64_t{bottom} > int64_t{viewport[1]} + viewport[3])
        return false;
    return gl::CopyColour(&source->device, 0, 0, s->width, s->height, &target->device, left, top);
}
