// The collector's state that objects consult. No collection runs while a
// game plays: every object lives until shut-down frees the object table, so
// the write barrier and the new-object note have nothing to record, and the
// mark number stays 0.
#include "values/object_base.h"

uint32_t g_GCMarkNumber = 0;

void GC_WriteBarrier(KXObjectBase*, KXObjectBase*) {}
void GC_NoteNewObject(KXObjectBase*) {}
