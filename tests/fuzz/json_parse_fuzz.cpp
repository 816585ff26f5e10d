// libFuzzer target for JSON.parse of object-model code: arbitrary bytes are
// parsed as a script's text; what parses is printed back with
// JSON.stringify, and a failure must leave exactly one script exception.
// Script objects made by earlier inputs are collected as a game would.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "object_runtime/js_error.h"
#include "object_runtime/js_exception.h"
#include "object_runtime/js_json.h"
#include "object_runtime/js_object.h"
#include "object_runtime/js_runtime.h"
#include "values/gc.h"
#include "values/variables.h"
#include "vm/errors.h"
#include "vm/vm.h"
#include "vm/vm_hosts.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Variable_InitTables(4, 4);
    Variable_FindOrAdd(nullptr, "reserved0");
    Variable_FindOrAdd(nullptr, "reserved1");
    VMObjectRuntimeHost& h = VM_ObjectRuntimeHost();
    h.throwTypeError = JS_ThrowTypeError;
    h.throwReferenceError = JS_ThrowReferenceError;
    // No script catches here: the report of an exception is dropped.
    Error_Hooks().writeOutput = [](const char*) {};
    Error_Hooks().exitProcess = [](int) {};
    Variable_CreateGlobalObject(4);
    JS_InitGlobalObjects();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int runs = 0;
    KXValue text, parsed, printed;
    KXValue_SetUndefined(&text);
    KXValue_SetUndefined(&parsed);
    KXValue_SetUndefined(&printed);
    RefCountedString* record =
        RefCountedString::MakeCopy(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size));
    text.pRefString = record;
    text.kind = VALUE_STRING;
    JS_JsonParse(&parsed, nullptr, nullptr, 1, &text);
    if (JS_ExceptionPending()) {
        // A refused text leaves the result as it was.
        if (KXValue_Kind(&parsed) != VALUE_UNDEFINED) std::abort();
    } else {
        GC_AddRoot(KXValue_Kind(&parsed) == VALUE_OBJECT ? parsed.pObj : nullptr);
        JS_JsonStringify(&printed, nullptr, nullptr, 1, &parsed);
        if (JS_ExceptionPending() || KXValue_Kind(&printed) != VALUE_STRING) std::abort();
        GC_RemoveRoot(KXValue_Kind(&parsed) == VALUE_OBJECT ? parsed.pObj : nullptr);
    }
    g_ScriptException.pending = false;
    g_ScriptException.catchContext = nullptr;
    KXValue_Free(&g_ScriptException.value);
    JS_ResetExceptions();
    Error_State() = ErrorState{};
    KXValue_Free(&printed);
    KXValue_Free(&parsed);
    KXValue_Free(&text);
    if (++runs % 64 == 0) GC_CollectAll();
    return 0;
}
