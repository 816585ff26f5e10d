// Loading a large game (~100 MB: many objects, code entries and strings)
// against reading the same file into memory.
#include "../../tests/resources/game_builder.h"

#include "resources/code_chunks.h"
#include "resources/game_file.h"
#include "resources/game_header.h"
#include "resources/game_load.h"
#include "resources/loader_services.h"
#include "resources/object.h"
#include "resources/prepare.h"
#include "resources/script.h"
#include "resources/timeline.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>

namespace {

using testgame::Game;

// 200,000 entries of 64 words make 12.8 million words of code. The objects, scripts and uses built
// below refer to entries by index, so this count must stay above the highest index they use.
constexpr int kCodeEntries = 200000;
constexpr int kWordsPerEntry = 64;  // 32 instructions with operands
constexpr int kObjects = 20000;
constexpr int kScripts = 20000;
constexpr int kVariables = 4000;
constexpr int kFunctions = 400;
constexpr int kExtraStrings = 600000;

// Function names and their ids, filled by GamePath and read by the builtinFunctionFind hook.
// GamePath must therefore have run before a game is loaded.
std::unordered_map<std::string, int>& Registry() {
    static std::unordered_map<std::string, int> r;
    return r;
}

const std::string& GamePath() {
    static const std::string path = [] {
        // Generated once per layout version and kept in the temporary folder.
        std::string p = (std::filesystem::temp_directory_path() / "dravik_loader_bench_v2.win").string();
        // Filled before the early return below, so that a run which reuses the file from an
        // earlier run still knows the functions the game calls.
        for (int f = 0; f < kFunctions; ++f) Registry()["func" + std::to_string(f)] = f;
        std::error_code ec;
        // On failure file_size returns the largest unsigned value, which is also above 0, so the
        // error code has to be tested too. A missing or empty file is generated anew.
        if (std::filesystem::file_size(p, ec) > 0 && !ec) return p;
        Game g;
        g.roomOrder = {0};
        g.code.reserve(kCodeEntries);
        for (int i = 0; i < kCodeEntries; ++i) {
            Game::CodeEntry e;
            e.name = "gml_Object_obj" + std::to_string(i) + "_Step_0";
            for (int k = 0; k < kWordsPerEntry / 2; ++k) {
                // Words come in pairs, an instruction and a zero operand, so instruction k sits at
                // word 2 * k. Every fourth instruction, starting with the first, gets the other
                // type.
                e.words.push_back(testgame::Word(0x45, k % 4 ? testgame::kTypeVariable : testgame::kTypeInt, true));
                e.words.push_back(0);
            }
            g.code.push_back(std::move(e));
        }
        // Words 0, 8, 16, ... of each entry call functions; the rest push variables.
        g.variables.resize(kVariables);
        // Variables alternate between two kinds and number each kind from 0: v = 6 gives -5 with
        // index 3, v = 7 gives -1 with index 3. Each kind has kVariables / 2 members, matching the
        // globals and instances counts set below.
        for (int v = 0; v < kVariables; ++v) g.variables[v] = {"var" + std::to_string(v), v % 2 ? -1 : -5, v / 2, {}};
        g.functions.resize(kFunctions);
        for (int f = 0; f < kFunctions; ++f) {
            g.functions[f] = {"func" + std::to_string(f), 0, 0, {}};
        }
        for (int i = 0; i < kCodeEntries; ++i)
            for (int k = 0; k < kWordsPerEntry / 2; ++k) {
                // This test must pick the same instructions as the one that chose the types above.
                // For entry 1, k = 4 is a use of function 11 at word 8, and k = 1 a use of
                // variable 14 at word 2. With entries in the outer loop, each use list comes out
                // in ascending order.
                if (k % 4 == 0)
                    g.functions[(i * 7 + k) % kFunctions].uses.push_back({i, 2 * k});
                else
                    g.variables[(i * 13 + k) % kVariables].uses.push_back({i, 2 * k});
            }
        g.globals = kVariables / 2;
        g.instances = kVariables / 2;
        for (int s = 0; s < kScripts; ++s) g.scripts.push_back(std::make_pair("scr" + std::to_string(s), s));
        for (int o = 0; o < kObjects; ++o) {
            Game::Object obj{"obj" + std::to_string(o)};
            // Objects form inheritance chains of ten: 13 has parent 12, then 11, then 10, which
            // has none.
            obj.parent = o % 10 ? o - 1 : -1;
            // The last numbers fall in three separate ranges, so no two events share one: object
            // 13 gets 13, 20013 and 40013. The highest is 59,999, below kCodeEntries.
            obj.events = {{0, 0, o}, {3, 0, kObjects + o}, {2, o % 12, 2 * kObjects + o}};
            g.objects.push_back(obj);
        }
        for (int i = 0; i < 1000; ++i) g.constants.push_back({"constant_name_" + std::to_string(i), std::to_string(i)});
        g.languages = {{"english", {}}};
        for (int i = 0; i < kExtraStrings; ++i) {
            // The key and its text are added in the same round, so both lists keep the same order
            // and length.
            g.languageEntries.push_back("text_" + std::to_string(i));
            g.languages[0].second.push_back("A line of dialogue number " + std::to_string(i));
        }
        std::vector<uint8_t> bytes = g.Build();
        std::string partial = p + ".partial";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the rename. Writing under another name matters because the reuse test above
        // accepts any file that isn't empty: an interrupted write must not leave a short file
        // under the final name.
        std::ofstream(partial, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::filesystem::rename(partial, p);
        std::fprintf(stderr, "generated %s: %.1f MB\n", p.c_str(), bytes.size() / 1048576.0);
        return p;
    }();
    return path;
}

// Stands in for the engine's code object, so the timings leave out creating real ones. It is
// handed out cast to CCode*, and codeDestroy has to cast it back before deleting.
struct FakeCode {
    int index;
};

void InstallHooks() {
    // The reset comes first, as it would otherwise undo the hooks set below.
    Loader_ResetServices();
    LoaderServices& s = Loader_Services();
    s.traceOutput = [](const char*) {};
    s.debugOutput = [](const char*) {};
    s.output = [](const char*) {};
    s.builtinFunctionFind = [](const char* name, int* id) {
        auto it = Registry().find(name);
        // An unknown name returns false and leaves *id as it was.
        if (it == Registry().end()) return false;
        *id = it->second;
        return true;
    };
    s.variableRegister = [](const char*, int, int index) { return index + 100000; };
    s.codeCreate = [](int index, int) { return reinterpret_cast<CCode*>(new FakeCode{index}); };
    s.codeDestroy = [](CCode* c) { delete reinterpret_cast<FakeCode*>(c); };
}

// Reads the file into the loader's block (the baseline), or reads and loads
// it: the pre-pass, the chunk walk and the preparation. Patching changes the
// block, so every round starts from the file.
void ReadGame(benchmark::State& state, bool load) {
    // Called before the timed loop, so generating the file is never measured, and the function
    // names are registered before the first load.
    const std::string& path = GamePath();
    InstallHooks();
    size_t bytes = 0;
    for (auto _ : state) {
        GameFile_ReadFromPath(path);
        bytes = GameFile().size;
        benchmark::DoNotOptimize(GameFile().base);
        // The three steps run in this order and stop at the first failure, whose text becomes the
        // benchmark's error.
        if (load && !(Code_Load(GameFile().base, GameFile().size) && LoadGameData() && PrepareGame()))
            state.SkipWithError(LoadError_Text().c_str());
        // Freeing what the round loaded is kept out of the time, and each round starts with empty
        // tables.
        state.PauseTiming();
        Script_FreeAll();
        TimeLine_FreeAll();
        Object_FreeAll();
        GameData_FreeTables();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}

void BM_ReadFileIntoMemory(benchmark::State& state) { ReadGame(state, false); }
void BM_ReadAndLoadGame(benchmark::State& state) { ReadGame(state, true); }

// The loader's own share: each round gets a fresh copy of the file outside
// the timed part.
void BM_LoadGameFromMemory(benchmark::State& state) {
    GameFile_ReadFromPath(GamePath());
    // The file is read once and copied out, so the disk plays no part in the timed loop. Patches
    // made while loading go to the adopted block and never reach this const copy.
    const std::vector<uint8_t> pristine(GameFile().base, GameFile().base + GameFile().size);
    GameFile_Free();
    InstallHooks();
    for (auto _ : state) {
        state.PauseTiming();
        GameFile_Adopt(pristine);
        state.ResumeTiming();
        if (!(Code_Load(GameFile().base, GameFile().size) && LoadGameData() && PrepareGame()))
            state.SkipWithError(LoadError_Text().c_str());
        state.PauseTiming();
        Script_FreeAll();
        TimeLine_FreeAll();
        Object_FreeAll();
        GameData_FreeTables();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(pristine.size()) * state.iterations());
}

}  // namespace

// One iteration takes long, so a minimum of two seconds per benchmark gathers more of them for the
// average.
BENCHMARK(BM_ReadFileIntoMemory)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadAndLoadGame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadGameFromMemory)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
