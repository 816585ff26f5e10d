// Texture residency by texture or texture group, the groups' member lists,
// and the switch of the texture log lines.
#include <string>
#include <vector>

#include "graphics/gr_texture.h"
#include "graphics/texture_groups.h"
#include "graphics/texture_table.h"
#include "graphics/vertex_batch.h"
#include "resources/loader_services.h"
#include "resources/sound_builtins.h"
#include "values/getters.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

GR_Texture* BackEnd(int32_t id) {
    CTexture* texture = Texture_Get(id);
    return texture ? texture->texture.get() : nullptr;
}

// texture_prefetch and texture_flush: one texture by id, or every texture of
// the group a text names. The answer is -1 either way.
template <typename Action>
void EachTexture(KXValue* result, const KXValue* args, const char* what, Action action) {
    SetResultReal(result, -1);
    if (KXValue_Kind(&args[0]) == VALUE_STRING) {
        const char* name = KXGS(args, 0);
        const TextureGroup* group = TextureGroup_FindByName(name);
        if (!group) {
            Loader_DebugOutput("%s(): Texture group %s not found\n", what, name);
            return;
        }
        for (int32_t id : group->textures)
            if (GR_Texture* t = BackEnd(id)) action(t);
        return;
    }
    if (GR_Texture* t = BackEnd(KXGI32(args, 0))) action(t);
}

BUILTIN_FUNCTION(F_TextureIsReady) {
    const GR_Texture* t = BackEnd(KXGI32(args, 0));
    SetResultReal(result, t && (t->flags & kTexDeviceMade) != 0 ? 1 : 0);
}

BUILTIN_FUNCTION(F_TexturePrefetch) {
    EachTexture(result, args, "texture_prefetch", [](GR_Texture* t) { GR_Texture_Ensure(t); });
}

BUILTIN_FUNCTION(F_TextureFlush) {
    // Vertices already batched with the texture are drawn before it goes.
    GR_Batch_Flush();
    EachTexture(result, args, "texture_flush", [](GR_Texture* t) { GR_Texture_Flush(t); });
}

BUILTIN_FUNCTION(F_TextureDebugMessages) {
    Texture_SetDebugMessages(KXGI32(args, 0));
    SetResultReal(result, -1);
}

// The four list built-ins: an array of one row with the group's members of
// that kind (empty for a group that does not exist).
void GroupList(KXValue* result, int argc, const KXValue* args, const char* what,
               const std::vector<int32_t> TextureGroup::*list) {
    SetResultReal(result, -1);
    if (argc != 1) {
        std::string message = what;
        message += "() - needs the name of the texture group";
        Error_Show(message.c_str(), false);
        return;
    }
    const TextureGroup* group = TextureGroup_FindByName(KXGS(args, 0));
    std::vector<double> values;
    if (group)
        for (int32_t id : group->*list) values.push_back(id);
    SetResultRealArray(result, values.data(), static_cast<int32_t>(values.size()));
}

BUILTIN_FUNCTION(F_TexturegroupGetTextures) {
    GroupList(result, argc, args, "texturegroup_get_textures", &TextureGroup::textures);
}
BUILTIN_FUNCTION(F_TexturegroupGetSprites) {
    GroupList(result, argc, args, "texturegroup_get_sprites", &TextureGroup::sprites);
}
BUILTIN_FUNCTION(F_TexturegroupGetFonts) {
    GroupList(result, argc, args, "texturegroup_get_fonts", &TextureGroup::fonts);
}
BUILTIN_FUNCTION(F_TexturegroupGetTilesets) {
    GroupList(result, argc, args, "texturegroup_get_tilesets", &TextureGroup::tilesets);
}

constexpr BuiltinTableEntry kTextureFunctions[] = {
    {"texture_is_ready", F_TextureIsReady, 1},
    {"texture_prefetch", F_TexturePrefetch, 1},
    {"texture_flush", F_TextureFlush, 1},
    {"texturegroup_get_textures", F_TexturegroupGetTextures, 1},
    {"texturegroup_get_sprites", F_TexturegroupGetSprites, 1},
    {"texturegroup_get_fonts", F_TexturegroupGetFonts, 1},
    {"texturegroup_get_tilesets", F_TexturegroupGetTilesets, 1},
    {"texture_debug_messages", F_TextureDebugMessages, 1},
};

}  // namespace

void InitTextureGroupFunctions() { BuiltinFunction_AddTable(kTextureFunctions); }
