// The SHDR chunk:
//
//   u32 count, then count u32 record offsets (from the file's first byte;
//   0 is an empty slot). A record is a run of u32 words:
//     0      name (string reference)
//     1      type; bit 31 marks an extended record
//     2..9   sources and compiled blobs: 2-3 GLSL ES vertex and fragment,
//            4-5 GLSL, 6-7 another target, 8-9 Direct3D blobs
//     10     attribute count n, then n attribute-name references
//   extended records then: u32 version v; v >= 1: four {offset, size} pairs;
//   v >= 2: three more words.
// A string reference is the offset of a NUL-terminated text; 0 means none.
#include <cstring>

#include "graphics/shaders/shader.h"
#include "platform/console.h"

namespace {

struct Reader {
    const uint8_t* file;
    size_t size;
    bool U32(uint64_t at, uint32_t* out) const {
        if (at > size || size - at < 4) return false;
        std::memcpy(out, file + at, 4);
        return true;
    }
    // The text at a reference; false when it is not terminated inside the file.
    bool Text(uint32_t at, std::string* out) const {
        out->clear();
        if (at == 0) return true;
        if (at >= size) return false;
        const void* end = std::memchr(file + at, 0, size - at);
        if (!end) return false;
        out->assign(reinterpret_cast<const char*>(file + at), static_cast<const uint8_t*>(end) - (file + at));
        return true;
    }
};

}  // namespace

bool Shaders_Load(const uint8_t* file, size_t fileSize, uint32_t offset, uint32_t length, std::string* error) {
    auto fail = [error](const char* text) {
        if (error) *error = text;
        return false;
    };
    Shaders_Clear();
    GR_Shaders_FreeAll();
    if (!file || offset > fileSize || length > fileSize - offset) return fail("the chunk does not lie inside the file");
    const Reader chunk{file, static_cast<size_t>(offset) + length};
    const Reader whole{file, fileSize};
    uint32_t count = 0;
    if (length == 0) return true;
    if (!chunk.U32(offset, &count) || count > (length - 4) / 4) return fail("the shader list does not fit the chunk");
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t at = 0;
        chunk.U32(offset + 4 + 4ull * i, &at);
        if (at == 0) continue;
        uint32_t words[11];
        for (int w = 0; w < 11; ++w)
            if (!whole.U32(static_cast<uint64_t>(at) + 4ull * w, &words[w]))
                return fail("a shader record is cut short");
        ShaderRecordInput in;
        const bool extended = (words[1] & 0x80000000u) != 0;
        in.type = extended ? words[1] & 0x7FFFFFFFu : words[1];
        if (!whole.Text(words[0], &in.name) || !whole.Text(words[2], &in.vertexSource) ||
            !whole.Text(words[3], &in.fragmentSource))
            return fail("a shader text does not end inside the file");
        const uint32_t n = words[10];
        if (n > (fileSize - at) / 4) return fail("a shader's attribute list does not fit the file");
        for (uint32_t k = 0; k < n; ++k) {
            uint32_t ref = 0;
            std::string name;
            if (!whole.U32(static_cast<uint64_t>(at) + 44 + 4ull * k, &ref) || !whole.Text(ref, &name))
                return fail("a shader's attribute list does not fit the file");
            if (ref == 0)
                in.attributes.emplace_back(std::nullopt);
            else
                in.attributes.emplace_back(std::move(name));
        }
        if (extended) {
            // Version and the further targets' blobs: read for their bounds
            // only; this back end compiles the GLSL texts.
            uint32_t version = 0;
            const uint64_t tail = static_cast<uint64_t>(at) + 44 + 4ull * n;
            if (!whole.U32(tail, &version)) return fail("a shader record is cut short");
            const int extra = version >= 2 ? 11 : version >= 1 ? 8 : 0;
            uint32_t word = 0;
            if (extra && !whole.U32(tail + 4ull * extra, &word)) return fail("a shader record is cut short");
        }
        CShader* shader = Shader_Add(std::move(in));
        if (!GR_Shader_Create(shader) && !shader->errorText) {
            DebugConsole().Output("Invalid shader (is it marked as incompatible type for this target?) \"%s\":\n",
                                  shader->name.c_str());
            shader->errorText = "Invalid shader";
        }
    }
    return true;
}
