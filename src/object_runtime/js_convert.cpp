// Conversions between the kinds of script values.
#include "object_runtime/js_convert.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "object_runtime/js_boolean.h"
#include "object_runtime/js_number.h"
#include "object_runtime/js_object.h"
#include "object_runtime/js_runtime.h"
#include "object_runtime/js_services.h"
#include "object_runtime/js_string.h"
#include "vm/errors.h"
#include "vm/vm.h"

namespace {

// Turns script values into primitives, booleans, numbers, texts, objects and 32-bit integers. An
// object bound for a number or text first goes through F_JS_ToPrimitive and
// JS_Object_DefaultValue, which may run its script methods; the primitive then takes the same
// conversion again. The out value must be initialised, because its old content is freed before the
// result is stored. A failed conversion leaves out unchanged and hands its status up, so callers
// must check the status before using out.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A bool keeps its truth as the double 1.0 or 0.0, which is why JS_NumberOf can read it like a
// real. The old content of v is not released, so v must hold nothing counted.
void SetBool(KXValue* v, bool b) {
    v->v64 = 0;
    v->val = b ? 1.0 : 0.0;
    v->flags = 0;
    v->kind = VALUE_BOOL;
}

// The old value is freed before the text is read, so text must not point into the string that out
// holds.
void SetText(KXValue* out, const char* text) {
    KXValue_Free(out);
    KXValue_SetUnset(out);
    KXValue_MakeString(out, text);
}

// A wrapper object of a primitive: the class's prototype (the default
// object prototype when that class has none yet) and the value as its
// read-only "[[PrimitiveValue]]".
KXObjectBase* Wrap(const KXValue* value, const char* className) {
    KXObjectBase* object = JS_MakeObject(JS_Standard.objectPrototype, className);
    // A null object is passed back to the caller; F_JS_ToObject reports it as JS_NOT_CONVERTIBLE.
    if (object) object->AddValue("[[PrimitiveValue]]", value, kJSAttrHidden);
    return object;
}

// Order of the methods the default-value step tries.
bool StringFirst(KXObjectBase* object, int hint) {
    if (hint == kJSHintString) return true;
    // These three hints put valueOf first even for a Date. With any hint not handled so far the
    // class name decides, and an object without one gets valueOf first.
    if (hint == 0 || hint == 7 || hint == 10) return false;
    return object->m_pClassName && std::strcmp(object->m_pClassName, "Date") == 0;
}

}  // namespace

bool JS_IsNumberKind(uint32_t kind) { return kind == VALUE_REAL || kind == VALUE_INT32 || kind == VALUE_INT64; }

// The default case serves reals and bools; for other kinds the payload is no number, so callers
// test the kind first. An int64 beyond 2^53 may round: 9007199254740993 becomes 9007199254740992.
double JS_NumberOf(const KXValue* v) {
    switch (KXValue_Kind(v)) {
        case VALUE_INT32:
            return v->v32;
        case VALUE_INT64:
            return static_cast<double>(v->v64);
        default:
            return v->val;
    }
}

bool JS_IsPrimitive(const KXValue* value) {
    switch (KXValue_Kind(value)) {
        case VALUE_REAL:
        case VALUE_STRING:
        case VALUE_UNDEFINED:
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_NULL:
        case VALUE_BOOL:
            return true;
        default:
            return false;
    }
}

bool JS_IsFunctionObject(const KXObjectBase* object) { return object && object->m_objectKind == OBJECT_KIND_FUNCTION; }

bool JS_IsCallable(const KXValue* value) {
    return KXValue_Kind(value) == VALUE_OBJECT && JS_IsFunctionObject(value->pObj);
}

// Tries the two methods in the chosen order and takes the first primitive result. A missing or
// uncallable method, or one that returns an object, passes the turn to the other: when valueOf
// returns the object itself, the answer comes from toString.
int JS_Object_DefaultValue(KXObjectBase* object, KXValue* out, int hint) {
    const char* order[2] = {"valueOf", "toString"};
    if (StringFirst(object, hint)) std::swap(order[0], order[1]);
    for (const char* name : order) {
        KXValue f;
        KXValue_SetUnset(&f);
        JS_Get(object, &f, name);
        if (!JS_IsCallable(&f)) {
            KXValue_Free(&f);
            continue;
        }
        KXValue temp;
        // If the call stores no result, undefined stands; it is a primitive and so ends the
        // search.
        KXValue_SetUndefined(&temp);
        {
            // The script being run may replace or delete the property the function came from, so
            // the function is rooted until the call returns.
            RootScope root(f.pObj);
            JS_CallValue(object, &temp, &f, 0, nullptr);
        }
        KXValue_Free(&f);
        // This must come before the look at temp, whose initial undefined would otherwise pass for
        // a valid result while an exception is pending.
        if (g_ScriptException.pending) {
            KXValue_Free(&temp);
            return JS_EXCEPTION;
        }
        if (JS_IsPrimitive(&temp)) {
            // The reference in temp moves to out, so temp must not be freed on this path.
            KXValue_Free(out);
            *out = temp;
            return JS_OK;
        }
        KXValue_Free(&temp);
    }
    // No exception is raised here; the caller chooses the TypeError and its message.
    return JS_NOT_CONVERTIBLE;
}

int F_JS_ToPrimitive(KXValue* out, const KXValue* value, int hint) {
    const uint32_t kind = KXValue_Kind(value);
    if (kind == VALUE_REAL || kind == VALUE_BOOL) {
        // A number is its own primitive: its 16 bytes are the whole copy
        // (the payload is the double), with nothing counted to take.
        if (out != value) {
            if (KXValue_NeedsRelease(out)) KXValue_Release(out);
            *out = *value;
        }
        return JS_OK;
    }
    if (JS_IsPrimitive(value)) {
        // The copy takes its own reference before out is freed, so the text survives even when out
        // and value are the same.
        KXValue copy;
        KXValue_CopyInto(&copy, value);
        KXValue_Free(out);
        *out = copy;
        return JS_OK;
    }
    if (KXValue_Kind(value) == VALUE_OBJECT && value->pObj) return JS_Object_DefaultValue(value->pObj, out, hint);
    Error_Fatal("unhandled type for F_JS_ToPrimitive (%d)", static_cast<int>(KXValue_Kind(value)));
    return JS_NOT_CONVERTIBLE;
}

bool JS_ToBoolean(const KXValue* value) {
    switch (KXValue_Kind(value)) {
        case VALUE_REAL:
        case VALUE_INT32:
        case VALUE_INT64: {
            // Zero of either sign and NaN are false.
            double d = JS_NumberOf(value);
            return d != 0 && !std::isnan(d);
        }
        case VALUE_STRING: {
            // Just a missing or empty text is false; "0" and "false" are true.
            const char* t = KXValue_GetString(value);
            return t && *t;
        }
        case VALUE_UNDEFINED:
        case VALUE_NULL:
            return false;
        // No script runs here, so even a Boolean object wrapping false is true.
        case VALUE_OBJECT:
            return true;
        case VALUE_BOOL:
            return value->val != 0;
        default:
            Error_Fatal("unhandled type (%d) for JS_ToBoolean", static_cast<int>(KXValue_Kind(value)));
            return false;
    }
}

int JS_ToNumber(KXValue* out, const KXValue* value) {
    switch (KXValue_Kind(value)) {
        case VALUE_REAL:
        case VALUE_BOOL:
        case VALUE_INT32:
        case VALUE_INT64: {
            // The number is read before out is freed, so a value can be converted in place.
            double d = JS_NumberOf(value);
            KXValue_Free(out);
            KXValue_SetReal(out, d);
            return JS_OK;
        }
        case VALUE_NULL:
            KXValue_Free(out);
            KXValue_SetReal(out, 0.0);
            return JS_OK;
        case VALUE_UNDEFINED:
            KXValue_Free(out);
            KXValue_SetReal(out, kNaN);
            return JS_OK;
        case VALUE_STRING: {
            const RefCountedString* s = value->pRefString;
            double d = s && s->m_Thing ? JS_TextToNumber(s->m_Thing, s->m_size) : 0.0;
            KXValue_Free(out);
            KXValue_SetReal(out, d);
            return JS_OK;
        }
        case VALUE_OBJECT: {
            KXValue temp;
            KXValue_SetUnset(&temp);
            // The result is a primitive, so the call below goes one level deep at most: an object
            // whose valueOf gives "12" yields the text first, then 12.
            int status = F_JS_ToPrimitive(&temp, value, kJSHintNumber);
            if (status == JS_OK) status = JS_ToNumber(out, &temp);
            KXValue_Free(&temp);
            return status;
        }
        default:
            // Kinds without a number form leave out as the caller set it.
            return JS_OK;
    }
}

int JS_ToString(KXValue* out, const KXValue* value) {
    char buffer[kJSNumberTextSize];
    switch (KXValue_Kind(value)) {
        case VALUE_REAL:
        case VALUE_INT32:
        case VALUE_INT64:
            // The integer kinds also pass through a double, so a large int64 is written as its
            // rounded value.
            JS_NumberToText(JS_NumberOf(value), buffer);
            SetText(out, buffer);
            return JS_OK;
        case VALUE_STRING: {
            KXValue copy;
            KXValue_CopyInto(&copy, value);
            KXValue_Free(out);
            *out = copy;
            return JS_OK;
        }
        case VALUE_UNDEFINED:
            SetText(out, "undefined");
            return JS_OK;
        case VALUE_NULL:
            SetText(out, "null");
            return JS_OK;
        case VALUE_BOOL:
            SetText(out, value->val != 0 ? "true" : "false");
            return JS_OK;
        case VALUE_OBJECT: {
            KXValue temp;
            KXValue_SetUnset(&temp);
            // The string hint tries toString before valueOf. If toString returns the number 5, the
            // second pass turns it into "5".
            int status = F_JS_ToPrimitive(&temp, value, kJSHintString);
            if (status == JS_OK) status = JS_ToString(out, &temp);
            KXValue_Free(&temp);
            return status;
        }
        default:
            SetText(out, "[[unknown]]");
            return JS_OK;
    }
}

KXObjectBase* JS_BooleanWrap(bool b) {
    KXValue v;
    SetBool(&v, b);
    KXObjectBase* object = Wrap(&v, "Boolean");
    // Boolean objects inherit Boolean.prototype once it exists.
    if (object && JS_Standard.booleanPrototype) object->m_pPrototype = JS_Standard.booleanPrototype;
    return object;
}

int F_JS_ToObject(KXValue* out, const KXValue* value) {
    // The wrapper is built before out is touched, so a failure leaves out intact and value may be
    // the same variable as out.
    KXObjectBase* made = nullptr;
    switch (KXValue_Kind(value)) {
        case VALUE_REAL:
        case VALUE_INT32:
        case VALUE_INT64:
            made = JS_NumberWrap(JS_NumberOf(value));
            break;
        case VALUE_STRING:
            made = JS_StringMakeObject(value);
            break;
        case VALUE_BOOL:
            made = JS_BooleanWrap(value->val != 0);
            break;
        case VALUE_OBJECT: {
            KXValue copy;
            KXValue_CopyInto(&copy, value);
            KXValue_Free(out);
            *out = copy;
            return JS_OK;
        }
        case VALUE_UNDEFINED:
        case VALUE_NULL:
        case VALUE_UNSET:
            // These kinds have no object form. No exception is raised, so the caller must throw if
            // the script should see one.
            return JS_NOT_CONVERTIBLE;
        default:
            Error_Fatal("unhandled type (%d) for F_JS_ToObject", static_cast<int>(KXValue_Kind(value)));
            return JS_NOT_CONVERTIBLE;
    }
    if (!made) return JS_NOT_CONVERTIBLE;
    KXValue_Free(out);
    KXValue_SetObjectRaw(out, made);
    return JS_OK;
}

namespace {
// The low 32 bits of the number truncated toward zero (0 for NaN, the
// infinities and magnitudes of 2^63 and more).
int ToUint32Bits(KXValue* out, const KXValue* value, uint32_t* bits) {
    KXValue n;
    // The preset makes a kind that JS_ToNumber leaves alone, such as unset, count as 0.
    KXValue_SetReal(&n, 0.0);
    int status = JS_ToNumber(&n, value);
    double d = KXValue_Kind(&n) == VALUE_REAL ? n.val : 0.0;
    KXValue_Free(&n);
    *bits = 0;
    if (status != JS_OK) return status;
    KXValue_Free(out);
    // Leaves out as a real, so that the callers need to store just val.
    KXValue_SetReal(out, 0.0);
    if (std::isnan(d) || std::isinf(d) || d == 0) return JS_OK;
    double p = std::trunc(d);
    // The bound comes before the cast because converting a double outside the int64 range is
    // undefined behaviour in C++.
    if (std::fabs(p) >= 9223372036854775808.0) return JS_OK;
    *bits = static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(p)));
    return JS_OK;
}
}  // namespace

// Reads the low 32 bits as signed: 4294967295 has all 32 bits set and gives -1, and 2147483648
// gives -2147483648.
int JS_ToInt32(KXValue* out, const KXValue* value) {
    uint32_t u;
    int status = ToUint32Bits(out, value, &u);
    if (status == JS_OK) out->val = static_cast<double>(static_cast<int32_t>(u));
    return status;
}

// Reads the same bits as unsigned: -1.5 truncates to -1, whose low 32 bits are all set, and gives
// 4294967295.
int JS_ToUint32(KXValue* out, const KXValue* value) {
    uint32_t u;
    int status = ToUint32Bits(out, value, &u);
    if (status == JS_OK) out->val = static_cast<double>(u);
    return status;
}
