// A fixture for the standard objects' unit tests: a global object with the
// runtime's start-up run on it, calls of built-in handlers with a this and
// arguments, and what they answer as text ("throws RangeError: ..." when a
// script exception was raised instead).
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "object_runtime/js_error.h"
#include "object_runtime/js_exception.h"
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
        // Ids 100000 and 100001 are internal slots: names compiled code knows.
        Variable_FindOrAdd(nullptr, "reserved0");
        Variable_FindOrAdd(nullptr, "reserved1");
        VMObjectRuntimeHost& h = VM_ObjectRuntimeHost();
        h.throwTypeError = JS_ThrowTypeError;
        h.throwReferenceError = JS_ThrowReferenceError;
        saved_ = Error_Hooks();
        // Nothing catches here: an exception's report is dropped, the game goes on.
        Error_Hooks().writeOutput = [](const char*) {};
        Error_Hooks().exitProcess = [](int) {};
        Variable_CreateGlobalObject(4);
        JS_InitGlobalObjects();
    }
    void TearDown() override {
        ClearException();
        GC_FreeAll();
        GC_Reset();
        JS_ForgetErrors();
        JS_ForgetGlobalObjects();
        g_IsObjectModel = false;
        Error_Hooks() = saved_;
        Error_State() = ErrorState{};
        Runtime::TearDown();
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

    // The object held by a property of the global object.
    static KXObjectBase* GlobalObject(const char* name) {
        Value v;
        JS_Get(g_pGlobal, v.get(), name);
        return KXValue_Kind(v.get()) == VALUE_OBJECT ? v.get()->pObj : nullptr;
    }

    ErrorHooks saved_;
};

}  // namespace rt
