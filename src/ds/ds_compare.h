#pragma once
// Three-way comparison of two values, the one every ds search, sort, minimum,
// maximum and key match uses; and the ds precision it is given.
#include <cstdint>

#include "values/value.h"

// -1, 0 or 1. Reals compare within `precision`; see ds_compare.cpp for the
// table of kind pairs. `report_errors` is passed to the text conversions.
int DS_CompareValues(const KXValue& a, const KXValue& b, double precision, bool report_errors = false);

// The precision the data structures compare with (default 1e-08, and again
// after DS_FreeAll: every run starts with it).
inline constexpr double kDSDefaultPrecision = 1e-08;
namespace ds_compare_detail {
extern double g_precision;
}
inline double DS_GetPrecision() { return ds_compare_detail::g_precision; }
// Stores the absolute value of `precision`.
void DS_SetPrecision(double precision);

// The hash of a map key: CRC-32 of the text, of the double, or of the payload.
uint32_t DS_HashValue(const KXValue& key);
