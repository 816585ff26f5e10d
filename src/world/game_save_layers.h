// The layers of a running room in a saved game.
//
//   s32 layer count, then per layer from the first of the room's list:
//   s32 id, text name, s32 depth, f32 x, y, hspeed, vspeed, s32 visible (0/1),
//   s32 dynamic (0/1), s32 begin script, end script, shader; then four groups,
//   each an s32 count and its elements in list order:
//   background: s32 visible, foreground, sprite, htiled, vtiled, f32 xscale,
//     yscale, s32 stretch, blend, f32 alpha, image index, image speed,
//     s32 speed type;
//   tilemap: s32 tile set, text name, f32 x, y, s32 width, height (cells),
//     f32 animation frame, width x height u32 cells, u32 mask;
//   sprite: s32 sprite, f32 image speed, s32 speed type, f32 xscale, yscale,
//     angle, u32 blend, f32 alpha, x, y (the image index is not kept);
//   tile: the tile element record below.
// Instance and particle-system elements are not written: instances find
// their layer again by their saved layer id.
//
// Reading stages every layer (nothing in the running game changes) and
// checks each count and tilemap size against the bytes left.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/layer.h"

class CRoom;
class ValueWriter;
class ValueReader;

// The tile element record, one order for writing and reading:
//   s32 visible, s32 sprite, f32 x, f32 y, s32 source left, s32 source top,
//   f32 xscale, f32 yscale, f32 spare, u32 blend, f32 alpha, s32 width,
//   s32 height.
inline constexpr size_t kTileElementSaveBytes = 13 * 4;
void LayerSave_WriteTileElement(ValueWriter& out, const CLayerElement& tile);
bool LayerSave_ReadTileElement(ValueReader& in, CLayerElement& tile);

struct SavedLayer {
    int32_t id = -1;
    std::string name;
    int32_t depth = 0;
    float x = 0, y = 0, hspeed = 0, vspeed = 0;
    bool visible = true, dynamic = false;
    int32_t beginScript = -1, endScript = -1, shader = -1;
    std::vector<CLayerElement> backgrounds, tilemaps, sprites, tiles;
};

void LayerSave_WriteRoom(CRoom* room, ValueWriter& out);
bool LayerSave_ReadRoom(ValueReader& in, std::vector<SavedLayer>& layers);
// Adds the staged layers to a room being rebuilt by a game load. A restored
// layer holds its tiles, then sprites, tilemaps and backgrounds, each group
// in its saved order, so saving it again writes the same bytes. Elements are
// set up when the room is the current one.
void LayerSave_ApplyRoom(CRoom* room, std::vector<SavedLayer>& layers, bool current);
