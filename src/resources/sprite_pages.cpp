// Reading frames back from the data file's texture pages: the frames of a
// data-file sprite or background have no pixels of their own until a game
// duplicates it, and then they are cut from the page image the file holds
// (the TXTR record's PNG), which is what the page texture was made from.
#include <algorithm>
#include <cstring>

#include "resources/game_header.h"
#include "resources/sprite.h"
#include "resources/sprite_cursor.h"
#include "resources/sprite_image.h"
#include "resources/sprite_pages.h"

namespace {

// The page image data of TXTR record `page` inside the file, or false.
bool PageData(int32_t page, const uint8_t** data, size_t* size) {
    const FileImage& f = GameFile();
    if (!f.base || f.size < 8 || page < 0) return false;
    for (uint32_t at = 8; at + 8 <= f.size;) {
        const uint32_t tag = f.U32(at), length = f.U32(at + 4);
        const uint32_t payload = at + 8;
        if (length > f.size - payload) return false;
        if (tag == ChunkTag("TXTR")) {
            ChunkCursor c(f, payload, payload + length);
            const uint32_t count = c.U32();
            if (!c.Ok() || static_cast<uint32_t>(page) >= count || !c.Has(uint64_t(count) * 4)) return false;
            c.Skip(uint64_t(page) * 4);
            const uint32_t record = c.U32();
            const uint32_t dataWord = record + (Header().version2 ? 8 : 4);
            if (record == 0 || !f.Fits(dataWord, 4)) return false;
            const uint32_t start = f.U32(dataWord);
            if (start < 8 || start >= f.size) return false;
            *data = f.base + start;
            *size = f.size - start;
            return true;
        }
        at = payload + length;
    }
    return false;
}

}  // namespace

bool TexturePage_Read(PageCache& cache, int32_t page, const SpritePageEntry& e, std::vector<uint32_t>* out) {
    if (cache.page != page) {
        const uint8_t* data = nullptr;
        size_t size = 0;
        cache.page = -1;
        if (!PageData(page, &data, &size) || !SpriteImage_Decode(data, size, ImageOrder::ByMagicOnly, &cache.image))
            return false;
        cache.page = page;
    }
    const DecodedImage& img = cache.image;
    if (e.x < 0 || e.y < 0 || e.width <= 0 || e.height <= 0 || e.x + e.width > img.width || e.y + e.height > img.height)
        return false;
    out->assign(static_cast<size_t>(e.width) * static_cast<size_t>(e.height), 0);
    for (int32_t y = 0; y < e.height; ++y)
        std::memcpy(out->data() + static_cast<size_t>(y) * static_cast<size_t>(e.width),
                    img.rgba.data() + (static_cast<size_t>(e.y + y) * static_cast<size_t>(img.width) + e.x) * 4,
                    static_cast<size_t>(e.width) * 4);
    return true;
}

bool TexturePage_FrameBitmap(PageCache& cache, const SpritePageEntry& e, CBitmap32* out) {
    std::vector<uint32_t> rect;
    if (!e.present || !TexturePage_Read(cache, e.texture, e, &rect)) return false;
    // A page stored at a fraction of its size has crop sizes a whole multiple
    // of its source sizes.
    const int32_t scale = std::max(1, e.cropWidth / e.width);
    const int32_t w = e.untrimmedWidth / scale, h = e.untrimmedHeight / scale;
    if (w <= 0 || h <= 0) return false;
    CBitmap32 frame = CBitmap32::CBitmap32_Fill(w, h, 0);
    uint32_t* px = frame.GetPixels();
    if (!px) return false;
    std::fill(px, px + static_cast<size_t>(w) * static_cast<size_t>(h), 0u);
    const int32_t ox = e.xOffset / scale, oy = e.yOffset / scale;
    for (int32_t y = 0; y < e.height; ++y)
        for (int32_t x = 0; x < e.width; ++x) {
            const int32_t tx = ox + x, ty = oy + y;
            if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
            px[static_cast<size_t>(ty) * static_cast<size_t>(w) + static_cast<size_t>(tx)] =
                rect[static_cast<size_t>(y) * static_cast<size_t>(e.width) + static_cast<size_t>(x)];
        }
    *out = std::move(frame);
    return true;
}
