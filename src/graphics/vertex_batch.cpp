#include "graphics/vertex_batch.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/gl/gl_user_programs.h"
#include "graphics/gpu_state.h"
#include "graphics/shaders/shader.h"
#include "graphics/vertex/vertex_format.h"
#include "graphics/gr_texture.h"
#include "graphics/state_manager.h"
#include "platform/console.h"

namespace {

// The run's primitive type and whether it may grow; its texture, format,
// count and memory are in batch_detail::g_Run, where the inline append
// reads them.
struct Batch {
    int32_t type = -1;
    bool noAppend = true;
    // The vertex memory: grows in powers of two, never shrinks.
    struct FreeDeleter {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    std::unique_ptr<uint8_t, FreeDeleter> memory;
    size_t size = 0;
};

// The batch, the ring of device buffers it writes to, and the counts the
// debugger reads. Reset() when the device's objects go leaves the values of
// process start: a run the game ended in the middle of is not drawn by the
// next run's first flush, and the next run's frames count from 1 again.
struct BatchState {
    Batch batch;
    // The ring owns its records through this list; `next` links them in
    // order.
    std::vector<std::unique_ptr<GR_VertexBuffer>> ring;
    GR_VertexBuffer* head = nullptr;
    GR_VertexBuffer* current = nullptr;
    uint64_t frame = 1;
    int32_t lastDrawType = -1, lastDrawCount = 0;
    int32_t drawCalls = 0;
    std::vector<uint8_t> fanScratch;

    // The ring's device buffers are destroyed by the caller first.
    void Reset() {
        *this = BatchState{};
        batch_detail::g_Run = GR_BatchRun{};
    }
};
BatchState g_B;

GR_BatchRun& Run() { return batch_detail::g_Run; }

// The inline append joins the run only while it may grow.
void OpenRun() { Run().appendType = g_B.batch.noAppend ? -1 : g_B.batch.type; }

size_t NextPowerOfTwo(size_t n) {
    size_t p = 1;
    while (p < n) p <<= 1;
    return p;
}

GR_VertexBuffer* AppendRecord(int32_t bytes) {
    auto rec = std::make_unique<GR_VertexBuffer>();
    const int32_t stride = Run().stride > 0 ? Run().stride : 1;
    GR_VertexBuffer_Create(rec.get(), Run().format, std::max(kBatchBufferBytes, bytes) / stride, 2);
    GR_VertexBuffer* r = rec.get();
    g_B.ring.push_back(std::move(rec));
    if (!g_B.head) {
        g_B.head = r;
    } else {
        GR_VertexBuffer* last = g_B.head;
        while (last->next) last = last->next;
        last->next = r;
    }
    g_B.current = r;
    return r;
}

GR_VertexBuffer* FindRoom(int32_t bytes) {
    if (g_B.current) {
        const int32_t stride = Run().stride > 0 ? Run().stride : 1;
        const int32_t off = (g_B.current->writeOffset + stride - 1) / stride * stride;
        if (off + bytes <= g_B.current->size) {
            g_B.current->writeOffset = off;
            return g_B.current;
        }
        // From the record after the current one round to the current one:
        // the first big enough that no draw of this frame still reads.
        GR_VertexBuffer* const start = g_B.current;
        GR_VertexBuffer* r = start;
        do {
            r = r->next ? r->next : g_B.head;
            g_B.current = r;
            if (r->size >= bytes && r->lastFrame + 1 <= g_B.frame) {
                r->writeOffset = 0;
                return r;
            }
        } while (r != start);
    }
    return AppendRecord(bytes);
}

// A script format drawn by the default programs: position and colour feed
// the colour program, a texture coordinate picks the textured one and a
// normal as well the lit one. Formats without position and colour cannot
// be drawn this way.
void DrawScriptFormat(int32_t type, int32_t count, int32_t byteOffset, int32_t format, const GR_VertexBuffer& vb) {
    const CVertexFormat* f = VertexFormat_Find(format);
    if (!f || !GR_VertexFormat_CanEmulate(f)) {
        DebugConsole().Output("Draw failed due to invalid input layout\n");
        return;
    }
    gl::AttributeBinding bindings[4];
    int32_t n = 0;
    bool texcoord = false, normal = false;
    for (int32_t usage : {kUsagePosition, kUsageColour, kUsageTexCoord, kUsageNormal}) {
        for (const CVertexElement& e : f->elements) {
            if (e.usage != usage || e.semanticIndex != 0) continue;
            const int32_t location = usage == kUsagePosition   ? 0
                                     : usage == kUsageColour   ? 1
                                     : usage == kUsageTexCoord ? 2
                                                               : 3;
            if (e.type == kVertexColour)
                bindings[n++] = {location, 4, gl::AttributeKind::kUNorm8, e.offset};
            else if (e.type == kVertexUByte4)
                bindings[n++] = {location, 4, gl::AttributeKind::kUInt8, e.offset};
            else
                bindings[n++] = {location, e.type, gl::AttributeKind::kFloat, e.offset};
            texcoord = texcoord || usage == kUsageTexCoord;
            normal = normal || usage == kUsageNormal;
            break;
        }
    }
    gl::Program program = gl::Program::Colour16;
    if (texcoord && normal)
        program = GR_StateManager_Block().lighting ? gl::Program::Lit36 : gl::Program::Unlit36;
    else if (texcoord)
        program = gl::Program::Textured24;
    GR_StateManager_Apply(true);
    gl::DrawBuiltinLayout(program, bindings, n, f->byteSize, type, count, byteOffset, vb.buffer);
}

gl::Program BuiltinProgram(int32_t format) {
    switch (format) {
        case 24:
            return gl::Program::Textured24;
        case 36:
            return GR_StateManager_Block().lighting ? gl::Program::Lit36 : gl::Program::Unlit36;
        default:
            return gl::Program::Colour16;
    }
}

// Whether every six vertices of the list are one quad's corners a, b, c,
// c, d, a: the order sprites, text, tiles and most other quads are written
// in. The stride is a constant so that each comparison is a few loads.
template <size_t Stride>
bool IsQuadListOf(const uint8_t* v, int32_t quads) {
    for (int32_t q = 0; q < quads; ++q, v += 6 * Stride)
        if (std::memcmp(v + 3 * Stride, v + 2 * Stride, Stride) != 0 || std::memcmp(v + 5 * Stride, v, Stride) != 0)
            return false;
    return true;
}

// Keeps corners a, b, c, d of each quad, in place (a quad's four never
// move past where its six began).
template <size_t Stride>
void CompactQuadsOf(uint8_t* v, int32_t quads) {
    uint8_t* out = v;
    for (int32_t q = 0; q < quads; ++q, v += 6 * Stride, out += 4 * Stride) {
        std::memmove(out, v, 3 * Stride);
        std::memmove(out + 3 * Stride, v + 4 * Stride, Stride);
    }
}

// A built-in-format triangle list drawn by the default programs that is all
// quads goes to the device as four vertices a quad with an index list: the
// renderer shades and fetches a third fewer vertices for the same
// triangles. The batch's memory is compacted in place; the list of six stays
// what the batch holds and counts until then.
bool CompactQuadList(int32_t type, const GR_BatchRun& run, uint8_t* memory) {
    if (type != kPrimTriangleList || run.count < 6 || run.count % 6 != 0 || Shader_DrawsBatches()) return false;
    const int32_t quads = run.count / 6;
    switch (run.format) {
        case 16:
            if (!IsQuadListOf<16>(memory, quads)) return false;
            CompactQuadsOf<16>(memory, quads);
            return true;
        case 24:
            if (!IsQuadListOf<24>(memory, quads)) return false;
            CompactQuadsOf<24>(memory, quads);
            return true;
        case 36:
            if (!IsQuadListOf<36>(memory, quads)) return false;
            CompactQuadsOf<36>(memory, quads);
            return true;
        default:
            return false;
    }
}

// What the colours of the 24-byte vertices of a quad list (the colour at
// byte 8 of each, four vertices a quad) allow the renderer: opaque white
// (the untinted draws of sprites, text and tiles, which need no colour to
// reach the same pixels), one colour a quad that the renderer's fast path
// multiplies exactly (tinted and translucent sprites), or neither.
gl::QuadColours QuadColours24(const uint8_t* v, int32_t quads) {
    bool white = true;
    for (int32_t q = 0; q < quads; ++q, v += 4 * 24) {
        uint32_t colour;
        std::memcpy(&colour, v + 8, sizeof colour);
        for (int corner = 1; corner < 4; ++corner)
            if (std::memcmp(v + 8, v + 8 + 24 * corner, sizeof colour) != 0) return gl::QuadColours::Mixed;
        if (colour == 0xFFFFFFFFu) continue;
        white = false;
        for (int channel = 0; channel < 4; ++channel)
            if (!gl::TintIsExactOnFastPath(static_cast<uint8_t>(colour >> (8 * channel))))
                return gl::QuadColours::Mixed;
    }
    return white ? gl::QuadColours::OpaqueWhite : gl::QuadColours::ExactTints;
}

}  // namespace

int32_t GR_FormatStride(int32_t format) {
    if (format & kCustomFormatBit) {
        const CVertexFormat* f = VertexFormat_Find(format);
        if (f && f->byteSize > 0) return f->byteSize;
        DebugConsole().Output("Invalid vertex format: 0x%x\n", static_cast<unsigned>(format));
        return 1;
    }
    return format;
}

GR_BatchRun batch_detail::g_Run;

void* batch_detail::AllocVertsNewRun(int32_t type, GR_Texture* texture, int32_t format, int32_t count) {
    if (count < 0) count = 0;
    Batch& b = g_B.batch;
    GR_BatchRun& run = Run();
    if (!run.state) run.state = &GPUState();
    int32_t need;
    if (type == b.type && texture == run.texture && format == run.format && run.state->AnyDirty() == 0 && !b.noAppend &&
        count + run.count <= run.capacity) {
        need = run.count + count;
    } else {
        const int32_t previous = run.count;
        GR_Batch_Flush();
        b.type = type;
        run.texture = texture;
        run.format = format;
        run.stride = GR_FormatStride(format);
        b.noAppend = type == kPrimTriangleStrip || type == kPrimTriangleFan || type == kPrimLineStrip;
        need = (previous + count > run.capacity && previous + count <= kBatchMaxVerts) ? previous + count : count;
    }
    const size_t bytes = static_cast<size_t>(need) * static_cast<size_t>(run.stride);
    if (bytes > b.size) {
        const size_t grown = NextPowerOfTwo(bytes);
        auto* p = static_cast<uint8_t*>(std::realloc(b.memory.get(), grown));
        if (!p) {
            OpenRun();
            return nullptr;
        }
        (void)b.memory.release();
        b.memory.reset(p);
        b.size = grown;
        run.memory = p;
    }
    // The capacity follows the stride of the run's format over the memory
    // the batch has, whichever format grew it.
    run.capacity = static_cast<int32_t>(b.size / static_cast<size_t>(run.stride));
    uint8_t* out = run.memory + static_cast<size_t>(run.stride) * static_cast<size_t>(run.count);
    run.count += count;
    OpenRun();
    return out;
}

void GR_Batch_ReturnVerts(int32_t n) {
    if (n <= 0) return;
    GR_BatchRun& run = Run();
    run.count = n > run.count ? 0 : run.count - n;
}

void GR_Batch_Flush() {
    Batch& b = g_B.batch;
    GR_BatchRun& run = Run();
    if (b.type == -1) {
        GPUState().ApplyDirty();
        return;
    }
    int32_t drawType = b.type, drawCount = run.count;
    if (b.type == kPrimTriangleFan) {
        drawType = kPrimTriangleList;
        drawCount = run.count >= 3 ? 3 * (run.count - 2) : 0;
    }
    if (drawCount > 0 && gl::HasContext()) {
        const bool quads = CompactQuadList(b.type, run, b.memory.get());
        const int32_t bytes = run.stride * (quads ? drawCount / 6 * 4 : drawCount);
        GR_VertexBuffer* r = FindRoom(bytes);
        const uint8_t* src = b.memory.get();
        if (b.type == kPrimTriangleFan) {
            const size_t s = static_cast<size_t>(run.stride);
            g_B.fanScratch.resize(static_cast<size_t>(bytes));
            uint8_t* d = g_B.fanScratch.data();
            for (int32_t i = 1; i + 1 < run.count; ++i) {
                std::memcpy(d, src, s);
                std::memcpy(d + s, src + s * static_cast<size_t>(i), 2 * s);
                d += 3 * s;
            }
            src = g_B.fanScratch.data();
        }
        if (r && r->buffer.name) {
            r->lastFrame = g_B.frame;
            if (gl::WriteBuffer(&r->buffer, r->writeOffset, src, bytes)) {
                GR_SetTexture(0, run.texture);
                if (quads) {
                    const gl::QuadColours colours =
                        run.format == 24 ? QuadColours24(src, drawCount / 6) : gl::QuadColours::Mixed;
                    GR_StateManager_Apply(true);
                    gl::DrawQuads(BuiltinProgram(run.format), run.format, drawCount / 6, r->writeOffset, r->buffer,
                                  colours);
                } else {
                    GR_VertexBuffer_Draw(drawType, drawCount, r->writeOffset, run.format, *r);
                }
                g_B.lastDrawType = drawType;
                g_B.lastDrawCount = drawCount;
                r->writeOffset += bytes;
                ++g_B.drawCalls;
            }
        }
    }
    b.type = -1;
    b.noAppend = true;
    run.count = 0;
    OpenRun();
    GPUState().ApplyDirty();
}

void GR_Batch_EndFrame() {
    ++g_B.frame;
    g_B.batch.type = -1;
    Run().count = 0;
    OpenRun();
}

void GR_Batch_ForgetTexture(const GR_Texture* t) {
    if (t && Run().texture == t) Run().texture = nullptr;
}

void GR_ReleaseBuiltinObjects() {
    for (auto& r : g_B.ring) gl::DestroyBuffer(&r->buffer);
    g_B.Reset();
    GR_Shaders_ReleaseAll();
    gl::ReleaseLayoutObjects();
    gl::ReleaseBuiltinPrograms();
}

bool GR_CreateBuiltinShaders() {
    GR_ReleaseBuiltinObjects();
    std::string error;
    if (gl::CreateBuiltinPrograms(&error)) return true;
    DebugConsole().Output("%s\n", error.c_str());
    return false;
}

bool GR_VertexBuffer_Create(GR_VertexBuffer* vb, int32_t format, int32_t vertexCount, uint32_t flags) {
    vb->format = format;
    vb->stride = GR_FormatStride(format);
    vb->flags = flags;
    vb->size = vb->stride * vertexCount;
    vb->writeOffset = 0;
    gl::CreateBuffer(&vb->buffer, vb->size, (flags & 2) != 0);
    return true;
}

void GR_VertexBuffer_Upload(GR_VertexBuffer* vb, const void* data, int32_t bytes) {
    if (!vb || !vb->buffer.name) return;
    gl::WriteBuffer(&vb->buffer, 0, data, std::min(bytes, vb->size));
}

void GR_VertexBuffer_Release(GR_VertexBuffer* vb) {
    if (vb) gl::DestroyBuffer(&vb->buffer);
}

void GR_VertexBuffer_Draw(int32_t type, int32_t count, int32_t byteOffset, int32_t format, const GR_VertexBuffer& vb) {
    // A game shader draws every layout it can be fed from.
    if (Shader_DrawCurrent(type, count, byteOffset, format, vb.buffer)) return;
    if (format & kCustomFormatBit) {
        DrawScriptFormat(type, count, byteOffset, format, vb);
        return;
    }
    // Any other size is drawn by the colour program from the widest layout.
    const bool builtinLayout = format == 16 || format == 24 || format == 36;
    GR_StateManager_Apply(true);
    gl::Draw(BuiltinProgram(builtinLayout ? format : 16), builtinLayout ? format : 36, type, count, byteOffset,
             vb.buffer);
}

void GR_DrawVertexBuffer(int32_t type, int32_t count, int32_t byteOffset, int32_t format, GR_Texture* texture,
                         GR_VertexBuffer* vb) {
    if (!vb) return;
    GR_Batch_Flush();
    GR_SetTexture(0, texture);
    GR_VertexBuffer_Draw(type, count, byteOffset, format, *vb);
    ++g_B.drawCalls;
}

int32_t GR_Batch_TakeDrawCalls() {
    const int32_t n = g_B.drawCalls;
    g_B.drawCalls = 0;
    return n;
}

BatchInfo GR_Batch_Info() {
    const Batch& b = g_B.batch;
    const GR_BatchRun& run = Run();
    return {b.type,           run.format,       run.stride,
            run.count,        run.capacity,     b.noAppend,
            run.texture,      g_B.frame,        static_cast<int32_t>(g_B.ring.size()),
            g_B.lastDrawType, g_B.lastDrawCount};
}

int GR_Batch_RingSizes(int32_t* sizes, int max) {
    int n = 0;
    for (GR_VertexBuffer* r = g_B.head; r && n < max; r = r->next) sizes[n++] = r->size;
    return n;
}
