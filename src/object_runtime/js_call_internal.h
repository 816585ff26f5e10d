// Pieces the call files of the object runtime share (this folder only).
#pragma once

#include <cstdint>

#include "values/object_base.h"
#include "values/variables.h"

// The own value of a name, null when absent; never adds a cell.
inline KXValue* JS_OwnCell(KXObjectBase* object, const char* name) {
    int32_t slot = Variable_Find(object, name);
    if (slot < 0) return nullptr;
    KXValue* cell = (object->m_slots && slot < object->m_capacity) ? &object->m_slots[slot] : object->FindCell(slot);
    return (cell && KXValue_Kind(cell) != VALUE_UNSET) ? cell : nullptr;
}

// [[GetOwnProperty]] of Arguments objects: an index below the element
// count reads the element; anything else is an ordinary own property.
void JS_ArgumentsGetOwnProperty(KXObjectBase* object, KXValue* out, const char* name);
