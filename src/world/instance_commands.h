// The instance commands behind the game built-ins: change and destruction
// by position, collision and position queries, placement tests, contact and
// bounce movement. Targets: -3 all instances of the room, 100000 or more an
// instance id, anything else an object index (its instances with
// descendants). Self and other are resolved by the caller. Result lists are
// vectors that receive every hit; null asks for the first hit.
#pragma once

#include <cstdint>
#include <vector>

#include "values/instance.h"

void Command_ChangeObject(CInstance* instance, int32_t object, bool performEvents);
void Command_PositionChange(float x, float y, int32_t object, bool performEvents);
void Command_PositionDestroy(float x, float y);

CInstance* Command_CollisionPoint(CInstance* self, float x, float y, int32_t target, bool precise, bool notMe,
                                  std::vector<CInstance*>* list);
CInstance* Command_CollisionEllipse(CInstance* self, float x1, float y1, float x2, float y2, int32_t target,
                                    bool precise, bool notMe, std::vector<CInstance*>* list);
CInstance* Command_CollisionLine(CInstance* self, float x1, float y1, float x2, float y2, int32_t target, bool precise,
                                 bool notMe, std::vector<CInstance*>* list);
CInstance* Command_CollisionRectangle(CInstance* self, float x1, float y1, float x2, float y2, int32_t target,
                                      bool precise, bool notMe, std::vector<CInstance*>* list);
CInstance* Command_InstancePlace(CInstance* self, float x, float y, int32_t target, std::vector<CInstance*>* list);
bool Command_PlaceMeeting(CInstance* self, int32_t target, float x, float y);
CInstance* Command_InstancePosition(float x, float y, int32_t target, std::vector<CInstance*>* list);
bool Command_PositionMeeting(float x, float y, int32_t target);
bool Command_PlaceEmpty(CInstance* self, float x, float y);
bool Command_PlaceFree(CInstance* self, float x, float y);
CInstance* Command_FindNearest(float x, float y, int32_t target);
CInstance* Command_FindFurthest(float x, float y, int32_t target);
int32_t Command_CountInstances(int32_t target);

void Command_Bounce(CInstance* self, bool advanced, bool againstAll);
void Command_MoveContact(CInstance* self, float direction, float maxDistance, bool againstAll);
bool Command_MoveOutside(CInstance* self, float direction, float maxDistance, bool againstAll);
void Command_MoveTowardsPoint(CInstance* self, float x, float y, float speed);
void Command_MoveSnap(CInstance* self, float hsnap, float vsnap);
// Wraps an instance that has moved out of the room to the opposite side.
void Command_Wrap(CInstance* self, bool horizontal, bool vertical);
// Changes the sprite when it exists, else reports the sprite (not fatal).
void Command_SetSprite(CInstance* instance, int32_t sprite);
