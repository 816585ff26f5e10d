// Pieces the standard-object files of this folder share: the this object
// of a method, object results, method installation and root-stack scopes.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>

#include "object_runtime/js_exception.h"
#include "object_runtime/js_function.h"
#include "object_runtime/js_object.h"
#include "values/object_base.h"
#include "values/value.h"
#include "vm/builtin_registry.h"

namespace jslib {

// The this object of a built-in handler (null when the call had none).
inline KXObjectBase* ThisObject(CInstance* self) { return reinterpret_cast<KXObjectBase*>(self); }

// result := an object value holding object (null allowed).
inline void SetResultObject(KXValue* result, KXObjectBase* object) {
    KXValue_Free(result);
    KXValue_SetObjectRaw(result, object);
}

// A value that releases what it holds at the end of its scope.
struct OwnedValue {
    KXValue v;
    OwnedValue() { KXValue_SetUndefined(&v); }
    ~OwnedValue() { KXValue_Free(&v); }
    OwnedValue(const OwnedValue&) = delete;
    OwnedValue& operator=(const OwnedValue&) = delete;
    KXValue* get() { return &v; }
    uint32_t kind() const { return KXValue_Kind(&v); }
};

// Stores an object into internal slot `slot` of owner with the attributes.
inline void StoreObjectSlot(KXObjectBase* owner, int32_t slot, KXObjectBase* stored, uint32_t flags) {
    KXValue* cell = owner->SlotValue(slot);
    if (!cell) return;
    KXValue_Free(cell);
    KXValue_SetObjectRaw(cell, stored);
    cell->flags = flags;
    GC_WriteBarrier(owner, stored);
}

// A constructor around handler with its "length" and construct hook: slot
// 0 (its "prototype") holds prototype with slotFlags, and the prototype's
// "constructor" is the constructor with constructorFlags.
inline CScriptRef* MakeConstructor(BuiltinHandler handler, int length, ObjectConstructHook construct,
                                   KXObjectBase* prototype, uint32_t slotFlags, uint32_t constructorFlags) {
    CScriptRef* constructor = JS_CreateBuiltinFunctionObject(handler, length, false);
    if (!constructor) return nullptr;
    RootScope keep(constructor);
    constructor->m_construct = construct;
    StoreObjectSlot(constructor, kJSSlotPrototype, prototype, slotFlags);
    prototype->AddObject("constructor", constructor, constructorFlags);
    return constructor;
}

// The decimal name of an index (made for every element some methods visit:
// to_chars, not a formatted print).
struct IndexName {
    char text[24];
    explicit IndexName(uint64_t index) { *std::to_chars(text, text + sizeof text - 1, index).ptr = '\0'; }
    const char* c_str() const { return text; }
};

// The text of args[i] by ToString (undefined when missing); false when there
// is none: a refused conversion has thrown TypeError with the message, an
// exception from the conversion is travelling.
bool ArgumentText(int argc, KXValue* args, int i, const char* message, std::string* text);

// A script exception is travelling: the caller returns at once.
inline bool Unwinding() { return JS_IsUnwinding(); }

}  // namespace jslib
