// Text form of a double for the script object runtime: the shortest digits
// that read back as the same double, laid out in plain or exponential form:
//   0.1, 100, 1e+21, 150000000000000000000 (1.5e21), 0.000001, 1.25e-7,
//   5e-324, 1.7976931348623157e+308; NaN, Infinity, -Infinity, 0, -0.
// Plain form is used while -5 <= decpt <= digits + 20, where the value is
// 0.d1d2...dn x 10^decpt.
#pragma once

#include <cstddef>

// Writes the text and its terminator into buffer; gives the terminator's
// address, or null (nothing written) when the buffer is too small. digits 0
// asks for the shortest round-trip digits; a positive count gives that many
// significant digits (at most 17), correctly rounded.
char* Gdtoa_FormatDouble(char* buffer, const double* value, int digits, std::size_t bufferSize);

// The digit generator: for a finite non-zero value, writes the digits d1..dn
// (no leading or trailing zeros, terminated) into out (at least 32 bytes)
// and gives their count; *decpt receives the exponent with value =
// 0.d1d2...dn x 10^decpt and *negative the sign. Gives 0 for zero, NaN and
// infinities.
int Gdtoa_Convert(double value, int digits, char* out, int* decpt, bool* negative);
