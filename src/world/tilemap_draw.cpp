// Tiles are drawn one by one as parts of the tileset image, each placed and
// turned inside its cell.
#include "world/tilemap_draw.h"

#include <algorithm>
#include <cmath>

#include "graphics/graphics.h"
#include "graphics/texture_page.h"
#include "graphics/texture_table.h"
#include "graphics/vertex_batch.h"
#include "resources/background.h"
#include "resources/game_file.h"
#include "world/layer.h"

namespace {

constexpr uint32_t kTilemapDrawIndexMask = 0x7FFFF;
constexpr uint32_t kTilemapDrawMirror = 1u << 28, kTilemapDrawFlip = 1u << 29, kTilemapDrawRotate = 1u << 30;
constexpr uint32_t kTilemapDrawWhite = 0xFFFFFF;
constexpr float kQuarterTurn = -1.5707964f;  // -90 degrees: a clockwise turn

// Where the tileset's pixels come from, and how many image pixels there are
// per tileset pixel (a page item may be stored scaled).
struct TilesetImage {
    TPageEntry* page = nullptr;
    int32_t texture = -1;
    float scaleX = 1, scaleY = 1;
};

TilesetImage ImageOf(CBackground& b) {
    TilesetImage image;
    if (b.bitmap) {
        image.texture = b.Texture();
    } else if (b.entry.present) {
        image.page = TPageEntry_Get(b.entry.handle);
        if (b.entry.untrimmedWidth > 0 && b.entry.width > 0)
            image.scaleX = static_cast<float>(b.entry.width) / static_cast<float>(b.entry.untrimmedWidth);
        if (b.entry.untrimmedHeight > 0 && b.entry.height > 0)
            image.scaleY = static_cast<float>(b.entry.height) / static_cast<float>(b.entry.untrimmedHeight);
    }
    return image;
}

// Tile `tile` of the tileset drawn into the cell at (x, y) as word asks.
void DrawCell(const CBackground& b, const TilesetImage& image, uint32_t word, uint32_t tile, float x, float y) {
    if (b.columns <= 0) return;
    const auto tw = static_cast<float>(b.tileWidth), th = static_cast<float>(b.tileHeight);
    const auto bx = static_cast<float>(b.borderX), by = static_cast<float>(b.borderY);
    const auto column = static_cast<float>(tile % static_cast<uint32_t>(b.columns));
    const auto row = static_cast<float>(tile / static_cast<uint32_t>(b.columns));
    const float left = ((2 * bx + tw) * column + bx) * image.scaleX;
    const float top = ((2 * by + th) * row + by) * image.scaleY;
    const float mirror = (word & kTilemapDrawMirror) ? 1.0f : 0.0f, flip = (word & kTilemapDrawFlip) ? 1.0f : 0.0f;
    const bool rotate = (word & kTilemapDrawRotate) != 0;
    const float xscale = (1 - 2 * mirror) / image.scaleX, yscale = (1 - 2 * flip) / image.scaleY;
    // Offsets that keep the mirrored, flipped or turned tile inside its cell.
    const float ox = rotate ? th * (1 - flip) : tw * mirror;
    const float oy = rotate ? tw * mirror : th * flip;
    const float angle = rotate ? kQuarterTurn : 0.0f;
    const float w = tw * image.scaleX, h = th * image.scaleY;
    if (image.page)
        TPageEntry_DrawGeneral(image.page, left, top, w, h, x + ox, y + oy, xscale, yscale, angle, kTilemapDrawWhite,
                               kTilemapDrawWhite, kTilemapDrawWhite, kTilemapDrawWhite, 1.0f);
    else if (image.texture >= 0)
        Texture_DrawGeneral(image.texture, left, top, w, h, x + ox, y + oy, xscale, yscale, angle, kTilemapDrawWhite,
                            kTilemapDrawWhite, kTilemapDrawWhite, kTilemapDrawWhite, 1.0f);
}

// Where tiles can be cut straight from the texture: the tileset has its own
// texture, or is an uncropped item of a texture page.
struct DirectInfo {
    GR_Texture* texture = nullptr;
    float u0 = 0, v0 = 0;            // tile 0's inner corner
    float uSize = 0, vSize = 0;      // one tile
    float uStride = 0, vStride = 0;  // from one column (row) to the next
};

bool DirectInfoOf(CBackground& b, DirectInfo* out) {
    float scaleX = 1, scaleY = 1, x = 0, y = 0;
    CTexture* t = nullptr;
    if (b.bitmap) {
        t = Texture_Get(b.Texture());
    } else if (b.entry.present) {
        const TPageEntry* e = TPageEntry_Get(b.entry.handle);
        if (!e || e->xOffset != 0 || e->yOffset != 0 || e->cropWidth != e->fullWidth ||
            e->cropHeight != e->fullHeight || e->fullWidth <= 0 || e->fullHeight <= 0)
            return false;
        t = Texture_Get(e->textureId);
        scaleX = static_cast<float>(e->width) / static_cast<float>(e->fullWidth);
        scaleY = static_cast<float>(e->height) / static_cast<float>(e->fullHeight);
        x = e->x;
        y = e->y;
    }
    if (!t || !t->texture) return false;
    const float rw = t->texelWidth, rh = t->texelHeight;
    out->texture = t->texture.get();
    out->uSize = static_cast<float>(b.tileWidth) * rw * scaleX;
    out->vSize = static_cast<float>(b.tileHeight) * rh * scaleY;
    const float borderU = static_cast<float>(b.borderX) * rw * scaleX;
    const float borderV = static_cast<float>(b.borderY) * rh * scaleY;
    out->u0 = x * rw + borderU;
    out->v0 = y * rh + borderV;
    out->uStride = 2 * borderU + out->uSize;
    out->vStride = 2 * borderV + out->vSize;
    return true;
}

struct TileVertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};
static_assert(sizeof(TileVertex) == 24);
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// The six vertices of one cell: the four texture corners are rearranged by
// the word's mirror, flip and turn (in that order) before they are placed.
void WriteCell(TileVertex* v, const DirectInfo& d, uint32_t word, uint32_t tile, uint32_t columns, float x, float y,
               float w, float h, float z) {
    const float u = d.u0 + static_cast<float>(tile % columns) * d.uStride;
    const float t = d.v0 + static_cast<float>(tile / columns) * d.vStride;
    // Corners in quad order: top-left, top-right, bottom-right, bottom-left.
    float cu[4] = {u, u + d.uSize, u + d.uSize, u};
    float cv[4] = {t, t, t + d.vSize, t + d.vSize};
    if (word & kTilemapDrawMirror) {
        std::swap(cu[0], cu[1]);
        std::swap(cv[0], cv[1]);
        std::swap(cu[2], cu[3]);
        std::swap(cv[2], cv[3]);
    }
    if (word & kTilemapDrawFlip) {
        std::swap(cu[0], cu[3]);
        std::swap(cv[0], cv[3]);
        std::swap(cu[1], cu[2]);
        std::swap(cv[1], cv[2]);
    }
    if (word & kTilemapDrawRotate) {
        // A clockwise quarter turn: the texture's bottom-left corner goes to
        // the quad's top-left.
        const float ru[4] = {cu[3], cu[0], cu[1], cu[2]}, rv[4] = {cv[3], cv[0], cv[1], cv[2]};
        std::copy(ru, ru + 4, cu);
        std::copy(rv, rv + 4, cv);
    }
    const TileVertex tl{cu[0], cv[0], kOpaqueWhite, x, y, z}, tr{cu[1], cv[1], kOpaqueWhite, x + w, y, z};
    const TileVertex br{cu[2], cv[2], kOpaqueWhite, x + w, y + h, z}, bl{cu[3], cv[3], kOpaqueWhite, x, y + h, z};
    // The triangles tl, tr, bl and bl, tr, br, each started at another of its
    // corners (same winding, same pixels), in the batch's quad order a, b, c,
    // c, d, a: the batch then sends four vertices a tile and, the tiles
    // being opaque white, draws them with its untinted program.
    v[0] = bl;
    v[1] = tl;
    v[2] = tr;
    v[3] = tr;
    v[4] = br;
    v[5] = bl;
}

// Cells [first, end) along one axis that meet the view span [low, high).
void CellRange(int64_t low, int64_t high, float origin, int32_t tile, int32_t cells, int64_t* first, int64_t* end) {
    const auto o = static_cast<int64_t>(std::trunc(origin));
    *first = std::max<int64_t>(0, (low - o) / tile);
    *end = std::min<int64_t>(cells, (high - o + tile) / tile);
}

}  // namespace

uint32_t Tileset_FrameTile(const CBackground& b, uint32_t index, int32_t frame) {
    if (b.tileTable == 0 || b.framesPerTile <= 0 || b.tileCount <= 0) return 0;
    if (index >= static_cast<uint32_t>(b.tileCount) || frame < 0 || frame >= b.framesPerTile) return 0;
    const uint64_t at =
        b.tileTable + 4ull * (uint64_t{index} * static_cast<uint64_t>(b.framesPerTile) + static_cast<uint64_t>(frame));
    const FileImage& file = GameFile();
    return file.Fits(at, 4) ? file.U32(static_cast<uint32_t>(at)) : 0;
}

void Room_DrawTilemap(const ViewRect& rect, const CLayer* layer, const CLayerElement* e, float x, float y) {
    CBackground* b = Background_Data(e->tileset);
    if (!b || e->cells.empty() || b->tileWidth <= 0 || b->tileHeight <= 0) return;
    if (e->cells.size() < static_cast<size_t>(e->width) * static_cast<size_t>(e->height)) return;
    const float X = layer ? e->x + layer->x : x, Y = layer ? e->y + layer->y : y;
    if (!std::isfinite(X) || !std::isfinite(Y) || std::fabs(X) > 1e15f || std::fabs(Y) > 1e15f) return;
    int64_t firstColumn = 0, endColumn = 0, firstRow = 0, endRow = 0;
    CellRange(rect.left, rect.right, X, b->tileWidth, e->width, &firstColumn, &endColumn);
    CellRange(rect.top, rect.bottom, Y, b->tileHeight, e->height, &firstRow, &endRow);
    if (firstRow >= endRow || firstColumn >= endColumn) return;
    const uint32_t mask = e->mask & Layers_Globals().tilemapMask;
    const auto frame = static_cast<int32_t>(std::trunc(e->frame));
    const auto tw = static_cast<float>(b->tileWidth), th = static_cast<float>(b->tileHeight);
    DirectInfo direct;
    if (b->columns > 0 && DirectInfoOf(*b, &direct)) {
        // One reservation of up to a batch's worth of cells at a time, sized
        // by the cells still to visit; what is left unused goes back.
        const int64_t maxQuads = GR_Batch_GetMaxVerts() / 6;
        int64_t remaining = (endRow - firstRow) * (endColumn - firstColumn);
        int64_t free = 0;
        TileVertex* v = nullptr;
        const float z = Graphics_GetDrawDepth();
        const auto columns = static_cast<uint32_t>(b->columns);
        for (int64_t row = firstRow; row < endRow; ++row)
            for (int64_t column = firstColumn; column < endColumn; ++column, --remaining) {
                const uint32_t word = e->cells[static_cast<size_t>(row * e->width + column)] & mask;
                if ((word & kTilemapDrawIndexMask) == 0) continue;
                const uint32_t tile = Tileset_FrameTile(*b, word & kTilemapDrawIndexMask, frame);
                if (tile == 0) continue;
                if (free == 0) {
                    free = std::min(remaining, maxQuads);
                    v = static_cast<TileVertex*>(
                        GR_Batch_AllocVerts(kPrimTriangleList, direct.texture, 24, static_cast<int32_t>(free * 6)));
                    if (!v) return;
                }
                WriteCell(v, direct, word, tile, columns, X + static_cast<float>(column) * tw,
                          Y + static_cast<float>(row) * th, tw, th, z);
                v += 6;
                --free;
            }
        if (free > 0) GR_Batch_ReturnVerts(static_cast<int32_t>(free * 6));
        return;
    }
    const TilesetImage image = ImageOf(*b);
    for (int64_t row = firstRow; row < endRow; ++row)
        for (int64_t column = firstColumn; column < endColumn; ++column) {
            const uint32_t word = e->cells[static_cast<size_t>(row * e->width + column)] & mask;
            const uint32_t tile = Tileset_FrameTile(*b, word & kTilemapDrawIndexMask, frame);
            if ((word & kTilemapDrawIndexMask) == 0 || tile == 0) continue;
            DrawCell(*b, image, word, tile, X + static_cast<float>(column) * tw, Y + static_cast<float>(row) * th);
        }
}

void Room_DrawTile(CBackground& b, uint32_t word, int32_t frame, float x, float y) {
    if (b.framesPerTile <= 0 || b.tileWidth <= 0 || b.tileHeight <= 0) return;
    word &= Layers_Globals().tilemapMask;
    frame %= b.framesPerTile;
    if (frame < 0) frame += b.framesPerTile;
    const uint32_t tile = Tileset_FrameTile(b, word & kTilemapDrawIndexMask, frame);
    if ((word & kTilemapDrawIndexMask) == 0 || tile == 0) return;
    DrawCell(b, ImageOf(b), word, tile, x, y);
}
