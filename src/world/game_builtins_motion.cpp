// The game built-ins for random moves, motion, distances, instance copies
// and the geometric predicates.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/random.h"
#include "resources/event.h"
#include "resources/object.h"
#include "resources/room.h"
#include "values/getters.h"
#include "vm/builtin_result.h"
#include "world/collision_tree.h"
#include "world/game_builtins_internal.h"
#include "world/instance_commands.h"
#include "world/layer.h"
#include "world/run.h"
#include "world/world_internal.h"

namespace {

// Distance and placement code here reads i_bbox directly, so this has to run first; otherwise a
// moved instance would be measured at its old place. The box is recomputed only while the dirty
// flag is set, which keeps repeated calls cheap.
void Refresh(CInstance* inst) {
    if (inst->m_instFlags & INSTANCE_BBOX_DIRTY) inst->ComputeBoundingBox(true);
}

// The frame count is only an out parameter the call demands; the yes or no answer is what decides
// whether the box may be used.
bool HasCollisionShape(const CInstance* inst) {
    int32_t frames = 0;
    return inst->CollisionSpriteFrames(&frames);
}

// A draw in [start, start + length); a range of no length (an instance box
// as wide as the room or wider) gives its start.
float Draw(int32_t start, int32_t length) {
    if (length <= 0) return static_cast<float>(start);
    return static_cast<float>(start + static_cast<int32_t>(Random_Int(length)));
}

}  // namespace

void Instance_MoveRandom(CInstance* self, float hsnap, float vsnap, const MoveRandomRule& rule) {
    if (!self || !Run_Room) return;
    const float w = static_cast<float>(Run_Room->fields.width), h = static_cast<float>(Run_Room->fields.height);
    int32_t x0 = 0, x1 = static_cast<int32_t>(w), y0 = 0, y1 = static_cast<int32_t>(h);
    if (HasCollisionShape(self)) {
        Refresh(self);
        const int32_t* b = self->i_bbox;
        // The box edges become offsets from the origin, giving the range of positions that keep
        // the whole box in the room. With a room 640 wide, x at 100 and a box from 84 to 115, x0
        // is 16 and x1 is 625. The highest draw, 624, then puts the right edge at 639.
        x0 = static_cast<int32_t>(std::nearbyint(self->i_x - static_cast<float>(b[0])));
        x1 = static_cast<int32_t>(std::nearbyint(w + self->i_x - static_cast<float>(b[2])));
        y0 = static_cast<int32_t>(std::nearbyint(self->i_y - static_cast<float>(b[1])));
        y1 = static_cast<int32_t>(std::nearbyint(h + self->i_y - static_cast<float>(b[3])));
    }
    auto snapped = [&rule](float v, float snap) {
        // A snap of zero or less leaves the drawn value alone and also keeps the divisions below
        // away from zero.
        if (!(snap > 0)) return v;
        if (!rule.integerSnap) return std::floor(v / snap) * snap;
        // Whole-number snapping drops the fraction of the snap as well. For v = 75 and snap = 16.5
        // both ways find cell 4, but this one gives 4 * 16 = 64 where real arithmetic gives 66.
        const auto cells = static_cast<int32_t>(std::floor(v / snap));
        return static_cast<float>(cells * static_cast<int32_t>(snap));
    };
    for (int attempt = 0; attempt < rule.attempts; ++attempt) {
        // x is drawn before y in a statement of its own, which fixes the order in which random
        // numbers are consumed. An axis without any range consumes none.
        const float x = snapped(Draw(x0, x1 - x0), hsnap);
        const float y = snapped(Draw(y0, y1 - y0), vsnap);
        // The place is tested before self is moved, so failed attempts leave no trace on the
        // instance.
        if (Command_PlaceFree(self, x, y)) {
            self->SetPosition(x, y);
            return;
        }
    }
}

GAME_HANDLER(F_MoveRandom) {
    (void)result;
    (void)other;
    (void)argc;
    Instance_MoveRandom(self, KXGF(args, 0), KXGF(args, 1), MoveRandomRule{100, false});
}

GAME_HANDLER(F_MotionSet) {
    (void)result;
    (void)other;
    (void)argc;
    const float direction = KXGF(args, 0), speed = KXGF(args, 1);
    if (!self) return;
    self->SetDirection(direction);
    self->SetSpeed(speed);
}

GAME_HANDLER(F_MotionAdd) {
    (void)result;
    (void)other;
    (void)argc;
    const float direction = KXGF(args, 0), speed = KXGF(args, 1);
    if (self) self->AddMotion(direction, speed);
}

GAME_HANDLER(F_DistanceToPoint) {
    (void)other;
    (void)argc;
    const float x = KXGF(args, 0), y = KXGF(args, 1);
    // Without an instance the result is left as the caller prepared it, unlike distance_to_object,
    // which still answers with its starting value.
    if (!self) return;
    Refresh(self);
    const int32_t* b = self->i_bbox;
    // Each axis gives the signed gap to the nearer edge, or 0 between the edges; squaring removes
    // the sign. For a box from 10 to 20 on both axes and the point (23, 6), dx is 3 and dy is -4,
    // so the distance is 5.
    const float dx = b[0] > x ? x - b[0] : (x > b[2] ? x - b[2] : 0);
    const float dy = b[1] > y ? y - b[1] : (y > b[3] ? y - b[3] : 0);
    SetResultReal(result, std::sqrt(dx * dx + dy * dy));
}

GAME_HANDLER(F_DistanceToObject) {
    (void)argc;
    const int32_t target = KXGI32(args, 0);
    // This is both the upper limit and the answer when there is no self or no other live target;
    // larger distances never replace it.
    float best = 1000000.0f;
    if (self) {
        Refresh(self);
        CInstanceIterator it;
        it.Init(target, self, other, false);
        for (CInstance* inst; (inst = it.Next()) != nullptr; it.Advance()) {
            // Self may match its own target and would then always win with distance 0, so it is
            // passed over.
            if (!inst->IsLive() || inst == self) continue;
            Refresh(inst);
            const int32_t* a = self->i_bbox;
            const int32_t* b = inst->i_bbox;
            // A positive gap means the target lies to the right; otherwise its right edge is tried
            // against self's left, and overlap gives 0. With self from 10 to 20, a target from 30
            // to 40 gives 10 and one from 0 to 5 gives -5. The vertical axis works the same way.
            float dx = static_cast<float>(b[0] - a[2]);
            if (dx <= 0) dx = b[2] - a[0] < 0 ? static_cast<float>(b[2] - a[0]) : 0.0f;
            float dy = static_cast<float>(b[1] - a[3]);
            if (dy <= 0) dy = b[3] - a[1] < 0 ? static_cast<float>(b[3] - a[1]) : 0.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d <= best) best = d;
        }
    }
    SetResultReal(result, best);
}

GAME_HANDLER(F_InstanceCopy) {
    (void)other;
    (void)argc;
    const bool events = KXGB(args, 0);
    if (!self || !Run_Room) return;
    auto* copy = new CInstance(self->i_x, self->i_y, Room_NextInstanceId(), self->i_objindex, false);
    // The fresh id is kept aside and written back after CopyFrom, so the copy cannot end up
    // sharing the original's id.
    const int32_t id = copy->i_id;
    copy->CopyFrom(self, true);
    copy->i_id = id;
    // The copy is not on a layer yet, whatever the original's flags say, so the bit is cleared
    // before the layer code is asked to add it.
    copy->m_instFlags &= ~INSTANCE_ON_LAYER;
    Run_Room->AddCopiedInstance(copy);
    // The copy keeps the original's layer id, which puts it on that layer.
    Layers_AddInstanceAuto(Run_Room, copy);
    CollisionTree_AddInstance(copy);
    // The copy is handed to the room, its layer and the collision tree before any event runs, so
    // scripts in those events work with a registered instance. It is both self and other there,
    // and the created flag is set only after both events have been performed.
    if (events) {
        Event_Perform(copy, copy, EV_PRECREATE, 0);
        Event_Perform(copy, copy, EV_CREATE, 0);
        copy->m_instFlags |= INSTANCE_CREATED;
    }
    SetResultReal(result, id);
}

// --- geometric predicates ------------------------------------------------------------------

bool PointInTriangle(float px, float py, float x1, float y1, float x2, float y2, float x3, float y3) {
    // u is the weight of the third vertex and w that of the second, both measured from the first.
    // For (0,0), (10,0), (0,10) and the point (2,3), u is 0.3 and w is 0.2, so it is inside; (5,5)
    // gives a sum of 1 and is outside.
    const float cx = x3 - x1, cy = y3 - y1, bx = x2 - x1, by = y2 - y1, qx = px - x1, qy = py - y1;
    const float cc = cx * cx + cy * cy, cb = cx * bx + cy * by, cp = cx * qx + cy * qy;
    const float bb = bx * bx + by * by, bp = bx * qx + by * qy;
    // The divisor does not depend on the winding order. It is 0 for corners on one line such as
    // (0,0), (1,0), (2,0); the weights then become NaN, every comparison fails and the point
    // counts as outside.
    const float inv = 1.0f / (cc * bb - cb * cb);
    const float u = (bb * cp - cb * bp) * inv;
    const float w = (cc * bp - cb * cp) * inv;
    return u >= 0 && w >= 0 && u + w < 1;
}

GAME_HANDLER(F_PointInRectangle) {
    (void)self;
    (void)other;
    (void)argc;
    const float px = KXGF(args, 0), py = KXGF(args, 1), x1 = KXGF(args, 2), y1 = KXGF(args, 3);
    const float x2 = KXGF(args, 4), y2 = KXGF(args, 5);
    // All four edges belong to the rectangle. The corners are not sorted here, so the caller must
    // give the smaller coordinates first or no point matches.
    SetResultReal(result, px >= x1 && px <= x2 && py >= y1 && py <= y2 ? 1 : 0);
}

GAME_HANDLER(F_PointInTriangle) {
    (void)self;
    (void)other;
    (void)argc;
    float v[8];
    for (int i = 0; i < 8; ++i) v[i] = KXGF(args, i);
    SetResultReal(result, PointInTriangle(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]) ? 1 : 0);
}

GAME_HANDLER(F_PointInCircle) {
    (void)self;
    (void)other;
    (void)argc;
    const float px = KXGF(args, 0), py = KXGF(args, 1), cx = KXGF(args, 2), cy = KXGF(args, 3);
    const float r = KXGF(args, 4);
    const float dx = px - cx, dy = py - cy;
    SetResultReal(result, std::sqrt(dx * dx + dy * dy) <= r ? 1 : 0);
}

GAME_HANDLER(F_RectangleInRectangle) {
    (void)self;
    (void)other;
    (void)argc;
    float v[8];
    for (int i = 0; i < 8; ++i) v[i] = KXGF(args, i);
    // Both rectangles are sorted first, so any two opposite corners may be given.
    const float sl = std::min(v[0], v[2]), sr = std::max(v[0], v[2]), st = std::min(v[1], v[3]),
                sb = std::max(v[1], v[3]);
    const float dl = std::min(v[4], v[6]), dr = std::max(v[4], v[6]), dt = std::min(v[5], v[7]),
                db = std::max(v[5], v[7]);
    int kind = 0;
    // 1 means the first rectangle lies within the second, shared edges included; 2 means they
    // merely overlap or touch, which includes the second lying inside the first. 0 to 10 beside 10
    // to 20 gives 2.
    if (sl >= dl && sr <= dr && st >= dt && sb <= db)
        kind = 1;
    else if (sl <= dr && dl <= sr && st <= db && dt <= sb)
        kind = 2;
    SetResultReal(result, kind);
}

GAME_HANDLER(F_RectangleInTriangle) {
    (void)self;
    (void)other;
    (void)argc;
    float v[10];
    for (int i = 0; i < 10; ++i) v[i] = KXGF(args, i);
    const float corners[4][2] = {{v[0], v[1]}, {v[2], v[1]}, {v[2], v[3]}, {v[0], v[3]}};
    const float tri[3][2] = {{v[4], v[5]}, {v[6], v[7]}, {v[8], v[9]}};
    int inside = 0;
    for (const auto& c : corners)
        if (PointInTriangle(c[0], c[1], tri[0][0], tri[0][1], tri[1][0], tri[1][1], tri[2][0], tri[2][1])) ++inside;
    // A triangle is convex, so four inside corners prove the whole rectangle is inside. A corner
    // on the edge opposite the first vertex does not count, which turns the answer into 2.
    if (inside == 4) {
        SetResultReal(result, 1);
        return;
    }
    if (inside > 0) {
        SetResultReal(result, 2);
        return;
    }
    // Separating axes: the two box axes and the triangle's edge normals;
    // touching projections count as separated.
    float axes[5][2] = {{1, 0}, {0, 1}};
    // The normals are not scaled to length 1, since both shapes are projected on the same axis and
    // only the order of the values matters.
    for (int i = 0; i < 3; ++i) {
        const float ex = tri[(i + 1) % 3][0] - tri[i][0], ey = tri[(i + 1) % 3][1] - tri[i][1];
        axes[2 + i][0] = -ey;
        axes[2 + i][1] = ex;
    }
    for (const auto& axis : axes) {
        float rmin = FLT_MAX, rmax = -FLT_MAX, tmin = FLT_MAX, tmax = -FLT_MAX;
        for (const auto& c : corners) {
            const float d = c[0] * axis[0] + c[1] * axis[1];
            rmin = std::min(rmin, d);
            rmax = std::max(rmax, d);
        }
        for (const auto& t : tri) {
            const float d = t[0] * axis[0] + t[1] * axis[1];
            tmin = std::min(tmin, d);
            tmax = std::max(tmax, d);
        }
        if (rmax <= tmin || tmax <= rmin) {
            SetResultReal(result, 0);
            return;
        }
    }
    // Two convex shapes that no axis separates must overlap. This catches cases without a
    // rectangle corner inside, such as a triangle lying wholly within the rectangle.
    SetResultReal(result, 2);
}

GAME_HANDLER(F_RectangleInCircle) {
    (void)self;
    (void)other;
    (void)argc;
    const float x1 = KXGF(args, 0), y1 = KXGF(args, 1), x2 = KXGF(args, 2), y2 = KXGF(args, 3);
    const float cx = KXGF(args, 4), cy = KXGF(args, 5), r = KXGF(args, 6);
    // Clamping the centre to the rectangle gives its nearest point, provided x1 <= x2 and y1 <=
    // y2. For 0,0 to 10,10 with centre (15,5) and radius 5 that is (10,5), exactly on the circle,
    // which counts as touching.
    const float nx = std::min(x2, std::max(x1, cx)), ny = std::min(y2, std::max(y1, cy));
    auto within = [&](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
    if (!within(nx, ny)) {
        SetResultReal(result, 0);
        return;
    }
    // A circle is convex, so four corners within it put the whole rectangle within it. A circle
    // lying inside the rectangle therefore gives 2.
    SetResultReal(result, within(x1, y1) && within(x2, y1) && within(x2, y2) && within(x1, y2) ? 1 : 2);
}
