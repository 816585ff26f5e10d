// libFuzzer target for the data-file loader: the pre-pass, the chunk walk,
// preparation and the per-event lists over arbitrary bytes.
#include "quiet_loader.h"
#include "resources/code_chunks.h"
#include "resources/game_file.h"
#include "resources/game_header.h"
#include "resources/game_load.h"
#include "resources/loader_services.h"
#include "resources/object.h"
#include "resources/prepare.h"
#include "resources/script.h"
#include "resources/timeline.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using fuzzsupport::FakeCode;

void InstallHooks() {
    LoaderServices& s = fuzzsupport::InstallQuietLoader();
    // Every name resolves, so the patching runs as far as the file lets it.
    s.builtinFunctionFind = [](const char* name, int* id) {
        *id = static_cast<int>(std::strlen(name));
        return true;
    };
    s.variableRegister = [](const char* name, int scope, int index) {
        return scope == -6 ? static_cast<int>(std::strlen(name)) : index + 100000;
    };
    s.variableFindOrAddId = [](const char* name) { return 100000 + static_cast<int>(std::strlen(name)); };
    s.codeExecuteReportErrors = [](CInstance*, CInstance*, CCode* c, KXValue*, int) {
        // Touch the entry the way the interpreter would.
        CodeEntryInfo info;
        if (Code_GetEntry(reinterpret_cast<FakeCode*>(c)->index, &info) && info.length >= 4) {
            volatile uint8_t last = info.code[info.length - 1];
            (void)last;
        }
        return true;
    };
    s.codeExecuteScript = [](CInstance* a, CInstance* b, CCode* c, KXValue* r, bool) {
        return Loader_Services().codeExecuteReportErrors(a, b, c, r, 0);
    };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InstallHooks();
    LoadError_Clear();
    GameFile_Adopt(std::vector<uint8_t>(data, data + size));
    Code_Load(GameFile().base, GameFile().size);
    if (LoadGameData()) {
        PrepareGame();
        Object_RebuildEventLists();
        for (int i = 0; i < Code_EntryCount(); ++i) {
            CodeEntryInfo info;
            if (Code_GetEntry(i, &info) && info.length > 0) (void)info.code[info.length - 1];
        }
        for (int i = 0; i < String_Count(); ++i)
            if (const char* s = String_Get(i)) (void)std::strlen(s);
        // A restart walks the same, already patched block again.
        if (Code_Load(GameFile().base, GameFile().size)) LoadGameData();
    }
    fuzzsupport::FreeLoadedGame();
    return 0;
}
