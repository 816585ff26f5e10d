#include "resources/game_file.h"

#include "resources/loader_services.h"

#include <cstdarg>
#include <cstdio>

namespace {

// The game file's bytes (kept zero-terminated), the image over them, what
// the loader patched in them, and the first fault found while reading it.
// GameFile_Free() at shut-down drops the file; LoadError_Clear() the fault,
// at the start of every load.
struct GameFileState {
    std::unique_ptr<uint8_t[]> block;
    FileImage image;
    FilePatches patches;
    std::string loadError;
    bool hasLoadError = false;
};
GameFileState g_File;

}  // namespace

bool FileImage::String(uint32_t offset, const char** out) const {
    *out = nullptr;
    if (offset == 0) return true;
    if (offset >= size) return false;
    // Fast path: the length word in front of the text names its NUL.
    if (offset >= 4) {
        uint32_t len = U32(offset - 4);
        if (Fits(offset, uint64_t(len) + 1) && base[offset + len] == 0) {
            *out = reinterpret_cast<const char*>(base + offset);
            return true;
        }
    }
    // Texts without a matching length word are still accepted when they end
    // inside the file.
    if (std::memchr(base + offset, 0, size - offset) == nullptr) return false;
    *out = reinterpret_cast<const char*>(base + offset);
    return true;
}

FileImage& GameFile() { return g_File.image; }
FilePatches& GameFile_Patches() { return g_File.patches; }

void GameFile_Adopt(std::vector<uint8_t> data) {
    // Copied into a block with room for the terminating zero.
    std::unique_ptr<uint8_t[]> block(new uint8_t[data.size() + 1]);
    if (!data.empty()) std::memcpy(block.get(), data.data(), data.size());
    GameFile_AdoptBlock(std::move(block), data.size());
}

void GameFile_AdoptBlock(std::unique_ptr<uint8_t[]> block, size_t size) {
    g_File.block = std::move(block);
    g_File.patches = FilePatches{};
    g_File.block[size] = 0;  // the block is kept zero-terminated
    g_File.image.base = g_File.block.get();
    g_File.image.size = size > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(size);
}

void GameFile_Free() {
    g_File.block.reset();
    g_File.image = FileImage{};
    g_File.patches = FilePatches{};
}

std::string ChunkTagText(uint32_t tag) {
    std::string s(4, '?');
    for (int i = 0; i < 4; ++i) {
        unsigned char c = static_cast<unsigned char>(tag >> (8 * i));
        if (c >= 0x20 && c < 0x7F) s[i] = static_cast<char>(c);
    }
    return s;
}

void LoadError_Set(uint32_t tag, const char* format, ...) {
    if (g_File.hasLoadError) return;  // the first fault explains the rest
    char text[512];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    g_File.hasLoadError = true;
    g_File.loadError = "Bad game file: chunk " + ChunkTagText(tag) + ": " + text;
    Loader_DebugOutput("%s\n", g_File.loadError.c_str());
}

bool LoadError_Has() { return g_File.hasLoadError; }
const std::string& LoadError_Text() { return g_File.loadError; }
void LoadError_Clear() {
    g_File.hasLoadError = false;
    g_File.loadError.clear();
}

bool ReadCountedWords(const ChunkView& chunk, uint32_t* count, uint32_t* first) {
    *count = 0;
    *first = chunk.offset + 4;
    if (chunk.length < 4) {
        LoadError_Set(chunk.tag, "payload of %u bytes has no count", chunk.length);
        return false;
    }
    uint32_t n = GameFile().U32(chunk.offset);
    if (uint64_t(n) * 4 > chunk.length - 4) {
        LoadError_Set(chunk.tag, "count %u does not fit the chunk (%u bytes)", n, chunk.length);
        return false;
    }
    *count = n;
    return true;
}

bool ReadRecordTable(const ChunkView& chunk, uint32_t minRecordSize, std::vector<uint32_t>& records) {
    records.clear();
    const FileImage& f = GameFile();
    if (chunk.length == 0) return true;
    uint32_t count, table;
    if (!ReadCountedWords(chunk, &count, &table)) return false;
    records.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t off = f.U32(table + 4 * i);
        if (off != 0 && (off < 8 || !f.Fits(off, minRecordSize))) {
            LoadError_Set(chunk.tag, "record %u at offset %u lies outside the file", i, off);
            return false;
        }
        records[i] = off;
    }
    return true;
}

bool ReadStringField(uint32_t tag, uint32_t fieldOffset, const char* what, const char** out) {
    const FileImage& f = GameFile();
    *out = nullptr;
    if (!f.Fits(fieldOffset, 4)) {
        LoadError_Set(tag, "%s field at offset %u lies outside the file", what, fieldOffset);
        return false;
    }
    uint32_t ref = f.U32(fieldOffset);
    if (!f.String(ref, out)) {
        LoadError_Set(tag, "%s text at offset %u lies outside the file", what, ref);
        return false;
    }
    return true;
}
