// The wanted and current shader, Shader_Apply's built-in uniforms, and the
// draw of a device buffer with the current shader.
#include <cstring>

#include "graphics/backend.h"
#include "graphics/shaders/shader.h"
#include "graphics/state_manager.h"
#include "graphics/vertex/vertex_format.h"
#include "graphics/vertex_batch.h"
#include "platform/console.h"
#include "vm/errors.h"

namespace {

// The shader a game asked for and the one drawing; reset with the table.
struct CurrentShader {
    // Shader_Set and F_ShaderReset write wanted, while Shader_Apply alone moves it to current. The
    // pointers are not owned, so Shader_ResetState has to run when the shader table is freed.
    CShader* wanted = nullptr;
    CShader* current = nullptr;
    // True from the moment wanted departs from current until Shader_Apply has run.
    bool pending = false;
    int32_t baseStage = 0;
    // The engine's own clearing quad draws without the game's shader.
    bool suspended = false;
} g_Shaders;

// Gathers the five engine matrices and writes them to the shader's constant copy when they differ
// from the last set. It does not talk to the device itself; GR_Shader_BindConstantBuffers does
// that afterwards.
void SendMatrices(GR_Shader* s, const CShader* shader) {
    float m[5][16];
    // This order is the element order of the shader's matrix array: view is element 0 and the
    // world-view-projection product is element 4.
    const int order[5] = {kMatrixView, kMatrixProjection, kMatrixWorld, kMatrixWorldView, kMatrixWorldViewProj};
    for (int i = 0; i < 5; ++i) GR_GetMatrix(order[i], m[i]);
    // All 320 bytes (5 matrices of 16 floats) are compared, so a run of draws with unchanged
    // matrices leaves the constant alone. The first call after matricesSent is cleared gets past
    // this test.
    if (s->matricesSent && std::memcmp(m, s->sentMatrices, sizeof m) == 0) return;
    std::memcpy(s->sentMatrices, m, sizeof m);
    s->matricesSent = true;
    if (shader->matrices >= 0) GR_Shader_SetConstant(s, shader->matrices, m, sizeof m);
}

// Where each usage lies in a built-in layout (offset, -1 when absent) and
// its element type.
struct BuiltinElement {
    int32_t usage, type, offset;
};
// A built-in format's number is also its size in bytes: 16 is a position of 12 and a colour of 4,
// 24 is 8 + 4 + 12, and 36 is 12 + 12 + 4 + 8. An unknown number yields no elements, so a shader
// with inputs cannot be fed from it.
int BuiltinElements(int32_t format, BuiltinElement out[4]) {
    switch (format) {
        case 16:
            out[0] = {kUsagePosition, kVertexFloat3, 0};
            out[1] = {kUsageColour, kVertexColour, 12};
            return 2;
        case 24:
            out[0] = {kUsageTexCoord, kVertexFloat2, 0};
            out[1] = {kUsageColour, kVertexColour, 8};
            out[2] = {kUsagePosition, kVertexFloat3, 12};
            return 3;
        case 36:
            out[0] = {kUsagePosition, kVertexFloat3, 0};
            out[1] = {kUsageNormal, kVertexFloat3, 12};
            out[2] = {kUsageColour, kVertexColour, 24};
            out[3] = {kUsageTexCoord, kVertexFloat2, 28};
            return 4;
        default:
            return 0;
    }
}

// Colours are four bytes scaled to 0..1, while kVertexUByte4 passes its four bytes unscaled.
gl::AttributeBinding BindingOf(int32_t location, int32_t type, int32_t offset) {
    switch (type) {
        case kVertexColour:
            return {location, 4, gl::AttributeKind::kUNorm8, offset};
        case kVertexUByte4:
            return {location, 4, gl::AttributeKind::kUInt8, offset};
        default:
            // For the float types the type code is itself the component count, 1 to 4; any other
            // code is read as a single float.
            return {location, type >= 1 && type <= 4 ? type : 1, gl::AttributeKind::kFloat, offset};
    }
}

}  // namespace

void GR_Shader_ReportError(const CShader* shader) {
    if (!shader || !shader->errorText) return;
    CurrentEventRecord& e = Error_CurrentEvent();
    // The event record is shared, so it is copied, altered for the one report and put back.
    // Otherwise later errors of the running event would name this shader.
    const CurrentEventRecord saved = e;
    e.eventType = -1;
    e.shaderName = shader->name.c_str();
    e.fragmentShader = shader->errorStage == 1;
    Error_ReportRuntime(shader->errorText->c_str(), false);
    e = saved;
}

CShader* Shader_Current() { return g_Shaders.current; }
CShader* Shader_Wanted() { return g_Shaders.wanted; }

// Replaces the whole record, which also lifts a suspension. Nothing is flushed or applied, so
// batched vertices must be dealt with beforehand.
void Shader_ResetState() { g_Shaders = CurrentShader{}; }
void Shader_SetSuspended(bool suspended) { g_Shaders.suspended = suspended; }

void Shader_Set(int32_t index) {
    CShader* target = nullptr;
    // -1 selects the default programs. Any other index without a record is reported and leaves the
    // present choice untouched.
    if (index != -1) {
        target = Shader_Get(index);
        if (!target) {
            Error_ReportRuntime("Illegal shader handle", false);
            return;
        }
    }
    // Setting the shader that is already wanted falls through here, so repeated calls cost no
    // flush and no new uniforms.
    if (target != g_Shaders.wanted) {
        g_Shaders.wanted = target;
        g_Shaders.pending = g_Shaders.current != target;
    }
    if (g_Shaders.pending) Shader_Apply();
}

void F_ShaderReset() {
    GR_Batch_Flush();
    if (g_Shaders.wanted) {
        g_Shaders.wanted = nullptr;
        g_Shaders.pending = g_Shaders.current != nullptr;
    }
    if (g_Shaders.pending) Shader_Apply();
}

void Shader_Apply() {
    // The flush must come before current changes, since the batched vertices belong to the shader
    // that was current when they were added.
    GR_Batch_Flush();
    g_Shaders.current = g_Shaders.wanted;
    g_Shaders.pending = false;
    CShader* shader = g_Shaders.current;
    // A shader that failed to build is still made current and its error is reported on each apply.
    GR_Shader_ReportError(shader);
    if (!shader) {
        g_Shaders.baseStage = 0;
        return;
    }
    g_Shaders.baseStage = shader->baseTexture;
    GR_Shader* s = GR_Shader_Get(shader);
    if (!s) return;
    // Forces SendMatrices to write the matrices again, even if they equal those from the last time
    // this shader was in use.
    s->matricesSent = false;
    SendMatrices(s, shader);
    if (shader->ambientColour >= 0) GR_Shader_SetUniformFloats(shader->ambientColour, 4, GR_StateManager_Ambient());
    // Each array holds eight lights of four floats, so light 3 fills elements 12 to 15. A light
    // fills either its direction or its position, by kind, and the other entry stays zero.
    float directions[32] = {}, positions[32] = {}, colours[32] = {};
    for (int i = 0; i < 8; ++i) {
        const LightEntry& l = GR_StateManager_Light(i);
        float* d = &directions[4 * i];
        float* p = &positions[4 * i];
        if (l.kind == 0) {
            std::memcpy(d, l.position, sizeof l.position);
        } else {
            std::memcpy(p, l.position, sizeof l.position);
            // The fourth float of a point light carries its range.
            p[3] = l.range;
        }
        // A disabled light keeps its slot with its colour multiplied to zero, so the indices of
        // the other lights do not shift.
        const float enable = l.enabled ? 1.0f : 0.0f;
        for (int k = 0; k < 4; ++k) colours[4 * i + k] = l.colour[k] * enable;
    }
    if (shader->lightDirections >= 0) GR_Shader_SetUniformFloats(shader->lightDirections, 32, directions);
    if (shader->lightColours >= 0) GR_Shader_SetUniformFloats(shader->lightColours, 32, colours);
    if (shader->lightPositions >= 0) GR_Shader_SetUniformFloats(shader->lightPositions, 32, positions);
    if (shader->lightingEnabled >= 0) {
        const int32_t on = GR_StateManager_Block().lighting ? 1 : 0;
        GR_Shader_SetUniformInts(shader->lightingEnabled, 1, &on);
    }
}

bool Shader_DrawsBatches() {
    const GR_Shader* s = GR_Shader_Get(g_Shaders.current);
    // A program name of 0 is no program in GL, so a shader without a built program leaves drawing
    // to the defaults.
    return !g_Shaders.suspended && s && s->program.name;
}

bool Shader_DrawCurrent(int32_t type, int32_t count, int32_t byteOffset, int32_t format, const gl::Buffer& buffer) {
    if (!Shader_DrawsBatches()) return false;
    CShader* shader = g_Shaders.current;
    GR_Shader* s = GR_Shader_Get(shader);
    // Each input takes the first element of the format with its usage (and,
    // for script formats, its semantic index); an input the format cannot
    // feed makes the layout fail, as a device input layout would.
    gl::AttributeBinding bindings[16];
    int32_t n = 0, stride = 0;
    bool complete = true;
    if (format & kCustomFormatBit) {
        const CVertexFormat* f = VertexFormat_Find(format);
        // True tells the caller that the draw is dealt with. Here, and on a layout mismatch below,
        // nothing is drawn, and the caller does not fall back to the default programs.
        if (!f) return true;
        stride = f->byteSize;
        for (const GR_ShaderInput& in : s->inputs) {
            const CVertexElement* match = nullptr;
            for (const CVertexElement& e : f->elements)
                if (e.usage == in.usage && e.semanticIndex == in.semanticIndex) {
                    match = &e;
                    break;
                }
            if (!match) {
                // The missing input is only noted here; the draw is given up after the loop.
                complete = false;
                continue;
            }
            if (n < 16) bindings[n++] = BindingOf(in.location, match->type, match->offset);
        }
    } else {
        BuiltinElement elements[4];
        const int k = BuiltinElements(format, elements);
        stride = format;
        for (const GR_ShaderInput& in : s->inputs) {
            const BuiltinElement* match = nullptr;
            // Built-in formats are matched by usage alone, so an input in_TextureCoord1 is fed the
            // same coordinates as in_TextureCoord0. No layout holds a usage twice, so at most one
            // element matches.
            for (int i = 0; i < k; ++i)
                if (elements[i].usage == in.usage) match = &elements[i];
            if (!match) {
                complete = false;
                continue;
            }
            if (n < 16) bindings[n++] = BindingOf(in.location, match->type, match->offset);
        }
    }
    if (!complete) {
        DebugConsole().Output(
            "Could not generate input layout (is there a mismatch between your shader and vertex format?)\n");
        return true;
    }
    // The matrices may have changed since Shader_Apply, so they are checked for every draw. This
    // has to come before the constants are bound, because it only updates the CPU copy that the
    // next call sends.
    SendMatrices(s, shader);
    GR_Shader_BindConstantBuffers(s);
    // False applies the blend, depth, raster and sampler states but leaves the default programs'
    // constants marked for a later draw.
    GR_StateManager_Apply(false);
    gl::DrawUserProgram(s->program, bindings, n, stride, type, count, byteOffset, buffer);
    return true;
}
