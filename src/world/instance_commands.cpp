// Instance commands: queries, placement tests and contact movement (see
// instance_commands.h). Queries use the collision tree when
// Collision_QueryTree allows it and scan the instance lists otherwise; both
// ways run the same per-candidate tests.
#include "world/instance_commands.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "resources/event.h"
#include "resources/object.h"
#include "resources/room.h"
#include "resources/sprite.h"
#include "values/host_calls.h"
#include "vm/errors.h"
#include "world/collision_tree.h"
#include "world/run.h"
#include "world/world_internal.h"

namespace {

constexpr float kInstanceCommandsPi = 3.1415927f;

CInstance* FindById(int32_t id) { return InstanceHash_Find(&g_InstanceHash, id); }

// Walks the target's live candidates in scan order; fn returns true to stop.
// The next candidate is read before fn runs.
template <class F>
void ForEachCandidate(int32_t target, F&& fn) {
    // An id target has at most one candidate, so the result of fn does not matter here. An id that
    // is not found, or whose instance is no longer live, ends the walk with no call.
    if (target >= 100000) {
        CInstance* c = FindById(target);
        if (c && c->IsLive()) fn(c);
        return;
    }
    // The whole room is walked through its active list. Without a running room there are no
    // candidates, which callers see as a miss and not as an error.
    if (target == -3) {
        if (!Run_Room) return;
        for (CInstance* i = Run_Room->active.first; i;) {
            CInstance* next = i->m_pNext;
            if (i->IsLive() && fn(i)) return;
            i = next;
        }
        return;
    }
    // Anything left is taken as an object index. The list used is the object's descendant list, so
    // instances of child objects are candidates too, and an index without an object yields none.
    CObject* o = Object_Data(target);
    if (!o) return;
    for (ObjectInstanceNode* n = o->descendantInstances.first; n;) {
        ObjectInstanceNode* next = n->next;
        if (n->instance->IsLive() && fn(n->instance)) return;
        n = next;
    }
}

// The first hit in scan order, or, with a list, every hit appended and none returned.
template <class Test>
CInstance* ScanHits(int32_t target, std::vector<CInstance*>* list, Test test) {
    CInstance* found = nullptr;
    ForEachCandidate(target, [&](CInstance* c) {
        if (!test(c)) return false;
        if (!list) {
            found = c;
            return true;
        }
        // Returning false after a hit keeps the walk going. With a list the function therefore
        // returns null even when it found something, and the caller must look at the list instead.
        list->push_back(c);
        return false;
    });
    return found;
}

// Searches the tree with the shared query state set for this query.
CInstance* TreeSearch(int32_t target, std::vector<CInstance*>* list, const int32_t min[2], const int32_t max[2],
                      RTreeCallback callback, void* context) {
    // The query state is one shared object, so the old contents are copied first and put back
    // after the search. Otherwise a query made while another is using the state would leave its
    // own target, list and result behind.
    CollisionQueryState& q = Collision_Query();
    const CollisionQueryState saved = q;
    q.target = target;
    q.list = list;
    q.result = nullptr;
    int found = 0;
    CollisionTree_Get().Search(min, max, callback, context, &found);
    // The result must be read before the saved state is put back, because the restore overwrites
    // it.
    CInstance* result = q.result;
    q = saved;
    return result;
}

// Orders two coordinates and cuts them to whole numbers towards zero: 7.9 and -2.5 give lo -2 and
// hi 7. The order matters because a tree search box needs its minimum first, while callers may
// pass corners either way round.
void Sorted(float a, float b, int32_t* lo, int32_t* hi) {
    *lo = static_cast<int32_t>(std::trunc(std::fmin(a, b)));
    *hi = static_cast<int32_t>(std::trunc(std::fmax(a, b)));
}

// True when the query names the calling instance by its id and also asks to leave it out, so the
// answer is known to be empty without a search. For object and -3 targets the caller is skipped
// candidate by candidate instead.
bool SelfIsTarget(const CInstance* self, int32_t target, bool notMe) {
    return notMe && self && target >= 100000 && self->i_id == target;
}

// Moves the instance to (x, y) for a test and back afterwards.
class TrialMove {
  public:
    // The constructor remembers the position before it changes it, and the destructor puts it back
    // on whichever return path ends the scope. Results must be worked out while the object is
    // alive, since afterwards the instance stands at its old place again.
    TrialMove(CInstance* self, float x, float y) : self_(self), x_(self->i_x), y_(self->i_y) {
        self->SetPosition(x, y);
    }
    ~TrialMove() { self_->SetPosition(x_, y_); }
    // A copy would move the instance back a second time when it is destroyed, possibly after a
    // later move, so copying is ruled out.
    TrialMove(const TrialMove&) = delete;
    TrialMove& operator=(const TrialMove&) = delete;

  private:
    CInstance* self_;
    float x_, y_;
};

// Tells whether the instance could stand at (x, y) without touching another: with solidOnly just
// solid instances count as obstacles, otherwise all do. The tree search and the list scan below
// answer the same question, so a change to one needs the matching change in the other.
bool InstanceCommandsPlaceTest(CInstance* self, float x, float y, bool solidOnly) {
    TrialMove move(self, x, y);
    if (CollisionTree_Enabled()) {
        CollisionTree_FlushDirty();
        // The box that is searched must belong to the trial position, so it is worked out again if
        // the move marked it as out of date.
        if (self->m_instFlags & INSTANCE_BBOX_DIRTY) self->ComputeBoundingBox(true);
        int32_t min[2], max[2];
        Collision_NormalisedBox(self, min, max);
        CollisionQueryState& q = Collision_Query();
        const CollisionQueryState saved = q;
        // The flag starts as true, meaning free, and is the answer after the search. It is read
        // before the saved state is restored, as the restore would replace it.
        q.flag = true;
        int found = 0;
        CollisionTree_Get().Search(min, max, solidOnly ? Collision_PlaceFreeCallback : Collision_PlaceEmptyCallback,
                                   self, &found);
        const bool result = q.flag;
        q = saved;
        return result;
    }
    if (!Run_Room) return true;
    for (CInstance* c = Run_Room->active.first; c; c = c->m_pNext) {
        if (solidOnly && !(c->m_instFlags & INSTANCE_SOLID)) continue;
        if (c->CollisionInstance(self, true)) return false;
    }
    return true;
}

// Lets the movement commands share one test: againstAll makes every instance an obstacle,
// otherwise only solid ones are.
bool Free(CInstance* self, float x, float y, bool againstAll) {
    return againstAll ? Command_PlaceEmpty(self, x, y) : Command_PlaceFree(self, x, y);
}

// Movement goes in steps of one unit, so the distance becomes a step count. Zero or a negative
// distance means up to 1000 steps, 3.6 gives 4, and 0.4 gives 0 steps. In the default rounding
// mode an exact half goes to the even number, so 2.5 gives 2.
int32_t StepCount(float maxDistance) {
    return maxDistance <= 0 ? 1000 : static_cast<int32_t>(std::nearbyint(maxDistance));
}

void ReportObject(const char* text, int32_t object) {
    const std::string message = text + std::to_string(object);
    Error_ReportRuntime(message.c_str(), false);
}

// Compares squared distances, which order the same way as real ones and need no root: from (0, 0),
// instances at (3, 4) and (6, 8) score 25 and 100. An instance id as target gives null. The
// calling instance is not left out, so it can be its own nearest.
CInstance* FindExtreme(float x, float y, int32_t target, bool nearest) {
    if (target >= 100000) return nullptr;
    if (target != -3 && !Object_Data(target)) return nullptr;
    CInstance* best = nullptr;
    // Starting at -1 lets an instance exactly on the point, at distance 0, still count as the
    // furthest. The comparisons are strict, so among equal distances the first in scan order
    // stays.
    float bestDistance = nearest ? FLT_MAX : -1.0f;
    ForEachCandidate(target, [&](CInstance* c) {
        const float dx = c->i_x - x, dy = c->i_y - y;
        const float d = dx * dx + dy * dy;
        if (nearest ? d < bestDistance : d > bestDistance) {
            bestDistance = d;
            best = c;
        }
        return false;
    });
    return best;
}

}  // namespace

void Command_ChangeObject(CInstance* instance, int32_t object, bool performEvents) {
    if (!Object_Exists(object)) {
        ReportObject("Asking to change into non-existing object: ", object);
        return;
    }
    // Changing into the object it already has does nothing at all; in particular no events run.
    if (object == instance->i_objindex) return;
    // The destroy and cleanup events must run before the change, while the instance still has its
    // old object, and the pre-create and create events after it, so that they are those of the new
    // one. An instance already being destroyed does not get the first pair again.
    if (performEvents && !(instance->m_instFlags & INSTANCE_DESTROYING)) {
        Event_Perform(instance, instance, EV_DESTROY, 0);
        Event_Perform(instance, instance, EV_CLEANUP, 0);
    }
    instance->ChangeObject(object);
    if (performEvents) {
        Event_Perform(instance, instance, EV_PRECREATE, 0);
        Event_Perform(instance, instance, EV_CREATE, 0);
    }
}

void Command_PositionChange(float x, float y, int32_t object, bool performEvents) {
    // Checked once before the loop, so a bad index gives a single report instead of one for each
    // instance at the point.
    if (!Object_Exists(object)) {
        ReportObject("Asking to change into non-existing object: ", object);
        return;
    }
    if (!Run_Room) return;
    for (CInstance* i = Run_Room->active.first; i;) {
        // The link is read before the change, because the change and the events it runs may alter
        // the list.
        CInstance* next = i->m_pNext;
        if (i->CollisionPoint(x, y, true)) Command_ChangeObject(i, object, performEvents);
        i = next;
    }
}

void Command_PositionDestroy(float x, float y) {
    if (!Run_Room) return;
    for (CInstance* i = Run_Room->active.first; i;) {
        // The link is read first, since destroying the instance may take it off the list.
        CInstance* next = i->m_pNext;
        if (i->IsLive() && i->CollisionPoint(x, y, true)) Command_DestroyInstance(i, true);
        i = next;
    }
}

// Point queries go straight to the list scan and do not ask Collision_QueryTree, unlike the line,
// rectangle and place queries.
CInstance* Command_CollisionPoint(CInstance* self, float x, float y, int32_t target, bool precise, bool notMe,
                                  std::vector<CInstance*>* list) {
    if (SelfIsTarget(self, target, notMe)) return nullptr;
    return ScanHits(target, list,
                    [&](CInstance* c) { return !(notMe && c == self) && c->CollisionPoint(x, y, precise); });
}

CInstance* Command_CollisionEllipse(CInstance* self, float x1, float y1, float x2, float y2, int32_t target,
                                    bool precise, bool notMe, std::vector<CInstance*>* list) {
    if (SelfIsTarget(self, target, notMe)) return nullptr;
    return ScanHits(target, list, [&](CInstance* c) {
        return !(notMe && c == self) && c->CollisionEllipse(x1, y1, x2, y2, precise);
    });
}

CInstance* Command_CollisionLine(CInstance* self, float x1, float y1, float x2, float y2, int32_t target, bool precise,
                                 bool notMe, std::vector<CInstance*>* list) {
    // The answer picks the way: 1 searches the tree, 2 scans the instance lists, and anything else
    // means there is nothing to find. A list passed in then stays untouched.
    switch (Collision_QueryTree(target, nullptr)) {
        case 1: {
            CollisionTree_FlushDirty();
            // The context keeps the end points as floats for the callback's own test. The tree
            // gets them cut towards zero, so an end at 10.9 is searched as 10.
            CollisionShapeContext context{self, x1, y1, x2, y2, precise, notMe};
            CollisionQueryState& q = Collision_Query();
            const CollisionQueryState saved = q;
            // The same save, set and restore as in TreeSearch, written out here because LineSearch
            // takes two end points in place of a box.
            q.target = target;
            q.list = list;
            q.result = nullptr;
            CollisionTree_Get().LineSearch(static_cast<int32_t>(std::trunc(x1)), static_cast<int32_t>(std::trunc(y1)),
                                           static_cast<int32_t>(std::trunc(x2)), static_cast<int32_t>(std::trunc(y2)),
                                           Collision_LineCallback, &context);
            CInstance* result = q.result;
            q = saved;
            return result;
        }
        case 2:
            if (SelfIsTarget(self, target, notMe)) return nullptr;
            return ScanHits(target, list, [&](CInstance* c) {
                return !(notMe && c == self) && c->CollisionLine(x1, y1, x2, y2, precise);
            });
        default:
            return nullptr;
    }
}

CInstance* Command_CollisionRectangle(CInstance* self, float x1, float y1, float x2, float y2, int32_t target,
                                      bool precise, bool notMe, std::vector<CInstance*>* list) {
    switch (Collision_QueryTree(target, nullptr)) {
        case 1: {
            if (SelfIsTarget(self, target, notMe)) return nullptr;
            CollisionTree_FlushDirty();
            CollisionShapeContext context{self, x1, y1, x2, y2, precise, notMe};
            int32_t min[2], max[2];
            // Corners may come in any order: x1 = 50 and x2 = 10 search from 10 to 50. The context
            // above still holds them as they were passed.
            Sorted(x1, x2, &min[0], &max[0]);
            Sorted(y1, y2, &min[1], &max[1]);
            return TreeSearch(target, list, min, max, Collision_RectangleCallback, &context);
        }
        case 2:
            if (SelfIsTarget(self, target, notMe)) return nullptr;
            return ScanHits(target, list, [&](CInstance* c) {
                return !(notMe && c == self) && c->CollisionRectangle(x1, y1, x2, y2, precise);
            });
        default:
            return nullptr;
    }
}

CInstance* Command_InstancePlace(CInstance* self, float x, float y, int32_t target, std::vector<CInstance*>* list) {
    switch (Collision_QueryTree(target, nullptr)) {
        case 1: {
            CollisionTree_FlushDirty();
            // The box has to be up to date before it is copied below, or a stale one would be put
            // back at the end.
            if (self->m_instFlags & INSTANCE_BBOX_DIRTY) self->ComputeBoundingBox(true);
            int32_t savedBox[4] = {self->i_bbox[0], self->i_bbox[1], self->i_bbox[2], self->i_bbox[3]};
            CInstance* result = nullptr;
            {
                TrialMove move(self, x, y);
                // The move to the trial position can make the box out of date, and the search must
                // use the box at (x, y).
                if (self->m_instFlags & INSTANCE_BBOX_DIRTY) self->ComputeBoundingBox(false);
                int32_t min[2], max[2];
                Collision_NormalisedBox(self, min, max);
                result = TreeSearch(target, list, min, max, Collision_PlaceMeetingCallback, self);
            }
            // Written back after the scope above has closed, so that the return to the old
            // position comes first and the saved box is what remains in the instance.
            for (int k = 0; k < 4; ++k) self->i_bbox[k] = savedBox[k];
            return result;
        }
        case 2: {
            TrialMove move(self, x, y);
            return ScanHits(target, list, [&](CInstance* c) { return c->CollisionInstance(self, true); });
        }
        default:
            return nullptr;
    }
}

bool Command_PlaceMeeting(CInstance* self, int32_t target, float x, float y) {
    // Passing no list is essential: with one, Command_InstancePlace returns null even on a hit and
    // this test would fail.
    return Command_InstancePlace(self, x, y, target, nullptr) != nullptr;
}

// Takes no calling instance, so an instance asking about its own position can find itself.
CInstance* Command_InstancePosition(float x, float y, int32_t target, std::vector<CInstance*>* list) {
    return ScanHits(target, list, [&](CInstance* c) { return c->CollisionPoint(x, y, true); });
}

bool Command_PositionMeeting(float x, float y, int32_t target) {
    return Command_InstancePosition(x, y, target, nullptr) != nullptr;
}

bool Command_PlaceEmpty(CInstance* self, float x, float y) { return InstanceCommandsPlaceTest(self, x, y, false); }

bool Command_PlaceFree(CInstance* self, float x, float y) { return InstanceCommandsPlaceTest(self, x, y, true); }

CInstance* Command_FindNearest(float x, float y, int32_t target) { return FindExtreme(x, y, target, true); }

CInstance* Command_FindFurthest(float x, float y, int32_t target) { return FindExtreme(x, y, target, false); }

int32_t Command_CountInstances(int32_t target) {
    if (target >= 100000) {
        CInstance* c = FindById(target);
        return c && c->IsLive() ? 1 : 0;
    }
    if (target != -3 && !Object_Data(target)) return 0;
    int32_t count = 0;
    ForEachCandidate(target, [&](CInstance*) {
        ++count;
        return false;
    });
    if (target != -3) {
        // Instances waiting for an object change are added to those found through the object's
        // list. Only an exact object index counts here, so a waiting instance of a child object is
        // not added to its parent's count.
        for (int32_t i = 0; i < Run_PendingObjectChangeCount(); ++i) {
            CInstance* c = Run_PendingObjectChange(i);
            if (c && c->i_objindex == target && c->IsLive()) ++count;
        }
    }
    return count;
}

void Command_Bounce(CInstance* self, bool advanced, bool againstAll) {
    bool changed = false;
    // An instance that already overlaps something first goes back to its previous position, and
    // the probes below start from there. The changed mark then makes the advanced bounce turn it
    // even if its first probes are free.
    if (!Free(self, self->i_x, self->i_y, againstAll)) {
        self->SetPosition(self->i_xprevious, self->i_yprevious);
        changed = true;
    }
    const float x = self->i_x, y = self->i_y;
    if (!advanced) {
        // The three tests look one step ahead: sideways alone, up or down alone, and both
        // together. With hspeed 4 and vspeed 3 above a flat floor, the sideways step is free and
        // the downward one is not, so just vspeed turns, to -3.
        const bool hfree = Free(self, x + self->i_hspeed, y, againstAll);
        const bool vfree = Free(self, x, y + self->i_vspeed, againstAll);
        const bool dfree = Free(self, x + self->i_hspeed, y + self->i_vspeed, againstAll);
        if (hfree && vfree && dfree) return;
        // Each axis is free alone but the diagonal is blocked, which is a corner met head on, so
        // both speeds turn.
        if (hfree && vfree) {
            self->SetHSpeed(-self->i_hspeed);
            self->SetVSpeed(-self->i_vspeed);
        } else if (hfree) {
            self->SetVSpeed(-self->i_vspeed);
        } else if (vfree) {
            self->SetHSpeed(-self->i_hspeed);
        } else {
            self->SetHSpeed(-self->i_hspeed);
            self->SetVSpeed(-self->i_vspeed);
        }
        return;
    }
    // The search works in steps of 10 degrees around the rounded direction, so 47 starts from 50.
    const float a0 = 10.0f * std::nearbyint(self->i_direction / 10.0f);
    const float speed = self->i_speed;
    // Tests the place one step of the current speed away at the given angle. The sine is
    // subtracted because y grows downwards while angles turn upwards, so 90 degrees leads to a
    // smaller y.
    auto probe = [&](float angle) {
        const float r = angle * kInstanceCommandsPi / 180.0f;
        return Free(self, x + static_cast<float>(std::cos(static_cast<double>(r))) * speed,
                    y - static_cast<float>(std::sin(static_cast<double>(r))) * speed, againstAll);
    };
    float cw = a0, ccw = a0;
    // Turns one way until a step is free; the second loop does the same the other way. The two
    // free angles mark the edges of the obstacle as seen from here. If none is free, the loops end
    // 350 degrees away on either side.
    for (int i = 1; i <= 35; ++i) {
        cw = a0 - 10.0f * static_cast<float>(i);
        if (probe(cw)) break;
        changed = true;
    }
    bool allFailed = true;
    for (int j = 1; j <= 35; ++j) {
        ccw = a0 + 10.0f * static_cast<float>(j);
        if (probe(ccw)) {
            allFailed = false;
            break;
        }
        changed = true;
    }
    // Mirrors the direction on the surface between the free angles. Moving at 300 onto a flat
    // floor gives cw 180 and ccw 360, and 360 + 180 + 180 - 300 = 420, the same heading as 60.
    // With every probe blocked the sum is a0 + 180, straight back. If both first probes are free
    // and there was no step back, the direction stays.
    if (allFailed || changed) self->SetDirection(ccw + cw + 180.0f - a0);
}

void Command_MoveContact(CInstance* self, float direction, float maxDistance, bool againstAll) {
    const int32_t steps = StepCount(maxDistance);
    const float d = direction * kInstanceCommandsPi / 180.0f;
    const float ux = std::cos(d), uy = -std::sin(d);
    // An instance that already overlaps an obstacle does not move at all.
    if (!Free(self, self->i_x, self->i_y, againstAll)) return;
    for (int32_t i = 0; i < steps; ++i) {
        const float nx = self->i_x + ux, ny = self->i_y + uy;
        // The next place is tested before the move, so the instance stops on the last free one:
        // with the fourth step blocked it has moved three units.
        if (!Free(self, nx, ny, againstAll)) return;
        self->SetPosition(nx, ny);
    }
}

bool Command_MoveOutside(CInstance* self, float direction, float maxDistance, bool againstAll) {
    const int32_t steps = StepCount(maxDistance);
    const float d = direction * kInstanceCommandsPi / 180.0f;
    const float ux = std::cos(d), uy = -std::sin(d);
    if (Free(self, self->i_x, self->i_y, againstAll)) return true;
    bool free = false;
    for (int32_t i = 0; i < steps && !free; ++i) {
        // Here the move comes before the test, the reverse of Command_MoveContact, because the
        // instance starts inside an obstacle. If the steps run out, it stays where the last one
        // took it and the result is false.
        self->SetPosition(self->i_x + ux, self->i_y + uy);
        free = Free(self, self->i_x, self->i_y, againstAll);
    }
    return free;
}

void Command_MoveTowardsPoint(CInstance* self, float x, float y, float speed) {
    self->SetHSpeed(x - self->i_x);
    self->SetVSpeed(y - self->i_y);
    // The two differences above serve to set the direction and leave the whole distance as the
    // speed, so the wanted speed has to be set last. From (0, 0) to (30, 40) at speed 5, the
    // components should end as 3 and 4.
    self->SetSpeed(speed);
}

void Command_MoveSnap(CInstance* self, float hsnap, float vsnap) {
    float x = self->i_x, y = self->i_y;
    // Goes to the nearest multiple: 37 with a snap of 16 is 2.3125 cells, so 32. Exact halves go
    // to the even multiple in the default rounding mode, so 24 and 40 both give 32. A snap of zero
    // or less leaves the axis alone and avoids a division by zero.
    if (hsnap > 0) x = std::nearbyint(x / hsnap) * hsnap;
    if (vsnap > 0) y = std::nearbyint(y / vsnap) * vsnap;
    self->SetPosition(x, y);
}

void Command_Wrap(CInstance* self, bool horizontal, bool vertical) {
    // The instance leaves by one side and comes in on the other, a whole
    // sprite's size past the edge, in the direction it moves.
    float w = 0, h = 0;
    // Without a sprite both sizes stay 0 and the instance wraps exactly at the room's edges.
    if (const CSprite* sprite = Sprite_Data(self->i_spriteindex)) {
        w = static_cast<float>(sprite->width) * self->i_imagescalex;
        h = static_cast<float>(sprite->height) * self->i_imagescaley;
    }
    if (!Run_Room) return;
    const float roomW = static_cast<float>(Run_Room->fields.width);
    const float roomH = static_cast<float>(Run_Room->fields.height);
    float x = self->i_x, y = self->i_y;
    if (horizontal) {
        // In a room 640 wide with a sprite 32 wide, x = -5 moving left becomes 667, and x = 645
        // moving right becomes -27. Checking the direction as well stops the instance from being
        // wrapped straight back, since 667 is past the right edge but it is still moving left.
        if (self->i_hspeed < 0 && x < 0)
            x = roomW + x + w;
        else if (self->i_hspeed > 0 && x >= roomW)
            x = x - roomW - w;
    }
    if (vertical) {
        if (self->i_vspeed < 0 && y < 0)
            y = roomH + y + h;
        else if (self->i_vspeed > 0 && y >= roomH)
            y = y - roomH - h;
    }
    if (x != self->i_x || y != self->i_y) self->SetPosition(x, y);
}

void Command_SetSprite(CInstance* instance, int32_t sprite) {
    int32_t frames = 0;
    // The frame count itself is not used; the call serves as the test that the sprite exists.
    if (Host_SpriteFrameCount(sprite, &frames)) {
        instance->SetSpriteIndex(sprite);
        return;
    }
    const std::string text = "Setting instance to non-existing sprite: " + std::to_string(sprite);
    Error_ReportRuntime(text.c_str(), false);
}
