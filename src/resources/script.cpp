#include "resources/script.h"

#include "resources/code_chunks.h"
#include "resources/game_header.h"
#include "resources/loader_services.h"
#include "vm/vm.h"

#include <cstdio>
#include <cstring>

namespace {

std::vector<CScript*> g_Scripts;
std::vector<std::string> g_Names;
ScriptArguments g_Args;
std::vector<int> g_GlobalInit;
std::vector<int> g_GameEnd;
CInstance* g_GlobalScope = nullptr;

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
    out.clear();
    uint32_t count, first;
    if (!ReadCountedWords(c, &count, &first)) return false;
    out.resize(count);
    for (uint32_t i = 0; i < count; ++i) out[i] = GameFile().I32(first + 4 * i);
    return true;
}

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
    if (!name) name = "";
    if (Code_HasCode()) {
        codeIndex = f.I32(rec + 4);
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
    FreeCode(code);
    code = MakeCode(codeIndex);
    VM_ScriptTableChanged();  // calls resolved to this script find the new code
    return true;
}

void Script_FreeAll() {
    for (CScript* s : g_Scripts) delete s;
    g_Scripts.clear();
    g_Names.clear();
    VM_ScriptTableChanged();
}

void Script_Reset() {
    Script_FreeAll();
    g_GlobalInit.clear();
    g_GameEnd.clear();
    g_GlobalScope = nullptr;
}

bool Script_Load(const ChunkView& c) {
    std::vector<uint32_t> records;
    if (!ReadRecordTable(c, 8, records)) return false;
    for (CScript* s : g_Scripts) delete s;
    g_Scripts.assign(records.size(), nullptr);
    g_Names.assign(records.size(), std::string());
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i] == 0) continue;
        auto* s = new CScript();
        g_Scripts[i] = s;
        if (!s->LoadFromChunk(records[i])) return false;
        g_Names[i] = s->name;
    }
    VM_ScriptTableChanged();
    return true;
}

void Script_SetGlobalScope(CInstance* global) { g_GlobalScope = global; }
CInstance* Script_GlobalScope() { return g_GlobalScope; }

bool Script_Prepare() {
    const LoaderServices& svc = Loader_Services();
    for (CScript* s : g_Scripts) {
        if (!s) continue;
        if (!s->Compile()) {
            char text[1024];
            std::snprintf(text, sizeof text, "COMPILATION ERROR in Script: %s\n%s", s->name, LastError());
            if (svc.errorShow) svc.errorShow(text, true);
            return false;
        }
    }
    for (int index : g_GlobalInit) {
        CCode* code = MakeCode(index);
        if (code && svc.codeExecuteReportErrors)
            svc.codeExecuteReportErrors(g_GlobalScope, g_GlobalScope, code, nullptr, 0);
        FreeCode(code);
    }
    if (!Header().objectModel) return true;
    if (svc.debuggerWaitArmed && svc.debugUpdate)
        while (svc.debuggerWaitArmed()) svc.debugUpdate();
    // Top-level scripts (owning their code body) run once to define their
    // functions.
    for (size_t i = 0; i < g_Scripts.size(); ++i) {
        CodeEntryInfo info;
        if (OwnsBody(g_Scripts[i], &info))
            Script_Execute(static_cast<int>(i), g_GlobalScope, g_GlobalScope, 0, nullptr, nullptr);
    }
    return true;
}

const ScriptArguments& Script_CurrentArguments() { return g_Args; }

bool Script_Execute(int index, CInstance* self, CInstance* other, int argCount, KXValue* result, KXValue* args) {
    CScript* s = Script_Data(index);
    if (!s) return false;
    CodeEntryInfo info;
    if (!s->code || !Code_GetEntry(s->codeIndex, &info) || info.length == 0) return true;
    const LoaderServices& svc = Loader_Services();
    ScriptArguments saved = g_Args;
    g_Args = ScriptArguments{argCount, args};
    bool ok = svc.codeExecuteScript ? svc.codeExecuteScript(self, other, s->code, result, self != nullptr) : true;
    if (!ok) {
        char text[1024];
        std::snprintf(text, sizeof text, "In script %s:\n%s", s->name, LastError());
        if (svc.setLastErrorText) svc.setLastErrorText(text);
    }
    if (args && argCount > 0 && svc.releaseArguments) svc.releaseArguments(args, argCount);
    g_Args = saved;
    return ok;
}

CScript* Script_Data(int index) {
    if (index < 0 || static_cast<size_t>(index) >= g_Scripts.size()) return nullptr;
    return g_Scripts[static_cast<size_t>(index)];
}

bool Script_Exists(int index) { return Script_Data(index) != nullptr; }
int Script_Count() { return static_cast<int>(g_Scripts.size()); }

const char* Script_GetName(int index) {
    CScript* s = Script_Data(index);
    return s ? g_Names[static_cast<size_t>(index)].c_str() : "<undefined>";
}

int Script_FindByName(const char* name) {
    for (int i = static_cast<int>(g_Scripts.size()) - 1; i >= 0; --i)
        if (g_Scripts[static_cast<size_t>(i)] && g_Names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

CScript* Script_FindByCodeIndex(int codeIndex) {
    for (CScript* s : g_Scripts)
        if (s && s->code && s->codeIndex == codeIndex) return s;
    return nullptr;
}

CScript* Script_FindContainerByName(const char* name) {
    CScript* named = Script_Data(Script_FindByName(name));
    CodeEntryInfo target;
    if (!named || !Code_GetEntry(named->codeIndex, &target)) return nullptr;
    for (int i = static_cast<int>(g_Scripts.size()) - 1; i >= 0; --i) {
        CodeEntryInfo info;
        if (OwnsBody(g_Scripts[static_cast<size_t>(i)], &info) && info.code == target.code)
            return g_Scripts[static_cast<size_t>(i)];
    }
    return nullptr;
}

bool GlobalInit_Keep(const ChunkView& c) { return KeepIndexList(c, g_GlobalInit); }
const std::vector<int>& GlobalInit_List() { return g_GlobalInit; }
bool GameEnd_Keep(const ChunkView& c) { return KeepIndexList(c, g_GameEnd); }
const std::vector<int>& GameEnd_List() { return g_GameEnd; }
