// Where a tiled background repeats over a view.
#include "world/layer_draw.h"

#include <gtest/gtest.h>

namespace {

struct SpanCase {
    float origin, size;
    bool tiled;
    float viewStart, viewSize;
    float first;
    int32_t count;
};

TEST(LayerDraw, TileSpansCoverTheView) {
    const SpanCase cases[] = {
        {5, 8, false, 0, 64, 5, 1},         // untiled: just its position
        {5, 8, true, 0, 64, -3, 9},         // starts one step before the view
        {0, 8, true, 0, 64, 0, 9},          // aligned with the view's start
        {-20, 8, true, 0, 64, -4, 9},       // placed left of the view
        {100, 10, true, 30, 20, 30, 3},     // placed right of the view
        {5, -8, true, 0, 64, -3, 10},       // mirrored: one more at the far end
        {0, 0, true, 0, 64, 0, 0},          // no size: nothing
        {0, 0.001f, true, 0, 64000, 0, 0},  // past what a frame can show
        {0, 8, true, 0, 0, 0, 0},           // empty view
    };
    for (const SpanCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.origin << " " << c.size << " " << c.tiled);
        const TileSpan span = Layers_TileSpan(c.origin, c.size, c.tiled, c.viewStart, c.viewSize);
        EXPECT_EQ(span.count, c.count);
        if (c.count > 0) {
            EXPECT_FLOAT_EQ(span.first, c.first);
        }
        if (c.tiled && span.count > 0) {
            const float step = c.size < 0 ? -c.size : c.size;
            EXPECT_LE(span.first, c.viewStart);
            EXPECT_GE(span.first + static_cast<float>(span.count) * step, c.viewStart + c.viewSize);
        }
    }
}

}  // namespace
