// The OpenGL 3.3 core device layer: the only code of the engine that calls GL.
//
// The engine above it speaks in Direct3D 11's numbers (blend codes, compare
// functions, stencil operations, cull and fill codes, filters, primitive
// types); this layer translates them. Conventions it guarantees:
//   - Texture row 0 is the top row. Every draw into a texture target gets its
//     clip-space y flipped in the uploaded projection, so viewport and scissor
//     rectangles are given top-down, read-back rows come top row first and a
//     copy to the window needs no flip. The front-face winding follows.
//   - Depth runs 0..1 in clip space as the engine's projections give it
//     (glClipControl where the driver has it, else a z remap of the uploaded
//     projection only).
//   - A texture made here has its mip range fixed to its real levels, so a
//     mipmapping sampler never makes it incomplete.
//
// Main thread only; every entry does nothing (or returns a null result)
// while no context exists.
#pragma once

#include <cstdint>
#include <string>

struct SDL_Window;

namespace gl {

// ---- context --------------------------------------------------------------
struct ContextInfo {
    bool software = false;
    std::string vendor, renderer, version;
    bool clipControl = false;
    float maxAnisotropy = 0.0f;  // 0: no anisotropic filtering
    int32_t maxTextureSize = 0;
    uint32_t multisampleMask = 0;  // bits 2, 4, 8, 16: usable sample counts
};
// Makes a 3.3 core context on the window: hardware first, then the software
// renderer. False with a message naming the GL version found when neither
// gives 3.3.
bool CreateContext(SDL_Window* window, std::string* message);
void DestroyContext();
bool HasContext();
const ContextInfo& Info();
// Presents the window's framebuffer with the given swap interval.
void SwapWindow(int interval);
// The window's drawable size in pixels.
void WindowDrawableSize(int* width, int* height);

// ---- textures and targets -------------------------------------------------
// A 2D texture of 8-bit channels; with `target` it can be rendered into
// (with a 24/8 depth-stencil buffer when `depth`). Pixels may be null (contents zero).
// With levels above 1 the texture has that many mip levels; level 0 takes
// the pixels and the others are written with WriteTextureLevel.
//
// A multisampled target (samples above 1 that the driver supports) draws
// into multisampled buffers of its own; the texture gets their contents when
// it is resolved, which happens before it is read or bound for drawing.
struct Texture {
    uint32_t name = 0;
    uint32_t framebuffer = 0;
    // Made when first needed (see AttachDepthStencil): 0 until then.
    uint32_t depthStencil = 0;
    // Made with a depth-stencil buffer.
    bool depthWanted = false;
    // Colour stored in the window's byte order (blue first).
    bool windowOrder = false;
    int32_t width = 0, height = 0;
    int32_t levels = 1;
    // Multisampled drawing buffers (0 when not multisampled).
    uint32_t msFramebuffer = 0, msColour = 0, msDepthStencil = 0;
    int32_t samples = 0;
    // Drawn into since the last resolve.
    bool resolvePending = false;
    // The texture holds newer pixels than the multisampled buffer (it was
    // drawn into as one of several targets).
    bool msStale = false;
    // A clear of the whole target asked for and not carried out yet: the
    // colour part before the pixels are drawn into, read, sampled or copied,
    // the depth-stencil part before anything draws into the target; a copy
    // over the whole target drops the colour part. Mutable: a texture bound
    // for reading (const) gets its clear then.
    mutable bool clearColourPending = false, clearDepthPending = false;
    mutable float clearRgba[4] = {};
};
bool CreateTexture(Texture* texture, int32_t width, int32_t height, const void* rgba, bool target, bool depth,
                   int32_t levels = 1, int32_t samples = 0);
// Copies a multisampled target's pending drawing into its texture.
void Resolve(Texture* texture);
// Writes a whole mip level (width x height RGBA pixels, rows top first).
void WriteTextureLevel(const Texture* texture, int32_t level, int32_t width, int32_t height, const void* rgba);
void DestroyTexture(Texture* texture);
// Binds the texture on a stage (0..7); null binds nothing.
void BindTexture(int stage, const Texture* texture);
// Draws into the texture (null: the window's framebuffer).
void SetTarget(Texture* texture);
// Draws into several colour targets at once (null slots stay empty), with
// the depth-stencil buffer of `depth` when it has one. The built-in programs
// write their colour to slot 0 only; the other slots keep their pixels, as
// they do for a program that does not write them. One target in slot 0 is
// SetTarget.
void SetTargets(Texture* const colour[4], Texture* depth);
bool TargetIsTexture();
// Copies a rectangle of one target's colour pixels into another at (dx, dy),
// unchanged (both top-down). False, copying nothing, when a rectangle leaves
// its texture or either is not a plain target.
bool CopyColour(Texture* from, int32_t sx, int32_t sy, int32_t width, int32_t height, Texture* to, int32_t dx,
                int32_t dy);
// Copies a whole target into the window's framebuffer, pixel for pixel.
// False, copying nothing, when the window's drawable size is not the
// target's.
bool CopyToWindow(Texture* from);
// Writes a block of RGBA pixels at (x, y), rows top first.
void WriteTexture(const Texture* texture, int32_t x, int32_t y, int32_t width, int32_t height, const void* rgba,
                  int32_t rowPixels);
// Reads a block of the texture; rows top first. False when it cannot.
bool ReadTexture(Texture* texture, int32_t x, int32_t y, int32_t width, int32_t height, void* out);

// ---- viewport and clears --------------------------------------------------
// Top-down rectangle of the current target; also the scissor rectangle.
void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height);
// Clears the whole current target (scissor off for the clear). A plain
// texture target's clear waits until its pixels are next used (see
// Texture::clearColourPending), so a frame that only clears a target and
// copies over it all costs no pass over its pixels.
void ClearTarget(bool colour, const float rgba[4], bool depthStencil);

// ---- render states (Direct3D 11 numbers) -------------------------------------
uint32_t BlendFactor(uint32_t code, bool alpha);
uint32_t CompareFunc(uint32_t code);
uint32_t StencilOp(uint32_t code);
// GL cull face (0 when culling is off).
uint32_t CullFace(uint32_t code);
uint32_t PolygonMode(uint32_t fillCode);
// GL minification and magnification filters of a sampler's filter fields.
void Filters(uint32_t minFilter, uint32_t magFilter, uint32_t mipFilter, uint32_t* glMin, uint32_t* glMag,
             bool* anisotropic);
uint32_t AddressMode(uint32_t code);
uint32_t Topology(int32_t type);

struct BlendDesc {
    bool enable;
    uint32_t src, dest, srcAlpha, destAlpha;  // engine blend codes
    uint32_t writeMask;                       // 1 red, 2 green, 4 blue, 8 alpha
};
struct DepthStencilDesc {
    bool depthEnable, depthWrite;
    uint32_t depthFunc;
    bool stencilEnable;
    uint32_t readMask, writeMask, reference;
    uint32_t fail, depthFail, pass, func;
};
struct RasterDesc {
    uint32_t fill, cull;
};
struct SamplerDesc {
    uint32_t magFilter, minFilter, mipFilter, addressU, addressV;
    float minLod, maxLod, lodBias;
    int32_t maxAnisotropy;
};
void ApplyBlend(const BlendDesc& d);
void ApplyDepthStencil(const DepthStencilDesc& d);
void ApplyRaster(const RasterDesc& d);
void ApplySampler(int stage, const SamplerDesc& d);

// ---- built-in programs and their constants ---------------------------------------
enum class Program { Unlit36 = 0, Lit36 = 1, Colour16 = 2, Textured24 = 3 };
bool CreateBuiltinPrograms(std::string* error);
void ReleaseBuiltinPrograms();

// Constant blocks as the programs read them (std140). Matrices are in the
// engine's element order (row vectors).
struct MatrixConstants {
    float world[16], worldView[16], worldViewProj[16];
};
struct VertexMaterialConstants {
    int32_t lightingEnable, fogEnable;
    float fogStart, rcpFogRange;
};
struct LightRecord {
    float posDir[3], range;
    float colour[4];
};
struct LightingConstants {
    float ambient[4];
    LightRecord directional[8];
    LightRecord point[8];
};
struct PixelMaterialConstants {
    int32_t fogEnable, pad0[3];
    float fogColour[3];
    int32_t alphaTestEnable;
    float alphaRef, pad1[3];
};
// The world-view-projection given is the engine's; the layer adds the target's
// y flip and the depth remap before uploading.
void UploadMatrices(const MatrixConstants& c);
void UploadVertexMaterial(const VertexMaterialConstants& c);
void UploadLighting(const LightingConstants& c);
void UploadPixelMaterial(const PixelMaterialConstants& c);

// ---- vertex buffers and draws ---------------------------------------------
struct Buffer {
    uint32_t name = 0;
    int32_t size = 0;
    bool dynamic = false;
};
bool CreateBuffer(Buffer* buffer, int32_t bytes, bool dynamic);
void DestroyBuffer(Buffer* buffer);
// Writes bytes at the offset: a write at offset 0 of a dynamic buffer starts
// it afresh (the old contents are orphaned), later ones append unsynchronised.
bool WriteBuffer(Buffer* buffer, int32_t offset, const void* data, int32_t bytes);
// Draws `count` vertices of a built-in layout (16, 24 or 36 bytes) from the
// buffer at the byte offset with the program.
void Draw(Program program, int32_t layout, int32_t type, int32_t count, int32_t byteOffset, const Buffer& buffer);
// What the vertex colours of a quad draw allow.
enum class QuadColours {
    // Nothing known.
    Mixed,
    // Each quad has one colour, every channel of which TintIsExactOnFastPath.
    ExactTints,
    // Every vertex is opaque white: a textured draw without alpha test and
    // fog may skip the colour.
    OpaqueWhite,
};
// Whether the software renderer's fast path for textured drawing, which
// multiplies a texel's channel by the vertex colour's in 8-bit arithmetic,
// gives for this colour channel the product its general path gives (the
// exactly rounded one) with every texel value.
bool TintIsExactOnFastPath(uint8_t channel);
// Draws `quads` quads of four vertices each (corners a, b, c, d: the
// triangles a, b, c and c, d, a), the same pixels as the six-vertex list.
void DrawQuads(Program program, int32_t layout, int32_t quads, int32_t byteOffset, const Buffer& buffer,
               QuadColours colours = QuadColours::Mixed);

// Draw calls issued since the counter was last read and reset (tests).
int32_t TakeDrawCount();

}  // namespace gl
