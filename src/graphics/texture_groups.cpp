/*
 * Keeps the texture groups and embedded images in one shared state object and answers lookups on
 * them by linear search, the first match winning. Groups are added with page indices, which a
 * later resolve pass turns into texture ids; searching by texture id gives meaningful answers only
 * after that pass. The event log uses the same search to name a texture's group.
 */
#include "graphics/texture_groups.h"

#include <algorithm>
#include <cstring>

#include "graphics/texture_page.h"
#include "platform/console.h"

namespace {

struct EmbeddedImage {
    std::string name;
    int32_t handle = -1;
};

// The game's texture groups and embedded images, and the messages it asked
// for about them.
struct GroupState {
    std::vector<TextureGroup> groups;
    std::vector<EmbeddedImage> embedded;
    int32_t debugMessages = 0;

    void Reset() { *this = GroupState{}; }
};

GroupState g_Groups;

}  // namespace

void TextureGroups_Clear() { g_Groups.groups.clear(); }

void TextureGroups_Reset() { g_Groups.Reset(); }

void TextureGroups_Add(TextureGroup group) {
    // The resolve loop indexes `textures` up to this count, so it must not exceed the vector: 5
    // listed with 3 textures becomes 3, and a negative count becomes 0.
    group.listedTextures = std::clamp<int32_t>(group.listedTextures, 0, static_cast<int32_t>(group.textures.size()));
    g_Groups.groups.push_back(std::move(group));
}

// Run this once per loaded list: a second pass would take the ids already written for page indices
// and map them again. Textures past listedTextures are ids from the start and stay untouched.
void TextureGroups_ResolveTextures(int32_t pageCount, int (*pageTextureId)(int page)) {
    if (!pageTextureId) return;
    for (TextureGroup& g : g_Groups.groups)
        for (int32_t i = 0; i < g.listedTextures; ++i) {
            int32_t& t = g.textures[static_cast<size_t>(i)];
            if (t >= 0 && t < pageCount) t = pageTextureId(t);
        }
}

// The result points into the group vector, so adding or clearing groups can leave it dangling.
const TextureGroup* TextureGroup_FindByName(const char* name) {
    if (!name) return nullptr;
    for (const TextureGroup& g : g_Groups.groups)
        if (g.name == name) return &g;
    return nullptr;
}

const TextureGroup* TextureGroup_FindByTexture(int32_t textureId) {
    for (const TextureGroup& g : g_Groups.groups)
        if (std::find(g.textures.begin(), g.textures.end(), textureId) != g.textures.end()) return &g;
    return nullptr;
}

int32_t TextureGroups_Count() { return static_cast<int32_t>(g_Groups.groups.size()); }

void Texture_SetDebugMessages(int32_t level) { g_Groups.debugMessages = level; }

void Texture_LogEvent(int32_t textureId, int32_t width, int32_t height, const char* what) {
    // Tested first so that the search through all groups is skipped while messages are off.
    if (g_Groups.debugMessages <= 0 || textureId < 0) return;
    if (const TextureGroup* g = TextureGroup_FindByTexture(textureId))
        OutputConsole().Output("Texture %s - Group: \"%s\", Texture ID: %d, Width: %d, Height %d\n", what,
                               g->name.c_str(), textureId, width, height);
    else if (g_Groups.debugMessages > 1)
        OutputConsole().Output("Texture %s - Group: None, Texture ID: %d, Width: %d, Height %d\n", what, textureId,
                               width, height);
}

void EmbeddedImages_Clear() { g_Groups.embedded.clear(); }

void EmbeddedImages_Add(const char* name, int32_t pageHandle) {
    g_Groups.embedded.push_back({name ? name : "", pageHandle});
}

TPageEntry* EmbeddedImage_Find(const char* key, bool partial) {
    if (!key) return nullptr;
    for (const EmbeddedImage& e : g_Groups.embedded) {
        const bool match = partial ? e.name.find(key) != std::string::npos : e.name == key;
        // The first match ends the search even when its handle is -1, which yields null; later
        // matches are not tried.
        if (match) return TPageEntry_Get(e.handle);
    }
    return nullptr;
}
