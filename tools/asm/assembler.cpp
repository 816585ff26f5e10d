/*
 * Passes a source through the parser and then the data file writer, whether it arrives as text or
 * as a path.
 */
#include "assembler.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data_file_writer.h"
#include "source_parser.h"

namespace dasm {

AssembledGame AssembleSource(const std::string& text, const std::string& fileName, const std::string& baseDir) {
    Game game = ParseSource(text, fileName, baseDir);
    DataFiles files = WriteDataFiles(game);
    return {std::move(files.game), std::move(files.debug), std::move(game.includes)};
}

AssembledGame AssembleFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AsmError({path, 0}, "cannot read the source file");
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::filesystem::path p(path);
    // A bare name such as game.asm has an empty parent path, so "." is passed instead.
    return AssembleSource(ss.str(), path, p.has_parent_path() ? p.parent_path().string() : ".");
}

std::string DebugSymbolsPath(const std::string& dataPath) {
    const auto slash = dataPath.find_last_of("/\\");
    const auto dot = dataPath.find_last_of('.');
    // A dot before the last slash belongs to a directory: out.d/game becomes out.d/game.kxdebug,
    // while out/game.dat becomes out/game.kxdebug.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return dataPath + ".kxdebug";
    return dataPath.substr(0, dot) + ".kxdebug";
}

}  // namespace dasm
