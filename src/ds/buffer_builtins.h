/*
 * Declares the handlers behind the buffer built-ins, so that their definitions and their
 * registration agree on one signature. Each handler reads its arguments from args and answers
 * through result, and those that work on an existing buffer look it up by its index on each call.
 * The asynchronous handlers also share state between calls: a group is begun, filled with either
 * saves or loads, and ended, which starts the request. A save or load outside a group starts its
 * own.
 */
#pragma once
// The buffer_* built-in family: its handlers and its registration.
#include "values/getters.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"

// Registers the buffer family in its fixed order (start-up, "Buffers.." step).
void InitBufferFunctions();

BUILTIN_FUNCTION(F_BufferCreate);
BUILTIN_FUNCTION(F_BufferDelete);
BUILTIN_FUNCTION(F_BufferWrite);
BUILTIN_FUNCTION(F_BufferRead);
BUILTIN_FUNCTION(F_BufferPoke);
BUILTIN_FUNCTION(F_BufferPeek);
BUILTIN_FUNCTION(F_BufferSeek);
BUILTIN_FUNCTION(F_BufferSave);
BUILTIN_FUNCTION(F_BufferSaveExt);
BUILTIN_FUNCTION(F_BufferLoad);
BUILTIN_FUNCTION(F_BufferLoadExt);
BUILTIN_FUNCTION(F_BufferLoadPartial);
BUILTIN_FUNCTION(F_BufferSaveAsync);
BUILTIN_FUNCTION(F_BufferLoadAsync);
BUILTIN_FUNCTION(F_BufferAsyncGroupBegin);
BUILTIN_FUNCTION(F_BufferAsyncGroupEnd);
BUILTIN_FUNCTION(F_BufferAsyncGroupOption);
BUILTIN_FUNCTION(F_BufferCopy);
BUILTIN_FUNCTION(F_BufferExists);
BUILTIN_FUNCTION(F_BufferGetType);
BUILTIN_FUNCTION(F_BufferGetAlignment);
BUILTIN_FUNCTION(F_BufferFill);
BUILTIN_FUNCTION(F_BufferGetSize);
BUILTIN_FUNCTION(F_BufferTell);
BUILTIN_FUNCTION(F_BufferResize);
BUILTIN_FUNCTION(F_BufferMd5);
BUILTIN_FUNCTION(F_BufferSha1);
BUILTIN_FUNCTION(F_BufferBase64Encode);
BUILTIN_FUNCTION(F_BufferBase64Decode);
BUILTIN_FUNCTION(F_BufferBase64DecodeExt);
BUILTIN_FUNCTION(F_BufferSizeof);
BUILTIN_FUNCTION(F_BufferGetAddress);
BUILTIN_FUNCTION(F_BufferCompress);
BUILTIN_FUNCTION(F_BufferDecompress);
BUILTIN_FUNCTION(F_BufferGetSurface);
BUILTIN_FUNCTION(F_BufferSetSurface);
BUILTIN_FUNCTION(F_BufferCreateFromVertexBuffer);
BUILTIN_FUNCTION(F_BufferCreateFromVertexBufferExt);
BUILTIN_FUNCTION(F_BufferCopyFromVertexBuffer);
