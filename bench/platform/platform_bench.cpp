// Hash maps and the small-block allocator against the standard library.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/hash_map.h"
#include "platform/memory_manager.h"

namespace {

// Times the project's map and allocation calls in pairs, each beside a standard counterpart doing
// the same work on the same input. Each benchmark body sets up what should not be timed, runs the
// work inside the state loop, hands the result to DoNotOptimize so the compiler can't drop it, and
// reports operations rather than iterations as items. The map pairs share one key count and, for
// text, one key table; the allocator pairs share a template body whose bool picks the allocator.
// The registrations at the end put each pair side by side in the output.
constexpr int kKeys = 1000000;

// Built on the first call and kept until the program ends, so the c_str() pointers and
// string_views taken from it stay valid. Callers fetch it before their state loop, which keeps the
// building out of the timings.
const std::vector<std::string>& TextKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        k.reserve(kKeys);
        // The product wraps modulo 2^32, and an odd multiplier maps distinct i to distinct
        // numbers, so no key repeats. i = 0, 1, 2 give the suffixes 0, 2654435761 and 1013904226:
        // neighbours share the 14-character prefix and little else.
        for (int i = 0; i < kKeys; ++i) k.push_back("variable_name_" + std::to_string(i * 2654435761u));
        return k;
    }();
    return keys;
}

void BM_IntInsert_CHashMap(benchmark::State& state) {
    for (auto _ : state) {
        // Constructed inside the loop, so growth from the small start and the destructor are part
        // of the time.
        CHashMapInt<std::int64_t> m(8);
        for (int i = 0; i < kKeys; ++i) m.Insert(i, i);
        benchmark::DoNotOptimize(m.Count());
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}

// The same inserts into a map that already has its full capacity: the
// probing alone, without growth and first-touch page faults.
void BM_IntInsertWarm_CHashMap(benchmark::State& state) {
    CHashMapInt<std::int64_t> m(8);
    // This untimed fill brings the map to its full size; the timed passes insert the same keys
    // again.
    for (int i = 0; i < kKeys; ++i) m.Insert(i, i);
    for (auto _ : state) {
        m.Clear();
        for (int i = 0; i < kKeys; ++i) m.Insert(i, i);
        benchmark::DoNotOptimize(m.Count());
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}

void BM_IntInsertWarm_StdUnorderedMap(benchmark::State& state) {
    std::unordered_map<std::int64_t, std::int64_t> m;
    for (int i = 0; i < kKeys; ++i) m[i] = i;
    for (auto _ : state) {
        // clear() frees every node, so the timed inserts still allocate one node per key even
        // though the table has been filled before.
        m.clear();
        for (int i = 0; i < kKeys; ++i) m[i] = i;
        benchmark::DoNotOptimize(m.size());
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}

void BM_IntInsert_StdUnorderedMap(benchmark::State& state) {
    for (auto _ : state) {
        std::unordered_map<std::int64_t, std::int64_t> m;
        for (int i = 0; i < kKeys; ++i) m[i] = i;
        benchmark::DoNotOptimize(m.size());
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}

void BM_IntFind_CHashMap(benchmark::State& state) {
    CHashMapInt<std::int64_t> m(8);
    for (int i = 0; i < kKeys; ++i) m.Insert(i, i);
    for (auto _ : state) {
        // The total is 0 + 1 + ... + 999999 = 499999500000, too large for 32 bits. Every lookup
        // hits, so misses are not measured.
        std::int64_t sum = 0;
        for (int i = 0; i < kKeys; ++i)
            if (const std::int64_t* value = m.Find(i)) sum += *value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}

void BM_IntFind_StdUnorderedMap(benchmark::State& state) {
    std::unordered_map<std::int64_t, std::int64_t> m;
    for (int i = 0; i < kKeys; ++i) m[i] = i;
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (int i = 0; i < kKeys; ++i)
            if (const auto found = m.find(i); found != m.end()) sum += found->second;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}

void BM_TextInsert_CHashMap(benchmark::State& state) {
    const auto& keys = TextKeys();
    for (auto _ : state) {
        CHashMapStr<std::int64_t> m(8);
        for (int i = 0; i < kKeys; ++i) m.Insert(keys[i].c_str(), i);
        benchmark::DoNotOptimize(m.Count());
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}

void BM_TextInsert_StdUnorderedMap(benchmark::State& state) {
    const auto& keys = TextKeys();
    for (auto _ : state) {
        // Views as keys leave the text in TextKeys(), so no string copies are charged to this map.
        std::unordered_map<std::string_view, std::int64_t> m;
        for (int i = 0; i < kKeys; ++i) m[keys[i]] = i;
        benchmark::DoNotOptimize(m.size());
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}

void BM_TextFind_CHashMap(benchmark::State& state) {
    const auto& keys = TextKeys();
    CHashMapStr<std::int64_t> m(8);
    for (int i = 0; i < kKeys; ++i) m.Insert(keys[i].c_str(), i);
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (int i = 0; i < kKeys; ++i)
            if (const std::int64_t* value = m.Find(keys[i].c_str())) sum += *value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}

void BM_TextFind_StdUnorderedMap(benchmark::State& state) {
    const auto& keys = TextKeys();
    std::unordered_map<std::string_view, std::int64_t> m;
    for (int i = 0; i < kKeys; ++i) m[keys[i]] = i;
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (int i = 0; i < kKeys; ++i)
            if (const auto found = m.find(keys[i]); found != m.end()) sum += found->second;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}

// Allocate a batch of small blocks, then release them in a scrambled order:
// the pattern of values, strings and hash cells.
constexpr int kBatch = 10000;

// kPool is a compile-time constant, so the choice of allocator costs no branch in the timed loops.
// Blocks must go back to the allocator they came from, which is why both loops test the same flag.
template <bool kPool>
void AllocBatch(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    std::vector<void*> blocks(kBatch);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            blocks[i] = kPool ? MemAlloc(size, __FILE__, __LINE__, false) : std::malloc(size);
            benchmark::DoNotOptimize(blocks[i]);
        }
        for (int i = 0; i < kBatch; ++i) {
            // 7919 shares no factor with 10000, so i runs through every index once: 0, 7919, 5838,
            // 3757 and so on. A kBatch that is a multiple of 7919 would free some blocks twice and
            // leak others.
            void* p = blocks[(i * 7919) % kBatch];
            if (kPool)
                MemFree(p);
            else
                std::free(p);
        }
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_SmallAlloc_MemAlloc(benchmark::State& state) { AllocBatch<true>(state); }
void BM_SmallAlloc_Malloc(benchmark::State& state) { AllocBatch<false>(state); }

// A list of 16-byte values appended to a million times, its block grown by an
// eighth whenever it is full: the growth pattern of ds lists and arrays.
constexpr int kAppends = 1000000;

template <bool kManager>
void GrowByEighth(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t capacity = 0;
        unsigned char* data = nullptr;
        for (int i = 0; i < kAppends; ++i) {
            // Capacity counts 16-byte values, not bytes. It starts at 0, so the first append
            // already allocates.
            if (static_cast<std::size_t>(i) == capacity) {
                // The constant 16 keeps growth going while capacity / 8 is still 0. Capacities run
                // 0, 16, 34, 54, 76.
                std::size_t grown = capacity + capacity / 8 + 16;
                if (kManager) {
                    data = static_cast<unsigned char*>(MemRealloc(data, grown * 16, __FILE__, __LINE__));
                } else {
                    data = static_cast<unsigned char*>(std::realloc(data, grown * 16));
                    // realloc leaves the added bytes indeterminate. The range needs the old
                    // capacity, so it is cleared before capacity is updated: growing from 16 to 34
                    // values clears bytes 256 to 543.
                    std::memset(data + capacity * 16, 0, (grown - capacity) * 16);
                }
                capacity = grown;
            }
            data[static_cast<std::size_t>(i) * 16] = 1;
        }
        benchmark::DoNotOptimize(data);
        if (kManager)
            MemFree(data);
        else
            std::free(data);
    }
    state.SetItemsProcessed(state.iterations() * kAppends);
}

void BM_GrowByEighth_MemRealloc(benchmark::State& state) { GrowByEighth<true>(state); }
void BM_GrowByEighth_Realloc(benchmark::State& state) { GrowByEighth<false>(state); }

}  // namespace

BENCHMARK(BM_IntInsert_CHashMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntInsert_StdUnorderedMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntInsertWarm_CHashMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntInsertWarm_StdUnorderedMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntFind_CHashMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntFind_StdUnorderedMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextInsert_CHashMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextInsert_StdUnorderedMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextFind_CHashMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextFind_StdUnorderedMap)->Unit(benchmark::kMillisecond);
// Each Arg is a separate run and arrives as state.range(0), the block size in bytes. Keep the list
// equal to the malloc one below, or the sizes no longer pair up.
BENCHMARK(BM_SmallAlloc_MemAlloc)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmallAlloc_Malloc)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_GrowByEighth_MemRealloc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowByEighth_Realloc)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
