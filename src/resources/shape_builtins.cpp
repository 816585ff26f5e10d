// The graphics-family built-ins of vector shapes: draw_shape,
// draw_shape_string and collision_shape.
#include "resources/shape_builtins.h"

#include "resources/sprite.h"
#include "resources/vector_draw.h"
#include "values/getters.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

// Calls may pass fewer arguments than the full form: the missing ones
// take these values.
float ArgF(int argc, const KXValue* args, int i, float absent) { return i < argc ? KXGF(args, i) : absent; }
int32_t ArgI(int argc, const KXValue* args, int i, int32_t absent) { return i < argc ? KXGI32(args, i) : absent; }
uint32_t ArgU(int argc, const KXValue* args, int i, uint32_t absent) { return i < argc ? KXGU32(args, i) : absent; }

// (sprite, shape id, depth, clip depth, x, y, xscale, yscale, angle,
// colour 1, colour 2, alpha).
BUILTIN_FUNCTION(F_DrawShape) {
    Draw_Shape(ArgI(argc, args, 0, -1), ArgI(argc, args, 1, 0), ArgI(argc, args, 2, 0), ArgI(argc, args, 3, 0),
               ArgF(argc, args, 4, 0), ArgF(argc, args, 5, 0), ArgF(argc, args, 6, 1), ArgF(argc, args, 7, 1),
               ArgF(argc, args, 8, 0), ArgU(argc, args, 9, 0xFFFFFF), ArgU(argc, args, 10, 0), ArgF(argc, args, 11, 1));
}

// Shape strings draw nothing: the call is accepted and ignored.
BUILTIN_FUNCTION(F_DrawShapeString) {}

// (sprite, shape id, x, y, angle, xscale, yscale, point x, point y).
BUILTIN_FUNCTION(F_CollisionShape) {
    const CSprite* s = argc > 0 ? Sprite_Data(KXGI32(args, 0)) : nullptr;
    if (!s) {
        Error_ReportRuntime("Trying to draw non-existing sprite.", false);
        SetResultBool(result, false);
        return;
    }
    const bool hit = s->CollisionShape(ArgI(argc, args, 1, 0), ArgF(argc, args, 2, 0), ArgF(argc, args, 3, 0),
                                       ArgF(argc, args, 4, 0), ArgF(argc, args, 5, 1), ArgF(argc, args, 6, 1),
                                       ArgF(argc, args, 7, 0), ArgF(argc, args, 8, 0));
    SetResultBool(result, hit);
}

constexpr BuiltinTableEntry kShapeHandlers[] = {
    {"collision_shape", F_CollisionShape, 9},
    {"draw_shape", F_DrawShape, 11},
    {"draw_shape_string", F_DrawShapeString, 10},
};

}  // namespace

std::span<const BuiltinTableEntry> Shape_GraphicHandlers() { return kShapeHandlers; }
