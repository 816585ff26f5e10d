// The four built-in program pairs (GLSL 330), their constant blocks, vertex
// buffers and the one place that issues draws.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <cstring>
#include <string>

#include "graphics/gl/gl_internal.h"
#include "graphics/gl/gl_layer.h"
#include "platform/console.h"

namespace gl {

namespace {

// The most vertices one list draw hands the driver at a time. The software
// renderer's work per vertex grows with the length of a draw once any of its
// primitives reaches past the viewport (a sprite at the room's edge), so a
// long batch costs far more than the same vertices in short draws; pieces of
// a list draw give the same pixels as the whole, in the same order. A
// piece with no primitive past the viewport takes the renderer's short
// path, so the shorter the pieces, the fewer vertices a sprite at the edge
// drags onto the long one, until the cost of a draw call outweighs it: for
// 10,000 sprites scattered over a window the main thread's work is least
// at about eight sprites a piece (callgrind: 24 vertices 38.3 M
// instructions a frame, 48 36.1 M, 96 37.1 M, 192 38.2 M, 384 39.3 M).
// Longer pieces miss the instruction cache less (the driver's per-draw code
// runs once a piece: with 10,000 fixed sprites the main thread misses about
// 70 K fewer times a frame at 192 vertices than at 48) but cost more
// instructions and data-cache misses. Counting 15 cycles a first-level
// instruction miss, 10 a data miss and 150 a last-level miss, 48 and 96
// vertices are within 0.1% of each other over the fixed and moving scenes
// at 1,000 and 10,000 sprites, 192 and 384 cost more, and the whole batch
// far more (its data misses triple at 10,000 sprites).
constexpr int32_t kPieceVertices = 48;

// Quads of four vertices each (corners a, b, c, d drawn as the triangles
// a, b, c and c, d, a) are drawn through one fixed index list of this many
// quads; each piece of a draw starts the list at its own first vertex.
// The renderer shades four vertices a quad rather than six, and an indexed
// piece costs it about as much as a list piece of the same vertices, so
// pieces of quads are longer than list pieces for the same main-thread work.
constexpr int32_t kPieceQuads = 32;

// Block bindings of the constant blocks.
enum : GLuint { kMatrices = 0, kVertexMaterial = 1, kLighting = 2, kPixelMaterial = 3 };

constexpr const char* kVertexSource = R"(
layout(std140, row_major) uniform ModelViewProjectionConstantBuffer {
    mat4 worldmat; mat4 worldviewmat; mat4 worldviewprojmat;
};
layout(std140) uniform VertexMaterialConstantBuffer {
    int lightingenable; int fogenable; float fogstart; float rcpfogrange;
};
#ifdef LIT
struct LightRecord { vec3 posdir; float range; vec4 diffusecol; };
layout(std140) uniform LightingConstantBuffer {
    vec4 ambientcol; LightRecord m_dirlights[8]; LightRecord m_pointlights[8];
};
#endif
layout(location = 0) in vec3 in_Position;
layout(location = 1) in vec4 in_Colour;
layout(location = 2) in vec2 in_TexCoord;
layout(location = 3) in vec3 in_Normal;
#ifndef UNTINTED
out vec4 v_Colour;
#endif
out vec2 v_TexCoord;
#ifndef PLAIN
out float v_Fog;
#endif
void main() {
    vec4 pos = vec4(in_Position, 1.0);
    gl_Position = pos * worldviewprojmat;
    vec4 colour = in_Colour;
#ifdef LIT
    if (lightingenable != 0) {
        vec3 n = normalize(in_Normal * mat3(worldmat));
        vec3 wpos = (pos * worldmat).xyz;
        vec3 sum = vec3(0.0);
        for (int i = 0; i < 8; ++i)
            sum += max(dot(-n, m_dirlights[i].posdir), 0.0) * m_dirlights[i].diffusecol.rgb;
        for (int i = 0; i < 8; ++i) {
            vec3 d = wpos - m_pointlights[i].posdir;
            float dist = length(d);
            float inside = dist < m_pointlights[i].range ? 1.0 : 0.0;
            vec3 dir = dist > 0.0 ? d / dist : vec3(0.0);
            sum += inside * max(dot(-n, dir), 0.0) * m_pointlights[i].diffusecol.rgb;
        }
        colour = vec4(min(sum * colour.rgb + ambientcol.rgb, vec3(1.0)), colour.a);
    }
#endif
#ifndef UNTINTED
    v_Colour = colour;
#endif
    v_TexCoord = in_TexCoord;
#ifndef PLAIN
    v_Fog = fogenable != 0 ? ((pos * worldviewmat).z - fogstart) * rcpfogrange : 0.0;
#endif
}
)";

constexpr const char* kPixelSource = R"(
layout(std140) uniform PixelMaterialConstantBuffer {
    int fogenable; vec3 fogcol; int alphatestenable; float alpharef;
} pm;
#ifdef TEXTURED
uniform sampler2D u_Texture;
#endif
#ifndef UNTINTED
in vec4 v_Colour;
#endif
in vec2 v_TexCoord;
#ifndef PLAIN
in float v_Fog;
#endif
out vec4 o_Colour;
void main() {
#if defined(UNTINTED)
    vec4 c = texture(u_Texture, v_TexCoord);
#elif defined(TEXTURED)
    vec4 c = texture(u_Texture, v_TexCoord) * v_Colour;
#else
    vec4 c = v_Colour;
#endif
#ifndef PLAIN
    if (pm.alphatestenable != 0 && pm.alpharef >= c.a) discard;
    if (pm.fogenable != 0) c.rgb = c.rgb + clamp(v_Fog, 0.0, 1.0) * (pm.fogcol - c.rgb);
#endif
    o_Colour = c;
}
)";

// std140 image of the pixel block: fogcol starts on a 16-byte boundary.
struct PixelBlock {
    int32_t fogEnable, pad0[3];
    float fogColour[3];
    int32_t alphaTestEnable;
    float alphaRef, pad1[3];
};

// The four programs, then the same without alpha test and fog: the software
// renderer runs a fragment program per pixel, and most 2D drawing has
// neither, so those draws take the shorter one. Last, the textured 24-byte
// one without alpha test and fog for quads whose every vertex is opaque
// white: the texel times (1, 1, 1, 1) is the texel to the bit, and without
// the colour the renderer sets up, interpolates and multiplies one
// attribute fewer per triangle and per pixel.
constexpr int kProgramKinds = 4;
constexpr int kUntintedProgram = 2 * kProgramKinds;
// What each vertex-array object's attributes point at (buffer name and base
// offset), so a draw from the same buffer re-specifies nothing.
struct AttributeSource {
    GLuint buffer = 0;
    int32_t base = -1;
};

// The built-in programs, their constant blocks and vertex arrays, and what
// was last sent to them. Destroying the context puts it back as at process
// start.
struct ProgramState {
    GLuint programs[2 * kProgramKinds + 1] = {};
    // Linked on first use (ProgramAt); a program the driver refused is not
    // asked for again.
    bool refused[2 * kProgramKinds + 1] = {};
    bool plainPixels = true;
    AttributeSource sources[3];
    GLuint blocks[4] = {};
    GLuint vaos[3] = {};     // 16, 24, 36
    GLuint quadIndices = 0;  // bound in every one of the vertex arrays
    GLuint currentProgram = 0;
    MatrixConstants matrices{};
    bool matricesSet = false;
    int32_t drawCount = 0;

    void Reset() { *this = ProgramState{}; }
};

ProgramState g_Progs;

GLuint Compile(GLenum kind, const char* defines, const char* body, std::string* error) {
    return CompileStage(kind, std::string("#version 330 core\n") + defines + body, error);
}

GLuint Link(const char* vsDefines, const char* psDefines, std::string* error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vsDefines, kVertexSource, error);
    GLuint ps = Compile(GL_FRAGMENT_SHADER, psDefines, kPixelSource, error);
    if (!vs || !ps) {
        if (vs) glDeleteShader(vs);
        if (ps) glDeleteShader(ps);
        return 0;
    }
    GLuint p = LinkStages(vs, ps, error);
    if (!p) return 0;
    const char* names[4] = {"ModelViewProjectionConstantBuffer", "VertexMaterialConstantBuffer",
                            "LightingConstantBuffer", "PixelMaterialConstantBuffer"};
    for (GLuint b = 0; b < 4; ++b) {
        GLuint index = glGetUniformBlockIndex(p, names[b]);
        if (index != GL_INVALID_INDEX) glUniformBlockBinding(p, index, b);
    }
    glUseProgram(p);
    GLint sampler = glGetUniformLocation(p, "u_Texture");
    if (sampler >= 0) glUniform1i(sampler, 0);
    glUseProgram(g_Progs.currentProgram);
    return p;
}

// The defines of each program slot: the four kinds, the four again without
// alpha test and fog, and the untinted one.
void SlotDefines(int slot, std::string* vertex, std::string* pixel) {
    static const char* const kVertex[kProgramKinds] = {"", "#define LIT\n", "", ""};
    static const char* const kPixel[kProgramKinds] = {"#define TEXTURED\n", "#define TEXTURED\n", "",
                                                      "#define TEXTURED\n"};
    if (slot == kUntintedProgram) {
        *vertex = "#define PLAIN\n#define UNTINTED\n";
        *pixel = "#define PLAIN\n#define UNTINTED\n#define TEXTURED\n";
        return;
    }
    const std::string plain = slot >= kProgramKinds ? "#define PLAIN\n" : "";
    *vertex = plain + kVertex[slot % kProgramKinds];
    *pixel = plain + kPixel[slot % kProgramKinds];
}

// The program of a slot, linked the first time it is drawn with: the
// software renderer's compiler takes several megabytes for each program it
// builds, and most games draw with two or three of the nine. 0 when the
// driver refused it.
GLuint ProgramAt(int slot, std::string* error = nullptr) {
    GLuint& p = g_Progs.programs[slot];
    if (p || g_Progs.refused[slot] || !HasContext()) return p;
    std::string vertex, pixel, reason;
    SlotDefines(slot, &vertex, &pixel);
    p = Link(vertex.c_str(), pixel.c_str(), error ? error : &reason);
    if (p == 0) {
        // Its draws are skipped from now on: said once, where a game's
        // other reports go, so missing pictures are not a mystery.
        g_Progs.refused[slot] = true;
        if (!error) DebugConsole().Output("OpenGL: a built-in program could not be built: %s\n", reason.c_str());
    }
    return p;
}

void UploadBlock(GLuint binding, const void* data, size_t bytes) {
    if (!HasContext()) return;
    GLuint& b = g_Progs.blocks[binding];
    if (!b) {
        glGenBuffers(1, &b);
        glBindBuffer(GL_UNIFORM_BUFFER, b);
        glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_DYNAMIC_DRAW);
    } else {
        glBindBuffer(GL_UNIFORM_BUFFER, b);
        glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    }
    glBindBufferBase(GL_UNIFORM_BUFFER, binding, b);
}

// Sends the matrices with the current target's y direction and depth range,
// narrowed to the widened viewport the built-in programs draw through.
void SendMatrices() {
    MatrixConstants c = g_Progs.matrices;
    float* m = c.worldViewProj;
    float sx = 1.0f, sy = 1.0f;
    GuardBandScale(&sx, &sy);
    if (TargetIsTexture()) sy = -sy;
    for (int r = 0; r < 4; ++r) {
        m[4 * r] *= sx;
        m[4 * r + 1] *= sy;
    }
    if (!Info().clipControl)
        for (int r = 0; r < 4; ++r) m[4 * r + 2] = 2.0f * m[4 * r + 2] - m[4 * r + 3];
    UploadBlock(kMatrices, &c, sizeof c);
}

// The index list of kPieceQuads quads, bound as the element buffer of each
// built-in vertex array (the binding is the array's own state).
void MakeQuadIndices() {
    constexpr int32_t kCorners[6] = {0, 1, 2, 2, 3, 0};
    uint16_t indices[6 * kPieceQuads];
    for (int32_t i = 0; i < 6 * kPieceQuads; ++i) indices[i] = static_cast<uint16_t>(i / 6 * 4 + kCorners[i % 6]);
    glGenBuffers(1, &g_Progs.quadIndices);
    for (GLuint vao : g_Progs.vaos) {
        glBindVertexArray(vao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g_Progs.quadIndices);
        if (vao == g_Progs.vaos[0]) glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
    }
}

// Whether quads of this program and layout draw with the plain textured
// program: the texel times the vertex colour, nothing else.
bool PlainTexturedQuads(Program program, int32_t layout) {
    return g_Progs.plainPixels && program == Program::Textured24 && layout == 24;
}

// Binds the program and the layout's vertex array fed from the buffer;
// gives the first vertex of a draw starting at the byte offset, -1 when
// nothing can be drawn.
GLint Prepare(Program program, int32_t layout, int32_t byteOffset, const Buffer& buffer,
              QuadColours colours = QuadColours::Mixed) {
    if (!HasContext() || !buffer.name) return -1;
    const int kind = static_cast<int>(program);
    const bool plainUntinted = colours == QuadColours::OpaqueWhite && PlainTexturedQuads(program, layout);
    const GLuint p = ProgramAt(plainUntinted ? kUntintedProgram : g_Progs.plainPixels ? kProgramKinds + kind : kind);
    if (!p) return -1;
    if (p != g_Progs.currentProgram) {
        glUseProgram(p);
        g_Progs.currentProgram = p;
    }
    const int vao = layout == 16 ? 0 : layout == 24 ? 1 : 2;
    const GLsizei stride = layout == 16 ? 16 : layout == 24 ? 24 : 36;
    // Draws from a whole number of vertices into the buffer start at that
    // vertex, so the attributes keep pointing at the buffer's start.
    const bool aligned = byteOffset % stride == 0;
    const int32_t base = aligned ? 0 : byteOffset;
    const GLint first = aligned ? byteOffset / stride : 0;
    UseWidenedViewport(true);
    glBindVertexArray(g_Progs.vaos[vao]);
    AttributeSource& source = g_Progs.sources[vao];
    if (source.buffer != buffer.name || source.base != base) {
        source.buffer = buffer.name;
        source.base = base;
        glBindBuffer(GL_ARRAY_BUFFER, buffer.name);
        auto at = [base](int offset) { return reinterpret_cast<const void*>(static_cast<intptr_t>(base + offset)); };
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        if (layout == 16) {
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(0));
            glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(12));
            glDisableVertexAttribArray(2);
            glDisableVertexAttribArray(3);
        } else if (layout == 24) {
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(12));
            glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(8));
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(0));
            glDisableVertexAttribArray(3);
        } else {
            glEnableVertexAttribArray(2);
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(0));
            glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, at(12));
            glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(24));
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(28));
        }
    }
    return first;
}

}  // namespace

bool CreateBuiltinPrograms(std::string* error) {
    if (!HasContext()) return false;
    ReleaseBuiltinPrograms();
    glGenVertexArrays(3, g_Progs.vaos);
    for (AttributeSource& a : g_Progs.sources) a = AttributeSource{};
    MakeQuadIndices();
    // The others are linked on first use; the plain textured one, which
    // nearly every game draws with, now, so a driver that cannot build the
    // programs is found at start-up.
    return ProgramAt(kProgramKinds + static_cast<int>(Program::Textured24), error) != 0;
}

void ReleaseBuiltinPrograms() {
    if (!HasContext()) return;
    glUseProgram(0);
    g_Progs.currentProgram = 0;
    for (GLuint& p : g_Progs.programs) {
        if (p) glDeleteProgram(p);
        p = 0;
    }
    for (bool& r : g_Progs.refused) r = false;
    for (GLuint& b : g_Progs.blocks) {
        if (b) glDeleteBuffers(1, &b);
        b = 0;
    }
    if (g_Progs.vaos[0]) glDeleteVertexArrays(3, g_Progs.vaos);
    if (g_Progs.quadIndices) glDeleteBuffers(1, &g_Progs.quadIndices);
    g_Progs.quadIndices = 0;
    for (GLuint& v : g_Progs.vaos) v = 0;
    for (AttributeSource& a : g_Progs.sources) a = AttributeSource{};
    g_Progs.matricesSet = false;
}

void ForgetProgramState() {
    g_Progs.Reset();
    ForgetGuardBand();
}

void UploadMatrices(const MatrixConstants& c) {
    g_Progs.matrices = c;
    g_Progs.matricesSet = true;
    SendMatrices();
}

void OnTargetKindChanged() {
    if (g_Progs.matricesSet) SendMatrices();
}

void OnGuardBandChanged() {
    if (g_Progs.matricesSet) SendMatrices();
}

void UploadVertexMaterial(const VertexMaterialConstants& c) { UploadBlock(kVertexMaterial, &c, sizeof c); }
void UploadLighting(const LightingConstants& c) { UploadBlock(kLighting, &c, sizeof c); }

void UploadPixelMaterial(const PixelMaterialConstants& c) {
    PixelBlock b{};
    b.fogEnable = c.fogEnable;
    std::memcpy(b.fogColour, c.fogColour, sizeof b.fogColour);
    b.alphaTestEnable = c.alphaTestEnable;
    b.alphaRef = c.alphaRef;
    g_Progs.plainPixels = c.fogEnable == 0 && c.alphaTestEnable == 0;
    UploadBlock(kPixelMaterial, &b, sizeof b);
}

// ---- buffers and draws ----------------------------------------------------

bool CreateBuffer(Buffer* buffer, int32_t bytes, bool dynamic) {
    if (!HasContext() || !buffer || bytes <= 0) return false;
    DestroyBuffer(buffer);
    glGenBuffers(1, &buffer->name);
    glBindBuffer(GL_ARRAY_BUFFER, buffer->name);
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    buffer->size = bytes;
    buffer->dynamic = dynamic;
    return glGetError() == GL_NO_ERROR;
}

void DestroyBuffer(Buffer* buffer) {
    if (!buffer) return;
    // A new buffer may get the name again: no vertex-array object is taken
    // to point at it until it is specified anew.
    for (AttributeSource& a : g_Progs.sources)
        if (a.buffer == buffer->name) a = AttributeSource{};
    if (HasContext() && buffer->name) glDeleteBuffers(1, &buffer->name);
    *buffer = Buffer{};
}

bool WriteBuffer(Buffer* buffer, int32_t offset, const void* data, int32_t bytes) {
    if (!HasContext() || !buffer || !buffer->name || !data || bytes <= 0 || offset < 0 || offset > buffer->size - bytes)
        return false;
    glBindBuffer(GL_ARRAY_BUFFER, buffer->name);
    if (!buffer->dynamic) {
        glBufferSubData(GL_ARRAY_BUFFER, offset, bytes, data);
        return true;
    }
    const GLbitfield access = offset == 0
                                  ? (GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT)
                                  : (GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
    void* p = glMapBufferRange(GL_ARRAY_BUFFER, offset, bytes, access);
    if (!p) return false;
    std::memcpy(p, data, static_cast<size_t>(bytes));
    return glUnmapBuffer(GL_ARRAY_BUFFER) == GL_TRUE;
}

void Draw(Program program, int32_t layout, int32_t type, int32_t count, int32_t byteOffset, const Buffer& buffer) {
    if (count <= 0) return;
    const GLint first = Prepare(program, layout, byteOffset, buffer);
    if (first < 0) return;
    MarkTargetDrawn();
    DrawArraysInPieces(Topology(type), first, count);
    ++g_Progs.drawCount;
}

void DrawQuads(Program program, int32_t layout, int32_t quads, int32_t byteOffset, const Buffer& buffer,
               QuadColours colours) {
    if (quads <= 0 || !g_Progs.quadIndices) return;
    const GLint first = Prepare(program, layout, byteOffset, buffer, colours);
    if (first < 0) return;
    MarkTargetDrawn(colours != QuadColours::Mixed && PlainTexturedQuads(program, layout));
    for (int32_t done = 0; done < quads; done += kPieceQuads) {
        const int32_t n = quads - done < kPieceQuads ? quads - done : kPieceQuads;
        glDrawElementsBaseVertex(GL_TRIANGLES, 6 * n, GL_UNSIGNED_SHORT, nullptr, first + 4 * done);
    }
    ++g_Progs.drawCount;
}

void DrawArraysInPieces(uint32_t mode, int32_t first, int32_t count) {
    // Vertices per primitive of the list kinds; strips and fans are drawn
    // whole (a piece could not start where the last one ended).
    const int32_t perPrimitive = mode == GL_TRIANGLES ? 3 : mode == GL_LINES ? 2 : mode == GL_POINTS ? 1 : 0;
    const int32_t piece = perPrimitive ? kPieceVertices / perPrimitive * perPrimitive : count;
    for (int32_t done = 0; done < count; done += piece)
        glDrawArrays(mode, first + done, count - done < piece ? count - done : piece);
}

void UseProgramName(uint32_t program) {
    if (program == g_Progs.currentProgram) return;
    glUseProgram(program);
    g_Progs.currentProgram = program;
}

uint32_t BuiltinProgramName(Program program) {
    const int kind = static_cast<int>(program);
    return ProgramAt(g_Progs.plainPixels ? kProgramKinds + kind : kind);
}

void CountDraw() { ++g_Progs.drawCount; }

int32_t TakeDrawCount() {
    const int32_t n = g_Progs.drawCount;
    g_Progs.drawCount = 0;
    return n;
}

uint32_t CompileStage(uint32_t kind, const std::string& text, std::string* error) {
    const char* source = text.c_str();
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(s, length > 0 ? length : 1, nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    if (error) *error = log;
    glDeleteShader(s);
    return 0;
}

uint32_t LinkStages(uint32_t vertex, uint32_t fragment, std::string* error) {
    GLuint p = glCreateProgram();
    glAttachShader(p, vertex);
    glAttachShader(p, fragment);
    glLinkProgram(p);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok) return p;
    GLint length = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(p, length > 0 ? length : 1, nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    if (error) *error = log;
    glDeleteProgram(p);
    return 0;
}

}  // namespace gl
