// Writes seeds for code_exec_fuzz from real compiled code: each game source
// given is assembled, its data file is read by the loader (which patches the
// function and variable operands with the ids the interpreter's own built-in
// families have, registered in the fuzz target's order) and every code entry
// becomes one seed: the mode byte, the start offset in words, the code.
//
//   make_code_seeds OUTDIR SOURCE.asm...
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/wiring_floors.h"
#include "app/wiring_variables.h"
#include "assembler.h"
#include "object_runtime/js_runtime.h"
#include "quiet_loader.h"
#include "resources/code_chunks.h"
#include "resources/game_file.h"
#include "resources/game_header.h"
#include "resources/game_load.h"
#include "resources/loader_services.h"
#include "resources/object.h"
#include "resources/script.h"
#include "resources/timeline.h"
#include "values/variables.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_variables.h"
#include "vm/builtins/math_functions.h"
#include "vm/builtins/misc_functions.h"

namespace {

void InstallHooks() {
    LoaderServices& s = fuzzsupport::InstallQuietLoader();
    // Names the fuzz target does not register call its first built-in.
    s.builtinFunctionFind = [](const char* name, int* id) {
        if (!BuiltinFunction_Find(name, id)) *id = 0;
        return true;
    };
    s.variableInitTables = [](int globals, int instances, int) { Variable_InitTables(globals, instances); };
    s.variableRegister = [](const char* name, int scope, int index) {
        return static_cast<int>(Variable_Register(name, scope, index));
    };
    s.variableFindOrAddId = [](const char* name) { return static_cast<int>(Variable_FindOrAddId(name)); };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_code_seeds OUTDIR SOURCE.asm...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    Builtins_SetSandboxQuery([] { return true; });
    Wiring_InstallFloorHosts();
    Wiring_InstallVariableHosts();
    Variable_InitTables(4, 8);
    BuiltinVariable_Init();
    InitMathFunctions();
    InitMiscFunctions();
    JS_RegisterOperatorBuiltins();
    int written = 0;
    for (int a = 2; a < argc; ++a) {
        const std::string source = argv[a];
        dasm::AssembledGame game;
        try {
            game = dasm::AssembleFile(source);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        const bool objectModel = game.data.size() > 0 && source.find("objmodel") != std::string::npos;
        InstallHooks();
        LoadError_Clear();
        GameFile_Adopt(std::move(game.data));
        if (!Code_Load(GameFile().base, GameFile().size) || !LoadGameData()) {
            std::fprintf(stderr, "%s: the loader refused the game: %s\n", source.c_str(), LoadError_Text().c_str());
            return 1;
        }
        const std::string stem = std::filesystem::path(source).parent_path().filename().string();
        for (int i = 0; i < Code_EntryCount(); ++i) {
            CodeEntryInfo info;
            if (!Code_GetEntry(i, &info) || info.length == 0 || info.startOffset % 4 != 0 || info.startOffset / 4 > 255)
                continue;
            std::vector<uint8_t> seed;
            seed.push_back(static_cast<uint8_t>((objectModel ? 1 : 0) | (1 << 2) | (4 << 4)));
            seed.push_back(static_cast<uint8_t>(info.startOffset / 4));
            seed.insert(seed.end(), info.code, info.code + info.length);
            std::ofstream file(out / (stem + "_" + std::to_string(i)), std::ios::binary);
            file.write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
            ++written;
        }
        fuzzsupport::FreeLoadedGame();
    }
    std::printf("%d seeds\n", written);
    return 0;
}
