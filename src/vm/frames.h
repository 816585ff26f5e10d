// Opening and closing a script's frame on the VM stack, shared by the call
// handlers and the run loop's own call and return (inline: they run on
// every script call).
#pragma once

#include <cstdint>
#include <new>

#include "values/object_base.h"
#include "vm/vm.h"
#include "vm/vm_hosts.h"
#include "vm/vm_internal.h"

inline uint8_t* VM_BlockTop(const VMExecContext* ctx) { return ctx->stackBlock + ctx->stackSize; }

// Offset of a stack address from the block's top (which survives growth);
// -1 for null or an address outside the block.
inline int32_t VM_OffsetFromTop(const VMExecContext* ctx, const void* p) {
    auto* b = static_cast<const uint8_t*>(p);
    if (b == nullptr || b < ctx->stackBlock || b > VM_BlockTop(ctx)) return -1;
    return static_cast<int32_t>(VM_BlockTop(ctx) - b);
}

// Room a call into buffer needs below its arguments: the header, an
// alignment shift and the deepest use of the callee's code, so that pushes
// inside the frame never overrun the block.
inline int32_t VM_FrameNeed(const VMBuffer* buffer) {
    return kFrameHeaderSize + 16 + buffer->maxStackDepth + kStackMargin;
}

// Lays the callee's frame header below its argc arguments at sp and makes
// code the current code, at its start. The caller has checked the room
// (VM_FrameNeed) and decoded the buffer; the caller's locals are saved in the
// header and the new frame's locals are left for the caller to set. Returns
// the header, where the callee's stack starts.
inline uint8_t* VM_OpenFrame(VMExecContext* ctx, CCode* code, VMBuffer* buffer, int argc, uint8_t* sp) {
    // Arguments that lie unaligned (after 4-byte items) move down so that the
    // callee's argument array is an aligned KXValue array.
    const int32_t shift = static_cast<int32_t>(reinterpret_cast<uintptr_t>(sp) & 15);
    if (shift) {
        std::memmove(sp - shift, sp, 16 * static_cast<size_t>(argc));
        sp -= shift;
    }
    uint8_t* header = sp - kFrameHeaderSize;
    // The header is built in place (sp is 16-byte aligned here): filling a
    // copy on the native stack and storing it whole stalled on every call.
    VMFrameHeader& h = *new (header) VMFrameHeader;  // every field is set below
    h.callerPc = ctx->pc;
    h.savedWord = ctx->savedWord;
    h.callerArgc = g_CurrentArgc;
    // The caller's header lies in the block (every context lays one first).
    h.callerFrame = ctx->frameHeader ? static_cast<int32_t>(VM_BlockTop(ctx) - ctx->frameHeader) : -1;
    h.callerSelf = ctx->self;
    h.callerOther = ctx->other;
    h.callerCode = ctx->codeBuffer;
    h.tryRecord = nullptr;
    h.callerLocalsBorrowed = ctx->localsBorrowed;
    h.callerArgsOffset = VM_OffsetFromTop(ctx, g_CurrentArgs);
    h.callerLocals = ctx->locals;
    h.callerCCode = ctx->code;
    h.calleeArgc = argc;
    h.argShift = shift;
    g_CurrentArgs = reinterpret_cast<KXValue*>(sp);
    g_CurrentArgc = argc;

    const auto size = static_cast<uint32_t>(buffer->size);
    ctx->pc = code->startOffset <= size ? code->startOffset : size;
    ctx->codeBuffer = buffer;
    ctx->codeBytes = buffer->code;
    ctx->codeLength = size;
    ctx->code = code;
    ctx->savedWord = 0;
    ctx->frameHeader = header;
    ctx->handlers = buffer->handlers;
    ctx->offsets = buffer->offsets;
    ctx->nextIndex = buffer->offsets[ctx->pc / 4];
    ++ctx->frameCount;
    return header;
}

// Closes the current frame: restores the caller, frees owned locals and the
// try record, releases the callee's arguments. Returns the address just past
// the callee's arguments (where the caller's stack continued).
[[gnu::always_inline]] inline uint8_t* VM_CloseFrame(VMExecContext* ctx) {
    uint8_t* header = ctx->frameHeader;
    // Field by field, as the call stored them: one wide copy of fields that
    // were just written narrower stalls on every return. Headers are 16-byte
    // aligned (see VM_OpenFrame and VM_Exec). Every field is read before
    // anything is freed or released.
    const VMFrameHeader& h = *reinterpret_cast<const VMFrameHeader*>(header);
    VMBuffer* const callerCode = h.callerCode;
    --ctx->frameCount;
    if (callerCode == nullptr) return header + kFrameHeaderSize;
    uint8_t* top = VM_BlockTop(ctx);
    uint8_t* args = header + kFrameHeaderSize;
    const int32_t argc = h.calleeArgc;
    const int32_t argShift = h.argShift;
    const int32_t callerArgc = h.callerArgc;
    const int32_t callerArgsOffset = h.callerArgsOffset;
    void* const tryRecord = h.tryRecord;
    KXObjectBase* const ownLocals = ctx->localsBorrowed == 0 ? ctx->locals : nullptr;
    // Locals kept in the frame (flag 3) need nothing: only the run loop's
    // own cases write them, and those store plain numbers; a handler that
    // stores anything else first moves them into a locals object.

    ctx->self = h.callerSelf;
    ctx->other = h.callerOther;
    ctx->pc = h.callerPc;
    ctx->codeBuffer = callerCode;
    ctx->code = h.callerCCode;
    ctx->savedWord = h.savedWord;
    ctx->frameHeader = h.callerFrame < 0 ? nullptr : top - h.callerFrame;
    ctx->locals = h.callerLocals;
    ctx->localsBorrowed = h.callerLocalsBorrowed;
    ctx->codeBytes = callerCode->code;
    ctx->codeLength = static_cast<uint32_t>(callerCode->size);
    // The caller ran before the call, so its tables are decoded.
    ctx->handlers = callerCode->handlers;
    ctx->offsets = callerCode->offsets;
    ctx->nextIndex = ctx->offsets[(ctx->pc <= ctx->codeLength ? ctx->pc : ctx->codeLength) / 4];

    if (ownLocals) VM_FreeLocals(ownLocals);
    if (tryRecord && VM_ObjectRuntimeHost().freeTryRecord) VM_ObjectRuntimeHost().freeTryRecord(tryRecord);
    // The arguments' stack is given up: what they hold is released and the
    // bytes are left as they are (the result goes over the last of them).
    for (int i = 0; i < argc; ++i) {
        uint8_t* arg = args + 16 * i;
        if (KXValue_NeedsRelease(reinterpret_cast<const KXValue*>(arg))) ReleaseStackValue(arg);
    }
    g_CurrentArgs = callerArgsOffset < 0 ? nullptr : reinterpret_cast<KXValue*>(top - callerArgsOffset);
    g_CurrentArgc = callerArgc;
    return args + 16 * argc + argShift;
}
