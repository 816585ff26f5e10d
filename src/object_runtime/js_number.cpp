// Number objects and Number.prototype.
#include "object_runtime/js_number.h"
#include "platform/format_checks.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "object_runtime/js_call_internal.h"
#include "object_runtime/js_chars.h"
#include "object_runtime/js_convert.h"
#include "object_runtime/js_error.h"
#include "object_runtime/js_function.h"
#include "object_runtime/js_library.h"
#include "object_runtime/js_library_internal.h"
#include "object_runtime/js_object.h"
#include "object_runtime/js_runtime.h"
#include "values/gc.h"
#include "values/variables.h"
#include "vm/builtin_result.h"

namespace {

// Makes Number objects and implements Number as a function, as a constructor and through its
// prototype's methods. The number sits in an own "[[PrimitiveValue]]" property, which
// MakeNumberObject writes and ThisNumber reads back after checking the class name. The formatting
// methods check this first, then convert and range-check their argument, and only then deal with
// NaN and the infinities, so a bad digit count throws even for NaN. Text comes from
// JS_NumberToText, printf formats or Number_RadixText. JS_InitNumber has to run after
// JS_Standard.objectPrototype is set.
constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
// The radix text's buffer, and the one of the printf formats.
constexpr size_t kRadixTextSize = 1280;
constexpr size_t kFormatTextSize = 256;

KXObjectBase* MakeNumberObject(KXObjectBase* prototype, double value) {
    KXObjectBase* object = JS_MakeObject(prototype, "Number");
    if (object) object->AddReal("[[PrimitiveValue]]", value, kJSAttrHidden);
    return object;
}

// The value of a Number object this; false when this is not one.
bool ThisNumber(CInstance* self, double* x) {
    auto* object = reinterpret_cast<KXObjectBase*>(self);
    // The class test also covers a null this, so the cast pointer is not used before it passes.
    if (!JS_HasClass(object, "Number")) return false;
    // Looks at the object's own cell, not at the prototype's 0. A Number object whose cell is
    // missing or holds no number counts as 0 and still returns true.
    const KXValue* v = JS_OwnCell(object, "[[PrimitiveValue]]");
    *x = v && JS_IsNumberKind(KXValue_Kind(v)) ? JS_NumberOf(v) : 0.0;
    return true;
}

// As ThisNumber, throwing TypeError "NoMessage" when this is no Number.
bool ThisNumberOrThrow(CInstance* self, double* x) {
    if (ThisNumber(self, x)) return true;
    JS_ThrowTypeError("NoMessage");
    return false;
}

void SetResultNumberText(KXValue* result, double x) {
    char text[kJSNumberTextSize];
    JS_NumberToText(x, text);
    SetResultString(result, text);
}

// ToInteger of an argument; false when its conversion threw.
bool NumberIntegerArgument(const KXValue* arg, double* out) {
    double n;
    // Only a thrown exception stops the caller. A refused conversion carries on with the number
    // JS_NumberArgument stored, then NaN becomes 0 and fractions are cut toward zero: -2.7 gives
    // -2.
    if (JS_NumberArgument(arg, &n) == JS_EXCEPTION) return false;
    *out = std::isnan(n) ? 0.0 : (std::isinf(n) || n == 0) ? n : std::trunc(n);
    return true;
}

bool IsUndefined(const KXValue* v) { return KXValue_Kind(v) == VALUE_UNDEFINED; }

// printf formats, NaN aside. The infinities keep their number text: printf
// would write "inf". The formats are the literals of the callers below.
void SetResultFormatted(KXValue* result, const char* format, int precision, double x) {
    if (std::isinf(x)) {
        SetResultNumberText(result, x);
        return;
    }
    char text[kFormatTextSize];
    DRAVIK_CALLERS_FORMAT(std::snprintf(text, sizeof text, format, precision, x));
    SetResultString(result, text);
}

}  // namespace

// Expects a finite value of 0 or more and a radix from 2 to 36; JS_NumberToString checks both and
// adds the sign itself. The whole part is divided down digit by digit and the fraction multiplied
// up: 255.5 in radix 16 gives f, f, then 0.5 * 16 = 8, so "ff.8".
std::string Number_RadixText(double value, int radix) {
    double integral = 0;
    double fraction = std::modf(value, &integral);
    std::string text;
    if (integral == 0) {
        text = "0";
    } else {
        // Least significant digit first, then turned round.
        while (integral > 0 && text.size() < kRadixTextSize - 1) {
            // fmod takes the lowest digit, so the digits arrive backwards. The largest double
            // needs 1024 binary digits, which fits below the size limit.
            text.push_back(kDigits[static_cast<int>(std::fmod(integral, radix))]);
            integral = std::floor(integral / radix);
        }
        text.assign(text.rbegin(), text.rend());
    }
    if (fraction == 0 || text.size() >= kRadixTextSize - 2) return text;
    text.push_back('.');
    // Each round moves one digit in front of the point and modf splits it off. A fraction that is
    // not used up yet ends at the size limit.
    while (fraction != 0 && text.size() < kRadixTextSize - 1) {
        fraction *= radix;
        double digit = 0;
        fraction = std::modf(fraction, &digit);
        text.push_back(kDigits[static_cast<int>(digit)]);
    }
    return text;
}

KXObjectBase* JS_NumberWrap(double value) {
    // Before the start-up made Number.prototype, Object.prototype stands in.
    return MakeNumberObject(JS_Standard.numberPrototype ? JS_Standard.numberPrototype : JS_Standard.objectPrototype,
                            value);
}

// Number(x) called without new gives a plain real, 0 without arguments. Unlike the constructor it
// throws when the argument cannot be converted.
BUILTIN_FUNCTION(JS_NumberCall) {
    if (argc < 1) {
        SetResultReal(result, 0.0);
        return;
    }
    double n;
    const int status = JS_NumberArgument(&args[0], &n);
    if (status == JS_NOT_CONVERTIBLE) JS_ThrowTypeError("Could not convert to a number");
    if (status != JS_OK) return;
    SetResultReal(result, n);
}

void JS_NumberConstruct(KXValue* result, KXObjectBase*, int argc, KXValue* args) {
    double n = 0.0;
    // A conversion that fails leaves +0; one that throws leaves its
    // exception pending and makes nothing.
    if (argc > 0 && JS_NumberArgument(&args[0], &n) == JS_EXCEPTION) return;
    // When no object could be made, result is left as it was.
    if (KXObjectBase* object = JS_NumberWrap(n)) JS_SetResultObject(result, object);
}

BUILTIN_FUNCTION(JS_NumberValueOf) {
    double x;
    if (!ThisNumberOrThrow(self, &x)) return;
    SetResultReal(result, x);
}

BUILTIN_FUNCTION(JS_NumberToLocaleString) {
    double x;
    if (!ThisNumberOrThrow(self, &x)) return;
    SetResultNumberText(result, x);
}

BUILTIN_FUNCTION(JS_NumberToString) {
    double x;
    if (!ThisNumber(self, &x)) {
        JS_ThrowTypeError("Cannot use Number.prototype.toString on an object which is not of type Number.");
        return;
    }
    double radix = 10;
    // The radix is read only when exactly one argument was passed; otherwise, or when it is
    // undefined, it stays 10.
    if (argc == 1 && !IsUndefined(&args[0])) {
        if (!NumberIntegerArgument(&args[0], &radix)) return;
        // Truncated to a 32-bit integer (the infinities and NaN give 0).
        const bool representable = std::fabs(radix) < 9223372036854775808.0;
        // Keeps the low 32 bits, so 4294967312 (2^32 + 16) acts as radix 16. The size test guards
        // the cast to int64_t, which is undefined beyond its range; what fails it becomes 0 and
        // ends in the RangeError below.
        radix = representable ? static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(radix))) : 0;
    }
    if (radix == 10) {
        SetResultNumberText(result, x);
        return;
    }
    if (radix < 2 || radix > 36) {
        JS_ThrowRangeError("Number.prototype.toString radix must be between 2 and 36 inclusive.");
        return;
    }
    // The digit loops cannot handle these two, so they keep their usual text in every valid radix.
    if (std::isnan(x) || std::isinf(x)) {
        SetResultNumberText(result, x);
        return;
    }
    // The sign is written apart because the digits come from the absolute value: -255 in radix 16
    // is "-" and "ff". For -0 the test is false, giving "0".
    std::string text = x < 0 ? "-" : "";
    text += Number_RadixText(std::fabs(x), static_cast<int>(radix));
    SetResultString(result, text);
}

BUILTIN_FUNCTION(JS_NumberToFixed) {
    double x;
    if (!ThisNumberOrThrow(self, &x)) return;
    double f = 0;
    if (argc > 0 && !NumberIntegerArgument(&args[0], &f)) return;
    // The test sees the truncated number, so 20.9 passes as 20 and -0.5 passes as 0.
    if (f < 0 || f > 20) {
        JS_ThrowRangeError("Number.prototype.toFixed fraction digits should be >= 1 and <= 20");
        return;
    }
    if (std::isnan(x)) {
        SetResultString(result, "NaN");
        return;
    }
    // Large numbers switch to the ordinary number text. Below the limit there are at most 21 whole
    // digits, so with sign, point and 20 decimals the formatted text has 43 characters at most and
    // fits the buffer.
    if (std::fabs(x) >= 1e21) {
        SetResultNumberText(result, x);
        return;
    }
    SetResultFormatted(result, "%.*f", static_cast<int>(f), x);
}

BUILTIN_FUNCTION(JS_NumberToExponential) {
    double x;
    if (!ThisNumberOrThrow(self, &x)) return;
    // Five decimals when the argument is missing or undefined: 12345 gives "1.23450e+04".
    double f = 5;
    if (argc > 0 && !IsUndefined(&args[0])) {
        if (!NumberIntegerArgument(&args[0], &f)) return;
        if (f < 0 || f > 20) {
            JS_ThrowRangeError("Number.prototype.toExponential fraction digits should be >= 1 and <= 20");
            return;
        }
    }
    if (std::isnan(x)) {
        SetResultString(result, "NaN");
        return;
    }
    SetResultFormatted(result, "%.*e", static_cast<int>(f), x);
}

BUILTIN_FUNCTION(JS_NumberToPrecision) {
    double x;
    if (!ThisNumberOrThrow(self, &x)) return;
    // Without a precision this answers like toString in radix 10, and the range check is not
    // reached.
    if (argc < 1 || IsUndefined(&args[0])) {
        if (std::isnan(x))
            SetResultString(result, "NaN");
        else
            SetResultNumberText(result, x);
        return;
    }
    double p = 0;
    if (!NumberIntegerArgument(&args[0], &p)) return;
    if (p < 1 || p > 20) {
        JS_ThrowRangeError("Number.prototype.toPrecision fraction digits should be > 1 and <= 20");
        return;
    }
    if (std::isnan(x)) {
        SetResultString(result, "NaN");
        return;
    }
    // This method prints by itself instead of through SetResultFormatted, so it has to keep the
    // infinities away from printf too.
    if (std::isinf(x)) {
        SetResultNumberText(result, x);
        return;
    }
    char text[kFormatTextSize];
    const int precision = static_cast<int>(p);
    // The precision counts significant digits, and %g picks the notation: 123.456 with 4 gives
    // "123.5", 123456 with 2 gives "1.2e+05".
    std::snprintf(text, sizeof text, "%.*g", precision, x);
    const int length = static_cast<int>(std::strlen(text));
    if (precision > length && !std::strchr(text, '.')) std::snprintf(text, sizeof text, "%.*f", precision - length, x);
    SetResultString(result, text);
}

void JS_InitNumber() {
    // The prototype is itself a Number object holding 0, so its methods also work when called on
    // it directly.
    KXObjectBase* prototype = MakeNumberObject(JS_Standard.objectPrototype, 0.0);
    JS_Standard.numberPrototype = prototype;
    if (!prototype) return;
    // The prototype lives for the whole run, whatever refers to it.
    GC_AddRoot(prototype);
    RootScope root(prototype);
    JS_AddMethod(prototype, "toString", JS_NumberToString, 0, kJSAttrMethod);
    JS_AddMethod(prototype, "toLocaleString", JS_NumberToLocaleString, 0, kJSAttrMethod);
    JS_AddMethod(prototype, "valueOf", JS_NumberValueOf, 0, kJSAttrMethod);
    JS_AddMethod(prototype, "toFixed", JS_NumberToFixed, 1, kJSAttrMethod);
    JS_AddMethod(prototype, "toExponential", JS_NumberToExponential, 1, kJSAttrMethod);
    JS_AddMethod(prototype, "toPrecision", JS_NumberToPrecision, 1, kJSAttrMethod);
    CScriptRef* constructor = JS_CreateBuiltinFunctionObject(JS_NumberCall, 0, false);
    if (constructor) {
        // Nothing here refers to the constructor until the prototype's "constructor" is set below,
        // so it is rooted while its properties are added.
        RootScope constructorRoot(constructor);
        // A plain call runs JS_NumberCall and gives a real; construction goes through this hook
        // and gives an object.
        constructor->m_construct = JS_NumberConstruct;
        constructor->m_pPrototype = JS_Standard.objectPrototype;
        jslib::StoreObjectSlot(constructor, kJSSlotPrototype, prototype, kJSAttrMethod);
        constructor->AddReal("MAX_VALUE", std::numeric_limits<double>::max(), kJSAttrHidden);
        // denorm_min is the smallest positive double, about 5e-324; numeric_limits' min would be
        // the smallest normal one, about 2.2e-308.
        constructor->AddReal("MIN_VALUE", std::numeric_limits<double>::denorm_min(), kJSAttrHidden);
        constructor->AddReal("NaN", JS_NaN(), kJSAttrHidden);
        constructor->AddReal("NEGATIVE_INFINITY", -std::numeric_limits<double>::infinity(), kJSAttrHidden);
        constructor->AddReal("POSITIVE_INFINITY", std::numeric_limits<double>::infinity(), kJSAttrHidden);
        prototype->AddObject("constructor", constructor, kJSAttrHidden);
        if (g_pGlobal) g_pGlobal->AddObject("Number", constructor, kJSAttrHidden);
    }
}
