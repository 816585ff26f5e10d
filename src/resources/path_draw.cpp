// A path is drawn by sampling its curve every four pixels of its length; a
// closed path takes one sample more so that the strip returns to its start.
#include "resources/path_draw.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "graphics/graphics.h"
#include "graphics/vertex_batch.h"
#include "resources/path.h"
#include "values/getters.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

struct StripVertex {
    float x, y, z;
    uint32_t colour;
};

// Puts samples first .. first + count - 1, sample k at fraction k / divisions.
bool PutSamples(const CPath& path, int32_t first, int32_t count, int32_t divisions, float dx, float dy) {
    auto* v = static_cast<StripVertex*>(GR_Batch_AllocVerts(kPrimLineStrip, nullptr, 16, count));
    if (v == nullptr) return false;
    const float z = Graphics_GetDrawDepth();
    const uint32_t colour = Draw_GetColour();
    for (int32_t i = 0; i < count; ++i) {
        const float p = static_cast<float>(first + i) / static_cast<float>(divisions);
        float x = 0, y = 0, speed = 0;
        path.GetPosition(p, &x, &y, &speed);
        v[i] = {x + dx, y + dy, z, colour};
    }
    return true;
}

BUILTIN_FUNCTION(F_DrawPath) {
    if (argc < 4) return;
    const int32_t index = KXGI32(args, 0);
    const float x = KXGF(args, 1);
    const float y = KXGF(args, 2);
    const bool absolute = KXGB(args, 3);
    const CPath* path = Path_Data(index);
    if (path == nullptr) {
        Error_ReportRuntime("Trying to drawn non-existing path.", false);
        return;
    }
    Path_Draw(*path, x, y, absolute);
}

constexpr BuiltinTableEntry kHandlers[] = {
    {"draw_path", F_DrawPath, 4},
};

}  // namespace

void Path_Draw(const CPath& path, float x, float y, bool absolute) {
    float dx = x, dy = y;
    if (!absolute) {
        float sx = 0, sy = 0, speed = 0;
        path.GetPosition(0.0f, &sx, &sy, &speed);
        dx = x - sx;
        dy = y - sy;
    }
    // Lengths beyond the int range are held at its top rather than wrapped.
    const double quarter = static_cast<double>(path.GetLength()) * 0.25;
    if (!(quarter >= 1.0)) return;
    const auto divisions = static_cast<int32_t>(std::min(quarter, static_cast<double>(INT32_MAX - 1)));
    const int32_t samples = path.GetClosed() ? divisions + 1 : divisions;
    // A strip never shares the batch, so each piece is one draw; the next
    // piece starts again at the last sample so that no segment is lost.
    const int32_t piece = GR_Batch_GetMaxVerts();
    int32_t first = 0;
    for (;;) {
        const int32_t count = std::min(piece, samples - first);
        if (!PutSamples(path, first, count, divisions, dx, dy)) return;
        if (first + count >= samples) break;
        first += count - 1;
    }
}

std::span<const BuiltinTableEntry> PathDraw_GraphicHandlers() { return kHandlers; }
