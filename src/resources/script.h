// Scripts: the game's named functions, their table, the SCPT reader,
// preparation (code objects and the global-initialisation code) and running
// a script with arguments.
//
// SCPT: u32 count, count record offsets (0 = empty slot); record {name,
// u32 code entry index} (without a CODE chunk: {name, source text}).
#pragma once

#include "resources/game_file.h"

#include <string>
#include <vector>

class CCode;
class CInstance;
struct KXValue;

class CScript {
  public:
    CScript() = default;
    ~CScript();
    CScript(const CScript&) = delete;
    CScript& operator=(const CScript&) = delete;

    bool LoadFromChunk(uint32_t record);
    bool Compile();
    CCode* GetCode() const { return code; }
    const char* GetText() const { return text.c_str(); }

    CCode* code = nullptr;
    int codeIndex = -1;
    std::string text;  // source text, for games without compiled code
    const char* name = "";
};

void Script_Reset();
void Script_FreeAll();
bool Script_Load(const ChunkView& chunk);
bool Script_Prepare();

// Arguments: a count and a pointer to the values, or none.
struct ScriptArguments {
    int count = 0;
    KXValue* values = nullptr;
};
// The argument state read by argument0..15, argument_count and argument.
const ScriptArguments& Script_CurrentArguments();
bool Script_Execute(int index, CInstance* self, CInstance* other, int argCount, KXValue* result, KXValue* args);

CScript* Script_Data(int index);
bool Script_Exists(int index);
int Script_Count();
const char* Script_GetName(int index);
int Script_FindByName(const char* name);
CScript* Script_FindByCodeIndex(int codeIndex);
CScript* Script_FindContainerByName(const char* name);

// The global-initialisation list (GLOB) and the game-end list: code entry
// indexes kept by the chunk walk.
bool GlobalInit_Keep(const ChunkView& chunk);
bool GameEnd_Keep(const ChunkView& chunk);
const std::vector<int>& GameEnd_List();
// The global-scope object made before the chunk walk (self and other of the
// global-initialisation code).
void Script_SetGlobalScope(CInstance* global);
// The global-scope object; null before the chunk walk.
CInstance* Script_GlobalScope();
