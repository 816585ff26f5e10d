// The buffer_* built-ins: index checks, argument reads and result
// conversions around the buffer operations.
#include "ds/buffer_builtins.h"

#include "ds/buffer.h"
#include "vm/errors.h"

namespace {

// The buffer of argument i, or null after the fatal index report.
Buffer* Checked(const KXValue* args, int i) {
    const int index = KXGI32(args, i);
    Buffer* b = Buffer_Get(index);
    if (b == nullptr) Error_Fatal("Illegal Buffer Index %d", index);
    return b;
}

// The index read only from the kinds that name one; -1 otherwise.
Buffer* Quiet(const KXValue* arg) {
    // Reports nothing for a bad index, which lets a script ask about a value that may not be a
    // buffer at all.
    switch (KXValue_Kind(arg)) {
        case VALUE_REAL:
        case VALUE_STRING:
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_BOOL:
            return Buffer_Get(KXGI32(arg, 0));
        default:
            return nullptr;
    }
}

// Ownership passes to Buffer_Store; the script only gets the number it returns.
void StoreNew(KXValue* result, std::unique_ptr<Buffer> buffer) {
    SetResultReal(result, Buffer_Store(std::move(buffer)));
}

}  // namespace

BUILTIN_FUNCTION(F_BufferCreate) {
    // Set first so that each refusal below leaves -1 as the answer.
    SetResultReal(result, -1);
    const int32_t size = KXGI32(args, 0);
    const int32_t kind = KXGI32(args, 1);
    const int32_t alignment = KXGI32(args, 2);
    // Zero is a legal size, and so is kBufferMaxSize itself.
    if (size < 0 || size > kBufferMaxSize) {
        Error_Fatal("buffer_create: Illegal size %d", size);
        return;
    }
    // From 1 to 1024 inclusive; the value need not be a power of two.
    if (alignment < 1 || alignment > 1024) {
        Error_Fatal("buffer_create: Illegal alignment size %d", alignment);
        return;
    }
    // Relies on the kinds being numbered without gaps from kBufferFixed to kBufferVBuffer. A new
    // kind has to lie in that range to be accepted.
    if (kind < kBufferFixed || kind > kBufferVBuffer) {
        Error_Fatal(
            "Unknown buffer type, should be one of buffer_fixed, buffer_grow, buffer_wrap, buffer_fast, "
            "buffer_vbuffer");
        return;
    }
    SetResultReal(result, Buffer_Create(size, kind, alignment));
}

BUILTIN_FUNCTION(F_BufferDelete) {
    const int index = KXGI32(args, 0);
    Buffer* b = Buffer_Get(index);
    // An unknown index is ignored here, so deleting twice raises no error.
    if (b == nullptr) return;
    // A buffer that others still count on is kept, and the script is told how many they are.
    if (b->UseCount() > 0) {
        Error_Fatal("Cannot delete buffer, it's in use by %d others", b->UseCount());
        return;
    }
    Buffer_Delete(index);
}

BUILTIN_FUNCTION(F_BufferWrite) {
    SetResultReal(result, -1);
    if (Buffer* b = Checked(args, 0)) SetResultReal(result, b->Write(KXGI32(args, 1), &args[2]));
}

BUILTIN_FUNCTION(F_BufferRead) {
    Buffer* b = Checked(args, 0);
    if (b == nullptr) return;
    if (b->Read(KXGI32(args, 1), result) != 0) {
        // A failed read leaves its code in result, so it has to be looked at before the 0
        // overwrites it. Only -3 raises the error; other failures just give 0.
        const bool pastEnd = KXValue_Kind(result) == VALUE_REAL && result->val == -3.0;
        SetResultReal(result, 0);
        if (pastEnd) Error_Fatal("Attempting to read from outside the buffer, returning 0");
    }
}

BUILTIN_FUNCTION(F_BufferPoke) {
    if (Buffer* b = Checked(args, 0)) b->Poke(KXGI32(args, 1), KXGI32(args, 2), &args[3]);
}

BUILTIN_FUNCTION(F_BufferPeek) {
    Buffer* b = Checked(args, 0);
    if (b == nullptr) return;
    // Set beforehand, so the script sees undefined if Peek stores nothing.
    SetResultUndefined(result);
    b->Peek(KXGI32(args, 1), KXGI32(args, 2), result);
}

BUILTIN_FUNCTION(F_BufferSeek) {
    SetResultReal(result, -1);
    if (Buffer* b = Checked(args, 0)) SetResultReal(result, b->Seek(KXGI32(args, 1), KXGI32(args, 2)));
}

BUILTIN_FUNCTION(F_BufferSave) {
    // Offset 0 and size -1 stand for all used bytes, as CopyRangeOut reads them.
    if (Buffer* b = Checked(args, 0)) b->Save(KXGS(args, 1), 0, -1);
}

BUILTIN_FUNCTION(F_BufferSaveExt) {
    if (Buffer* b = Checked(args, 0)) b->Save(KXGS(args, 1), KXGI32(args, 2), KXGI32(args, 3));
}

BUILTIN_FUNCTION(F_BufferLoad) {
    SetResultReal(result, -1);
    const char* name = KXGS(args, 0);
    // The file goes into a fresh buffer that is stored only after the load succeeded. On failure
    // the pointer frees it and no index is taken.
    std::unique_ptr<Buffer> b = Buffer::Empty();
    if (b->Load(name, 0, -1, 0) == 0) {
        Error_Fatal("Cannot load buffer file %s", name ? name : "");
        return;
    }
    StoreNew(result, std::move(b));
}

BUILTIN_FUNCTION(F_BufferLoadExt) {
    if (Buffer* b = Checked(args, 0)) b->Load(KXGS(args, 1), 0, -1, KXGI32(args, 2));
}

BUILTIN_FUNCTION(F_BufferLoadPartial) {
    // The script's order is source offset, size, destination offset, the same as that of
    // Buffer::Load.
    if (Buffer* b = Checked(args, 0)) b->Load(KXGS(args, 1), KXGI32(args, 2), KXGI32(args, 3), KXGI32(args, 4));
}

BUILTIN_FUNCTION(F_BufferCopy) {
    const int from = KXGI32(args, 0);
    const int to = KXGI32(args, 3);
    Buffer* source = Buffer_Get(from);
    Buffer* destination = Buffer_Get(to);
    if (source == nullptr) {
        Error_Fatal("Illegal Source Buffer Index %d", from);
        return;
    }
    if (destination == nullptr) {
        Error_Fatal("Illegal Destination Buffer Index %d", to);
        return;
    }
    // The copy runs through memcpy, which must not overlap, and may resize the destination while
    // it holds a pointer to the source's bytes. One buffer cannot be both.
    if (source == destination) {
        Error_Fatal("Source and Destination buffers can't be the same");
        return;
    }
    // Arguments 1 and 2 are the source offset and size; argument 4 is the offset in the
    // destination.
    source->Copy(KXGI32(args, 1), KXGI32(args, 2), *destination, KXGI32(args, 4));
}

BUILTIN_FUNCTION(F_BufferExists) {
    SetResultBool(result, false);
    if (Quiet(&args[0]) != nullptr) SetResultBool(result, true);
}

BUILTIN_FUNCTION(F_BufferGetType) {
    SetResultReal(result, -1);
    if (Buffer* b = Quiet(&args[0])) SetResultReal(result, b->Kind());
}

BUILTIN_FUNCTION(F_BufferGetAlignment) {
    SetResultReal(result, -1);
    if (Buffer* b = Quiet(&args[0])) SetResultReal(result, b->Alignment());
}

BUILTIN_FUNCTION(F_BufferFill) {
    // The script passes offset, type, value, count, while Fill wants the count second. Stride -1
    // chooses items packed at the buffer's alignment, and true writes zeros into the gaps between
    // them.
    if (Buffer* b = Checked(args, 0)) b->Fill(KXGI32(args, 1), KXGI32(args, 4), KXGI32(args, 2), &args[3], -1, true);
}

BUILTIN_FUNCTION(F_BufferGetSize) {
    SetResultReal(result, -1);
    if (Buffer* b = Checked(args, 0)) SetResultReal(result, b->Size());
}

BUILTIN_FUNCTION(F_BufferTell) {
    SetResultReal(result, -1);
    if (Buffer* b = Checked(args, 0)) SetResultReal(result, b->Position());
}

BUILTIN_FUNCTION(F_BufferResize) {
    Buffer* b = Checked(args, 0);
    if (b == nullptr) return;
    const int32_t size = KXGI32(args, 1);
    // Resize itself judges the size; a refusal is reported here.
    if (!b->Resize(size)) Error_ReportRuntime("buffer_resize: Illegal size", false);
}

BUILTIN_FUNCTION(F_BufferMd5) {
    // An empty buffer has no digest, and result is then left as it was on entry.
    if (Buffer* b = Checked(args, 0))
        if (auto text = b->Md5(KXGI32(args, 1), KXGI32(args, 2))) SetResultString(result, *text);
}

BUILTIN_FUNCTION(F_BufferSha1) {
    if (Buffer* b = Checked(args, 0))
        if (auto text = b->Sha1(KXGI32(args, 1), KXGI32(args, 2))) SetResultString(result, *text);
}

BUILTIN_FUNCTION(F_BufferBase64Encode) {
    // A valid buffer with no used bytes gives an empty text here, not a missing result.
    if (Buffer* b = Checked(args, 0))
        if (auto text = b->Base64Encode(KXGI32(args, 1), KXGI32(args, 2))) SetResultString(result, *text);
}

BUILTIN_FUNCTION(F_BufferBase64Decode) {
    SetResultReal(result, -1);
    const char* text = KXGS(args, 0);
    std::unique_ptr<Buffer> b = Buffer::Empty();
    // Text that decodes to no bytes counts as a failure, so no buffer is stored for it.
    if (b->Base64Decode(text, 0, -1) == 0) {
        Error_Fatal("Cannot load buffer file %s", text ? text : "");
        return;
    }
    StoreNew(result, std::move(b));
}

BUILTIN_FUNCTION(F_BufferBase64DecodeExt) {
    if (Buffer* b = Checked(args, 0)) b->Base64Decode(KXGS(args, 1), KXGI32(args, 2), -1);
}

BUILTIN_FUNCTION(F_BufferSizeof) { SetResultReal(result, Buffer_TypeSize(KXGI32(args, 0))); }

BUILTIN_FUNCTION(F_BufferGetAddress) {
    // What result held is released before a raw pointer replaces it. With a bad index the pointer
    // stays null. The address belongs to the buffer and can go stale once that is resized or
    // deleted.
    KXValue_Release(result);
    KXValue_SetPtrRaw(result, nullptr);
    if (Buffer* b = Checked(args, 0)) result->ptr = b->Data();
}

BUILTIN_FUNCTION(F_BufferCompress) {
    SetResultReal(result, -1);
    Buffer* b = Buffer_Get(KXGI32(args, 0));
    if (b == nullptr) {
        Error_ReportRuntime("Error in buffer_compress(): Illegal Buffer Index", false);
        return;
    }
    // The source is not changed; the compressed bytes become a new buffer. An empty range or a
    // zlib error gives no bytes, and the result stays -1.
    std::vector<uint8_t> bytes = b->Compress(KXGI32(args, 1), KXGI32(args, 2));
    if (!bytes.empty()) StoreNew(result, Buffer::FromBytes(std::move(bytes)));
}

BUILTIN_FUNCTION(F_BufferDecompress) {
    SetResultReal(result, -1);
    Buffer* b = Buffer_Get(KXGI32(args, 0));
    if (b == nullptr) {
        Error_ReportRuntime("Error in buffer_decompress(): Illegal Buffer Index", false);
        return;
    }
    std::vector<uint8_t> bytes = b->Decompress();
    // Damaged or incomplete data, and a stream that holds nothing, both leave -1.
    if (!bytes.empty()) StoreNew(result, Buffer::FromBytes(std::move(bytes)));
}
