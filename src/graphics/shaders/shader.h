// Game shaders: the shader table the SHDR chunk fills, the back-end shader
// of each record (a GL program built from the record's GLSL ES texts),
// uniforms and samplers, and the current shader that drawing uses.
//
// A uniform value lives in a CPU copy per constant, is marked dirty when set
// and goes to the device right before the next draw with the shader. Arrays
// of vectors keep Direct3D's register layout in the copy (one element per
// 16 bytes) so that a game's array writes land where they would there.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "graphics/gl/gl_user_programs.h"

// ---- the shader table --------------------------------------------------------------
struct CShader {
    int32_t index = -1;
    std::string name;
    uint32_t type = 1;
    std::string vertexSource, fragmentSource;  // GLSL ES; empty when the record has none
    std::vector<std::optional<std::string>> attributes;
    std::optional<std::string> errorText;  // set when the shader could not be built
    uint8_t errorStage = 0;                // 0 vertex, 1 fragment
    int32_t backendId = -1;
    // The built-in uniform handles (-1 when the shader has none).
    int32_t baseTexture = -1, matrices = -1, lightDirections = -1, lightPositions = -1, lightColours = -1,
            ambientColour = -1, lightingEnabled = -1;
};

// What one SHDR record gives Shader_Add.
struct ShaderRecordInput {
    std::string name;
    uint32_t type = 1;
    std::string vertexSource, fragmentSource;
    std::vector<std::optional<std::string>> attributes;
};
CShader* Shader_Add(ShaderRecordInput input);
int32_t Shader_Count();
CShader* Shader_Get(int32_t index);
bool Shader_Exists(int32_t index);
int32_t Shader_FindByName(const char* name);
// Frees every record (the table is empty afterwards).
void Shaders_Clear();

// Reads the SHDR chunk at [offset, offset + length) of the file block and
// builds each shader. False (with the message) when the chunk's tables do
// not lie inside the chunk.
bool Shaders_Load(const uint8_t* file, size_t fileSize, uint32_t offset, uint32_t length, std::string* error);

// ---- back-end shaders -----------------------------------------------------------------
struct GR_ShaderConstant {
    gl::UniformInfo info;
    std::vector<uint8_t> data;  // CPU copy, zero at start
    int32_t size = 0;           // bytes, in the register layout
    bool dirty = true;
};
struct GR_ShaderSampler {
    std::string name;
    int32_t slot = 0;  // texture stage
};
struct GR_ShaderInput {
    int32_t usage = 4, semanticIndex = 0, location = -1;
};
struct GR_Shader {
    gl::ProgramInfo program;
    std::vector<GR_ShaderConstant> constants;
    std::vector<GR_ShaderSampler> samplers;
    std::vector<GR_ShaderInput> inputs;
    std::string vertexText, fragmentText;  // the translated texts, kept for a device reset
    float sentMatrices[5][16] = {};        // the engine matrices pw_Matrices last got
    bool matricesSent = false;
};

// Builds a record's back-end shader and finds its built-in uniforms; false
// (with the record's error text set) when it cannot.
bool GR_Shader_Create(CShader* shader);
GR_Shader* GR_Shader_Get(const CShader* shader);
int32_t GR_Shader_FindSampler(const CShader* shader, const char* name);
int32_t GR_Shader_FindUniform(const CShader* shader, const char* name);
bool GR_Shader_SetUniformF(int32_t handle, int32_t count, const double values[4]);
bool GR_Shader_SetUniformI(int32_t handle, int32_t count, const double values[4]);
bool GR_Shader_SetUniformFloats(int32_t handle, int32_t count, const float* values);
bool GR_Shader_SetUniformInts(int32_t handle, int32_t count, const int32_t* values);
bool GR_Shader_SetUniformMatrices(int32_t handle, int32_t count, const float* values);
void GR_Shader_SetConstant(GR_Shader* shader, int32_t handle, const void* data, int32_t bytes);
// Sends the dirty constants to the device.
void GR_Shader_BindConstantBuffers(GR_Shader* shader);
// Reports the record's error text (if any) as a non-fatal runtime error in
// the shader's error context.
void GR_Shader_ReportError(const CShader* shader);
// The usage code of a vertex input's name (in_Position, in_Colour,
// in_TextureCoord1, ...) and its semantic index (the trailing digits).
void GR_Shader_InputUsage(const std::string& name, int32_t* usage, int32_t* semanticIndex);
// Device release: programs go, the records and CPU copies stay.
void GR_Shaders_ReleaseAll();
// Releases every back-end shader for good (shut-down and a new SHDR load).
void GR_Shaders_FreeAll();

// ---- the current shader ----------------------------------------------------------------
void Shader_Set(int32_t index);
// shader_reset: flushes the batch and draws with the default programs again.
void F_ShaderReset();
void Shader_Apply();
CShader* Shader_Current();
CShader* Shader_Wanted();
// Whether draws go to the current shader (it has a program and is not
// suspended) rather than the default programs.
bool Shader_DrawsBatches();
// Draws from a device buffer with the current shader when it has a program:
// its uniforms are sent and its inputs fed from the format's elements.
// False when there is no such shader (the default programs draw instead).
bool Shader_DrawCurrent(int32_t type, int32_t count, int32_t byteOffset, int32_t format, const gl::Buffer& buffer);
// While suspended, draws use the default programs whatever shader is
// current (the engine's own quads, such as a clear's).
void Shader_SetSuspended(bool suspended);
// Forgets the wanted and current shader (device start and tests).
void Shader_ResetState();
