// Game shader programs on the GL device: compiling and linking GLSL 330
// texts, what the linked program reflects (uniforms, samplers, vertex
// inputs), uniform uploads, and draws that feed a program's inputs from a
// vertex layout described element by element (script vertex formats, and
// the built-in layouts for game shaders).
//
// Main thread only; every entry does nothing (or fails) without a context.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/gl/gl_layer.h"

namespace gl {

enum class UniformBase { kFloat, kInt, kBool, kSampler };
struct UniformInfo {
    std::string name;  // without the "[0]" of an array
    int32_t location = -1;
    UniformBase base = UniformBase::kFloat;
    int32_t columns = 1, rows = 1;  // a vec3 is 3 x 1, a mat4 4 x 4
    int32_t elements = 0;           // array length; 0 for a single value
};
struct AttributeInfo {
    std::string name;
    int32_t location = -1;
};
struct ProgramInfo {
    uint32_t name = 0;
    std::vector<UniformInfo> uniforms;  // samplers included
    std::vector<AttributeInfo> attributes;
    int32_t clipAdjust = -1;  // location of the engine's clip-adjust uniform
};

// Stage of a failure: 0 vertex, 1 fragment (a link failure counts as the
// fragment stage).
bool CreateProgram(const std::string& vertex, const std::string& fragment, ProgramInfo* out, std::string* error,
                   int* failedStage);
void DestroyProgram(ProgramInfo* program);

// Uploads to the program (it becomes the bound program). Counts are array
// elements; data is tightly packed per element.
void UploadUniform(uint32_t program, const UniformInfo& u, const void* data, int32_t count);

// One vertex input fed from the layout: components of 32-bit floats, or 4
// bytes as normalised (colour) or integer (ubyte4) values.
enum class AttributeKind { kFloat, kUNorm8, kUInt8 };
struct AttributeBinding {
    int32_t location;
    int32_t components;
    AttributeKind kind;
    int32_t offset;
};

// Draws with a game program; the clip-adjust uniform gets the current
// target's y direction and depth remap first.
void DrawUserProgram(const ProgramInfo& program, const AttributeBinding* bindings, int32_t bindingCount, int32_t stride,
                     int32_t type, int32_t count, int32_t byteOffset, const Buffer& buffer);
// Draws with a built-in program from an element-described layout (inputs:
// 0 position, 1 colour, 2 texture coordinate, 3 normal).
void DrawBuiltinLayout(Program program, const AttributeBinding* bindings, int32_t bindingCount, int32_t stride,
                       int32_t type, int32_t count, int32_t byteOffset, const Buffer& buffer);

}  // namespace gl

namespace gl {
// Deletes the layout objects of element-described draws (device release).
void ReleaseLayoutObjects();
}  // namespace gl
