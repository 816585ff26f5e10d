// Script objects and arrays the client names by the handles it received in
// values (commands 8 and 12). A handle is only an address: it is resolved
// through a table that knows what is alive (the collector's object table,
// the arrays the debugger handed out), and a handle that names nothing alive
// is answered as a null one, never by reading the memory it points to.
#include "debug/debug_internal.h"

#include "object_runtime/js_enumerate.h"
#include "object_runtime/js_object.h"
#include "values/array_watch.h"
#include "values/object_base.h"
#include "values/value.h"

#include <algorithm>

KXObjectBase* Debug_ResolveObject(uint64_t handle) {
    if (handle == 0) return nullptr;
    const GCObjectTableState& table = GCObjectTable;
    for (int32_t i = 0; i < table.capacity; ++i) {
        KXObjectBase* object = table.entries[i];
        if (object != nullptr && static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object)) == handle) return object;
    }
    return nullptr;
}

void Debug_WriteObjectProperties(DebugWriter& out, KXObjectBase* object, bool wanted) {
    const size_t countAt = out.Size();
    out.U32(0);
    if (!wanted || object == nullptr) return;
    PropertyIterator it;
    PropertyIterator_InitWithFlags(&it, object, 0);
    it.walkPrototypes = true;
    it.includeInternalNames = true;
    uint32_t n = 0;
    KXValue name;
    KXValue_SetUnset(&name);
    while (PropertyIterator_Next(&it, &name)) {
        const char* text = KXValue_GetString(&name);
        KXValue value;
        KXValue_SetUnset(&value);
        JS_GetOwnProperty(object, &value, text ? text : "");
        if (KXValue_Kind(&value) == VALUE_UNSET) KXValue_SetUndefined(&value);
        out.String(text);
        Debug_WriteValue(out, &value);
        KXValue_Free(&name);
        ++n;
    }
    out.PatchU32(countAt, n);
}

void Debug_ReadScriptObjects(DebugReader& q, DebugWriter& r) {
    Debug_AnswerItems(q.U32(), q, r, [&] {
        const uint64_t handle = q.U64();
        if (!q.Ok()) return false;
        r.U64(handle);
        KXObjectBase* object = Debug_ResolveObject(handle);
        if (object) {
            r.U32(1);
            Debug_WriteObjectProperties(r, object, true);
        } else {
            r.U32(0);
        }
        return true;
    });
}

void Debug_ReadArrays(DebugReader& q, DebugWriter& r) {
    Debug_AnswerItems(q.U32(), q, r, [&] {
        const uint64_t handle = q.U64();
        int32_t start = q.S32();
        if (!q.Ok()) return false;
        r.U64(handle);
        // The array stays alive while its rows are written: frees take the
        // same lock.
        const ArrayWatch_Lock lock;
        const RefCountedArray* array = ArrayWatch_Resolve(handle);
        const int32_t rows = array && array->pArray ? std::max(array->length, 0) : 0;
        r.U32(static_cast<uint32_t>(rows));
        int32_t count;
        if (start >= 0) {
            count = std::clamp(rows - start, 0, 10);
        } else {
            start = 0;
            count = rows <= 10 ? rows : 0;
        }
        r.U32(static_cast<uint32_t>(start));
        r.U32(static_cast<uint32_t>(count));
        for (int32_t row = start; row < start + count; ++row) {
            const RefCountedArrayRow& line = array->pArray[row];
            const int32_t length = line.pArray ? std::max(line.length, 0) : 0;
            r.U32(static_cast<uint32_t>(length));
            for (int32_t c = 0; c < length; ++c) Debug_WriteValue(r, &line.pArray[c]);
        }
        return true;
    });
}
