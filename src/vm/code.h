// Code objects and code buffers.
//
// Every piece of compiled game code (object events, scripts, time-line
// moments, room and instance creation code, global initialisation) is one
// CCode. A CCode wraps one entry of the CODE chunk: its name, its bytecode in
// a VMBuffer, its line table and source text when the debug symbols were
// loaded, and the counts and flags the interpreter needs.
//
// CODE chunk entry, bytecode version 15 and later (little-endian):
//
//   +0  u32  name: offset of the name text from the start of the game data
//   +4  u32  length of the bytecode in bytes
//   +8  u16  locals count
//   +10 u16  argument count (bits 0-12), code flags (bits 13-15)
//   +12 i32  offset of the bytecode block, relative to this field's address
//   +16 u32  start offset of this entry inside the bytecode block
//
// Before version 15 an entry is {u32 name, u32 length} and the bytecode
// follows at +8; the flags still come from the u16 at +10.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "vm/locals_mode.h"

struct KXValue;
struct RefCountedString;
struct BuiltinFunction;
struct BuiltinDirectAccess;
class CInstance;
class CScriptRef;
class CCode;
class VMBuffer;
struct VMExecContext;

// Instruction handler: (instruction word, stack pointer, operand pointer,
// execution context) -> new stack pointer. operand addresses the word after
// the instruction. On entry ctx->pc is already past the instruction and its
// operand and ctx->currentPc holds the instruction's own offset.
using VMHandler = uint8_t* (*)(uint32_t word, uint8_t* sp, const uint32_t* operand, VMExecContext* ctx);

// What a built-in call site learned of its record when it found it (one
// byte: it fills the fused entry's spare byte).
struct BuiltinSiteFacts {
    // The call passes at least the arguments the built-in is registered
    // with, so the handler may read every one it declares where they lie.
    bool argumentsEnough : 1 = false;
    // The built-in keeps to its own data (BuiltinReach::OwnDataOnly).
    bool ownDataOnly : 1 = false;
};
static_assert(sizeof(BuiltinSiteFacts) == 1);

// What a script call site keeps of its callee to open the callee's frame
// itself (see VMFusedOperands::calleeBuffer), in the place of the entry's
// real constant, which a call has none of.
struct ScriptCallFacts {
    VMLocalsMode localsMode;  // the callee frame's: Borrowed, Deferred or InFrame
    // Object-model mode makes the callee's locals object at once (the loop
    // leaves such a call to the handler).
    bool localsNow;
    // The callee's leading argument-to-local copies name every local laid
    // in the frame, so the frame needs no unset fill before them.
    bool copiesNameAll;
};
static_assert(sizeof(ScriptCallFacts) <= sizeof(double));

// Operands of a fused sequence (see the run loop), decoded once so that the
// loop reads them in place of the sequence's raw words; a read of argument0
// .. argument15 keeps its argument number here too.
//
// The words first .. hint hold what each op's decoder puts there, and mean
// something else for each family of ops: they are read and written only
// through the names in vm/fused_fields.h, which say which.
struct VMFusedOperands {
    uint32_t first = 0, second = 0, third = 0, bytes = 0, target = 0;
    int32_t targetIndex = 0;
    uint8_t cmp = 0;
    bool subtract = false, branchTrue = false, forward = false;
    uint32_t hint = 0;
    union {
        double k = 0.0;        // a number constant (fused_fields.h)
        ScriptCallFacts call;  // a script call (see calleeBuffer)
        uint64_t epoch64;      // a text's method call (MethodPrototypeEpoch)
    };
    // A script call's code buffer as last resolved, valid while the script
    // table's generation (g_ScriptTableGeneration) equals `generation`; a
    // call the run loop leaves to its handler keeps no generation, so it
    // is looked at again each time it runs. A call's entry also keeps what
    // opening the callee's frame needs (`call`, and the Callee* words).
    // A constant key access (never a call) keeps in `key` the instance-
    // variable slot its key names and that slot's hash in a variable hash
    // (together VariableHash::KeyHashWord), valid while the name tables'
    // epoch (KeyEpoch) holds.
    // A call of a built-in keeps its record as last found, valid while the
    // registry's generation (g_BuiltinTableGeneration) equals `generation`,
    // and what the call read of it then in `builtinSite`.
    // A built-in variable of the running instance read or written in
    // place (kFastPushSelfBuiltin / kFastPopSelfBuiltin) keeps its field
    // and write kind in `direct`.
    union {
        VMBuffer* calleeBuffer = nullptr;
        const BuiltinFunction* builtin;
        struct {
            int32_t slot;
            uint32_t hash;
        } key;
        const BuiltinDirectAccess* direct;
        // A text's method call (kFuseObjvalTextCall, kFuseConstKeyTextCall):
        // the native method found where MethodCellHint names, while
        // `generation` equals the name tables' epoch (and, checked in full,
        // while MethodPrototypeEpoch holds).
        CScriptRef* textMethod;
        // A mod by a constant: its prepared divisor's multiplier
        // (ModDivisor).
        uint64_t modMagic;
        // A loop's step and jump that decides the test it lands on: where
        // the loop goes on when that test does not jump (fused_fields.h).
        struct {
            uint32_t pc;
            int32_t index;
        } loopOn;
    };
    uint32_t generation = 0;
    // A loop body (a store of a local's value into an element, or the
    // arithmetic of two locals into a third) that a loop's step and test
    // directly after it close: the test jumps back to the body and reads
    // the local the step writes (for (...; i -= 1) a[i] = v).
    bool loopsBack = false;
    // A script call whose callee has one local, which its code starts by
    // setting from argument `copiedArgument` (var n = argument0): the call
    // makes that copy with no look at the callee's own entries.
    bool copiesOneArgument = false;
    uint8_t copiedArgument = 0;
    BuiltinSiteFacts builtinSite;
    union {
        // A string constant's record as last found, valid while the
        // constants' generation (vmstr::ConstantsGeneration) equals
        // `generation`.
        RefCountedString* constant = nullptr;
        // A loop's step and jump: the constant its test compares against.
        double limit;
    };
};
// One entry to a cache line: the run loop reads an instruction's entry at
// every step.
static_assert(sizeof(void*) != 8 || sizeof(VMFusedOperands) == 64, "a fused entry fills a cache line");

// What the stack analysis worked out for a buffer's instructions (the
// items at each, the stacks its landings find), kept once a landing or a
// stop first needs it (vm/stack_check.cpp).
struct VMStackFacts;
struct VMStackFactsDelete {
    void operator()(VMStackFacts* facts) const;
};

// How a buffer's instructions are decoded to run. Every mode must give the
// same results: the test switches play games (and the interpreter's fuzz
// target runs code) each way and compare.
enum class VMDecodeMode : uint8_t {
    Fast,          // the run loop's fast cases and fused sequences where they apply
    HandlersOnly,  // every instruction through its handler
    Checked,       // every instruction through the checked handler (vm/stack_check.h)
};
// The mode Predecode uses: Checked when DRAVIK_CHECKED_ONLY is set (and not
// "0"), else HandlersOnly when DRAVIK_HANDLERS_ONLY is, else Fast. Read once:
// the choice holds for the whole run.
VMDecodeMode VM_DefaultDecodeMode();

// The bytes of one body of code and the tables decoding made of them, one
// for every buffer over the body (code.cpp).
struct VMSharedBody;

// Bytecode of one code object plus the tables that pre-decoding builds.
//
// The functions of one script library are entries into one body of code,
// each with its own start: their buffers share the body's bytes and its
// decoded tables (decoded once, by whichever of them runs first), and each
// keeps what is its own (its start, its counts, its code object). One copy
// of the bytes also means a breakpoint set in the body stops every function
// that runs over it.
class VMBuffer {
  public:
    // Wraps code bytes. When ownsCode is true the buffer keeps a private copy
    // of the bytes (made here); otherwise the bytes live in the game data and
    // must outlive the buffer.
    VMBuffer(const uint8_t* code, int32_t size, int32_t localsCount, int32_t argCount, bool ownsCode = false);
    // A buffer over the body another buffer reads (`body` from SharedBody()).
    VMBuffer(std::shared_ptr<VMSharedBody> body, int32_t localsCount, int32_t argCount);
    virtual ~VMBuffer();
    VMBuffer(const VMBuffer&) = delete;
    VMBuffer& operator=(const VMBuffer&) = delete;

    // Builds the handler and offset tables once; later calls do nothing
    // (inline: every script call asks).
    void Predecode() {
        if (handlers == nullptr) Decode(VM_DefaultDecodeMode());
    }
    // The same in a mode of the caller's choice (a body keeps the mode of
    // its first decoding, whichever buffer over it asked).
    void PredecodeAs(VMDecodeMode mode) {
        if (handlers == nullptr) Decode(mode);
    }

    int32_t size = 0;
    int32_t localsCount = 0;
    int32_t argCount = 0;           // raw u16 including the flag bits
    uint8_t* code = nullptr;        // instruction words (may be unaligned)
    VMHandler* handlers = nullptr;  // one per instruction plus one spare
    int32_t* offsets = nullptr;     // size/4 + 1 entries: word -> instruction index
    int32_t instructionCount = 0;
    // Per instruction, the plain case the run loop does itself (VMFastOp in
    // vm_internal.h); derived from the handler chosen for it, 0 when the
    // handler always runs.
    uint8_t* fastOps = nullptr;
    // Per instruction, the decoded operands of the fused sequence it starts
    // or the argument it reads (only those entries are filled); null when
    // the code has neither.
    VMFusedOperands* fused = nullptr;
    // Deepest VM stack use of this code in bytes from its frame header
    // (computed by Predecode; calls grow the stack before entering by it).
    int32_t maxStackDepth = 0;
    // Where the code object starts; the stack analysis follows the code
    // from the start of every buffer over the body (set before the first
    // Predecode).
    uint32_t entryOffset = 0;
    // The code object whose bytecode this is (set by CCode; null for a
    // buffer made on its own). A running frame's code is its buffer's
    // owner, so calls and returns switch both with one store.
    CCode* owner = nullptr;
    // Set by Predecode when the stack analysis (vm/stack_check.h) cannot
    // show that the code never pops below its frame: every instruction then
    // runs through the checked handler. One for the whole body (its
    // handlers are one), set on every buffer over it by SetStackState.
    bool stackChecked = false;
    // Per instruction of code that is not checked: whether a script
    // exception may land there (the analysis saw it with no more than the
    // exception value on the stack).
    std::vector<bool> landable;
    // The stack analysis's picture of this code for releasing the items of
    // a frame an exception or a stop gives up: made on the first such
    // release and kept for every later one (a loop that throws and catches
    // would otherwise analyse the code again at every throw). The code's
    // instructions never change once decoded (a breakpoint stands for the
    // word it saved), so it goes only with the buffer, or when the code
    // turns to the checked handlers, which keep their own items.
    mutable std::unique_ptr<VMStackFacts, VMStackFactsDelete> stackFacts;

    // Code read from the game data is copied before the loader has patched
    // its variable and function operands (those chunks come later in the
    // file). Predecode copies the bytes again from here, which by then hold
    // the ids; the game data outlives every code object made from it.
    void SetLiveSource(const uint8_t* source);

    // The body this buffer reads, for another buffer over it.
    const std::shared_ptr<VMSharedBody>& SharedBody() const { return body_; }
    // Every buffer over this one's body, itself among them.
    const std::vector<VMBuffer*>& Sharers() const;
    // Whether the body runs on the checked handlers, and where an exception
    // may land in it: set on every buffer over the body that has taken its
    // tables, and kept for those that take them later.
    void SetStackState(bool checked, const std::vector<bool>& landableAt);

  private:
    void Decode(VMDecodeMode mode);

    std::shared_ptr<VMSharedBody> body_;
};

// Code flags (top 3 bits of the entry's argument word).
enum CodeFlags : uint32_t {
    kCodeFlagArgumentsObject = 1,  // a function-value call builds an arguments object
    kCodeFlagKeepLocals = 2,       // locals object survives a function-value call
    kCodeFlagNoLocals = 4,         // the code has no locals object of its own
};

// What a call through a function value needs of the code it enters, worked
// out on its first such call and kept while the script table's generation
// (g_ScriptTableGeneration) equals `generation` (0: not worked out): a
// changed generation means the code may have been decoded again.
struct VMValueCallEntry {
    uint32_t generation = 0;
    uint32_t startPc = 0;    // where the callee starts
    int32_t startIndex = 0;  // its instruction index
    int32_t need = 0;        // stack room the call needs below its arguments
    int32_t floor = 0;       // room a backward jump inside the callee needs above the block's base
    // Calls with fewer arguments are the handler's (it pads them up to
    // "length"); above any argument count when the run loop never opens the
    // frame itself (no code to run, no locals object of its own, checked
    // handlers, tracing). Indexed by the way the loop opens the frame: [0]
    // with its locals object left until first use, [1] with it made at once
    // (code that keeps it or reads its Arguments object); the other way's
    // entry is above any count, so one compare tells both.
    uint32_t minArgc[2] = {0, 0};
    // Locals laid in the frame below its header by a call that leaves its
    // locals object until first use (VMLocalsMode::InFrameInScope; 0: none).
    uint32_t frameLocals = 0;
    bool keepLocals = false;       // the locals object outlives the call
    bool argumentsObject = false;  // the code reads its Arguments object
};

// What running a code object does.
enum class CodeKind : int32_t {
    Run = 1,          // runs its bytecode (or its native entry)
    RunFlagged = 2,   // the same, made with the constructor's flag set
    StoredValue = 3,  // gives its stored value and runs nothing (never made by the engine)
};

class CCode {
  public:
    // Builds the code object of CODE entry `index` from the chunk view set
    // with Code_SetChunk (see below). kind is RunFlagged when flag is true,
    // else Run.
    // Links the object into the global code list when index >= 0.
    CCode(int index, bool flag);
    // Builds a code object over code bytes that the caller gives directly
    // (tests, benchmarks, code made at run time). The bytes are copied.
    CCode(const char* name, const uint8_t* code, int32_t size, uint32_t localsCount = 0, uint32_t argCount = 0,
          uint32_t flags = 0, uint32_t startOffset = 0);
    virtual ~CCode();
    CCode(const CCode&) = delete;
    CCode& operator=(const CCode&) = delete;

    CCode* next = nullptr;
    CodeKind kind = CodeKind::Run;
    const char* sourceText = "";
    // Stored value returned for CodeKind::StoredValue. Kept as raw
    // 16 bytes so this header needs no value types; real 0 by default.
    alignas(8) uint8_t storedValue[16] = {};
    // Native entry: when set, running the code calls it with (self, other)
    // instead of interpreting the bytecode.
    void (*nativeEntry)(CInstance* self, CInstance* other) = nullptr;
    std::unique_ptr<VMBuffer> codeBuffer;
    VMBuffer* lineTable = nullptr;  // the debug symbols' line table, if any
    const char* name = nullptr;
    int32_t index = -1;
    uint32_t startOffset = 0;
    uint32_t localsCount = 0;
    uint32_t argCount = 0;
    uint32_t codeFlags = 0;
    VMValueCallEntry valueCall;

    // Running it runs its bytecode or native entry (not a stored value).
    bool Runs() const { return kind == CodeKind::Run || kind == CodeKind::RunFlagged; }

  private:
    bool linked_ = false;
    std::unique_ptr<char[]> ownedName_;
    std::unique_ptr<VMBuffer> ownedLineTable_;  // the one made from the loaded symbols
};

// ---- The CODE chunk view, filled by the data-file loader ---------------
// The loader hands over the whole game data image and the file offsets of
// the CODE entries; CCode(index, flag) reads entries from it with every
// offset checked against the image.
struct CodeChunkView {
    const uint8_t* image = nullptr;  // start of the game data
    size_t imageSize = 0;
    const uint32_t* entryOffsets = nullptr;  // file offset of each entry
    int32_t entryCount = 0;
    bool version15 = true;  // bytecode version >= 15
    // Debug symbols (optional): per entry the source text and line table
    // (u32 count, then count words), or null.
    const char* const* sourceTexts = nullptr;
    const uint32_t* const* lineTables = nullptr;
};
void Code_SetChunk(const CodeChunkView& view);
const CodeChunkView& Code_GetChunk();

// ---- Global code list and code table -----------------------------------
CCode* Code_ListHead();
int32_t Code_ListCount();

// Appends a new code object for index to the code table; returns its slot,
// 0 when the table cannot be grown.
int CodeTable_Add(int index, bool flag);
CCode* CodeTable_Get(int slot);
void CodeTable_Clear();

// "-oldexec": while on, Code_Execute runs nothing and reports success.
void Code_SetOldExec(bool on);

// Run wrappers (through Code_Execute).
bool Code_ExecuteReportErrors(CInstance* self, CInstance* other, CCode* code, KXValue* result, int flag);
// A script run by index: its arguments are args (argc of them, copied).
bool Code_ExecuteScript(CInstance* self, CInstance* other, CCode* code, KXValue* result, int flag, KXValue* args,
                        int argc);
