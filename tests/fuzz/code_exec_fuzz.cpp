// libFuzzer target for the interpreter: arbitrary bytes run as a code object.
//
// Input: byte 0 chooses the run (bit 0 object model on, bit 1 the debugger's
// decoding loop, bits 2-3 the argument count, bits 4-7 the locals count),
// byte 1 the code's start offset in words, the rest is the code. The code is
// pre-decoded through the real Decode (the stack analysis runs) and executed
// with the program's host wiring, the interpreter's own built-in families,
// a few instances and strings it can address, and a bound on its work: the
// long-run check stops it after a fixed number of branches. The code is also
// script 0 (function id 100000), so calls can recurse into it.
//
// Each input runs three times, its code decoded each way the interpreter
// can run it (the run loop's fast cases, every instruction through its
// handler, every instruction through the checked handler), each run from
// the same start (fresh instances and global object, the same random seed).
// The three must agree on the result, on what the code printed and
// reported, and on the variables it left on the instances and the global
// object; a run the long-run check stopped is not compared (where it stops
// is a matter of timing).
#include <chrono>
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/wiring_floors.h"
#include "app/wiring_interpreter.h"
#include "app/wiring_objects.h"
#include "app/wiring_upper.h"
#include "app/wiring_variables.h"
#include "object_runtime/js_exception.h"
#include "object_runtime/js_runtime.h"
#include "platform/random.h"
#include "values/gc.h"
#include "values/instance.h"
#include "values/object_base.h"
#include "values/variables.h"
#include "vm/builtin_variables.h"
#include "vm/builtins/math_functions.h"
#include "vm/builtins/misc_functions.h"
#include "vm/code.h"
#include "vm/errors.h"
#include "vm/vm.h"
#include "vm/vm_hosts.h"

namespace {

// Branches a run may take: 16 pumps of 4,096.
constexpr uint32_t kPumpLimit = 16;
constexpr int32_t kFirstId = 100000;
constexpr int kInstanceCount = 4;

const char* const kStrings[] = {"", "x", "hello", "argument0", "12.5", "@@This@@", "undefined", "a\xC3\xA9z"};
const char* const kVariableNames[] = {"x0", "y0", "list", "count", "name", "total", "other0", "map"};

CCode* g_code = nullptr;
uint32_t g_pumps = 0;
bool g_stoppedLong = false;
std::chrono::steady_clock::time_point g_started;
// What a run printed and reported.
std::string g_output;
// Never destroyed: the world's queues that an instance leaves when it goes
// are gone before the process's other statics.
std::vector<std::unique_ptr<CInstance>>& Instances() {
    static auto* instances = new std::vector<std::unique_ptr<CInstance>>;
    return *instances;
}

// Ends a run after kPumpLimit pumps or, for slow loops, a second.
bool EndLongRun() {
    const bool late = std::chrono::steady_clock::now() - g_started > std::chrono::seconds(1);
    if (++g_pumps < kPumpLimit && !late) return false;
    g_stoppedLong = true;
    VM_ReportError(g_CurrentContext, "%s", "run took too long");
    return true;
}

// A value as the runs compare it: its kind and what it holds (a number by
// its bits, a string by its text; an object by its kind only, as each run
// makes its own).
std::string Describe(const KXValue& v) {
    char text[64];
    const uint32_t kind = KXValue_Kind(&v);
    std::string out = std::to_string(kind);
    if (kind == VALUE_STRING) {
        const char* s = KXValue_GetString(&v);
        out += ":\"" + std::string(s ? s : "(null)") + "\"";
    } else if (kind == VALUE_REAL || kind == VALUE_BOOL) {
        std::snprintf(text, sizeof text, ":%.17g", v.val);
        out += text;
    } else if (kind == VALUE_INT32 || kind == VALUE_INT64) {
        std::snprintf(text, sizeof text, ":%" PRId64, static_cast<int64_t>(v.v64));
        out += text;
    }
    return out;
}

void ShowDebugMessage(KXValue*, CInstance*, CInstance*, int argc, KXValue* args) {
    g_output += "show: ";
    if (argc > 0) g_output += Describe(args[0]);
    g_output += "\n";
}

// The instances and global object every run starts from.
void MakeWorld() {
    for (auto& instance : Instances()) {
        InstanceHash_Remove(&g_InstanceHash, instance->i_id);
        GC_RemoveRoot(instance.get());
    }
    Instances().clear();
    Variable_CreateGlobalObject(4);
    for (int i = 0; i < kInstanceCount; ++i) {
        Instances().push_back(std::make_unique<CInstance>(8.f * i, 4.f, kFirstId + i, i % 2, false));
        InstanceHash_Add(&g_InstanceHash, kFirstId + i, Instances().back().get());
        GC_AddRoot(Instances().back().get());
    }
}

// The variables a run left where the next code could see them.
std::string WorldState() {
    std::string out;
    const int32_t ids[] = {0, 1, 2, 3, 100000, 100001, 100002, 100003, 100004, 100005, 100006, 100007};
    for (auto& instance : Instances()) {
        for (int32_t id : ids) {
            KXValue v{};
            KXValue_SetUnset(&v);
            if (Variable_GetOnInstance(instance.get(), id, ARRAY_INDEX_NO_INDEX, &v)) out += Describe(v);
            KXValue_Free(&v);
            out += ",";
        }
        out += "\n";
    }
    for (int32_t id = 100000; id < 100008; ++id) {
        KXValue v{};
        KXValue_SetUnset(&v);
        if (Variable_GetGlobal(id, ARRAY_INDEX_NO_INDEX, &v)) out += Describe(v);
        KXValue_Free(&v);
        out += ",";
    }
    return out;
}

const char* StringEntry(uint32_t index, uint32_t* length) {
    if (index >= std::size(kStrings)) return nullptr;
    *length = static_cast<uint32_t>(std::strlen(kStrings[index]));
    return kStrings[index];
}

void ResetRunState() {
    g_ScriptException.pending = false;
    g_ScriptException.catchContext = nullptr;
    KXValue_Free(&g_ScriptException.value);
    JS_ResetExceptions();
    ErrorState& st = Error_State();
    st = ErrorState{};
    st.headless = true;
    st.showErrors = false;
    g_ArrayError = ArrayErrorRecord{};
    g_DebuggerConnected = false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Wiring_InstallFloorHosts();
    Wiring_InstallUpperHosts();
    Wiring_InstallObjectCallHosts();
    Wiring_InstallInterpreterHosts();
    Wiring_InstallVariableHosts();
    // No external libraries: the DLL built-ins stay unregistered.
    Builtins_SetSandboxQuery([] { return true; });
    VMResourcesHost& resources = VM_ResourcesHost();
    resources.scriptCode = [](int index) { return index == 0 ? g_code : nullptr; };
    resources.scriptExists = [](int index) { return index == 0; };
    resources.scriptFindByName = [](const char*) { return -1; };
    resources.stringTableEntry = StringEntry;
    VM_WorldHost().longRunCheck = EndLongRun;
    ErrorHooks& hooks = Error_Hooks();
    hooks.writeOutput = [](const char* text) { g_output += text ? text : "(null)"; };
    hooks.showDialog = nullptr;
    hooks.exitProcess = [](int) { Error_State().aborting = false; };
    hooks.postQuit = nullptr;
    hooks.setNextRoom = nullptr;
    hooks.setExitCode = nullptr;

    Variable_InitTables(4, static_cast<int32_t>(std::size(kVariableNames)));
    for (const char* name : kVariableNames) Variable_FindOrAddId(name);
    Variable_CreateGlobalObject(4);
    BuiltinVariable_Init();
    MiscFunctions_Host().showDebugMessage = ShowDebugMessage;
    InitMathFunctions();
    InitMiscFunctions();
    JS_InitGlobalObjects();
    JS_RegisterOperatorBuiltins();
    MakeWorld();
    ResetRunState();
    return 0;
}

namespace {

struct RunRecord {
    bool compared = false;  // not stopped by the long-run check
    std::string result, output, world;
};

RunRecord RunOnce(const uint8_t* data, size_t size, VMDecodeMode mode) {
    const uint8_t runMode = data[0];
    const uint32_t start = 4u * data[1];
    const int argc = (runMode >> 2) & 3;
    const uint32_t locals = runMode >> 4;
    VM_FreeSpareLocals();
    MakeWorld();
    Random_Seed(12345);
    auto code = std::make_unique<CCode>("gml_Script_fuzz", data + 2, static_cast<int32_t>(size - 2), locals,
                                        static_cast<uint32_t>(argc), 0u, start);
    code->codeBuffer->PredecodeAs(mode);
    g_code = code.get();
    VM_ScriptTableChanged();
    ResetRunState();
    g_DebuggerConnected = (runMode & 2) != 0;
    g_pumps = 0;
    g_stoppedLong = false;
    g_output.clear();
    g_started = std::chrono::steady_clock::now();

    KXValue args[3];
    KXValue_SetReal(&args[0], 3.0);
    KXValue_SetUndefined(&args[1]);
    KXValue_MakeString(&args[1], "arg");
    args[2].v64 = kFirstId + 1;
    args[2].flags = 0;
    args[2].kind = VALUE_INT32;
    KXValue result{};
    KXValue_SetUnset(&result);
    VM_Exec(code.get(), Instances()[0].get(), Instances()[1].get(), &result, nullptr, argc, args, 0, nullptr);
    RunRecord record;
    record.compared = !g_stoppedLong;
    record.result = Describe(result);
    record.output = g_output;
    record.world = WorldState();
    KXValue_Free(&result);
    for (KXValue& a : args) KXValue_Free(&a);

    ResetRunState();
    g_code = nullptr;
    code.reset();
    VM_ScriptTableChanged();
    return record;
}

void Disagree(const char* what, const char* modeName, const std::string& fast, const std::string& other) {
    std::fprintf(stderr, "code_exec_fuzz: the %s of the %s run differs from the fast run's\nfast: %s\n%s: %s\n", what,
                 modeName, fast.c_str(), modeName, other.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static uint32_t runs = 0;
    if (size < 2) return 0;
    const bool objectModel = (data[0] & 1) != 0;
    if (objectModel != g_IsObjectModel) {
        // A game keeps one mode for its whole life, and the locals objects
        // kept for later calls follow it: outside object-model mode they stay
        // in the collector's table, where an object-model collection would
        // free them while they are still kept (the next call then shares
        // one object with whatever the free list hands it to). They go
        // between modes as they go between games.
        VM_FreeSpareLocals();
        g_IsObjectModel = objectModel;
    }
    const RunRecord fast = RunOnce(data, size, VMDecodeMode::Fast);
    const struct {
        VMDecodeMode mode;
        const char* name;
    } others[] = {{VMDecodeMode::HandlersOnly, "handlers-only"}, {VMDecodeMode::Checked, "checked"}};
    for (const auto& other : others) {
        const RunRecord run = RunOnce(data, size, other.mode);
        if (!fast.compared || !run.compared) continue;
        if (run.result != fast.result) Disagree("result", other.name, fast.result, run.result);
        if (run.output != fast.output) Disagree("output", other.name, fast.output, run.output);
        if (run.world != fast.world) Disagree("variables", other.name, fast.world, run.world);
    }
    if (g_IsObjectModel && ++runs % 64 == 0) GC_CollectAll();
    return 0;
}
