// The game built-ins over the instance commands: placement, contact and
// bounce movement, collision and position queries and instance search.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ds/ds_helpers.h"
#include "ds/ds_structures.h"
#include "resources/object.h"
#include "resources/room.h"
#include "values/getters.h"
#include "vm/builtin_result.h"
#include "world/collision_tree.h"
#include "world/game_builtins_internal.h"
#include "world/instance_commands.h"
#include "world/run.h"
#include "world/world_internal.h"

namespace {

// A double because results are written as reals. ResolveTarget works in int32_t and spells out the
// same -4.
constexpr double kNoone = -4;

// Writes the id as a number even in games with the object model, unlike SetCreatedOrFoundInstance;
// the id is widened to double to share a type with kNoone.
void SetInstance(KXValue* result, const CInstance* inst) { SetResultReal(result, inst ? inst->i_id : kNoone); }

// Self (-1) and other (-2) become their ids; a missing one is noone (-4).
int32_t ResolveTarget(int32_t target, const CInstance* self, const CInstance* other) {
    // With no other instance, a target of -2 becomes -4, so the query looks for noone instead of
    // following a null pointer. Object indexes, instance ids and the remaining special values,
    // such as -3, pass through unchanged.
    if (target == -1) return self ? self->i_id : -4;
    if (target == -2) return other ? other->i_id : -4;
    return target;
}

// Reads argument i as a target and resolves it. The index depends on the shape: 2 after a point, 3
// after a circle, 4 after two corners.
int32_t Target(const KXValue* args, int i, const CInstance* self, const CInstance* other) {
    return ResolveTarget(KXGI32(args, i), self, other);
}

// Appends the hits to the caller's list as ids, sorted by squared distance
// from (rx, ry) when ordered, and gives their number.
void FinishList(KXValue* result, int32_t listId, std::vector<CInstance*>& hits, bool ordered, float rx, float ry) {
    // Distances are left squared, which gives the same order without a square root. They run from
    // the reference point to the instance's own position, not to its bounding box: from (0, 0), an
    // instance at (3, 4) scores 25 and comes before one at (6, 0) with 36. Instances at equal
    // distances may end up in either order, since std::sort is not stable.
    if (ordered) {
        auto distance = [&](const CInstance* c) {
            const float dx = c->i_x - rx, dy = c->i_y - ry;
            return dx * dx + dy * dy;
        };
        std::sort(hits.begin(), hits.end(),
                  [&](const CInstance* a, const CInstance* b) { return distance(a) < distance(b); });
    }
    // The list is not cleared first: with two entries in it and three hits it ends with five,
    // while the result is 3.
    for (const CInstance* c : hits) DSList_AddReal(listId, c->i_id);
    SetResultReal(result, static_cast<double>(hits.size()));
}

// The list built-ins ask this before running their query. With an unknown list they return without
// searching and without writing the result.
bool ListExists(int32_t listId) { return DSList_Get(listId) != nullptr; }

// Shared by move_contact_solid and move_contact_all, which differ only in the last flag; without
// an instance nothing moves.
void Contact(CInstance* self, float direction, float distance, bool all) {
    if (self) Command_MoveContact(self, direction, distance, all);
}

}  // namespace

GAME_HANDLER(F_PlaceFree) {
    (void)other;
    (void)argc;
    // The placement tests need an instance to test with. Without one the result is left as it was
    // handed in, neither 0 nor 1.
    if (!self) return;
    const float x = KXGF(args, 0), y = KXGF(args, 1);
    SetResultReal(result, Command_PlaceFree(self, x, y) ? 1 : 0);
}

GAME_HANDLER(F_PlaceEmpty) {
    (void)other;
    (void)argc;
    if (!self) return;
    const float x = KXGF(args, 0), y = KXGF(args, 1);
    SetResultReal(result, Command_PlaceEmpty(self, x, y) ? 1 : 0);
}

GAME_HANDLER(F_PlaceMeeting) {
    (void)argc;
    if (!self) return;
    const float x = KXGF(args, 0), y = KXGF(args, 1);
    const int32_t target = Target(args, 2, self, other);
    // A target that resolved to noone gives 0 without running the command.
    SetResultReal(result, target != -4 && Command_PlaceMeeting(self, target, x, y) ? 1 : 0);
}

GAME_HANDLER(F_PlaceSnapped) {
    (void)other;
    (void)argc;
    if (!self) return;
    const float hsnap = KXGF(args, 0), vsnap = KXGF(args, 1);
    // A coordinate is snapped when it lies within 0.001 of a multiple of the grid size, which
    // absorbs float rounding. With a size of 16, 48 is snapped; 50 divides to 3.125, rounds to 3
    // and is 2 away from 48, so it is not. A size of zero or less counts as snapped on that axis
    // and also keeps the division from running.
    auto snapped = [](float v, float snap) {
        return snap <= 0 || std::fabs(v - std::nearbyint(v / snap) * snap) < 0.001f;
    };
    SetResultReal(result, snapped(self->i_x, hsnap) && snapped(self->i_y, vsnap) ? 1 : 0);
}

GAME_HANDLER(F_MoveSnap) {
    (void)result;
    (void)other;
    (void)argc;
    if (self) Command_MoveSnap(self, KXGF(args, 0), KXGF(args, 1));
}

GAME_HANDLER(F_MoveTowardsPoint) {
    (void)result;
    (void)other;
    (void)argc;
    if (self) Command_MoveTowardsPoint(self, KXGF(args, 0), KXGF(args, 1), KXGF(args, 2));
}

GAME_HANDLER(F_MoveContact) {
    (void)result;
    (void)other;
    (void)argc;
    if (!self) return;
    const float direction = KXGF(args, 0);
    // The position the instance stands on decides the command: when it is not free, the move goes
    // outward, otherwise up to contact. The script gives only a direction, so both commands
    // receive -1 as the distance.
    if (!Command_PlaceFree(self, self->i_x, self->i_y))
        Command_MoveOutside(self, direction, -1, false);
    else
        Command_MoveContact(self, direction, -1, false);
}

GAME_HANDLER(F_MoveContactSolid) {
    (void)result;
    (void)other;
    (void)argc;
    Contact(self, KXGF(args, 0), KXGF(args, 1), false);
}

GAME_HANDLER(F_MoveContactAll) {
    (void)result;
    (void)other;
    (void)argc;
    Contact(self, KXGF(args, 0), KXGF(args, 1), true);
}

GAME_HANDLER(F_MoveOutsideSolid) {
    (void)result;
    (void)other;
    (void)argc;
    if (self) Command_MoveOutside(self, KXGF(args, 0), KXGF(args, 1), false);
}

GAME_HANDLER(F_MoveOutsideAll) {
    (void)result;
    (void)other;
    (void)argc;
    if (self) Command_MoveOutside(self, KXGF(args, 0), KXGF(args, 1), true);
}

// Registered under two names, move_bounce and move_bounce_solid, so a change here affects both.
GAME_HANDLER(F_MoveBounce) {
    (void)result;
    (void)other;
    (void)argc;
    if (self) Command_Bounce(self, KXGB(args, 0), false);
}

GAME_HANDLER(F_MoveBounceAll) {
    (void)result;
    (void)other;
    (void)argc;
    if (self) Command_Bounce(self, KXGB(args, 0), true);
}

GAME_HANDLER(F_MoveWrap) {
    (void)result;
    (void)other;
    (void)argc;
    // Wrapping needs the room's size, so it does nothing without a current room.
    if (!self || !Run_Room) return;
    const bool horizontal = KXGB(args, 0), vertical = KXGB(args, 1);
    const float m = KXGF(args, 2);
    const float w = static_cast<float>(Run_Room->fields.width), h = static_cast<float>(Run_Room->fields.height);
    if (horizontal) {
        // With a width of 640 and a margin of 16, x = -20 moves to 652 and x = 660 moves to -12.
        // The second test sees the position the first may have set, but cannot undo it: anything
        // below -m lands below w + m. One call shifts by one span at most, so an instance far
        // outside may still be outside afterwards.
        if (self->i_x < -m) self->SetPosition(self->i_x + w + 2 * m, self->i_y);
        if (self->i_x > w + m) self->SetPosition(self->i_x - w - 2 * m, self->i_y);
    }
    if (vertical) {
        if (self->i_y < -m) self->SetPosition(self->i_x, self->i_y + h + 2 * m);
        if (self->i_y > h + m) self->SetPosition(self->i_x, self->i_y - h - 2 * m);
    }
}

// --- collision queries ------------------------------------------------------------------

GAME_HANDLER(F_CollisionPoint) {
    (void)argc;
    const float x = KXGF(args, 0), y = KXGF(args, 1);
    const int32_t target = Target(args, 2, self, other);
    const bool precise = KXGB(args, 3), notMe = KXGB(args, 4);
    // A null list asks the command for a single instance; the list form passes a vector and uses
    // what is collected there.
    SetInstance(result, Command_CollisionPoint(self, x, y, target, precise, notMe, nullptr));
}

GAME_HANDLER(F_CollisionPointList) {
    (void)argc;
    const float x = KXGF(args, 0), y = KXGF(args, 1);
    const int32_t target = Target(args, 2, self, other);
    const bool precise = KXGB(args, 3), notMe = KXGB(args, 4);
    const int32_t list = KXGI32(args, 5);
    const bool ordered = KXGB(args, 6);
    if (!ListExists(list)) return;
    std::vector<CInstance*> hits;
    Command_CollisionPoint(self, x, y, target, precise, notMe, &hits);
    FinishList(result, list, hits, ordered, x, y);
}

namespace {
// The arguments shared by the rectangle, ellipse, line and circle queries. A circle is stored as
// the box around it, so it can go to the ellipse command.
struct ShapeArgs {
    float x1, y1, x2, y2;
    int32_t target;
    bool precise, notMe;
};
// Takes arguments 0 to 6, which puts the list forms' own arguments at 7 and 8. The corners are
// kept as given, so x1 may be greater than x2.
ShapeArgs ReadShape(KXValue* args, const CInstance* self, const CInstance* other) {
    ShapeArgs s{};
    s.x1 = KXGF(args, 0);
    s.y1 = KXGF(args, 1);
    s.x2 = KXGF(args, 2);
    s.y2 = KXGF(args, 3);
    s.target = Target(args, 4, self, other);
    s.precise = KXGB(args, 5);
    s.notMe = KXGB(args, 6);
    return s;
}
// Turns centre and radius into corners: a circle at (100, 50) with radius 20 becomes (80, 30) to
// (120, 70). The braces fill ShapeArgs by position, so its field order must match this line.
ShapeArgs ReadCircle(KXValue* args, const CInstance* self, const CInstance* other) {
    const float x = KXGF(args, 0), y = KXGF(args, 1), r = KXGF(args, 2);
    ShapeArgs s{x - r, y - r, x + r, y + r, Target(args, 3, self, other), KXGB(args, 4), KXGB(args, 5)};
    return s;
}
using ShapeCommand = CInstance* (*)(CInstance*, float, float, float, float, int32_t, bool, bool,
                                    std::vector<CInstance*>*);
// The common body of the list forms. listArg is the index of the list id, with the ordered flag
// right after it, and (rx, ry) is the point that ordered hits are sorted from.
void ShapeList(KXValue* result, CInstance* self, const ShapeArgs& s, KXValue* args, int listArg, ShapeCommand command,
               float rx, float ry) {
    const int32_t list = KXGI32(args, listArg);
    const bool ordered = KXGB(args, listArg + 1);
    if (!ListExists(list)) return;
    std::vector<CInstance*> hits;
    // The returned instance is dropped, because the hits are taken from the vector.
    command(self, s.x1, s.y1, s.x2, s.y2, s.target, s.precise, s.notMe, &hits);
    FinishList(result, list, hits, ordered, rx, ry);
}
}  // namespace

GAME_HANDLER(F_CollisionRectangle) {
    (void)argc;
    const ShapeArgs s = ReadShape(args, self, other);
    SetInstance(result,
                Command_CollisionRectangle(self, s.x1, s.y1, s.x2, s.y2, s.target, s.precise, s.notMe, nullptr));
}

GAME_HANDLER(F_CollisionRectangleList) {
    (void)argc;
    const ShapeArgs s = ReadShape(args, self, other);
    // Ordered hits are sorted from the middle of the rectangle: corners (10, 20) and (50, 40) give
    // (30, 30).
    ShapeList(result, self, s, args, 7, Command_CollisionRectangle, (s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2);
}

GAME_HANDLER(F_CollisionCircle) {
    (void)argc;
    const ShapeArgs s = ReadCircle(args, self, other);
    SetInstance(result, Command_CollisionEllipse(self, s.x1, s.y1, s.x2, s.y2, s.target, s.precise, s.notMe, nullptr));
}

GAME_HANDLER(F_CollisionCircleList) {
    (void)argc;
    const ShapeArgs s = ReadCircle(args, self, other);
    // The list id is argument 6, one earlier than for the other shapes, because a radius replaces
    // two corner values. The midpoint of the box is the circle's centre again.
    ShapeList(result, self, s, args, 6, Command_CollisionEllipse, (s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2);
}

GAME_HANDLER(F_CollisionEllipse) {
    (void)argc;
    const ShapeArgs s = ReadShape(args, self, other);
    SetInstance(result, Command_CollisionEllipse(self, s.x1, s.y1, s.x2, s.y2, s.target, s.precise, s.notMe, nullptr));
}

GAME_HANDLER(F_CollisionEllipseList) {
    (void)argc;
    const ShapeArgs s = ReadShape(args, self, other);
    ShapeList(result, self, s, args, 7, Command_CollisionEllipse, (s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2);
}

GAME_HANDLER(F_CollisionLine) {
    (void)argc;
    const ShapeArgs s = ReadShape(args, self, other);
    SetInstance(result, Command_CollisionLine(self, s.x1, s.y1, s.x2, s.y2, s.target, s.precise, s.notMe, nullptr));
}

GAME_HANDLER(F_CollisionLineList) {
    (void)argc;
    const ShapeArgs s = ReadShape(args, self, other);
    // A line sorts from its first end rather than its middle, so swapping the ends can change the
    // order of the hits.
    ShapeList(result, self, s, args, 7, Command_CollisionLine, s.x1, s.y1);
}

// --- instances ---------------------------------------------------------------------------

GAME_HANDLER(F_InstanceFind) {
    (void)argc;
    const int32_t target = KXGI32(args, 0);
    const int32_t n = KXGI32(args, 1);
    CInstanceIterator it;
    // The target goes in unresolved, since the iterator receives self and other itself.
    it.Init(target, self, other, false);
    int32_t seen = 0;
    for (CInstance* inst; (inst = it.Next()) != nullptr; it.Advance()) {
        if (!inst->IsLive()) continue;
        // Counts only live instances, starting at 0: with A and B live and n = 1, A raises seen to
        // 1 and B matches. A negative n, or one past the last live instance, falls through to
        // noone.
        if (seen++ == n) {
            // Gives an object reference in games with the object model, where instance_nearest and
            // instance_place give an id.
            SetCreatedOrFoundInstance(result, inst, kNoone);
            return;
        }
    }
    SetInstance(result, nullptr);
}

GAME_HANDLER(F_InstanceExists) {
    (void)argc;
    CInstanceIterator it;
    it.Init(KXGI32(args, 0), self, other, false);
    // The first live match settles the answer; a match that is not live does not count as
    // existing.
    for (CInstance* inst; (inst = it.Next()) != nullptr; it.Advance())
        if (inst->IsLive()) {
            SetResultReal(result, 1);
            return;
        }
    SetResultReal(result, 0);
}

GAME_HANDLER(F_InstanceNumber) {
    (void)argc;
    const int32_t target = KXGI32(args, 0);
    // Self and other are at most one instance each, so they are answered here; the count command
    // receives neither and could not resolve them.
    if (target == -1 || target == -2) {
        const CInstance* who = target == -1 ? self : other;
        SetResultReal(result, who && who->IsLive() ? 1 : 0);
        return;
    }
    SetResultReal(result, Command_CountInstances(target));
}

GAME_HANDLER(F_InstancePosition) {
    (void)argc;
    const float x = KXGF(args, 0), y = KXGF(args, 1);
    SetInstance(result, Command_InstancePosition(x, y, Target(args, 2, self, other), nullptr));
}

// Registered with four arguments: the fifth (ordered) is read only when passed.
GAME_HANDLER(F_InstancePositionList) {
    const float x = KXGF(args, 0), y = KXGF(args, 1);
    const int32_t target = Target(args, 2, self, other);
    const int32_t list = KXGI32(args, 3);
    const bool ordered = argc > 4 && KXGB(args, 4);
    if (!ListExists(list)) return;
    std::vector<CInstance*> hits;
    Command_InstancePosition(x, y, target, &hits);
    FinishList(result, list, hits, ordered, x, y);
}

GAME_HANDLER(F_InstanceNearest) {
    (void)argc;
    const float x = KXGF(args, 0), y = KXGF(args, 1);
    SetInstance(result, Command_FindNearest(x, y, Target(args, 2, self, other)));
}

GAME_HANDLER(F_InstanceFurthest) {
    (void)argc;
    const float x = KXGF(args, 0), y = KXGF(args, 1);
    SetInstance(result, Command_FindFurthest(x, y, Target(args, 2, self, other)));
}

GAME_HANDLER(F_InstancePlace) {
    (void)argc;
    if (!self) return;
    const float x = KXGF(args, 0), y = KXGF(args, 1);
    SetInstance(result, Command_InstancePlace(self, x, y, Target(args, 2, self, other), nullptr));
}

GAME_HANDLER(F_InstancePlaceList) {
    (void)argc;
    if (!self) return;
    const float x = KXGF(args, 0), y = KXGF(args, 1);
    const int32_t target = Target(args, 2, self, other);
    const int32_t list = KXGI32(args, 3);
    // Read without checking argc, unlike in instance_position_list, because this built-in is
    // registered with all five arguments.
    const bool ordered = KXGB(args, 4);
    if (!ListExists(list)) return;
    std::vector<CInstance*> hits;
    Command_InstancePlace(self, x, y, target, &hits);
    // Ordered hits are sorted from the tested position, not from where the instance stands now.
    FinishList(result, list, hits, ordered, x, y);
}

GAME_HANDLER(F_InstanceChange) {
    (void)result;
    (void)other;
    (void)argc;
    if (self) Command_ChangeObject(self, KXGI32(args, 0), KXGB(args, 1));
}

// --- positions ----------------------------------------------------------------------------

GAME_HANDLER(F_PositionEmpty) {
    (void)self;
    (void)other;
    (void)argc;
    const float x = KXGF(args, 0), y = KXGF(args, 1);
    // Tests with target -3, which stands for every instance, and turns the answer round: a hit
    // means the position is not empty.
    SetResultReal(result, Command_PositionMeeting(x, y, -3) ? 0 : 1);
}

GAME_HANDLER(F_PositionMeeting) {
    (void)argc;
    const float x = KXGF(args, 0), y = KXGF(args, 1);
    const int32_t target = Target(args, 2, self, other);
    bool hit = false;
    // Collision_QueryTree picks the way to search: 1 goes through the collision tree, 2 through
    // the plain command, and any other answer leaves hit false.
    switch (Collision_QueryTree(target, nullptr)) {
        case 1: {
            // Pending changes go into the tree before the search, which would otherwise work from
            // outdated entries.
            CollisionTree_FlushDirty();
            // Truncation is toward zero, so 12.9 becomes 12 and -3.7 becomes -3. The same point
            // serves as both corners of the search box, and the context carries the truncated
            // values too.
            const int32_t point[2] = {static_cast<int32_t>(std::trunc(x)), static_cast<int32_t>(std::trunc(y))};
            CollisionQueryState& q = Collision_Query();
            // The query state is shared and q refers to it directly. It is copied here and put
            // back afterwards so that a query already under way keeps its own target, flag and
            // list.
            const CollisionQueryState saved = q;
            q.target = target;
            // Cleared so that a hit left over from an earlier query is not taken for one of this
            // search.
            q.flag = false;
            q.result = nullptr;
            q.list = nullptr;
            CollisionShapeContext context{
                self, static_cast<double>(point[0]), static_cast<double>(point[1]), 0, 0, true, false};
            int found = 0;
            CollisionTree_Get().Search(point, point, Collision_PointCallback, &context, &found);
            // Read before the restore, which overwrites the flag with the saved one.
            hit = q.flag;
            q = saved;
            break;
        }
        case 2:
            hit = Command_PositionMeeting(x, y, target);
            break;
        default:
            break;
    }
    // Writes a boolean, where position_empty and the placement tests write the reals 1 and 0.
    SetResultBool(result, hit);
}

GAME_HANDLER(F_PositionDestroy) {
    (void)result;
    (void)self;
    (void)other;
    (void)argc;
    const float x = KXGF(args, 0), y = KXGF(args, 1);
    Command_PositionDestroy(x, y);
}

GAME_HANDLER(F_PositionChange) {
    (void)result;
    (void)self;
    (void)other;
    (void)argc;
    const float x = KXGF(args, 0), y = KXGF(args, 1);
    Command_PositionChange(x, y, KXGI32(args, 2), KXGB(args, 3));
}
