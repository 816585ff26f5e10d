// Reading vector blocks: the structure is walked with every count checked
// against the region, the timeline's bounds, frame count and collision masks
// are kept.
#include "resources/sprite_vector.h"
#include "platform/format_checks.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdio>

#include "resources/sprite.h"
#include "resources/sprite_cursor.h"

namespace {

// Walks a vector block once, front to back, with a single cursor: header and JPEG tables, items,
// timeline frames, collision masks. The read helpers share that cursor, so each must consume
// exactly its own words or everything after it is misread. Order also carries meaning: the version
// picks later layouts, and placed objects are checked against the items already read. A bad count
// or index makes a helper return false with a message, and LoadVectorData passes that on. Sprite
// fields are written only after the whole block has been walked, so a failed load leaves the
// sprite as it was.
constexpr float kTwips = 0.05f;
// Largest total of collision-mask bytes accepted from a block.
constexpr uint64_t kMaxMaskBytes = uint64_t(1) << 28;

// The formats are the literals of the callers below.
std::string SpriteVectorText(const char* format, uint64_t a, uint64_t b = 0) {
    // Both values reach snprintf as unsigned long long, so a format may use only %llu, at most
    // twice. Text longer than 159 characters is cut but still terminated.
    char buffer[160];
    DRAVIK_CALLERS_FORMAT(std::snprintf(buffer, sizeof buffer, format, static_cast<unsigned long long>(a),
                                        static_cast<unsigned long long>(b)));
    return buffer;
}

// Reads n records of `words` words each as floats or as the low 16 bits of
// each word; false when they do not fit.
bool ReadFloats(ChunkCursor& c, uint64_t n, uint64_t words, std::vector<float>& out) {
    // The size is checked before the resize, so a damaged count cannot cause a huge allocation.
    // The product cannot wrap: n comes from a 32-bit word and words is at most 3, far below 64
    // bits.
    if (!c.Has(n * words * 4)) return false;
    out.resize(static_cast<size_t>(n * words));
    for (float& v : out) v = c.F32();
    return true;
}

bool ReadIndices(ChunkCursor& c, uint64_t n, uint64_t words, std::vector<uint16_t>& out) {
    if (!c.Has(n * words * 4)) return false;
    out.resize(static_cast<size_t>(n * words));
    // The upper half of the word is dropped, so 0x00010003 is kept as 3. Later range checks see
    // this shortened value.
    for (uint16_t& v : out) v = static_cast<uint16_t>(c.U32() & 0xFFFFu);
    return true;
}

// Nine floats are stored and the first six kept, row by row with the translation third in each
// row. The last three must still be skipped, or the next field would start inside the matrix.
VectorMatrix ReadMatrix(ChunkCursor& c) {
    VectorMatrix m;
    m.a = c.F32();
    m.b = c.F32();
    m.tx = c.F32();
    m.c = c.F32();
    m.d = c.F32();
    m.ty = c.F32();
    c.Skip(3 * 4);
    return m;
}

bool ReadFillStyle(ChunkCursor& c, uint32_t version, const std::vector<VectorItem>& items, VectorFillStyle& style,
                   std::string* error) {
    const uint32_t type = c.U32();
    // A type other than 1, 2 or 3 leaves the style at type 0 and consumes nothing beyond the type
    // word.
    if (type == 1) {
        style.type = 1;
        style.colour = c.U32();
    } else if (type == 2) {
        style.type = 2;
        style.kind = c.U32();
        // From version 8 an extra word comes before the matrix. In older blocks pageEntry stays
        // -1, which is what later selects the gradient texture made here.
        if (version >= 8) style.pageEntry = c.I32();
        style.matrix = ReadMatrix(c);
        const uint32_t stops = c.U32();
        if (c.Ok() && !c.Has(uint64_t(stops) * 8)) {
            *error = SpriteVectorText("gradient stop count %llu does not fit", stops);
            return false;
        }
        // A cursor that has already failed bypassed the size check above, so its count must not be
        // used to size the list.
        style.stops.resize(c.Ok() ? stops : 0);
        for (VectorGradientStop& stop : style.stops) {
            // The minimum is taken on the unsigned word, so 300 becomes 255, and so does a word
            // that would be negative as a signed number.
            stop.ratio = static_cast<int32_t>(std::min<uint32_t>(c.U32(), 255));
            stop.colour = c.U32();
        }
        // Gradients on a texture page draw from the page instead.
        if (c.Ok() && style.pageEntry < 0) style.texture = VectorGradient_CreateTexture(style);
    } else if (type == 3) {
        style.type = 3;
        style.kind = c.U32();
        style.bitmapId = c.I32();
        style.matrix = ReadMatrix(c);
        // The last item is the shape being read.
        for (size_t i = 0; i + 1 < items.size(); ++i)
            if (items[i].type != 0 && items[i].id == style.bitmapId) {
                // An index is kept instead of a pointer because the item list grows while the
                // block is read and may move. The first match wins, and an id that appears only
                // after this shape leaves bitmapItem at -1.
                style.bitmapItem = static_cast<int32_t>(i);
                break;
            }
    }
    if (!c.Ok()) *error = "fill style cut short";
    return c.Ok();
}

// An empty list passes, so a part without triangles or fringe edges is accepted even when it has
// no vertices.
bool IndicesBelow(const std::vector<uint16_t>& indices, size_t vertices) {
    return std::all_of(indices.begin(), indices.end(), [&](uint16_t i) { return i < vertices; });
}

// The subshape's fill and line styles must be read before its parts, because the style indices are
// checked against their sizes.
bool ReadPart(ChunkCursor& c, uint32_t version, const VectorSubshape& sub, VectorPart& part, std::string* error) {
    part.w0 = c.U32();
    part.fillStyle = c.I32();
    part.lineStyle = c.I32();
    // These are record counts, not word counts: n[0] = 4 means four vertices, read as eight
    // floats. Counts an older version lacks stay 0, so the matching reads leave empty arrays.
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
    if (!c.Ok()) {
        *error = "shape part cut short";
        return false;
    }
    // Vertex pairs, index pairs, index triples, line vertex pairs, line
    // triples, fringe edges and offsets.
    const bool fits = ReadFloats(c, n[0], 2, part.fillVertices) && ReadIndices(c, n[1], 2, part.pairs) &&
                      ReadIndices(c, n[2], 3, part.fillTriangles) && ReadFloats(c, n[3], 2, part.lineVertices) &&
                      ReadIndices(c, n[4], 3, part.lineTriangles) && ReadIndices(c, n[5], 2, part.fillFringeEdges) &&
                      ReadFloats(c, n[6], 2, part.fillFringeOffsets) && ReadIndices(c, n[7], 2, part.lineFringeEdges) &&
                      ReadFloats(c, n[8], 2, part.lineFringeOffsets);
    if (!fits) {
        *error = "shape part arrays do not fit";
        return false;
    }
    // -1 means no style. With two fill styles, -1, 0 and 1 pass while 2 and -2 fail. The message
    // prints the unsigned form, so -2 shows as 4294967294.
    if (part.fillStyle < -1 || part.fillStyle >= static_cast<int64_t>(sub.fillStyles.size()) || part.lineStyle < -1 ||
        part.lineStyle >= static_cast<int64_t>(sub.lineStyles.size())) {
        *error = SpriteVectorText("shape part style %llu / %llu is out of range", static_cast<uint32_t>(part.fillStyle),
                                  static_cast<uint32_t>(part.lineStyle));
        return false;
    }
    // Vertices are x, y pairs, so the float count is halved: eight floats are four vertices, and
    // index 3 passes while 4 fails. Fill and line indices each refer to their own vertex array.
    const size_t fills = part.fillVertices.size() / 2, lines = part.lineVertices.size() / 2;
    if (!IndicesBelow(part.fillTriangles, fills) || !IndicesBelow(part.fillFringeEdges, fills) ||
        !IndicesBelow(part.lineTriangles, lines) || !IndicesBelow(part.lineFringeEdges, lines)) {
        *error = "shape part vertex index is out of range";
        return false;
    }
    return true;
}

// The block's shared JPEG tables.
struct JpegTables {
    // A view into the file's bytes, not an owned copy. It stays null with length 0 when the block
    // carries no tables.
    const uint8_t* data = nullptr;
    uint32_t length = 0;
};

bool ReadItem(ChunkCursor& c, uint32_t version, const JpegTables& tables, std::vector<VectorItem>& items,
              std::string* error) {
    // The item joins the list at once, so that a load failing part-way
    // still frees the textures it made.
    items.emplace_back();
    // The reference stays valid for the whole call because nothing is appended to the list until
    // the next item is read.
    VectorItem& item = items.back();
    const uint32_t type = c.U32();
    const int32_t id = c.I32();
    // An item of another type keeps type 0 and id 0 but still takes its place in the list, so the
    // item indices used by placed objects do not shift.
    if (type == 1) {
        item.type = 1;
        item.id = id;
        for (uint32_t& w : item.words) w = c.U32();
        const uint32_t subshapes = c.U32();
        // Each subshape takes at least three words.
        if (c.Ok() && !c.Has(uint64_t(subshapes) * 12)) {
            *error = SpriteVectorText("subshape count %llu does not fit", subshapes);
            return false;
        }
        item.subshapes.resize(c.Ok() ? subshapes : 0);
        for (VectorSubshape& sub : item.subshapes) {
            const uint32_t fills = c.U32(), lines = c.U32(), parts = c.U32();
            if (!c.Ok()) break;
            // Smallest possible sizes: one word per style and eight per part. Two fills, one line
            // style and one part need at least 8 + 4 + 32 = 44 bytes.
            if (!c.Has(uint64_t(fills) * 4 + uint64_t(lines) * 4 + uint64_t(parts) * 32)) {
                *error = SpriteVectorText("subshape of %llu styles and %llu parts does not fit",
                                          uint64_t(fills) + lines, parts);
                return false;
            }
            sub.fillStyles.resize(fills);
            for (VectorFillStyle& style : sub.fillStyles)
                if (!ReadFillStyle(c, version, items, style, error)) return false;
            sub.lineStyles.resize(lines);
            for (uint32_t& colour : sub.lineStyles) colour = c.U32();
            sub.parts.resize(parts);
            for (VectorPart& part : sub.parts)
                if (!ReadPart(c, version, sub, part, error)) return false;
        }
    } else if (type == 2) {
        item.type = 2;
        item.id = id;
        item.bitmapKind = c.U32();
        item.width = c.I32();
        item.height = c.I32();
        if (version >= 8) {
            item.pageEntry = c.I32();
        } else {
            // The lengths are widened to 64 bits so that their sum cannot wrap and slip past the
            // size check.
            const uint64_t data = c.U32(), alpha = c.U32(), palette = c.U32();
            const uint32_t from = c.Position();
            if (c.Ok() && !c.Has(data + alpha + palette)) {
                *error = SpriteVectorText("bitmap data of %llu bytes does not fit", data + alpha + palette);
                return false;
            }
            if (c.Ok()) {
                // The three runs lie back to back: with 100 data bytes and 20 alpha bytes, the
                // palette starts at offset 120. The decoder's outcome is not tested here, so an
                // image that does not decode does not fail the load.
                const uint8_t* at = c.Here();
                VectorBitmapData in;
                in.data = at;
                in.dataLength = static_cast<uint32_t>(data);
                in.alpha = at + data;
                in.alphaLength = static_cast<uint32_t>(alpha);
                in.palette = at + data + alpha;
                in.paletteLength = static_cast<uint32_t>(palette);
                in.tables = tables.data;
                in.tablesLength = tables.length;
                VectorBitmap_Decode(item, in);
            }
            c.SkipPadded(data + alpha + palette, from);
        }
    }
    if (!c.Ok()) {
        *error = "item cut short";
        return false;
    }
    return true;
}

// The caller has already made sure that 25 words per object are present, so a false result means
// the item index is outside the list.
bool ReadObject(ChunkCursor& c, size_t itemCount, VectorObject& o) {
    o.draw = c.U32();
    o.item = c.I32();
    o.depth = c.I32();
    o.clipDepth = c.I32();
    // Stored in the order 2, 1, 0, 3.
    for (int k : {2, 1, 0, 3}) o.multiply[k] = c.I32();
    for (int k : {2, 1, 0, 3}) o.add[k] = c.I32();
    o.fringeAdd[0] = 0;
    for (int k = 1; k < 4; ++k) o.fringeAdd[k] = o.add[k];
    // Bounds become pixels here, while the matrix read next keeps its translation in twips.
    for (float& v : o.bounds) v = c.F32() * kTwips;
    o.matrix = ReadMatrix(c);
    return o.item >= 0 && static_cast<size_t>(o.item) < itemCount;
}

// Truncation toward zero that keeps out-of-range and NaN values defined.
int32_t Trunc(float v) {
    // NaN is the only value unequal to itself. It and the range limits are handled first because
    // casting a float that does not fit an int32_t is undefined. In range, -3.7 gives -3.
    if (!(v == v)) return 0;
    if (v >= 2147483520.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(v);
}

}  // namespace

// Items of type 0 are passed over because their id was never stored and would wrongly match a
// search for 0. The pointer refers into data.items and lasts only as long as that list is
// unchanged.
const VectorItem* VectorSprite_FindItem(const VectorSpriteData& data, int32_t id) {
    for (const VectorItem& item : data.items)
        if (item.type != 0 && item.id == id) return &item;
    return nullptr;
}

// The block stores min x, max x, min y, max y, but the box wants left, top, right, bottom.
void VectorSprite_TimelineBox(const VectorSpriteData& d, int32_t box[4]) {
    box[0] = Trunc(d.minX);
    box[1] = Trunc(d.minY);
    box[2] = Trunc(d.maxX);
    box[3] = Trunc(d.maxY);
}

// The error pointer must not be null, as the failure paths write through it unchecked.
bool CSprite::LoadVectorData(const FileImage& file, uint32_t position, uint32_t end, int32_t xo, int32_t yo,
                             std::string* error) {
    ChunkCursor c(file, position, end);
    // Every early return destroys this object, and with it the textures made for the items read so
    // far.
    auto data = std::make_unique<VectorSpriteData>();
    const uint32_t lengthWord = c.U32();
    uint64_t tables = lengthWord;
    // 0x80000010 means a version word follows and the tables take 16 bytes. 0x00000010 means 16
    // bytes of tables and the default version 4.
    if (lengthWord & 0x80000000u) {
        data->version = c.U32();
        tables = lengthWord & 0x7FFFFFFFu;
    }
    const uint32_t tablesFrom = c.Position();
    if (c.Ok() && !c.Has(tables)) {
        *error = SpriteVectorText("JPEG tables of %llu bytes do not fit", tables);
        return false;
    }
    JpegTables jpeg;
    if (c.Ok() && tables > 0) jpeg = JpegTables{c.Here(), static_cast<uint32_t>(tables)};
    c.SkipPadded(tables, tablesFrom);
    const uint32_t items = c.U32();
    // Each item takes at least two words.
    if (c.Ok() && !c.Has(uint64_t(items) * 8)) {
        *error = SpriteVectorText("item count %llu does not fit", items);
        return false;
    }
    for (uint32_t i = 0; i < items && c.Ok(); ++i)
        if (!ReadItem(c, data->version, jpeg, data->items, error)) return false;
    data->timelineWord = c.U32();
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
    // These limits make the later casts to int32_t exact, and keep the mask size product below
    // within 64 bits.
    if (items > INT32_MAX || frameCount > INT32_MAX || maskCount > INT32_MAX) {
        *error = SpriteVectorText("counts %llu / %llu are out of range", frameCount, maskCount);
        return false;
    }
    // Each frame takes at least five words.
    if (!c.Has(uint64_t(frameCount) * 20)) {
        *error = SpriteVectorText("frame count %llu does not fit", frameCount);
        return false;
    }
    data->timeline.resize(frameCount);
    for (uint32_t f = 0; f < frameCount && c.Ok(); ++f) {
        VectorFrame& frame = data->timeline[f];
        const uint32_t objects = c.U32();
        for (float& v : frame.bounds) v = c.F32() * kTwips;
        if (c.Ok() && !c.Has(uint64_t(objects) * 25 * 4)) {
            *error = SpriteVectorText("frame %llu: %llu placed objects do not fit", f, objects);
            return false;
        }
        frame.objects.resize(c.Ok() ? objects : 0);
        for (VectorObject& o : frame.objects)
            if (!ReadObject(c, data->items.size(), o)) {
                *error =
                    SpriteVectorText("frame %llu: item index %llu is out of range", f, static_cast<uint32_t>(o.item));
                return false;
            }
    }
    if (maskCount > 0 &&
        (maskWidth > 65535 || maskHeight > 65535 || uint64_t(maskWidth) * maskHeight * maskCount > kMaxMaskBytes)) {
        *error = SpriteVectorText("collision masks of %llu x %llu pixels are too large", maskWidth, maskHeight);
        return false;
    }
    // Only pointers and lengths are gathered here. Unpacking waits until every mask has been
    // checked, because it works on the sprite itself.
    std::vector<std::pair<const uint8_t*, uint32_t>> maskBlocks;
    for (uint32_t m = 0; m < maskCount && c.Ok(); ++m) {
        const uint32_t length = c.U32();
        const uint32_t from = c.Position();
        if (c.Ok() && !c.Has(length)) {
            *error = SpriteVectorText("collision mask %llu of %llu bytes does not fit", m, length);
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
        // UnpackVectorMasks is given no dimensions, so the mask size is stored in the sprite
        // first.
        width = static_cast<int32_t>(maskWidth);
        height = static_cast<int32_t>(maskHeight);
        // For a sprite that is not from the data file, the presence of masks decides precise. One
        // from the data file keeps its own setting.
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
    // Relies on precise being settled above. A data file sprite that is not precise keeps the box
    // and origin it already had, and the radius below is worked out from those.
    if (!fromDataFile || precise) {
        VectorSprite_TimelineBox(*data, bbox);
        xorigin = xo;
        yorigin = yo;
    }
    frames = data->frameCount;
    transparent = true;
    float best = 0.0f;
    // The radius is the distance from the origin to the farthest corner of the box, truncated. A
    // box of 0, 0, 30, 40 with its origin at 0, 0 gives 50.
    const int32_t xs[2] = {bbox[0], bbox[2]}, ys[2] = {bbox[1], bbox[3]};
    for (int32_t x : xs)
        for (int32_t y : ys) {
            const float dx = static_cast<float>(x) - static_cast<float>(xorigin);
            const float dy = static_cast<float>(y) - static_cast<float>(yorigin);
            best = std::max(best, std::sqrt(dx * dx + dy * dy));
        }
    radius = Trunc(best);
    // The move comes last because the box and the frame count are still read through data above.
    kind = SPRITE_VECTOR;
    vector = std::move(data);
    return true;
}
