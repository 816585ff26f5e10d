// Small text routines shared by the instruction handlers, the value
// conversions and a few built-in variables. Texts are NUL-terminated UTF-8.
#pragma once

#include <cstdint>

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
