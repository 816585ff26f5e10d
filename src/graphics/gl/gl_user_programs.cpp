// Compiles and links shader programs from source, lists their uniforms and attributes, uploads
// uniform values and draws vertex buffers whose layout is given element by element. CreateProgram
// fills a ProgramInfo by reflection; its locations then serve UploadUniform and the attribute
// bindings passed to DrawUserProgram. DrawBuiltinLayout draws the same kind of layout with a
// built-in program. Both draws share one vertex-array object, made on first use and respecified
// each time, until ReleaseLayoutObjects drops it.
#define GL_GLEXT_PROTOTYPES 1
#include "graphics/gl/gl_user_programs.h"

#include <GL/glcorearb.h>

#include <cstring>

#include "graphics/gl/gl_internal.h"

namespace gl {

namespace {

// The one vertex-array object of element-described layouts: its inputs are
// specified anew for every draw.
GLuint g_LayoutVao = 0;
// GL guarantees at least 16 vertex inputs, so locations 0 to 15 exist on every context.
constexpr GLuint kMaxInputs = 16;

// Columns, rows and base of a GL uniform type; false for a type game
// shaders cannot be given values of.
bool Describe(GLenum type, UniformInfo* u) {
    struct Row {
        GLenum type;
        UniformBase base;
        int32_t columns, rows;
    };
    static const Row kRows[] = {
        {GL_FLOAT, UniformBase::kFloat, 1, 1},
        {GL_FLOAT_VEC2, UniformBase::kFloat, 2, 1},
        {GL_FLOAT_VEC3, UniformBase::kFloat, 3, 1},
        {GL_FLOAT_VEC4, UniformBase::kFloat, 4, 1},
        {GL_INT, UniformBase::kInt, 1, 1},
        {GL_INT_VEC2, UniformBase::kInt, 2, 1},
        {GL_INT_VEC3, UniformBase::kInt, 3, 1},
        {GL_INT_VEC4, UniformBase::kInt, 4, 1},
        {GL_BOOL, UniformBase::kBool, 1, 1},
        {GL_BOOL_VEC2, UniformBase::kBool, 2, 1},
        {GL_BOOL_VEC3, UniformBase::kBool, 3, 1},
        {GL_BOOL_VEC4, UniformBase::kBool, 4, 1},
        {GL_FLOAT_MAT2, UniformBase::kFloat, 2, 2},
        {GL_FLOAT_MAT3, UniformBase::kFloat, 3, 3},
        {GL_FLOAT_MAT4, UniformBase::kFloat, 4, 4},
        {GL_SAMPLER_2D, UniformBase::kSampler, 1, 1},
        {GL_SAMPLER_CUBE, UniformBase::kSampler, 1, 1},
        {GL_SAMPLER_3D, UniformBase::kSampler, 1, 1},
    };
    for (const Row& r : kRows)
        if (r.type == type) {
            u->base = r.base;
            u->columns = r.columns;
            u->rows = r.rows;
            return true;
        }
    return false;
}

// Appends to the lists in out, so it expects them empty; CreateProgram clears them through
// DestroyProgram first.
void Reflect(GLuint p, ProgramInfo* out) {
    GLint count = 0, longest = 0;
    glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(p, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    // The reported length includes the terminator. The minimum keeps the buffer usable when the
    // program has no uniforms: a length of 0 gives two bytes.
    std::string name(static_cast<size_t>(longest > 0 ? longest : 1) + 1, '\0');
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), &length, &size, &type,
                           name.data());
        std::string n(name.data(), static_cast<size_t>(length));
        // GL reports an array under the name of its first element, so "a[0]" is listed as "a".
        const bool array = n.size() > 3 && n.compare(n.size() - 3, 3, "[0]") == 0;
        UniformInfo u;
        if (!Describe(type, &u)) continue;
        u.location = glGetUniformLocation(p, n.c_str());
        if (array) n.resize(n.size() - 3);
        // Members of uniform blocks have no location and come back as -1; built-in gl_ names are
        // not the caller's to set.
        if (u.location < 0 || n.rfind("gl_", 0) == 0) continue;
        // Kept out of the public list because DrawUserProgram sets it itself at each draw.
        if (n == "pw_ClipAdjust") {
            out->clipAdjust = u.location;
            continue;
        }
        u.name = n;
        // 0 marks a plain uniform, so an array of one element, recorded as 1, stays
        // distinguishable from it.
        u.elements = array ? size : 0;
        out->uniforms.push_back(std::move(u));
    }
    glGetProgramiv(p, GL_ACTIVE_ATTRIBUTES, &count);
    glGetProgramiv(p, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, &longest);
    name.assign(static_cast<size_t>(longest > 0 ? longest : 1) + 1, '\0');
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveAttrib(p, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), &length, &size, &type,
                          name.data());
        AttributeInfo a;
        a.name.assign(name.data(), static_cast<size_t>(length));
        a.location = glGetAttribLocation(p, a.name.c_str());
        // Built-in inputs such as gl_VertexID are listed as active but have no location to bind.
        if (a.location < 0 || a.name.rfind("gl_", 0) == 0) continue;
        out->attributes.push_back(std::move(a));
    }
}

void SpecifyLayout(const AttributeBinding* bindings, int32_t n, int32_t stride, int32_t byteOffset,
                   const Buffer& buffer) {
    if (!g_LayoutVao) glGenVertexArrays(1, &g_LayoutVao);
    // Has to come before the attribute calls, which record into whichever vertex-array object is
    // bound.
    glBindVertexArray(g_LayoutVao);
    // glVertexAttribPointer captures the buffer bound at the time of the call, so this bind
    // precedes the loop.
    glBindBuffer(GL_ARRAY_BUFFER, buffer.name);
    bool used[kMaxInputs] = {};
    for (int32_t i = 0; i < n; ++i) {
        const AttributeBinding& b = bindings[i];
        // Skips elements the program has no input for, and keeps the index within the used array.
        if (b.location < 0 || static_cast<GLuint>(b.location) >= kMaxInputs) continue;
        const GLuint loc = static_cast<GLuint>(b.location);
        used[loc] = true;
        // With a buffer bound, GL takes the pointer as a byte offset into it: a draw starting at
        // byte 64 with an element at 12 reads from 76.
        const void* at = reinterpret_cast<const void*>(static_cast<intptr_t>(byteOffset + b.offset));
        glEnableVertexAttribArray(loc);
        switch (b.kind) {
            case AttributeKind::kFloat:
                glVertexAttribPointer(loc, b.components, GL_FLOAT, GL_FALSE, stride, at);
                break;
            case AttributeKind::kUNorm8:
                // Four bytes are read whatever the binding's component count, and normalised: 255
                // arrives as 1.0.
                glVertexAttribPointer(loc, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at);
                break;
            case AttributeKind::kUInt8:
                // Read as numbers 0..255 by float inputs, the way Direct3D
                // feeds a UINT element to a float input.
                glVertexAttribPointer(loc, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, at);
                break;
        }
    }
    // Inputs enabled by an earlier draw remain in the shared object; left on, they would still
    // fetch from that draw's buffer.
    for (GLuint loc = 0; loc < kMaxInputs; ++loc)
        if (!used[loc]) glDisableVertexAttribArray(loc);
}

}  // namespace

bool CreateProgram(const std::string& vertex, const std::string& fragment, ProgramInfo* out, std::string* error,
                   int* failedStage) {
    // Stage 0 also stands for a vertex failure or a missing device; fragment and link failures
    // both report 1.
    if (failedStage) *failedStage = 0;
    if (!HasContext() || !out) {
        if (error) *error = "no graphics device";
        return false;
    }
    // Frees any program already held, so a failed compile or link leaves out empty instead of
    // holding the old program.
    DestroyProgram(out);
    GLuint vs = CompileStage(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return false;
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        // The vertex shader has not reached LinkStages yet, so it is deleted here.
        glDeleteShader(vs);
        if (failedStage) *failedStage = 1;
        return false;
    }
    GLuint p = LinkStages(vs, fs, error);
    if (!p) {
        if (failedStage) *failedStage = 1;
        return false;
    }
    out->name = p;
    Reflect(p, out);
    return true;
}

void DestroyProgram(ProgramInfo* program) {
    if (!program) return;
    if (HasContext() && program->name) {
        // GL puts off deleting a program while it is in use, so it is taken out of use first. The
        // description is cleared afterwards even when there is no context.
        UseProgramName(0);
        glDeleteProgram(program->name);
    }
    *program = ProgramInfo{};
}

// The count is in whole elements, not components: two vec3 values need count 2 and six consecutive
// floats.
void UploadUniform(uint32_t program, const UniformInfo& u, const void* data, int32_t count) {
    if (!HasContext() || !program || u.location < 0 || count <= 0 || !data) return;
    // The glUniform calls write to the program in use, so this one is made current and stays so on
    // return.
    UseProgramName(program);
    const auto* f = static_cast<const GLfloat*>(data);
    const auto* i = static_cast<const GLint*>(data);
    if (u.base == UniformBase::kFloat && u.rows > 1) {
        // The engine's matrices are row-vector matrices stored row by row;
        // read column by column they are the same transform for GLSL's
        // column vectors, so they go up untransposed.
        if (u.rows == 2) glUniformMatrix2fv(u.location, count, GL_FALSE, f);
        if (u.rows == 3) glUniformMatrix3fv(u.location, count, GL_FALSE, f);
        if (u.rows == 4) glUniformMatrix4fv(u.location, count, GL_FALSE, f);
        return;
    }
    if (u.base == UniformBase::kFloat) {
        switch (u.columns) {
            case 1:
                glUniform1fv(u.location, count, f);
                break;
            case 2:
                glUniform2fv(u.location, count, f);
                break;
            case 3:
                glUniform3fv(u.location, count, f);
                break;
            default:
                glUniform4fv(u.location, count, f);
                break;
        }
        return;
    }
    // Integers, booleans and samplers all arrive here and are read as 32-bit integers; GL converts
    // nonzero to true for booleans and takes a sampler's value as its texture unit.
    switch (u.columns) {
        case 1:
            glUniform1iv(u.location, count, i);
            break;
        case 2:
            glUniform2iv(u.location, count, i);
            break;
        case 3:
            glUniform3iv(u.location, count, i);
            break;
        default:
            glUniform4iv(u.location, count, i);
            break;
    }
}

void DrawUserProgram(const ProgramInfo& program, const AttributeBinding* bindings, int32_t bindingCount, int32_t stride,
                     int32_t type, int32_t count, int32_t byteOffset, const Buffer& buffer) {
    if (!HasContext() || !program.name || !buffer.name || count <= 0 || stride <= 0) return;
    UseProgramName(program.name);
    UseWidenedViewport(false);
    // Location 0 is valid, hence the test for negative. Rendering to a texture without clip
    // control sends (-1, 1); rendering elsewhere with it sends (1, 0). The program has to be in
    // use already.
    if (program.clipAdjust >= 0)
        glUniform2f(program.clipAdjust, TargetIsTexture() ? -1.0f : 1.0f, Info().clipControl ? 0.0f : 1.0f);
    SpecifyLayout(bindings, bindingCount, stride, byteOffset, buffer);
    MarkTargetDrawn();
    // Starts at vertex 0 because the byte offset is already part of the attribute pointers.
    DrawArraysInPieces(Topology(type), 0, count);
    CountDraw();
}

void DrawBuiltinLayout(Program program, const AttributeBinding* bindings, int32_t bindingCount, int32_t stride,
                       int32_t type, int32_t count, int32_t byteOffset, const Buffer& buffer) {
    if (!HasContext() || !buffer.name || count <= 0 || stride <= 0) return;
    // A zero name means there is no program to draw with, so the call returns before touching any
    // state.
    const GLuint p = BuiltinProgramName(program);
    if (!p) return;
    UseProgramName(p);
    UseWidenedViewport(true);
    SpecifyLayout(bindings, bindingCount, stride, byteOffset, buffer);
    MarkTargetDrawn();
    DrawArraysInPieces(Topology(type), 0, count);
    CountDraw();
}

}  // namespace gl

namespace gl {
void ReleaseLayoutObjects() {
    if (HasContext() && g_LayoutVao) glDeleteVertexArrays(1, &g_LayoutVao);
    // Zeroed even without a context, so the next SpecifyLayout creates a new object instead of
    // binding a stale name.
    g_LayoutVao = 0;
}
}  // namespace gl
