// Small makers of test values.
#pragma once

#include "values/value.h"

inline KXValue Real(double d) {
    KXValue v{};
    KXValue_SetReal(&v, d);
    return v;
}
inline KXValue Kind(uint32_t kind) {
    KXValue v{};
    v.v64 = 0;
    v.flags = 0;
    v.kind = kind;
    return v;
}
inline KXValue Undef() { return Kind(VALUE_UNDEFINED); }
inline KXValue Bool(bool b) {
    KXValue v = Real(b ? 1.0 : 0.0);
    v.kind = VALUE_BOOL;
    return v;
}
inline KXValue I64(int64_t n) {
    KXValue v = Kind(VALUE_INT64);
    v.v64 = n;
    return v;
}
// A string value with its own reference; free it with KXValue_Free.
inline KXValue Str(const char* s) {
    KXValue v{};
    KXValue_MakeString(&v, s);
    v.flags = 0;
    return v;
}
