/*
 * Makes the buffer_* built-ins callable by name. One constant table pairs every script name with
 * its handler, and InitBufferFunctions hands that table to the built-in registry in a single call.
 * The handlers do the work: the surface pair is in buffer_surface.cpp and the vertex buffer trio
 * in buffer_vertex.cpp.
 */
#include "ds/buffer_builtins.h"

namespace {

// The first number in a row has to agree with what the handler indexes: F_BufferGetSurface reads
// args 0 to 4 and its row says 5. The array has static storage, so pointers into it stay valid for
// the whole run.
constexpr BuiltinTableEntry kBufferFunctions[] = {
    {"buffer_create", F_BufferCreate, 3, 0},
    {"buffer_delete", F_BufferDelete, 1, 0},
    {"buffer_write", F_BufferWrite, 3, 0},
    {"buffer_read", F_BufferRead, 2, 0},
    {"buffer_poke", F_BufferPoke, 4, 0},
    {"buffer_peek", F_BufferPeek, 3, 0},
    {"buffer_seek", F_BufferSeek, 3, 0},
    {"buffer_save", F_BufferSave, 2, 0},
    {"buffer_save_ext", F_BufferSaveExt, 4, 0},
    {"buffer_load", F_BufferLoad, 1, 0},
    {"buffer_load_ext", F_BufferLoadExt, 3, 0},
    {"buffer_load_partial", F_BufferLoadPartial, 5, 0},
    {"buffer_save_async", F_BufferSaveAsync, 4, 0},
    {"buffer_load_async", F_BufferLoadAsync, 4, 0},
    {"buffer_async_group_begin", F_BufferAsyncGroupBegin, 1, 0},
    {"buffer_async_group_end", F_BufferAsyncGroupEnd, 0, 0},
    {"buffer_async_group_option", F_BufferAsyncGroupOption, 2, 0},
    {"buffer_copy", F_BufferCopy, 5, 0},
    {"buffer_exists", F_BufferExists, 1, 0},
    {"buffer_get_type", F_BufferGetType, 1, 0},
    {"buffer_get_alignment", F_BufferGetAlignment, 1, 0},
    {"buffer_fill", F_BufferFill, 5, 0},
    {"buffer_get_size", F_BufferGetSize, 1, 0},
    {"buffer_tell", F_BufferTell, 1, 0},
    {"buffer_resize", F_BufferResize, 2, 0},
    {"buffer_md5", F_BufferMd5, 3, 0},
    {"buffer_sha1", F_BufferSha1, 3, 0},
    {"buffer_base64_encode", F_BufferBase64Encode, 3, 0},
    {"buffer_base64_decode", F_BufferBase64Decode, 1, 0},
    {"buffer_base64_decode_ext", F_BufferBase64DecodeExt, 3, 0},
    {"buffer_sizeof", F_BufferSizeof, 1, 0},
    {"buffer_get_address", F_BufferGetAddress, 1, 0},
    {"buffer_get_surface", F_BufferGetSurface, 5, 0},
    {"buffer_set_surface", F_BufferSetSurface, 5, 0},
    {"buffer_create_from_vertex_buffer", F_BufferCreateFromVertexBuffer, 3, 0},
    {"buffer_create_from_vertex_buffer_ext", F_BufferCreateFromVertexBufferExt, 5, 0},
    {"buffer_copy_from_vertex_buffer", F_BufferCopyFromVertexBuffer, 5, 0},
    {"buffer_compress", F_BufferCompress, 3, 0},
    {"buffer_decompress", F_BufferDecompress, 1, 0},
};

}  // namespace

// The table is passed whole, so a new built-in needs only a row above.
void InitBufferFunctions() { BuiltinFunction_AddTable(kBufferFunctions); }
