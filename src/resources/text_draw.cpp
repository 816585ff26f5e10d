/*
 * Turns text into textured triangles or sprite glyphs. The GR_Text_ functions choose a font and
 * cut the text through the layout code; PlaceLines or PlaceLinesTransformed then walks the lines
 * and hands each non-empty one to a lambda, which calls the matching Font_DrawLine function. That
 * function offers the line to the sprite-font path first and otherwise prepares a LineFrame and a
 * LineColours for DrawGlyphs, which writes two triangles per glyph into the vertex batch. Font and
 * alignments come from the shared text state and must be set before the call.
 */
#include "resources/text_draw.h"
#include "platform/profile_hooks.h"

#include <algorithm>
#include <cmath>

#include "graphics/gpu_state.h"
#include "graphics/gr_texture.h"
#include "graphics/graphics.h"
#include "graphics/shaders/shader.h"
#include "graphics/texture_page.h"
#include "graphics/vertex_batch.h"
#include "platform/colour.h"
#include "resources/font.h"
#include "resources/text_layout.h"

namespace {

// The memory layout handed to the batch: 8 bytes of texture coordinates, 4 of colour and 12 of
// position. DrawGlyphs reserves its vertices with a literal stride of 24, so a change of fields
// has to change that number as well.
struct Vertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};
static_assert(sizeof(Vertex) == 24);

// Where a line lies on screen: its origin (the line's top-left) and the
// directions of its x and y axes.
struct LineFrame {
    float ox, oy;
    float xx = 1, xy = 0;  // x axis
    float yx = 0, yy = 1;  // y axis
    // Decides how DrawGlyphs applies the bias: before the axes are applied when false, on the
    // finished screen coordinates when true.
    bool rotated = false;
};

// How a line's glyphs are coloured: one colour, or a gradient across the
// line (corners top-left, top-right, bottom-right, bottom-left).
struct LineColours {
    // False makes DrawGlyphs copy corners to each glyph; true makes it compute colours from c,
    // alpha, width and runScale, and corners is then not read.
    bool gradient = false;
    uint32_t corners[4] = {};  // one colour with its alpha byte (and corner ids)
    uint32_t c[4] = {};
    float alpha = 1;
    float width = 0;     // the line's measured width
    float runScale = 1;  // the running offset grows by shift x this
};

// Only the low 24 bits are passed on, so whatever a caller left in the top byte of the colour has
// no part in the result.
uint32_t WithAlpha(uint32_t colour, float alpha) { return Draw_ColourWithAlpha(colour & 0xFFFFFFu, alpha); }

// Whether a glyph's quad may leave out the transparent rows above its ink
// without changing a pixel: each of those texels is sampled alone (nearest,
// one level), blended by its alpha of 0 into the destination as it was, and
// writes no depth or stencil value; no program of the game's sees it. Any
// other state (blending off or by other factors, depth writes, filtering
// that mixes the rows) keeps the whole quad.
bool BlankRowsInvisible() {
    if (Shader_Current() || Shader_Wanted()) return false;
    const CGPUState& s = GPUState();
    // Blend factors 5 and 6: source alpha and its inverse.
    auto plain = [&s](int src, int dest) { return s.GetRenderState(src) == 5 && s.GetRenderState(dest) == 6; };
    if (s.GetRenderState(kRS_BlendEnable) == 0 || !plain(kRS_SrcBlend, kRS_DestBlend)) return false;
    // The separate alpha factors count only while separate alpha blending is on; otherwise the
    // pair checked above governs alpha too.
    if (s.GetRenderState(kRS_SepAlphaEnable) != 0 && !plain(kRS_SrcBlendAlpha, kRS_DestBlendAlpha)) return false;
    // Depth writes rule out the shortcut only together with the depth test, while an enabled
    // stencil rules it out by itself.
    if ((s.GetRenderState(kRS_ZTestEnable) != 0 && s.GetRenderState(kRS_ZWriteEnable) != 0) ||
        s.GetRenderState(kRS_StencilEnable) != 0)
        return false;
    return s.GetSamplerState(0, kSF_MagFilter) == 0 && s.GetSamplerState(0, kSF_MinFilter) == 0 &&
           s.GetSamplerState(0, kSF_MipFilter) != 2;
}

// Draws the glyphs of one line from the font's texture; a failed vertex
// reservation ends the line.
void DrawGlyphs(CFontPW& font, const LineFrame& frame, const uint16_t* text, float sx, float sy, float bias,
                const LineColours& colours) {
    if (!text || font.IsSpriteFont()) return;
    // Looking a glyph up may render it into the cache first, so the texture
    // is asked for once the line has been measured or after the first lookup.
    GR_Texture* texture = font.Texture();
    // Both sizes are divisors for the texture coordinates below, so an empty texture has to stop
    // here.
    if (!texture || texture->width <= 0 || texture->height <= 0) return;
    const float W = static_cast<float>(texture->width), H = static_cast<float>(texture->height);
    // A font on a texture page has glyph coordinates relative to its page entry, so the entry's
    // origin is added and the texel bias applies. With a glyph cache the coordinates are used as
    // they stand, with neither.
    const bool page = font.hasPage && !font.cache;
    const float ex = page ? font.page.x : 0, ey = page ? font.page.y : 0;
    const float tb = page ? bias : 0;
    const float z = Graphics_GetDrawDepth();
    // Two running offsets along the line: pen places the glyphs and grows by shift x sx, run feeds
    // the gradient and grows by shift x runScale.
    float pen = 0, run = 0;
    // Asked once per line, because the answer rests on render state and not on the glyph.
    const bool tight = BlankRowsInvisible();
    for (; *text; ++text) {
        const FontGlyph* g = font.GetGlyph(*text);
        // A character without a glyph advances neither pen nor run, so the next glyph closes up to
        // the previous one.
        if (!g || *text == 0) continue;
        // The glyph's offset moves only its quad; the pen itself advances by shift alone.
        const float px = pen + static_cast<float>(g->offset) * sx;
        const float qx = px + static_cast<float>(g->w) * sx;
        const float qy = static_cast<float>(g->h) * sy;
        // The quad starts at the first row that may hold ink: the renderer
        // then shades only the glyph.
        const int16_t blank = tight ? g->blankTop : 0;
        const float py = static_cast<float>(blank) * sy;
        // Corners in the line's frame: top-left, top-right, bottom-right,
        // bottom-left; then on screen.
        float cx[4] = {px, qx, qx, px}, cy[4] = {py, py, qy, qy};
        // Without rotation the quad grows outward by the bias on all four sides: with a bias of
        // 0.5, a glyph from x 10 to 18 covers 9.5 to 18.5.
        if (!frame.rotated) {
            cx[0] -= bias, cx[3] -= bias, cx[1] += bias, cx[2] += bias;
            cy[0] -= bias, cy[1] -= bias, cy[2] += bias, cy[3] += bias;
        }
        float X[4], Y[4];
        for (int i = 0; i < 4; ++i) {
            X[i] = frame.ox + cx[i] * frame.xx + cy[i] * frame.yx;
            Y[i] = frame.oy + cx[i] * frame.xy + cy[i] * frame.yy;
        }
        // With rotation the bias is added in screen space after the transform: the two top corners
        // move by -bias on both axes, the two bottom corners by +bias.
        if (frame.rotated && bias != 0) {
            for (int i : {0, 1}) X[i] -= bias, Y[i] -= bias;
            for (int i : {2, 3}) X[i] += bias, Y[i] += bias;
        }
        // The blank rows are skipped in the texture as well as in the quad, which keeps the scale.
        // With h 20, blank 4 and sy 2 the quad runs from 8 to 40 and shows 16 texel rows over 32
        // units, still 2 per row.
        const float uL = (ex + g->x - tb) / W, vT = (ey + g->y + blank - tb) / H;
        const float uR = (ex + g->x + g->w + tb) / W, vB = (ey + g->y + g->h + tb) / H;
        uint32_t col[4];
        // The left and right edges of the glyph are fractions of the line's width. With width 100,
        // run 20 and step 10 they are 0.2 and 0.3; the top corners blend c[0] towards c[1] at
        // those fractions, the bottom corners c[3] towards c[2].
        if (colours.gradient) {
            const float step = static_cast<float>(g->shift) * colours.runScale;
            // A line that measures 0 would divide by zero, so both of its fractions are 0 and the
            // glyph takes the left-hand colours.
            const float f0 = colours.width != 0 ? run / colours.width : 0;
            const float f1 = colours.width != 0 ? (run + step) / colours.width : 0;
            col[0] = WithAlpha(Colour_Merge(colours.c[0], colours.c[1], f0), colours.alpha);
            col[1] = WithAlpha(Colour_Merge(colours.c[0], colours.c[1], f1), colours.alpha);
            col[2] = WithAlpha(Colour_Merge(colours.c[3], colours.c[2], f1), colours.alpha);
            col[3] = WithAlpha(Colour_Merge(colours.c[3], colours.c[2], f0), colours.alpha);
            run += step;
        } else {
            std::copy(colours.corners, colours.corners + 4, col);
        }
        // Space is reserved glyph by glyph, so skipped characters leave no unwritten vertices in
        // the batch.
        auto* v = static_cast<Vertex*>(GR_Batch_AllocVerts(kPrimTriangleList, texture, 24, 6));
        if (!v) return;
        const Vertex corners[4] = {{uL, vT, col[0], X[0], Y[0], z},
                                   {uR, vT, col[1], X[1], Y[1], z},
                                   {uR, vB, col[2], X[2], Y[2], z},
                                   {uL, vB, col[3], X[3], Y[3], z}};
        // Two triangles that share the diagonal from top-left to bottom-right: corners 0, 1, 2 and
        // then 2, 3, 0.
        v[0] = corners[0];
        v[1] = corners[1];
        v[2] = corners[2];
        v[3] = corners[2];
        v[4] = corners[3];
        v[5] = corners[0];
        pen += static_cast<float>(g->shift) * sx;
    }
}

// Builds the axes for an angle in degrees and shifts the origin by the font's yOffset, scaled by
// sy, against the line's y axis. With allowShortcut false even an angle of 0 takes the rotated
// path, and so the screen-space bias and the rotated flag.
LineFrame Frame(CFontPW& font, float x, float y, float sy, float angle, bool allowShortcut) {
    LineFrame f{x, y};
    // Angles under a thousandth of a degree count as none; the default axes stay and the yOffset
    // is a plain vertical shift.
    if (allowShortcut && std::fabs(angle) < 0.001f) {
        f.oy = y - static_cast<float>(font.yOffset) * sy;
        return f;
    }
    // Degrees to radians: the factor is pi / 180.
    const float a = angle * 0.017453292f;
    const float s = std::sin(a), c = std::cos(a);
    f.rotated = true;
    // Screen y grows downwards, so the minus sign makes positive angles turn counter-clockwise. At
    // 90 degrees the x axis is (0, -1), straight up the screen, and the y axis is (1, 0), so the
    // glyphs' tops face left.
    f.xx = c, f.xy = -s;
    f.yx = s, f.yy = c;
    // The yOffset has to follow the line's own y axis; subtracting it from screen y would detach a
    // turned line from its origin.
    const float down = -static_cast<float>(font.yOffset) * sy;
    f.ox += down * f.yx;
    f.oy += down * f.yy;
    return f;
}

// A sprite font's line: each glyph is its sprite frame, the sprite turned
// with the line; one colour, or a gradient across the line.
bool SpriteLine(CFontPW& font, const LineFrame& f, const uint16_t* text, float sx, float sy, float angle,
                uint32_t colour, float alpha) {
    // False tells the caller to go on with DrawGlyphs; true means the line has been dealt with.
    if (!font.IsSpriteFont()) return false;
    // When the frame took the shortcut the sprites get an angle of exactly 0, in agreement with
    // the frame's axes.
    Font_DrawSpriteLine(font, f.ox, f.oy, f.xx, f.xy, text, sx, sy, f.rotated ? angle : 0, colour, alpha);
    return true;
}

bool SpriteLineColour(CFontPW& font, const LineFrame& f, const uint16_t* text, float sx, float sy, float angle,
                      uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha) {
    if (!font.IsSpriteFont()) return false;
    const uint32_t colours[4] = {c1, c2, c3, c4};
    Font_DrawSpriteLineColour(font, f.ox, f.oy, f.xx, f.xy, text, sx, sy, f.rotated ? angle : 0, colours, alpha);
    return true;
}

// Measures the line before DrawGlyphs asks for the texture, an order DrawGlyphs counts on. The run
// uses the font's own xScale and not the scale of the call, so stretching a line leaves the colour
// fractions of its glyphs unchanged.
LineColours Gradient(CFontPW& font, const uint16_t* text, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                     float alpha) {
    LineColours colours;
    colours.gradient = true;
    colours.c[0] = c1, colours.c[1] = c2, colours.c[2] = c3, colours.c[3] = c4;
    colours.alpha = alpha;
    colours.width = static_cast<float>(font.TextWidth(text));
    colours.runScale = font.xScale;
    return colours;
}

// Zero is a real separation and puts all lines at the same height; only negative values select the
// font's line height.
int32_t LineSpacing(CFontPW& font, int32_t separation) { return separation < 0 ? font.TextHeight() : separation; }

// The shift that centres (1) or right-aligns (2) a line. Halving is in whole units: a width of 25
// gives -12.
int32_t AlignOffset(int32_t width) {
    switch (GR_Text_GetHAlign()) {
        case 1:
            return -(width / 2);
        case 2:
            return -width;
        default:
            return 0;
    }
}

// Places the lines one under the other by the alignments and draws each.
template <typename DrawLine>
void PlaceLines(float x, float y, const char* text, int32_t separation, int32_t width, DrawLine draw) {
    CFontPW* font = GR_Text_SelectFont();
    if (!font) return;
    const TextLines lines = GR_Text_SplitLines(text, width, font);
    const int32_t d = LineSpacing(*font, separation);
    const int32_t count = lines.Count();
    // The block counts as count x d, a full step for the last line too. Centring halves it in
    // whole units: 3 lines of 15 make 45 and move y up by 22.
    if (GR_Text_GetVAlign() == 1) y -= static_cast<float>((count * d) / 2);
    if (GR_Text_GetVAlign() == 2) y -= static_cast<float>(count * d);
    for (int i = 0; i < count; ++i) {
        const uint16_t* line = lines.Line(i);
        // An empty line draws nothing but still takes its step below, which keeps blank lines
        // visible as gaps.
        if (*line) draw(*font, x + static_cast<float>(AlignOffset(font->TextWidth(line))), y, line);
        y += static_cast<float>(d);
    }
}

// The counterpart of PlaceLines for scaled and turned text: lines follow each other along the
// turned y axis and are aligned along the turned x axis. It works in floats throughout, so halves
// are kept here where PlaceLines drops them.
template <typename DrawLine>
void PlaceLinesTransformed(float x, float y, const char* text, int32_t separation, int32_t width, float xscale,
                           float yscale, float angle, DrawLine draw) {
    CFontPW* font = GR_Text_SelectFont();
    if (!font) return;
    const TextLines lines = GR_Text_SplitLines(text, width, font);
    const float a = angle * 3.1415927f / 180.0f;
    const float s = std::sin(a), c = std::cos(a);
    const float d = static_cast<float>(LineSpacing(*font, separation));
    // The step from line to line along the turned y axis: with angle 90, yscale 2 and d 10 it is
    // about (20, 0), so the lines stand side by side.
    const float stepX = s * yscale * d, stepY = c * yscale * d;
    const auto count = static_cast<float>(lines.Count());
    if (GR_Text_GetVAlign() == 1) x -= count * stepX / 2, y -= count * stepY / 2;
    if (GR_Text_GetVAlign() == 2) x -= count * stepX, y -= count * stepY;
    for (int i = 0; i < lines.Count(); ++i) {
        const uint16_t* line = lines.Line(i);
        if (*line) {
            float h = 0;
            const auto lineWidth = static_cast<float>(font->TextWidth(line));
            // The alignment shift is a distance along the line; the draw call below spreads it
            // over the screen axes as (h x c, -h x s).
            if (GR_Text_GetHAlign() == 1) h = -(lineWidth * xscale * 0.5f);
            if (GR_Text_GetHAlign() == 2) h = -(lineWidth * xscale);
            draw(*font, x + h * c, y - h * s, line, font->xScale * xscale, font->yScale * yscale);
        }
        x += stepX;
        y += stepY;
    }
}

}  // namespace

// ---- one line -------------------------------------------------------------------------

void Font_DrawLine(CFontPW& font, float x, float y, const uint16_t* text, uint32_t colour, float alpha) {
    // Sprite fonts have to be taken out first, since DrawGlyphs returns without drawing for them.
    if (SpriteLine(font, Frame(font, x, y, font.yScale, 0, true), text, font.xScale, font.yScale, 0, colour, alpha))
        return;
    LineColours colours;
    Draw_QuadColours(colour, alpha, colours.corners);
    DrawGlyphs(font, Frame(font, x, y, font.yScale, 0, true), text, font.xScale, font.yScale, font.texelBias, colours);
}

void Font_DrawLineColour(CFontPW& font, float x, float y, const uint16_t* text, uint32_t c1, uint32_t c2, uint32_t c3,
                         uint32_t c4, float alpha) {
    if (SpriteLineColour(font, Frame(font, x, y, font.yScale, 0, true), text, font.xScale, font.yScale, 0, c1, c2, c3,
                         c4, alpha))
        return;
    const LineColours colours = Gradient(font, text, c1, c2, c3, c4, alpha);
    // Gradient lines pass a bias of 0, so their quads and texture coordinates keep the exact glyph
    // edges, unlike the one-colour lines, which pass the font's texelBias.
    DrawGlyphs(font, Frame(font, x, y, font.yScale, 0, true), text, font.xScale, font.yScale, 0, colours);
}

void Font_DrawLineTransformed(CFontPW& font, float x, float y, const uint16_t* text, float xscale, float yscale,
                              float angle, uint32_t colour, float alpha) {
    if (SpriteLine(font, Frame(font, x, y, yscale, angle, true), text, xscale, yscale, angle, colour, alpha)) return;
    LineColours colours;
    Draw_QuadColours(colour, alpha, colours.corners);
    DrawGlyphs(font, Frame(font, x, y, yscale, angle, true), text, xscale, yscale, font.texelBias, colours);
}

void Font_DrawLineTransformedColour(CFontPW& font, float x, float y, const uint16_t* text, float xscale, float yscale,
                                    float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha) {
    // The shortcut is refused here, so the frame is always marked rotated and sprite glyphs
    // receive the angle as given, however small.
    if (SpriteLineColour(font, Frame(font, x, y, yscale, angle, false), text, xscale, yscale, angle, c1, c2, c3, c4,
                         alpha))
        return;
    const LineColours colours = Gradient(font, text, c1, c2, c3, c4, alpha);
    DrawGlyphs(font, Frame(font, x, y, yscale, angle, false), text, xscale, yscale, 0, colours);
}

// ---- placed texts -----------------------------------------------------------------------

void GR_Text_Draw(float x, float y, const char* text, int32_t separation, int32_t width) {
    const ProfileMarker marker(0x00FFFF00u, "Text");
    // Draw colour and alpha are read once, before any line is placed, and hold for the whole text.
    const uint32_t colour = Draw_GetColour();
    const float alpha = Draw_GetAlpha();
    PlaceLines(x, y, text, separation, width, [&](CFontPW& font, float lx, float ly, const uint16_t* line) {
        Font_DrawLine(font, lx, ly, line, colour, alpha);
    });
}

// Colours and alpha come entirely from the arguments; the current draw colour and alpha are not
// consulted.
void GR_Text_DrawColor(float x, float y, const char* text, int32_t separation, int32_t width, uint32_t c1, uint32_t c2,
                       uint32_t c3, uint32_t c4, float alpha) {
    PlaceLines(x, y, text, separation, width, [&](CFontPW& font, float lx, float ly, const uint16_t* line) {
        Font_DrawLineColour(font, lx, ly, line, c1, c2, c3, c4, alpha);
    });
}

void GR_Text_DrawTransformed(float x, float y, const char* text, int32_t separation, int32_t width, float xscale,
                             float yscale, float angle) {
    const ProfileMarker marker(0x00FFFF00u, "Text");
    const uint32_t colour = Draw_GetColour();
    const float alpha = Draw_GetAlpha();
    // The placing code hands over position and final scales but no angle, so the lambda captures
    // it; both must use the same angle or the lines would turn about the wrong origins.
    PlaceLinesTransformed(x, y, text, separation, width, xscale, yscale, angle,
                          [&](CFontPW& font, float lx, float ly, const uint16_t* line, float sx, float sy) {
                              Font_DrawLineTransformed(font, lx, ly, line, sx, sy, angle, colour, alpha);
                          });
}

void GR_Text_DrawTransformedColor(float x, float y, const char* text, int32_t separation, int32_t width, float xscale,
                                  float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                                  float alpha) {
    PlaceLinesTransformed(x, y, text, separation, width, xscale, yscale, angle,
                          [&](CFontPW& font, float lx, float ly, const uint16_t* line, float sx, float sy) {
                              Font_DrawLineTransformedColour(font, lx, ly, line, sx, sy, angle, c1, c2, c3, c4, alpha);
                          });
}
