// Per fast op, how often the run loop ran its case and how often the case
// gave up and fell back (the build option DRAVIK_FAST_OP_STATS): the
// figures that tell a fusion that pays from one that only costs. Printed
// to stderr at exit; only a run loop built with the option counts.
#pragma once

#include <cstdint>

struct FastOpCounts {
    uint64_t entries = 0;  // dispatches to the op's case
    uint64_t misses = 0;   // of those, the ones that fell back
};

// The counts, one per VMFastOp; the first call arranges the print at exit.
FastOpCounts* VM_FastOpCounts();
