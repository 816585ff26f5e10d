// The least of the collector that objects need until the collector itself
// is built: the mark number, and a write barrier and new-object hook that do
// nothing (without the collector every object lives until shut-down).
#include "values/object_base.h"

uint32_t g_GCMarkNumber = 0;

__attribute__((weak)) void GC_WriteBarrier(KXObjectBase*, KXObjectBase*) {}
__attribute__((weak)) void GC_NoteNewObject(KXObjectBase*) {}
