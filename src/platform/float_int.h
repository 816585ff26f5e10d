// Float-to-integer conversion of file and script values.
//
// Truncation toward zero as the x86 conversion instructions do it: NaN and
// values outside the target range give the lowest integer (the "integer
// indefinite"), never undefined behaviour. Every conversion of a float that
// came from a file, a script or a packet goes through these.
#pragma once

#include <cstdint>
#include <limits>

inline int32_t FloatToInt32(double v) {
    if (!(v > -2147483649.0 && v < 2147483648.0)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

inline int64_t FloatToInt64(double v) {
    if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0)) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}
