// Tile words and tilemap elements of the layer family.
//
// A tile word: bits 0-18 the tile index (0 = empty), 28 mirror, 29 flip,
// 30 rotate; the other bits are kept as they are.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "resources/background.h"
#include "resources/room.h"
#include "world/layer_builtins_internal.h"
#include "world/render_pass.h"
#include "world/run.h"
#include "world/tilemap_draw.h"

using namespace layer_builtins;

namespace {

constexpr uint32_t kIndexMask = 0x7FFFF;
// The decoders below shift by 28, 29 and 30 to reach these same bits, so the masks and the shifts
// must change together.
constexpr uint32_t kMirror = 0x10000000, kFlip = 0x20000000, kRotate = 0x40000000;
// The most cells one tilemap may hold (a 4096 x 4096 map).
constexpr uint64_t kMaxCells = 4096ull * 4096ull;

// Words are handled as unsigned so that the right shifts in the decoders bring in zeros, even when
// bit 31 is set.
uint32_t Word(Args args, int i) { return static_cast<uint32_t>(KXGI32(args, i)); }

// Whether the word's index, under the tilemap's and the global mask, names
// one of the tileset's tiles.
bool IndexFits(const CBackground& tileset, const CLayerElement* tilemap, uint32_t word) {
    // Both masks apply before the comparison, and the mirror, flip and rotate bits play no part.
    // With 16 tiles, index 15 fits and 16 does not, unless a mask clears bit 4 and turns 16 into
    // 0. Index 0, the empty tile, fits any tileset that has tiles.
    const uint32_t index = word & tilemap->mask & Layers_Globals().tilemapMask & kIndexMask;
    return tileset.tileCount > 0 && index < static_cast<uint32_t>(tileset.tileCount);
}

// The word is read only once the count is right: with no argument there is
// nothing to read.
template <uint32_t (*Decode)(uint32_t word)>
void TileGet(KXValue* result, int argc, Args args, const char* name) {
    // Stays as the answer when the argument count is wrong.
    SetResultReal(result, -1);
    if (!CountIs(argc, 1, name)) return;
    SetResultReal(result, Decode(Word(args, 0)));
}

uint32_t TileIndex(uint32_t word) { return word & kIndexMask; }
// Only the index decides: 0x10000000, a mirrored word with index 0, still counts as empty.
uint32_t TileEmpty(uint32_t word) { return (word & kIndexMask) == 0 ? 1 : 0; }
uint32_t TileMirror(uint32_t word) { return (word >> 28) & 1; }
uint32_t TileFlip(uint32_t word) { return (word >> 29) & 1; }
uint32_t TileRotate(uint32_t word) { return (word >> 30) & 1; }

BUILTIN_FUNCTION(F_TileGetIndex) { TileGet<TileIndex>(result, argc, args, "tilemap_tile_get_index"); }
BUILTIN_FUNCTION(F_TileGetEmpty) { TileGet<TileEmpty>(result, argc, args, "tilemap_tile_get_empty"); }
BUILTIN_FUNCTION(F_TileGetMirror) { TileGet<TileMirror>(result, argc, args, "tilemap_tile_get_mirror"); }
BUILTIN_FUNCTION(F_TileGetFlip) { TileGet<TileFlip>(result, argc, args, "tilemap_tile_get_flip"); }
BUILTIN_FUNCTION(F_TileGetRotate) { TileGet<TileRotate>(result, argc, args, "tilemap_tile_get_rotate"); }

// Builds a new word and answers it; no tilemap changes until the script stores the word. The bits
// above the index are carried over, so 0x10000005 with index 7 gives 0x10000007 and stays
// mirrored.
BUILTIN_FUNCTION(F_TileSetIndex) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 2, "tile_set_index")) return;
    // The word leaves as a signed 32-bit number, so one with bit 31 set is answered as negative;
    // the cast in Word gives the same bits back.
    SetResultReal(result, static_cast<int32_t>((Word(args, 0) & 0xFFF80000u) | Word(args, 1)));
}
BUILTIN_FUNCTION(F_TileSetEmpty) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 1, "tile_set_empty")) return;
    // Clears the index but keeps the other bits, so the result need not be 0: 0x20000005 becomes
    // 0x20000000.
    SetResultReal(result, static_cast<int32_t>(Word(args, 0) & 0xFFF80000u));
}
// Shared by the three flag setters, which differ only in the bit. The other bits of the word pass
// through, and like tile_set_index it only answers a new word.
void TileSetBit(KXValue* result, int argc, Args args, const char* name, uint32_t bit) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 2, name)) return;
    const uint32_t w = Word(args, 0);
    // Any number above 0.5 sets the bit; 0.5 itself, 0 and negative numbers clear it.
    SetResultReal(result, static_cast<int32_t>(KXGF(args, 1) > 0.5f ? w | bit : w & ~bit));
}
BUILTIN_FUNCTION(F_TileSetMirror) { TileSetBit(result, argc, args, "tile_set_mirror", kMirror); }
BUILTIN_FUNCTION(F_TileSetFlip) { TileSetBit(result, argc, args, "tile_set_flip", kFlip); }
BUILTIN_FUNCTION(F_TileSetRotate) { TileSetBit(result, argc, args, "tile_set_rotate", kRotate); }

// Adds a tilemap to a layer of the target room. The arguments are layer, x, y, tileset, width and
// height, with the size in cells.
BUILTIN_FUNCTION(F_LayerTilemapCreate) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 6, "layer_tilemap_create")) return;
    CRoom* room = Layers_GetTargetRoom();
    CLayer* l = LayerArg(room, args, 0);
    if (!l) {
        Trace("layer_tilemap_create() - could not find specified layer in current room\n");
        return;
    }
    const int32_t width = KXGI32(args, 4), height = KXGI32(args, 5);
    // Negative sizes are refused before the casts, which would turn them into huge unsigned
    // numbers. The product is taken in 64 bits so it cannot wrap: 4096 x 4096 just passes and 4097
    // x 4096 does not. A size of 0 is accepted and gives a map without cells.
    if (width < 0 || height < 0 || static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxCells) {
        ShowError("layer_tilemap_create() - tilemap size out of range");
        return;
    }
    // Allocated only after the last check, so no early return leaves an element without an owner.
    CLayerElement* e = Layers_AllocElement(kLayerElementTilemap);
    e->tileset = KXGI32(args, 3);
    e->x = KXGF(args, 1);
    e->y = KXGF(args, 2);
    e->width = width;
    e->height = height;
    // The map starts with each cell at word 0, the empty tile. From here on cells holds width *
    // height words, which the index arithmetic in the other built-ins relies on.
    e->cells.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    // The target room may differ from the running one, and the last argument tells the layer code
    // which case this is.
    SetResultReal(result, Layers_AddNewElement(room, l, e, room == Run_Room));
}

BUILTIN_FUNCTION(F_LayerTilemapGetId) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 1, "layer_tilemap_get_id")) return;
    CLayer* l = LayerArg(Layers_GetTargetRoom(), args, 0);
    if (!l) {
        Trace("layer_tilemap_get_id() - specified tilemap not found\n");
        return;
    }
    // The tilemap is found by name: it must be called the same as its layer. A layer without a
    // name, or one whose match is another kind of element, answers -1 without a message.
    CLayerElement* e = l->hasName ? Layers_FindElementByName(l, l->name.c_str()) : nullptr;
    if (e && e->kind == kLayerElementTilemap) SetResultReal(result, e->id);
}

BUILTIN_FUNCTION(F_LayerTilemapExists) {
    // The default is 0 here, not -1, so that a failed look-up reads as false.
    SetResultReal(result, 0);
    if (!CountIs(argc, 2, "layer_tilemap_exists")) return;
    CLayer* l = LayerArg(Layers_GetTargetRoom(), args, 0);
    if (!l) {
        Trace("layer_tilemap_exists() - specified tilemap not found\n");
        return;
    }
    // Searches the given layer only, so the id of a tilemap on another layer answers 0, and so
    // does an element of another kind.
    CLayerElement* e = Layers_FindElementInLayer(l, KXGI32(args, 1));
    SetResultReal(result, e && e->kind == kLayerElementTilemap ? 1 : 0);
}

BUILTIN_FUNCTION(F_LayerTilemapDestroy) {
    // Also the answer after a successful destroy, so scripts cannot tell the two apart by the
    // result.
    SetResultReal(result, -1);
    if (!CountIs(argc, 1, "layer_tilemap_destroy")) return;
    if (CRoom* room = Layers_GetTargetRoom()) Layers_DestroyElementById(room, KXGI32(args, 0), true, false);
}

// Callers must test for null, which stands for an argument 0 that names no element of the tilemap
// kind.
CLayerElement* TilemapArg(Args args) { return ElementOfKind(args, 0, kLayerElementTilemap); }

// Makes a two-argument setter. stmt is pasted right after e->, so it has to begin with a member
// name: "x = KXGF(args, 1)" becomes "e->x = KXGF(args, 1)". The result stays -1 even when the
// value was stored, and a missing tilemap is ignored silently.
#define TILEMAP_SET(fn, name, stmt)                       \
    BUILTIN_FUNCTION(fn) {                                \
        SetResultReal(result, -1);                        \
        if (!CountIs(argc, 2, name)) return;              \
        if (CLayerElement* e = TilemapArg(args)) e->stmt; \
    }
// Makes a one-argument getter. Here expr is a full expression and names e itself, unlike stmt
// above. A missing tilemap answers -1, which for x and y is also a possible real value.
#define TILEMAP_GET(fn, name, expr)                                           \
    BUILTIN_FUNCTION(fn) {                                                    \
        SetResultReal(result, -1);                                            \
        if (!CountIs(argc, 1, name)) return;                                  \
        if (CLayerElement* e = TilemapArg(args)) SetResultReal(result, expr); \
    }

// Changing the tileset leaves the stored cells as they are; later tilemap_set calls test their
// words against the new one.
TILEMAP_SET(F_TilemapTileset, "tilemap_tileset", tileset = KXGI32(args, 1))
TILEMAP_SET(F_TilemapX, "tilemap_x", x = KXGF(args, 1))
TILEMAP_SET(F_TilemapY, "tilemap_y", y = KXGF(args, 1))
TILEMAP_GET(F_TilemapGetTileset, "tilemap_get_tileset", e->tileset)
TILEMAP_GET(F_TilemapGetX, "tilemap_get_x", e->x)
TILEMAP_GET(F_TilemapGetY, "tilemap_get_y", e->y)
TILEMAP_GET(F_TilemapGetWidth, "tilemap_get_width", e->width)
TILEMAP_GET(F_TilemapGetHeight, "tilemap_get_height", e->height)
TILEMAP_GET(F_TilemapGetMask, "tilemap_get_mask", e->mask)

BUILTIN_FUNCTION(F_TilemapSetWidthResize) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 2, "tilemap_set_width")) return;
    if (CLayerElement* e = TilemapArg(args)) {
        const int32_t width = KXGI32(args, 1);
        // A size of 0 or less counts as 1 in this test, which keeps a negative number from
        // becoming huge in the unsigned cast. At height 4096 a width of 4096 is accepted, while
        // 4097 leaves the map unchanged without a message.
        if (static_cast<uint64_t>(width > 0 ? width : 1) * static_cast<uint64_t>(e->height > 0 ? e->height : 1) <=
            kMaxCells)
            Layers_ResizeTilemap(e, width, e->height);
    }
}

BUILTIN_FUNCTION(F_TilemapSetHeightResize) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 2, "tilemap_set_height")) return;
    if (CLayerElement* e = TilemapArg(args)) {
        const int32_t height = KXGI32(args, 1);
        // The same limit as for the width, with the two sizes swapped; the width stays as it is.
        if (static_cast<uint64_t>(height > 0 ? height : 1) * static_cast<uint64_t>(e->width > 0 ? e->width : 1) <=
            kMaxCells)
            Layers_ResizeTilemap(e, e->width, height);
    }
}

BUILTIN_FUNCTION(F_TilemapGetFrame) {
    // Answered for a wrong argument count and for a missing tilemap, which also leaves a trace
    // message.
    SetResultReal(result, -1);
    if (!CountIs(argc, 1, "tilemap_get_frame")) return;
    if (CLayerElement* e = TilemapArg(args))
        SetResultReal(result, e->frame);
    else
        Trace("tilemap_get_frame() - couldn't find specified tilemap\n");
}

// The mask belongs to one tilemap and narrows the index in IndexFits. Cells already stored are not
// rewritten, and tilemap_get answers them unmasked.
BUILTIN_FUNCTION(F_TilemapSetMask) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 2, "tilemap_set_mask")) return;
    if (CLayerElement* e = TilemapArg(args))
        e->mask = KXGU32(args, 1);
    else
        Trace("tilemap_set_mask() - couldn't find specified tilemap\n");
}

BUILTIN_FUNCTION(F_TilemapSetGlobalMask) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 1, "tilemap_set_global_mask")) return;
    // One mask shared by all tilemaps. IndexFits combines it with the tilemap's own by AND, so a
    // bit cleared in either one is ignored.
    Layers_Globals().tilemapMask = KXGU32(args, 0);
}

BUILTIN_FUNCTION(F_TilemapGetGlobalMask) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 0, "tilemap_get_global_mask")) return;
    SetResultReal(result, Layers_Globals().tilemapMask);
}

BUILTIN_FUNCTION(F_TilemapGet) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 3, "tilemap_get")) return;
    CLayerElement* e = TilemapArg(args);
    if (!e) {
        Trace("tilemap_get() - couldn't find specified tilemap\n");
        return;
    }
    // A map without cells is an error here, while tilemap_set only traces it and returns.
    if (e->cells.empty()) {
        ShowError("tilemap_get() - tilemap element corrupted");
        return;
    }
    const int32_t x = KXGI32(args, 1), y = KXGI32(args, 2);
    // A cell outside the map answers -1 without a message. This must come before the index below,
    // because x = width would otherwise read the first cell of the next row.
    if (x < 0 || x >= e->width || y < 0 || y >= e->height) return;
    // Cells are stored row by row: in a map 10 cells wide, x = 3 and y = 2 is cell 23.
    SetResultReal(result, e->cells[static_cast<size_t>(y) * e->width + x]);
}

// Without a tileset every word is stored; with one, only words whose index
// names one of its tiles.
BUILTIN_FUNCTION(F_TilemapSet) {
    // The result is a boolean that turns true only once the word is stored, so each early return
    // means nothing was written.
    SetResultBool(result, false);
    if (argc != 4) {
        ShowError("tilemap_set() - wrong number of arguments\n");
        return;
    }
    CLayerElement* e = TilemapArg(args);
    if (!e) {
        Trace("tilemap_set() - couldn't find specified tilemap\n");
        return;
    }
    if (e->cells.empty()) {
        Trace("tilemap_set() - tilemap is 0 by 0, not setting anything\n");
        return;
    }
    // The word is argument 1, so the cell position sits one place later than in tilemap_get.
    const int32_t x = KXGI32(args, 2), y = KXGI32(args, 3);
    if (x < 0 || x >= e->width || y < 0 || y >= e->height) return;
    const uint32_t word = Word(args, 1);
    if (const CBackground* tileset = Background_Data(e->tileset); tileset && !IndexFits(*tileset, e, word)) {
        Trace("tilemap_set() - tile index outside tile set size\n");
        return;
    }
    // The full word is stored, flags included; the masks served only for the test above.
    e->cells[static_cast<size_t>(y) * e->width + x] = word;
    SetResultBool(result, true);
}

// ---- cells under a point ------------------------------------------------------------

// What the four pixel built-ins found: the tilemap, its tileset and the cell
// under the point (inside is false when the point misses the map).
struct PixelCell {
    // Both pointers refer to data owned elsewhere and are set whenever FindPixelCell returns true,
    // even if the point misses the map.
    CLayerElement* tilemap = nullptr;
    const CBackground* tileset = nullptr;
    bool inside = false;
    // Meaningful only when inside is true. Rounding can put them one past the last cell, so index
    // the cells through ClampedCell.
    int32_t column = 0, row = 0;
};

// Common steps of the pixel built-ins; false after the built-in's message
// (the result then stays at its default). `tail` ends the error texts.
bool FindPixelCell(Args args, int xArg, const std::string& name, const char* tail, PixelCell* out) {
    // There are two kinds of failure: a missing tilemap, cells or tileset returns false after a
    // message, while a point off the map returns true with inside still false and no message.
    // Callers therefore test both.
    CLayer* layer = nullptr;
    CLayerElement* e = ElementArg(Layers_GetTargetRoom(), args, 0, &layer);
    if (!e || e->kind != kLayerElementTilemap || !layer) {
        Trace((name + "() - couldn't find specified tilemap\n").c_str());
        return false;
    }
    if (e->cells.empty()) {
        ShowError(name + "() - tilemap element corrupted" + tail);
        return false;
    }
    const CBackground* tileset = Background_Data(e->tileset);
    if (!tileset) {
        ShowError(name + "() - could not find tileset for this map" + tail);
        return false;
    }
    out->tilemap = e;
    out->tileset = tileset;
    // The tilemap's position is relative to its layer, so the origin is their sum. With the layer
    // at 100 and the tilemap at 20, a point at x = 140 lies 20 into the map, which is column 1 for
    // tiles 16 wide.
    const float ox = e->x + layer->x, oy = e->y + layer->y;
    const auto px = static_cast<float>(static_cast<double>(KXGF(args, xArg)) - ox);
    const auto py = static_cast<float>(static_cast<double>(KXGF(args, xArg + 1)) - oy);
    const int64_t tw = tileset->tileWidth, th = tileset->tileHeight;
    // Tile sizes of 0 or less are caught first, before they are divided by below. Writing !(px >=
    // 0) instead of px < 0 also turns away NaN, which would otherwise pass each comparison and
    // reach the integer cast.
    if (tw <= 0 || th <= 0 || !(px >= 0) || !(py >= 0) || px >= static_cast<float>(e->width * tw) ||
        py >= static_cast<float>(e->height * th))
        return true;
    out->inside = true;
    // Multiplying by a rounded reciprocal can land slightly high when the tile width is not a
    // power of two, so a point at the far edge may come out as column = width.
    out->column = static_cast<int32_t>(std::floor((1.0f / static_cast<float>(tw)) * px));
    out->row = static_cast<int32_t>(std::floor((1.0f / static_cast<float>(th)) * py));
    return true;
}

// Call it only for a cell with inside true. FindPixelCell has then seen that cells is not empty,
// so width and height are at least 1 and the clamp ranges are valid. The reference points into the
// map, so writing through it changes the map.
uint32_t& ClampedCell(const PixelCell& p) {
    CLayerElement* e = p.tilemap;
    const int32_t column = std::clamp(p.column, 0, e->width - 1), row = std::clamp(p.row, 0, e->height - 1);
    return e->cells[static_cast<size_t>(row) * static_cast<size_t>(e->width) + static_cast<size_t>(column)];
}

BUILTIN_FUNCTION(F_TilemapGetAtPixel) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 3, "tilemap_get_at_pixel")) return;
    PixelCell p;
    // The 1 tells FindPixelCell that x is argument 1 and y argument 2.
    if (FindPixelCell(args, 1, "tilemap_get_at_pixel", "", &p) && p.inside) SetResultReal(result, ClampedCell(p));
}

BUILTIN_FUNCTION(F_TilemapSetAtPixel) {
    SetResultBool(result, false);
    if (!CountIs(argc, 4, "tilemap_set_at_pixel")) return;
    PixelCell p;
    // Here x and y are arguments 2 and 3, because the word comes before them.
    if (!FindPixelCell(args, 2, "tilemap_set_at_pixel", "\n", &p) || !p.inside) return;
    const uint32_t word = Word(args, 1);
    // No null test is needed for the tileset: FindPixelCell has already refused a map without one.
    // tilemap_set, by contrast, stores any word in such a map.
    if (!IndexFits(*p.tileset, p.tilemap, word)) {
        Trace("tilemap_set_at_pixel() - tile index outside tile set count\n");
        return;
    }
    ClampedCell(p) = word;
    SetResultBool(result, true);
}

BUILTIN_FUNCTION(F_TilemapGetCellXAtPixel) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 3, "tilemap_get_cell_x_at_pixel")) return;
    PixelCell p;
    // Answers the column as computed, without the clamp that the cell reads and writes use.
    if (FindPixelCell(args, 1, "tilemap_get_cell_x_at_pixel", "", &p) && p.inside) SetResultReal(result, p.column);
}

BUILTIN_FUNCTION(F_TilemapGetCellYAtPixel) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 3, "tilemap_get_cell_y_at_pixel")) return;
    PixelCell p;
    if (FindPixelCell(args, 1, "tilemap_get_cell_y_at_pixel", "", &p) && p.inside) SetResultReal(result, p.row);
}

// Serves both tile size getters, with width choosing which one. A missing tilemap answers -1
// silently, whereas a tilemap whose tileset cannot be found raises an error.
void TileSize(KXValue* result, int argc, Args args, const char* name, bool width) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 1, name)) return;
    CLayerElement* e = TilemapArg(args);
    if (!e) return;
    const CBackground* tileset = Background_Data(e->tileset);
    if (!tileset) {
        ShowError(std::string(name) + "() - could not find tileset for this map");
        return;
    }
    SetResultReal(result, width ? tileset->tileWidth : tileset->tileHeight);
}

BUILTIN_FUNCTION(F_TilemapGetTileWidth) { TileSize(result, argc, args, "tilemap_get_tile_width", true); }
BUILTIN_FUNCTION(F_TilemapGetTileHeight) { TileSize(result, argc, args, "tilemap_get_tile_height", false); }

// ---- drawing ----------------------------------------------------------------------------

BUILTIN_FUNCTION(F_DrawTilemap) {
    // Stays the result after a successful draw as well, since drawing has nothing to answer.
    SetResultReal(result, -1);
    if (!CountIs(argc, 3, "draw_tilemap")) return;
    const CLayerElement* e = TilemapArg(args);
    if (!e) {
        Trace("draw_tilemap() - couldn't find specified tilemap\n");
        return;
    }
    // Tested before drawing, so a 0 by 0 map raises an error instead of drawing nothing.
    if (e->cells.empty()) {
        ShowError("draw_tilemap() - tilemap element corrupted");
        return;
    }
    Room_DrawTilemap(Room_CurrentViewRect(), nullptr, e, KXGF(args, 1), KXGF(args, 2));
}

// Draws one tile straight from a tileset, with no tilemap involved.
BUILTIN_FUNCTION(F_DrawTile) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 5, "draw_tile")) return;
    CBackground* tileset = Background_Data(KXGI32(args, 0));
    if (!tileset) {
        Trace("draw_tile() - couldn't find specified tilemap\n");
        return;
    }
    const uint32_t word = Word(args, 1);
    // With no tilemap at hand, only the index bits are compared; neither a tilemap's mask nor the
    // global one applies, unlike in IndexFits. A tile count of 0 or less is refused first, since
    // the cast would make a negative count look huge.
    if (tileset->tileCount <= 0 || (word & kIndexMask) >= static_cast<uint32_t>(tileset->tileCount)) {
        Trace("draw_tile() - tile index outside tile set count\n");
        return;
    }
    Room_DrawTile(*tileset, word, KXGI32(args, 2), KXGF(args, 3), KXGF(args, 4));
}

// The tileset handlers are the background ones: a tileset is a background.
void Forward(const char* name, KXValue* result, CInstance* self, CInstance* other, int argc, Args args) {
    // The handler is looked up by name on each call and gets the arguments unchanged, so argument
    // checks and the result are left to it. If the look-up finds none, the result is not written.
    if (BuiltinHandler handler = BuiltinFunction_GetHandler(BuiltinFunction_Find(name)))
        handler(result, self, other, argc, args);
}

BUILTIN_FUNCTION(F_TilesetGetTexture) { Forward("background_get_texture", result, self, other, argc, args); }
BUILTIN_FUNCTION(F_TilesetGetUVs) { Forward("background_get_uvs", result, self, other, argc, args); }
BUILTIN_FUNCTION(F_TilesetGetName) { Forward("background_get_name", result, self, other, argc, args); }

BUILTIN_FUNCTION(F_TilemapClear) {
    SetResultReal(result, -1);
    if (!CountIs(argc, 2, "tilemap_clear")) return;
    CLayer* layer = nullptr;
    CLayerElement* e = ElementArg(Layers_GetTargetRoom(), args, 0, &layer);
    // A missing tilemap returns silently here, with -1 as the result.
    if (!e || e->kind != kLayerElementTilemap || !layer) return;
    if (e->cells.empty()) {
        ShowError("tilemap_clear() - tilemap element corrupted");
        return;
    }
    // Each cell gets the same full word, flags included, without a tileset look-up; 0 empties the
    // map. The map keeps its size, and the result stays -1.
    std::fill(e->cells.begin(), e->cells.end(), Word(args, 1));
}

// The order of the tile and tilemap group.
constexpr BuiltinTableEntry kTilemapFunctions[] = {
    {"layer_tilemap_get_id", F_LayerTilemapGetId, 1, 1},
    {"layer_tilemap_exists", F_LayerTilemapExists, 2, 1},
    {"layer_tilemap_create", F_LayerTilemapCreate, 6, 1},
    {"layer_tilemap_destroy", F_LayerTilemapDestroy, 1, 1},
    {"tilemap_tileset", F_TilemapTileset, 2, 1},
    {"tilemap_x", F_TilemapX, 2, 1},
    {"tilemap_y", F_TilemapY, 2, 1},
    {"tilemap_set", F_TilemapSet, 4, 1},
    {"tilemap_set_at_pixel", F_TilemapSetAtPixel, 4, 1},
    {"tileset_get_texture", F_TilesetGetTexture, 1, 1},
    {"tileset_get_uvs", F_TilesetGetUVs, 1, 1},
    {"tileset_get_name", F_TilesetGetName, 1, 1},
    {"tilemap_get_tileset", F_TilemapGetTileset, 1, 1},
    {"tilemap_get_tile_width", F_TilemapGetTileWidth, 1, 1},
    {"tilemap_get_tile_height", F_TilemapGetTileHeight, 1, 1},
    {"tilemap_get_width", F_TilemapGetWidth, 1, 1},
    {"tilemap_get_height", F_TilemapGetHeight, 1, 1},
    {"tilemap_set_width", F_TilemapSetWidthResize, 2, 1},
    {"tilemap_set_height", F_TilemapSetHeightResize, 2, 1},
    {"tilemap_get_x", F_TilemapGetX, 1, 1},
    {"tilemap_get_y", F_TilemapGetY, 1, 1},
    {"tilemap_get", F_TilemapGet, 3, 1},
    {"tilemap_get_at_pixel", F_TilemapGetAtPixel, 3, 1},
    {"tilemap_get_cell_x_at_pixel", F_TilemapGetCellXAtPixel, 3, 1},
    {"tilemap_get_cell_y_at_pixel", F_TilemapGetCellYAtPixel, 3, 1},
    {"tilemap_clear", F_TilemapClear, 2, 1},
    {"draw_tilemap", F_DrawTilemap, 3, 1},
    {"draw_tile", F_DrawTile, 5, 1},
    {"tilemap_set_global_mask", F_TilemapSetGlobalMask, 1, 1},
    {"tilemap_get_global_mask", F_TilemapGetGlobalMask, 0, 1},
    {"tilemap_set_mask", F_TilemapSetMask, 2, 1},
    {"tilemap_get_mask", F_TilemapGetMask, 1, 1},
    {"tilemap_get_frame", F_TilemapGetFrame, 1, 1},
    {"tile_set_empty", F_TileSetEmpty, 1, 1},
    {"tile_set_index", F_TileSetIndex, 2, 1},
    {"tile_set_flip", F_TileSetFlip, 2, 1},
    {"tile_set_mirror", F_TileSetMirror, 2, 1},
    {"tile_set_rotate", F_TileSetRotate, 2, 1},
    {"tile_get_empty", F_TileGetEmpty, 1, 1},
    {"tile_get_index", F_TileGetIndex, 1, 1},
    {"tile_get_flip", F_TileGetFlip, 1, 1},
    {"tile_get_mirror", F_TileGetMirror, 1, 1},
    {"tile_get_rotate", F_TileGetRotate, 1, 1},
};

}  // namespace

// The table is constant with static lifetime, so the span can be kept.
std::span<const BuiltinTableEntry> LayerTilemapFunctions() { return kTilemapFunctions; }
