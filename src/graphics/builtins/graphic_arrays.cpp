/*
 * Turns a span of doubles into a one-dimensional script array held by a result value, dropping
 * whatever the result held before.
 */
#include "graphics/builtins/graphic_arrays.h"

#include "values/value.h"

void Graphics_MakeRealArray(KXValue* result, std::span<const double> values) {
    KXValue_Release(result);
    result->v64 = 0;
    result->flags = 0;
    result->kind = VALUE_ARRAY;
    result->pRefArray = RefCountedArray_Create(result);
    // Without an array the result ends as undefined, so no array-kind value with a null pointer
    // gets out.
    if (result->pRefArray == nullptr) {
        KXValue_SetUndefined(result);
        return;
    }
    // Filled from the end: the row grows to its length once.
    for (size_t i = values.size(); i-- > 0;) {
        KXValue element;
        KXValue_SetReal(&element, values[i]);
        RefCountedArray_SetElement(result, &element, static_cast<int32_t>(i));
    }
}
