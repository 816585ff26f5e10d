// One instance's record in a saved game, and the two halves of reading it
// back: parsing the bytes into a staged record (nothing in the running game
// changes) and applying a staged record to a fresh instance. A game load
// parses every record of the save before it applies any, so a damaged save
// never leaves a half-loaded game.
//
// Record, little-endian: s32 id, u32 flags, s32 object, s32 sprite, f32 image
// index, image speed, x scale, y scale, angle, alpha, u32 blend, s32 mask,
// f32 depth, x, y, xstart, ystart, xprevious, yprevious, direction, speed,
// friction, gravity direction, gravity, hspeed, vspeed, s32 bbox left, right,
// top, bottom, s32 persistent (0/1), 12 x s32 alarms, s32 path state present
// (0/1) and when 1: s32 path, f32 position, previous position, speed, scale,
// orientation, s32 end action, f32 x offset, y offset, s32 timeline, f32
// previous position, position, speed; s32 layer id; when the game has
// instance-variable names: s32 count N and N serial values.
#pragma once

#include <cstdint>
#include <vector>

#include "values/instance.h"
#include "values/value.h"

class ValueWriter;
class ValueReader;

struct InstanceSaveRecord {
    InstanceSaveRecord() = default;
    ~InstanceSaveRecord();
    InstanceSaveRecord(InstanceSaveRecord&& other) noexcept;
    InstanceSaveRecord& operator=(InstanceSaveRecord&& other) noexcept;
    InstanceSaveRecord(const InstanceSaveRecord&) = delete;
    InstanceSaveRecord& operator=(const InstanceSaveRecord&) = delete;

    int32_t id = 0;
    uint32_t flags = 0;
    int32_t objectIndex = 0;
    int32_t spriteIndex = -1;
    float imageIndex = 0, imageSpeed = 1, xscale = 1, yscale = 1, angle = 0, alpha = 1;
    uint32_t blend = 0xFFFFFF;
    int32_t maskIndex = -1;
    float depth = 0;
    float x = 0, y = 0, xstart = 0, ystart = 0, xprevious = 0, yprevious = 0;
    float direction = 0, speed = 0, friction = 0, gravityDirection = 0, gravity = 0, hspeed = 0, vspeed = 0;
    int32_t bboxLeft = 0, bboxRight = 0, bboxTop = 0, bboxBottom = 0;
    bool persistent = false;
    int32_t alarms[INSTANCE_ALARM_COUNT] = {};
    bool hasPathState = false;
    PathTimelineState path;
    int32_t layerId = -1;
    bool hasVariables = false;
    // Owned values (released by the destructor unless applied).
    std::vector<KXValue> variables;
};

// Writes the record of one instance (its bounding box brought up to date first).
void Instance_WriteSave(CInstance* instance, ValueWriter& out);
// Parses one record; false (the reader's Error() says why) when it is cut short
// or holds a value that cannot be read.
bool Instance_ReadSave(ValueReader& in, InstanceSaveRecord& record);
// Fills a freshly made instance from a staged record; the variables move into
// the instance. The instance joins its object's lists when asked and not saved
// as deactivated.
void Instance_ApplySave(CInstance* instance, InstanceSaveRecord& record, bool joinObjectList);
// Moves read values into slots 0.. of an object (the values vector is left
// empty; a value without a slot is released).
void SavedValues_MoveIntoSlots(KXObjectBase* object, std::vector<KXValue>& values);
