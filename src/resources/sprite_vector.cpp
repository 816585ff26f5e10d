// Reading vector blocks: the structure is walked with every count checked
// against the region, the timeline's bounds, frame count and collision masks
// are kept.
#include "resources/sprite_vector.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdio>

#include "resources/sprite.h"
#include "resources/sprite_cursor.h"

namespace {

constexpr float kTwips = 0.05f;
// Largest total of collision-mask bytes accepted from a block.
constexpr uint64_t kMaxMaskBytes = uint64_t(1) << 28;

std::string Text(const char* format, uint64_t a, uint64_t b = 0) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, static_cast<unsigned long long>(a),
                  static_cast<unsigned long long>(b));
    return buffer;
}

// Skips n records of `words` words each; false when they do not fit.
bool SkipWords(ChunkCursor& c, uint64_t n, uint64_t words) {
    if (!c.Has(n * words * 4)) return false;
    c.Skip(n * words * 4);
    return true;
}

bool ReadFillStyle(ChunkCursor& c, uint32_t version, std::string* error) {
    const uint32_t type = c.U32();
    if (type == 1) {
        c.Skip(4);
    } else if (type == 2) {
        c.Skip(4);
        if (version >= 8) c.Skip(4);
        c.Skip(9 * 4);
        const uint32_t stops = c.U32();
        if (c.Ok() && !SkipWords(c, stops, 2)) {
            *error = Text("gradient stop count %llu does not fit", stops);
            return false;
        }
    } else if (type == 3) {
        c.Skip(4 + 4 + 9 * 4);
    }
    if (!c.Ok()) *error = "fill style cut short";
    return c.Ok();
}

bool ReadPart(ChunkCursor& c, uint32_t version, std::string* error) {
    c.Skip(3 * 4);  // w0, fill style, line style
    uint64_t n[9] = {};
    for (int i = 0; i < 5; ++i) n[i] = c.U32();
    if (version >= 5) {
        n[5] = c.U32();
        n[6] = c.U32();
    }
    if (version >= 6) {
        n[7] = c.U32();
        n[8] = c.U32();
    }
    // Vertex pairs, index pairs, index triples, line vertex pairs, line
    // triples, fringe edges and offsets.
    const uint64_t words[9] = {2, 2, 3, 2, 3, 2, 2, 2, 2};
    for (int i = 0; i < 9 && c.Ok(); ++i)
        if (!SkipWords(c, n[i], words[i])) {
            *error = Text("shape part array %llu of %llu entries does not fit", static_cast<uint64_t>(i), n[i]);
            return false;
        }
    if (!c.Ok()) *error = "shape part cut short";
    return c.Ok();
}

bool ReadItem(ChunkCursor& c, uint32_t version, std::string* error) {
    const uint32_t type = c.U32();
    c.Skip(4);  // id
    if (type == 1) {
        c.Skip(4 * 4);
        const uint32_t subshapes = c.U32();
        for (uint32_t s = 0; s < subshapes && c.Ok(); ++s) {
            const uint32_t fills = c.U32(), lines = c.U32(), parts = c.U32();
            if (!c.Ok()) break;
            for (uint32_t i = 0; i < fills; ++i)
                if (!ReadFillStyle(c, version, error)) return false;
            if (!SkipWords(c, lines, 1)) {
                *error = Text("line style count %llu does not fit", lines);
                return false;
            }
            for (uint32_t i = 0; i < parts; ++i)
                if (!ReadPart(c, version, error)) return false;
        }
    } else if (type == 2) {
        c.Skip(3 * 4);
        if (version >= 8) {
            c.Skip(4);
        } else {
            const uint64_t data = c.U32(), alpha = c.U32(), palette = c.U32();
            const uint32_t from = c.Position();
            if (c.Ok() && !c.Has(data + alpha + palette)) {
                *error = Text("bitmap data of %llu bytes does not fit", data + alpha + palette);
                return false;
            }
            c.SkipPadded(data + alpha + palette, from);
        }
    }
    if (!c.Ok()) *error = "item cut short";
    return c.Ok();
}

// Truncation toward zero that keeps out-of-range and NaN values defined.
int32_t Trunc(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483520.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(v);
}

}  // namespace

void VectorSprite_TimelineBox(const VectorSpriteData& d, int32_t box[4]) {
    box[0] = Trunc(d.minX);
    box[1] = Trunc(d.minY);
    box[2] = Trunc(d.maxX);
    box[3] = Trunc(d.maxY);
}

bool CSprite::LoadVectorData(const FileImage& file, uint32_t position, uint32_t end, int32_t xo, int32_t yo,
                             std::string* error) {
    ChunkCursor c(file, position, end);
    auto data = std::make_unique<VectorSpriteData>();
    const uint32_t lengthWord = c.U32();
    uint64_t tables = lengthWord;
    if (lengthWord & 0x80000000u) {
        data->version = c.U32();
        tables = lengthWord & 0x7FFFFFFFu;
    }
    const uint32_t tablesFrom = c.Position();
    if (c.Ok() && !c.Has(tables)) {
        *error = Text("JPEG tables of %llu bytes do not fit", tables);
        return false;
    }
    c.SkipPadded(tables, tablesFrom);
    const uint32_t items = c.U32();
    for (uint32_t i = 0; i < items && c.Ok(); ++i)
        if (!ReadItem(c, data->version, error)) return false;
    c.Skip(4);
    const uint32_t frameCount = c.U32();
    data->minX = c.F32() * kTwips;
    data->maxX = c.F32() * kTwips;
    data->minY = c.F32() * kTwips;
    data->maxY = c.F32() * kTwips;
    const uint32_t maskCount = c.U32();
    const uint32_t maskWidth = c.U32(), maskHeight = c.U32();
    if (!c.Ok()) {
        *error = "vector block cut short";
        return false;
    }
    if (items > INT32_MAX || frameCount > INT32_MAX || maskCount > INT32_MAX) {
        *error = Text("counts %llu / %llu are out of range", frameCount, maskCount);
        return false;
    }
    for (uint32_t f = 0; f < frameCount && c.Ok(); ++f) {
        const uint32_t objects = c.U32();
        c.Skip(4 * 4);
        if (c.Ok() && !SkipWords(c, objects, 25)) {
            *error = Text("frame %llu: %llu placed objects do not fit", f, objects);
            return false;
        }
    }
    if (maskCount > 0 &&
        (maskWidth > 65535 || maskHeight > 65535 || uint64_t(maskWidth) * maskHeight * maskCount > kMaxMaskBytes)) {
        *error = Text("collision masks of %llu x %llu pixels are too large", maskWidth, maskHeight);
        return false;
    }
    std::vector<std::pair<const uint8_t*, uint32_t>> maskBlocks;
    for (uint32_t m = 0; m < maskCount && c.Ok(); ++m) {
        const uint32_t length = c.U32();
        const uint32_t from = c.Position();
        if (c.Ok() && !c.Has(length)) {
            *error = Text("collision mask %llu of %llu bytes does not fit", m, length);
            return false;
        }
        if (c.Ok()) maskBlocks.emplace_back(c.Here(), length);
        c.SkipPadded(length, from);
    }
    if (!c.Ok()) {
        *error = "vector block cut short";
        return false;
    }
    data->itemCount = static_cast<int32_t>(items);
    data->frameCount = static_cast<int32_t>(frameCount);
    data->maskCount = static_cast<int32_t>(maskCount);

    if (maskCount > 0) {
        width = static_cast<int32_t>(maskWidth);
        height = static_cast<int32_t>(maskHeight);
        if (!fromDataFile) precise = true;
        UnpackVectorMasks(maskBlocks);
    } else {
        width = Trunc(data->maxX);
        height = Trunc(data->maxY);
        if (!fromDataFile) precise = false;
    }
    if (!fromDataFile) {
        bboxMode = 0;
        preload = true;
    }
    if (!fromDataFile || precise) {
        VectorSprite_TimelineBox(*data, bbox);
        xorigin = xo;
        yorigin = yo;
    }
    frames = data->frameCount;
    transparent = true;
    float best = 0.0f;
    const int32_t xs[2] = {bbox[0], bbox[2]}, ys[2] = {bbox[1], bbox[3]};
    for (int32_t x : xs)
        for (int32_t y : ys) {
            const float dx = static_cast<float>(x) - static_cast<float>(xorigin);
            const float dy = static_cast<float>(y) - static_cast<float>(yorigin);
            best = std::max(best, std::sqrt(dx * dx + dy * dy));
        }
    radius = Trunc(best);
    kind = SPRITE_VECTOR;
    vector = std::move(data);
    return true;
}
