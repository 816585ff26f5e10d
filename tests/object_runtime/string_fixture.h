// A fixture for the String and RegExp tests: the standard objects made as a
// game's header would make them, methods called through their function
// objects, and thrown errors read back as "Name: message".
#pragma once

#include <string>
#include <vector>

#include "object_runtime/js_error.h"
#include "object_runtime/js_exception.h"
#include "object_runtime/js_function.h"
#include "object_runtime/js_regexp.h"
#include "object_runtime/js_runtime.h"
#include "object_runtime/js_string.h"
#include "library_fixture.h"
#include "values/gc.h"
#include "values/hosts.h"
#include "vm/errors.h"
#include "vm/vm.h"

namespace rt {

class StringObjects : public Library {
  protected:
    void SetUp() override {
        Library::SetUp();
        Values_ObjectRuntimeHost().regexFree = JS_RegExpFreeWord;
    }
    void TearDown() override {
        // The collector's free-all at the end of the library's tear-down
        // frees compiled patterns through the host entry.
        Library::TearDown();
        Values_ObjectRuntimeHost().regexFree = nullptr;
    }

    static std::string Property(KXObjectBase* o, const char* name) {
        Value v;
        JS_Get(o, v.get(), name);
        Value text;
        JS_ToString(text.get(), v.get());
        return StringOf(text.get());
    }

    // "Name: message" of the exception a call left pending ("" for none);
    // the exception is dropped.
    static std::string Thrown() {
        if (!JS_ExceptionPending()) return "";
        const KXValue* e = JS_PendingException();
        std::string text = KXValue_Kind(e) == VALUE_OBJECT
                               ? Property(e->pObj, "name") + ": " + Property(e->pObj, "message")
                               : std::string("(not an object)");
        ClearException();
        return text;
    }

    // Calls the method of the prototype (or the function object itself when
    // prototype is null) with this = ToObject(thisValue).
    static void CallOn(KXValue* result, KXObjectBase* holder, const char* method, const KXValue& thisValue,
                       std::vector<KXValue> args) {
        Value fn;
        JS_Get(holder, fn.get(), method);
        EXPECT_EQ(KXValue_Kind(fn.get()), VALUE_OBJECT) << method;
        Value self;
        if (KXValue_Kind(&thisValue) != VALUE_UNDEFINED) F_JS_ToObject(self.get(), &thisValue);
        KXObjectBase* thisObject = KXValue_Kind(self.get()) == VALUE_OBJECT ? self.get()->pObj : nullptr;
        KXValue_Free(result);
        JS_Call(thisObject, result, fn.get()->pObj, static_cast<int>(args.size()), args.data());
    }

    // A string method on a text; args are borrowed.
    static void StringCall(KXValue* result, const char* text, const char* method, std::vector<KXValue> args = {}) {
        Text self(text);
        CallOn(result, JS_Standard.stringPrototype, method, self.v, std::move(args));
    }
    static std::string StringText(const char* text, const char* method, std::vector<KXValue> args = {}) {
        Value r;
        StringCall(r.get(), text, method, std::move(args));
        return StringOf(r.get());
    }
    static double StringNumber(const char* text, const char* method, std::vector<KXValue> args = {}) {
        Value r;
        StringCall(r.get(), text, method, std::move(args));
        EXPECT_EQ(KXValue_Kind(r.get()), VALUE_REAL) << method;
        return r.get()->val;
    }

    // A new object from a global constructor.
    static KXObjectBase* Construct(const char* constructor, std::vector<KXValue> args) {
        Value ctor;
        JS_Get(g_pGlobal, ctor.get(), constructor);
        EXPECT_EQ(KXValue_Kind(ctor.get()), VALUE_OBJECT) << constructor;
        auto* f = static_cast<CScriptRef*>(ctor.get()->pObj);
        KXValue made{};
        KXValue_SetUndefined(&made);
        f->m_construct(&made, f, static_cast<int>(args.size()), args.data());
        return KXValue_Kind(&made) == VALUE_OBJECT ? made.pObj : nullptr;
    }

    // The elements of an Array result: texts, "undefined" for undefined, and
    // the whole as "[a,b]"; "null" for null.
    static std::string Elements(const KXValue* array) {
        if (KXValue_Kind(array) == VALUE_NULL) return "null";
        if (KXValue_Kind(array) != VALUE_OBJECT) return "(not an array)";
        Value length;
        JS_Get(array->pObj, length.get(), "length");
        std::string out = "[";
        const int n = static_cast<int>(JS_NumberOf(length.get()));
        for (int i = 0; i < n; ++i) {
            Value e;
            JS_Get(array->pObj, e.get(), std::to_string(i).c_str());
            if (i) out += ",";
            out += KXValue_Kind(e.get()) == VALUE_UNDEFINED ? "undefined" : StringOf(e.get());
        }
        return out + "]";
    }
};

}  // namespace rt
