/*
 * Keeps the game's scripts in one table and takes them from file records to running code.
 * Script_Load fills the slots, Script_Prepare gives each script its code object and runs the
 * global code, and Script_Execute runs one script under its own argument state. The two index
 * lists and the global scope have to be set before Script_Prepare, which reads them. Script_Load,
 * Script_FreeAll and Compile tell the VM when the table has changed, because it resolves calls to
 * scripts.
 */
#include "resources/script.h"

#include "resources/code_chunks.h"
#include "resources/game_header.h"
#include "resources/loader_services.h"
#include "vm/vm.h"

#include <cstdio>
#include <cstring>

namespace {

// The scripts by index with their names, the arguments of the script
// running, the code entries run at global initialisation and at the game's
// end, and the global scope. Script_Reset() at load and at shut-down leaves
// the state of process start: no pointer to the freed global object stays.
struct ScriptTable {
    // Runs parallel to names: one index addresses both, and an empty slot is a null pointer with
    // an empty name.
    std::vector<CScript*> scripts;  // owned
    std::vector<std::string> names;
    ScriptArguments args;
    std::vector<int> globalInit;
    std::vector<int> gameEnd;
    CInstance* globalScope = nullptr;
};
ScriptTable g_ScriptTable;

// Gives null when no create service is installed; FreeCode and Script_Execute both accept that
// null.
CCode* MakeCode(int index) {
    auto create = Loader_Services().codeCreate;
    return create ? create(index, 0) : nullptr;
}

void FreeCode(CCode* code) {
    if (code)
        if (auto destroy = Loader_Services().codeDestroy) destroy(code);
}

const char* LastError() {
    auto last = Loader_Services().lastErrorText;
    const char* t = last ? last() : nullptr;
    return t ? t : "";
}

// u32 count, then count u32 code entry indexes.
bool KeepIndexList(const ChunkView& c, std::vector<int>& out) {
    // Emptied before the read, so a failed read leaves an empty list and not the previous game's
    // entries.
    out.clear();
    uint32_t count, first;
    if (!ReadCountedWords(c, &count, &first)) return false;
    out.resize(count);
    // first is the file offset of the first index, so entry 3 is read at first + 12.
    for (uint32_t i = 0; i < count; ++i) out[i] = GameFile().I32(first + 4 * i);
    return true;
}

// True when the script's entry starts at offset 0 of its code, which makes it the top-level script
// there; entries with another offset lie inside a body they share. On success info stays filled
// for the caller.
bool OwnsBody(const CScript* s, CodeEntryInfo* info) {
    return s && Code_GetEntry(s->codeIndex, info) && info->startOffset == 0;
}

}  // namespace

CScript::~CScript() { FreeCode(code); }

bool CScript::LoadFromChunk(uint32_t rec) {
    const FileImage& f = GameFile();
    if (!f.String(f.U32(rec), &name)) {
        LoadError_Set(ChunkTag("SCPT"), "script name at offset %u lies outside the file", f.U32(rec));
        return false;
    }
    // Script_Load assigns this pointer to a std::string, which must not be given null.
    if (!name) name = "";
    if (Code_HasCode()) {
        codeIndex = f.I32(rec + 4);
        // Indexes count from 0: with 10 entries, 9 is the highest one accepted.
        if (codeIndex >= Code_EntryCount()) {
            LoadError_Set(ChunkTag("SCPT"), "script \"%s\" names code entry %d of %d", name, codeIndex,
                          Code_EntryCount());
            return false;
        }
        return true;
    }
    const char* source;
    if (!ReadStringField(ChunkTag("SCPT"), rec + 4, "script text", &source)) return false;
    text = source ? source : "";
    return true;
}

bool CScript::Compile() {
    if (!Code_HasCode()) return false;
    // The old object goes first, so compiling again replaces it without a leak.
    FreeCode(code);
    code = MakeCode(codeIndex);
    VM_ScriptTableChanged();  // calls resolved to this script find the new code
    return true;
}

// Empties the table only; the arguments, the index lists and the global scope stay until
// Script_Reset.
void Script_FreeAll() {
    for (CScript* s : g_ScriptTable.scripts) delete s;
    g_ScriptTable.scripts.clear();
    g_ScriptTable.names.clear();
    VM_ScriptTableChanged();
}

void Script_Reset() {
    Script_FreeAll();
    g_ScriptTable.args = ScriptArguments{};
    g_ScriptTable.globalInit.clear();
    g_ScriptTable.gameEnd.clear();
    g_ScriptTable.globalScope = nullptr;
}

bool Script_Load(const ChunkView& c) {
    std::vector<uint32_t> records;
    // Checked before the old scripts are deleted, so a bad record table leaves the present ones in
    // place.
    if (!ReadRecordTable(c, 8, records)) return false;
    for (CScript* s : g_ScriptTable.scripts) delete s;
    g_ScriptTable.scripts.assign(records.size(), nullptr);
    g_ScriptTable.names.assign(records.size(), std::string());
    for (size_t i = 0; i < records.size(); ++i) {
        // A zero offset keeps its slot as null, so the scripts after it keep their indexes.
        if (records[i] == 0) continue;
        auto* s = new CScript();
        // The table takes ownership before the record is read, so a script that fails to load is
        // still freed with the rest.
        g_ScriptTable.scripts[i] = s;
        if (!s->LoadFromChunk(records[i])) return false;
        g_ScriptTable.names[i] = s->name;
    }
    VM_ScriptTableChanged();
    return true;
}

void Script_SetGlobalScope(CInstance* global) { g_ScriptTable.globalScope = global; }
CInstance* Script_GlobalScope() { return g_ScriptTable.globalScope; }

bool Script_Prepare() {
    const LoaderServices& svc = Loader_Services();
    // All scripts are compiled before any global code runs, so that code finds every script with
    // its code object already requested.
    for (CScript* s : g_ScriptTable.scripts) {
        if (!s) continue;
        if (!s->Compile()) {
            char text[1024];
            std::snprintf(text, sizeof text, "COMPILATION ERROR in Script: %s\n%s", s->name, LastError());
            if (svc.errorShow) svc.errorShow(text, true);
            return false;
        }
    }
    // Each entry gets a temporary code object that lives for this one run and is freed even when
    // no execute service is installed.
    for (int index : g_ScriptTable.globalInit) {
        CCode* code = MakeCode(index);
        if (code && svc.codeExecuteReportErrors)
            svc.codeExecuteReportErrors(g_ScriptTable.globalScope, g_ScriptTable.globalScope, code, nullptr, 0);
        FreeCode(code);
    }
    if (!Header().objectModel) return true;
    // Holds here until the debugger stops waiting, after the global-initialisation entries but
    // before the first top-level script.
    if (svc.debuggerWaitArmed && svc.debugUpdate)
        while (svc.debuggerWaitArmed()) svc.debugUpdate();
    // Top-level scripts (owning their code body) run once to define their
    // functions.
    for (size_t i = 0; i < g_ScriptTable.scripts.size(); ++i) {
        CodeEntryInfo info;
        // The result is not looked at: an error in one top-level script stops neither the others
        // nor the preparation.
        if (OwnsBody(g_ScriptTable.scripts[i], &info))
            Script_Execute(static_cast<int>(i), g_ScriptTable.globalScope, g_ScriptTable.globalScope, 0, nullptr,
                           nullptr);
    }
    return true;
}

const ScriptArguments& Script_CurrentArguments() { return g_ScriptTable.args; }

bool Script_Execute(int index, CInstance* self, CInstance* other, int argCount, KXValue* result, KXValue* args) {
    CScript* s = Script_Data(index);
    if (!s) return false;
    CodeEntryInfo info;
    // A script with no code object or an empty body counts as a successful call that does nothing;
    // only an unknown index gives false at this point.
    if (!s->code || !Code_GetEntry(s->codeIndex, &info) || info.length == 0) return true;
    const LoaderServices& svc = Loader_Services();
    // The caller's arguments wait on the C++ stack while this script runs. If a script with 2
    // arguments calls one with 1, it sees its own 2 again afterwards.
    ScriptArguments saved = g_ScriptTable.args;
    g_ScriptTable.args = ScriptArguments{argCount, args};
    bool ok = svc.codeExecuteScript ? svc.codeExecuteScript(self, other, s->code, result, self != nullptr) : true;
    if (!ok) {
        char text[1024];
        std::snprintf(text, sizeof text, "In script %s:\n%s", s->name, LastError());
        if (svc.setLastErrorText) svc.setLastErrorText(text);
    }
    // Also done after a failed run, and only once the script can no longer read the values.
    if (args && argCount > 0 && svc.releaseArguments) svc.releaseArguments(args, argCount);
    g_ScriptTable.args = saved;
    return ok;
}

CScript* Script_Data(int index) {
    if (index < 0 || static_cast<size_t>(index) >= g_ScriptTable.scripts.size()) return nullptr;
    return g_ScriptTable.scripts[static_cast<size_t>(index)];
}

bool Script_Exists(int index) { return Script_Data(index) != nullptr; }
int Script_Count() { return static_cast<int>(g_ScriptTable.scripts.size()); }

const char* Script_GetName(int index) {
    CScript* s = Script_Data(index);
    return s ? g_ScriptTable.names[static_cast<size_t>(index)].c_str() : "<undefined>";
}

// Searches from the end, so of two scripts with the same name the one with the higher index is
// found.
int Script_FindByName(const char* name) {
    for (int i = static_cast<int>(g_ScriptTable.scripts.size()) - 1; i >= 0; --i)
        if (g_ScriptTable.scripts[static_cast<size_t>(i)] && g_ScriptTable.names[static_cast<size_t>(i)] == name)
            return i;
    return -1;
}

// Passes over scripts without a code object; if several share the entry, the lowest index wins.
CScript* Script_FindByCodeIndex(int codeIndex) {
    for (CScript* s : g_ScriptTable.scripts)
        if (s && s->code && s->codeIndex == codeIndex) return s;
    return nullptr;
}

// Finds the named script's entry, then the script that owns the body of the same code. A top-level
// script can therefore be its own container.
CScript* Script_FindContainerByName(const char* name) {
    CScript* named = Script_Data(Script_FindByName(name));
    CodeEntryInfo target;
    if (!named || !Code_GetEntry(named->codeIndex, &target)) return nullptr;
    for (int i = static_cast<int>(g_ScriptTable.scripts.size()) - 1; i >= 0; --i) {
        CodeEntryInfo info;
        if (OwnsBody(g_ScriptTable.scripts[static_cast<size_t>(i)], &info) && info.code == target.code)
            return g_ScriptTable.scripts[static_cast<size_t>(i)];
    }
    return nullptr;
}

bool GlobalInit_Keep(const ChunkView& c) { return KeepIndexList(c, g_ScriptTable.globalInit); }
bool GameEnd_Keep(const ChunkView& c) { return KeepIndexList(c, g_ScriptTable.gameEnd); }
const std::vector<int>& GameEnd_List() { return g_ScriptTable.gameEnd; }
