// A running room's share of a saved game, in two parts around the room's
// layers (which the world writes between them):
//
//   head:      text caption, s32 width, height, speed, persistent (0/1),
//              u32 background colour, s32 show colour (0/1), text creation
//              code, 8 background states, s32 views enabled, 8 view states,
//              s32 tile count t and t tile states;
//   instances: s32 active count a, a instance records, s32 inactive count i,
//              i instance records (values/instance_save.h).
//
// Background state: s32 visible, foreground, index, f32 x, y, s32 htiled,
// vtiled, f32 hspeed, vspeed, xscale, yscale, s32 blend, f32 alpha.
// View state: s32 visible, x, y, w, h (the view rectangle truncated toward
// zero), port x, y, w, h, f32 angle, s32 hborder, vborder, hspeed, vspeed,
// followed object, surface id, camera id.
// Tile state: f32 x, y, s32 background, left, top, width, height, f32 depth,
// s32 id, f32 xscale, yscale, s32 blend, f32 alpha, s32 visible.
// Texts are their bytes and a NUL; an absent text is written empty.
//
// Reading parses into staged records and checks every count against the
// bytes left; applying them to a room is a separate step, taken only once the
// whole save has been read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resources/room.h"
#include "values/instance_save.h"

class ValueWriter;
class ValueReader;

struct RoomSaveHead {
    std::string caption;
    int32_t width = 0, height = 0, speed = 0;
    bool persistent = false;
    uint32_t backgroundColour = 0;
    bool showColour = false;
    std::string creationCodeText;
    RoomBackgroundSlot backgrounds[kRoomBackgroundCount];
    bool viewsEnabled = false;
    CRoomView views[kRoomViewCount];
    std::vector<CRoomTile> tiles;
};

struct RoomSaveInstances {
    std::vector<InstanceSaveRecord> active;
    std::vector<InstanceSaveRecord> inactive;
};

void Room_WriteSaveHead(const CRoom* room, ValueWriter& out);
bool Room_ReadSaveHead(ValueReader& in, RoomSaveHead& head);
// Fills a fresh room from a staged head; the tiles keep their saved ids and
// the tile-id counter is left as it is.
void Room_ApplySaveHead(CRoom* room, const RoomSaveHead& head);

// Writes the active list, then the inactive list, each from its first instance.
void Room_WriteSaveInstances(CRoom* room, ValueWriter& out);
bool Room_ReadSaveInstances(ValueReader& in, RoomSaveInstances& instances);
