// Drawing a system's particles: a sprite, a game image standing in for a
// built-in shape, or the built-in shape texture straight into the vertex
// batch.
#include <array>
#include <cmath>
#include <cstdint>

#include "graphics/graphics.h"
#include "graphics/particles/particle_host.h"
#include "graphics/particles/particle_internal.h"
#include "graphics/particles/particles.h"
#include "graphics/texture_groups.h"
#include "graphics/texture_page.h"
#include "graphics/texture_table.h"
#include "graphics/vertex_batch.h"
#include "platform/program_paths.h"

namespace {

// Sizes the name, texture and override tables alike, and bounds the shape number checked before
// drawing.
constexpr int32_t kShapeCount = 14;
constexpr float kParticleDrawDegToRad = 0.017453292f;

// The constant names of the shapes, in shape order.
constexpr const char* kShapeNames[kShapeCount] = {
    "pt_shape_pixel",     "pt_shape_disk",  "pt_shape_square", "pt_shape_line",  "pt_shape_star",
    "pt_shape_circle",    "pt_shape_ring",  "pt_shape_sphere", "pt_shape_flare", "pt_shape_spark",
    "pt_shape_explosion", "pt_shape_cloud", "pt_shape_smoke",  "pt_shape_snow",
};

// Filled with -1 because 0 counts as a made texture; zero-initialised slots would be skipped by
// Particle_InitShapeTextures.
std::array<int32_t, kShapeCount> g_ShapeTextures = [] {
    std::array<int32_t, kShapeCount> a{};
    a.fill(-1);
    return a;
}();
// A non-null entry wins over the shape texture of the same number. The entries are only borrowed:
// they are forgotten here, not freed.
std::array<TPageEntry*, kShapeCount> g_ShapeOverrides{};

struct ParticleDrawVertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};
// The batch is asked for 24-byte vertices, so a change of layout must fail to compile.
static_assert(sizeof(ParticleDrawVertex) == 24);

uint32_t ParticleDrawAlphaByte(float alpha) {
    const float a = alpha * 255.0f;
    // Written as a negated test so that NaN also gives 0 and does not reach the cast. Fractions
    // are dropped: 0.5 gives 127.5, stored as 127.
    if (!(a > 0.0f)) return 0;
    if (a > 255.0f) return 255;
    return static_cast<uint32_t>(a);
}

void DrawShape(GR_Texture* texture, float x, float y, float xs, float ys, float angle, uint32_t colour, float alpha) {
    auto* v = static_cast<ParticleDrawVertex*>(GR_Batch_AllocVerts(kPrimTriangleList, texture, 24, 6));
    if (!v) return;
    // Only the centre is cut to whole units, toward zero (10.7 to 10, -10.7 to -10); the corner
    // offsets keep their fractions.
    const float ix = std::trunc(x), iy = std::trunc(y);
    // The quad is 64 units wide at scale 1, centred on the position: a scale of 0.5 spans -16 to
    // 16.
    const float left = -32 * xs, right = 32 * xs, top = -32 * ys, bottom = 32 * ys;
    float s = 0, c = 1;
    const bool turned = !(std::fabs(angle) < 0.0001f);
    if (turned) {
        s = std::sin(angle * kParticleDrawDegToRad);
        c = std::cos(angle * kParticleDrawDegToRad);
    }
    // With y growing downward, the signs turn the quad anticlockwise: at 90 degrees the local
    // point (32, 0) lands 32 above the centre.
    const auto px = [&](float lx, float ly) { return turned ? ix + c * lx + s * ly : ix + lx; };
    const auto py = [&](float lx, float ly) { return turned ? iy - s * lx + c * ly : iy + ly; };
    const float z = Graphics_GetDrawDepth();
    // Alpha goes in the top byte, replacing whatever the colour held there: 0x0000FF at alpha 0.5
    // becomes 0x7F0000FF.
    const uint32_t col = (colour & 0xFFFFFFu) | ParticleDrawAlphaByte(alpha) << 24;
    const ParticleDrawVertex tl{0, 0, col, px(left, top), py(left, top), z};
    const ParticleDrawVertex tr{1, 0, col, px(right, top), py(right, top), z};
    const ParticleDrawVertex br{1, 1, col, px(right, bottom), py(right, bottom), z};
    const ParticleDrawVertex bl{0, 1, col, px(left, bottom), py(left, bottom), z};
    // Two triangles share the diagonal from top left to bottom right.
    v[0] = tl;
    v[1] = tr;
    v[2] = br;
    v[3] = br;
    v[4] = bl;
    v[5] = tl;
}

// Draws one particle; false when drawing of the system must stop here.
bool DrawOne(const CParticleSystem& sys, const CParticle& p, const CParticleType& t, bool* additive) {
    const ParticleHost& host = Particle_Host();
    int32_t frame = 0;
    bool sprite = false;
    const int32_t frames = host.spriteFrames && t.sprite >= 0 ? host.spriteFrames(t.sprite) : -1;
    if (frames >= 0) {
        // A sprite with no frames stops the whole system's drawing and avoids a modulo by zero
        // below. A negative count falls through to the shapes instead.
        if (frames <= 0) return false;
        sprite = true;
        int64_t f = p.imageOffset;
        // Stretching plays the frames once over the life: 6 frames, life 30 and age 10 add 2. The
        // division relies on the caller having ruled out a life of 0 or less.
        if (t.animate && t.stretch)
            f += static_cast<int64_t>(p.age) * frames / p.life;
        else if (t.animate)
            f += p.age;
        frame = static_cast<int32_t>(f % frames);
    } else if (t.shape < 0 || t.shape >= kShapeCount) {
        return false;
    }
    float angle = p.orientation;
    if (t.orientationRelative) angle += p.direction;
    // Twice the seed here, against once for the size, keeps the two wiggles of a particle out of
    // step.
    angle += t.orientationWiggle *
             Particle_TriangleWave(static_cast<int64_t>(p.age) + 2 * static_cast<int64_t>(p.seed), 16, 4);
    const float size = p.size + t.sizeWiggle * Particle_TriangleWave(static_cast<int64_t>(p.age) + p.seed, 16, 4);
    const float xs = t.xscale * size, ys = t.yscale * size;
    // The blend mode is switched only when it differs from the last particle's, which keeps state
    // changes few.
    if (t.additive && !*additive) {
        Graphics_SetBlendMode(1);
        *additive = true;
    } else if (!t.additive && *additive) {
        Graphics_SetBlendMode(0);
        *additive = false;
    }
    const float x = sys.x + p.x, y = sys.y + p.y;
    if (sprite) {
        host.drawSprite(t.sprite, frame, x, y, xs, ys, angle, p.colour, p.alpha);
    } else if (TPageEntry* entry = g_ShapeOverrides[static_cast<size_t>(t.shape)]) {
        // This call takes radians; the sprite hook and DrawShape get degrees.
        TPageEntry_Draw(entry, 32, 32, x, y, xs, ys, angle * kParticleDrawDegToRad, p.colour, p.alpha);
    } else if (GR_Texture* texture = Texture_GetGRTexture(g_ShapeTextures[static_cast<size_t>(t.shape)])) {
        DrawShape(texture, x, y, xs, ys, angle, p.colour, p.alpha);
    }
    return true;
}

}  // namespace

// The end index is exclusive and compared by inequality, so the step must land on it exactly: 4 to
// -1 by -1 draws 4 down to 0. Normal blending is assumed on entry.
void ParticleSystem_DrawParticles(const CParticleSystem& sys, int32_t from, int32_t to, int32_t step) {
    bool additive = false;
    for (int32_t i = from; i != to; i += step) {
        const CParticle& p = sys.particles[static_cast<size_t>(i)];
        if (p.life <= 0) break;
        const CParticleType* t = ParticleType_Get(p.type);
        // A particle whose type is gone is skipped, whereas a spent particle or a failed draw ends
        // the loop.
        if (!t) continue;
        if (!DrawOne(sys, p, *t, &additive)) break;
    }
    // Also after a stop part-way: what follows draws with normal blending.
    Graphics_SetBlendMode(0);
}

void Particle_InitShapeTextures() {
    for (int32_t shape = 0; shape < kShapeCount; ++shape) {
        int32_t& id = g_ShapeTextures[static_cast<size_t>(shape)];
        // Slots already filled are kept, so a repeated call makes only the missing textures.
        if (id >= 0) continue;
        // The embedded images are numbered from 1, so shape 0 uses image 1.
        const EmbeddedImage image = EmbeddedImages_Get(static_cast<uint32_t>(shape + 1));
        if (image.data) id = Texture_CreateFromImageData(image.data, image.size);
    }
}

void Particle_FreeShapeTextures() {
    for (int32_t& id : g_ShapeTextures) {
        if (id >= 0) Texture_Free(id);
        // Resetting the id prevents a second free and lets Particle_InitShapeTextures make the
        // texture again.
        id = -1;
    }
    g_ShapeOverrides.fill(nullptr);
}

// Looks up every shape by its constant name; a slot left null falls back to the built-in texture
// when drawn.
void Particle_CreateShapeSprites() {
    for (int32_t shape = 0; shape < kShapeCount; ++shape)
        g_ShapeOverrides[static_cast<size_t>(shape)] = EmbeddedImage_Find(kShapeNames[shape], true);
}
