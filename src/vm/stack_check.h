// Stack-depth safety of code objects.
//
// A code object runs in a frame: its stack starts empty at the frame's base,
// with the caller's items, the frame header and the arguments above it. Code
// that pops more than it pushed would read, release and overwrite those. The
// handlers do not test for it: instead every code buffer is analysed once,
// when it is pre-decoded. Each instruction's need (bytes it reads off the
// stack) and effect are followed along every path from the code's entry;
// code that provably never reads below its frame runs on the fast tables.
// Numbers the code pushed are followed through copies, moves and
// conversions, so a stack selector is known where it is read; one that is
// only known when the code runs (an instance id read from a variable) is
// checked by its own instruction (VM_DoSelectorChecked).
// Code the analysis cannot vouch for (a join of different depths, an effect
// that depends on other run-time values, a pop below the frame) runs every
// instruction through VM_DoChecked, which tests the instruction's need
// against the frame before its handler runs and reports an underflow as a
// run-time error ("VM stack underflow") instead. Both follow the types of
// the items too: an instruction that would read an item as a type it was
// not pushed as (four integers taken for a value, a number for a string)
// makes the code checked, and the checked handler refuses it ("VM stack
// type mismatch"). A frame's end gives its stack up without releasing what
// is left there: code that returns, exits or runs off its end with a string
// or a value under what it hands on is checked too, and the checked handler
// (or, for an exit or a run off the end, VM_ReleaseFrameEnd) releases those
// items before a called script's frame closes.
#pragma once

#include <cstdint>
#include <vector>

#include "values/value.h"

class KXObjectBase;
class VMBuffer;
struct VMExecContext;

// Analyses buffer (decoded: starts holds each instruction's byte offset and,
// last, the code's size) and sets buffer.stackChecked and buffer.landable.
// Checked code gets the checked handler tables (VM_UseCheckedHandlers).
void VM_AnalyseStack(VMBuffer& buffer, const std::vector<int32_t>& starts);

// Makes every instruction of a decoded buffer run through VM_DoChecked: no
// fast cases, no fused sequences.
void VM_UseCheckedHandlers(VMBuffer& buffer);

// The handler of a push or pop in vouched code whose stack selector the
// analysis could not know (an instance id read from a variable): it was
// followed as a selector without object operands, which is what this checks
// before the plain handler runs. An object or key selector met here sends
// the code on through the checked handlers from this instruction, or is
// refused ("VM stack type mismatch") when its operands are not there.
uint8_t* VM_DoSelectorChecked(uint32_t word, uint8_t* sp, const uint32_t* operand, VMExecContext* ctx);

// The handler the debug loop and a breakpoint run for the instruction word
// at pc of ctx's code: the opcode's, or VM_DoSelectorChecked where the
// pre-decoder put it.
using VMHandlerFn = uint8_t* (*)(uint32_t, uint8_t*, const uint32_t*, VMExecContext*);
VMHandlerFn VM_VouchedHandlerAt(const VMExecContext* ctx, uint32_t pc, uint32_t word);

// The checked handler: the instruction's stack need against the frame, then
// the instruction's own handler (by its opcode, as the debug loop does).
uint8_t* VM_DoChecked(uint32_t word, uint8_t* sp, const uint32_t* operand, VMExecContext* ctx);

// Whether the top 16 bytes of a run's stack, at its end, are a value (the
// run's result): code that ends with other items on top hands none on.
bool VM_ResultOnTop(VMExecContext* ctx, const uint8_t* sp);

// A script exception is about to land at ctx->pc of the current code with
// one value on the frame's empty stack (sp: the run loop's stack pointer as
// the exception left it; null: nothing to release). What the landing gives
// up is released first: the items of the frames the exception closed in
// this run and the catching frame's own items, by the types known where
// each stood (VM_CatchIn). Code that was not analysed for a landing there
// is then switched to the checked handlers.
void VM_CheckLanding(VMExecContext* ctx, uint8_t* sp = nullptr);

// A called script's frame ends by exit or by running off its end: nothing it
// leaves on its stack is handed on (the caller gets real 0), so what is
// there is released first, by the items followed for checked code; vouched
// code has at most a value on top there. Cost only at such an end.
void VM_ReleaseFrameEnd(VMExecContext* ctx, uint8_t* sp);

// Code stopped by a report (VMExecContext::stopped) ends where it stands:
// once its run loop has returned, every frame of the run is closed, innermost
// first, as a return closes it, and what each frame's stack holds from its
// stack pointer (sp for the innermost frame) down is released by the item
// types known there: the analysis's at the frame's instruction for vouched
// code, the items followed as it ran for checked code. With-records are
// dropped. Items whose types cannot be known (the stopped instruction's own
// operands or result, a frame whose stack does not fit what is known of it)
// are left as they are: never released twice, at worst not released.
void VM_ReleaseStoppedRun(VMExecContext* ctx, uint8_t* sp);

// A script exception on its way out: closes the current frame of ctx as a
// return closes it and keeps what the frame's items need for their release:
// at the landing when ctx catches it (VM_CheckLanding), else once ctx's run
// loop has ended (VM_ReleaseUnwoundRun).
void VM_UnwindFrame(VMExecContext* ctx);
// The dispatch chose ctx's current frame to catch in: where it stands, before
// its place moves to the handler.
void VM_CatchIn(const VMExecContext* ctx);
// The end of a run a script exception unwound past (sp: the run loop's last
// stack pointer): the items of the frames the exception closed are released,
// and the frames it left open are closed as a stopped run's.
void VM_ReleaseUnwoundRun(VMExecContext* ctx, uint8_t* sp);

// The end of a run whose code left more than its result on its stack (sp:
// the run loop's last stack pointer; a result handed on is already out):
// what is left is released.
void VM_ReleaseLeftOver(VMExecContext* ctx, uint8_t* sp);

// What running code holds, for a collection made while it runs: the
// objects of its frames (locals, self, other, those with-records saved)
// and the values of their stacks and arguments (copies that own nothing).
struct VMRunningRoots {
    std::vector<KXObjectBase*> objects;
    std::vector<KXValue> values;
};
// Gathers everything the frames of ctx hold, innermost first: the current
// one stands at a branch whose operand is taken (sp: its stack after that),
// each caller at the call that opened the frame above it. Then the same for
// every run under ctx, each standing at the call of the native code that
// started the run above it, which must hold nothing of its own
// (VMNativeHoldsRooted). False (out then holds a part only) when any of
// that is not known exactly: native code that does not vouch, checked
// code, a place the analysis did not reach, a stack that does not fit what
// it knows, or a word it cannot place. A collection then must wait.
bool VM_GatherRunningRoots(const VMExecContext* ctx, const uint8_t* sp, VMRunningRoots& out);
