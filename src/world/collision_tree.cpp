// Collision tree upkeep and the query callbacks (see collision_tree.h).
#include "world/collision_tree.h"
#include "platform/profile_hooks.h"

#include <algorithm>
#include <memory>

#include "platform/console.h"
#include "resources/game_header.h"
#include "resources/options.h"
#include "resources/room.h"
#include "resources/skeleton/skeleton_sprite.h"
#include "world/run.h"
#include "world/world_internal.h"

namespace {

// Passed to every tree made here: on first use, on a reset and on a rebuild.
constexpr int kNodesPerPage = 1024;

// An intrusive list of instance nodes with a sentinel head. A node is on the
// list when its owner field names the list; pushing inserts at the front.
struct NodeList {
    // An empty list is a head linked to itself, so linking and unlinking need no null checks.
    // Nodes and head hold addresses inside this object, so a list must stay where it is and must
    // not be copied.
    InstanceListNode head{&head, &head, nullptr, nullptr};

    bool Holds(const InstanceListNode* node) const { return node->list == this; }
    // Does nothing for a node that is not on this list, so callers need not check first.
    // Afterwards the node points to itself and names no list.
    void Unlink(InstanceListNode* node) {
        if (!Holds(node)) return;
        node->prev->next = node->next;
        node->next->prev = node->prev;
        node->next = node;
        node->prev = node;
        node->list = nullptr;
    }
    // A node already here is taken out first, so pushing again moves it to the front and never
    // duplicates it: with A, B on the list, pushing B gives B, A. The node must not be on another
    // list, since Unlink would not detach it from there; the dirty and the moved list therefore
    // use separate nodes of the instance.
    void PushFront(InstanceListNode* node) {
        Unlink(node);
        node->next = head.next;
        node->prev = &head;
        head.next->prev = node;
        head.next = node;
        node->list = this;
    }
    InstanceListNode* First() { return head.next == &head ? nullptr : head.next; }
    // Ask for the next node before unlinking the current one. An unlinked node points to itself,
    // so asking afterwards would return the same node again and again.
    InstanceListNode* Next(InstanceListNode* node) { return node->next == &head ? nullptr : node->next; }
    // Every node is reset as well as the head. Otherwise Holds would stay true for old nodes, and
    // a later Unlink would write through outdated neighbours.
    void Clear() {
        InstanceListNode* n = head.next;
        while (n != &head) {
            InstanceListNode* next = n->next;
            n->next = n;
            n->prev = n;
            n->list = nullptr;
            n = next;
        }
        head.next = head.prev = &head;
    }
};

// a is the instance whose box was searched with, b the one found; the collision events run in that
// order.
struct CollisionPairRecord {
    CInstance* a;
    CInstance* b;
};

// The tree, the instances waiting for it and the state of the queries.
// Reset() at shut-down, once every instance is gone, leaves the state of
// process start: a game that asked for every instance to be tracked does
// not make the next run's tree hold them all.
struct CollisionTreeState {
    std::unique_ptr<RTree> tree;
    NodeList dirtyList;
    NodeList movedList;
    bool allTracked = false;
    int32_t passNumber = 0;
    CollisionQueryState query;
    std::vector<CollisionPairRecord> pairs;

    // The lists are emptied in place because their heads point to themselves. Clear writes to each
    // node still linked, so an instance must have left the lists before its memory goes.
    void Reset() {
        tree.reset();
        dirtyList.Clear();
        movedList.Clear();
        allTracked = false;
        passNumber = 0;
        query = CollisionQueryState{};
        pairs = {};
    }
};
CollisionTreeState g_Collision;

// False for an instance without an object.
bool ObjectHas(const CInstance* inst, uint32_t bits) { return inst->m_pObject && (inst->m_pObject->flags & bits); }

bool CollisionsOn(const CInstance* inst) { return ObjectHas(inst, OBJ_COLLISIONS_ON); }

// Tells whether the tree should hold the instance: everything is tracked, its object carries one
// of the two flags, or the instance itself is solid.
bool Belongs(const CInstance* inst) {
    return g_Collision.allTracked || ObjectHas(inst, OBJ_IN_COLLISIONS | OBJ_COLLISION_TRACKED) ||
           (inst->m_instFlags & INSTANCE_SOLID);
}

// The edges of a box may come in either order, but the tree needs min <= max. The box {40, 5, 10,
// 25} becomes min (10, 5) and max (40, 25).
void Normalise(const int32_t* box, int32_t min[2], int32_t max[2]) {
    min[0] = std::min(box[0], box[2]);
    min[1] = std::min(box[1], box[3]);
    max[0] = std::max(box[0], box[2]);
    max[1] = std::max(box[1], box[3]);
}

// Removes the instance's entry: with the given box first, then with the
// root's cover, which visits the whole tree.
void RemoveEntry(CInstance* inst, const int32_t* box) {
    int32_t min[2], max[2];
    Normalise(box, min, max);
    // A true return means that no entry was found under this box, which happens when the instance
    // was entered under an earlier one. The second, slower try makes sure no entry stays behind
    // pointing at the instance.
    if (g_Collision.tree->Remove(min, max, inst)) {
        const RTreeRect cover = g_Collision.tree->RootCover();
        g_Collision.tree->Remove(cover.min, cover.max, inst);
    }
}

// Inserts an instance a query has started to track.
void TrackInstance(CInstance* inst, bool needSprite) {
    // The flag test keeps the rule of one entry per instance. With needSprite set, an instance
    // that has no collision sprite frames is left out too.
    if (!inst->IsLive() || (inst->m_instFlags & INSTANCE_IN_COLLISION_TREE)) return;
    int32_t frames = 0;
    if (needSprite && !inst->CollisionSpriteFrames(&frames)) return;
    RTree& tree = CollisionTree_Get();
    // Brings an outdated box up to date before the insert, so the entry is filed where the
    // instance is now.
    if (inst->m_instFlags & INSTANCE_BBOX_DIRTY) inst->ComputeBoundingBox(false);
    int32_t min[2], max[2];
    Normalise(inst->i_bbox, min, max);
    tree.Insert(min, max, inst);
    inst->m_instFlags |= INSTANCE_IN_COLLISION_TREE;
}

bool IsInstanceKind(const CInstance* inst) { return inst->m_objectKind == OBJECT_KIND_INSTANCE; }

// The target filter of the line, rectangle and place-meeting callbacks.
bool TargetAccepts(const CInstance* candidate, const char* negativeNote) {
    // The target can be -3 for everything, an instance id from 100000 up, or an object index that
    // also covers descendants. Target 100012 accepts just the instance with that id; target 7
    // accepts instances of object 7 and of objects descended from it. Other negative values are
    // noted on the console, if a note is given, and then compared like an object index.
    if (!candidate->IsLive() || !IsInstanceKind(candidate)) return false;
    const int32_t target = g_Collision.query.target;
    if (target == -3) return true;
    if (target >= 100000) return candidate->i_id == target;
    if (target < 0 && negativeNote) DebugConsole().Output("%s\n", negativeNote);
    if (candidate->i_objindex == target) return true;
    return candidate->m_pObject && candidate->m_pObject->IsDescendantOf(target);
}

// The return value steers the search: false ends it, true goes on. Without a list the first hit is
// the answer; with a list each hit is added and the search continues.
bool Hit(CInstance* candidate) {
    if (!g_Collision.query.list) {
        g_Collision.query.result = candidate;
        return false;
    }
    g_Collision.query.list->push_back(candidate);
    return true;
}

// The path position goes back together with the coordinates, so that a later AdvancePath repeats
// the same step and does not run ahead of the instance.
void StepBack(CInstance* inst) {
    inst->SetPosition(inst->i_xprevious, inst->i_yprevious);
    if (inst->m_pPathAndTimeline)
        inst->m_pPathAndTimeline->pathPosition = inst->m_pPathAndTimeline->pathPositionPrevious;
}

// Steps 4 to 8 of handling a colliding pair.
void ResolvePair(CInstance* a, CInstance* b) {
    // If either one is solid, both return to their previous places before the events, which
    // therefore see them as they stood before the move.
    if ((a->m_instFlags | b->m_instFlags) & INSTANCE_SOLID) {
        StepBack(a);
        StepBack(b);
    }
    Event_Perform(a, b, EV_COLLISION, b->i_objindex);
    Event_Perform(b, a, EV_COLLISION, a->i_objindex);
    // The flags are read again because an event may have changed them. For a solid pair the move
    // is then tried once more with the speeds the events left. With previous x 90, x 100 and speed
    // 10, the instance goes back to 90; if the event sets the speed to 0 it stays there, otherwise
    // it moves to 100 again.
    if (!((a->m_instFlags | b->m_instFlags) & INSTANCE_SOLID)) return;
    a->AdvancePath();
    b->AdvancePath();
    a->SetPosition(a->i_x + a->i_hspeed, a->i_y + a->i_vspeed);
    b->SetPosition(b->i_x + b->i_hspeed, b->i_y + b->i_vspeed);
    // If the repeated move still ends in an overlap, both go back again, so a solid pair is not
    // left inside each other by this step.
    if (a->CollisionInstance(b, true)) {
        StepBack(a);
        StepBack(b);
    }
}

bool HasCollisionWith(const CInstance* inst, int32_t otherObject) {
    return inst->m_pObject && inst->m_pObject->GetEvent(EV_COLLISION, otherObject) != nullptr;
}

bool PairCallback(CInstance* candidate, void* context) {
    auto* querier = static_cast<CInstance*>(context);
    // An instance that already searched in this pass carries the pass number, and its search has
    // dealt with this pair. If A and B both moved and A goes first, {A, B} is recorded once and
    // B's own search skips A.
    if (candidate == querier || candidate->m_collisionEventWord == g_Collision.passNumber) return true;
    // An event on either side is enough, since ResolvePair performs the event for both. Recording
    // instead of acting here keeps the tree unchanged while it is being searched.
    if (HasCollisionWith(querier, candidate->i_objindex) || HasCollisionWith(candidate, querier->i_objindex))
        g_Collision.pairs.push_back({querier, candidate});
    return true;
}

// Works in two phases: first the moved instances are searched for and candidate pairs collected,
// then the pairs are tested exactly and their events run. Without a tree there are no pairs, but
// the moved list is still emptied.
void TreePass() {
    g_Collision.pairs.clear();
    std::vector<CInstance*> kept;
    if (g_Collision.tree) {
        // Must come before the searches, so that both the boxes searched with and the entries in
        // the tree are current.
        CollisionTree_FlushDirty();
        for (InstanceListNode* n = g_Collision.movedList.First(); n;) {
            InstanceListNode* next = g_Collision.movedList.Next(n);
            CInstance* inst = n->owner;
            if (inst->IsLive()) {
                int32_t min[2], max[2];
                Collision_NormalisedBox(inst, min, max);
                int found = 0;
                g_Collision.tree->Search(min, max, PairCallback, inst, &found);
                g_Collision.movedList.Unlink(n);
                int32_t frames = 0;
                // A precise instance with several frames can begin to overlap through its
                // animation alone, so it stays queued for the next pass even if it does not move.
                if ((inst->m_instFlags & INSTANCE_PRECISE) && inst->CollisionSpriteFrames(&frames) && frames > 1)
                    kept.push_back(inst);
                // Set after the instance's own search, so that later searches in this pass skip
                // it.
                inst->m_collisionEventWord = g_Collision.passNumber;
            } else {
                g_Collision.movedList.Unlink(n);
            }
            n = next;
        }
    }
    // The number and the list are moved on before any event runs. Instances that events move are
    // thus queued for the next pass; clearing the list after the events would lose them.
    ++g_Collision.passNumber;
    g_Collision.movedList.Clear();
    // Pushing at the front: go backwards so the list keeps the processing order.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        g_Collision.movedList.PushFront(&(*it)->m_collisionEventNode);

    // Events may add pairs to no one and may destroy instances; the pairs
    // recorded stay valid because removal happens only after the frame's passes.
    const std::vector<CollisionPairRecord> pairs = g_Collision.pairs;
    for (const CollisionPairRecord& p : pairs) {
        // The search compared boxes only, and an earlier event may have moved or changed either
        // instance, so the exact test is made at the last moment.
        if (!p.a->CollisionInstance(p.b, true)) continue;
        if ((p.a->m_instFlags | p.b->m_instFlags) & INSTANCE_DEACTIVATED) continue;
        // Queues b for the next pass even if it stays still, so that a lasting contact is looked
        // at again.
        CollisionTree_MarkMoved(p.b);
        ResolvePair(p.a, p.b);
    }
}

// The way without a tree: for each active pair of objects, every instance of one is tested against
// every instance of the other. Objects with 10 and 30 instances cost up to 300 tests. Both loops
// use the stamp taken once for the record.
void PairListPass() {
    for (const CollisionPair& record : Object_CollisionPairs()) {
        if (!record.active) continue;
        CObject* objA = Object_Data(record.objectIndex);
        CObject* objB = Object_Data(record.otherIndex);
        if (!objA || !objB || !objA->instances.first) continue;
        const int64_t stamp = Run_AdvanceEventStamp();
        // Nodes are read ahead: events may destroy instances but removal
        // waits for the end of the frame, so the lists stay intact here.
        for (ObjectInstanceNode* na = objA->instances.first; na; na = na->next) {
            CInstance* a = na->instance;
            if (!World_TakesPart(a, stamp)) continue;
            for (ObjectInstanceNode* nb = objB->instances.first; nb; nb = nb->next) {
                CInstance* b = nb->instance;
                if (!World_TakesPart(b, stamp)) continue;
                if (a->CollisionInstance(b, true)) ResolvePair(a, b);
            }
        }
    }
}

}  // namespace

bool CollisionTree_Enabled() { return Options().collisionTree || Header().version2; }

// True only when the tree is switched on by option, the second collision option is off and the
// game is not version 2. For version 2 the first half is true, but the second half is always
// false.
bool CollisionTree_BoxesTruncate() {
    const bool v2 = Header().version2;
    return (Options().collisionTree || v2) && !(Options().secondCollision || v2);
}

// Makes the tree on first use. Do not keep the reference: a reset, a rebuild or the removal of
// many instances replaces the tree.
RTree& CollisionTree_Get() {
    if (!g_Collision.tree) g_Collision.tree = std::make_unique<RTree>(kNodesPerPage);
    return *g_Collision.tree;
}

// The callbacks take target and list from this shared state and leave result and flag in it, so it
// has to be set up before a search and read after it.
CollisionQueryState& Collision_Query() { return g_Collision.query; }

void Collision_NormalisedBox(const CInstance* instance, int32_t min[2], int32_t max[2]) {
    Normalise(instance->i_bbox, min, max);
}

void CollisionTree_AddInstance(CInstance* instance) {
    if (!CollisionTree_Enabled()) return;
    // Called for its effect: TreePass searches only when a tree exists, so the first instance
    // added makes sure there is one.
    CollisionTree_Get();
    instance->ComputeBoundingBox(true);
    CollisionTree_MarkMoved(instance);
}

// Being queued means the instance will search for partners. Only objects with OBJ_IN_COLLISIONS
// qualify; solid or merely tracked instances can be found but do not search on this account.
void CollisionTree_MarkMoved(CInstance* instance) {
    if (!CollisionTree_Enabled() || !ObjectHas(instance, OBJ_IN_COLLISIONS)) return;
    g_Collision.movedList.PushFront(&instance->m_collisionEventNode);
}

// Queues an instance whose box has to be worked out again before the next pass, and marks it
// moved, as a new box can bring new overlaps.
void CollisionTree_MarkDirty(CInstance* instance) {
    if (!CollisionTree_Enabled()) return;
    if (!ObjectHas(instance, OBJ_IN_COLLISIONS | OBJ_COLLISION_TRACKED) && !(instance->m_instFlags & INSTANCE_SOLID))
        return;
    g_Collision.dirtyList.PushFront(&instance->m_dirtyNode);
    CollisionTree_MarkMoved(instance);
}

// oldBox must be the box the instance was entered under, as the entry is looked up by it. Boxes
// are compared after normalising, so a change from {0, 0, 16, 16} to {16, 0, 0, 16} costs nothing.
// An instance not yet in the tree is inserted even if its box is unchanged.
void CollisionTree_UpdateInstance(CInstance* instance, const int32_t* oldBox) {
    if (!CollisionTree_Enabled() || !instance->IsLive() || !CollisionsOn(instance) || !Belongs(instance)) return;
    RTree& tree = CollisionTree_Get();
    int32_t oldMin[2], oldMax[2], min[2], max[2];
    Normalise(oldBox, oldMin, oldMax);
    Normalise(instance->i_bbox, min, max);
    const bool inTree = (instance->m_instFlags & INSTANCE_IN_COLLISION_TREE) != 0;
    const bool same = oldMin[0] == min[0] && oldMin[1] == min[1] && oldMax[0] == max[0] && oldMax[1] == max[1];
    if (same && inTree) return;
    // The old entry goes before the new one is inserted, or the instance would be found twice.
    if (inTree) RemoveEntry(instance, oldBox);
    tree.Insert(min, max, instance);
    instance->m_instFlags |= INSTANCE_IN_COLLISION_TREE;
}

// Must run before an instance is freed, because the tree and both lists hold pointers to it or to
// nodes inside it. The lists are handled even when there is no tree.
void CollisionTree_UnlinkInstance(CInstance* instance) {
    if (g_Collision.tree && (instance->m_instFlags & INSTANCE_IN_COLLISION_TREE)) {
        RemoveEntry(instance, instance->i_bbox);
        instance->m_instFlags &= ~INSTANCE_IN_COLLISION_TREE;
    }
    g_Collision.dirtyList.Unlink(&instance->m_dirtyNode);
    g_Collision.movedList.Unlink(&instance->m_collisionEventNode);
}

void CollisionTree_FlushDirty() {
    // An instance with skeleton state goes into the tree with its posed
    // skeleton's box; every other one (and a skeleton without bounding
    // polygons) with its collision sprite's box.
    for (InstanceListNode* n = g_Collision.dirtyList.First(); n;) {
        InstanceListNode* next = g_Collision.dirtyList.Next(n);
        g_Collision.dirtyList.Unlink(n);
        CInstance* inst = n->owner;
        int32_t old[4], box[4];
        // The old box is saved before it is overwritten, since CollisionTree_UpdateInstance needs
        // it to find the present entry.
        std::copy(inst->i_bbox, inst->i_bbox + 4, old);
        if (inst->IsLive() && inst->m_pSkeleton && Skeleton_InstanceBox(inst, box)) {
            std::copy(box, box + 4, inst->i_bbox);
            // The skeleton's box counts as the computed one; with the flag still set it would be
            // worked out again later.
            inst->m_instFlags &= ~INSTANCE_BBOX_DIRTY;
            CollisionTree_UpdateInstance(inst, old);
        } else if (inst->IsLive()) {
            inst->ComputeBoundingBox(true);
        }
        n = next;
    }
    // Leaves the list empty even if working out a box has queued nodes again.
    g_Collision.dirtyList.Clear();
}

// Starts with an empty tree and empty lists but keeps the tracking state and the pass number,
// unlike CollisionTree_Shutdown.
void CollisionTree_Reset() {
    g_Collision.tree = std::make_unique<RTree>(kNodesPerPage);
    g_Collision.dirtyList.Clear();
    g_Collision.movedList.Clear();
}

void CollisionTree_Shutdown() { g_Collision.Reset(); }

// Makes a new tree from the instances of the running room; without a room it stays empty.
// resetTracking also forgets which objects queries asked for, while false keeps them, as a rebuild
// in the middle of a room needs.
void CollisionTree_Build(bool resetTracking) {
    g_Collision.tree = std::make_unique<RTree>(kNodesPerPage);
    if (!Run_Room) return;
    if (resetTracking) {
        g_Collision.allTracked = false;
        for (int i = 0; i < Object_Count(); ++i)
            if (CObject* o = Object_Data(i)) o->flags &= ~OBJ_COLLISION_TRACKED;
    }
    for (CInstance* i = Run_Room->active.first; i; i = i->m_pNext) {
        // The flag refers to the tree just replaced. Left set, it would make
        // CollisionTree_UpdateInstance look for an entry that does not exist, or skip the insert
        // when the box is unchanged.
        i->m_instFlags &= ~INSTANCE_IN_COLLISION_TREE;
        i->m_instFlags |= INSTANCE_BBOX_DIRTY;
        CollisionTree_MarkDirty(i);
        if (i->IsLive() && CollisionsOn(i)) i->ComputeBoundingBox(true);
    }
    // Inactive instances are not entered here; clearing the flag lets them be inserted later.
    for (CInstance* i = Run_Room->inactive.first; i; i = i->m_pNext) i->m_instFlags &= ~INSTANCE_IN_COLLISION_TREE;
}

void Run_RemoveDestroyedInstances() {
    if (!Run_Room) return;
    // Removing each of many instances from the tree costs more than
    // building it again once.
    constexpr int32_t kRebuildFrom = 251;
    // Decided before the removal, which changes the count. With 250 destroyed instances each is
    // taken out singly; with 251 the tree is dropped first, so that CollisionTree_UnlinkInstance
    // has no entry to remove, and is built again afterwards.
    const bool rebuild = CollisionTree_Enabled() && Room_DestroyedInstanceCount() >= kRebuildFrom;
    if (rebuild) g_Collision.tree.reset();
    Run_Room->RemoveDestroyedInstances();
    if (rebuild) CollisionTree_Build(false);
}

// Answers how to run a query: 1 for a search of the tree, 2 for doing without it, -1 when there is
// nothing to find. object is written only for a target looked up as an object, and can then be
// null.
int32_t Collision_QueryTree(int32_t target, CObject** object) {
    if (target >= 100000 || !CollisionTree_Enabled()) return 2;
    if (target == -3) {
        // The work for -3 is done once; from then on each query returns here until the tracking is
        // reset.
        if (g_Collision.allTracked) return 1;
        g_Collision.allTracked = true;
        for (int i = 0; i < Object_Count(); ++i) {
            CObject* o = Object_Data(i);
            // Objects with either flag are skipped because their instances already belong in the
            // tree.
            if (!o || (o->flags & (OBJ_IN_COLLISIONS | OBJ_COLLISION_TRACKED))) continue;
            o->flags |= OBJ_COLLISION_TRACKED;
            if (!o->instances.first || !o->descendantInstances.first) continue;
            for (ObjectInstanceNode* n = o->instances.first; n; n = n->next) TrackInstance(n->instance, true);
        }
        return 1;
    }
    CObject* o = Object_Data(target);
    if (object) *object = o;
    if (!o || o->descendantInstances.count == 0) return -1;
    // With fewer instances than the tree's root level, going through them directly is preferred.
    // With a root level of 3, an object with 2 instances gives 2 and one with 40 goes on to the
    // tree.
    if (o->descendantInstances.count < CollisionTree_Get().RootLevel()) return 2;
    if ((o->flags & (OBJ_IN_COLLISIONS | OBJ_COLLISION_TRACKED)) || g_Collision.allTracked) return 1;
    // The first query for an object marks it and enters its instances; the next one returns at the
    // flag test above.
    o->MarkCollisionTracked();
    for (ObjectInstanceNode* n = o->descendantInstances.first; n; n = n->next) TrackInstance(n->instance, false);
    return 1;
}

// Returns true for a candidate that does not count, so the search goes on. The cheap target and
// self tests come before the geometry.
bool Collision_LineCallback(CInstance* candidate, void* context) {
    auto* c = static_cast<CollisionShapeContext*>(context);
    if (!TargetAccepts(candidate, "not sure if this should happen")) return true;
    if (c->notMe && candidate == c->self) return true;
    if (!candidate->CollisionLine(static_cast<float>(c->x1), static_cast<float>(c->y1), static_cast<float>(c->x2),
                                  static_cast<float>(c->y2), c->precise))
        return true;
    return Hit(candidate);
}

bool Collision_RectangleCallback(CInstance* candidate, void* context) {
    auto* c = static_cast<CollisionShapeContext*>(context);
    if (!TargetAccepts(candidate, "not sure if this should happen")) return true;
    if (c->notMe && candidate == c->self) return true;
    if (!candidate->CollisionRectangle(static_cast<float>(c->x1), static_cast<float>(c->y1), static_cast<float>(c->x2),
                                       static_cast<float>(c->y2), c->precise))
        return true;
    return Hit(candidate);
}

// The context is the instance itself, not a shape record. It is always left out as a candidate,
// and the test is against its whole collision shape.
bool Collision_PlaceMeetingCallback(CInstance* candidate, void* context) {
    auto* self = static_cast<CInstance*>(context);
    if (!TargetAccepts(candidate, "Not sure if this should happen")) return true;
    if (candidate == self) return true;
    if (!candidate->CollisionInstance(self, true)) return true;
    return Hit(candidate);
}

namespace {
// Clears the flag at the first obstacle and ends the search. Nothing here sets it to true, so the
// caller has to do that before searching. With solidOnly, instances that are not solid do not
// block.
bool PlaceTest(CInstance* candidate, CInstance* self, bool solidOnly) {
    if (!candidate->IsLive() || !IsInstanceKind(candidate) || candidate->i_id == self->i_id) return true;
    if (solidOnly && !(candidate->m_instFlags & INSTANCE_SOLID)) return true;
    if (!candidate->CollisionInstance(self, true)) return true;
    g_Collision.query.flag = false;
    return false;
}
}  // namespace

bool Collision_PlaceEmptyCallback(CInstance* candidate, void* context) {
    return PlaceTest(candidate, static_cast<CInstance*>(context), false);
}

bool Collision_PlaceFreeCallback(CInstance* candidate, void* context) {
    return PlaceTest(candidate, static_cast<CInstance*>(context), true);
}

// Uses only x1 and y1 of the context and stops at the first hit, even when a list is set. It does
// not look at notMe, so the calling instance can be found too.
bool Collision_PointCallback(CInstance* candidate, void* context) {
    auto* c = static_cast<CollisionShapeContext*>(context);
    if (!TargetAccepts(candidate, nullptr)) return true;
    if (!candidate->CollisionPoint(static_cast<float>(c->x1), static_cast<float>(c->y1), true)) return true;
    g_Collision.query.result = candidate;
    g_Collision.query.flag = true;
    return false;
}

void Run_CollisionEvents() {
    const ProfileScope profile(ProfileSection::HandleCollision);
    if (CollisionTree_Enabled())
        TreePass();
    else
        PairListPass();
}
