// 1,000,000 ds_map_set + ds_map_find_value and ds_list_add + ds_list_find_value,
// called through the built-in handlers as compiled code calls them. The same
// work on a Lua table is lua_bench.lua; compare.sh prints the ratio.
#include <benchmark/benchmark.h>

#include "ds/builtins_common.h"
#include "ds/ds_tables.h"

namespace {

constexpr int kOps = 1000000;
constexpr int kKeys = 1000;  // the map's key space (a 256-bucket map)

KXValue Real(double d) {
    KXValue v;
    KXValue_SetReal(&v, d);
    return v;
}

void BM_MapSetFind(benchmark::State& state) {
    for (auto _ : state) {
        KXValue result = Real(0);
        F_DsMapCreate(&result, nullptr, nullptr, 0, nullptr);
        const double map = result.val;
        KXValue args[3] = {Real(map), Real(0), Real(0)};
        for (int i = 0; i < kOps; ++i) {
            args[1].val = i % kKeys;
            args[2].val = i;
            KXValue_SetReal(&result, 0);
            F_DsMapSet(&result, nullptr, nullptr, 3, args);
        }
        double sum = 0;
        for (int i = 0; i < kOps; ++i) {
            args[1].val = i % kKeys;
            KXValue_SetReal(&result, 0);
            F_DsMapFindValue(&result, nullptr, nullptr, 2, args);
            sum += result.val;
        }
        benchmark::DoNotOptimize(sum);
        F_DsMapDestroy(&result, nullptr, nullptr, 1, args);
    }
    state.SetItemsProcessed(state.iterations() * 2 * kOps);
}

void BM_ListAddFind(benchmark::State& state) {
    for (auto _ : state) {
        KXValue result = Real(0);
        F_DsListCreate(&result, nullptr, nullptr, 0, nullptr);
        KXValue args[2] = {Real(result.val), Real(0)};
        for (int i = 0; i < kOps; ++i) {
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
BENCHMARK(BM_ListAddFind)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
