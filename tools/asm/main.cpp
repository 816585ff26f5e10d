// dravik-asm SOURCE -o FILE [-g]: assembles a game source into a data file.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "assembler.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: dravik-asm SOURCE -o DATAFILE [-g] [-M DEPFILE]\n"
                 "  -o DATAFILE  the data file to write (e.g. data.win)\n"
                 "  -g           also write the debug-symbols file beside it (line tables)\n"
                 "  -M DEPFILE   also write the files the source includes, as a make rule\n");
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

// "DATAFILE: SOURCE INCLUDES...", spaces escaped as make reads them, so the
// build assembles the game again when an included file changes.
std::vector<uint8_t> DependencyRule(const std::string& output, const std::string& source,
                                    const std::vector<std::string>& includes) {
    std::string rule;
    auto add = [&rule](const std::string& path) {
        for (char c : path) {
            if (c == ' ' || c == '#') rule += '\\';
            rule += c;
        }
    };
    add(output);
    rule += ": ";
    add(source);
    for (const std::string& path : includes) {
        rule += " \\\n ";
        add(path);
    }
    rule += '\n';
    return {rule.begin(), rule.end()};
}

}  // namespace

int main(int argc, char** argv) {
    std::string source, output, depfile;
    bool debug = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc)
            output = argv[++i];
        else if (std::strcmp(argv[i], "-M") == 0 && i + 1 < argc)
            depfile = argv[++i];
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
        if (!depfile.empty() && !WriteFile(depfile, DependencyRule(output, source, game.includes))) {
            std::fprintf(stderr, "dravik-asm: cannot write %s\n", depfile.c_str());
            return 1;
        }
    } catch (const dasm::AsmError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
