// Small text routines shared by the instruction handlers, the value
// conversions and a few built-in variables. Texts are NUL-terminated UTF-8.
#pragma once

#include <cstdint>
#include <cstring>

#include "values/value_text.h"

struct KXValue;
struct RefCountedString;

// New heap copy (MemAlloc) of text with its NUL; length receives the byte
// length (0 for null). Null text gives null.
char* String_CopyWithLength(const char* text, uint32_t* length);
// Position of the first zero byte within the first n bytes, or n.
int String_BoundedLength(const char* p, int n);
// Makes value a string holding its own copy of source's text (never shared).
void KXValue_SetStringCopy(KXValue* value, const RefCountedString* source);

// Sign of a bytewise comparison of two texts (as unsigned bytes, up to the
// first zero), as the compare instructions order texts. A null text equals
// an empty one; against a non-empty text it gives +1 whichever side it is
// on.
inline int String_CompareSign(const char* a, const char* b) {
    if ((a == nullptr) != (b == nullptr)) {
        const char* other = a ? a : b;
        return other[0] == '\0' ? 0 : 1;
    }
    if (a == nullptr || a == b) return 0;
    // Most texts compared (a character read against a constant) differ at
    // their first byte or are that byte alone: decided without a call.
    if (a[0] != b[0]) return static_cast<unsigned char>(a[0]) < static_cast<unsigned char>(b[0]) ? -1 : 1;
    if (a[0] == '\0') return 0;
    const int c = std::strcmp(a + 1, b + 1);
    return (c > 0) - (c < 0);
}
