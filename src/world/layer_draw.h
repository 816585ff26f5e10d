// Drawing what a room holds besides draw events: an instance's own sprite
// when it has no draw event, the background and sprite elements of layers,
// and the background slots of rooms without layers.
//
// Main thread only.
#pragma once

#include "world/render_pass.h"

class CInstance;
class CObject;
class CRoom;
struct CLayer;
struct CLayerElement;

// Whether the last object asked about has a draw event, kept over a walk
// of the instances in drawing order: neighbours mostly share their object.
// A script can change an object's events (its parent, an added event), so
// Room_DrawInstance forgets it whenever it runs one; a walk that runs other
// scripts between instances starts a new memo.
struct DrawEventMemo {
    const CObject* object = nullptr;
    bool hasDrawEvent = false;
};

// The instance's draw event when its object has one, else its sprite drawn
// with its image values (untransformed instances at their position only).
void Room_DrawInstance(CInstance* instance, DrawEventMemo* memo = nullptr);
void Layers_DrawBackgroundElement(const ViewRect& rect, const CLayer* layer, const CLayerElement* element);
// Frame 0 of the tile's sprite, in part, when the tile's box (without the
// layer offset) meets the view rectangle.
void Layers_DrawTileElement(const ViewRect& rect, const CLayer* layer, const CLayerElement* element);
void Layers_DrawSpriteElement(const CLayer* layer, const CLayerElement* element);
// The room's visible background slots of one kind (foreground or not),
// each tiled over the view rectangle as its flags ask.
void Room_DrawBackgroundSlots(const CRoom* room, const ViewRect& rect, bool foreground);

// The room's legacy tiles in descending depth, equal depths keeping their
// order (an array already in that order is left as it is).
void Room_SortTilesByDepth(CRoom* room);
// The room's visible legacy tiles, drawable instances and automatically
// drawn particle systems interleaved by depth, deepest first; at equal depth
// the instance comes first, then the particle systems, then the tile. The
// draw depth follows each (capped at 11000).
void Room_DrawTilesAndInstances(CRoom* room, const ViewRect& rect);

// The positions at which an image of `size` (already scaled; negative when
// mirrored) placed at
// `origin` repeats to cover [viewStart, viewStart + viewSize); just `origin`
// when not tiled. Empty for a size of 0 or less, or a repeat count past what
// a frame can sensibly draw.
struct TileSpan {
    float first = 0;
    int32_t count = 0;
};
TileSpan Layers_TileSpan(float origin, float size, bool tiled, float viewStart, float viewSize);
