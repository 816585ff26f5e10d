#pragma once
// Three-way comparison of two values, the one every ds search, sort, minimum,
// maximum and key match uses (the precision it is given is the run
// record's, ds_run_state.h).
#include <cstdint>

#include "ds/ds_run_state.h"
#include "values/value.h"

// -1, 0 or 1. Reals compare within `precision`; see ds_compare.cpp for the
// table of kind pairs. `report_errors` is passed to the text conversions.
int DS_CompareValues(const KXValue& a, const KXValue& b, double precision, bool report_errors = false);

// The hash of a map key: CRC-32 of the text, of the double, or of the payload.
uint32_t DS_HashValue(const KXValue& key);
