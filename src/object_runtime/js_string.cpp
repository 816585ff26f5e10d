// String objects, the String constructor with fromCharCode, and the start-up
// of String.prototype.
#include "object_runtime/js_string.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "object_runtime/js_call_internal.h"
#include "object_runtime/js_convert.h"
#include "object_runtime/js_function.h"
#include "object_runtime/js_global_bindings.h"
#include "object_runtime/js_library.h"
#include "object_runtime/js_library_internal.h"
#include "object_runtime/js_object.h"
#include "object_runtime/js_unimplemented.h"
#include "object_runtime/js_regexp.h"
#include "object_runtime/js_runtime.h"
#include "object_runtime/js_string_internal.h"
#include "object_runtime/js_ustring.h"
#include "values/gc.h"
#include "values/variables.h"
#include "vm/builtin_result.h"
#include "vm/object_fast.h"

namespace {

constexpr const char* kPrimitive = "[[PrimitiveValue]]";
constexpr const char* kPrimitiveUTF16 = "[[PrimitiveValue_UTF16]]";

C_UTF16String* UnitsOf(KXObjectBase* object) {
    const KXValue* cell = JS_OwnCell(object, kPrimitiveUTF16);
    if (!cell || KXValue_Kind(cell) != VALUE_PTR || !cell->ptr) return nullptr;
    return static_cast<C_UTF16String*>(static_cast<KXNativeObject*>(cell->ptr));
}

// ToInteger of a property name, as a signed 32-bit integer (INT32_MIN
// outside that range).
int64_t NameInteger(const char* name) {
    double d = JS_TextToNumber(name, std::strlen(name));
    if (std::isnan(d)) return 0;
    d = std::trunc(d);
    return (d >= -2147483648.0 && d <= 2147483647.0) ? static_cast<int64_t>(d) : INT32_MIN;
}

// The names "0" to "count - 1" get their slots when a String object of that
// many units is made, as its placeholders would give them: names keep the
// slot numbers (and so every object's listing order) that making the
// placeholders at once would give.
void RegisterIndexNames(int32_t count) { Variable_AddIndexNames(count); }

}  // namespace

KXObjectBase* JS_StringMakeObject(const KXValue* string) {
    KXObjectBase* object = JS_MakeObject(
        JS_Standard.stringPrototype ? JS_Standard.stringPrototype : JS_Standard.objectPrototype, "String");
    if (!object) return nullptr;
    RootScope root(object);
    object->m_getOwnProperty = JS_StringGetOwnProperty;
    object->AddValue(kPrimitive, string, kJSAttrHidden);
    std::unique_ptr<C_UTF16String> units(C_UTF16String::Deferred(string));
    const int32_t count = units->Length();
    auto* held = static_cast<KXNativeObject*>(units.get());
    object->AddPtr(kPrimitiveUTF16, held, VALUE_FLAG_OWNED);
    if (UnitsOf(object) == units.get()) units.release();
    RegisterIndexNames(count);
    object->AddReal("length", count, kJSAttrHidden);
    if (count > 0) object->m_flags |= OBJECT_FLAG_INDICES_PENDING;
    return object;
}

void JS_StringMakePendingIndices(KXObjectBase* object) {
    object->m_flags &= ~OBJECT_FLAG_INDICES_PENDING;
    const C_UTF16String* units = UnitsOf(object);
    const int32_t count = units ? units->Length() : 0;
    // The placeholders belong to the object from its making, so they are
    // made even where it has since stopped being extensible.
    const uint32_t extensible = object->m_flags & OBJECT_FLAG_EXTENSIBLE;
    object->m_flags |= OBJECT_FLAG_EXTENSIBLE;
    KXValue placeholder;
    KXValue_SetUndefined(&placeholder);
    char name[16];
    for (int32_t i = 0; i < count; ++i) {
        *std::to_chars(name, name + sizeof name - 1, i).ptr = '\0';
        object->AddValue(name, &placeholder, kJSAttrAll);
    }
    object->m_flags = (object->m_flags & ~OBJECT_FLAG_EXTENSIBLE) | extensible;
}

void JS_StringGetOwnProperty(KXObjectBase* object, KXValue* out, const char* name) {
    JS_DefaultGetOwnProperty(object, out, name);
    const uint32_t kind = KXValue_Kind(out);
    if (kind != VALUE_UNDEFINED && kind != VALUE_UNSET) return;
    KXValue_SetUnset(out);
    if (!name) return;
    const int64_t k = NameInteger(name);
    if (std::to_string(k < 0 ? -k : k) != name) return;
    C_UTF16String* units = UnitsOf(object);
    if (units && k < units->Length()) {
        if (const KXValue* unit = units->UnitString(static_cast<int32_t>(k))) {
            *out = *unit;
            out->flags = VALUE_FLAG_ENUMERABLE;
            out->kind &= KIND_MASK;
        }
        return;
    }
    KXValue_SetUndefined(out);
}

void JS_StringConstruct(KXValue* result, KXObjectBase*, int argc, KXValue* args) {
    std::string text;
    if (argc >= 1 && !JSString_ArgText(argc, args, 0, &text, "Could not convert argument to a string in new String"))
        return;
    KXValue string;
    JSString_MakeValue(&string, text);
    KXObjectBase* object = JS_StringMakeObject(&string);
    KXValue_Free(&string);
    SetResultUndefined(result);
    if (object) KXValue_SetObjectRaw(result, object);
}

BUILTIN_FUNCTION(JS_StringCall) {
    std::string text;
    if (argc >= 1 && KXValue_Kind(&args[0]) != VALUE_UNSET && !JSString_ArgText(argc, args, 0, &text)) return;
    JSString_SetResult(result, text);
}

BUILTIN_FUNCTION(JS_StringFromCharCode) {
    std::vector<uint16_t> units;
    units.reserve(static_cast<size_t>(argc > 0 ? argc : 0));
    for (int i = 0; i < argc; ++i) {
        KXValue number;
        KXValue_SetReal(&number, 0.0);
        const int status = JS_ToNumber(&number, &args[i]);
        const double d = KXValue_Kind(&number) == VALUE_REAL ? number.val : 0.0;
        KXValue_Free(&number);
        if (status == JS_EXCEPTION) return;
        double unit = 0;
        if (std::isfinite(d)) {
            unit = std::fmod(std::trunc(d), 65536.0);
            if (unit < 0) unit += 65536.0;
        }
        units.push_back(static_cast<uint16_t>(unit));
    }
    JSString_SetResult(result, UTF16_ToUTF8(units.data(), units.size()));
}

BUILTIN_FUNCTION(JS_StringToString) {
    auto* object = reinterpret_cast<KXObjectBase*>(self);
    const KXValue* primitive = nullptr;
    if (object && object->m_pClassName && std::strcmp(object->m_pClassName, "String") == 0)
        primitive = JS_OwnCell(object, kPrimitive);
    if (!primitive || KXValue_Kind(primitive) != VALUE_STRING) {
        JS_RaiseTypeError("NoMessage");
        return;
    }
    // The string itself, not a copy of its text: every method called on a
    // text converts its this through here, and a copy would cost the whole
    // text at each call (and lose what the string keeps of it).
    SetResultCopy(result, primitive);
}

// ---- start-up -------------------------------------------------------------------------------

void JS_InitString() {
    KXObjectBase* prototype = JS_MakeObject(JS_Standard.objectPrototype, "[[String]]");
    if (!prototype) return;
    JS_Standard.stringPrototype = prototype;
    // The prototype lives for the whole run, whatever refers to it.
    GC_AddRoot(prototype);
    prototype->AddReal("length", 0, kJSAttrHidden);
    struct Method {
        const char* name;
        BuiltinHandler handler;
        int length;
    };
    // toLocaleLowerCase and toLocaleUpperCase are not provided.
    static const Method kMethods[] = {
        {"toString", JS_StringToString, 0},
        {"valueOf", JS_StringToString, 0},
        {"charAt", JS_StringCharAt, 1},
        {"charCodeAt", JS_StringCharCodeAt, 1},
        {"concat", JS_StringConcat, 1},
        {"indexOf", JS_StringIndexOf, 1},
        {"lastIndexOf", JS_StringLastIndexOf, 1},
        {"localeCompare", JS_StringLocaleCompare, 1},
        {"match", JS_StringMatch, 1},
        {"replace", JS_StringReplace, 2},
        {"search", JS_StringSearch, 1},
        {"slice", JS_StringSlice, 2},
        {"split", JS_StringSplit, 2},
        {"substring", JS_StringSubstring, 2},
        {"toLowerCase", JS_StringToLowerCase, 0},
        {"toLocaleLowerCase", JS_Unimplemented, 0},
        {"toUpperCase", JS_StringToUpperCase, 0},
        {"toLocaleUpperCase", JS_Unimplemented, 0},
        {"trim", JS_StringTrim, 0},
    };
    const CScriptRef* toString = nullptr;
    for (const Method& m : kMethods) {
        CScriptRef* method = JS_AddMethod(prototype, m.name, m.handler, m.length, kJSAttrMethod);
        // Every method but toString and valueOf (which ask for a String
        // object) reads its this only through ToString.
        if (method && m.handler != JS_StringToString && m.handler != JS_Unimplemented) {
            method->m_textThis = true;
            method->m_textDirect = JS_StringTextDirect(m.handler);
        }
        if (method && std::strcmp(m.name, "toString") == 0) toString = method;
    }
    // The run loop calls a text's methods on the text while these stay.
    VM_SetTextPrototype(prototype, toString);

    CScriptRef* constructor = JS_CreateBuiltinFunctionObject(JS_StringCall, 1, false);
    if (!constructor) return;
    {
        RootScope root(constructor);
        constructor->m_construct = JS_StringConstruct;
        if (CScriptRef* fromCharCode = JS_CreateBuiltinFunctionObject(JS_StringFromCharCode, 1, false))
            constructor->AddObject("fromCharCode", fromCharCode, kJSAttrHidden);
        jslib::StoreObjectSlot(constructor, kJSSlotPrototype, prototype, kJSAttrHidden);
        prototype->AddObject("constructor", constructor, kJSAttrHidden);
    }
    JS_AddGlobalBinding("String", constructor);
}
