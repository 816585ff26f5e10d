// The 2D primitive built-ins: points, lines, shapes, health bars and
// primitives built by script. Coordinates are read as floats, colours as
// 32-bit integers and outline switches as booleans.
#include <cstdint>

#include "graphics/builtins/graphic_handlers.h"
#include "graphics/gr_texture.h"
#include "graphics/primitives.h"
#include "graphics/texture_page.h"
#include "graphics/texture_table.h"
#include "platform/colour.h"
#include "values/getters.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

float F(const KXValue* args, int i) { return KXGF(args, i); }
// The read is signed and the cast keeps the bits, so a script colour of -1 arrives as 0xFFFFFFFF.
// The top byte is not masked here; whatever the script put there goes on to the drawing call.
uint32_t C(const KXValue* args, int i) { return static_cast<uint32_t>(KXGI32(args, i)); }

// The handlers from here to F_DrawPrimitiveEnd convert their arguments and forward them. None of
// them writes to result, so what a script gets back from these calls is whatever the caller had
// put there.
BUILTIN_FUNCTION(F_DrawPoint) { Draw_Point(F(args, 0), F(args, 1)); }
BUILTIN_FUNCTION(F_DrawPointColour) { Draw_PointColour(F(args, 0), F(args, 1), C(args, 2)); }
BUILTIN_FUNCTION(F_DrawLine) { Draw_Line(F(args, 0), F(args, 1), F(args, 2), F(args, 3)); }

BUILTIN_FUNCTION(F_DrawLineColour) {
    Draw_LineColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), C(args, 5));
}

BUILTIN_FUNCTION(F_DrawLineWidth) { Draw_LineWidth(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4)); }

BUILTIN_FUNCTION(F_DrawLineWidthColour) {
    Draw_LineWidthColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), C(args, 5), C(args, 6));
}

BUILTIN_FUNCTION(F_DrawArrow) { Draw_Arrow(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4)); }

BUILTIN_FUNCTION(F_DrawTriangle) {
    Draw_Triangle(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), KXGB(args, 6));
}

BUILTIN_FUNCTION(F_DrawTriangleColour) {
    Draw_TriangleColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), C(args, 6), C(args, 7),
                        C(args, 8), KXGB(args, 9));
}

BUILTIN_FUNCTION(F_DrawRectangle) { Draw_Rectangle(F(args, 0), F(args, 1), F(args, 2), F(args, 3), KXGB(args, 4)); }

BUILTIN_FUNCTION(F_DrawRectangleColour) {
    Draw_RectangleColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), C(args, 5), C(args, 6), C(args, 7),
                         KXGB(args, 8));
}

// The script gives no corner size in this form, so both corner arguments are fixed at 10. That is
// why the outline switch is argument 4 here but argument 6 in F_DrawRoundrectExt, where arguments
// 4 and 5 carry the corner sizes.
BUILTIN_FUNCTION(F_DrawRoundrect) {
    Draw_Roundrect(F(args, 0), F(args, 1), F(args, 2), F(args, 3), 10.0f, 10.0f, KXGB(args, 4));
}

BUILTIN_FUNCTION(F_DrawRoundrectColour) {
    Draw_RoundrectColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), 10.0f, 10.0f, C(args, 4), C(args, 5),
                         KXGB(args, 6));
}

BUILTIN_FUNCTION(F_DrawRoundrectExt) {
    // Any outline value above 0 draws the outline (0.5 included).
    Draw_Roundrect(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), KXGR(args, 6) > 0.0);
}

// The outline is read with KXGB here, while F_DrawRoundrectExt compares the real value with 0.
// Folding the two into one helper would have to keep both ways of reading it.
BUILTIN_FUNCTION(F_DrawRoundrectColourExt) {
    Draw_RoundrectColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), C(args, 6), C(args, 7),
                         KXGB(args, 8));
}

BUILTIN_FUNCTION(F_DrawCircle) { Draw_Circle(F(args, 0), F(args, 1), F(args, 2), KXGB(args, 3)); }

BUILTIN_FUNCTION(F_DrawCircleColour) {
    Draw_CircleColour(F(args, 0), F(args, 1), F(args, 2), C(args, 3), C(args, 4), KXGB(args, 5));
}

BUILTIN_FUNCTION(F_DrawEllipse) { Draw_Ellipse(F(args, 0), F(args, 1), F(args, 2), F(args, 3), KXGB(args, 4)); }

BUILTIN_FUNCTION(F_DrawEllipseColour) {
    Draw_EllipseColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), C(args, 5), KXGB(args, 6));
}

BUILTIN_FUNCTION(F_DrawButton) { Draw_Button(F(args, 0), F(args, 1), F(args, 2), F(args, 3), KXGB(args, 4)); }

BUILTIN_FUNCTION(F_DrawHealthbar) {
    const uint32_t minColour = C(args, 6), maxColour = C(args, 7);
    // The script passes only the two end colours, but Draw_Healthbar wants three, so the middle
    // one is merged halfway between them. Argument 5 is a separate colour and takes no part in the
    // merge.
    const uint32_t midColour = Colour_Merge(minColour, maxColour, 0.5f);
    Draw_Healthbar(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), C(args, 5), minColour, midColour,
                   maxColour, KXGI32(args, 8), KXGB(args, 9), KXGB(args, 10));
}

BUILTIN_FUNCTION(F_DrawPrimitiveBegin) { Draw_PrimitiveBegin(KXGI32(args, 0), nullptr, nullptr); }
// Starts a primitive in one of three ways: untextured, with a whole texture, or with a page entry
// whose crop is passed along as a map. Resolving the value comes first because ref is only
// meaningful once Texture_Resolve has succeeded.
BUILTIN_FUNCTION(F_DrawPrimitiveBeginTexture) {
    const int32_t kind = KXGI32(args, 0);
    // Kept at 64 bits because the value may be a pointer-kind handle as well as a plain number;
    // narrowing it before Texture_Resolve could turn one value into another.
    const auto value = static_cast<int64_t>(KXGPtrOrInt(args, 1));
    TextureRef ref;
    if (!Texture_Resolve(value, &ref)) {
        // -1 (or below) is no texture; any other value that names no live
        // texture or page entry is refused.
        if (value >= 0) {
            // Leaves without calling Draw_PrimitiveBegin, so a refused value starts no primitive
            // at all, unlike a negative one, which starts an untextured primitive.
            Error_ReportRuntime("Illegal texture supplied.", true);
            return;
        }
        Draw_PrimitiveBegin(kind, nullptr, nullptr);
        return;
    }
    GR_Texture* texture = Texture_GetGRTexture(ref.textureId);
    // Two cases share this exit. A texture that is not a page entry needs no map, as its uv
    // already spans the whole image. A value whose GR_Texture is null passes that null on, which
    // is the same call as for an untextured primitive.
    if (ref.page == nullptr || texture == nullptr) {
        Draw_PrimitiveBegin(kind, texture, nullptr);
        return;
    }
    // The script's uv in 0..1 spans the entry's crop on its page.
    PrimitivePageMap map;
    // For example, an entry at x 256 with a crop 128 wide on a page 1024 wide gives sourceX 256,
    // cropWidth 128 and textureWidth 1024. A script u of 0.5 then means texel 256 + 64 = 320,
    // which is 0.3125 of the page.
    map.sourceX = ref.page->x;
    map.sourceY = ref.page->y;
    map.cropWidth = ref.page->cropWidth;
    map.cropHeight = ref.page->cropHeight;
    // The page size is taken from the GR_Texture itself, which is known to be non-null here
    // because the test above has already returned otherwise.
    map.textureWidth = static_cast<float>(texture->width);
    map.textureHeight = static_cast<float>(texture->height);
    // The map is a local of this handler, so the pointer is good only for the duration of this
    // call.
    Draw_PrimitiveBegin(kind, texture, &map);
}

BUILTIN_FUNCTION(F_DrawVertexTexture) { Draw_VertexTexture(F(args, 0), F(args, 1), F(args, 2), F(args, 3)); }

BUILTIN_FUNCTION(F_DrawVertexTextureColour) {
    // The last argument is passed on as a double through KXGR, unlike the coordinates, which are
    // narrowed to float by F. F_DrawVertexColour does the same with its argument 3.
    Draw_VertexTextureColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), KXGR(args, 5));
}

BUILTIN_FUNCTION(F_DrawVertex) { Draw_Vertex(F(args, 0), F(args, 1)); }
BUILTIN_FUNCTION(F_DrawVertexColour) { Draw_VertexColour(F(args, 0), F(args, 1), C(args, 2), KXGR(args, 3)); }
BUILTIN_FUNCTION(F_DrawPrimitiveEnd) { Draw_PrimitiveEnd(); }

// The number in WithArguments has to be one more than the highest index the handler reads:
// F_DrawHealthbar reads up to index 10, so it has 11. The color and colour spellings are separate
// names for one handler, so a change to either entry belongs in both. draw_primitive_end reads no
// arguments and is listed without the wrapper.
constexpr BuiltinTableEntry kPrimitiveHandlers[] = {
    {"draw_point", WithArguments<F_DrawPoint, 2>, 2},
    {"draw_line", WithArguments<F_DrawLine, 4>, 4},
    {"draw_line_width", WithArguments<F_DrawLineWidth, 5>, 5},
    {"draw_rectangle", WithArguments<F_DrawRectangle, 5>, 5},
    {"draw_roundrect", WithArguments<F_DrawRoundrect, 5>, 5},
    {"draw_roundrect_ext", WithArguments<F_DrawRoundrectExt, 7>, 7},
    {"draw_triangle", WithArguments<F_DrawTriangle, 7>, 7},
    {"draw_circle", WithArguments<F_DrawCircle, 4>, 4},
    {"draw_ellipse", WithArguments<F_DrawEllipse, 5>, 5},
    {"draw_arrow", WithArguments<F_DrawArrow, 5>, 5},
    {"draw_button", WithArguments<F_DrawButton, 5>, 5},
    {"draw_healthbar", WithArguments<F_DrawHealthbar, 11>, 11},
    {"draw_point_color", WithArguments<F_DrawPointColour, 3>, 3},
    {"draw_point_colour", WithArguments<F_DrawPointColour, 3>, 3},
    {"draw_line_color", WithArguments<F_DrawLineColour, 6>, 6},
    {"draw_line_colour", WithArguments<F_DrawLineColour, 6>, 6},
    {"draw_line_width_color", WithArguments<F_DrawLineWidthColour, 7>, 7},
    {"draw_line_width_colour", WithArguments<F_DrawLineWidthColour, 7>, 7},
    {"draw_rectangle_color", WithArguments<F_DrawRectangleColour, 9>, 9},
    {"draw_rectangle_colour", WithArguments<F_DrawRectangleColour, 9>, 9},
    {"draw_roundrect_color", WithArguments<F_DrawRoundrectColour, 7>, 7},
    {"draw_roundrect_colour", WithArguments<F_DrawRoundrectColour, 7>, 7},
    {"draw_roundrect_color_ext", WithArguments<F_DrawRoundrectColourExt, 9>, 9},
    {"draw_roundrect_colour_ext", WithArguments<F_DrawRoundrectColourExt, 9>, 9},
    {"draw_triangle_color", WithArguments<F_DrawTriangleColour, 10>, 10},
    {"draw_triangle_colour", WithArguments<F_DrawTriangleColour, 10>, 10},
    {"draw_circle_color", WithArguments<F_DrawCircleColour, 6>, 6},
    {"draw_circle_colour", WithArguments<F_DrawCircleColour, 6>, 6},
    {"draw_ellipse_color", WithArguments<F_DrawEllipseColour, 7>, 7},
    {"draw_ellipse_colour", WithArguments<F_DrawEllipseColour, 7>, 7},
    {"draw_primitive_begin", WithArguments<F_DrawPrimitiveBegin, 1>, 1},
    {"draw_primitive_begin_texture", WithArguments<F_DrawPrimitiveBeginTexture, 2>, 2},
    {"draw_primitive_end", F_DrawPrimitiveEnd, 0},
    {"draw_vertex", WithArguments<F_DrawVertex, 2>, 2},
    {"draw_vertex_color", WithArguments<F_DrawVertexColour, 4>, 4},
    {"draw_vertex_colour", WithArguments<F_DrawVertexColour, 4>, 4},
    {"draw_vertex_texture", WithArguments<F_DrawVertexTexture, 4>, 4},
    {"draw_vertex_texture_color", WithArguments<F_DrawVertexTextureColour, 6>, 6},
    {"draw_vertex_texture_colour", WithArguments<F_DrawVertexTextureColour, 6>, 6},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run and the caller owns
// nothing.
std::span<const BuiltinTableEntry> GraphicHandlers_Primitive() { return kPrimitiveHandlers; }
