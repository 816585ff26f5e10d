// Date objects, the Date constructor and its working functions.
#include "object_runtime/js_date.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string_view>

#include "object_runtime/js_call_internal.h"
#include "object_runtime/js_convert.h"
#include "object_runtime/js_date_calendar.h"
#include "object_runtime/js_global_bindings.h"
#include "object_runtime/js_error.h"
#include "object_runtime/js_exception.h"
#include "object_runtime/js_function.h"
#include "object_runtime/js_library_internal.h"
#include "object_runtime/js_object.h"
#include "object_runtime/js_runtime.h"
#include "object_runtime/js_unimplemented.h"
#include "values/gc.h"
#include "values/getters.h"
#include "vm/builtin_result.h"

namespace {

constexpr double kJsDateNaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* kTimeValue = "[[PrimitiveValue]]";

// Date.prototype's methods in their order; all but toISOString are the stub.
constexpr const char* kPrototypeMethods[] = {
    "toString",
    "toDateString",
    "toTimeString",
    "toLocaleString",
    "toLocaleDateString",
    "toLocaleTimeString",
    "valueOf",
    "getTime",
    "getFullYear",
    "getUTCFullYear",
    "getMonth",
    "getUTCMonth",
    "getDate",
    "getUTCDate",
    "getDay",
    "getUTCDay",
    "getHours",
    "getUTCHours",
    "getMinutes",
    "getUTCMinutes",
    "getSeconds",
    "getUTCSeconds",
    "getMilliseconds",
    "getUTCMilliseconds",
    "getTimezoneOffset",
    "setTime",
    "setMilliseconds",
    "setUTCMilliseconds",
    "setSeconds",
    "setUTCSeconds",
    "setMinutes",
    "setUTCMinutes",
    "setHours",
    "setUTCHours",
    "setDate",
    "setUTCDate",
    "setMonth",
    "setUTCMonth",
    "setFullYear",
    "setUTCFullYear",
    "toUTCString",
    "toISOString",
    "toJSON",
};
static_assert(std::size(kPrototypeMethods) == 43);

// The platform's calendar time in whole seconds, as milliseconds.
double CurrentTime() { return static_cast<double>(std::time(nullptr)) * 1000.0; }

// Year, month, date, hours, minutes, seconds and milliseconds from the
// arguments, with the defaults of the missing ones; a year from 0 to 99
// means 1900 to 1999.
double TimeFromComponents(int argc, KXValue* args, double defaultYear, double defaultMonth) {
    double c[7] = {defaultYear, defaultMonth, 1, 0, 0, 0, 0};
    for (int i = 0; i < argc && i < 7; ++i) c[i] = KXGR(args, i);
    if (!std::isnan(c[0])) {
        const double whole = std::trunc(c[0]);
        if (whole >= 0 && whole <= 99) c[0] = 1900 + whole;
    }
    return JS_TimeClip(JS_MakeDate(JS_MakeDay(c[0], c[1], c[2]), JS_MakeTime(c[3], c[4], c[5], c[6])));
}

// Two-digit and longer decimal fields of the parsed text.
bool ReadDigits(const char*& p, int count, double* out) {
    double v = 0;
    for (int i = 0; i < count; ++i) {
        if (p[i] < '0' || p[i] > '9') return false;
        v = v * 10 + (p[i] - '0');
    }
    p += count;
    *out = v;
    return true;
}

// A piece of the pattern: the lead character (none for the year), then
// the digits. The field is stored only when the whole piece matches.
bool ReadPiece(const char*& p, char lead, int digits, double* out) {
    const char* q = p;
    if (lead) {
        if (*q != lead) return false;
        ++q;
    }
    if (!ReadDigits(q, digits, out)) return false;
    p = q;
    return true;
}

double PositiveModulo(double a, double b) {
    const double r = std::fmod(a, b);
    return r < 0 ? r + b : r;
}

}  // namespace

// ---- Date objects -----------------------------------------------------------------------

void JS_DateCreate(KXValue* result, double time) {
    KXObjectBase* date = JS_MakeObject(JS_Standard.datePrototype, "Date");
    SetResultUndefined(result);
    if (!date) return;
    date->AddReal(kTimeValue, time, kJSAttrHidden);
    KXValue_SetObjectRaw(result, date);
}

bool JS_DateTimeValue(KXObjectBase* object, double* time) {
    KXValue* cell = object ? JS_OwnCell(object, kTimeValue) : nullptr;
    if (!cell) return false;
    const uint32_t kind = KXValue_Kind(cell);
    *time = JS_IsNumberKind(kind) ? JS_NumberOf(cell) : kJsDateNaN;
    return true;
}

void JS_DateConstruct(KXValue* result, KXObjectBase*, int argc, KXValue* args) {
    double time;
    if (argc <= 0) {
        time = CurrentTime();
    } else if (argc == 1) {
        // A single value is a time value (or a text to parse), clipped to
        // the range a Date can hold.
        time = JS_TimeClip(KXValue_Kind(&args[0]) == VALUE_STRING ? JS_DateParseText(KXGS(args, 0)) : KXGR(args, 0));
    } else {
        const bool pendingBefore = JS_ExceptionPending();
        time = TimeFromComponents(argc, args, kJsDateNaN, kJsDateNaN);
        // A component whose conversion threw leaves the time value 0.
        if (JS_IsUnwinding() || (!pendingBefore && JS_ExceptionPending())) time = 0;
    }
    JS_DateCreate(result, time);
}

BUILTIN_FUNCTION(JS_DateCall) {
    KXValue date;
    KXValue_SetUndefined(&date);
    JS_DateConstruct(&date, nullptr, argc, args);
    KXValue text;
    KXValue_SetUndefined(&text);
    int status = JS_OK;
    {
        RootScope root(KXValue_Kind(&date) == VALUE_OBJECT ? date.pObj : nullptr);
        // Date.prototype.toString is the stub: the conversion throws.
        status = JS_ToString(&text, &date);
    }
    if (status == JS_OK) SetResultCopy(result, &text);
    KXValue_Free(&text);
    KXValue_Free(&date);
}

BUILTIN_FUNCTION(JS_DateNow) { SetResultReal(result, CurrentTime()); }

BUILTIN_FUNCTION(JS_DateUTC) { SetResultReal(result, TimeFromComponents(argc, args, 0, 0)); }

BUILTIN_FUNCTION(JS_DateParse) { SetResultReal(result, JS_DateParseText(argc > 0 ? KXGS(args, 0) : "")); }

BUILTIN_FUNCTION(JS_DateToISOString) {
    double time = 0;
    // An invalid date (NaN) or one outside the range a Date holds has no text.
    if (!JS_DateTimeValue(reinterpret_cast<KXObjectBase*>(self), &time) || !std::isfinite(time) ||
        std::fabs(time) > kJSMaxTimeValue) {
        JS_ThrowRangeError("NoMessage");
        return;
    }
    char text[64];
    JS_DateFormatISO(time, text, sizeof text);
    SetResultString(result, text);
}

// ---- text forms -------------------------------------------------------------------------

double JS_DateParseText(const char* text) {
    // Fields in pattern order: year, month, day, hours, minutes, seconds,
    // milliseconds; then the offset's hours and minutes.
    double f[7] = {1970, 1, 1, 0, 0, 0, 0};
    double offsetHours = 0, offsetMinutes = 0, sign = 1;
    const char* p = text ? text : "";
    struct Piece {
        char lead;
        int digits;
    };
    constexpr Piece kPieces[7] = {{0, 4}, {'-', 2}, {'-', 2}, {'T', 2}, {':', 2}, {':', 2}, {'.', 3}};
    bool all = true;
    for (int i = 0; i < 7 && all; ++i) all = ReadPiece(p, kPieces[i].lead, kPieces[i].digits, &f[i]);
    if (all && (*p == '+' || *p == '-')) {
        const char* q = p + 1;
        double hours = 0;
        if (ReadDigits(q, 2, &hours)) {
            sign = *p == '-' ? -1 : 1;
            offsetHours = hours;
            p = q;
            ReadPiece(p, ':', 2, &offsetMinutes);
        }
    }
    const double local = JS_MakeDate(JS_MakeDay(f[0], f[1] - 1, f[2]), JS_MakeTime(f[3], f[4], f[5], f[6]));
    return local - sign * JS_MakeTime(offsetHours, offsetMinutes, 0, 0);
}

void JS_DateFormatISO(double time, char* buffer, int size) {
    const int year = static_cast<int>(JS_YearFromTime(time));
    const int month = static_cast<int>(JS_MonthFromTime(time)) + 1;
    const int day = static_cast<int>(JS_DateFromTime(time));
    const int hours = static_cast<int>(PositiveModulo(std::floor(time / 3600000), 24));
    const int minutes = static_cast<int>(PositiveModulo(std::floor(time / 60000), 60));
    const int seconds = static_cast<int>(PositiveModulo(std::floor(time / 1000), 60));
    const int ms = static_cast<int>(PositiveModulo(time, 1000));
    const bool fourDigits = year >= 0 && year <= 9999;
    int n = std::snprintf(buffer, static_cast<size_t>(size), fourDigits ? "%04d" : "%+07d", year);
    if (n < 0 || n >= size) return;
    std::snprintf(buffer + n, static_cast<size_t>(size - n), "-%02d-%02dT%02d:%02d:%02d.%03dZ", month, day, hours,
                  minutes, seconds, ms);
}

// ---- start-up ---------------------------------------------------------------------------

void JS_InitDate() {
    KXObjectBase* prototype = JS_MakeObject(JS_Standard.objectPrototype, "Date");
    if (!prototype) return;
    JS_Standard.datePrototype = prototype;
    // The prototype lives for the whole run, whatever refers to it.
    GC_AddRoot(prototype);
    CScriptRef* constructor = JS_CreateBuiltinFunctionObject(JS_DateCall, 7, false);
    if (!constructor) return;
    RootScope root(constructor);
    constructor->m_construct = JS_DateConstruct;
    jslib::StoreObjectSlot(constructor, kJSSlotPrototype, prototype, kJSAttrMethod);
    struct Function {
        const char* name;
        BuiltinHandler handler;
        int length;
    };
    const Function functions[] = {{"now", JS_DateNow, 0}, {"UTC", JS_DateUTC, 7}, {"parse", JS_DateParse, 0}};
    for (const Function& f : functions)
        if (CScriptRef* fn = JS_CreateBuiltinFunctionObject(f.handler, f.length, false))
            constructor->AddObject(f.name, fn, 0);
    prototype->AddObject("constructor", constructor, 0);
    for (const char* name : kPrototypeMethods) {
        const BuiltinHandler handler = std::string_view(name) == "toISOString" ? JS_DateToISOString : JS_Unimplemented;
        if (CScriptRef* fn = JS_CreateBuiltinFunctionObject(handler, 0, false))
            prototype->AddObject(name, fn, kJSAttrMethod);
    }
    JS_AddGlobalBinding("Date", constructor);
}
