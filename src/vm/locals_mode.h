// How a running frame holds its locals: the mode a context keeps for its
// current frame and a frame header keeps for its caller's.
#pragma once

#include <cstdint>

// Four bytes wide: a frame header stores its caller's mode next to its frame
// bits, and the two go out in one store.
enum class VMLocalsMode : int32_t {
    // The frame made its locals object and frees it when it closes.
    Owned = 0,
    // The locals object is the caller's (or the code has no locals).
    Borrowed = 1,
    // Made on first use (VM_Locals), then owned.
    Deferred = 2,
    // The locals are values laid in the frame itself (VM_FrameLocals),
    // moved into an owned object the first time anything asks for one
    // (VM_Locals).
    InFrame = 3,
    // Object-model mode: the frame's own locals object is not made yet and
    // `locals` holds the scope it will have as parent (null for none); made
    // on first use (VM_Locals) with no Arguments object, then owned.
    DeferredInScope = 4,
    // Object-model mode, a call through a function value: the locals are
    // values laid in the frame (VM_FrameLocals), slot 0 its absent
    // Arguments object, and `locals` holds the scope the locals object
    // will have as parent (null for none). They hold no counted value (no
    // string or array: those make the object first), so closing the frame
    // releases nothing; the object is made, and the values moved into it,
    // the first time anything asks for it (VM_Locals): a handler, a scope
    // read, a closure made in the call.
    InFrameInScope = 5,
};

// The frame's locals are values laid in it (InFrame, InFrameInScope).
constexpr bool VM_LocalsInFrame(VMLocalsMode mode) {
    return mode == VMLocalsMode::InFrame || mode == VMLocalsMode::InFrameInScope;
}

// The frame's locals object is still to be made (Deferred, InFrame,
// DeferredInScope, InFrameInScope): `locals` is not it, and VM_Locals
// makes it.
constexpr bool VM_LocalsObjectPending(VMLocalsMode mode) { return mode >= VMLocalsMode::Deferred; }
