// Script exceptions: try records kept per call frame, throwing a value,
// finding its handler across script calls and nested interpreter runs, the
// ends of catch and finally blocks, and the report of an exception that no
// handler takes.
//
// A throw keeps the value as the pending exception and sets the pending flag
// until a catch block finishes. The interpreter's exception record (vm.h)
// carries the unwinding: while it is set, every run loop but the handling
// context's returns at once, and the handling context resumes at the handler
// with the value pushed.
//
// Main thread only.
#pragma once

#include <cstdint>

#include "values/value.h"
#include "vm/builtin_registry.h"

class CInstance;

// One try block of a call frame: catch and finally offsets in bytes of the
// code, -1 when absent. Records of a frame form a list, newest first.
//
// The rest is where the frame stood when the try block began, which is
// where its catch and finally blocks go on: the stack position (a distance
// below the frame header, so that it survives the stack's growth; -1 when
// it is not known) and the self and other then in force. A throw out of
// with-blocks opened inside the try block leaves them, as their popenv
// would; with-blocks around the try block stay open.
struct JSTryRecord {
    JSTryRecord* next;
    int32_t catchOffset;
    int32_t finallyOffset;
    int32_t stackDepth;
    CInstance* self;
    CInstance* other;
};

// The operator built-ins of exceptions ("@@try_hook@@", "@@try_unhook@@",
// "@@throw@@", "@@finish_catch@@", "@@finish_finally@@").
BUILTIN_FUNCTION(JS_TryHook);
BUILTIN_FUNCTION(JS_TryUnhook);
BUILTIN_FUNCTION(JS_Throw);
BUILTIN_FUNCTION(JS_FinishCatch);
BUILTIN_FUNCTION(JS_FinishFinally);
// Throws TypeError "NoMessage" whatever it is given (the getter and setter
// of a bound function's "caller" and "arguments").
BUILTIN_FUNCTION(JS_ThrowerHandler);

// Makes value the pending exception and dispatches it.
void JS_ThrowValue(const KXValue* value);
// Finds the handler of the pending exception or reports it.
void JS_DispatchException();
// Whether a found handler has not yet resumed: callers of script code return
// at once while it is set.
bool JS_IsUnwinding();
// The pending exception and its flag (set by a throw, cleared by a catch).
bool JS_ExceptionPending();
const KXValue* JS_PendingException();
// Frees a frame's list of try records (the interpreter's frame end).
void JS_FreeTryRecords(void* records);
// Drops the pending exception (game end).
void JS_ResetExceptions();
