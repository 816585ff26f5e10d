// Collision masks: how they come into being (unpacked from the data file on
// first use, computed from frame pixels, shaped by sprite_collision_mask or
// decoded from a vector block's run-length data) and how they are freed.
//
// A mask is width x height bytes, row-major, 1 solid and 0 empty; frame f
// uses mask f modulo the mask count.
#include <algorithm>
#include <climits>

#include "resources/game_file.h"
#include "resources/sprite.h"

namespace {

// A size that is not positive gives an empty mask; without the test a negative width would turn
// into a huge size_t.
size_t MaskBytes(const CSprite& s) {
    if (s.width <= 0 || s.height <= 0) return 0;
    return static_cast<size_t>(s.width) * static_cast<size_t>(s.height);
}

// Fills one mask from a frame bitmap (kind 0: alpha above the tolerance over
// the whole frame; 1 rectangle, 2 ellipse, 3 diamond over the box; other
// kinds leave it empty), then ORs the merge-from mask into it.
void BuildMask(const std::vector<uint8_t>* mergeFrom, std::vector<uint8_t>& mask, const CBitmap32* frame, int32_t width,
               int32_t height, const int32_t box[4], int32_t kind, uint32_t tolerance) {
    // The mask starts empty, so a frame that is missing or of another size simply contributes no
    // solid pixel.
    std::fill(mask.begin(), mask.end(), 0);
    if (kind == 0) {
        if (frame && frame->IsValid() && frame->GetWidth() == width && frame->GetHeight() == height) {
            const uint32_t* px = frame->GetPixels();
            // The alpha is compared in place, in the top byte, so the tolerance is on that scale:
            // alpha 1 counts as 0x01000000.
            for (size_t i = 0; i < mask.size(); ++i) mask[i] = (px[i] & 0xFF000000u) > tolerance ? 1 : 0;
        }
    } else {
        // The loop limits are cut to the frame so that no write leaves the mask, while the centre
        // and radii below still come from the uncut box.
        const int32_t left = std::max(0, box[0]), top = std::max(0, box[1]);
        const int32_t right = std::min(width - 1, box[2]), bottom = std::min(height - 1, box[3]);
        const int32_t cx = (box[0] + box[2]) / 2, cy = (box[1] + box[3]) / 2;
        // The extra half pixel brings the edge pixels inside the strict "< 1.0" test and keeps the
        // radius of a one-pixel box above zero. For a box from 0 to 10, cx is 5 and rx is 5.5, so
        // x = 0 gives dx of about -0.91 and can be solid on the centre row.
        const double rx = cx - box[0] + 0.5, ry = cy - box[1] + 0.5;
        for (int32_t y = top; y <= bottom; ++y)
            for (int32_t x = left; x <= right; ++x) {
                bool solid = false;
                if (kind == 1) {
                    solid = true;
                } else if ((kind == 2 || kind == 3) && rx > 0 && ry > 0) {
                    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
                    solid = kind == 2 ? dx * dx + dy * dy < 1.0 : std::abs(dx) + std::abs(dy) < 1.0;
                }
                if (solid) mask[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = 1;
            }
    }
    if (mergeFrom)
        for (size_t i = 0; i < mask.size() && i < mergeFrom->size(); ++i)
            if ((*mergeFrom)[i]) mask[i] = 1;
}

}  // namespace

// The flag is cleared along with the masks; while it stays set, UnpackMasks returns at once and
// would leave the sprite without any.
void CSprite::FreeMasks() {
    masks.clear();
    masksMade = false;
}

// Expands the data file's one-bit masks to one byte per pixel. Each row is padded to whole bytes
// and its leftmost pixel is the highest bit: at width 10 a row takes 2 bytes, and pixel 9 is bit 6
// of the second. Once masksMade is set, further calls cost only the first test.
void CSprite::UnpackMasks() {
    if (masksMade || packedMaskCount <= 0 || packedMaskOffset == 0) return;
    const FileImage& f = GameFile();
    const size_t rowBytes = (static_cast<size_t>(std::max(width, 0)) + 7) / 8;
    const size_t maskBytes = rowBytes * static_cast<size_t>(std::max(height, 0));
    // The record reader checked that the packed masks lie in the chunk; the
    // check is repeated so a file swapped under a sprite cannot be overread.
    if (!f.Fits(packedMaskOffset, uint64_t(maskBytes) * static_cast<uint64_t>(packedMaskCount))) return;
    const uint8_t* packed = f.base + packedMaskOffset;
    masks.assign(static_cast<size_t>(packedMaskCount), std::vector<uint8_t>(MaskBytes(*this), 0));
    for (auto& mask : masks) {
        for (int32_t y = 0; y < height; ++y) {
            const uint8_t* row = packed + static_cast<size_t>(y) * rowBytes;
            for (int32_t x = 0; x < width; ++x)
                mask[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                    (row[x / 8] >> (7 - (x % 8))) & 1;
        }
        packed += maskBytes;
    }
    masksMade = true;
}

// Rebuilds the masks from the sprite's own bitmaps, counting any alpha of 1 or more as solid. Old
// masks are dropped before the conditions are tested, so a sprite that does not qualify ends with
// none and with masksMade false.
void CSprite::CreateMasks() {
    if (masksMade) FreeMasks();
    if (!precise || !transparent || frames <= 0 || kind != SPRITE_BITMAP || UsesDataFileEntries()) return;
    masks.assign(static_cast<size_t>(frames), std::vector<uint8_t>(MaskBytes(*this), 0));
    for (size_t i = 0; i < masks.size(); ++i) {
        const CBitmap32* frame = i < bitmaps.size() ? &bitmaps[i] : nullptr;
        // A skipped frame keeps its all-empty mask rather than losing its place, so mask i still
        // belongs to frame i.
        if (!frame || !frame->IsValid() || frame->GetWidth() != width || frame->GetHeight() != height) continue;
        const uint32_t* px = frame->GetPixels();
        for (size_t k = 0; k < masks[i].size(); ++k) masks[i][k] = (px[k] >> 24) >= 1 ? 1 : 0;
    }
    masksMade = true;
}

// The mode chooses the bounding box: 0 measures the pixels, 1 takes the whole frame, 2 takes the
// caller's box, and any other value keeps the present one. The box has to be settled before the
// masks are filled, because BuildMask draws its shapes inside bbox.
void CSprite::CreateCollisionMask(bool separate, int32_t mode, const int32_t box[4], int32_t maskKind,
                                  uint32_t tolerance) {
    if (kind != SPRITE_BITMAP) return;
    if (masksMade) FreeMasks();
    if (UsesDataFileEntries()) return;  // the data file's packed masks are unpacked again on the next test
    masks.assign(static_cast<size_t>(std::max(frames, 0)), std::vector<uint8_t>(MaskBytes(*this), 0));
    if (mode == 0) {
        // The limits start inside out so that the first matching pixel sets all four; r still
        // below l afterwards means that no frame had one.
        int32_t l = INT32_MAX, t = INT32_MAX, r = INT32_MIN, b = INT32_MIN;
        for (int32_t i = 0; i < frames; ++i) {
            if (static_cast<size_t>(i) >= bitmaps.size()) break;
            const CBitmap32& frame = bitmaps[static_cast<size_t>(i)];
            if (!frame.IsValid()) continue;
            const uint32_t* px = frame.GetPixels();
            const int32_t fw = std::min(width, frame.GetWidth()), fh = std::min(height, frame.GetHeight());
            // Two boxes are measured at once: l, t, r, b gather pixels above the tolerance over
            // all frames for the collision box, while these four take any non-zero alpha in this
            // frame alone, for trimming its entry.
            int32_t tl = INT32_MAX, tt = INT32_MAX, tr = INT32_MIN, tb = INT32_MIN;  // the frame's visible pixels
            for (int32_t y = 0; y < fh; ++y)
                for (int32_t x = 0; x < fw; ++x) {
                    const uint32_t p =
                        px[static_cast<size_t>(y) * static_cast<size_t>(frame.GetWidth()) + static_cast<size_t>(x)];
                    if ((p & 0xFF000000u) > tolerance) {
                        l = std::min(l, x);
                        t = std::min(t, y);
                        r = std::max(r, x);
                        b = std::max(b, y);
                    }
                    if (p & 0xFF000000u) {
                        tl = std::min(tl, x);
                        tt = std::min(tt, y);
                        tr = std::max(tr, x);
                        tb = std::max(tb, y);
                    }
                }
            if (ownsEntries && static_cast<size_t>(i) < entries.size()) {
                // Trim the frame's own page entry to its visible pixels.
                SpritePageEntry& e = entries[static_cast<size_t>(i)];
                // With visible columns 3 to 12, e.x moves right by 3, xOffset becomes 3 and the
                // width becomes 10, so the trimmed part is still drawn at its old place in the
                // frame.
                if (tr >= tl) {
                    e.x = static_cast<int16_t>(e.x + tl);
                    e.y = static_cast<int16_t>(e.y + tt);
                    e.xOffset = static_cast<int16_t>(tl);
                    e.yOffset = static_cast<int16_t>(tt);
                    e.width = e.cropWidth = static_cast<int16_t>(tr - tl + 1);
                    e.height = e.cropHeight = static_cast<int16_t>(tb - tt + 1);
                } else {
                    // A wholly transparent frame gets a crop of one pixel, and its rectangle on
                    // the page is left alone.
                    e.xOffset = e.yOffset = 0;
                    e.cropWidth = e.cropHeight = 1;
                }
            }
        }
        // Without this, a sprite with no solid pixel would keep the INT32_MAX and INT32_MIN
        // starting values as its box.
        if (r < l) {
            l = t = r = b = 0;
        }
        bbox[0] = l;
        bbox[1] = t;
        bbox[2] = r;
        bbox[3] = b;
    } else if (mode == 1) {
        bbox[0] = 0;
        bbox[1] = 0;
        bbox[2] = width - 1;
        bbox[3] = height - 1;
    } else if (mode == 2) {
        // The inner max keeps the upper limit from dropping below 0 when the sprite has no size;
        // std::clamp is undefined if its limits are reversed.
        bbox[0] = std::clamp(box[0], 0, std::max(0, width - 1));
        bbox[1] = std::clamp(box[1], 0, std::max(0, height - 1));
        bbox[2] = std::clamp(box[2], 0, std::max(0, width - 1));
        bbox[3] = std::clamp(box[3], 0, std::max(0, height - 1));
    }
    for (size_t i = 0; i < masks.size(); ++i) {
        const CBitmap32* frame = i < bitmaps.size() ? &bitmaps[i] : nullptr;
        // Unless the masks are separate, each later mask also takes the solid pixels of mask 0,
        // which the loop has finished by then.
        const std::vector<uint8_t>* merge = (!separate && i > 0) ? &masks[0] : nullptr;
        BuildMask(merge, masks[i], frame, width, height, bbox, maskKind, tolerance);
    }
    masksMade = true;
}

// Each byte is one run: the top bit is the pixel value and the low seven bits are the length less
// one, so 0x83 means four solid pixels. Runs pass over row ends. A run too long for the mask is
// cut, and data that ends early leaves the remainder empty. With no blocks the present masks stay;
// a sprite that is not precise loses them and gets no new ones.
void CSprite::UnpackVectorMasks(const std::vector<std::pair<const uint8_t*, uint32_t>>& blocks) {
    if (blocks.empty()) return;
    if (masksMade) FreeMasks();
    if (!precise) return;
    masks.assign(blocks.size(), std::vector<uint8_t>(MaskBytes(*this), 0));
    for (size_t k = 0; k < blocks.size(); ++k) {
        std::vector<uint8_t>& mask = masks[k];
        size_t at = 0;
        for (uint32_t i = 0; i < blocks[k].second && at < mask.size(); ++i) {
            const uint8_t b = blocks[k].first[i];
            const size_t run = (b & 0x7Fu) + 1u;
            const uint8_t value = b >> 7;
            for (size_t n = 0; n < run && at < mask.size(); ++n) mask[at++] = value;
        }
    }
    masksMade = true;
}
