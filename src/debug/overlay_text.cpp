// The overlay's text and rectangle primitives over the built-in font.
#include "debug/overlay.h"
#include "platform/format_checks.h"

#include "graphics/backend.h"
#include "graphics/gpu_state.h"
#include "graphics/gr_texture.h"
#include "graphics/texture_table.h"
#include "graphics/vertex_batch.h"
#include "platform/embedded_images.h"
#include "platform/matrix.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using Vertex = OverlayVertex;

constexpr int kFormatted = 2048;

// The render states and matrices an overlay draw replaces, put back when
// it ends.
struct SavedRenderState {
    // One set is held, so BeginDraw and EndDraw must not nest: a second BeginDraw would overwrite
    // the game's states with the overlay's own.
    uint32_t depth = 0, cull = 0, fog = 0, lighting = 0;
    float view[16] = {}, projection[16] = {};
};

// The overlay's text: the font's texture, which lives in the graphics
// layer's texture table (which frees it with every texture at the end),
// made at the first overlay draw, so a game that never shows the overlay
// has no texture more; the line height; and what a draw saved.
// DebugOverlay_Free() at shut-down lets the texture go.
struct OverlayTextState {
    int32_t fontId = -1;
    int32_t lineHeight = 14;
    SavedRenderState saved;
};
OverlayTextState g_OverlayText;

// The unsigned parameter keeps bytes of 128 and above from becoming negative indices. Null stands
// for a code outside the table.
const OverlayGlyph* Glyph(unsigned char c) {
    if (c < kOverlayGlyphFirst || c >= kOverlayGlyphFirst + kOverlayGlyphCount) return nullptr;
    return &EmbeddedImages_OverlayGlyphs()[c - kOverlayGlyphFirst];
}

// Pixels of built-in image 15 ("RAW " block: tag, width, height, flags).
bool FontPixels(const uint8_t** pixels, int32_t* w, int32_t* h) {
    size_t size = 0;
    const uint8_t* table = EmbeddedImages_DefaultTable(&size);
    if (!table || size < 4) return false;
    uint32_t count;
    std::memcpy(&count, table, 4);
    // The table begins with a four-byte count, then eight bytes per image: block size and offset.
    // Entry 15 lies at 4 + 15 * 8 = 124 and ends at 132, which the table must hold before it is
    // read.
    if (count <= 15 || 4 + 16u * 8u > size) return false;
    uint32_t entry[2];
    std::memcpy(entry, table + 4 + 15 * 8, 8);
    if (static_cast<size_t>(entry[1]) + 16 > size || entry[0] < 16) return false;
    const uint8_t* block = table + entry[1];
    uint32_t head[4];
    std::memcpy(head, block, 16);
    // Four bytes per pixel follow the 16-byte header, so a 256 by 128 image needs 131,072 + 16 =
    // 131,088 bytes. The pixels returned point into the embedded table and are not copied.
    if (head[0] != 0x20574152u || static_cast<uint64_t>(head[1]) * head[2] * 4 + 16 > entry[0]) return false;
    *pixels = block + 16;
    *w = static_cast<int32_t>(head[1]);
    *h = static_cast<int32_t>(head[2]);
    return true;
}

DRAVIK_PRINTF_FORMAT(2, 0) void Format(char (&out)[kFormatted], const char* format, va_list args) {
    std::vsnprintf(out, sizeof out, format, args);
}

}  // namespace

namespace {

GR_Texture* FontTexture() {
    // An id can outlive its texture, so it is checked on each call. When the font's pixels cannot
    // be read the id stays -1, null is returned and the next call tries again.
    if (g_OverlayText.fontId < 0 || !Texture_Exists(g_OverlayText.fontId)) {
        g_OverlayText.fontId = -1;
        const uint8_t* pixels = nullptr;
        int32_t w = 0, h = 0;
        if (FontPixels(&pixels, &w, &h)) {
            int32_t tw = 0, th = 0;
            g_OverlayText.fontId = Texture_Register(GR_Texture_CreateFromRGBA(pixels, w, h, &tw, &th));
        }
    }
    return g_OverlayText.fontId >= 0 ? Texture_GetGRTexture(g_OverlayText.fontId) : nullptr;
}

}  // namespace

void DebugOverlay_Init() {
    const OverlayGlyph* at = Glyph('@');
    g_OverlayText.lineHeight = at ? at->height + 2 : 14;
}

// The frame statistics go back to their starting values as well, so DebugOverlay_PrintFPSStats has
// to run before this to show the run's rates; afterwards it prints 30 for all three.
void DebugOverlay_Free() {
    if (g_OverlayText.fontId >= 0 && Texture_Exists(g_OverlayText.fontId)) Texture_Free(g_OverlayText.fontId);
    g_OverlayText.fontId = -1;
    DebugOverlay_ResetFrames();
}

int32_t DebugOverlay_LineHeight() { return g_OverlayText.lineHeight; }

void DebugOverlay_BeginDraw() {
    CGPUState& gpu = GPUState();
    gpu.Push();
    g_OverlayText.saved.depth = gpu.GetRenderState(kRS_ZTestEnable);
    g_OverlayText.saved.cull = gpu.GetRenderState(kRS_CullMode);
    g_OverlayText.saved.lighting = gpu.GetRenderState(kRS_Lighting);
    g_OverlayText.saved.fog = gpu.GetRenderState(kRS_FogEnable);
    GR_GetMatrix(kMatrixView, g_OverlayText.saved.view);
    GR_GetMatrix(kMatrixProjection, g_OverlayText.saved.projection);
    const GR_Texture* back = GR_BackBufferTexture();
    const int32_t w = back && back->width > 0 ? back->width : 1;
    const int32_t h = back && back->height > 0 ? back->height : 1;
    float view[16], projection[16], world[16];
    Matrix_Identity(view);
    // With the negative height in the projection this puts the origin at the top left, y downward:
    // in a 1280 by 720 buffer x 0 moves to about -640 and y 0 to about -360. The z of 16000 keeps
    // the overlay's small depths between 1 and 32000.
    view[12] = -static_cast<float>(w / 2) - 1.0f / static_cast<float>(w);
    view[13] = -static_cast<float>(h / 2) + 1.0f / static_cast<float>(h);
    view[14] = 16000.0f;
    Matrix_Ortho(projection, static_cast<float>(w), -static_cast<float>(h), 1.0f, 32000.0f);
    Matrix_Identity(world);
    GR_SetMatrix(kMatrixView, view);
    GR_SetMatrix(kMatrixProjection, projection);
    GR_SetMatrix(kMatrixWorld, world);
    gpu.SetRenderState(kRS_CullMode, 0);
    gpu.SetRenderState(kRS_ZTestEnable, 0);
    gpu.SetRenderState(kRS_Lighting, 0);
    gpu.SetRenderState(kRS_FogEnable, 0);
    gpu.SetRenderState(kRS_BlendEnable, 1);
}

void DebugOverlay_EndDraw() {
    // The flush must come first: vertices still in the batch would otherwise be drawn with the
    // game's matrices and states once those are back.
    GR_Batch_Flush();
    CGPUState& gpu = GPUState();
    gpu.SetRenderState(kRS_CullMode, g_OverlayText.saved.cull);
    gpu.SetRenderState(kRS_ZTestEnable, g_OverlayText.saved.depth);
    gpu.SetRenderState(kRS_Lighting, g_OverlayText.saved.lighting);
    gpu.SetRenderState(kRS_FogEnable, g_OverlayText.saved.fog);
    gpu.SetRenderState(kRS_BlendEnable, 1);
    GR_SetMatrix(kMatrixView, g_OverlayText.saved.view);
    GR_SetMatrix(kMatrixProjection, g_OverlayText.saved.projection);
    gpu.Pop();
}

// Stops at n characters or at the terminator, whichever comes first. Tabs get no stops here, so
// for text with tabs the result can differ from DrawText's.
uint32_t DebugOverlay_TextWidth(const char* text, int32_t n) {
    uint32_t width = 0;
    for (int32_t i = 0; text && i < n && text[i]; ++i)
        if (const OverlayGlyph* g = Glyph(static_cast<unsigned char>(text[i]))) width += g->width;
    return width;
}

// Returns how far the pen moved, measured from the untruncated x: from 10.6 a text 20 pixels wide
// starts at 10, ends at 30 and gives 19. A negative maxChars takes the whole string.
int32_t DebugOverlay_DrawText(float x, float y, float xscale, float yscale, uint32_t colour, const char* text,
                              int32_t maxChars) {
    if (!text) return 0;
    const auto length = static_cast<int32_t>(std::strlen(text));
    const int32_t n = maxChars >= 0 && maxChars < length ? maxChars : length;
    if (n == 0) return 0;
    auto* p = static_cast<Vertex*>(GR_Batch_AllocVerts(kPrimTriangleList, FontTexture(), 24, 6 * n));
    float pen = std::trunc(x);
    const float top = std::trunc(y);
    int32_t used = 0;
    for (int32_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\t') {
            // Stops lie every 64 pixels from the left edge of the buffer, not from x. A pen at 10
            // goes to 64, and one already at 64 stays, so a second tab in a row moves nothing.
            pen = std::trunc((pen + 63.0f) / 64.0f) * 64.0f;
            continue;
        }
        const OverlayGlyph* g = Glyph(c);
        // Codes without a glyph advance by nothing.
        if (!g) continue;
        const float right = pen + static_cast<float>(g->width) * xscale;
        if (c != ' ' && p) {
            const float bottom = top + static_cast<float>(g->height) * yscale;
            // Glyph positions are pixels of a 256 by 128 image; a font image of another size needs
            // other divisors.
            const float u0 = g->x / 256.0f, v0 = g->y / 128.0f;
            const float u1 = (g->x + g->width) / 256.0f, v1 = (g->y + g->height) / 128.0f;
            const Vertex lt{u0, v0, colour, pen, top, 0.7f}, rt{u1, v0, colour, right, top, 0.7f},
                rb{u1, v1, colour, right, bottom, 0.7f}, lb{u0, v1, colour, pen, bottom, 0.7f};
            Vertex* q = p + used;
            q[0] = lt;
            q[1] = rt;
            q[2] = rb;
            q[3] = rb;
            q[4] = lb;
            q[5] = lt;
            used += 6;
        }
        pen = right;
    }
    // Six vertices were taken per character, but spaces, tabs and codes without a glyph fill none.
    // For "a b" 18 were taken and 12 used, so 6 go back instead of staying in the batch unfilled.
    if (p) GR_Batch_ReturnVerts(6 * n - used);
    return static_cast<int32_t>(std::trunc(pen - x));
}

int32_t DebugOverlay_DrawTextf(float x, float y, uint32_t colour, const char* format, ...) {
    char text[kFormatted];
    va_list args;
    va_start(args, format);
    Format(text, format, args);
    va_end(args);
    return DebugOverlay_DrawText(x, y, 1.0f, 1.0f, colour, text, -1);
}

int32_t DebugOverlay_Printf(float y, int32_t width, uint32_t colour, const char* format, ...) {
    char text[kFormatted];
    va_list args;
    va_start(args, format);
    Format(text, format, args);
    va_end(args);
    const auto textWidth = static_cast<int32_t>(DebugOverlay_TextWidth(text, static_cast<int32_t>(std::strlen(text))));
    // In a width of 1280 a text of 100 starts at (1281 - 100) / 2 = 590. A text wider than the
    // given width gets a negative x and runs over on both sides.
    const int32_t x = (width + 1 - textWidth) / 2;
    return DebugOverlay_DrawText(static_cast<float>(x), y, 1.0f, 1.0f, colour, text, -1);
}

int32_t DebugOverlay_PrintfOutlined(float x, float y, uint32_t outline, uint32_t colour, const char* format, ...) {
    if (!format) return 0;
    char text[kFormatted];
    va_list args;
    va_start(args, format);
    Format(text, format, args);
    va_end(args);
    const float dx[4] = {-1, 1, -1, 1}, dy[4] = {-1, -1, 1, 1};
    // Four copies shifted by one pixel along the diagonals form the outline, so the text itself
    // must come last to lie on top. The 2 added to the result covers the outline on either side.
    for (int i = 0; i < 4; ++i) DebugOverlay_DrawText(x + dx[i], y + dy[i], 1.0f, 1.0f, outline, text, -1);
    return DebugOverlay_DrawText(x, y, 1.0f, 1.0f, colour, text, -1) + 2;
}

void DebugOverlay_DrawRect(float x, float y, float width, float height, uint32_t colour) {
    auto* p = static_cast<Vertex*>(GR_Batch_AllocVerts(kPrimTriangleStrip, nullptr, 24, 4));
    if (!p) return;
    // A strip needs its corners in zigzag order, the left edge and then the right, each from
    // bottom to top; another order could cross the two triangles.
    p[0] = Vertex{0, 0, colour, x, y + height, 0};
    p[1] = Vertex{0, 0, colour, x, y, 0};
    p[2] = Vertex{0, 0, colour, x + width, y + height, 0};
    p[3] = Vertex{0, 0, colour, x + width, y, 0};
}
