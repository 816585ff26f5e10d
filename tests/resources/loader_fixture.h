// Test fixture for the loader: installs stand-ins for the neighbours'
// hooks (consoles captured as lines, a small function registry, variable ids
// by the scope rules, code objects that record their runs) and loads files
// made by the game builder.
#pragma once

#include "game_builder.h"

#include "resources/code_chunks.h"
#include "resources/event.h"
#include "resources/game_file.h"
#include "resources/game_header.h"
#include "resources/game_load.h"
#include "resources/loader_options.h"
#include "resources/loader_services.h"
#include "resources/object.h"
#include "resources/options.h"
#include "resources/prepare.h"
#include "resources/script.h"
#include "resources/timeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// Stand-in code object: remembers the entry it was made from.
struct FakeCode {
    int index;
};
inline int CodeIndexOf(CCode* code) { return reinterpret_cast<FakeCode*>(code)->index; }

class LoaderTest : public ::testing::Test {
  public:
    std::vector<std::string> trace, debug, output;
    std::map<std::string, int> functions{
        {"show_debug_message", 7}, {"instance_create", 12}, {"script_execute", 499999}};
    std::map<std::string, int> builtinVariables{{"x", 3}, {"y", 4}};
    std::vector<std::string> sharedNames;  // older-layout variable names
    std::vector<int> runs;                 // code entry indexes run, in order
    // Runs parallel to runs: element i is the self instance of the i-th recorded run.
    std::vector<CInstance*> runSelves;
    // Called by Ran after the run is recorded, so a test can raise further events from inside a
    // run. It may be empty.
    std::function<void(int)> onRun;
    std::vector<std::string> errors;    // runtime and shown errors
    std::vector<std::string> messages;  // message boxes
    std::vector<LocalNameEntry> localEntries;
    std::vector<std::vector<std::string>> localNameCopies;
    // Code objects created minus destroyed; TearDown expects it back at zero.
    int codeObjects = 0;

    // The function-local static gives one shared slot without a separate definition, although the
    // header goes into several test files. It is null outside SetUp to TearDown, and the hooks use
    // it unchecked.
    static LoaderTest*& Current() {
        static LoaderTest* current = nullptr;
        return current;
    }

    // The reset of the services has to come before the hooks are assigned, or it would wipe them.
    // The options, load error and current event are global, so they are put back here to keep one
    // test's settings out of the next.
    void SetUp() override {
        Current() = this;
        Loader_ResetServices();
        Loader_Options() = LoaderOptions{};
        LoadError_Clear();
        Event_Current() = CurrentEvent{};
        Options() = GameOptions{};
        LoaderServices& s = Loader_Services();
        s.traceOutput = [](const char* t) { Current()->trace.push_back(t); };
        s.debugOutput = [](const char* t) { Current()->debug.push_back(t); };
        s.output = [](const char* t) { Current()->output.push_back(t); };
        s.builtinFunctionFind = [](const char* name, int* id) {
            auto& f = Current()->functions;
            auto it = f.find(name);
            if (it == f.end()) return false;
            *id = it->second;
            return true;
        };
        // Scope -6 looks the name up in builtinVariables and gives -1 if it is missing. Other
        // scopes ignore the name and offset the index, so index 2 becomes 100002.
        s.variableRegister = [](const char* name, int scope, int index) {
            if (scope == -6) {
                auto& b = Current()->builtinVariables;
                auto it = b.find(name);
                return it == b.end() ? -1 : it->second;
            }
            return index + 100000;
        };
        // Built-in names win; other names get 100000 plus their position in sharedNames and are
        // appended on first use. With an empty list, "x" gives 3, a first new name 100000, a
        // second 100001, and asking for the first again 100000.
        s.variableFindOrAddId = [](const char* name) {
            auto& b = Current()->builtinVariables;
            if (auto it = b.find(name); it != b.end()) return it->second;
            auto& n = Current()->sharedNames;
            auto it = std::find(n.begin(), n.end(), name);
            if (it == n.end()) it = n.insert(n.end(), name);
            return 100000 + static_cast<int>(it - n.begin());
        };
        // Copies the strings, so the rows stay readable after the call. A row is the code name
        // followed by its locals, such as {"code0", "i"}, and a later call replaces the rows of an
        // earlier one.
        s.variableLoadLocalNames = [](const LocalNameEntry* e, int count, uint32_t) {
            auto* t = Current();
            t->localNameCopies.clear();
            for (int i = 0; i < count; ++i) {
                std::vector<std::string> names{e[i].codeName};
                for (int l = 0; l < e[i].localCount; ++l) names.push_back(e[i].localNames[l]);
                t->localNameCopies.push_back(names);
            }
        };
        s.codeCreate = [](int index, int) {
            ++Current()->codeObjects;
            return reinterpret_cast<CCode*>(new FakeCode{index});
        };
        s.codeDestroy = [](CCode* c) {
            --Current()->codeObjects;
            delete reinterpret_cast<FakeCode*>(c);
        };
        s.codeExecuteReportErrors = [](CInstance* self, CInstance*, CCode* c, KXValue*, int) {
            Current()->Ran(self, CodeIndexOf(c));
            return true;
        };
        s.codeExecuteScript = [](CInstance* self, CInstance*, CCode* c, KXValue*, bool) {
            Current()->Ran(self, CodeIndexOf(c));
            return true;
        };
        s.errorShow = [](const char* t, bool) { Current()->errors.push_back(t); };
        s.errorReportRuntime = [](const char* t, bool) { Current()->errors.push_back(t); };
        s.showErrorMessage = [](const char* t) { Current()->messages.push_back(t); };
    }

    void TearDown() override {
        Script_FreeAll();
        TimeLine_FreeAll();
        Object_FreeAll();
        GameFile_Free();
        Header_Reset();
        CodeTables_Reset();
        EXPECT_EQ(codeObjects, 0) << "code objects leaked";
        // The services above reach this fixture; a later test of another
        // fixture that reports through them must not find a finished one.
        Loader_ResetServices();
        Current() = nullptr;
    }

    // Records first and calls onRun last, so when onRun raises more events the outer run stands
    // before the nested ones in runs.
    void Ran(CInstance* self, int index) {
        runs.push_back(index);
        runSelves.push_back(self);
        if (onRun) onRun(index);
    }

    // Pre-pass and chunk walk over a built file, as start-up runs them.
    bool Load(const std::vector<uint8_t>& bytes) {
        // The file is adopted first because Code_Load works on the adopted image, not on the
        // caller's bytes. The result is that of LoadGameData alone.
        GameFile_Adopt(bytes);
        Code_Load(GameFile().base, GameFile().size);
        return LoadGameData();
    }

    bool TraceHas(const std::string& line) const { return std::find(trace.begin(), trace.end(), line) != trace.end(); }
    // Gives trace.size() for a missing line, so a test that compares the order of two lines should
    // check with TraceHas as well.
    size_t TraceIndex(const std::string& line) const {
        return static_cast<size_t>(std::find(trace.begin(), trace.end(), line) - trace.begin());
    }

    // Operand word of instruction `word` of code entry `entry` after loading.
    uint32_t Operand(int entry, int word) const {
        // Positions count 32-bit words from the entry's start offset, and the operand is the word
        // after the instruction: for word 2 it is read 12 bytes past the start.
        CodeEntryInfo info;
        EXPECT_TRUE(Code_GetEntry(entry, &info));
        uint32_t v;
        std::memcpy(&v, info.code + info.startOffset + 4 * (word + 1), 4);
        return v;
    }
    uint32_t Instruction(int entry, int word) const {
        CodeEntryInfo info;
        EXPECT_TRUE(Code_GetEntry(entry, &info));
        uint32_t v;
        std::memcpy(&v, info.code + info.startOffset + 4 * word, 4);
        return v;
    }
};

// A code entry of `n` variable pushes (word, operand pairs).
inline testgame::Game::CodeEntry PushEntry(const std::string& name, int n, uint32_t type = testgame::kTypeVariable) {
    testgame::Game::CodeEntry e;
    e.name = name;
    // Instruction i lands at word 2 * i with a zero operand behind it, so n = 2 gives instructions
    // at words 0 and 2. Occurrence lists in the tests use these positions.
    for (int i = 0; i < n; ++i) {
        e.words.push_back(testgame::Word(0x45, type, true));
        e.words.push_back(0);
    }
    return e;
}
