// libFuzzer target for the debug-symbols file read beside the game
// ("FORM" with DBGI, SCPT and INST chunks): arbitrary bytes are loaded and
// then forgotten.
#include "resources/game_load.h"
#include "resources/loader_services.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Loader_ResetServices();
    LoaderServices& s = Loader_Services();
    s.traceOutput = [](const char*) {};
    s.debugOutput = [](const char*) {};
    s.output = [](const char*) {};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)DebugFile_Load(std::vector<uint8_t>(data, data + size));
    (void)Debug_Symbols();
    return 0;
}
