// The interpreter's benchmark corpus: each program in the encodings a
// compiler may emit, named "program.encoding"; run.sh times the same
// program in Lua 5.4 (programs.lua prints it under "program") and prints
// the ratio of each encoding and their geometric mean.
//   fib30            recursive fib(30), call.i, by how the argument is read and
//                    with typed compares and subtractions
//   sum_loop         10,000,000 additions, tested at the top or the bottom,
//                    on values or typed operands
//   string_build     appending to a string (the loop's plain case)
//   string_search    building a string, then string_pos over it
//   array_fill       one million element stores, into a local or self
//   array_2d         a 2-D array filled and summed by nested loops
//   ds_workout       a ds_list and a ds_map filled and read from script
//   with_other       instance variables through with and other
//   object_step      the step code of 10,000 instances over 500 frames
//   object_methods   1,000 script objects in a list, walked 100 times calling
//                    two methods that read and write properties of this
//   collision_step   the step code of 1,000 instances in a room over 100
//                    frames, each asking place_meeting, instance_place and
//                    collision_rectangle
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "app/wiring_floors.h"
#include "app/wiring_objects.h"
#include "app/wiring_upper.h"
#include "ds/ds_builtins.h"
#include "object_runtime/js_object.h"
#include "object_runtime/js_runtime.h"
#include "values/object_base.h"
#include "programs.h"
#include "values/hosts.h"
#include "values/instance.h"
#include "values/value.h"
#include "values/variables.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_variables.h"
#include "vm/builtins/math_functions.h"
#include "vm/builtins/variable_host.h"
#include "vm/errors.h"
#include "vm/vm_hosts.h"
// The test rooms' 16x16 box sprites and their set-up and tear-down.
#include "../../tests/world/collision_room.h"

namespace {

std::vector<std::unique_ptr<CCode>> g_scripts;
const char* const g_strings[] = {"", "x", "ab", "needle", "w", "h", "next", "area", "grow"};
constexpr uint32_t kStringCount = sizeof g_strings / sizeof g_strings[0];

CCode* ScriptCode(int index) {
    return (index >= 0 && static_cast<size_t>(index) < g_scripts.size()) ? g_scripts[static_cast<size_t>(index)].get()
                                                                         : nullptr;
}
const char* StringEntry(uint32_t index, uint32_t* length) {
    if (index >= kStringCount) return nullptr;
    *length = static_cast<uint32_t>(std::char_traits<char>::length(g_strings[index]));
    return g_strings[index];
}

// Script ids of the fib encodings (100000 + their index in g_scripts).
enum FibScript : int { kFibArg = 100000, kFibBuiltin, kFibSelf, kFibArray, kFibTyped };

int32_t Function(const char* name) { return BuiltinFunction_Find(name); }

// The methods of object_methods in its two encodings (named, keyed) and
// the ids its code names, made with the object model's standard objects.
vmbench::ObjectIds g_objectIds[2];

// A property's variable id, as compiled code names it.
int32_t Property(const char* name) { return vmop::kFirstSlotVariableId + Variable_FindOrAdd(nullptr, name); }

// The string constants of the property names (g_strings).
enum PropertyText : uint32_t { kTextW = 4, kTextH, kTextNext, kTextArea, kTextGrow };

// Starts the script object runtime as a game in object-model mode starts it
// (names 0 and 1 of the name table are the runtime's own slots, which no
// property may take), then leaves object-model mode off for the other
// programs: object_methods turns it on while it runs.

void SetupObjectModel() {
    Wiring_InstallObjectCallHosts();
    Variable_FindOrAdd(nullptr, "reserved0");
    Variable_FindOrAdd(nullptr, "reserved1");
    JS_InstallDefaultHooks(Variable_CreateGlobalObject(4));
    JS_InitGlobalObjects();
    JS_RegisterOperatorBuiltins();
    for (const bool named : {true, false}) {
        vmbench::ObjectIds& id = g_objectIds[named ? 0 : 1];
        id = {Property("w"),
              Property("h"),
              Property("next"),
              Property("area"),
              Property("grow"),
              kTextW,
              kTextH,
              kTextNext,
              kTextArea,
              kTextGrow,
              Function("@@This@@"),
              Function("@@Null@@"),
              Function("@@NewObject@@"),
              Function("@@script_ref@@"),
              0,
              0};
        id.areaScript = 100000 + static_cast<int32_t>(g_scripts.size());
        g_scripts.push_back(vmbench::ObjectArea(id, named).Build("area", 0, 0));
        id.growScript = 100000 + static_cast<int32_t>(g_scripts.size());
        g_scripts.push_back(vmbench::ObjectGrow(id, named).Build("grow", 0, 1));
    }
    g_IsObjectModel = false;
}

void Setup() {
    static bool done = false;
    if (done) return;
    done = true;
    // The program's wiring, as start-up installs it; the tables below then
    // name the corpus's own scripts, strings and variables.
    Wiring_InstallFloorHosts();
    Wiring_InstallUpperHosts();
    VM_ResourcesHost().scriptCode = ScriptCode;
    VM_ResourcesHost().stringTableEntry = StringEntry;
    Error_State().headless = true;
    BuiltinVariable_SetRegistrars(BuiltinVariables_RegisterInstanceGroup, BuiltinVariables_RegisterGlobalGroup,
                                  InitTeskVariables);
    BuiltinVariable_Init();
    // Instance-scope reads of built-in variables (self.argument0) reach
    // their getters as the game's wiring routes them.
    Values_InterpreterHost().builtinVariableGetter = BuiltinVariable_Getter;
    Values_InterpreterHost().builtinVariableSetter = BuiltinVariable_Setter;
    InitMathFunctions();
    InitDataStructureFunctions();
    InitGameFunctions();
    // The instances' variables with slots: x (kFirstSlotVariableId), and
    // hsp and hits of collision_step.
    Variable_InitTables(0, 3);
    const int32_t argument0 = BuiltinVariable_Find("argument0");
    g_scripts.push_back(vmbench::Fib(kFibArg).Build("fib_arg", 0, 1));
    g_scripts.push_back(vmbench::FibArgument0(kFibBuiltin, argument0).Build("fib_builtin", 1, 1));
    g_scripts.push_back(vmbench::FibSelfLocal(kFibSelf, argument0).Build("fib_self", 1, 1));
    g_scripts.push_back(
        vmbench::FibArgumentArray(kFibArray, BuiltinVariable_Find("argument")).Build("fib_array", 0, 1));
    g_scripts.push_back(vmbench::FibTyped(kFibTyped).Build("fib_typed", 0, 1));
    SetupObjectModel();
}

double Run(CCode* code, CInstance* self = nullptr, CInstance* other = nullptr, int argc = 0, KXValue* args = nullptr) {
    KXValue result;
    KXValue_SetUnset(&result);
    VM_Exec(code, self, other, &result, nullptr, argc, args, 0, nullptr);
    double v = KXValue_Kind(&result) == VALUE_REAL ? result.val : 0.0;
    KXValue_Release(&result);
    return v;
}

// A program whose code is built once and run whole per iteration, checked
// against its expected result on the first run (a wrong answer would make
// the time meaningless).
// Each program's one untimed run, by name ("--once NAME": instruction
// counts under callgrind, collected inside VM_Exec only).
std::map<std::string, std::function<void()>> g_once;

void Program(
    const char* name, std::function<std::unique_ptr<CCode>()> build, double expected,
    std::function<double(CCode*)> run = [](CCode* code) { return Run(code); }) {
    g_once[name] = [build, run] {
        Setup();
        const std::unique_ptr<CCode> code = build();
        benchmark::DoNotOptimize(run(code.get()));
    };
    benchmark::RegisterBenchmark(name, [build, expected, run](benchmark::State& state) {
        Setup();
        const std::unique_ptr<CCode> code = build();
        if (const double got = run(code.get()); got != expected) {
            state.SkipWithError(("wrong result " + std::to_string(got)).c_str());
            return;
        }
        for (auto _ : state) benchmark::DoNotOptimize(run(code.get()));
    })->Unit(benchmark::kMillisecond);
}

// Runs code in object-model mode.
double RunObjectModel(CCode* code) {
    g_IsObjectModel = true;
    const double result = Run(code);
    g_IsObjectModel = false;
    return result;
}

// An instance to run a program as (its variable x a slot).
std::unique_ptr<CInstance> MakeInstance(int id, double x) {
    auto instance = std::make_unique<CInstance>(0.0f, 0.0f, id, -1, false);
    KXValue value;
    KXValue_SetReal(&value, x);
    Variable_SetOnInstance(instance.get(), vmop::kFirstSlotVariableId, vmop::kNoArrayIndex, &value);
    return instance;
}

double ObjectMethodsTotal() {
    double total = 0;
    for (int walk = 0; walk < 100; ++walk)
        for (int i = 0; i < 1000; ++i) total += (i % 7 + 1 + walk) * (i % 5 + 1);
    return total;
}
const double kObjectMethodsTotal = ObjectMethodsTotal();

void RegisterCorpus() {
    using namespace vmbench;
    // fib(30) = 832040 in five encodings: four reads of the argument, and typed.
    constexpr double kFib30 = 832040;
    const std::pair<const char*, int> fibs[] = {{"fib30.arg", kFibArg},
                                                {"fib30.builtin_local", kFibBuiltin},
                                                {"fib30.self_local", kFibSelf},
                                                {"fib30.argument_array", kFibArray},
                                                {"fib30.typed", kFibTyped}};
    for (const auto& fib : fibs) {
        // A lambda captures a variable, not a name a structured binding gives.
        const int id = fib.second;
        Program(
            fib.first, [id] { return CallFib(id, 30).Build("main"); }, kFib30,
            [](CCode* code) {
                // self_local reads argument0 through the instance scope
                static const std::unique_ptr<CInstance> self = MakeInstance(100001, 0);
                return Run(code, self.get(), self.get());
            });
    }
    constexpr int32_t kSumN = 10000000;
    constexpr double kSum = 49999995000000.0;
    Program(
        "sum_loop.bottom", [] { return SumLoop(kSumN).Build("main", 3); }, kSum);
    Program(
        "sum_loop.top", [] { return SumLoopTop(kSumN).Build("main", 3); }, kSum);
    Program(
        "sum_loop.variables", [] { return SumLoopVariables(kSumN).Build("main", 3); }, kSum);
    Program(
        "sum_loop.typed", [] { return SumLoopTyped(kSumN).Build("main", 3); }, kSum);
    Program(
        "string_build.append", [] { return StringBuild(10000).Build("main", 3); }, 0,
        [](CCode* code) {
            Run(code);
            return 0.0;
        });
    Program(
        "string_search.string_pos", [] { return StringSearch(1000, 20000, Function("string_pos")).Build("main", 3); },
        20000.0 * 2001);
    Program(
        "array_fill.local", [] { return ArrayFill(1000000).Build("main", 3); }, 999999);
    Program(
        "array_fill.self_argument0",
        [] { return ArrayFillSelf(BuiltinVariable_Find("argument0"), 100000).Build("fill", 3, 1); }, 999999,
        [](CCode* code) {
            static const std::unique_ptr<CInstance> self = MakeInstance(100001, 0);
            KXValue n;
            KXValue_SetReal(&n, 1000000);
            return Run(code, self.get(), self.get(), 1, &n);
        });
    // 10 passes over 100 x 1000; the sum of i + j over the grid.
    Program(
        "array_2d.nested", [] { return Array2D(10, 100, 1000).Build("main", 5); }, 100.0 * 1000 * (99 + 999) / 2);
    constexpr int32_t kDsN = 100000;
    Program(
        "ds_workout.list_map",
        [] {
            const DsIds ids{Function("ds_list_create"),    Function("ds_list_add"),   Function("ds_list_find_value"),
                            Function("ds_list_destroy"),   Function("ds_map_create"), Function("ds_map_add"),
                            Function("ds_map_find_value"), Function("ds_map_destroy")};
            return DsWorkout(kDsN, ids).Build("main", 4);
        },
        2.0 * kDsN * (kDsN - 1) / 2);
    // 100 walks over 1,000 objects: the sum over the walks of w * h, with w
    // growing by 1 after each read (w = i % 7 + 1 + walk, h = i % 5 + 1).
    for (const bool named : {true, false}) {
        Program(
            named ? "object_methods.named" : "object_methods.keyed",
            [named] { return ObjectMethods(g_objectIds[named ? 0 : 1], named, 1000, 100).Build("main", 7); },
            kObjectMethodsTotal, RunObjectModel);
    }
    Program(
        "with_other.pushenv", [] { return WithOther(1000000, vmop::kFirstSlotVariableId).Build("main", 2); }, 0,
        [](CCode* code) {
            // other.x grows by self.x (1) per turn; reset each run
            static const std::unique_ptr<CInstance> self = MakeInstance(100001, 1);
            static const std::unique_ptr<CInstance> other = MakeInstance(100002, 0);
            KXValue zero;
            KXValue_SetReal(&zero, 0);
            Variable_SetOnInstance(other.get(), vmop::kFirstSlotVariableId, vmop::kNoArrayIndex, &zero);
            return Run(code, self.get(), other.get()) - 1000000;
        });
}

// Every frame runs each instance's step code once with the instance as self,
// as a game's step event does (without the event lookup around it).
struct ObjectStepWorld {
    static constexpr int kInstances = 10000;
    static constexpr int kFrames = 500;
    std::unique_ptr<CCode> code = vmbench::ObjectStep(100000).Build("step");
    std::vector<std::unique_ptr<CInstance>> instances;
    ObjectStepWorld() {
        Setup();
        auto create = vmbench::ObjectCreate(100000).Build("create");
        for (int i = 0; i < kInstances; ++i) {
            instances.push_back(std::make_unique<CInstance>(0.0f, 0.0f, 100001 + i, -1, false));
            CInstance* instance = instances.back().get();
            VM_Exec(create.get(), instance, instance, nullptr, nullptr, 0, nullptr, 0, nullptr);
        }
    }
    void Frames() {
        for (int frame = 0; frame < kFrames; ++frame)
            for (auto& instance : instances)
                VM_Exec(code.get(), instance.get(), instance.get(), nullptr, nullptr, 0, nullptr, 0, nullptr);
    }
};

void RegisterObjectStep() {
    constexpr const char* kName = "object_step.self";
    g_once[kName] = [] { ObjectStepWorld().Frames(); };
    benchmark::RegisterBenchmark(kName, [](benchmark::State& state) {
        ObjectStepWorld world;
        for (auto _ : state) world.Frames();
    })->Unit(benchmark::kMillisecond);
}

// A room of 1,000 box-sprited instances of one object in a grid of 40 x 25
// cells of 20 pixels (a 4-pixel gap between neighbours), each moving by its
// hsp (-1, 0 or 1 by its place) and bouncing off its neighbours; every frame
// runs each instance's step code once with the instance as self. The
// result is the sum of every instance's x and hits.
class CollisionWorld : private CollisionRoom {
  public:
    static constexpr int kInstances = 1000;
    static constexpr int kColumns = 40;
    static constexpr int kFrames = 100;
    static constexpr int32_t kHsp = vmop::kFirstSlotVariableId + 1;
    static constexpr int32_t kHits = vmop::kFirstSlotVariableId + 2;

    explicit CollisionWorld(bool builtinSelector) {
        Setup();
        Open(true);
        const int object = Object_Add();
        Object_Data(object)->spriteIndex = 0;
        Build();
        const vmbench::CollisionIds ids{BuiltinVariable_Find("x"),
                                        BuiltinVariable_Find("y"),
                                        kHsp,
                                        kHits,
                                        Function("place_meeting"),
                                        Function("instance_place"),
                                        Function("collision_rectangle"),
                                        static_cast<int16_t>(object)};
        code_ = (builtinSelector ? vmbench::CollisionStepBuiltin(ids) : vmbench::CollisionStepSelf(ids)).Build("step");
        for (int i = 0; i < kInstances; ++i) {
            CInstance* instance =
                Make(object, static_cast<float>(i % kColumns * 20), static_cast<float>(i / kColumns * 20));
            Set(instance, kHsp, i % 3 - 1);
            Set(instance, kHits, 0);
            instances_.push_back(instance);
        }
    }
    ~CollisionWorld() { Close(); }
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;

    double Frames() {
        for (int frame = 0; frame < kFrames; ++frame)
            for (CInstance* instance : instances_)
                VM_Exec(code_.get(), instance, instance, nullptr, nullptr, 0, nullptr, 0, nullptr);
        double total = 0;
        for (CInstance* instance : instances_) {
            KXValue hits;
            KXValue_SetUnset(&hits);
            Variable_GetOnInstance(instance, kHits, vmop::kNoArrayIndex, &hits);
            total += instance->i_x + (KXValue_Kind(&hits) == VALUE_REAL ? hits.val : 0.0);
            KXValue_Release(&hits);
        }
        return total;
    }

  private:
    static void Set(CInstance* instance, int32_t id, double v) {
        KXValue value;
        KXValue_SetReal(&value, v);
        Variable_SetOnInstance(instance, id, vmop::kNoArrayIndex, &value);
    }
    std::unique_ptr<CCode> code_;
    std::vector<CInstance*> instances_;
};

// The sum of x and hits over the room after kFrames (programs.lua gives the
// same).
constexpr double kCollisionTotal = 580685;

void RegisterCollisionStep() {
    for (const bool builtinSelector : {false, true}) {
        const char* const name = builtinSelector ? "collision_step.builtin_typed" : "collision_step.self";
        g_once[name] = [builtinSelector] { std::printf("%.17g\n", CollisionWorld(builtinSelector).Frames()); };
        benchmark::RegisterBenchmark(name, [builtinSelector](benchmark::State& state) {
            // (the room's making is timed too, as on Lua's side)
            for (auto _ : state) {
                CollisionWorld world(builtinSelector);
                if (const double got = world.Frames(); got != kCollisionTotal) {
                    state.SkipWithError(("wrong result " + std::to_string(got)).c_str());
                    return;
                }
            }
        })->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    RegisterObjectStep();
    RegisterCorpus();
    RegisterCollisionStep();
    if (argc == 3 && std::string(argv[1]) == "--once") {
        const auto it = g_once.find(argv[2]);
        if (it == g_once.end()) return 1;
        it->second();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
