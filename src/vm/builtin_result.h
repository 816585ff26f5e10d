// Setters of a built-in's result, shared by every family.
//
// The call prepares the result as the real 0; a handler may set it more than
// once (a value, then an error's answer), so every setter first releases
// what the result holds.
#pragma once

#include <cstdint>
#include <string>

#include "values/value.h"

// Releases what the result holds. Mostly it holds the preset real 0: the
// test is made here, without the call.
[[gnu::always_inline]] inline void ReleaseResult(KXValue* result) {
    if (__builtin_expect(KXValue_NeedsRelease(result), 0)) KXValue_Release(result);
}

inline void SetResultReal(KXValue* result, double value) {
    ReleaseResult(result);
    KXValue_SetReal(result, value);
}

inline void SetResultBool(KXValue* result, bool value) {
    ReleaseResult(result);
    KXValue_SetReal(result, value ? 1.0 : 0.0);
    result->kind = VALUE_BOOL;
}

inline void SetResultInt64(KXValue* result, int64_t value) {
    ReleaseResult(result);
    result->v64 = value;
    result->flags = 0;
    result->kind = VALUE_INT64;
}

inline void SetResultUndefined(KXValue* result) {
    ReleaseResult(result);
    KXValue_SetUndefined(result);
}

// A new string holding a copy of text; null gives the empty string. The text
// may belong to the result's own string.
inline void SetResultString(KXValue* result, const char* text) { KXValue_SetString(result, text ? text : ""); }
inline void SetResultString(KXValue* result, const std::string& text) { KXValue_SetString(result, text.c_str()); }

// A reference copy of source with its whole kind word; null gives undefined.
inline void SetResultCopy(KXValue* result, const KXValue* source) {
    if (source == result) return;
    if (source == nullptr) {
        SetResultUndefined(result);
        return;
    }
    // A number into a result that holds nothing counted (the interpreter
    // presets real 0) is a plain copy of the three words.
    const uint32_t kind = source->kind & KIND_MASK;
    if ((kind == VALUE_REAL || kind == VALUE_BOOL) && !KXValue_NeedsRelease(result)) {
        result->v64 = source->v64;
        result->flags = source->flags;
        result->kind = source->kind;
        return;
    }
    ReleaseResult(result);
    KXValue_CopyInto(result, source);
}

// A reference copy of a value a holder keeps, without the marks the holder
// set in the top byte of its kind word: marks never reach a script.
inline void SetResultUnmarkedCopy(KXValue* result, const KXValue& held) {
    SetResultCopy(result, &held);
    result->kind &= KIND_MASK;
}

// A new one-dimensional array of `count` reals taken in order.
inline void SetResultRealArray(KXValue* result, const double* values, int32_t count) {
    KXValue_Release(result);
    result->v64 = 0;
    result->flags = 0;
    result->kind = VALUE_ARRAY;
    result->pRefArray = RefCountedArray_Create(result);
    // From the top down, so the row grows once.
    for (int32_t i = count - 1; i >= 0; --i) {
        KXValue e;
        KXValue_SetReal(&e, values[i]);
        RefCountedArray_SetElement(result, &e, i);
    }
}
