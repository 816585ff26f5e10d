// libFuzzer target for the RegExp built-in: arbitrary patterns compiled with
// arbitrary flags, then run by exec, test, match, search, replace and split
// over an arbitrary subject, under the matcher's limits.
//
// Input: one byte of flags (bits 0-2: g, i, m; bit 3: a malformed flag),
// then the pattern, a NUL byte and the subject.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "object_runtime/js_convert.h"
#include "object_runtime/js_error.h"
#include "object_runtime/js_exception.h"
#include "object_runtime/js_function.h"
#include "object_runtime/js_object.h"
#include "object_runtime/js_regexp.h"
#include "object_runtime/js_runtime.h"
#include "object_runtime/js_string.h"
#include "values/gc.h"
#include "values/hosts.h"
#include "values/variables.h"
#include "vm/errors.h"
#include "vm/vm.h"
#include "vm/vm_hosts.h"

namespace {

void Start() {
    Variable_InitTables(4, 4);
    Variable_FindOrAdd(nullptr, "reserved0");
    Variable_FindOrAdd(nullptr, "reserved1");
    JS_InstallDefaultHooks(Variable_CreateGlobalObject(4));
    JS_InitGlobalObjects();
}

void Stop() {
    g_ScriptException.pending = false;
    g_ScriptException.catchContext = nullptr;
    KXValue_Free(&g_ScriptException.value);
    JS_ResetExceptions();
    GC_FreeAll();
    GC_Reset();
    JS_ForgetGlobalObjects();
    g_IsObjectModel = false;
    Error_State() = ErrorState{};
    KXObjectBase_PurgeFreeList();
    Variable_ResetNames();
}

// Calls holder[name] with this and the arguments; the result is dropped.
void Call(KXObjectBase* holder, const char* name, KXObjectBase* self, std::vector<KXValue> args) {
    KXValue fn, result;
    KXValue_SetUndefined(&fn);
    KXValue_SetUndefined(&result);
    JS_Get(holder, &fn, name);
    if (KXValue_Kind(&fn) == VALUE_OBJECT) JS_Call(self, &result, fn.pObj, static_cast<int>(args.size()), args.data());
    KXValue_Free(&result);
    KXValue_Free(&fn);
    // Each call starts with no exception pending.
    g_ScriptException.pending = false;
    KXValue_Free(&g_ScriptException.value);
    JS_ResetExceptions();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    VMObjectRuntimeHost& h = VM_ObjectRuntimeHost();
    h.throwTypeError = JS_ThrowTypeError;
    h.throwReferenceError = JS_ThrowReferenceError;
    Values_ObjectRuntimeHost().regexFree = JS_RegExpFreeWord;
    // An uncaught exception is reported and would end the program.
    Error_Hooks().writeOutput = [](const char*) {};
    Error_Hooks().exitProcess = [](int) {};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t split = rest.find('\0');
    const std::string pattern = rest.substr(0, split);
    const std::string subject = split == std::string::npos ? "" : rest.substr(split + 1).c_str();
    std::string flags;
    if (data[0] & 1) flags += 'g';
    if (data[0] & 2) flags += 'i';
    if (data[0] & 4) flags += 'm';
    if (data[0] & 8) flags += 'x';

    Start();
    KXValue args[2], made, text, dollar;
    KXValue_MakeString(&args[0], pattern.c_str());
    KXValue_MakeString(&args[1], flags.c_str());
    KXValue_SetUndefined(&made);
    KXValue_MakeString(&text, subject.c_str());
    KXValue_MakeString(&dollar, "[$1$&$'$`$$]");
    JS_RegExpConstruct(&made, nullptr, 2, args);
    if (KXValue_Kind(&made) == VALUE_OBJECT) {
        KXObjectBase* regexp = made.pObj;
        GCRootPush(regexp);
        KXValue subjectObject{};
        KXValue_SetUndefined(&subjectObject);
        F_JS_ToObject(&subjectObject, &text);
        KXObjectBase* self = subjectObject.pObj;
        GCRootPush(self);
        Call(JS_Standard.regExpPrototype, "exec", regexp, {text});
        Call(JS_Standard.regExpPrototype, "test", regexp, {text});
        Call(JS_Standard.stringPrototype, "match", self, {made});
        Call(JS_Standard.stringPrototype, "search", self, {made});
        Call(JS_Standard.stringPrototype, "replace", self, {made, dollar});
        Call(JS_Standard.stringPrototype, "split", self, {made});
        GCRootPop();
        GCRootPop();
        KXValue_Free(&subjectObject);
    }
    g_ScriptException.pending = false;
    KXValue_Free(&g_ScriptException.value);
    KXValue_Free(&made);
    KXValue_Free(&text);
    KXValue_Free(&dollar);
    KXValue_Free(&args[0]);
    KXValue_Free(&args[1]);
    Stop();
    return 0;
}
