// 1,000,000 ds_map_set + ds_map_find_value (over 1,000 number keys, 1,000
// string keys and 1,000,000 distinct keys), ds_list_add + ds_list_find_value
// and ds_grid_set + ds_grid_get over 1000 x 1000 cells, called through the
// built-in handlers as compiled code calls them. The same work on Lua tables
// is lua_bench.lua; compare.sh prints the ratios.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ds/builtins_common.h"
#include "ds/ds_tables.h"

namespace {

constexpr int kOps = 1000000;
constexpr int kKeys = 1000;  // the map's key space (a 256-bucket map)

// Builds a number value through the library's own setter, so both kind and payload are set. The
// loops below can then change only val in the arguments.
KXValue Real(double d) {
    KXValue v;
    KXValue_SetReal(&v, d);
    return v;
}

// Sets then finds kOps keys: key(i) puts key i into args[1].
template <class Key>
void MapSetFind(benchmark::State& state, Key key) {
    // The map is created, filled, read and destroyed inside the timed loop, so growth and teardown
    // count towards the result as well as the lookups.
    for (auto _ : state) {
        KXValue result = Real(0);
        F_DsMapCreate(&result, nullptr, nullptr, 0, nullptr);
        const double map = result.val;
        // One array serves all three calls: set reads map, key and value, find is told of two
        // arguments, destroy of one.
        KXValue args[3] = {Real(map), Real(0), Real(0)};
        for (int i = 0; i < kOps; ++i) {
            key(args[1], i);
            args[2].val = i;
            // The result is put back to the number 0 before each call, so no handler starts from
            // what the previous call left there.
            KXValue_SetReal(&result, 0);
            F_DsMapSet(&result, nullptr, nullptr, 3, args);
        }
        double sum = 0;
        for (int i = 0; i < kOps; ++i) {
            key(args[1], i);
            KXValue_SetReal(&result, 0);
            F_DsMapFindValue(&result, nullptr, nullptr, 2, args);
            sum += result.val;
        }
        // The sum is handed over as a used value, which keeps the compiler from dropping the reads
        // that feed it.
        benchmark::DoNotOptimize(sum);
        F_DsMapDestroy(&result, nullptr, nullptr, 1, args);
    }
    // Each of the kOps rounds counts twice, once for the set and once for the find.
    state.SetItemsProcessed(state.iterations() * 2 * kOps);
}

void BM_MapSetFind(benchmark::State& state) {
    // Each key is written 1,000 times: key 5 at i = 5, 1005 and so on up to 999005, so the find
    // loop reads 999005 for it. Writing val alone is enough because the argument is already a
    // number.
    MapSetFind(state, [](KXValue& k, int i) { k.val = i % kKeys; });
}

void BM_MapStringKeys(benchmark::State& state) {
    // The texts are made once, as a game's key strings are constants.
    std::vector<KXValue> keys(kKeys);
    for (int i = 0; i < kKeys; ++i) {
        // The slot is made a plain number first, so the string setter works on an initialised
        // value.
        KXValue_SetReal(&keys[i], 0);
        KXValue_SetString(&keys[i], ("key" + std::to_string(i)).c_str());
    }
    MapSetFind(state, [&keys](KXValue& k, int i) { k = keys[static_cast<size_t>(i % kKeys)]; });
    // Released only after the benchmark has run, as the key function reads these values in every
    // round.
    for (KXValue& k : keys) KXValue_Release(&k);
}

void BM_MapDistinctKeys(benchmark::State& state) {
    // No key repeats, so the map grows to 1,000,000 entries and insertion cost dominates rather
    // than overwriting.
    MapSetFind(state, [](KXValue& k, int i) { k.val = i; });
}

void BM_GridSetGet(benchmark::State& state) {
    // 1000 x 1000 cells give the same 1,000,000 operations as kOps.
    constexpr int kSide = 1000;
    for (auto _ : state) {
        KXValue result = Real(0);
        KXValue size[2] = {Real(kSide), Real(kSide)};
        F_DsGridCreate(&result, nullptr, nullptr, 2, size);
        KXValue args[4] = {Real(result.val), Real(0), Real(0), Real(0)};
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                args[1].val = x;
                args[2].val = y;
                // A value that depends on both coordinates: cell (3, 4) holds 7.
                args[3].val = x + y;
                KXValue_SetReal(&result, 0);
                F_DsGridSet(&result, nullptr, nullptr, 4, args);
            }
        double sum = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                args[1].val = x;
                args[2].val = y;
                KXValue_SetReal(&result, 0);
                F_DsGridGet(&result, nullptr, nullptr, 3, args);
                sum += result.val;
            }
        benchmark::DoNotOptimize(sum);
        F_DsGridDestroy(&result, nullptr, nullptr, 1, args);
    }
    state.SetItemsProcessed(state.iterations() * 2 * kSide * kSide);
}

void BM_ListAddFind(benchmark::State& state) {
    for (auto _ : state) {
        KXValue result = Real(0);
        F_DsListCreate(&result, nullptr, nullptr, 0, nullptr);
        KXValue args[2] = {Real(result.val), Real(0)};
        for (int i = 0; i < kOps; ++i) {
            // Here args[1] is the value to append; in the find loop below the same slot is the
            // position. Element i holds i, so the sum is 499,999,500,000, which a double holds
            // exactly.
            args[1].val = i;
            KXValue_SetReal(&result, 0);
            F_DsListAdd(&result, nullptr, nullptr, 2, args);
        }
        double sum = 0;
        for (int i = 0; i < kOps; ++i) {
            args[1].val = i;
            KXValue_SetReal(&result, 0);
            F_DsListFindValue(&result, nullptr, nullptr, 2, args);
            sum += result.val;
        }
        benchmark::DoNotOptimize(sum);
        F_DsListDestroy(&result, nullptr, nullptr, 1, args);
    }
    state.SetItemsProcessed(state.iterations() * 2 * kOps);
}

BENCHMARK(BM_MapSetFind)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapStringKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapDistinctKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridSetGet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListAddFind)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
