// Reading the skeleton block of a sprite record.
#include "resources/skeleton/skeleton_record.h"

#include "resources/skeleton/skeleton_scramble.h"
#include "resources/sprite_cursor.h"

namespace {

std::string TakeText(ChunkCursor& c, uint32_t length) {
    std::string text(reinterpret_cast<const char*>(c.Here()), length);
    c.Skip(length);
    skeleton_scramble::Unscramble(reinterpret_cast<uint8_t*>(text.data()), text.size());
    return text;
}

}  // namespace

bool SkeletonRecord_Read(const FileImage& file, uint32_t position, uint32_t end, SkeletonRecord* out,
                         std::string* error) {
    ChunkCursor c(file, position, end);
    *out = SkeletonRecord{};
    out->version = c.U32();
    if (!c.Ok()) {
        *error = "the skeleton block is cut short by the end of the chunk";
        return false;
    }
    if (out->version > 2) return true;
    const uint32_t jsonLength = c.U32();
    const uint32_t atlasLength = c.U32();
    uint32_t count = 1;
    SkeletonPageImage single;
    if (out->version < 2) {
        single.size = c.U32();
        single.width = c.I32();
        single.height = c.I32();
    } else {
        count = c.U32();
    }
    if (!c.Ok()) {
        *error = "the skeleton block's header is cut short by the end of the chunk";
        return false;
    }
    if (!c.Has(uint64_t(jsonLength) + atlasLength)) {
        *error = "skeleton text of " + std::to_string(jsonLength) + " bytes and atlas text of " +
                 std::to_string(atlasLength) + " bytes do not fit the chunk";
        return false;
    }
    out->json = TakeText(c, jsonLength);
    out->atlas = TakeText(c, atlasLength);
    if (out->version < 2) {
        if (!c.Has(single.size)) {
            *error = "an atlas image of " + std::to_string(single.size) + " bytes does not fit the chunk";
            return false;
        }
        single.data = c.Here();
        out->pages.push_back(single);
        return true;
    }
    // Every page takes at least its 12 header bytes, which bounds the count
    // by what is left of the chunk before anything is reserved.
    if (!c.Has(uint64_t(count) * 12)) {
        *error = std::to_string(count) + " atlas pages do not fit the chunk";
        return false;
    }
    out->pages.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        SkeletonPageImage page;
        page.width = c.I32();
        page.height = c.I32();
        page.size = c.U32();
        if (!c.Ok() || !c.Has(page.size)) {
            *error = "atlas page " + std::to_string(i) + " does not fit the chunk";
            return false;
        }
        page.data = c.Here();
        c.Skip(page.size);
        out->pages.push_back(page);
    }
    return true;
}
