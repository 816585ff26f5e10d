#pragma once
// The order ds_list_sort gives a list's items.
//
// The order is the one an insertion sort with DS_CompareValues gives:
// ascending keeps equal items in their order, descending reverses them.
// That comparison is not a consistent order on every list (reals compare
// within the ds precision, so a chain of near values has no single order;
// texts against numbers, a text without text, arrays), and on such a list
// the insertion sort's result depends on its steps. DS_SortItems finds the
// same result in O(n log n) on the lists where the comparison is a
// consistent order and runs the insertion sort itself on the rest.
#include "values/value.h"

// Sorts count items in place (values are moved, not copied).
void DS_SortItems(KXValue* items, int count, bool ascending, double precision);
// The insertion sort itself: the reference the order is defined by.
void DS_InsertionSortItems(KXValue* items, int count, bool ascending, double precision);
