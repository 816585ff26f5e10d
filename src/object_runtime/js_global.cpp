// The global object, the built-ins object and the global functions.
#include "object_runtime/js_global.h"
#include "object_runtime/js_unimplemented.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "object_runtime/js_chars.h"
#include "object_runtime/js_convert.h"
#include "object_runtime/js_error.h"
#include "object_runtime/js_library.h"
#include "object_runtime/js_object.h"
#include "object_runtime/js_runtime.h"
#include "object_runtime/js_services.h"
#include "values/gc.h"
#include "values/variables.h"
#include "vm/builtin_result.h"
#include "vm/builtin_variables.h"
#include "vm/builtins/constants.h"

namespace {

// Enumerable only: the built-ins object's properties, "pw" and "global".
constexpr uint32_t kEnumerableOnly = VALUE_FLAG_ENUMERABLE;

// The text of the first argument; false with the exception pending when the
// conversion threw, or after throwing TypeError failMessage when it could
// not be made.
bool FirstArgumentText(int argc, KXValue* args, const char* failMessage, std::string* out) {
    // The converted text is copied into out, so the script value can be freed at the end on every
    // path. Only the not-convertible status throws here, because on an exception status one is
    // already pending and the caller just returns.
    KXValue text;
    KXValue_SetUnset(&text);
    KXValue undefined;
    KXValue_SetUndefined(&undefined);
    const int status = JS_ToString(&text, argc > 0 ? &args[0] : &undefined);
    if (status == JS_OK) {
        const RefCountedString* s = text.pRefString;
        // The length comes from the string record, and a missing record or missing text gives an
        // empty string rather than a null read.
        out->assign(s && s->m_Thing ? s->m_Thing : "", s && s->m_Thing ? s->m_size : 0);
    } else if (status == JS_NOT_CONVERTIBLE) {
        JS_ThrowTypeError(failMessage);
    }
    KXValue_Free(&text);
    return status == JS_OK;
}

// The white space parseInt and parseFloat skip: vertical tab is not in it.
bool IsParseSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// Functions, constants and variables go in one after another, each from its own registry. When the
// object cannot be made, JS_Standard.builtinsObject stays null, so JS_InitGlobal tests it before
// adding "pw".
void MakeBuiltinsObject() {
    KXObjectBase* pw = JS_MakeObject(JS_Standard.objectPrototype, "Object");
    JS_Standard.builtinsObject = pw;
    if (!pw) return;
    GC_AddRoot(pw);
    RootScope root(pw);
    for (int id = 0; id < BuiltinFunction_Count(); ++id) {
        const BuiltinFunction* entry = BuiltinFunction_Get(id);
        // Ids may have gaps: one without an entry or a handler gets no property.
        if (!entry || !entry->handler) continue;
        if (CScriptRef* f = JS_CreateBuiltinFunctionObject(entry->handler, entry->argc, false))
            pw->AddObject(entry->name, f, kEnumerableOnly);
    }
    for (int i = 0; i < Constant_Count(); ++i) {
        const char* name = Constant_GetName(i);
        const KXValue* value = Constant_GetValue(i);
        // The name "global" is left out because JS_InitGlobal binds it on the global object to
        // that object itself.
        if (!name || !value || std::strcmp(name, "global") == 0) continue;
        pw->AddValue(name, value, kEnumerableOnly);
    }
    for (int32_t i = 0; i < BuiltinVariable_Count(); ++i) {
        const BuiltinVariable* v = BuiltinVariable_Get(i);
        // Constants are added as values, but a variable is added as an accessor, so a read goes
        // through its getter. One that may not be set gets a null setter even if the registry
        // lists one.
        if (!v || !v->name || !BuiltinVariable_IsGlobal(v->name)) continue;
        if (KXObjectBase* accessor = JS_MakeVariableAccessor(v->getter, v->canSet ? v->setter : nullptr))
            pw->AddObject(v->name, accessor, kEnumerableOnly);
    }
}

}  // namespace

// Without a global object nothing is set up, the built-ins object included. The hooks go in before
// the first property is added.
void JS_InitGlobal() {
    KXObjectBase* global = g_pGlobal;
    if (!global) return;
    global->m_pClassName = "Object";
    JS_InstallDefaultHooks(global);
    // Object.prototype as it stands at this step: the Object set-up comes
    // later, so the global object normally has no prototype.
    global->m_pPrototype = JS_Standard.objectPrototype;
    RootScope root(global);
    KXValue undefined;
    KXValue_SetUndefined(&undefined);
    global->AddValue("undefined", &undefined, kJSAttrHidden);
    global->AddReal("NaN", JS_NaN(), kJSAttrHidden);
    global->AddReal("Infinity", std::numeric_limits<double>::infinity(), kJSAttrHidden);
    JS_AddMethod(global, "isNaN", JS_IsNaN, 0, kJSAttrMethod);
    JS_AddMethod(global, "isFinite", JS_IsFinite, 0, kJSAttrMethod);
    JS_AddMethod(global, "parseInt", JS_ParseInt, 0, kJSAttrMethod);
    JS_AddMethod(global, "parseFloat", JS_ParseFloat, 0, kJSAttrMethod);
    JS_AddMethod(global, "decodeURI", JS_Unimplemented, 0, kJSAttrMethod);
    JS_AddMethod(global, "decodeURIComponent", JS_Unimplemented, 0, kJSAttrMethod);
    JS_AddMethod(global, "encodeURI", JS_Unimplemented, 0, kJSAttrMethod);
    JS_AddMethod(global, "encodeURIComponent", JS_Unimplemented, 0, kJSAttrMethod);
    // This must come before the two uses below: the "pw" property and the parent scope both take
    // the object from JS_Standard.builtinsObject.
    MakeBuiltinsObject();
    if (JS_Standard.builtinsObject) global->AddObject("pw", JS_Standard.builtinsObject, kEnumerableOnly);
    // The object holds itself as an enumerable property, so code that walks it recursively needs a
    // cycle check, such as the one Enter makes in js_json.cpp.
    global->AddObject("global", global, kEnumerableOnly);
    // Names the global scope does not hold are looked up among the built-ins.
    global->SetParentScope(JS_Standard.builtinsObject);
}

// ---- parseInt and parseFloat -------------------------------------------------------------

BUILTIN_FUNCTION(JS_ParseFloat) {
    if (argc < 1) {
        SetResultReal(result, JS_NaN());
        return;
    }
    std::string text;
    // On failure an exception is pending, so result is left alone.
    if (!FirstArgumentText(argc, args, "parseFloat expects a string as the first argument", &text)) return;
    const char* start = text.c_str();
    while (IsParseSpace(*start)) ++start;
    char* end = nullptr;
    // strtod reads the longest numeric prefix: "12px" gives 12, while "px" leaves end at start and
    // so gives NaN.
    const double value = std::strtod(start, &end);
    // Nothing read, or a number beyond the doubles: no number.
    SetResultReal(result, (end == start || std::isinf(value)) ? JS_NaN() : value);
}

// Reads an optional sign, then an optional hex prefix, then digits up to the first character that
// is not one. For "-0x1Fz" the sign is -1, the prefix sets radix 16, the digits give 1 * 16 + 15 =
// 31, and the result is -31.
BUILTIN_FUNCTION(JS_ParseInt) {
    if (argc < 1) {
        SetResultReal(result, JS_NaN());
        return;
    }
    std::string text;
    if (!FirstArgumentText(argc, args, "parseInt expects a string as the first argument", &text)) return;
    const char* p = text.c_str();
    while (IsParseSpace(*p)) ++p;
    int32_t sign = 1;
    if (*p == '-') {
        sign = -1;
        ++p;
    } else if (*p == '+') {
        ++p;
    }
    // Radix 0 means "not given" and lets the text decide between 16 and 10. An argument that
    // cannot be converted counts as 0 too, but one whose conversion threw ends the call.
    int32_t radix = 0;
    if (argc > 1) {
        KXValue r;
        KXValue_SetReal(&r, 0.0);
        const int status = JS_ToInt32(&r, &args[1]);
        if (status == JS_EXCEPTION) return;
        radix = status == JS_OK ? static_cast<int32_t>(r.val) : 0;
    }
    // Radix 1 or 37 gives NaN, while 0 passes through to the prefix test.
    if (radix != 0 && (radix < 2 || radix > 36)) {
        SetResultReal(result, JS_NaN());
        return;
    }
    // Looking at p[1] stays inside the text, since p[0] is '0' and not the terminator. With radix
    // 10 the prefix is not skipped, so "0x1F" stops at the x and gives 0.
    if ((radix == 0 || radix == 16) && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        p += 2;
        radix = 16;
    }
    // A leading zero does not select octal: "010" gives 10.
    if (radix == 0) radix = 10;
    // At least one digit is required, also after a skipped prefix: "0xg" gives NaN.
    if (!JS_IsDigitOfRadix(*p, radix)) {
        SetResultReal(result, JS_NaN());
        return;
    }
    // 32-bit unsigned accumulation that wraps, read back as signed.
    uint32_t value = 0;
    // "4294967295" fills all 32 bits and reads back as -1, and "4294967296" wraps to 0.
    for (; *p && JS_IsDigitOfRadix(*p, radix); ++p)
        value = value * static_cast<uint32_t>(radix) + static_cast<uint32_t>(JS_DigitValue(*p, radix));
    // The sign is multiplied in as unsigned, where -1 is 4294967295, so negation wraps without
    // signed overflow.
    SetResultReal(result, static_cast<int32_t>(value * static_cast<uint32_t>(sign)));
}

// ---- conversions in script form ------------------------------------------------------------

BUILTIN_FUNCTION(JS_IsNaN) {
    // Starting from NaN makes a call without arguments answer true.
    double n = JS_NaN();
    if (argc > 0) JS_NumberArgument(&args[0], &n);
    SetResultBool(result, std::isnan(n));
}

BUILTIN_FUNCTION(JS_IsFinite) {
    // The same NaN start makes a call without arguments answer false.
    double n = JS_NaN();
    if (argc > 0) JS_NumberArgument(&args[0], &n);
    SetResultBool(result, !JS_IsNaNOrInfinity(&n));
}

// ---- property functions of the object model ----------------------------------------------
