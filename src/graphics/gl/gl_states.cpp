// Render states: Direct3D 11's numbers turned into GL state, sampler objects
// and the texture stages.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <cfloat>

#include "graphics/gl/gl_internal.h"
#include "graphics/gl/gl_layer.h"

namespace gl {

namespace {

constexpr GLenum kTextureMaxAnisotropy = 0x84FE;

// The texture stages, their sampler objects and the last blend and
// depth-stencil states sent. A destroyed context leaves them as at process
// start: the next context is sent its states afresh.
struct StageState {
    // 0 means no sampler object yet; ApplySampler makes one on first use and keeps it for the
    // stage.
    GLuint samplers[8] = {};
    // Borrowed pointers that later calls read through, so ForgetTexture has to take a texture off
    // its stages before it dies.
    const Texture* bound[8] = {};
    // Each stage's minification filter as the engine asked for it, and as
    // the sampler object holds it now: over a texture of one level a
    // mip-mapping filter gives the same picture as the plain one, and the
    // plain one spares the software renderer its per-pixel level selection.
    GLenum wantedMin[8] = {};
    // 0 means unknown. No GL filter has that value, so FitMinFilter's comparison then fails and
    // the filter is sent.
    GLenum setMin[8] = {};
    bool magNearest[8] = {};
    BlendDesc lastBlend{true, 5, 6, 5, 6, 15};
    DepthStencilDesc lastDepth{false, false, 4, false, 0xFF, 0xFF, 0, 1, 1, 1, 8};

    void Reset() { *this = StageState{}; }
};

StageState g_Stages;

// Keeps the filter used within a level and drops the one used between levels:
// GL_LINEAR_MIPMAP_NEAREST becomes GL_LINEAR.
GLenum WithoutMips(GLenum filter) {
    switch (filter) {
        case GL_NEAREST_MIPMAP_NEAREST:
        case GL_NEAREST_MIPMAP_LINEAR:
            return GL_NEAREST;
        case GL_LINEAR_MIPMAP_NEAREST:
        case GL_LINEAR_MIPMAP_LINEAR:
            return GL_LINEAR;
        default:
            return filter;
    }
}

// The sampler's min filter for the texture bound on the stage.
void FitMinFilter(int stage) {
    // A texture may be bound before its stage has a sampler; ApplySampler calls here again once it
    // has made one.
    if (!g_Stages.samplers[stage]) return;
    const Texture* t = g_Stages.bound[stage];
    // An empty stage keeps the filter as asked. With GL_LINEAR_MIPMAP_LINEAR wanted, a texture of
    // one level gets GL_LINEAR and one of five levels gets the full filter.
    const GLenum wanted = t && t->levels <= 1 ? WithoutMips(g_Stages.wantedMin[stage]) : g_Stages.wantedMin[stage];
    if (wanted == g_Stages.setMin[stage]) return;
    glSamplerParameteri(g_Stages.samplers[stage], GL_TEXTURE_MIN_FILTER, static_cast<GLint>(wanted));
    g_Stages.setMin[stage] = wanted;
}

}  // namespace

// The alpha equation has no colour factors in Direct3D 11, so with alpha set the colour codes 3,
// 4, 9 and 10 map to their alpha counterparts. Code 1 is zero, and unlisted codes fall to it too.
uint32_t BlendFactor(uint32_t code, bool alpha) {
    switch (code) {
        case 2:
            return GL_ONE;
        case 3:
            return alpha ? GL_SRC_ALPHA : GL_SRC_COLOR;
        case 4:
            return alpha ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE_MINUS_SRC_COLOR;
        case 5:
            return GL_SRC_ALPHA;
        case 6:
            return GL_ONE_MINUS_SRC_ALPHA;
        case 7:
            return GL_DST_ALPHA;
        case 8:
            return GL_ONE_MINUS_DST_ALPHA;
        case 9:
            return alpha ? GL_DST_ALPHA : GL_DST_COLOR;
        case 10:
            return alpha ? GL_ONE_MINUS_DST_ALPHA : GL_ONE_MINUS_DST_COLOR;
        case 11:
            return GL_SRC_ALPHA_SATURATE;
        case 14:
            return GL_CONSTANT_COLOR;
        case 15:
            return GL_ONE_MINUS_CONSTANT_COLOR;
        default:
            return GL_ZERO;
    }
}

// Code 8, and a code outside 1 to 8, passes every time.
uint32_t CompareFunc(uint32_t code) {
    switch (code) {
        case 1:
            return GL_NEVER;
        case 2:
            return GL_LESS;
        case 3:
            return GL_EQUAL;
        case 4:
            return GL_LEQUAL;
        case 5:
            return GL_GREATER;
        case 6:
            return GL_NOTEQUAL;
        case 7:
            return GL_GEQUAL;
        default:
            return GL_ALWAYS;
    }
}

uint32_t StencilOp(uint32_t code) {
    switch (code) {
        case 2:
            return GL_ZERO;
        case 3:
            return GL_REPLACE;
        case 4:
            return GL_INCR;  // saturating
        case 5:
            return GL_DECR;  // saturating
        case 6:
            return GL_INVERT;
        case 7:
            return GL_INCR_WRAP;
        case 8:
            return GL_DECR_WRAP;
        default:
            return GL_KEEP;
    }
}

// 0 stands for no culling and is what ApplyRaster tests for; it is not a face GL accepts.
uint32_t CullFace(uint32_t code) { return code == 1 ? GL_FRONT : code == 2 ? GL_BACK : 0; }

uint32_t PolygonMode(uint32_t fillCode) { return fillCode == 1 || fillCode == 2 ? GL_LINE : GL_FILL; }

// A mip filter of 2 selects anisotropic filtering and overrides the other two codes. Otherwise 1
// means linear and other values nearest: min 1, mag 0, mip 0 gives GL_LINEAR_MIPMAP_NEAREST and
// GL_NEAREST. The min filter returned is always a mip-mapping one; FitMinFilter reduces it where
// the texture has one level.
void Filters(uint32_t minFilter, uint32_t magFilter, uint32_t mipFilter, uint32_t* glMin, uint32_t* glMag,
             bool* anisotropic) {
    *anisotropic = mipFilter == 2;
    if (*anisotropic) {
        *glMin = GL_LINEAR_MIPMAP_LINEAR;
        *glMag = GL_LINEAR;
        return;
    }
    const bool minLinear = minFilter == 1, mipLinear = mipFilter == 1;
    *glMag = magFilter == 1 ? GL_LINEAR : GL_NEAREST;
    if (minLinear)
        *glMin = mipLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    else
        *glMin = mipLinear ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
}

// Only code 0 repeats; mirror and border codes are not told apart and clamp to the edge.
uint32_t AddressMode(uint32_t code) { return code == 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE; }

uint32_t Topology(int32_t type) {
    switch (type) {
        case 2:
            return GL_LINES;
        case 3:
            return GL_LINE_STRIP;
        case 4:
            return GL_TRIANGLES;
        case 5:
            return GL_TRIANGLE_STRIP;
        default:
            return GL_POINTS;
    }
}

void ApplyBlend(const BlendDesc& d) {
    if (!HasContext()) return;
    // Recorded for NearestTexelsPlainlyBlended and InvalidateWriteMasks, which read this copy
    // instead of asking GL. Without a context the record stays as it was.
    g_Stages.lastBlend = d;
    if (d.enable)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    glBlendFuncSeparate(BlendFactor(d.src, false), BlendFactor(d.dest, false), BlendFactor(d.srcAlpha, true),
                        BlendFactor(d.destAlpha, true));
    glBlendEquation(GL_FUNC_ADD);
    // With a constant colour of all zeros, blend code 14 acts as zero and code 15 as one.
    glBlendColor(0, 0, 0, 0);
    // Bits 1, 2, 4 and 8 are red, green, blue and alpha: a mask of 7 writes colour and leaves
    // alpha alone.
    glColorMask((d.writeMask & 1) != 0, (d.writeMask & 2) != 0, (d.writeMask & 4) != 0, (d.writeMask & 8) != 0);
}

void ApplyDepthStencil(const DepthStencilDesc& d) {
    if (!HasContext()) return;
    g_Stages.lastDepth = d;
    if (d.depthEnable)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(d.depthWrite ? GL_TRUE : GL_FALSE);
    glDepthFunc(CompareFunc(d.depthFunc));
    if (d.stencilEnable)
        glEnable(GL_STENCIL_TEST);
    else
        glDisable(GL_STENCIL_TEST);
    // Sets front and back faces alike. The read mask, like the write mask below, is cut to the low
    // eight bits.
    glStencilFunc(CompareFunc(d.func), static_cast<GLint>(d.reference), d.readMask & 0xFF);
    glStencilMask(d.writeMask & 0xFF);
    glStencilOp(StencilOp(d.fail), StencilOp(d.depthFail), StencilOp(d.pass));
}

// Answers from the last recorded state, so it costs no GL query.
bool DepthOrStencilTested() { return g_Stages.lastDepth.depthEnable || g_Stages.lastDepth.stencilEnable; }

// True when stage 0 samples nearest both ways, all four channels are written, and blending is off
// or plain source-alpha. It tests the filter the sampler really holds, so a nearest mip-mapping
// filter counts once FitMinFilter has reduced it to GL_NEAREST for a texture of one level.
bool NearestTexelsPlainlyBlended() {
    const BlendDesc& b = g_Stages.lastBlend;
    // Blend codes 5 and 6: source alpha and its inverse.
    const bool plainBlend =
        b.writeMask == 15 && (!b.enable || (b.src == 5 && b.dest == 6 && b.srcAlpha == 5 && b.destAlpha == 6));
    return plainBlend && g_Stages.magNearest[0] && g_Stages.setMin[0] == GL_NEAREST;
}

void ApplyRaster(const RasterDesc& d) {
    if (!HasContext()) return;
    // Core profiles accept only GL_FRONT_AND_BACK here, so both faces share one mode.
    glPolygonMode(GL_FRONT_AND_BACK, PolygonMode(d.fill));
    const GLenum face = CullFace(d.cull);
    if (face) {
        glEnable(GL_CULL_FACE);
        glCullFace(face);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

void ApplySampler(int stage, const SamplerDesc& d) {
    if (!HasContext() || stage < 0 || stage > 7) return;
    // A reference into the table, so the name generated next is already stored when FitMinFilter
    // looks it up.
    GLuint& s = g_Stages.samplers[stage];
    if (!s) glGenSamplers(1, &s);
    GLenum mn = 0, mg = 0;
    bool aniso = false;
    Filters(d.minFilter, d.magFilter, d.mipFilter, &mn, &mg, &aniso);
    g_Stages.wantedMin[stage] = mn;
    // Forces FitMinFilter to send the filter: a new sampler object starts with GL's own default,
    // which this cache has not recorded. The wanted filter has to be stored before that call.
    g_Stages.setMin[stage] = 0;
    FitMinFilter(stage);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(mg));
    g_Stages.magNearest[stage] = mg == GL_NEAREST;
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, static_cast<GLint>(AddressMode(d.addressU)));
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, static_cast<GLint>(AddressMode(d.addressV)));
    glSamplerParameteri(s, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glSamplerParameterf(s, GL_TEXTURE_MIN_LOD, d.minLod);
    glSamplerParameterf(s, GL_TEXTURE_MAX_LOD, d.maxLod);
    glSamplerParameterf(s, GL_TEXTURE_LOD_BIAS, d.lodBias);
    const float maxAniso = Info().maxAnisotropy;
    // With a reported limit of 0 the parameter is never sent.
    if (maxAniso > 0.0f) {
        // Sampler objects are reused, so a non-anisotropic state sends 1 to undo an earlier higher
        // value. A request of 16 under a limit of 8 becomes 8, and a request of 0 becomes 1.
        const float wanted = aniso ? static_cast<float>(std::max(1, d.maxAnisotropy)) : 1.0f;
        glSamplerParameterf(s, kTextureMaxAnisotropy, std::min(wanted, maxAniso));
    }
    glBindSampler(static_cast<GLuint>(stage), s);
}

void BindTexture(int stage, const Texture* t) {
    if (!HasContext() || stage < 0 || stage > 7) return;
    CarryOutClear(t, false);
    g_Stages.bound[stage] = t;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(stage));
    glBindTexture(GL_TEXTURE_2D, t ? t->name : 0);
    // Unit 0 is left active on return, as RebindStage0 and RebindTexture also do.
    if (stage != 0) glActiveTexture(GL_TEXTURE0);
    // The new texture may differ from the old in having mip levels, so the filter is fitted again,
    // after the bound pointer has changed.
    FitMinFilter(stage);
}

void CarryOutSampledClears() {
    // A texture stays bound on its stage while it is cleared as a target.
    for (const Texture* t : g_Stages.bound) CarryOutClear(t, false);
}

// Forgets textures and sampler names without any GL call; nothing is deleted, unlike in
// ReleaseStateObjects. The recorded blend and depth-stencil states stay. Each stage gets a new
// sampler object at its next ApplySampler.
void ResetStateCache() {
    for (auto& b : g_Stages.bound) b = nullptr;
    for (auto& s : g_Stages.samplers) s = 0;
    for (auto& m : g_Stages.setMin) m = 0;
}

void ReleaseStateObjects() {
    for (GLuint s : g_Stages.samplers)
        if (s) glDeleteSamplers(1, &s);
    // Follows the deletion loop, since it wipes the names that loop needs.
    g_Stages.Reset();
}

// Restores the recorded texture of stage 0 after unit 0 has been bound to something else; the
// sampler and its filter are left alone.
void RebindStage0() {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g_Stages.bound[0] ? g_Stages.bound[0]->name : 0);
}

// Reads the texture's current GL name and binds it on every stage that records this texture, since
// one texture may sit on several.
void RebindTexture(const Texture* t) {
    bool any = false;
    for (int i = 0; i < 8; ++i)
        if (g_Stages.bound[i] == t) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
            glBindTexture(GL_TEXTURE_2D, t->name);
            any = true;
        }
    if (any) glActiveTexture(GL_TEXTURE0);
}

void ForgetTexture(const Texture* t) {
    // Goes through BindTexture so that the GL binding, the record and the min filter change
    // together.
    for (int i = 0; i < 8; ++i)
        if (g_Stages.bound[i] == t) BindTexture(i, nullptr);
}

// Sends the recorded colour, depth and stencil write masks to GL again, for use after they were
// changed directly. GL clears obey these masks as draws do. The other blend and depth-stencil
// settings are not resent.
void InvalidateWriteMasks() {
    const BlendDesc& b = g_Stages.lastBlend;
    glColorMask((b.writeMask & 1) != 0, (b.writeMask & 2) != 0, (b.writeMask & 4) != 0, (b.writeMask & 8) != 0);
    glDepthMask(g_Stages.lastDepth.depthWrite ? GL_TRUE : GL_FALSE);
    glStencilMask(g_Stages.lastDepth.writeMask & 0xFF);
}

}  // namespace gl
