// Arrays of reals as built-in results: the matrix, uv, rectangle and id
// lists several families answer.
#pragma once

#include <cstdint>
#include <span>

struct KXValue;

// Makes the result a new one-dimensional array holding the values in order
// (an empty span gives an array of no elements).
void Graphics_MakeRealArray(KXValue* result, std::span<const double> values);
