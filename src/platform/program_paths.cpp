#include "platform/program_paths.h"

#include "platform/console.h"
#include "platform/files.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace {

std::string g_programPath;
std::string g_gameFileName;
std::string g_gameDirectory;
bool g_gameDirectoryKnown = false;
std::string g_saveFolderName;
std::string g_savePrePend;

const uint8_t* g_imageTable = nullptr;
size_t g_imageTableSize = 0;
int (*g_makeTexture)(const uint8_t*, size_t) = nullptr;

uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// The save-folder name must name one folder (or a folder path) inside the data
// home: nothing absolute, no ".." step.
bool IsSafeFolderName(const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string DataHome() {
    if (auto xdg = Environment_GetVariable("XDG_DATA_HOME"); xdg && !xdg->empty() && (*xdg)[0] == '/') return *xdg;
    if (auto home = Environment_GetVariable("HOME"); home && !home->empty()) return *home + "/.local/share";
    return std::string();
}

}  // namespace

const std::string& GetProgramPath() {
    if (g_programPath.empty()) {
        char buffer[4096];
        ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        if (n > 0) g_programPath.assign(buffer, static_cast<size_t>(n));
    }
    return g_programPath;
}

void ProgramPaths_SetGameFileName(const char* gameFile) {
    g_gameFileName = gameFile ? Path_ToSlashes(gameFile) : std::string();
    g_gameDirectoryKnown = false;
}

const std::string& GetGameDirectory() {
    if (!g_gameDirectoryKnown) {
        size_t slash = g_gameFileName.rfind('/');
        g_gameDirectory = slash == std::string::npos ? std::string() : g_gameFileName.substr(0, slash);
        g_gameDirectory.push_back('/');
        g_gameDirectoryKnown = true;
    }
    return g_gameDirectory;
}

void ProgramPaths_ForgetGameDirectory() {
    g_gameDirectory.clear();
    g_gameDirectoryKnown = false;
}

void ProgramPaths_SetSaveFolderName(const char* name) {
    g_saveFolderName = name ? Path_ToSlashes(name) : std::string();
    while (!g_saveFolderName.empty() && g_saveFolderName.back() == '/') g_saveFolderName.pop_back();
}

std::string SaveFolder_SafeName(const char* gameName) {
    std::string name = gameName ? gameName : "";
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) c = '_';
    }
    if (name.empty() || name == "." || name == "..") name.assign(std::max<size_t>(name.size(), 1), '_');
    return name;
}

const std::string& ProgramPaths_GetSaveFolderName() { return g_saveFolderName; }

void ProgramPaths_ReplaceSavePrePend(const char* prefix) {
    g_savePrePend = prefix ? Path_ToSlashes(prefix) : std::string();
    if (!g_savePrePend.empty() && g_savePrePend.back() != '/') g_savePrePend.push_back('/');
}

const std::string& GetSavePrePend() {
    if (!g_savePrePend.empty() || g_saveFolderName.empty()) return g_savePrePend;
    if (!IsSafeFolderName(g_saveFolderName)) return g_savePrePend;
    std::string base = DataHome();
    if (base.empty()) return g_savePrePend;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    g_savePrePend = base + "/" + g_saveFolderName + "/";
    TraceConsole().Output("SavePrePend = %s\n", g_savePrePend.c_str());
    return g_savePrePend;
}

void InitCommonControlsAndGdiplus() {}
void ShutdownGdiplus() {}

void EmbeddedImages_SetTable(const uint8_t* table, size_t tableSize) {
    g_imageTable = table;
    g_imageTableSize = table ? tableSize : 0;
}

EmbeddedImage EmbeddedImages_Get(uint32_t index) {
    if (g_imageTable == nullptr || g_imageTableSize < 4) return {};
    uint32_t count = ReadU32(g_imageTable);
    if (index >= count) return {};
    uint64_t entry = 4 + uint64_t(index) * 8;
    if (entry + 8 > g_imageTableSize) return {};
    uint64_t size = ReadU32(g_imageTable + entry);
    uint64_t offset = ReadU32(g_imageTable + entry + 4);
    if (offset + size > g_imageTableSize) return {};
    return {g_imageTable + offset, static_cast<size_t>(size)};
}

bool EmbeddedImages_Contains(const void* address) {
    auto p = static_cast<const uint8_t*>(address);
    return g_imageTable != nullptr && p >= g_imageTable && p < g_imageTable + g_imageTableSize;
}

void EmbeddedImages_SetTextureMaker(int (*makeTexture)(const uint8_t*, size_t)) { g_makeTexture = makeTexture; }

int EmbeddedImage_CreateTexture(uint32_t index) {
    if (g_makeTexture == nullptr) return -1;
    EmbeddedImage image = EmbeddedImages_Get(index);
    return g_makeTexture(image.data, image.size);
}
