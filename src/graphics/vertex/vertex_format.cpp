/*
 * Keeps the records of script vertex formats and the single one still under construction. Begin
 * opens a record, the add calls append elements while offsets and masks build up, and End gives it
 * an id and moves it into the map, where Find serves stride lookups and drawing. All state sits in
 * one static table. Deleting or freeing flushes the vertex batch first, because vertices waiting
 * there look their format up by id when they are drawn.
 */
#include "graphics/vertex/vertex_format.h"

#include <memory>
#include <unordered_map>

#include "graphics/vertex_batch.h"

namespace {

// Reset() leaves the values of process start: the next run numbers its
// formats from 0 again and may begin one even if this run left one open.
struct FormatTable {
    std::unordered_map<int32_t, std::unique_ptr<CVertexFormat>> formats;
    CVertexFormat* cache = nullptr;  // the last record found
    int32_t counter = 0;
    std::unique_ptr<CVertexFormat> building;
    uint32_t nextBit = 0;

    void Reset() { *this = FormatTable{}; }
};

FormatTable& VertexFormatTable() {
    static FormatTable table;
    return table;
}

}  // namespace

int32_t VertexFormat_TypeSize(int32_t type) {
    switch (type) {
        case kVertexFloat1:
        case kVertexColour:
        case kVertexUByte4:
            return 4;
        case kVertexFloat2:
            return 8;
        case kVertexFloat3:
            return 12;
        case kVertexFloat4:
            return 16;
        default:
            return 0;
    }
}

CVertexFormat* VertexFormat_Find(int32_t id) {
    FormatTable& t = VertexFormatTable();
    // A miss is cached as null, so an unknown id searches the map again each time. Records are
    // held by unique_ptr, so the cached pointer survives later inserts.
    if (t.cache && t.cache->id == id) return t.cache;
    auto it = t.formats.find(id);
    t.cache = it == t.formats.end() ? nullptr : it->second.get();
    return t.cache;
}

void VertexFormat_AddElement(CVertexFormat* format, int32_t type, int32_t usage, uint32_t bit) {
    if (!format) return;
    CVertexElement e;
    // The size so far is the new element's offset: float2, colour, float2 land at 0, 8 and 12 and
    // leave a stride of 20.
    e.offset = format->byteSize;
    e.type = type;
    e.usage = usage;
    e.bit = bit;
    for (const CVertexElement& earlier : format->elements)
        if (earlier.usage == usage) ++e.semanticIndex;
    format->elements.push_back(e);
    format->byteSize += VertexFormat_TypeSize(type);
    format->elementMask |= bit;
    if (usage >= 0 && usage < 32) format->usageMask |= 1u << usage;
}

void VertexFormats_FreeAll() {
    GR_Batch_Flush();
    VertexFormatTable().Reset();
}

bool GR_VertexFormat_CanEmulate(const CVertexFormat* format) {
    const uint32_t need = (1u << kUsagePosition) | (1u << kUsageColour);
    return format && (format->usageMask & need) == need;
}

bool VertexFormat_Begin() {
    FormatTable& t = VertexFormatTable();
    if (t.building) return false;
    t.building = std::make_unique<CVertexFormat>();
    t.nextBit = 1;
    return true;
}

VertexAddResult VertexFormat_AddNamed(int32_t type, int32_t usage) {
    FormatTable& t = VertexFormatTable();
    if (!t.building) return VertexAddResult::kNotStarted;
    if (t.nextBit == 0) return VertexAddResult::kTooMany;
    VertexFormat_AddElement(t.building.get(), type, usage, t.nextBit);
    // After the 32nd element the bit shifts out to 0, which the check above takes as full.
    t.nextBit <<= 1;
    return VertexAddResult::kAdded;
}

bool VertexFormat_AddCustom(int32_t type, int32_t usage) {
    FormatTable& t = VertexFormatTable();
    if (!t.building) return false;
    if (usage == kUsageBlendWeight || usage == kUsageBlendIndices) usage = kUsageTexCoord;
    VertexFormat_AddElement(t.building.get(), type, usage, t.nextBit);
    t.nextBit <<= 1;
    return true;
}

int32_t VertexFormat_End() {
    FormatTable& t = VertexFormatTable();
    if (!t.building) return -1;
    const int32_t id = t.counter++ | kCustomFormatBit;
    t.building->id = id;
    // The move leaves building null, which lets the next Begin succeed.
    t.formats[id] = std::move(t.building);
    t.nextBit = 0;
    return id;
}

void VertexFormat_Delete(uint32_t id) {
    GR_Batch_Flush();
    FormatTable& t = VertexFormatTable();
    auto it = t.formats.find(static_cast<int32_t>(id));
    if (it == t.formats.end()) return;
    // The erase frees the record, so a cache still pointing at it would dangle.
    if (t.cache == it->second.get()) t.cache = nullptr;
    t.formats.erase(it);
}
