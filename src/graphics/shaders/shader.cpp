/*
 * Keeps the table of shader records and the table of linked programs, joined by the index stored
 * in each record. Creating a shader translates both texts, links them, and lists the program's
 * samplers, constants and inputs from reflection. Setters write only to a memory copy of the
 * current shader's constants and mark it dirty. GR_Shader_BindConstantBuffers later sends the
 * dirty ones to the device, so it has to run after the setters and before the draw that needs the
 * values.
 */
#include "graphics/shaders/shader.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "graphics/shaders/glsl_translate.h"
#include "platform/console.h"

namespace {

// The game's shaders and their back-end programs. Loading a game's shaders
// and shutting the device down empty both.
struct ShaderTables {
    std::vector<std::unique_ptr<CShader>> shaders;
    // Back-end shaders by id; never shrinks while shaders are in use, so ids
    // stay valid for the run of one SHDR load.
    std::vector<std::unique_ptr<GR_Shader>> backend;
};

ShaderTables g_ShaderTables;

// Bytes a constant takes in the register layout.
int32_t ConstantSize(const gl::UniformInfo& u) {
    // A plain, non-array constant has elements 0 and is counted as one.
    const int32_t elements = std::max(u.elements, 1);
    if (u.rows > 1) return elements * u.columns * u.rows * 4;
    // Array elements start every 16 bytes, but the last takes only its own size: a vec3[4] needs 3
    // * 16 + 12 = 60 bytes, a vec4[4] needs 64. Matrices, handled above, are stored without gaps.
    if (u.elements > 0) return u.columns == 4 ? elements * 16 : (elements - 1) * 16 + u.columns * 4;
    return u.columns * 4;
}

// True for arrays whose 16-byte step is wider than the element, scalars included. The size, the
// store and the upload must all agree on this test.
bool IsShortVectorArray(const gl::UniformInfo& u) { return u.elements > 0 && u.columns != 4 && u.rows == 1; }

}  // namespace

// Arrays of short vectors are packed tight again for the device.
static void Upload(const GR_Shader& s, GR_ShaderConstant& c) {
    // Cleared before any return, so the constant counts as sent on every path until the next set.
    c.dirty = false;
    if (c.info.base == gl::UniformBase::kSampler) return;
    if (IsShortVectorArray(c.info)) {
        // For a vec2[3], e is 8: elements stored at bytes 0, 16 and 32 move to 0, 8 and 16 of a
        // 24-byte block.
        const size_t e = static_cast<size_t>(c.info.columns) * 4;
        std::vector<uint8_t> packed(e * static_cast<size_t>(c.info.elements));
        for (int32_t i = 0; i < c.info.elements; ++i)
            std::memcpy(&packed[e * static_cast<size_t>(i)], &c.data[16 * static_cast<size_t>(i)], e);
        gl::UploadUniform(s.program.name, c.info, packed.data(), c.info.elements);
        return;
    }
    gl::UploadUniform(s.program.name, c.info, c.data.data(), std::max(c.info.elements, 1));
}

// Sends only what changed since the last call; a second call with no set in between uploads
// nothing.
void GR_Shader_BindConstantBuffers(GR_Shader* shader) {
    if (!shader) return;
    for (GR_ShaderConstant& c : shader->constants)
        if (c.dirty) Upload(*shader, c);
}

namespace {

// Constants, samplers and inputs of a linked program.
void BuildLists(GR_Shader& s, const CShader& record) {
    s.constants.clear();
    s.samplers.clear();
    s.inputs.clear();
    // pw_BaseTexture takes stage 0, the batch texture's stage; the others
    // follow in reflection order.
    int32_t nextSlot = 1;
    for (const gl::UniformInfo& u : s.program.uniforms) {
        if (u.base != gl::UniformBase::kSampler) continue;
        // The base texture does not use up a number, so the other samplers get 1, 2, 3 and so on
        // wherever it stands in the list, with 7 as the highest slot.
        GR_ShaderSampler sampler{u.name, u.name == "pw_BaseTexture" ? 0 : std::min(nextSlot++, 7)};
        const int32_t unit = sampler.slot;
        // The unit is written once here. Samplers are kept out of the constants list, so the dirty
        // upload never touches them.
        gl::UploadUniform(s.program.name, u, &unit, 1);
        s.samplers.push_back(std::move(sampler));
    }
    for (const gl::UniformInfo& u : s.program.uniforms) {
        // The position in this filtered list is the handle that GR_Shader_FindUniform returns. It
        // is not the GL location, and changing the order or the filter changes every handle.
        if (u.base == gl::UniformBase::kSampler) continue;
        GR_ShaderConstant c;
        c.info = u;
        c.size = ConstantSize(u);
        c.data.assign(static_cast<size_t>(c.size), 0);
        s.constants.push_back(std::move(c));
    }
    for (const gl::AttributeInfo& a : s.program.attributes) {
        GR_ShaderInput in;
        GR_Shader_InputUsage(a.name, &in.usage, &in.semanticIndex);
        in.location = a.location;
        s.inputs.push_back(in);
    }
    (void)record;
}

constexpr const char* kNoDevice = "no graphics device";

}  // namespace

// ---- the table ------------------------------------------------------------------------

CShader* Shader_Add(ShaderRecordInput input) {
    auto shader = std::make_unique<CShader>();
    // Taken before the push, so the index equals the record's position in the table.
    shader->index = static_cast<int32_t>(g_ShaderTables.shaders.size());
    shader->name = std::move(input.name);
    shader->type = input.type;
    shader->vertexSource = std::move(input.vertexSource);
    shader->fragmentSource = std::move(input.fragmentSource);
    shader->attributes = std::move(input.attributes);
    g_ShaderTables.shaders.push_back(std::move(shader));
    // The vector owns the record through a unique_ptr, so this pointer stays good when the table
    // grows and ends with Shaders_Clear.
    return g_ShaderTables.shaders.back().get();
}

int32_t Shader_Count() { return static_cast<int32_t>(g_ShaderTables.shaders.size()); }

CShader* Shader_Get(int32_t index) {
    if (index < 0 || index >= Shader_Count()) return nullptr;
    return g_ShaderTables.shaders[static_cast<size_t>(index)].get();
}

bool Shader_Exists(int32_t index) { return Shader_Get(index) != nullptr; }

// The match is exact, case included, and the lowest index wins when names repeat.
int32_t Shader_FindByName(const char* name) {
    if (!name) return -1;
    for (const auto& s : g_ShaderTables.shaders)
        if (s && s->name == name) return s->index;
    return -1;
}

void Shaders_Clear() {
    // The wanted and current shaders may point into the table: they go too.
    Shader_ResetState();
    // Only the records go here; the linked programs stay in the backend table until
    // GR_Shaders_FreeAll.
    g_ShaderTables.shaders.clear();
}

// ---- back-end shaders ------------------------------------------------------------------

bool GR_Shader_Create(CShader* shader) {
    if (!shader) return false;
    // Reset first, so that after a failed create GR_Shader_Get gives null for this record.
    shader->backendId = -1;
    const bool hasVertex = !shader->vertexSource.empty(), hasFragment = !shader->fragmentSource.empty();
    if (hasVertex && hasFragment) {
        auto s = std::make_unique<GR_Shader>();
        s->vertexText = Glsl_TranslateEs(shader->vertexSource, ShaderStage::kVertex);
        s->fragmentText = Glsl_TranslateEs(shader->fragmentSource, ShaderStage::kFragment);
        std::string error;
        int stage = 0;
        if (!gl::CreateProgram(s->vertexText, s->fragmentText, &s->program, &error, &stage)) {
            // A failure that left no message is reported as a missing device.
            shader->errorText = error.empty() ? std::string(kNoDevice) : error;
            shader->errorStage = static_cast<uint8_t>(stage);
            return false;
        }
        BuildLists(*s, *shader);
        // The id must be set and the program stored before the lookups below, because they reach
        // the program through GR_Shader_Get(shader).
        shader->backendId = static_cast<int32_t>(g_ShaderTables.backend.size());
        g_ShaderTables.backend.push_back(std::move(s));
        // These are looked up once and kept. Each is -1 when the linked program does not list the
        // name, as happens when GL drops a uniform the shader never uses.
        shader->baseTexture = GR_Shader_FindSampler(shader, "pw_BaseTexture");
        shader->matrices = GR_Shader_FindUniform(shader, "pw_Matrices");
        shader->lightDirections = GR_Shader_FindUniform(shader, "pw_Lights_Direction");
        shader->lightPositions = GR_Shader_FindUniform(shader, "pw_Lights_PosRange");
        shader->lightColours = GR_Shader_FindUniform(shader, "pw_Lights_Colour");
        shader->ambientColour = GR_Shader_FindUniform(shader, "pw_AmbientColour");
        shader->lightingEnabled = GR_Shader_FindUniform(shader, "pw_LightingEnabled");
        return true;
    }
    // A record with one text holds the shading compiler's message there.
    if (hasVertex) {
        shader->errorText = shader->vertexSource;
        shader->errorStage = 0;
    } else if (hasFragment) {
        shader->errorText = shader->fragmentSource;
        shader->errorStage = 1;
    }
    // With both texts empty the error fields are left as they were.
    return false;
}

GR_Shader* GR_Shader_Get(const CShader* shader) {
    // The upper check also covers an id kept after the backend table was emptied.
    if (!shader || shader->backendId < 0 || shader->backendId >= static_cast<int32_t>(g_ShaderTables.backend.size()))
        return nullptr;
    return g_ShaderTables.backend[static_cast<size_t>(shader->backendId)].get();
}

int32_t GR_Shader_FindSampler(const CShader* shader, const char* name) {
    const GR_Shader* s = GR_Shader_Get(shader);
    if (!s || !name) return -1;
    // A sampler matches under its plain name or with this prefix. The result is the texture slot,
    // not a position in the list.
    const std::string prefixed = std::string("sampler__") + name;
    for (const GR_ShaderSampler& sampler : s->samplers)
        if (sampler.name == name || sampler.name == prefixed) return sampler.slot;
    return -1;
}

int32_t GR_Shader_FindUniform(const CShader* shader, const char* name) {
    const GR_Shader* s = GR_Shader_Get(shader);
    if (!s || !name) return -1;
    const std::string prefixed = std::string("_") + name;
    for (size_t i = 0; i < s->constants.size(); ++i)
        if (s->constants[i].info.name == name || s->constants[i].info.name == prefixed) return static_cast<int32_t>(i);
    return -1;
}

void GR_Shader_SetConstant(GR_Shader* shader, int32_t handle, const void* data, int32_t bytes) {
    if (!shader || handle < 0 || handle >= static_cast<int32_t>(shader->constants.size()) || !data || bytes < 0) return;
    GR_ShaderConstant& c = shader->constants[static_cast<size_t>(handle)];
    const auto* src = static_cast<const uint8_t*>(data);
    if (IsShortVectorArray(c.info)) {
        const int32_t e = c.info.columns * 4;
        // The source is tightly packed, so n counts whole elements: 24 bytes for a vec3 array give
        // n = 2.
        const int32_t n = bytes / e;
        if (n < 1) {
            OutputConsole().Output("Trying to set too little data for shader uniform %s...\n", c.info.name.c_str());
            return;
        }
        // For a vec3[4] of 60 bytes, n = 4 needs 48 + 12 = 60 and fits, while n = 5 needs 76 and
        // the whole call is refused. The 64-bit product keeps a large n from overflowing.
        if (static_cast<int64_t>(n - 1) * 16 + e > c.size) {
            OutputConsole().Output("Trying to set too much data for shader uniform %s...\n", c.info.name.c_str());
            return;
        }
        // One element per 16-byte register.
        for (int32_t i = 0; i < n; ++i)
            std::memcpy(&c.data[16 * static_cast<size_t>(i)], src + static_cast<size_t>(e) * static_cast<size_t>(i),
                        static_cast<size_t>(e));
        // Bytes left after the whole elements start the next register. With 16 bytes for a
        // vec3[4], n is 1 and the last 4 bytes go to offset 16, the first component of the second
        // element.
        const int32_t rest = bytes - n * e, at = 16 * n;
        if (rest > 0 && at < c.size)
            std::memcpy(&c.data[static_cast<size_t>(at)], src + static_cast<size_t>(n) * static_cast<size_t>(e),
                        static_cast<size_t>(std::min(rest, c.size - at)));
    } else {
        // Here the tight and the stored layouts are the same. Extra bytes are cut off, and short
        // data leaves the rest of the old value in place.
        std::memcpy(c.data.data(), src, static_cast<size_t>(std::min(bytes, c.size)));
    }
    // Refused data returns earlier, leaving both the stored value and the flag untouched.
    c.dirty = true;
}

namespace {

// The setters' common checks: a handle of the current shader's constants.
GR_Shader* SetterTarget(int32_t handle) {
    if (handle < 0) return nullptr;
    // The handle is checked only against the current shader's list, so it must have been looked up
    // on that same shader.
    GR_Shader* s = GR_Shader_Get(Shader_Current());
    if (!s || handle >= static_cast<int32_t>(s->constants.size())) return nullptr;
    return s;
}

}  // namespace

bool GR_Shader_SetUniformF(int32_t handle, int32_t count, const double values[4]) {
    GR_Shader* s = SetterTarget(handle);
    if (!s) return false;
    // A count of 0 still sets one component, and values beyond the fourth are never read.
    count = std::clamp(count, 1, 4);
    float f[4] = {};
    for (int32_t i = 0; i < count; ++i) f[i] = static_cast<float>(values[i]);
    GR_Shader_SetConstant(s, handle, f, count * 4);
    return true;
}

bool GR_Shader_SetUniformI(int32_t handle, int32_t count, const double values[4]) {
    GR_Shader* s = SetterTarget(handle);
    if (!s) return false;
    count = std::clamp(count, 1, 4);
    int32_t v[4] = {};
    for (int32_t i = 0; i < count; ++i) {
        const double d = values[i];
        // Converting a double outside the int range is undefined in C++, so such values stop at
        // the limits: 3e9 becomes INT32_MAX.
        v[i] = d >= 2147483647.0 ? INT32_MAX : d <= -2147483648.0 ? INT32_MIN : static_cast<int32_t>(d);
    }
    GR_Shader_SetConstant(s, handle, v, count * 4);
    return true;
}

// The count is in single floats, not vectors: two vec3 elements need 6. True means the handle was
// accepted; GR_Shader_SetConstant may still refuse the data.
bool GR_Shader_SetUniformFloats(int32_t handle, int32_t count, const float* values) {
    GR_Shader* s = SetterTarget(handle);
    if (!s || count < 0) return false;
    GR_Shader_SetConstant(s, handle, values, count * 4);
    return true;
}

bool GR_Shader_SetUniformInts(int32_t handle, int32_t count, const int32_t* values) {
    GR_Shader* s = SetterTarget(handle);
    if (!s || count < 0) return false;
    GR_Shader_SetConstant(s, handle, values, count * 4);
    return true;
}

bool GR_Shader_SetUniformMatrices(int32_t handle, int32_t count, const float* values) {
    GR_Shader* s = SetterTarget(handle);
    if (!s || count < 0) return false;
    // One matrix is 16 floats, 64 bytes.
    GR_Shader_SetConstant(s, handle, values, count * 64);
    return true;
}

// Splits an attribute name into a word and a trailing number: "in_TextureCoord1" becomes
// "texturecoord" with index 1, giving usage 4. A name without digits gets index 0, and a word not
// in the table also gets usage 4.
void GR_Shader_InputUsage(const std::string& name, int32_t* usage, int32_t* semanticIndex) {
    std::string base = name;
    if (base.size() > 3 && (base.compare(0, 3, "in_") == 0)) base = base.substr(3);
    size_t digits = base.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(base[digits - 1]))) --digits;
    *semanticIndex = digits < base.size() ? std::atoi(base.c_str() + digits) : 0;
    // The digits are cut only after atoi has read them from the same string.
    base.resize(digits);
    for (char& c : base) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct Row {
        const char* name;
        int32_t usage;
    };
    static const Row kRows[] = {{"position", 1},     {"colour", 2},      {"color", 2},       {"normal", 3},
                                {"texturecoord", 4}, {"texcoord", 4},    {"blendweight", 5}, {"blendweights", 5},
                                {"blendindices", 6}, {"psize", 7},       {"pointsize", 7},   {"tangent", 8},
                                {"binormal", 9},     {"tessfactor", 10}, {"positiont", 11},  {"fog", 12},
                                {"depth", 13},       {"sample", 14}};
    *usage = 4;
    for (const Row& r : kRows)
        if (base == r.name) *usage = r.usage;
}

// Destroys the device programs but keeps the GR_Shader objects in place, so backend ids still
// point at the same entries, and their constants keep their stored values.
void GR_Shaders_ReleaseAll() {
    for (auto& s : g_ShaderTables.backend) {
        if (!s) continue;
        gl::DestroyProgram(&s->program);
        s->samplers.clear();
        s->inputs.clear();
        s->matricesSent = false;
    }
}

void GR_Shaders_FreeAll() {
    // The programs are destroyed first, because clearing the table drops the objects that hold
    // them.
    GR_Shaders_ReleaseAll();
    g_ShaderTables.backend.clear();
}
