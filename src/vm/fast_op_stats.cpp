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
// the table's order, which is the order the rows are read in. With
// DRAVIK_FAST_OP_STATS_OUT naming a file, every op's counts are appended
// to it as well, a line each ("name entries misses"): a benchmark that
// starts the engine many times sums them from there (stderr is often
// not kept).
void PrintCounts() {
    if (const char* path = std::getenv("DRAVIK_FAST_OP_STATS_OUT")) {
        if (std::FILE* out = std::fopen(path, "a")) {
            for (int op = 0; op < kFastOpCount; ++op)
                std::fprintf(out, "%s %llu %llu\n", kNames[op], static_cast<unsigned long long>(g_counts[op].entries),
                             static_cast<unsigned long long>(g_counts[op].misses));
            std::fclose(out);
        }
    }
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
