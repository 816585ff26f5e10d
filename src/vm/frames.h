// Opening and closing a script's frame on the VM stack, shared by the call
// handlers and the run loop's own call and return (inline: they run on
// every script call).
#pragma once

#include <cstdint>
#include <new>

#include "values/object_base.h"
#include "vm/loop_inline.h"
#include "vm/vm.h"
#include "vm/vm_hosts.h"
#include "vm/vm_internal.h"

inline uint8_t* VM_BlockTop(const VMExecContext* ctx) { return ctx->stackBlock + ctx->stackSize; }

// Room a call into buffer needs below its arguments: the header, an
// alignment shift and the deepest use of the callee's code, so that pushes
// inside the frame never overrun the block.
inline int32_t VM_FrameNeed(const VMBuffer* buffer) {
    return kFrameHeaderSize + 16 + buffer->maxStackDepth + kStackMargin;
}

// Lays the callee's frame header below its argc arguments at sp and makes
// buffer's code (its owner) the current code. The caller's place to come back to is (callerPc,
// callerIndex); where the callee starts is the caller's to set (the run loop
// keeps it in registers, VM_OpenFrameAt in the context). The caller has
// checked the room (VM_FrameNeed) and decoded the buffer; the caller's
// locals are saved in the header and the new frame's locals are left for the
// caller to set. Returns the header, where the callee's stack starts.
[[gnu::always_inline]] inline uint8_t* VM_LayFrame(VMExecContext* ctx, VMBuffer* buffer, int argc, uint8_t* sp,
                                                   uint32_t callerPc, int32_t callerIndex) {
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
    h.callerPc = callerPc;
    h.callerIndex = callerIndex;
    // Every context lays its outermost header first, so the caller's header
    // is there and lies above this one in the same block.
    h.callerFrame = static_cast<int32_t>(ctx->frameHeader - header);
    h.calleeArgc = argc;
    h.callerSelf = ctx->self;
    h.callerOther = ctx->other;
    h.callerCode = ctx->codeBuffer;
    h.callerLocals = ctx->locals;
    h.callerLocalsMode = ctx->localsMode;
    h.frameBits = static_cast<uint32_t>(shift);  // no try record: the field itself is left unwritten
    // The arguments are the new frame's own (VM_ArgumentsOf reads them at
    // the header's end); the caller's are the caller header's again when
    // this frame closes.

    ctx->codeBuffer = buffer;
    ctx->frameHeader = header;
    ++ctx->frameCount;
    return header;
}

// VM_LayFrame, then the context's place is the callee's start, startPc
// (instruction startIndex).
[[gnu::always_inline]] inline uint8_t* VM_OpenFrameAt(VMExecContext* ctx, VMBuffer* buffer, int argc, uint8_t* sp,
                                                      uint32_t callerPc, int32_t callerIndex, uint32_t startPc,
                                                      int32_t startIndex) {
    uint8_t* const header = VM_LayFrame(ctx, buffer, argc, sp, callerPc, callerIndex);
    ctx->pc = startPc;
    ctx->nextIndex = startIndex;
    return header;
}

// The callee's start offset, kept inside its code.
inline uint32_t VM_StartPc(const CCode* code, const VMBuffer* buffer) {
    const auto size = static_cast<uint32_t>(buffer->size);
    return code->startOffset <= size ? code->startOffset : size;
}

// VM_OpenFrameAt from the context's own place, at the code's start.
inline uint8_t* VM_OpenFrame(VMExecContext* ctx, CCode* code, VMBuffer* buffer, int argc, uint8_t* sp) {
    const uint32_t start = VM_StartPc(code, buffer);
    return VM_OpenFrameAt(ctx, buffer, argc, sp, ctx->pc, ctx->nextIndex, start, buffer->offsets[start / 4]);
}

// Where a closed frame's caller goes on: its pc and instruction index.
struct VMCallerPlace {
    uint32_t pc;
    int32_t index;
};

// Gives the context back to the caller a frame header saved (all but its
// place, which the caller of this keeps).
[[gnu::always_inline]] inline void VM_RestoreCaller(VMExecContext* ctx, const VMFrameHeader& h, VMBuffer* callerCode,
                                                    uint8_t* callerHeader) {
    ctx->self = h.callerSelf;
    ctx->other = h.callerOther;
    ctx->codeBuffer = callerCode;
    ctx->frameHeader = callerHeader;
    ctx->locals = h.callerLocals;
    ctx->localsMode = h.callerLocalsMode;
}

// A frame header's bit (VMFrameHeader::frameBits): the frame's locals,
// still laid in it, have held a counted value (a string), which closing
// the frame releases.
inline constexpr uint32_t kFrameLocalsCounted = 64;
static_assert((kFrameLocalsCounted & (kFrameArgShiftMask | kFrameHasTryRecord | kFrameLocalsMoved)) == 0,
              "a bit of its own");

// A frame header's bit: the frame runs a script function for new (the run
// loop opened it, its self the object made for it). Its caller gets that
// object whatever the function returns: a value returned, real 0 at exit
// or at the code's end is let go.
inline constexpr uint32_t kFrameConstructs = 128;
static_assert((kFrameConstructs &
               (kFrameArgShiftMask | kFrameHasTryRecord | kFrameLocalsMoved | kFrameLocalsCounted)) == 0,
              "a bit of its own");

// The constructing frame's object in place of returned (released).
[[gnu::noinline]] KXValue VM_ConstructedResult(const VMExecContext* ctx, const KXValue& returned);

// What the current frame gives its caller when it returns `returned` (a
// value whose reference goes with it): returned itself, or a constructing
// frame's object. Asked before the frame closes (its self is the object).
DRAVIK_LOOP_INLINE KXValue VM_FrameResult(const VMExecContext* ctx, const KXValue& returned) {
    const auto& h = *reinterpret_cast<const VMFrameHeader*>(ctx->frameHeader);
    if (__builtin_expect((h.frameBits & kFrameConstructs) == 0, 1)) return returned;
    return VM_ConstructedResult(ctx, returned);
}

// The run loop stored a counted value into one of the current frame's
// laid locals: the frame's close must look at them (most frames hold
// numbers and objects alone, and their close does not).
inline void VM_NoteFrameLocalCounted(const VMExecContext* ctx) {
    reinterpret_cast<VMFrameHeader*>(ctx->frameHeader)->frameBits |= kFrameLocalsCounted;
}

// Releases the counted values the current frame's laid locals hold (its
// header notes kFrameLocalsCounted), as the frame closes, before its
// caller is restored. (Out of line: the run loop's return calls it from
// more than one place, and its frame stays as it was.)
[[gnu::noinline]] void VM_ReleaseFrameLocals(const VMExecContext* ctx);

// Closes the current frame: restores the caller (all but its place, which
// goes to *place), frees owned locals and the try record, releases the
// callee's arguments and the counted values its laid locals hold. Returns
// the address just past the callee's arguments (where the caller's stack
// continued). The outermost header has no caller: closing it only counts
// the frame, and *place is left as it was.
[[gnu::always_inline]] inline uint8_t* VM_CloseFrameTo(VMExecContext* ctx, VMCallerPlace* place) {
    uint8_t* header = ctx->frameHeader;
    // Field by field, as the call stored them: one wide copy of fields that
    // were just written narrower stalls on every return. Headers are 16-byte
    // aligned (see VM_LayFrame and VM_Exec). Every field is read before
    // anything is freed or released.
    const VMFrameHeader& h = *reinterpret_cast<const VMFrameHeader*>(header);
    VMBuffer* const callerCode = h.callerCode;
    --ctx->frameCount;
    if (callerCode == nullptr) return header + kFrameHeaderSize;
    uint8_t* const args = header + kFrameHeaderSize;
    uint8_t* const callerHeader = header + h.callerFrame;
    const int32_t argc = h.calleeArgc;
    const uint32_t argShift = h.frameBits & kFrameArgShiftMask;
    void* const tryRecord = VM_FrameTryRecord(h);
    KXObjectBase* const ownLocals = ctx->localsMode == VMLocalsMode::Owned ? ctx->locals : nullptr;
    // Locals laid in the frame are written by the run loop's own cases
    // alone (a handler moves them into a locals object first); a counted
    // value one was given is released here.
    if ((h.frameBits & kFrameLocalsCounted) != 0) VM_ReleaseFrameLocals(ctx);

    place->pc = h.callerPc;
    place->index = h.callerIndex;
    VM_RestoreCaller(ctx, h, callerCode, callerHeader);

    if (ownLocals) VM_FreeLocals(ownLocals);
    if (tryRecord && VM_ObjectRuntimeHost().freeTryRecord) VM_ObjectRuntimeHost().freeTryRecord(tryRecord);
    // The arguments' stack is given up: what they hold is released and the
    // bytes are left as they are (the result goes over the last of them).
    uint8_t* const end = args + 16 * argc;
    for (uint8_t* arg = args; arg < end; arg += 16)
        if (KXValue_NeedsRelease(reinterpret_cast<const KXValue*>(arg))) ReleaseStackValue(arg);
    return end + argShift;
}

// VM_CloseFrameTo with the caller's place written to the context.
inline uint8_t* VM_CloseFrame(VMExecContext* ctx) {
    VMCallerPlace place{ctx->pc, ctx->nextIndex};
    uint8_t* const base = VM_CloseFrameTo(ctx, &place);
    ctx->pc = place.pc;
    ctx->nextIndex = place.index;
    return base;
}
