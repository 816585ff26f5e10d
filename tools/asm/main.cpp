// dravik-asm SOURCE -o FILE [-g]: assembles a game source into a data file.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "assembler.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: dravik-asm SOURCE -o DATAFILE [-g]\n"
                 "  -o DATAFILE  the data file to write (e.g. data.win)\n"
                 "  -g           also write the debug-symbols file beside it (line tables)\n");
    return 2;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Write beside the target and rename, so a failed run never leaves a
    // half-written data file where the engine would pick it up.
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string source, output;
    bool debug = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc)
            output = argv[++i];
        else if (std::strcmp(argv[i], "-g") == 0)
            debug = true;
        else if (argv[i][0] == '-')
            return Usage();
        else if (source.empty())
            source = argv[i];
        else
            return Usage();
    }
    if (source.empty() || output.empty()) return Usage();
    try {
        dasm::AssembledGame game = dasm::AssembleFile(source);
        if (!WriteFile(output, game.data)) {
            std::fprintf(stderr, "dravik-asm: cannot write %s\n", output.c_str());
            return 1;
        }
        if (debug) {
            const std::string path = dasm::DebugSymbolsPath(output);
            if (!WriteFile(path, game.debug)) {
                std::fprintf(stderr, "dravik-asm: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    } catch (const dasm::AsmError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
