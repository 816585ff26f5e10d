// Character tests and digit tables of number reading.
#pragma once

#include <cstddef>
#include <cstdint>

// The digit value of a character among the first `radix` digits
// ("0"-"9", then letters of either case); -1 when it is none or radix < 1.
int JS_DigitValue(char c, int radix);
bool JS_IsDigitOfRadix(char c, int radix);
// White space of ToNumber: the fixed ASCII set, U+00A0, U+2028, and above
// U+00A0 the Unicode categories Mc, Zs, Zl, Zp, Cc, Cf, Cs and Co.
bool JS_IsWhiteSpace(uint32_t codePoint);
bool JS_IsNaNOrInfinity(const double* value);

// A UTF-8 cursor over a text of known byte length: decoding never reads past
// the end or past a NUL, whatever the lead byte announces.
struct UTF8Cursor {
    const char* start;
    size_t position;
    size_t length;
};
// The code point at the cursor (0 at the end); the cursor advances past it.
// A sequence cut short by the end or a NUL yields the bits read so far and
// stops there.
uint32_t UTF8_NextCodePoint(UTF8Cursor* cursor);
