/*
 * Keeps the program's paths and a view of the embedded image table in one unlocked, process-wide
 * state object. The program path, game directory and save prefix are worked out when first asked
 * for and then cached, so the names they derive from have to be set before the getters run. A new
 * game file name drops the cached directory, but a new save folder name leaves a prefix that
 * already exists in place.
 */
#include "platform/program_paths.h"

#include "platform/console.h"
#include "platform/files.h"
#include "platform/whole_file_write.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace {

// The program's path, the game file and its folder, where saves go, and
// the embedded images with the maker of their textures. The game's folder
// is forgotten at the end of every run; the save folder and prefix are
// handed on by a relaunch (which sets them for the next game), and the
// rest holds for the process.
struct ProgramPathState {
    std::string programPath;
    std::string gameFileName;
    std::string gameDirectory;
    // A separate flag marks the cache as filled, so emptiness of the string carries no meaning
    // here.
    bool gameDirectoryKnown = false;
    std::string saveFolderName;
    std::string savePrePend;

    // Borrowed from the caller of EmbeddedImages_SetTable and not copied, so the bytes have to
    // outlive every image view handed out.
    const uint8_t* imageTable = nullptr;
    size_t imageTableSize = 0;
};
ProgramPathState g_paths;

// Assembles a little-endian value byte by byte, so p needs no alignment.
uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// The save-folder name must name one folder (or a folder path) inside the data
// home: nothing absolute, no ".." step.
bool IsSafeFolderName(const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    size_t start = 0;
    // Checks whole path steps: "a/../b" is refused at its second step, while "a..b" passes. With a
    // trailing slash the last step is empty and start then moves past size, ending the loop.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string DataHome() {
    // A relative XDG_DATA_HOME is ignored and HOME is tried instead. An empty result means there
    // is no data home.
    if (auto xdg = Environment_GetVariable("XDG_DATA_HOME"); xdg && !xdg->empty() && (*xdg)[0] == '/') return *xdg;
    if (auto home = Environment_GetVariable("HOME"); home && !home->empty()) return *home + "/.local/share";
    return std::string();
}

}  // namespace

const std::string& GetProgramPath() {
    if (g_paths.programPath.empty()) {
        char buffer[4096];
        ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        // readlink writes no terminator, so the length comes from its result. On failure the path
        // stays empty and the next call tries again.
        if (n > 0) g_paths.programPath.assign(buffer, static_cast<size_t>(n));
    }
    return g_paths.programPath;
}

void ProgramPaths_SetGameFileName(const char* gameFile) {
    g_paths.gameFileName = gameFile ? Path_ToSlashes(gameFile) : std::string();
    g_paths.gameDirectoryKnown = false;
}

// Keeps the trailing slash: "/games/a/x.dat" gives "/games/a/". The reference stays bound to the
// shared string, whose text changes when the directory is forgotten or rebuilt.
const std::string& GetGameDirectory() {
    if (!g_paths.gameDirectoryKnown) {
        size_t slash = g_paths.gameFileName.rfind('/');
        g_paths.gameDirectory = slash == std::string::npos ? std::string() : g_paths.gameFileName.substr(0, slash);
        g_paths.gameDirectory.push_back('/');
        g_paths.gameDirectoryKnown = true;
    }
    return g_paths.gameDirectory;
}

// The game file name is kept, so a later GetGameDirectory would build the directory from it again.
void ProgramPaths_ForgetGameDirectory() {
    g_paths.gameDirectory.clear();
    g_paths.gameDirectoryKnown = false;
}

void ProgramPaths_SetSaveFolderName(const char* name) {
    g_paths.saveFolderName = name ? Path_ToSlashes(name) : std::string();
    while (!g_paths.saveFolderName.empty() && g_paths.saveFolderName.back() == '/') g_paths.saveFolderName.pop_back();
}

// Turns any game name into a single path step: "a/b" becomes "a_b", ".." becomes "__" and an empty
// or null name becomes "_".
std::string SaveFolder_SafeName(const char* gameName) {
    std::string name = gameName ? gameName : "";
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) c = '_';
    }
    if (name.empty() || name == "." || name == "..") name.assign(std::max<size_t>(name.size(), 1), '_');
    return name;
}

const std::string& ProgramPaths_GetSaveFolderName() { return g_paths.saveFolderName; }

// The closing slash lets file names be appended directly. Null or empty text clears the prefix,
// after which GetSavePrePend derives it from the save folder name again.
void ProgramPaths_ReplaceSavePrePend(const char* prefix) {
    g_paths.savePrePend = prefix ? Path_ToSlashes(prefix) : std::string();
    if (!g_paths.savePrePend.empty() && g_paths.savePrePend.back() != '/') g_paths.savePrePend.push_back('/');
    if (!g_paths.savePrePend.empty()) File_RemoveStaleTemporaries(g_paths.savePrePend);
}

const std::string& GetSavePrePend() {
    // An existing prefix wins over the folder name. The early returns below hand back the empty
    // prefix without caching a failure, so a later call tries again.
    if (!g_paths.savePrePend.empty() || g_paths.saveFolderName.empty()) return g_paths.savePrePend;
    if (!IsSafeFolderName(g_paths.saveFolderName)) return g_paths.savePrePend;
    std::string base = DataHome();
    if (base.empty()) return g_paths.savePrePend;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // With HOME as /home/u, no XDG_DATA_HOME and the folder name Foo, this gives
    // /home/u/.local/share/Foo/.
    g_paths.savePrePend = base + "/" + g_paths.saveFolderName + "/";
    TraceConsole().Output("SavePrePend = %s\n", g_paths.savePrePend.c_str());
    // Nothing else ever removes what a writer killed before its rename left.
    File_RemoveStaleTemporaries(g_paths.savePrePend);
    return g_paths.savePrePend;
}

void InitCommonControlsAndGdiplus() {}
void ShutdownGdiplus() {}

void EmbeddedImages_SetTable(const uint8_t* table, size_t tableSize) {
    g_paths.imageTable = table;
    g_paths.imageTableSize = table ? tableSize : 0;
}

// The table starts with a 32-bit count, followed by 8-byte entries of size and then offset, the
// offset counted from the table's start. An index or range outside the table gives an empty image.
EmbeddedImage EmbeddedImages_Get(uint32_t index) {
    if (g_paths.imageTable == nullptr || g_paths.imageTableSize < 4) return {};
    uint32_t count = ReadU32(g_paths.imageTable);
    if (index >= count) return {};
    // Computed in 64 bits so that a large index cannot wrap past the bounds check. Index 2 puts
    // the entry at byte 20, so the table needs at least 28 bytes.
    uint64_t entry = 4 + uint64_t(index) * 8;
    if (entry + 8 > g_paths.imageTableSize) return {};
    uint64_t size = ReadU32(g_paths.imageTable + entry);
    uint64_t offset = ReadU32(g_paths.imageTable + entry + 4);
    if (offset + size > g_paths.imageTableSize) return {};
    return {g_paths.imageTable + offset, static_cast<size_t>(size)};
}

bool EmbeddedImages_Contains(const void* address) {
    auto p = static_cast<const uint8_t*>(address);
    return g_paths.imageTable != nullptr && p >= g_paths.imageTable && p < g_paths.imageTable + g_paths.imageTableSize;
}
