// A fixture for the standard objects' unit tests: the runtime started as a
// game starts it (global object, prototypes, constructors), thrown errors
// read back as "TypeError: message", calls of built-in handlers answered as
// text ("throws RangeError: ..." when a script exception was raised), and
// small makers of arrays and calls.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "object_runtime/js_array.h"
#include "object_runtime/js_error.h"
#include "object_runtime/js_exception.h"
#include "object_runtime/js_function.h"
#include "object_runtime/js_runtime.h"
#include "runtime_fixture.h"
#include "values/gc.h"
#include "values/instance.h"
#include "vm/errors.h"
#include "vm/vm.h"

namespace rt {

class Library : public Runtime {
  protected:
    void SetUp() override {
        Runtime::SetUp();
        // Ids 100000 and 100001 are the internal slots of functions, Arrays
        // and Arguments objects: in a game, names the compiled code knows.
        Variable_FindOrAdd(nullptr, "reserved0");
        Variable_FindOrAdd(nullptr, "reserved1");
        VMObjectRuntimeHost& h = VM_ObjectRuntimeHost();
        h.throwTypeError = JS_ThrowTypeError;
        h.throwReferenceError = JS_ThrowReferenceError;
        saved_ = Error_Hooks();
        Error_Hooks().writeOutput = [](const char*) {};
        Error_Hooks().exitProcess = [](int) {};
        JS_InstallDefaultHooks(Variable_CreateGlobalObject(4));
        JS_InitGlobalObjects();
    }
    void TearDown() override {
        ClearException();
        GC_FreeAll();
        GC_Reset();
        JS_ForgetGlobalObjects();
        g_IsObjectModel = false;
        Error_Hooks() = saved_;
        Error_State() = ErrorState{};
        Runtime::TearDown();
        Variable_ResetNames();
    }

    static void ClearException() {
        g_ScriptException.pending = false;
        g_ScriptException.catchContext = nullptr;
        KXValue_Free(&g_ScriptException.value);
        JS_ResetExceptions();
        Error_State() = ErrorState{};
    }

    // "Name: message" of the pending exception (cleared), empty when none.
    static std::string TakeException() {
        if (!JS_ExceptionPending()) return "";
        std::string text = "?";
        const KXValue* e = JS_PendingException();
        if (KXValue_Kind(e) == VALUE_OBJECT && e->pObj) {
            Value name, message;
            JS_Get(e->pObj, name.get(), "name");
            JS_Get(e->pObj, message.get(), "message");
            text = StringOf(name.get()) + ": " + StringOf(message.get());
        }
        ClearException();
        return text;
    }

    // The text form of a value: numbers by their shortest text, strings as
    // they are, "<object>" for objects.
    static std::string TextOf(const KXValue* v) {
        switch (KXValue_Kind(v)) {
            case VALUE_STRING:
                return StringOf(v);
            case VALUE_OBJECT:
                return "<object>";
            case VALUE_UNSET:
                return "<unset>";
            default: {
                Value text;
                JS_ToString(text.get(), v);
                return StringOf(text.get());
            }
        }
    }

    // Calls handler(result, this, this, args) into out, which starts as the
    // real 0 as a call prepares it, unless keep is set.
    static void CallInto(Value& out, BuiltinHandler handler, KXObjectBase* self, std::vector<KXValue> args,
                         bool keep = false) {
        if (!keep) {
            KXValue_Free(out.get());
            KXValue_SetReal(out.get(), 0.0);
        }
        auto* instance = reinterpret_cast<CInstance*>(self);
        handler(out.get(), instance, instance, static_cast<int>(args.size()), args.data());
    }

    // What the call answers as text, or "throws Name: message".
    static std::string Call(BuiltinHandler handler, KXObjectBase* self, std::vector<KXValue> args = {}) {
        Value out;
        CallInto(out, handler, self, std::move(args));
        const std::string thrown = TakeException();
        return thrown.empty() ? TextOf(out.get()) : "throws " + thrown;
    }

    // handler(result, this, args...) into result.
    static void Invoke(BuiltinHandler handler, KXValue* result, KXObjectBase* self, std::vector<KXValue> args = {}) {
        KXValue_Free(result);
        KXValue_SetReal(result, 0);
        auto* instance = reinterpret_cast<CInstance*>(self);
        handler(result, instance, instance, static_cast<int>(args.size()), args.empty() ? nullptr : args.data());
    }

    // An Array of the values (an unset value makes a hole).
    static KXObjectBase* MakeArray(std::vector<KXValue> values) {
        Value made;
        JS_NewArray(made.get(), nullptr, nullptr, static_cast<int>(values.size()), values.data());
        return made.get()->pObj;
    }

    // The elements as texts joined by "|": "_" for a hole.
    static std::string Elements(KXObjectBase* array) {
        KXObjectBase* store = JS_ElementStore(array);
        std::string out;
        for (int32_t i = 0; store && i < store->m_slotCount; ++i) {
            if (i > 0) out += "|";
            const KXValue* v = &store->m_slots[i];
            if (KXValue_Kind(v) == VALUE_UNSET) {
                out += "_";
                continue;
            }
            Value text;
            JS_ToString(text.get(), v);
            out += StringOf(text.get());
        }
        return out;
    }

    static KXValue Hole() {
        KXValue v{};
        KXValue_SetUnset(&v);
        return v;
    }

    // The global object's property (a constructor) as an object.
    static KXObjectBase* Global(const char* name) {
        Value v;
        JS_Get(g_pGlobal, v.get(), name);
        return KXValue_Kind(v.get()) == VALUE_OBJECT ? v.get()->pObj : nullptr;
    }

    // Calls the named property of object as a method.
    static void Method(KXObjectBase* object, const char* name, KXValue* result, std::vector<KXValue> args = {}) {
        Value f;
        JS_Get(object, f.get(), name);
        ASSERT_EQ(KXValue_Kind(f.get()), VALUE_OBJECT) << name;
        KXValue_Free(result);
        KXValue_SetUndefined(result);
        JS_Call(object, result, f.get()->pObj, static_cast<int>(args.size()), args.empty() ? nullptr : args.data());
    }

    ErrorHooks saved_;
};

}  // namespace rt
