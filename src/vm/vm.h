// The bytecode interpreter: execution contexts, the VM stack and VM_Exec.
//
// VM stack layout (grows downward from the block's top; items back to back):
//
//   typed items   double/int64 8 bytes, float/int32/bool 4, string 4 (a
//                 32-bit handle, see vm/string_handles.h), variable 16 (a
//                 whole KXValue: payload at +0, flags at +8, kind at +12)
//   frame header  VMFrameHeader laid below a script call's arguments
//   with-records  see DoPushEnv
//
// Compiled code counts stack distances in 4-byte units (dup, the exchange
// form of pop), so every item keeps the sizes above; only records that the VM
// itself lays down (frame headers, with-records) are wider for 64-bit
// pointers. Items are read and written with memcpy: 4-byte items leave 8- and
// 16-byte items unaligned.
#pragma once

#include <cstdint>

#include "values/value.h"
#include "vm/code.h"

class CInstance;
class CScript;
class KXObjectBase;
class VMTurns;

// Frame header laid on the VM stack directly below a script call's
// arguments; the callee's stack starts at the header. The link to the
// caller's header is a distance inside the block, so it survives stack
// growth (the whole block moves). What the caller's frame itself shows -
// its arguments, which lie right above its own header, and their count -
// is read from the caller's header (VM_FrameArgs), not saved again.
//
// A call writes only what its return needs; what rare paths read is
// derived: the caller's code object (its name, line table and source text,
// the caller's place in error reports and the call stack) is its code
// buffer's owner, and the try record is there only when its flag says so.
struct VMFrameHeader {
    uint32_t callerPc;    // byte offset of the instruction after the call
    int32_t callerIndex;  // instruction index at callerPc (the return needs no offset look-up)
    int32_t callerFrame;  // caller's header as a distance in bytes above this one; 0 none
    int32_t calleeArgc;   // argument count of this frame
    CInstance* callerSelf;
    CInstance* callerOther;
    VMBuffer* callerCode;  // null in the outermost header laid by VM_Exec
    void* tryRecord;       // set by the object runtime's try hook; read only when its bit is set
    KXObjectBase* callerLocals;
    VMLocalsMode callerLocalsMode;
    // Bits 0-3: the bytes the arguments were moved down to align them
    // (kFrameArgShiftMask); kFrameHasTryRecord: tryRecord is set;
    // kFrameLocalsMoved: the frame's locals, laid in it, moved into a
    // locals object (their room stays below the header). One word,
    // written with the locals mode in one store.
    uint32_t frameBits;
};
inline constexpr uint32_t kFrameArgShiftMask = 15;
inline constexpr uint32_t kFrameHasTryRecord = 16;
inline constexpr uint32_t kFrameLocalsMoved = 32;
// Kept a multiple of 16 so that 16-byte values above it stay as aligned as
// the block; the layout is private to the VM (compiled code never reads it).
inline constexpr int kFrameHeaderSize = (sizeof(VMFrameHeader) + 15) & ~15;
static_assert(sizeof(void*) != 8 || kFrameHeaderSize == 64, "a script call lays four 16-byte units");

struct VMExecContext {
    VMExecContext* inner = nullptr;
    VMExecContext* outer = nullptr;
    uint8_t* stackBlock = nullptr;                     // base address of the VM stack block
    VMLocalsMode localsMode = VMLocalsMode::Borrowed;  // how the running frame holds `locals`
    KXObjectBase* locals = nullptr;
    CInstance* self = nullptr;
    CInstance* other = nullptr;
    KXValue* args = nullptr;  // argument 0 of the outermost frame
    int32_t argc = 0;
    uint8_t* frameHeader = nullptr;  // current VMFrameHeader
    // Current code buffer; the code bytes, length and tables are read
    // through it (CodeBytes() and the rest), so a call and a return switch
    // code with one store.
    VMBuffer* codeBuffer = nullptr;
    int32_t stackSize = 0;
    uint32_t pc = 0;
    int32_t nextIndex = 0;
    int32_t frameCount = 0;
    uint32_t currentPc = 0;
    uint8_t* sp = nullptr;  // stack pointer saved before reports
    // A report stopped this run's code where it stood (see
    // VM_ReleaseStoppedRun): what its frames hold is released when it ends.
    bool stopped = false;
    bool blockFromPool = true;
    // A native loop's turns of this context's code (VMRepeatedRun::RunTurns):
    // the outermost code's return hands its result to them and, when they
    // give more arguments, starts the code again. Null for any other run.
    VMTurns* turns = nullptr;

    const uint8_t* CodeBytes() const { return codeBuffer ? codeBuffer->code : nullptr; }
    uint32_t CodeLength() const { return codeBuffer ? static_cast<uint32_t>(codeBuffer->size) : 0; }
    const int32_t* Offsets() const { return codeBuffer ? codeBuffer->offsets : nullptr; }
    VMHandler* Handlers() const { return codeBuffer ? codeBuffer->handlers : nullptr; }
    // Current code object (the code buffer's owner): its name, line table
    // and source text are the place reports and the call stack give.
    CCode* Code() const { return codeBuffer ? codeBuffer->owner : nullptr; }
    const char* Name() const { return Code() ? Code()->name : nullptr; }
    VMBuffer* LineTable() const { return Code() ? Code()->lineTable : nullptr; }
    const char* SourceText() const { return Code() ? Code()->sourceText : nullptr; }
};

// A frame's arguments: they lie right above its header (calleeArgc of them).
inline KXValue* VM_FrameArgs(uint8_t* header) { return reinterpret_cast<KXValue*>(header + kFrameHeaderSize); }
// The try record of a frame (the object runtime's try hook), or null.
inline void* VM_FrameTryRecord(const VMFrameHeader& h) {
    return (h.frameBits & kFrameHasTryRecord) != 0 ? h.tryRecord : nullptr;
}
inline void VM_SetFrameTryRecord(VMFrameHeader& h, void* record) {
    h.tryRecord = record;
    h.frameBits = (h.frameBits & ~kFrameHasTryRecord) | (record != nullptr ? kFrameHasTryRecord : 0);
}
// The header of the frame that called the one at header; null for the
// outermost frame of a context.
inline uint8_t* VM_CallerFrame(uint8_t* header, const VMFrameHeader& h) {
    return h.callerFrame > 0 ? header + h.callerFrame : nullptr;
}

// Current (innermost) context; null when no code runs.
extern VMExecContext* g_CurrentContext;

// The arguments of a context's running frame: what argument0..15,
// argument[i] and argument_count read. They lie right above the frame's
// header, so calls and returns switch them by switching the header alone.
struct VMArguments {
    KXValue* values = nullptr;
    int32_t count = 0;  // never negative
};
inline VMArguments VM_ArgumentsOf(const VMExecContext* ctx) {
    if (ctx == nullptr || ctx->frameHeader == nullptr) return {};
    const int32_t count = reinterpret_cast<const VMFrameHeader*>(ctx->frameHeader)->calleeArgc;
    return {VM_FrameArgs(ctx->frameHeader), count > 0 ? count : 0};
}
// Those of the innermost running code; none when no code runs.
inline VMArguments VM_CurrentArguments() { return VM_ArgumentsOf(g_CurrentContext); }

// Runs code. locals null makes a new locals object; args are copied.
// result may be null. flag is passed on and not read.
void VM_Exec(CCode* code, CInstance* self, CInstance* other, KXValue* result, KXObjectBase* locals, int argc,
             KXValue* args, int flag, KXObjectBase* arguments);

// VM_Exec with no arguments, no locals object given and no Arguments
// object: how every event and creation code runs. Returns true, as
// Code_Execute does (a failing run is reported, never returned), so that
// a caller can end with it.
bool VM_ExecEvent(CCode* code, CInstance* self, CInstance* other, KXValue* result);

// Script calls (compiled code and script_execute). script is the script
// the call names (its name is the trace's), null when it names none.
uint8_t* VM_CallScript(CCode* code, int argc, uint8_t* sp, VMExecContext* ctx, KXObjectBase* locals,
                       KXObjectBase* arguments, const CScript* script);
uint8_t* VM_EnsureStack(uint8_t* sp, VMExecContext* ctx, int32_t need = 1024);
// The run loop resolves the script a call names once and keeps its code
// object while this number stays the same. Whatever can make a script index
// name other code (loading or freeing the script table, compiling a script
// again) calls VM_ScriptTableChanged; freeing any code object does too, so
// a kept code object is never one that is gone.
extern uint32_t g_ScriptTableGeneration;
// (Never 0, which marks a call the run loop has not resolved.)
inline void VM_ScriptTableChanged() {
    if (++g_ScriptTableGeneration == 0) g_ScriptTableGeneration = 1;
}
uint8_t* VM_PopFrame(uint8_t* sp, VMExecContext* ctx);

// Locals object of the current frame, made on first use when the frame put
// it off (VMLocalsMode::Deferred, DeferredInScope) or kept its locals in the
// frame (InFrame, whose values move into the object). Null when the code has
// no locals.
KXObjectBase* VM_MakeDeferredLocals(VMExecContext* ctx);
// The locals object a frame has made (null while it waits with its scope),
// from the locals and mode a context or a frame header holds.
inline KXObjectBase* VM_MadeLocals(KXObjectBase* locals, VMLocalsMode mode) {
    return mode == VMLocalsMode::DeferredInScope || mode == VMLocalsMode::InFrameInScope ? nullptr : locals;
}
inline KXObjectBase* VM_Locals(VMExecContext* ctx) {
    return VM_LocalsObjectPending(ctx->localsMode) ? VM_MakeDeferredLocals(ctx) : ctx->locals;
}
// A script called by the run loop keeps up to this many locals as values in
// its frame, directly below the frame header: nothing is allocated for
// them, and closing the frame releases them.
inline constexpr uint32_t kMaxFrameLocals = 64;
// Those values of the current frame (VMLocalsMode::InFrame, InFrameInScope):
// code->localsCount of them, ending at the frame header.
inline KXValue* VM_FrameLocals(const VMExecContext* ctx, uint32_t count) {
    return reinterpret_cast<KXValue*>(ctx->frameHeader) - count;
}
KXObjectBase* VM_CreateLocals(int slotCount);
// A locals object for a frame that owns it (frees it when it closes). In
// object-model mode it stays out of the collector's object table while only
// its frame can see it: the collector runs between frames, and an object
// held by nothing registered is found by no collection. It joins the table
// when it escapes (VM_LocalsEscape).
KXObjectBase* VM_CreateFrameLocals(int slotCount);
// A function made during a call closes over that call's locals object: from
// now on it outlives the call, is registered, and no frame frees it (the
// collector reclaims it).
void VM_LocalsEscape(KXObjectBase* locals);
bool VM_LocalsEscaped(const KXObjectBase* locals);
// The end of a locals object's call: kept for a later call, or freed; one
// that escaped is left to the collector.
void VM_FreeLocals(KXObjectBase* locals);
// Frees the locals objects kept for later calls (at shut-down, before the
// collector's table is emptied).
void VM_FreeSpareLocals();
// The bound arguments of a function object: the elements of the Array its
// "[[BoundArgs]]" property holds (the element store in the Array's slot 1);
// null with count 0 when it has none.
KXValue* VM_BoundArguments(KXObjectBase* function, int* count);
// The text a native method was called on, when the call handed it the text
// rather than a String object (its this pointer is then null); taking it
// clears it, so whatever the method calls in turn does not see it. Null
// otherwise. In line: every text method called on a text asks it first.
extern const KXValue* g_VMTextThis;
inline const KXValue* VM_TakeTextThis() {
    const KXValue* const text = g_VMTextThis;
    g_VMTextThis = nullptr;
    return text;
}

// Math epsilon of typed comparisons (math_set_epsilon writes it; every run
// starts with the default).
inline constexpr double kMathEpsilonDefault = 0.00001;
extern double g_MathEpsilon;

// VM switches.
extern bool g_VMTrace;            // "-trace": log script entries
extern bool g_VMBadRefsIgnore;    // debug_event "VMBadRefsIgnore"
extern bool g_DebuggerConnected;  // run through the decoding debug loop

// Opcode table: handler of each dispatch index (the debug loop and
// breakpoints dispatch through it).
extern const VMHandler g_OpcodeTable[32];

// The services the interpreter asks of the folders above it: vm/vm_hosts.h.

// Counters for tests and the debugger.
extern uint32_t g_BranchCounter;

// The script-exception record. The object runtime's throw fills it (after
// unwinding the frames of inner contexts); both loops check it after every
// instruction. The catching context continues at catchPc with its stack cut
// back to catchSp (what lies above is released and with-records there are
// left) and the exception value pushed at catchSp - 16; with restoresSelf,
// self and other become catchSelf and catchOther, those of the try block.
struct ScriptExceptionRecord {
    bool pending = false;
    bool restoresSelf = false;
    VMExecContext* catchContext = nullptr;
    uint8_t* catchSp = nullptr;
    uint32_t catchPc = 0;
    CInstance* catchSelf = nullptr;
    CInstance* catchOther = nullptr;
    KXValue value{};
};
extern ScriptExceptionRecord g_ScriptException;
