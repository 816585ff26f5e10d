// Registration of the 3D family of built-ins: the d3d_* drawing built-ins
// and lights, the matrix and frustum built-ins, the GPU-state built-ins and
// the two flushes, in the family's fixed order.
#pragma once

#include <span>

#include "vm/builtin_registry.h"

// Registers the family's 193 built-ins in order with their argument counts
// and flags.
void Init3DFunctions();

// The handler lists of the family, one per source file.
std::span<const BuiltinTableEntry> ThreeDHandlers_Drawing();
std::span<const BuiltinTableEntry> ThreeDHandlers_Matrix();
std::span<const BuiltinTableEntry> ThreeDHandlers_GPUState();
