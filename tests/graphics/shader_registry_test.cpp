// The vertex-buffer, shader and vertex-format families against the table of
// built-ins, the release-mode swap of the vertex writers, and the SHDR
// reader's bounds.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "graphics/shaders/shader.h"
#include "graphics/graphics.h"
#include "graphics/vertex/vertex_builtins.h"
#include "support/builtin_table.h"
#include "vm/builtin_registry.h"

namespace {

TEST(ShaderRegistry, FamiliesFollowTheTableAndReleaseModeSwapsTheWriters) {
    BuiltinFunction_FreeTable();
    InitVertexBufferFunctions();
    InitShaderFunctions();
    InitVertexFormatFunctions();
    const std::vector<std::string> names =
        builtin_table::ExpectRegistryFollowsTable({"vertex_buffer", "shader", "vertex_format"});
    EXPECT_EQ(names.size(), 23u + 17u + 11u);
    const int32_t id = BuiltinFunction_Find("vertex_position");
    const BuiltinHandler checked = BuiltinFunction_GetHandler(id);
    VertexBuilder_SetChecking(false);
    EXPECT_NE(BuiltinFunction_GetHandler(id), checked);
    VertexBuilder_SetChecking(true);
    EXPECT_EQ(BuiltinFunction_GetHandler(id), checked);
    BuiltinFunction_FreeTable();
}

// A file image with an SHDR chunk at offset 8: the list, then the records.
struct ChunkImage {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(8, 0);
    uint32_t Put(uint32_t v) {
        const uint32_t at = static_cast<uint32_t>(bytes.size());
        bytes.resize(at + 4);
        std::memcpy(&bytes[at], &v, 4);
        return at;
    }
    void Set(uint32_t at, uint32_t v) { std::memcpy(&bytes[at], &v, 4); }
    uint32_t Text(const char* text) {
        const uint32_t at = static_cast<uint32_t>(bytes.size());
        bytes.insert(bytes.end(), text, text + std::strlen(text) + 1);
        return at;
    }
};

TEST(ShaderChunk, RecordsOutsideTheFileAreRefusedAndEmptySlotsSkipped) {
    ChunkImage f;
    f.Put(2);                        // count
    const uint32_t slot = f.Put(0);  // first record's offset (set below)
    f.Put(0);                        // an empty slot
    const uint32_t name = f.Text("shd_only_vertex");
    const uint32_t text = f.Text("compiler says no");
    const uint32_t record = f.Put(name);
    f.Put(0x80000001u);  // extended, type 1
    f.Put(text);         // GLSL ES vertex only: the compiler's message
    for (int i = 0; i < 7; ++i) f.Put(0);
    f.Put(1);  // one attribute
    f.Put(0);  // with no name
    f.Put(0);  // version 0
    f.Set(slot, record);
    const uint32_t chunkLength = 12;
    std::string error;
    ASSERT_TRUE(Shaders_Load(f.bytes.data(), f.bytes.size(), 8, chunkLength, &error)) << error;
    ASSERT_EQ(Shader_Count(), 1);
    const CShader* s = Shader_Get(0);
    EXPECT_EQ(s->name, "shd_only_vertex");
    EXPECT_EQ(s->type, 1u);
    ASSERT_EQ(s->attributes.size(), 1u);
    EXPECT_FALSE(s->attributes[0]);
    ASSERT_TRUE(s->errorText);
    EXPECT_EQ(*s->errorText, "compiler says no");
    EXPECT_EQ(Shader_FindByName("shd_only_vertex"), 0);

    // The same record cut short by the file's end, and a list longer than the chunk.
    EXPECT_FALSE(Shaders_Load(f.bytes.data(), record + 20, 8, chunkLength, &error));
    EXPECT_EQ(Shader_Count(), 0);
    f.Set(8, 1000);
    EXPECT_FALSE(Shaders_Load(f.bytes.data(), f.bytes.size(), 8, chunkLength, &error));
    // A text without its terminator inside the file.
    f.Set(8, 2);
    EXPECT_FALSE(Shaders_Load(f.bytes.data(), text + 4, 8, chunkLength, &error));
    Shaders_Clear();
}

}  // namespace
