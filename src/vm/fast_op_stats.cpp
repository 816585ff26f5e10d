#include "vm/fast_op_stats.h"

#include <cstdio>
#include <cstdlib>

#include "vm/vm_internal.h"

namespace {

FastOpCounts g_counts[kFastOpCount];

#define DRAVIK_FAST_OP_TEXT(name, label, bytes, length, fallback) #name,
constexpr const char* kNames[] = {DRAVIK_FAST_OPS(DRAVIK_FAST_OP_TEXT)};
#undef DRAVIK_FAST_OP_TEXT

// Ops the loop never dispatched are left out; most used first would hide
// the table's order, which is the order the rows are read in.
void PrintCounts() {
    std::fprintf(stderr, "%-32s %14s %14s %7s\n", "fast op", "entries", "misses", "hit %");
    for (int op = 0; op < kFastOpCount; ++op) {
        const FastOpCounts& c = g_counts[op];
        if (c.entries == 0) continue;
        const double hits = 100.0 * static_cast<double>(c.entries - c.misses) / static_cast<double>(c.entries);
        std::fprintf(stderr, "%-32s %14llu %14llu %7.1f\n", kNames[op], static_cast<unsigned long long>(c.entries),
                     static_cast<unsigned long long>(c.misses), hits);
    }
}

}  // namespace

FastOpCounts* VM_FastOpCounts() {
    static const bool registered = std::atexit(PrintCounts) == 0;
    (void)registered;
    return g_counts;
}
