/*
 * Puts the interpreter into a known state for each test and stands in for the engine around it.
 * The host hooks installed in SetUp read scripts and strings from one shared TestWorld, and the
 * error hooks write into it. A test adds its entries, runs code through Run or RunCode, and then
 * looks at the returned value or at the recorded errors. Because the world and the hooks are
 * process-wide, SetUp replaces them before each test, and TearDown removes the hooks again.
 */
#include "vm_fixture.h"

#include <cstring>
#include <utility>

#include "ds/ds_compare.h"
#include "values/object_base.h"
#include "vm/builtin_variables.h"
#include "vm/builtins/variable_host.h"
#include "vm/string_handles.h"
#include "vm/vm_hosts.h"

namespace vmtest {

TestWorld& World() {
    // The world is created on first use and lives until the process ends. SetUp assigns a new
    // value to it, so references to the object itself stay valid but its contents do not.
    static TestWorld world;
    return world;
}

namespace {

CCode* ScriptCode(int index) {
    auto& s = World().scripts;
    // The pointer is borrowed: the world's script list owns the code, and an index outside the
    // list gives null.
    return (index >= 0 && static_cast<size_t>(index) < s.size()) ? s[static_cast<size_t>(index)].get() : nullptr;
}

int FindScript(const char* name) {
    auto& s = World().scripts;
    // The search runs from the newest script back, so when two share a name the one added last is
    // found.
    for (int i = static_cast<int>(s.size()) - 1; i >= 0; --i)
        if (s[static_cast<size_t>(i)]->name && std::strcmp(s[static_cast<size_t>(i)]->name, name) == 0) return i;
    return -1;
}

const char* StringEntry(uint32_t index, uint32_t* length) {
    auto& s = World().strings;
    // An index past the end returns null and leaves *length unwritten. A returned pointer belongs
    // to the table's string and may go stale when AddString grows the table.
    if (index >= s.size()) return nullptr;
    *length = static_cast<uint32_t>(s[index].size());
    return s[index].c_str();
}

bool RecordDialog(const char*, bool) { return false; }
void RecordOutput(const char* line) { World().output += line; }
void RecordExit(int code) { World().exitCodes.push_back(code); }

void ResetHosts() {
    VM_ResourcesHost() = VMResourcesHost{};
    VM_WorldHost() = VMWorldHost{};
    VM_ObjectRuntimeHost() = VMObjectRuntimeHost{};
    VM_ExtensionHost() = VMExtensionHost{};
    // array_equals orders elements as the data structures do.
    VM_DataStructuresHost() = VMDataStructuresHost{};
    VM_DataStructuresHost().compareValues = [](const KXValue& a, const KXValue& b, double epsilon) {
        return DS_CompareValues(a, b, epsilon);
    };
}

}  // namespace

void VMTest::SetUp() {
    World() = TestWorld{};
    // Each test has its own string table: constants of the last one go.
    vmstr::ForgetConstants();
    // Resetting comes before the hooks are filled in, since it replaces every host with a default
    // one and would wipe them.
    ResetHosts();
    VMResourcesHost& host = VM_ResourcesHost();
    host.scriptCode = ScriptCode;
    host.scriptFindByName = FindScript;
    host.stringTableEntry = StringEntry;
    ErrorHooks& hooks = Error_Hooks();
    hooks = ErrorHooks{};
    hooks.showDialog = RecordDialog;
    hooks.writeOutput = RecordOutput;
    hooks.exitProcess = RecordExit;
    ClearErrors();
    Error_CurrentEvent() = CurrentEventRecord{};
    g_MathEpsilon = 0.00001;
}

void VMTest::TearDown() {
    // The scripts are freed here, while the strings and the other records stay until the next
    // SetUp replaces the world.
    World().scripts.clear();
    ResetHosts();
    Error_Hooks() = ErrorHooks{};
    ClearErrors();
}

void VMTest::ClearErrors() {
    ErrorState& st = Error_State();
    st = ErrorState{};
    // Assigning a fresh state also drops this flag, so it has to be set again after each reset.
    st.headless = true;
    World().errors.clear();
    World().exitCodes.clear();
    World().output.clear();
}

int VMTest::AddScript(const CodeBuilder& b, const char* name, uint32_t locals, uint32_t args) {
    World().scripts.push_back(b.Build(name, locals, args));
    // The id is the base plus the position in the list, so scripts must not be removed or
    // reordered once their ids are in use: the third one added has base + 2.
    return kScriptFunctionBase + static_cast<int>(World().scripts.size() - 1);
}

uint32_t VMTest::AddString(const std::string& s) {
    World().strings.push_back(s);
    return static_cast<uint32_t>(World().strings.size() - 1);
}

KXValue VMTest::Run(const CodeBuilder& b, std::vector<KXValue> args, uint32_t locals, const char* name) {
    std::unique_ptr<CCode> code = b.Build(name, locals);
    return RunCode(code.get(), std::move(args));
}

KXValue VMTest::RunCode(CCode* code, std::vector<KXValue> args, CInstance* self) {
    KXValue result{};
    KXValue_SetUnset(&result);
    VM_Exec(code, self, self, &result, nullptr, static_cast<int>(args.size()), args.data(), 0, nullptr);
    // The arguments are released here after the run, so a caller hands them over and must not
    // release them again. The result is returned unreleased.
    for (KXValue& a : args) KXValue_Release(&a);
    if (!Error_State().lastError.empty()) World().errors.push_back(Error_State().lastError);
    return result;
}

std::string VMTest::LastMessage() const {
    if (World().errors.empty()) return "";
    const std::string& text = World().errors.back();
    // The message follows the header's two empty lines.
    size_t at = text.find("\n\n\n");
    // For the text "head\n\n\nboom\nrest" the gap is found at 4, the message starts at 7 and the
    // next line break is at 11, so 11 - 4 - 3 = 4 characters give "boom". Without a gap the whole
    // text is returned.
    if (at == std::string::npos) return text;
    size_t end = text.find('\n', at + 3);
    return text.substr(at + 3, end == std::string::npos ? std::string::npos : end - at - 3);
}

KXValue Real(double d) {
    KXValue v{};
    KXValue_SetReal(&v, d);
    return v;
}
KXValue Int32Value(int32_t i) {
    KXValue v{};
    v.v64 = 0;
    v.v32 = i;
    v.flags = 0;
    v.kind = VALUE_INT32;
    return v;
}
KXValue Int64Value(int64_t i) {
    KXValue v{};
    v.v64 = i;
    v.flags = 0;
    v.kind = VALUE_INT64;
    return v;
}
KXValue StringValue(const char* text) {
    KXValue v{};
    KXValue_SetUnset(&v);
    KXValue_MakeString(&v, text);
    return v;
}
std::string TextOf(const KXValue& v) {
    // A value of another kind gives "" just as an empty string does, so a test that expects ""
    // cannot tell them apart.
    if (KXValue_Kind(&v) != VALUE_STRING || v.pRefString == nullptr || v.pRefString->m_Thing == nullptr) return "";
    return v.pRefString->m_Thing;
}

void BuiltinVariablesVMTest::SetUp() {
    // The base set-up runs first because it resets the hosts and the error state; the variable
    // table is filled after that.
    VMTest::SetUp();
    BuiltinVariable_SetRegistrars(BuiltinVariables_RegisterInstanceGroup, BuiltinVariables_RegisterGlobalGroup,
                                  InitTeskVariables);
    BuiltinVariable_Init();
}

int32_t BuiltinVariablesVMTest::Id(const char* name) { return BuiltinVariable_Find(name); }

}  // namespace vmtest
