// The vertex_* buffer family. The per-vertex writers, vertex_submit and
// vertex_freeze come in a checked set (registered at start) and a fast set
// that pwl_release_mode swaps in; every checked failure is a fatal runtime
// error, and the handler then does nothing more.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ds/buffer.h"
#include "graphics/graphics.h"
#include "graphics/gr_texture.h"
#include "graphics/texture_table.h"
#include "graphics/vertex/vertex_buffer.h"
#include "graphics/vertex/vertex_builtins.h"
#include "graphics/vertex/vertex_format.h"
#include "values/getters.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

// 268435456 bytes, which still fits the signed 32-bit size argument.
constexpr int32_t kVertexBufferMaxInitialSize = 256 << 20;

void Fatal(const char* message) { Error_ReportRuntime(message, true); }

// ---- creation and content ------------------------------------------------------------

BUILTIN_FUNCTION(F_VertexCreateBuffer) {
    // The result is set before the checks, so every early return leaves -1, which is never a
    // buffer id.
    SetResultReal(result, -1);
    if (argc != 0) {
        Fatal("vertex_create_buffer: Illegal argument count");
        return;
    }
    // 32768 bytes is only the starting capacity; the writers grow the block as needed.
    SetResultReal(result, VertexBuffer_Create(32768));
}

BUILTIN_FUNCTION(F_VertexCreateBufferExt) {
    SetResultReal(result, -1);
    // The size is only the first capacity (the buffer grows as vertices are
    // written), and it is allocated at once: a size beyond any texture's
    // worth of vertices is refused rather than filled.
    const int32_t size = KXGI32(args, 0);
    if (size > kVertexBufferMaxInitialSize) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "vertex_create_buffer_ext: size %d is larger than the %d bytes a buffer may start with", size,
                      kVertexBufferMaxInitialSize);
        // Unlike Fatal, this passes false for the second argument, and the result stays -1.
        Error_ReportRuntime(text, false);
        return;
    }
    // The floor of 256 is applied while the size is still signed. A size of -1 becomes 256; cast
    // first, it would become 4294967295.
    SetResultReal(result, VertexBuffer_Create(static_cast<uint32_t>(std::max(size, 256))));
}

BUILTIN_FUNCTION(F_VertexDeleteBuffer) {
    SetResultReal(result, -1);
    if (argc != 1) {
        Fatal("vertex_delete_buffer: Illegal argument count");
        return;
    }
    // The slot is free again after this, so a later create may hand out the same id for another
    // buffer.
    if (!VertexBuffer_Delete(KXGI32(args, 0))) Fatal("vertex_delete_buffer: Invalid vertex buffer specified");
}

// Opens a buffer for writing, or reopens one that has been written before. Earlier vertices are
// dropped by rewinding, while the block keeps its capacity, so refilling a buffer of the same size
// needs no new allocation. A frozen buffer is refused because its CPU block is gone.
BUILTIN_FUNCTION(F_VertexBegin) {
    CVertexBuffer* vb = VertexBuffer_Get(KXGI32(args, 0));
    if (!vb || vb->frozen) {
        Error_Fatal("Illegal vertex buffer specified");
        return;
    }
    const CVertexFormat* f = VertexFormat_Find(KXGI32(args, 1));
    if (!f) {
        Error_Fatal("Illegal vertex format specified");
        return;
    }
    // The progress of both writer sets is cleared: writtenMask belongs to the checked writers and
    // elementCursor to the fast ones, while writeOffset and vertexCount are shared.
    vb->writeOffset = 0;
    vb->elementCursor = 0;
    vb->writtenMask = 0;
    vb->vertexCount = 0;
    vb->buildingFormat = f->id;
    // The fast writers count calls against this number to know when a vertex is complete.
    vb->elementsPerVertex = f->ElementCount();
}

BUILTIN_FUNCTION(F_VertexEnd) {
    CVertexBuffer* vb = VertexBuffer_Get(KXGI32(args, 0));
    if (!vb || vb->frozen) {
        Error_Fatal("Illegal vertex buffer specified.");
        return;
    }
    // Only the checked writers set writtenMask. It is zero between vertices, so any set bit means
    // that the last vertex still lacks an element.
    if (vb->writtenMask != 0) {
        Error_Fatal("Must finish writing vertex before end.");
        return;
    }
    // The format moves from building to content. Writers refuse the buffer from now on, and
    // vertex_submit and vertex_freeze accept it.
    vb->contentFormat = vb->buildingFormat;
    vb->buildingFormat = -1;
    vb->writtenMask = 0;
}

// ---- writers -------------------------------------------------------------------------

// The values of one element, laid out as the device reads them.
struct Element {
    // Sixteen bytes hold the largest element, four floats.
    uint8_t bytes[16];
    uint32_t size;
};

// Reads N numbers from the arguments after the buffer id, hence i + 1, and packs them as
// consecutive 32-bit floats. Floats<3> fills bytes 0 to 11 and leaves the last four zero.
template <int N>
Element Floats(KXValue* args) {
    Element e{};
    for (int i = 0; i < N; ++i) {
        const float f = KXGF(args, i + 1);
        std::memcpy(e.bytes + 4 * i, &f, 4);
    }
    e.size = 4 * N;
    return e;
}

Element Word(uint32_t value) {
    Element e{};
    std::memcpy(e.bytes, &value, 4);
    e.size = 4;
    return e;
}

// Colour and alpha come as two arguments and are merged into one 32-bit word, so the element takes
// four bytes like the one Argb makes.
Element VertexBufferColour(KXValue* args) { return Word(Draw_ColourWithAlpha(KXGU32(args, 1), KXGR(args, 2))); }
Element Argb(KXValue* args) { return Word(KXGU32(args, 1)); }
Element UByte4(KXValue* args) {
    uint32_t v = 0;
    // The first value goes into the lowest byte: 1, 2, 3, 4 give 0x04030201. The mask keeps the
    // low eight bits of each value, so 256 becomes 0 instead of spilling into its neighbour.
    for (int i = 0; i < 4; ++i) v |= (KXGU32(args, i + 1) & 0xFFu) << (8 * i);
    return Word(v);
}

// The checked writer: argument count, buffer state, then the element.
template <int Argc, int Type, int Usage, Element (*Make)(KXValue*)>
void CheckedWrite(int argc, KXValue* args) {
    // Argc counts the buffer id as well as the values, so a two-float writer expects 3.
    if (argc != Argc) {
        Fatal("VERTEX BUILDER: Illegal argument count");
        return;
    }
    CVertexBuffer* vb = VertexBuffer_Get(KXGI32(args, 0));
    if (!vb || vb->frozen) {
        Fatal("VERTEX BUILDER: Illegal vertex buffer specified.");
        return;
    }
    if (vb->buildingFormat == -1) {
        Fatal("VERTEX BUILDER: Must use vertex_begin() before writing to buffer");
        return;
    }
    // The values are read only after the buffer has passed its checks. The element's size is not
    // handed on, because the checked write takes it from Type; Make must therefore fill at least
    // as many bytes as that type has.
    const Element e = Make(args);
    switch (VertexBuffer_WriteChecked(vb, Type, Usage, e.bytes)) {
        case VertexWriteResult::kFormatInvalid:
            Fatal("VERTEX BUILDER: vertex format invalid\n\n");
            break;
        case VertexWriteResult::kNoSuchElement:
            Fatal("VERTEX BUILDER: Vertex format does not contain selected type.\n\n");
            break;
        case VertexWriteResult::kAlreadyWritten:
            Fatal("VERTEX BUILDER: element already written, must write the whole vertex first\n\n");
            break;
        case VertexWriteResult::kWritten:
            break;
    }
}

// The fast writer: no checks beyond what keeps memory safe (an unknown or
// frozen buffer, or one without vertex_begin, takes nothing).
template <Element (*Make)(KXValue*)>
void FastWrite(KXValue* args) {
    CVertexBuffer* vb = VertexBuffer_Get(KXGI32(args, 0));
    if (!vb || vb->frozen || vb->buildingFormat == -1) return;
    // No type or usage is passed on this path. The bytes are appended as they come, so the script
    // must write the elements in the order of the vertex format.
    const Element e = Make(args);
    VertexBuffer_WriteFast(vb, e.bytes, e.size);
}

// Makes both handlers of one writer from a single row, so the checked and the fast form share the
// same Make and cannot pack a value differently.
#define VERTEX_WRITER(Name, Argc, Type, Usage, Make)                                  \
    BUILTIN_FUNCTION(F_##Name) { CheckedWrite<Argc, Type, Usage, Make>(argc, args); } \
    BUILTIN_FUNCTION(F_##Name##Fast) { FastWrite<Make>(args); }

// Rows with a named usage fill only that kind of element, while usage 0 takes the first unwritten
// element of the type. In a format with a two-float position followed by a two-float texture
// coordinate, vertex_float2 fills the position first.
VERTEX_WRITER(VertexPosition, 3, kVertexFloat2, kUsagePosition, Floats<2>)
VERTEX_WRITER(VertexPosition3d, 4, kVertexFloat3, kUsagePosition, Floats<3>)
VERTEX_WRITER(VertexColour, 3, kVertexColour, kUsageColour, VertexBufferColour)
VERTEX_WRITER(VertexArgb, 2, kVertexColour, kUsageColour, Argb)
VERTEX_WRITER(VertexTexcoord, 3, kVertexFloat2, kUsageTexCoord, Floats<2>)
VERTEX_WRITER(VertexNormal, 4, kVertexFloat3, kUsageNormal, Floats<3>)
VERTEX_WRITER(VertexFloat1, 2, kVertexFloat1, 0, Floats<1>)
VERTEX_WRITER(VertexFloat2, 3, kVertexFloat2, 0, Floats<2>)
VERTEX_WRITER(VertexFloat3, 4, kVertexFloat3, 0, Floats<3>)
VERTEX_WRITER(VertexFloat4, 5, kVertexFloat4, 0, Floats<4>)
VERTEX_WRITER(VertexUByte4, 5, kVertexUByte4, 0, UByte4)
#undef VERTEX_WRITER

// ---- submit and freeze ------------------------------------------------------------------

// A texture id or page-entry handle, else no texture.
GR_Texture* TextureArg(KXValue* args, int i) {
    TextureRef ref;
    // Read as a pointer or an integer and kept in 64 bits, since the value may be a page-entry
    // handle as well as a small id.
    const int64_t value = static_cast<int64_t>(KXGPtrOrInt(args, i));
    if (value == -1 || !Texture_Resolve(value, &ref)) return nullptr;
    // For a page entry, the resolver has already put the id of the page's texture here, so both
    // kinds of value end in the same lookup.
    return Texture_GetGRTexture(ref.textureId);
}

void Submit(CVertexBuffer* vb, int32_t type, KXValue* args) {
    // Shared by the checked and the fast handler, so format errors are fatal in both sets.
    switch (VertexBuffer_Submit(vb, type, TextureArg(args, 2))) {
        case VertexSubmitResult::kFormatInvalid:
            Fatal("vertex_submit: vertex format invalid");
            break;
        case VertexSubmitResult::kNotEmulated:
            Fatal(
                "vertex_submit: vertex format not supported by fixed function emulation (at a minimum you need "
                "position and colour)");
            break;
        case VertexSubmitResult::kDrawn:
            break;
    }
}

BUILTIN_FUNCTION(F_VertexSubmit) {
    SetResultReal(result, -1);
    if (argc != 3) {
        Fatal("vertex_submit: Illegal argument count");
        return;
    }
    CVertexBuffer* vb = VertexBuffer_Get(KXGI32(args, 0));
    if (!vb) {
        Fatal("vertex_submit: Illegal vertex buffer specified.");
        return;
    }
    // The content format is set by vertex_end or by the two functions that build from a data
    // buffer; until then there is nothing finished to draw.
    if (vb->contentFormat == -1) {
        Fatal("vertex_submit: Must finish with vertex_end() before submitting.");
        return;
    }
    const int32_t type = KXGI32(args, 1);
    // The upper limit depends on the state: fans are accepted only while the buffer is unfrozen
    // and goes through the batch.
    if (type < kPrimPointList || type > (vb->frozen ? kPrimTriangleStrip : kPrimTriangleFan)) {
        Fatal("vertex_submit: Primitive type error.");
        return;
    }
    Submit(vb, type, args);
}

BUILTIN_FUNCTION(F_VertexSubmitFast) {
    SetResultReal(result, -1);
    CVertexBuffer* vb = VertexBuffer_Get(KXGI32(args, 0));
    const int32_t type = KXGI32(args, 1);
    // An unknown buffer, an unknown primitive type or a frozen buffer drawn
    // as a fan draws nothing.
    if (!vb || type < kPrimPointList || type > kPrimTriangleFan) return;
    // The same limit as in the checked handler, but silent.
    if (vb->frozen && type == kPrimTriangleFan) return;
    Submit(vb, type, args);
}

BUILTIN_FUNCTION(F_VertexFreeze) {
    SetResultReal(result, -1);
    if (argc != 1) {
        Fatal("vertex_freeze: Illegal argument count");
        return;
    }
    CVertexBuffer* vb = VertexBuffer_Get(KXGI32(args, 0));
    if (!vb || vb->frozen) {
        Fatal("vertex_freeze: Illegal vertex buffer specified.");
        return;
    }
    // Freezing frees the CPU block, so it has to wait until vertex_end has closed the writing.
    if (vb->buildingFormat != -1) {
        Fatal("vertex_freeze: must end the vertex builder first");
        return;
    }
    // The outcome is not reported. If no device buffer can be made, the buffer stays unfrozen and
    // is still drawn through the batch.
    VertexBuffer_Freeze(vb);
}

BUILTIN_FUNCTION(F_VertexFreezeFast) {
    SetResultReal(result, -1);
    CVertexBuffer* vb = VertexBuffer_Get(KXGI32(args, 0));
    // The same conditions as the checked form, but a buffer that fails them is left as it is
    // without an error.
    if (vb && !vb->frozen && vb->buildingFormat == -1) VertexBuffer_Freeze(vb);
}

// ---- queries and conversions ---------------------------------------------------------

BUILTIN_FUNCTION(F_VertexGetNumber) {
    if (argc != 1) {
        Fatal("vertex_get_number: Illegal argument count");
        return;
    }
    const CVertexBuffer* vb = VertexBuffer_Get(KXGI32(args, 0));
    if (!vb) {
        Fatal("vertex_get_number: specified vertex buffer doesn't exists");
        return;
    }
    // Counts completed vertices only; the number is kept when the buffer is frozen.
    SetResultReal(result, vb->vertexCount);
}

BUILTIN_FUNCTION(F_VertexGetBufferSize) {
    SetResultReal(result, -1);
    const CVertexBuffer* vb = VertexBuffer_Get(KXGI32(args, 0));
    if (!vb) {
        Error_Fatal("Vertex Buffer index is out of range");
        return;
    }
    // This is the capacity, not the bytes written: a new default buffer gives 32768 before any
    // vertex, and a frozen one gives 0 because its block has been freed.
    SetResultReal(result, vb->Capacity());
}

BUILTIN_FUNCTION(F_VertexCreateBufferFromBuffer) {
    SetResultReal(result, -1);
    if (argc != 2) {
        Fatal("vertex_create_buffer_from_buffer: Illegal argument count");
        return;
    }
    const Buffer* source = Buffer_Get(KXGI32(args, 0));
    if (!source) {
        Fatal("vertex_create_buffer_from_buffer: specified buffer doesn't exists");
        return;
    }
    const CVertexFormat* f = VertexFormat_Find(KXGI32(args, 1));
    if (!f) {
        Fatal("vertex_create_buffer_from_buffer: specified vertex format doesn't exist");
        return;
    }
    // Keeps the copy within the source's memory, whatever its used size says.
    const int32_t used = std::clamp(source->UsedSize(), 0, source->Size());
    // The floor of 256 bytes matches vertex_create_buffer_ext, so an empty source still gives a
    // valid buffer with no vertices.
    const int32_t id = VertexBuffer_Create(static_cast<uint32_t>(std::max(used, 256)));
    CVertexBuffer* vb = VertexBuffer_Get(id);
    if (!vb) {
        Fatal("vertex_create_buffer_from_buffer: could not create vertex buffer");
        return;
    }
    if (used > 0) std::memcpy(vb->data.data(), source->Data(), static_cast<size_t>(used));
    vb->writeOffset = static_cast<uint32_t>(used);
    // Only whole vertices count: 100 used bytes at 24 per vertex give 4, and the last 4 bytes are
    // copied but not drawn. The test also avoids dividing by a zero vertex size.
    vb->vertexCount = f->byteSize > 0 ? used / f->byteSize : 0;
    // Setting the content format directly makes the buffer ready for vertex_submit or
    // vertex_freeze without vertex_begin and vertex_end.
    vb->contentFormat = f->id;
    SetResultReal(result, id);
}

BUILTIN_FUNCTION(F_VertexCreateBufferFromBufferExt) {
    SetResultReal(result, -1);
    if (argc != 4) {
        Fatal("vertex_create_buffer_from_buffer_ext: Illegal argument count");
        return;
    }
    const Buffer* source = Buffer_Get(KXGI32(args, 0));
    if (!source) {
        Fatal("vertex_create_buffer_from_buffer_ext: specified buffer doesn't exists");
        return;
    }
    const CVertexFormat* f = VertexFormat_Find(KXGI32(args, 1));
    if (!f) {
        Fatal("vertex_create_buffer_from_buffer_ext: specified vertex format doesn't exist");
        return;
    }
    const int64_t offset = KXGI32(args, 2), count = KXGI32(args, 3);
    // The product is taken in 64 bits so that the limit test sees its true value: at 24 bytes per
    // vertex, 89478485 vertices pass with 2147483640 bytes and one more is refused.
    const int64_t bytes = count * f->byteSize;
    // A negative count or one past what a buffer can hold makes no buffer.
    if (count < 0 || bytes > INT32_MAX) {
        Fatal("vertex_create_buffer_from_buffer_ext: could not create vertex buffer");
        return;
    }
    // The new block is zero-filled, so any byte the copy below skips reads as zero. A count of 0
    // makes an empty buffer.
    const int32_t id = VertexBuffer_Create(static_cast<uint32_t>(bytes));
    CVertexBuffer* vb = VertexBuffer_Get(id);
    if (!vb) {
        Fatal("vertex_create_buffer_from_buffer_ext: could not create vertex buffer");
        return;
    }
    // The source wraps when it is a wrap buffer and is clipped otherwise.
    const int64_t size = source->Size();
    // An empty wrap buffer is treated as clipped, because the remainder below would divide by
    // zero.
    const bool wrap = source->Kind() == kBufferWrap && size > 0;
    for (int64_t i = 0; i < bytes; ++i) {
        int64_t at = offset + i;
        if (wrap) {
            at %= size;
            // The remainder keeps the sign of a negative position, so it is shifted into range:
            // with size 10, offset -3 starts at byte 7. Offset 8 reads bytes 8, 9, 0, 1 and so on.
            if (at < 0) at += size;
        } else if (at < 0) {
            // Positions before the start are skipped one by one since later ones may still be
            // inside: offset -3 leaves three zero bytes, then copies from byte 0.
            continue;
        } else if (at >= size) {
            // Positions only rise, so once past the end no later byte can be inside.
            break;
        }
        vb->data[static_cast<size_t>(i)] = source->Data()[at];
    }
    vb->writeOffset = static_cast<uint32_t>(bytes);
    // The requested count stands even when the source was clipped; the missing vertices are zeros.
    vb->vertexCount = static_cast<int32_t>(count);
    vb->contentFormat = f->id;
    SetResultReal(result, id);
}

// The last number of each row is the argument count, the buffer id included, and agrees with the
// count the checked handlers test. Both spellings of the colour writer share one handler.
constexpr BuiltinTableEntry kVertexBufferFunctions[] = {
    {"vertex_create_buffer", F_VertexCreateBuffer, 0},
    {"vertex_create_buffer_ext", F_VertexCreateBufferExt, 1},
    {"vertex_delete_buffer", F_VertexDeleteBuffer, 1},
    {"vertex_begin", F_VertexBegin, 2},
    {"vertex_end", F_VertexEnd, 1},
    {"vertex_position", F_VertexPosition, 3},
    {"vertex_position_3d", F_VertexPosition3d, 4},
    {"vertex_colour", F_VertexColour, 3},
    {"vertex_color", F_VertexColour, 3},
    {"vertex_argb", F_VertexArgb, 2},
    {"vertex_texcoord", F_VertexTexcoord, 3},
    {"vertex_normal", F_VertexNormal, 4},
    {"vertex_float1", F_VertexFloat1, 2},
    {"vertex_float2", F_VertexFloat2, 3},
    {"vertex_float3", F_VertexFloat3, 4},
    {"vertex_float4", F_VertexFloat4, 5},
    {"vertex_ubyte4", F_VertexUByte4, 5},
    {"vertex_submit", F_VertexSubmit, 3},
    {"vertex_freeze", F_VertexFreeze, 1},
    {"vertex_get_number", F_VertexGetNumber, 1},
    {"vertex_get_buffer_size", F_VertexGetBufferSize, 1},
    {"vertex_create_buffer_from_buffer", F_VertexCreateBufferFromBuffer, 2},
    {"vertex_create_buffer_from_buffer_ext", F_VertexCreateBufferFromBufferExt, 4},
};

// The 14 names the release-mode switch replaces: checked, then fast.
struct SwitchedHandler {
    const char* name;
    // The checked entry must be the handler registered at start, or switching checks back on would
    // not restore the starting state.
    BuiltinHandler checked, fast;
};
// Both colour spellings need their own row, because handlers are replaced by name and an unlisted
// one would stay checked.
constexpr SwitchedHandler kSwitched[] = {
    {"vertex_position", F_VertexPosition, F_VertexPositionFast},
    {"vertex_position_3d", F_VertexPosition3d, F_VertexPosition3dFast},
    {"vertex_colour", F_VertexColour, F_VertexColourFast},
    {"vertex_color", F_VertexColour, F_VertexColourFast},
    {"vertex_argb", F_VertexArgb, F_VertexArgbFast},
    {"vertex_texcoord", F_VertexTexcoord, F_VertexTexcoordFast},
    {"vertex_normal", F_VertexNormal, F_VertexNormalFast},
    {"vertex_float1", F_VertexFloat1, F_VertexFloat1Fast},
    {"vertex_float2", F_VertexFloat2, F_VertexFloat2Fast},
    {"vertex_float3", F_VertexFloat3, F_VertexFloat3Fast},
    {"vertex_float4", F_VertexFloat4, F_VertexFloat4Fast},
    {"vertex_ubyte4", F_VertexUByte4, F_VertexUByte4Fast},
    {"vertex_submit", F_VertexSubmit, F_VertexSubmitFast},
    {"vertex_freeze", F_VertexFreeze, F_VertexFreezeFast},
};

}  // namespace

// Registers the checked handlers; this has to run before VertexBuilder_SetChecking, which replaces
// entries by name.
void InitVertexBufferFunctions() { BuiltinFunction_AddTable(kVertexBufferFunctions); }

void VertexBuilder_SetChecking(bool checking) {
    // Only the handlers are swapped, not any buffer's state, so existing buffers keep their
    // content and formats across the switch.
    for (const SwitchedHandler& h : kSwitched) BuiltinFunction_Replace(h.name, checking ? h.checked : h.fast);
}
