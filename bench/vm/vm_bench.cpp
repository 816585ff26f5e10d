// Interpreter benchmarks: recursive fib(30) (arguments read directly and
// through argument0), a loop of 10,000,000 additions, string building,
// array fill (into a local, and into an instance's variable by a script
// given the count as argument0) and the step code of 10,000 instances over
// 500 frames. run.sh
// compares them with the same programs in Lua 5.4.
#include <benchmark/benchmark.h>

#include <string>

#include "programs.h"
#include "values/instance.h"
#include "values/value.h"
#include "values/variables.h"
#include "vm/builtin_variables.h"
#include "vm/builtins/variable_host.h"
#include "vm/errors.h"
#include "vm/vm_hosts.h"

namespace {

std::vector<std::unique_ptr<CCode>> g_scripts;
const char* const g_strings[] = {"", "x"};

CCode* ScriptCode(int index) {
    return (index >= 0 && static_cast<size_t>(index) < g_scripts.size()) ? g_scripts[static_cast<size_t>(index)].get()
                                                                         : nullptr;
}
const char* StringEntry(uint32_t index, uint32_t* length) {
    if (index >= 2) return nullptr;
    *length = static_cast<uint32_t>(std::char_traits<char>::length(g_strings[index]));
    return g_strings[index];
}

void Setup() {
    static bool done = false;
    if (done) return;
    done = true;
    VM_ResourcesHost().scriptCode = ScriptCode;
    VM_ResourcesHost().stringTableEntry = StringEntry;
    Error_State().headless = true;
    BuiltinVariable_SetRegistrars(BuiltinVariables_RegisterInstanceGroup, BuiltinVariables_RegisterGlobalGroup,
                                  InitTeskVariables);
    BuiltinVariable_Init();
    Variable_InitTables(0, 1);  // the instances' one variable (x) has a slot
    g_scripts.push_back(vmbench::Fib(100000).Build("fib", 0, 1));
    g_scripts.push_back(vmbench::FibArgument0(100001, BuiltinVariable_Find("argument0")).Build("fib_argument0", 1, 1));
}

double RunOnce(CCode* code) {
    KXValue result;
    KXValue_SetUnset(&result);
    VM_Exec(code, nullptr, nullptr, &result, nullptr, 0, nullptr, 0, nullptr);
    double v = KXValue_Kind(&result) == VALUE_REAL ? result.val : 0.0;
    KXValue_Release(&result);
    return v;
}

void BM_Fib30(benchmark::State& state) {
    Setup();
    auto code = vmbench::CallFib(100000, 30).Build("main");
    for (auto _ : state) benchmark::DoNotOptimize(RunOnce(code.get()));
}
BENCHMARK(BM_Fib30)->Unit(benchmark::kMillisecond);

void BM_Fib30Argument0(benchmark::State& state) {
    Setup();
    auto code = vmbench::CallFib(100001, 30).Build("main");
    for (auto _ : state) benchmark::DoNotOptimize(RunOnce(code.get()));
}
BENCHMARK(BM_Fib30Argument0)->Unit(benchmark::kMillisecond);

void BM_SumLoop(benchmark::State& state) {
    Setup();
    auto code = vmbench::SumLoop(10000000).Build("main", 3);
    for (auto _ : state) benchmark::DoNotOptimize(RunOnce(code.get()));
}
BENCHMARK(BM_SumLoop)->Unit(benchmark::kMillisecond);

void BM_StringBuild(benchmark::State& state) {
    Setup();
    auto code = vmbench::StringBuild(10000).Build("main", 3);
    for (auto _ : state) benchmark::DoNotOptimize(RunOnce(code.get()));
}
BENCHMARK(BM_StringBuild)->Unit(benchmark::kMillisecond);

void BM_ArrayFill(benchmark::State& state) {
    Setup();
    auto code = vmbench::ArrayFill(1000000).Build("main", 3);
    for (auto _ : state) benchmark::DoNotOptimize(RunOnce(code.get()));
}
BENCHMARK(BM_ArrayFill)->Unit(benchmark::kMillisecond);

// The fill into an instance's array by a script of the instance that reads
// its count as argument0.
void BM_ArrayFillArgument(benchmark::State& state) {
    Setup();
    auto code = vmbench::ArrayFillSelf(BuiltinVariable_Find("argument0"), 100000).Build("fill", 3, 1);
    CInstance instance(0.0f, 0.0f, 100001, -1, false);
    KXValue n;
    KXValue_SetReal(&n, 1000000);
    for (auto _ : state) {
        KXValue result;
        KXValue_SetUnset(&result);
        VM_Exec(code.get(), &instance, &instance, &result, nullptr, 1, &n, 0, nullptr);
        benchmark::DoNotOptimize(result.val);
        KXValue_Release(&result);
    }
}
BENCHMARK(BM_ArrayFillArgument)->Unit(benchmark::kMillisecond);

// Every frame runs each instance's step code once with the instance as self,
// as a game's step event does (without the event lookup around it).
void BM_ObjectStep(benchmark::State& state) {
    Setup();
    constexpr int kInstances = 10000;
    constexpr int kFrames = 500;
    auto create = vmbench::ObjectCreate(100000).Build("create");
    auto code = vmbench::ObjectStep(100000).Build("step");
    std::vector<std::unique_ptr<CInstance>> instances;
    for (int i = 0; i < kInstances; ++i) {
        instances.push_back(std::make_unique<CInstance>(0.0f, 0.0f, 100001 + i, -1, false));
        CInstance* instance = instances.back().get();
        VM_Exec(create.get(), instance, instance, nullptr, nullptr, 0, nullptr, 0, nullptr);
    }
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame)
            for (auto& instance : instances)
                VM_Exec(code.get(), instance.get(), instance.get(), nullptr, nullptr, 0, nullptr, 0, nullptr);
    }
}
BENCHMARK(BM_ObjectStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
