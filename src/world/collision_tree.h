// The running room's collision tree: which instances it holds and when
// their boxes are refreshed, how a query for a target decides between the
// tree and a list scan, the per-candidate callbacks every collision query
// shares, and the collision-event pass of the frame step. With the
// collision-tree option off the tree is never used and the event pass walks
// the object pair list instead.
#pragma once

#include <cstdint>
#include <vector>

#include "world/rtree.h"

#include "values/instance.h"
#include "resources/object.h"

// The option, fixed once the game is loaded.
bool CollisionTree_Enabled();
// Whether bounding boxes truncate toward zero: the collision-tree option
// without the exact-rounding option (version-2 games have both).
bool CollisionTree_BoxesTruncate();

void CollisionTree_AddInstance(CInstance* instance);
void CollisionTree_MarkMoved(CInstance* instance);
void CollisionTree_MarkDirty(CInstance* instance);
void CollisionTree_UpdateInstance(CInstance* instance, const int32_t* oldBox);
void CollisionTree_UnlinkInstance(CInstance* instance);
void CollisionTree_FlushDirty();
void CollisionTree_Reset();
// Shut-down, once every instance is gone: no tree, nothing tracked, the
// query state of process start.
void CollisionTree_Shutdown();
void CollisionTree_Build(bool resetTracking);
// The tree, made empty when missing.
RTree& CollisionTree_Get();

// How a query for a target runs: 2 scan the lists, 1 search the tree, -1
// nothing can match. *object receives the object of an object target.
int32_t Collision_QueryTree(int32_t target, CObject** object);

// The shared state the query callbacks read and write.
struct CollisionQueryState {
    int32_t target = -3;
    CInstance* result = nullptr;
    std::vector<CInstance*>* list = nullptr;  // receives every hit; null for the first hit only
    bool flag = false;                        // result of the place and point tests
};
CollisionQueryState& Collision_Query();

// Context of the shape callbacks.
struct CollisionShapeContext {
    CInstance* self;
    double x1, y1, x2, y2;
    bool precise;
    bool notMe;
};
bool Collision_LineCallback(CInstance* candidate, void* context);          // CollisionShapeContext
bool Collision_RectangleCallback(CInstance* candidate, void* context);     // CollisionShapeContext
bool Collision_PlaceMeetingCallback(CInstance* candidate, void* context);  // querying instance
bool Collision_PlaceEmptyCallback(CInstance* candidate, void* context);    // querying instance
bool Collision_PlaceFreeCallback(CInstance* candidate, void* context);     // querying instance
bool Collision_PointCallback(CInstance* candidate, void* context);         // CollisionShapeContext

// The collision-event pass.
void Run_CollisionEvents();

// The normalised box of an instance as tree corners.
void Collision_NormalisedBox(const CInstance* instance, int32_t min[2], int32_t max[2]);
