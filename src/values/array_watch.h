// Arrays whose addresses have left the process (the debugger sends them to
// its client as handles, and the client sends them back). A freed array
// leaves the set, so a handle that comes back is resolved only while its
// array lives, and never by reading freed memory.
//
// Arrays are freed under the memory manager's lock (possibly by the
// collector thread); the set is guarded by the same lock, and a caller that
// reads a resolved array holds it for as long as it reads (ArrayWatch_Lock).
#pragma once

#include "values/value.h"

// Notes an array handed out; null is ignored.
void ArrayWatch_Add(const RefCountedArray* array);
// The live array a handle names, or null when the handle names none that
// was handed out or it has been freed since. Call with the lock held.
RefCountedArray* ArrayWatch_Resolve(uint64_t handle);
// Forgets every handle (a new client starts afresh).
void ArrayWatch_Clear();
// Called for every array freed; cheap while nothing was handed out.
void ArrayWatch_NoteFreed(const RefCountedArray* array);

// The memory manager's lock for the lifetime of the object.
class ArrayWatch_Lock {
  public:
    ArrayWatch_Lock();
    ~ArrayWatch_Lock();
    ArrayWatch_Lock(const ArrayWatch_Lock&) = delete;
    ArrayWatch_Lock& operator=(const ArrayWatch_Lock&) = delete;
};
