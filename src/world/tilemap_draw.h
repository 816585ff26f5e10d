// Tilemaps and single tiles drawn from their tileset (a background with
// tile data): each cell's tile word picks the tile through the tileset's
// frame table, and mirrors, flips and turns it.
//
// Main thread only.
#pragma once

#include <cstdint>

#include "world/render_pass.h"

class CBackground;
struct CLayer;
struct CLayerElement;

// The tilemap's cells that meet the view rectangle. With a layer the map
// sits at its own position plus the layer's offset; without one at (x, y).
void Room_DrawTilemap(const ViewRect& rect, const CLayer* layer, const CLayerElement* tilemap, float x, float y);
// One tile word at (x, y), showing animation frame `frame` (taken modulo
// the tileset's frames per tile).
void Room_DrawTile(CBackground& tileset, uint32_t word, int32_t frame, float x, float y);
// The tile the tileset's frame table shows for tile `index` at `frame`: 0
// (nothing) for an index or frame outside the table.
uint32_t Tileset_FrameTile(const CBackground& tileset, uint32_t index, int32_t frame);
