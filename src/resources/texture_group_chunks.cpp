/*
 * Reads two chunks of the game file into the texture-group and embedded-image registries. Each
 * loader clears its registry, accepts an empty chunk as success, and checks version and counts
 * before reading further. A failure sets a load error and returns false, leaving entries added so
 * far in place. Sprites must be loaded before the texture groups, because the groups look up
 * skeleton sprites to collect their atlas pages.
 */
#include "resources/texture_group_chunks.h"

#include <vector>

#include "graphics/particles/particles.h"
#include "graphics/texture_groups.h"
#include "graphics/texture_page.h"
#include "resources/game_file.h"
#include "resources/skeleton/skeleton_sprite.h"
#include "resources/sprite.h"

namespace {

// A list: u32 count and that many u32 values, wholly inside the file.
bool TextureGroupChunksReadList(uint32_t tag, uint32_t offset, const char* what, std::vector<int32_t>* out) {
    const FileImage& f = GameFile();
    out->clear();
    if (!f.Fits(offset, 4)) {
        LoadError_Set(tag, "%s list at offset %u lies outside the file", what, offset);
        return false;
    }
    const uint32_t count = f.U32(offset);
    // Fits has shown that offset + 4 lies within the file, so the subtraction cannot wrap.
    // Dividing the space avoids count x 4, which in 32 bits would turn 0x40000001 into 4 and let
    // it pass.
    if (count > (f.size - offset - 4) / 4) {
        LoadError_Set(tag, "%s list at offset %u holds %u values past the end of the file", what, offset, count);
        return false;
    }
    out->reserve(count);
    for (uint32_t i = 0; i < count; ++i) out->push_back(f.I32(offset + 4 + 4 * i));
    return true;
}

}  // namespace

bool TextureGroups_LoadChunk(const ChunkView& c) {
    TextureGroups_Clear();
    if (c.length == 0) return true;
    const FileImage& f = GameFile();
    if (c.length < 4 || !f.Fits(c.offset, 4)) {
        LoadError_Set(c.tag, "the chunk is too short for its version");
        return false;
    }
    const uint32_t version = f.U32(c.offset);
    if (version > 1) {
        LoadError_Set(c.tag, "texture groups of version %u are not supported", version);
        return false;
    }
    // The record table starts after the 4-byte version, so the view is moved and shortened by the
    // same amount.
    const ChunkView table{c.tag, c.offset + 4, c.length - 4};
    std::vector<uint32_t> blocks;
    // Each record is six 4-byte fields: the name and the offsets of five lists.
    if (!ReadRecordTable(table, 24, blocks)) return false;
    for (uint32_t block : blocks) {
        // A zero offset marks an absent record; no group is added for it.
        if (block == 0) continue;
        TextureGroup g;
        const char* name = nullptr;
        if (!ReadStringField(c.tag, block, "texture group name", &name)) return false;
        g.name = name ? name : "";
        if (!TextureGroupChunksReadList(c.tag, f.U32(block + 4), "texture", &g.textures) ||
            !TextureGroupChunksReadList(c.tag, f.U32(block + 8), "sprite", &g.sprites) ||
            !TextureGroupChunksReadList(c.tag, f.U32(block + 12), "skeleton sprite", &g.skeletonSprites) ||
            !TextureGroupChunksReadList(c.tag, f.U32(block + 16), "font", &g.fonts) ||
            !TextureGroupChunksReadList(c.tag, f.U32(block + 20), "tile set", &g.tilesets))
            return false;
        // The atlas pages of the listed skeleton sprites follow the listed
        // textures; they are texture ids already, not page indices.
        g.listedTextures = static_cast<int32_t>(g.textures.size());
        // Goes by the listed order of the sprites, appending behind listedTextures, so that count
        // still separates page indices from texture ids.
        for (int32_t index : g.skeletonSprites) {
            const CSprite* s = Sprite_Data(index);
            // Sprites that are missing or have no skeleton contribute no pages and are no error.
            if (!s || !s->skeleton) continue;
            for (int32_t page = 0; page < s->skeleton->GetPageCount(); ++page)
                g.textures.push_back(s->skeleton->GetPageTexture(page));
        }
        TextureGroups_Add(std::move(g));
    }
    return true;
}

bool EmbeddedImages_LoadChunk(const ChunkView& c) {
    EmbeddedImages_Clear();
    if (c.length == 0) return true;
    const FileImage& f = GameFile();
    if (c.length < 8 || !f.Fits(c.offset, 8)) {
        LoadError_Set(c.tag, "the chunk is too short for its version and count");
        return false;
    }
    // Only version 1 is accepted here, whereas the texture groups also take version 0.
    if (f.U32(c.offset) != 1) {
        LoadError_Set(c.tag, "embedded images of version %u are not supported", f.U32(c.offset));
        return false;
    }
    const uint32_t count = f.U32(c.offset + 4);
    // Every image is a pair of 8 bytes, name and page entry. The length is known to be at least 8
    // by now, so the subtraction cannot wrap.
    if (count > (c.length - 8) / 8) {
        LoadError_Set(c.tag, "%u embedded images do not fit the chunk", count);
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t pair = c.offset + 8 + 8 * i;
        const char* name = nullptr;
        if (!ReadStringField(c.tag, pair, "embedded image name", &name)) return false;
        const uint32_t entry = f.U32(pair + 4);
        // An image without an entry is still added, with handle -1, so later images keep their
        // positions.
        const int32_t handle = entry != 0 ? TPageEntry_FromFile(f.base, f.size, entry) : -1;
        EmbeddedImages_Add(name, handle);
    }
    // Reached only after all images have been read; an empty chunk or a failed read returns before
    // it.
    Particle_CreateShapeSprites();
    return true;
}
