// The shader family: choosing the shader, its uniforms and samplers, and
// the texture-stage built-ins. "Illegal shader handle" and the array
// messages are non-fatal runtime errors; shader_get_name's bad index is
// fatal.
#include <algorithm>
#include <vector>

#include "graphics/backend.h"
#include "graphics/gr_texture.h"
#include "graphics/shaders/shader.h"
#include "graphics/texture_table.h"
#include "graphics/vertex/vertex_builtins.h"
#include "graphics/vertex_batch.h"
#include "values/getters.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

// The setters first bring the shader that draws next up to date.
void ApplyPending() {
    // Wanted and current differ when a shader has been asked for but not applied yet. Applying it
    // first means the uniform that follows is written after the built-in ones, so Shader_Apply
    // cannot overwrite it later.
    if (Shader_Wanted() != Shader_Current()) {
        GR_Batch_Flush();
        Shader_Apply();
    }
}

BUILTIN_FUNCTION(F_ShaderSet) { Shader_Set(KXGI32(args, 0)); }

// The name lookup treats a bad index as fatal, unlike ShaderArg, which reports a non-fatal error
// and lets the game go on.
BUILTIN_FUNCTION(F_ShaderGetName) {
    const int32_t index = KXGI32(args, 0);
    const CShader* s = Shader_Get(index);
    if (!s) {
        Error_Fatal("Illegal shader index %d", index);
        return;
    }
    SetResultString(result, s->name);
}

BUILTIN_FUNCTION(F_ShaderResetBuiltin) { F_ShaderReset(); }

BUILTIN_FUNCTION(F_ShaderCurrent) {
    // Answers with the shader the game asked for, not the one drawing, so a change still waiting
    // to be applied is already seen. No shader gives -1, the same value that shader_set takes for
    // none.
    const CShader* s = Shader_Wanted();
    SetResultReal(result, s ? s->index : -1);
}

// The shader of arg 0, reporting "Illegal shader handle" when there is none.
const CShader* ShaderArg(KXValue* args) {
    // A null return has already been reported, so callers just skip their work.
    const CShader* s = Shader_Get(KXGI32(args, 0));
    if (!s) Error_ReportRuntime("Illegal shader handle", false);
    return s;
}

BUILTIN_FUNCTION(F_ShaderGetUniform) {
    // The result is set to -1 before the lookup so that a bad shader handle gives the same answer
    // as a shader without that uniform.
    SetResultReal(result, -1);
    if (const CShader* s = ShaderArg(args)) SetResultReal(result, GR_Shader_FindUniform(s, KXGS(args, 1)));
}

BUILTIN_FUNCTION(F_ShaderGetSamplerIndex) {
    SetResultReal(result, -1);
    if (const CShader* s = ShaderArg(args)) SetResultReal(result, GR_Shader_FindSampler(s, KXGS(args, 1)));
}

// One body serves the float and the integer form; the values travel as doubles in both and the
// setter passed as Set converts them.
template <bool (*Set)(int32_t, int32_t, const double[4])>
void SetUniformValues(int argc, KXValue* args) {
    ApplyPending();
    // The handle takes one of the arguments and at most four values are used. A call with a handle
    // and 0.5, 1, 0 has argc 4, so count is 3 and values holds 0.5, 1, 0, 0. A handle alone gives
    // count 0 and sets nothing.
    const int32_t count = std::min(argc - 1, 4);
    double values[4] = {};
    for (int32_t i = 0; i < count; ++i) values[i] = KXGR(args, i + 1);
    if (count >= 1) Set(KXGI32(args, 0), count, values);
}

BUILTIN_FUNCTION(F_ShaderSetUniformF) { SetUniformValues<GR_Shader_SetUniformF>(argc, args); }
BUILTIN_FUNCTION(F_ShaderSetUniformI) { SetUniformValues<GR_Shader_SetUniformI>(argc, args); }

// The first row of an array argument; null (after the report) otherwise.
const RefCountedArrayRow* ArrayRow(KXValue* args, int32_t minimum) {
    // The kind is tested before pRefArray is read, because the value holds an array pointer only
    // for that kind.
    if (KXValue_Kind(&args[1]) != VALUE_ARRAY || !args[1].pRefArray) {
        Error_ReportRuntime("Illegal argument type", false);
        return nullptr;
    }
    const RefCountedArray* a = args[1].pRefArray;
    // Only row 0 is used, so further rows of a two-dimensional array are ignored. The minimum is 1
    // for plain values and 16 for matrices. The returned row still belongs to the argument and
    // must not be kept after the call.
    if (a->length < 1 || !a->pArray || a->pArray[0].length < minimum || a->pArray[0].length < 1) {
        Error_ReportRuntime("Illegal array count", false);
        return nullptr;
    }
    return &a->pArray[0];
}

BUILTIN_FUNCTION(F_ShaderSetUniformFArray) {
    ApplyPending();
    const RefCountedArrayRow* row = ArrayRow(args, 1);
    if (!row) return;
    // Elements are converted one by one into a plain vector, since the row holds script values and
    // the setter wants packed floats. KXGF can read the row because its elements have the same
    // type as an argument list.
    std::vector<float> values(static_cast<size_t>(row->length));
    for (int32_t i = 0; i < row->length; ++i) values[static_cast<size_t>(i)] = KXGF(row->pArray, i);
    GR_Shader_SetUniformFloats(KXGI32(args, 0), row->length, values.data());
}

BUILTIN_FUNCTION(F_ShaderSetUniformIArray) {
    ApplyPending();
    const RefCountedArrayRow* row = ArrayRow(args, 1);
    if (!row) return;
    std::vector<int32_t> values(static_cast<size_t>(row->length));
    for (int32_t i = 0; i < row->length; ++i) values[static_cast<size_t>(i)] = KXGI32(row->pArray, i);
    GR_Shader_SetUniformInts(KXGI32(args, 0), row->length, values.data());
}

BUILTIN_FUNCTION(F_ShaderSetUniformMatrix) {
    ApplyPending();
    float world[16];
    // The script passes no matrix values: the uniform gets the world matrix as it stands at this
    // call, and later changes to that matrix do not follow.
    GR_GetMatrix(kMatrixWorld, world);
    GR_Shader_SetUniformMatrices(KXGI32(args, 0), 1, world);
}

BUILTIN_FUNCTION(F_ShaderSetUniformMatrixArray) {
    ApplyPending();
    const RefCountedArrayRow* row = ArrayRow(args, 16);
    if (!row) return;
    // Rounds down to whole matrices, so a row of 40 elements gives n = 32, two matrices, and the
    // last 8 elements are ignored.
    const int32_t n = row->length / 16 * 16;
    std::vector<float> values(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) values[static_cast<size_t>(i)] = KXGF(row->pArray, i);
    GR_Shader_SetUniformMatrices(KXGI32(args, 0), n / 16, values.data());
}

BUILTIN_FUNCTION(F_ShaderIsCompiled) {
    // An error text is the mark of a shader that failed to build, including the one Shaders_Load
    // sets when GR_Shader_Create gave no text of its own.
    if (const CShader* s = ShaderArg(args)) SetResultReal(result, s->errorText ? 0 : 1);
}

BUILTIN_FUNCTION(F_ShadersAreSupported) { SetResultReal(result, GR_ShadersSupported() ? 1 : 0); }

BUILTIN_FUNCTION(F_TextureSetStage) {
    // Vertices already batched were meant for the old texture, so they are drawn before the stage
    // changes.
    GR_Batch_Flush();
    const int32_t stage = KXGI32(args, 0);
    const int64_t value = static_cast<int64_t>(KXGPtrOrInt(args, 1));
    TextureRef ref;
    GR_Texture* texture = nullptr;
    // A value of -1 or one that does not resolve leaves texture null, and null is then handed to
    // the stage. Stages outside 0 to 7 are ignored.
    if (value != -1 && Texture_Resolve(value, &ref)) texture = Texture_GetGRTexture(ref.textureId);
    if (stage >= 0 && stage < 8) GR_SetTexture(stage, texture);
}

template <bool Width>
void TexelSize(KXValue* result, KXValue* args) {
    TextureRef ref;
    // A texture that cannot be found, or one with no size, gives 1.0, which also avoids a division
    // by zero. A width of 512 gives 1/512, or 0.001953125.
    double size = 1.0;
    if (Texture_Resolve(static_cast<int64_t>(KXGPtrOrInt(args, 0)), &ref))
        if (const GR_Texture* t = Texture_GetGRTexture(ref.textureId)) {
            const int32_t n = Width ? t->width : t->height;
            if (n > 0) size = 1.0 / n;
        }
    SetResultReal(result, size);
}

BUILTIN_FUNCTION(F_TextureGetTexelWidth) { TexelSize<true>(result, args); }
BUILTIN_FUNCTION(F_TextureGetTexelHeight) { TexelSize<false>(result, args); }

// The last column is the argument count; -1 goes with the two setters that work out their number
// of values from argc.
constexpr BuiltinTableEntry kShaderFunctions[] = {
    {"shader_set", F_ShaderSet, 1},
    {"shader_get_name", F_ShaderGetName, 1},
    {"shader_reset", F_ShaderResetBuiltin, 1},
    {"shader_current", F_ShaderCurrent, 0},
    {"shader_get_uniform", F_ShaderGetUniform, 2},
    {"shader_get_sampler_index", F_ShaderGetSamplerIndex, 2},
    {"shader_set_uniform_f", F_ShaderSetUniformF, -1},
    {"shader_set_uniform_i", F_ShaderSetUniformI, -1},
    {"shader_set_uniform_f_array", F_ShaderSetUniformFArray, 2},
    {"shader_set_uniform_i_array", F_ShaderSetUniformIArray, 2},
    {"shader_set_uniform_matrix", F_ShaderSetUniformMatrix, 1},
    {"shader_set_uniform_matrix_array", F_ShaderSetUniformMatrixArray, 2},
    {"shader_is_compiled", F_ShaderIsCompiled, 1},
    {"shaders_are_supported", F_ShadersAreSupported, 0},
    {"texture_set_stage", F_TextureSetStage, 2},
    {"texture_get_texel_width", F_TextureGetTexelWidth, 1},
    {"texture_get_texel_height", F_TextureGetTexelHeight, 1},
};

}  // namespace

void InitShaderFunctions() { BuiltinFunction_AddTable(kShaderFunctions); }
