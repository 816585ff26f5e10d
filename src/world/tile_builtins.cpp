// The legacy tile built-ins: the script face of the current room's tile
// array. Tiles are addressed by id; a missing tile is reported and leaves
// the room unchanged (getters then answer 0).
#include <cstdint>
#include <vector>

#include "resources/background.h"
#include "resources/room.h"
#include "values/getters.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"
#include "world/graphic_builtins.h"
#include "world/run.h"

namespace {

// The tile of the id in argument 0, or null after the report.
CRoomTile* TileArg(int argc, const KXValue* args) {
    // A call without arguments gives null with no report, unlike an id that is not found.
    if (argc < 1) return nullptr;
    const int32_t id = KXGI32(args, 0);
    // Having no current room counts as a missing tile, so both cases end in the same report.
    const int index = Run_Room != nullptr ? Run_Room->FindTile(id) : -1;
    if (index < 0) {
        Error_ReportRuntime("Tile does not exist.", false);
        return nullptr;
    }
    // Points into the room's own array, so a setter changes the stored tile directly. Use it at
    // once and do not keep it: adding or deleting tiles can move the elements.
    return &Run_Room->tiles[static_cast<size_t>(index)];
}

// A setter of the id's tile that needs `needed` arguments in all.
template <typename Set>
void SetTile(int argc, const KXValue* args, int needed, Set set) {
    // The count is tested before the id is looked up, so a short call does nothing and reports
    // nothing. It also guarantees that the arguments read inside set are there.
    if (argc < needed) return;
    if (CRoomTile* tile = TileArg(argc, args)) set(*tile);
}

// Hands the id's tile to get and stores the number it picks. When TileArg gives null the result is
// not written at all, so it keeps whatever value it had on entry.
template <typename Get>
void GetTile(KXValue* result, int argc, const KXValue* args, Get get) {
    if (const CRoomTile* tile = TileArg(argc, args)) SetResultReal(result, get(*tile));
}

BUILTIN_FUNCTION(F_TileGetX) {
    GetTile(result, argc, args, [](const CRoomTile& t) { return t.x; });
}
BUILTIN_FUNCTION(F_TileGetY) {
    GetTile(result, argc, args, [](const CRoomTile& t) { return t.y; });
}
BUILTIN_FUNCTION(F_TileGetLeft) {
    GetTile(result, argc, args, [](const CRoomTile& t) { return t.left; });
}
BUILTIN_FUNCTION(F_TileGetTop) {
    GetTile(result, argc, args, [](const CRoomTile& t) { return t.top; });
}
BUILTIN_FUNCTION(F_TileGetWidth) {
    GetTile(result, argc, args, [](const CRoomTile& t) { return t.width; });
}
BUILTIN_FUNCTION(F_TileGetHeight) {
    GetTile(result, argc, args, [](const CRoomTile& t) { return t.height; });
}
BUILTIN_FUNCTION(F_TileGetDepth) {
    GetTile(result, argc, args, [](const CRoomTile& t) { return t.depth; });
}
BUILTIN_FUNCTION(F_TileGetVisible) {
    // Answers 1 or 0 as a real, not as a script boolean.
    GetTile(result, argc, args, [](const CRoomTile& t) { return t.visible ? 1 : 0; });
}
BUILTIN_FUNCTION(F_TileGetXscale) {
    GetTile(result, argc, args, [](const CRoomTile& t) { return t.xscale; });
}
BUILTIN_FUNCTION(F_TileGetYscale) {
    GetTile(result, argc, args, [](const CRoomTile& t) { return t.yscale; });
}
BUILTIN_FUNCTION(F_TileGetBlend) {
    GetTile(result, argc, args, [](const CRoomTile& t) { return t.blend; });
}
BUILTIN_FUNCTION(F_TileGetAlpha) {
    GetTile(result, argc, args, [](const CRoomTile& t) { return t.alpha; });
}
BUILTIN_FUNCTION(F_TileGetBackground) {
    GetTile(result, argc, args, [](const CRoomTile& t) { return t.background; });
}

BUILTIN_FUNCTION(F_TileSetVisible) {
    SetTile(argc, args, 2, [args](CRoomTile& t) { t.visible = KXGB(args, 1); });
}
BUILTIN_FUNCTION(F_TileSetBackground) {
    SetTile(argc, args, 2, [args](CRoomTile& t) { t.background = KXGI32(args, 1); });
}
BUILTIN_FUNCTION(F_TileSetRegion) {
    // The id is argument 0 and the region follows as left, top, width, height. All five arguments
    // are required, so a region is never changed in part.
    SetTile(argc, args, 5, [args](CRoomTile& t) {
        t.left = KXGI32(args, 1);
        t.top = KXGI32(args, 2);
        t.width = KXGI32(args, 3);
        t.height = KXGI32(args, 4);
    });
}
BUILTIN_FUNCTION(F_TileSetPosition) {
    SetTile(argc, args, 3, [args](CRoomTile& t) {
        t.x = KXGF(args, 1);
        t.y = KXGF(args, 2);
    });
}
BUILTIN_FUNCTION(F_TileSetDepth) {
    SetTile(argc, args, 2, [args](CRoomTile& t) { t.depth = KXGF(args, 1); });
}
BUILTIN_FUNCTION(F_TileSetScale) {
    SetTile(argc, args, 3, [args](CRoomTile& t) {
        t.xscale = KXGF(args, 1);
        t.yscale = KXGF(args, 2);
    });
}
BUILTIN_FUNCTION(F_TileSetBlend) {
    // Read as a signed 32-bit integer and stored as unsigned with the same bits.
    SetTile(argc, args, 2, [args](CRoomTile& t) { t.blend = static_cast<uint32_t>(KXGI32(args, 1)); });
}
BUILTIN_FUNCTION(F_TileSetAlpha) {
    SetTile(argc, args, 2, [args](CRoomTile& t) { t.alpha = KXGF(args, 1); });
}

// Having no room counts as zero tiles, which lets the functions below use Run_Room without a null
// test of their own once the count is known to be above zero.
int32_t TileCount() { return Run_Room != nullptr ? static_cast<int32_t>(Run_Room->tiles.size()) : 0; }

BUILTIN_FUNCTION(F_TileGetCount) { SetResultReal(result, TileCount()); }

// Turns a position in the tile array into a tile id. Positions run from 0 to count - 1, so in a
// room with 3 tiles index 2 gives an id and index 3 gives -1, with no error report.
BUILTIN_FUNCTION(F_TileGetId) {
    if (argc < 1) return;
    const int32_t index = KXGI32(args, 0);
    // This test covers the missing room too: the count is then 0, no index is inside, and Run_Room
    // is not touched below.
    const bool inside = index >= 0 && index < TileCount();
    SetResultReal(result, inside ? Run_Room->tiles[static_cast<size_t>(index)].id : -1);
}

BUILTIN_FUNCTION(F_TileGetIds) {
    if (argc != 0) {
        Error_ReportRuntime("Incorrect argument count", false);
        return;
    }
    // A room without tiles answers the real 0, not an empty array.
    if (TileCount() == 0) return;
    // The ids are collected as doubles because the result array is built from reals.
    std::vector<double> ids;
    for (const CRoomTile& t : Run_Room->tiles) ids.push_back(t.id);
    SetResultRealArray(result, ids.data(), static_cast<int32_t>(ids.size()));
}

BUILTIN_FUNCTION(F_TileGetIdsAtDepth) {
    // A missing argument, a missing room and a room without tiles all leave the result unwritten,
    // so a real array comes back only when there are tiles to search.
    if (argc < 1 || TileCount() == 0) return;
    // The match below is exact, with no tolerance. tile_add and tile_set_depth also read their
    // depth through KXGF, so the same script value finds the tile again even when, like 0.1, it
    // has no exact float form.
    const float depth = KXGF(args, 0);
    std::vector<double> ids;
    for (const CRoomTile& t : Run_Room->tiles)
        if (t.depth == depth) ids.push_back(t.id);
    // No tile at the depth still gives an array: one element holding 0.
    if (ids.empty()) ids.push_back(0);
    SetResultRealArray(result, ids.data(), static_cast<int32_t>(ids.size()));
}

BUILTIN_FUNCTION(F_TileAdd) {
    // Stored first so that each early return below answers -1, which no longer stands once the new
    // tile's id replaces it at the end.
    SetResultReal(result, -1);
    if (argc < 8) return;
    const int32_t background = KXGI32(args, 0);
    // The background is checked before the room, so a bad background is reported even when there
    // is no room. A missing room alone gives -1 silently.
    if (!Background_Exists(background)) {
        Error_ReportRuntime("Background does not exist.", false);
        return;
    }
    if (Run_Room == nullptr) return;
    // Only the background, region, position and depth come from the arguments; the scale, blend,
    // alpha and visible members keep what CRoomTile starts with.
    CRoomTile tile;
    tile.background = background;
    tile.left = KXGI32(args, 1);
    tile.top = KXGI32(args, 2);
    tile.width = KXGI32(args, 3);
    tile.height = KXGI32(args, 4);
    tile.x = KXGF(args, 5);
    tile.y = KXGF(args, 6);
    tile.depth = KXGF(args, 7);
    const int index = Run_Room->AddTile(tile);
    // The id is read from the stored tile through the index AddTile gave, not from the local copy,
    // which was filled in without one.
    SetResultReal(result, Run_Room->tiles[static_cast<size_t>(index)].id);
}

BUILTIN_FUNCTION(F_TileExists) {
    if (argc < 1) return;
    const int32_t id = KXGI32(args, 0);
    // A missing tile is an ordinary answer here, so the lookup skips TileArg and its error report.
    SetResultReal(result, Run_Room != nullptr && Run_Room->FindTile(id) >= 0 ? 1 : 0);
}

BUILTIN_FUNCTION(F_TileDelete) {
    if (argc < 1) return;
    const int32_t id = KXGI32(args, 0);
    // Looks the tile up itself instead of using TileArg because DeleteTile takes an index, not a
    // pointer.
    const int index = Run_Room != nullptr ? Run_Room->FindTile(id) : -1;
    if (index < 0) {
        Error_ReportRuntime("Tile does not exist.", false);
        return;
    }
    Run_Room->DeleteTile(index);
}

// The layer functions pick their tiles by the depth in argument 0, not by id. Without a room or
// with too few arguments they do nothing and report nothing, and they never write the result.
BUILTIN_FUNCTION(F_TileLayerHide) {
    if (argc >= 1 && Run_Room != nullptr) Run_Room->HideTileLayer(KXGF(args, 0));
}
BUILTIN_FUNCTION(F_TileLayerShow) {
    if (argc >= 1 && Run_Room != nullptr) Run_Room->ShowTileLayer(KXGF(args, 0));
}
BUILTIN_FUNCTION(F_TileLayerDelete) {
    if (argc >= 1 && Run_Room != nullptr) Run_Room->DeleteTileLayer(KXGF(args, 0));
}
BUILTIN_FUNCTION(F_TileLayerShift) {
    // Argument 0 is the depth; arguments 1 and 2 are passed on in script order as the shift.
    if (argc >= 3 && Run_Room != nullptr) Run_Room->ShiftTileLayer(KXGF(args, 0), KXGF(args, 1), KXGF(args, 2));
}
BUILTIN_FUNCTION(F_TileLayerDeleteAt) {
    if (argc >= 3 && Run_Room != nullptr) Run_Room->DeleteTileLayerAt(KXGF(args, 0), KXGF(args, 1), KXGF(args, 2));
}
BUILTIN_FUNCTION(F_TileLayerDepth) {
    // The current depth comes first and the new one second.
    if (argc >= 2 && Run_Room != nullptr) Run_Room->SetTileLayerDepth(KXGF(args, 0), KXGF(args, 1));
}

BUILTIN_FUNCTION(F_TileLayerFind) {
    // Covers a short call, a missing room and no tile at the point alike.
    SetResultReal(result, -1);
    if (argc < 3 || Run_Room == nullptr) return;
    const int index = Run_Room->FindTileAt(KXGF(args, 0), KXGF(args, 1), KXGF(args, 2));
    // FindTileAt gives an array index, while scripts address tiles by id, so the index is turned
    // into the id before it is answered.
    if (index >= 0) SetResultReal(result, Run_Room->tiles[static_cast<size_t>(index)].id);
}

// The number in a row is how many arguments its handler uses, for example 5 for the id and four
// region values of tile_set_region. Change it together with the count test in the handler.
constexpr BuiltinTableEntry kTileHandlers[] = {
    {"tile_get_x", F_TileGetX, 1},
    {"tile_get_y", F_TileGetY, 1},
    {"tile_get_left", F_TileGetLeft, 1},
    {"tile_get_top", F_TileGetTop, 1},
    {"tile_get_width", F_TileGetWidth, 1},
    {"tile_get_height", F_TileGetHeight, 1},
    {"tile_get_depth", F_TileGetDepth, 1},
    {"tile_get_visible", F_TileGetVisible, 1},
    {"tile_get_xscale", F_TileGetXscale, 1},
    {"tile_get_yscale", F_TileGetYscale, 1},
    {"tile_get_blend", F_TileGetBlend, 1},
    {"tile_get_alpha", F_TileGetAlpha, 1},
    {"tile_get_background", F_TileGetBackground, 1},
    {"tile_set_visible", F_TileSetVisible, 2},
    {"tile_set_background", F_TileSetBackground, 2},
    {"tile_set_region", F_TileSetRegion, 5},
    {"tile_set_position", F_TileSetPosition, 3},
    {"tile_set_depth", F_TileSetDepth, 2},
    {"tile_set_scale", F_TileSetScale, 3},
    {"tile_set_blend", F_TileSetBlend, 2},
    {"tile_set_alpha", F_TileSetAlpha, 2},
    {"tile_get_count", F_TileGetCount, 0},
    {"tile_get_id", F_TileGetId, 1},
    {"tile_get_ids", F_TileGetIds, 0},
    {"tile_get_ids_at_depth", F_TileGetIdsAtDepth, 1},
    {"tile_add", F_TileAdd, 8},
    {"tile_exists", F_TileExists, 1},
    {"tile_delete", F_TileDelete, 1},
    {"tile_layer_hide", F_TileLayerHide, 1},
    {"tile_layer_show", F_TileLayerShow, 1},
    {"tile_layer_delete", F_TileLayerDelete, 1},
    {"tile_layer_shift", F_TileLayerShift, 3},
    {"tile_layer_find", F_TileLayerFind, 3},
    {"tile_layer_delete_at", F_TileLayerDeleteAt, 3},
    {"tile_layer_depth", F_TileLayerDepth, 2},
};

}  // namespace

// The span views a constant table with static lifetime, so it stays valid for the whole run.
std::span<const BuiltinTableEntry> World_TileHandlers() { return kTileHandlers; }
