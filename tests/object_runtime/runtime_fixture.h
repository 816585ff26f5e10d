// A fixture for the object runtime's unit tests: fresh variable-name tables,
// and thrown errors recorded as "TypeError: text" / "ReferenceError: text".
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object_runtime/js_convert.h"
#include "object_runtime/js_object.h"
#include "values/object_base.h"
#include "values/value.h"
#include "values/variables.h"
#include "vm/vm_hosts.h"

namespace rt {

inline std::vector<std::string>& TakeException() {
    static std::vector<std::string> thrown;
    return thrown;
}

class Runtime : public ::testing::Test {
  protected:
    void SetUp() override {
        Variable_InitTables(4, 4);
        TakeException().clear();
        VMObjectRuntimeHost& h = VM_ObjectRuntimeHost();
        h = VMObjectRuntimeHost{};
        h.throwTypeError = [](const char* m) { TakeException().push_back(std::string("TypeError: ") + m); };
        h.throwReferenceError = [](const char* m) { TakeException().push_back(std::string("ReferenceError: ") + m); };
    }
    void TearDown() override {
        VM_ObjectRuntimeHost() = VMObjectRuntimeHost{};
        KXObjectBase_PurgeFreeList();
        Variable_ResetNames();
    }
};

// Values that own what they hold and release it at the end of the scope.
struct Value {
    KXValue v{};
    Value() { KXValue_SetUnset(&v); }
    ~Value() { KXValue_Free(&v); }
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;
    KXValue* get() { return &v; }
};

inline KXValue Real(double d) {
    KXValue v{};
    KXValue_SetReal(&v, d);
    return v;
}
inline KXValue Int32(int32_t i) {
    KXValue v{};
    KXValue_SetUnset(&v);
    v.v32 = i;
    v.kind = VALUE_INT32;
    return v;
}
inline KXValue Int64(int64_t i) {
    KXValue v{};
    KXValue_SetUnset(&v);
    v.v64 = i;
    v.kind = VALUE_INT64;
    return v;
}
inline KXValue Bool(bool b) {
    KXValue v = Real(b ? 1.0 : 0.0);
    v.kind = VALUE_BOOL;
    return v;
}
inline KXValue Undefined() {
    KXValue v{};
    KXValue_SetUndefined(&v);
    return v;
}
inline KXValue Null() {
    KXValue v{};
    KXValue_SetUnset(&v);
    v.kind = VALUE_NULL;
    return v;
}
inline KXValue Object(KXObjectBase* o) {
    KXValue v{};
    KXValue_SetObjectRaw(&v, o);
    return v;
}
inline KXValue WithFlags(KXValue v, uint32_t flags) {
    v.flags = flags;
    return v;
}

// A counted string value; the caller frees it (or wraps it in Text).
struct Text : Value {
    explicit Text(const char* text) { KXValue_MakeString(&v, text); }
};

inline std::string StringOf(const KXValue* v) {
    const char* t = KXValue_GetString(v);
    return t ? t : "";
}

// A function object whose native handler is fn.
inline CScriptRef* NativeFunction(void (*fn)(KXValue*, CInstance*, CInstance*, int, KXValue*)) {
    KXValue f{};
    KXValue_MakeScriptRef(&f);
    auto* ref = static_cast<CScriptRef*>(f.pObj);
    ref->m_pNativeHandler = fn;
    return ref;
}

}  // namespace rt
