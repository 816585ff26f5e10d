// Equality and relational comparison of script values under the object
// model's rules: strict equality (===), abstract equality (==) and the
// relational comparison behind <, >, <= and >=.
//
// Main thread only (conversions may call valueOf and toString).
#pragma once

#include <cstdint>

#include "values/value.h"

// True when the two kinds differ, counting real, int32, int64 and bool as one.
bool JS_KindsDiffer(uint32_t kindA, uint32_t kindB);
// ===: no conversions, no errors.
bool JS_StrictEquals(const KXValue* a, const KXValue* b);
// ==: *equal receives the answer; status JS_OK, JS_NOT_CONVERTIBLE (a
// TypeError has been thrown) or JS_EXCEPTION (pending from a conversion).
int JS_AbstractEquals(bool* equal, const KXValue* x, const KXValue* y);
// x < y: *answer is 1 true, 0 false, -1 undefined (NaN on a side). leftFirst
// chooses which operand is converted to a primitive first. Status as above.
int JS_RelationalCompare(int* answer, const KXValue* x, const KXValue* y, bool leftFirst);
