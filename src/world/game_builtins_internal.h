// Handlers of the game family defined outside game_builtins.cpp, which
// registers the whole family in its fixed order.
#pragma once

#include "vm/builtin_registry.h"

#define GAME_HANDLER(name) void name(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args)

// The answer of instance_create, instance_create_depth, instance_create_layer
// and instance_find: the instance's id, or none when there is no instance.
// Object-model code holds instances as objects, so there the instance itself
// is the answer (scripts then read and write its variables as properties).
void SetCreatedOrFoundInstance(KXValue* result, CInstance* inst, double none);

// A random free place for self inside the room, tried `attempts` times; self
// stays where it is when none is free. move_random snaps with real arithmetic
// and tries 100 times; the action snaps in whole numbers and tries 99 times.
struct MoveRandomRule {
    int attempts;
    bool integerSnap;
};
void Instance_MoveRandom(CInstance* self, float hsnap, float vsnap, const MoveRandomRule& rule);

GAME_HANDLER(F_PlaceFree);
GAME_HANDLER(F_PlaceEmpty);
GAME_HANDLER(F_PlaceMeeting);
GAME_HANDLER(F_PlaceSnapped);
GAME_HANDLER(F_MoveSnap);
GAME_HANDLER(F_MoveTowardsPoint);
GAME_HANDLER(F_MoveContact);
GAME_HANDLER(F_MoveContactSolid);
GAME_HANDLER(F_MoveContactAll);
GAME_HANDLER(F_MoveOutsideSolid);
GAME_HANDLER(F_MoveOutsideAll);
GAME_HANDLER(F_MoveBounce);
GAME_HANDLER(F_MoveBounceAll);
GAME_HANDLER(F_MoveWrap);
GAME_HANDLER(F_CollisionPoint);
GAME_HANDLER(F_CollisionPointList);
GAME_HANDLER(F_CollisionRectangle);
GAME_HANDLER(F_CollisionRectangleList);
GAME_HANDLER(F_CollisionCircle);
GAME_HANDLER(F_CollisionCircleList);
GAME_HANDLER(F_CollisionEllipse);
GAME_HANDLER(F_CollisionEllipseList);
GAME_HANDLER(F_CollisionLine);
GAME_HANDLER(F_CollisionLineList);
GAME_HANDLER(F_InstanceFind);
GAME_HANDLER(F_InstanceExists);
GAME_HANDLER(F_InstanceNumber);
GAME_HANDLER(F_InstancePosition);
GAME_HANDLER(F_InstancePositionList);
GAME_HANDLER(F_InstanceNearest);
GAME_HANDLER(F_InstanceFurthest);
GAME_HANDLER(F_InstancePlace);
GAME_HANDLER(F_InstancePlaceList);
GAME_HANDLER(F_InstanceChange);
GAME_HANDLER(F_PositionEmpty);
GAME_HANDLER(F_PositionMeeting);
GAME_HANDLER(F_PositionDestroy);
GAME_HANDLER(F_PositionChange);
GAME_HANDLER(F_MoveRandom);
GAME_HANDLER(F_MotionSet);
GAME_HANDLER(F_MotionAdd);
GAME_HANDLER(F_DistanceToPoint);
GAME_HANDLER(F_DistanceToObject);
GAME_HANDLER(F_InstanceCopy);
GAME_HANDLER(F_PointInRectangle);
GAME_HANDLER(F_PointInTriangle);
GAME_HANDLER(F_PointInCircle);
GAME_HANDLER(F_RectangleInRectangle);
GAME_HANDLER(F_RectangleInTriangle);
GAME_HANDLER(F_RectangleInCircle);

// The barycentric test: inside when u >= 0, w >= 0 and u + w < 1, so points
// on the edge opposite the first vertex are outside.
bool PointInTriangle(float px, float py, float x1, float y1, float x2, float y2, float x3, float y3);
GAME_HANDLER(F_InstanceIdGet);
GAME_HANDLER(F_InstanceDeactivateAll);
GAME_HANDLER(F_InstanceDeactivateObject);
GAME_HANDLER(F_InstanceDeactivateRegion);
GAME_HANDLER(F_InstanceActivateAll);
GAME_HANDLER(F_InstanceActivateObject);
GAME_HANDLER(F_InstanceActivateRegion);
GAME_HANDLER(F_InstanceDeactivateRegionSpecial);
GAME_HANDLER(F_PathStart);
GAME_HANDLER(F_PathEnd);
GAME_HANDLER(F_MpLinearStep);
GAME_HANDLER(F_MpLinearPath);
GAME_HANDLER(F_MpLinearStepObject);
GAME_HANDLER(F_MpLinearPathObject);
GAME_HANDLER(F_MpPotentialSettings);
GAME_HANDLER(F_MpPotentialStep);
GAME_HANDLER(F_MpPotentialPath);
GAME_HANDLER(F_MpPotentialStepObject);
GAME_HANDLER(F_MpPotentialPathObject);
GAME_HANDLER(F_MpGridCreate);
GAME_HANDLER(F_MpGridDestroy);
GAME_HANDLER(F_MpGridClearAll);
GAME_HANDLER(F_MpGridClearCell);
GAME_HANDLER(F_MpGridClearRectangle);
GAME_HANDLER(F_MpGridAddCell);
GAME_HANDLER(F_MpGridGetCell);
GAME_HANDLER(F_MpGridAddRectangle);
GAME_HANDLER(F_MpGridAddInstances);
GAME_HANDLER(F_MpGridPath);
GAME_HANDLER(F_MpGridDraw);
GAME_HANDLER(F_MpGridToDsGrid);
