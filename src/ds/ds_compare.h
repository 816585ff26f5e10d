#pragma once
// Three-way comparison of two values, the one every ds search, sort, minimum,
// maximum and key match uses (the precision it is given is the run
// record's, ds_run_state.h).
#include <cmath>
#include <cstdint>

#include "ds/ds_run_state.h"
#include "ds/value_ops.h"
#include "values/value.h"

// -1, 0 or 1. Reals compare within `precision`; see ds_compare.cpp for the
// table of kind pairs. `report_errors` is passed to the text conversions.
int DS_CompareValues(const KXValue& a, const KXValue& b, double precision, bool report_errors = false);

// The same answer, its two commonest pairs (reals or bools, and int32s)
// decided in line: for the scans that compare every entry with the best
// so far, where the call would cost more than the compare.
inline int DS_CompareValuesInLine(const KXValue& a, const KXValue& b, double precision) {
    const uint32_t ka = dsv::KindOf(a), kb = dsv::KindOf(b);
    if ((ka == dsv::kReal || ka == dsv::kBool) && (kb == dsv::kReal || kb == dsv::kBool)) {
        // Within precision is equal; NaN, never within, compares above.
        const double d = dsv::RealOf(a) - dsv::RealOf(b);
        return std::fabs(d) <= precision ? 0 : (d < 0 ? -1 : 1);
    }
    if (ka == dsv::kInt32 && kb == dsv::kInt32) {
        const int32_t x = dsv::Int32Of(a), y = dsv::Int32Of(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return DS_CompareValues(a, b, precision);
}

// The hash of a map key: CRC-32 of the text, of the double, or of the payload.
uint32_t DS_HashValue(const KXValue& key);
