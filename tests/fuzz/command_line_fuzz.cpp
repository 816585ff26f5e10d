// libFuzzer target for the command line: arbitrary text is split into words
// and parsed into the start-up settings (the parse only records settings; it
// opens no file).
#include "app/entry.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);  // NUL-terminated copy
    Startup_ResetAll();
    (void)Main_SplitCommandLine(text.c_str());
    Main_ParseCommandLine(text.c_str());
    Startup_ResetAll();
    return 0;
}
