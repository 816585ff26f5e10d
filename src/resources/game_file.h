// The game data file in memory and bounds-checked access to it.
//
// The whole file stays in one zero-terminated block for the run. Every offset
// stored in the file is a little-endian u32 from byte 0 of the file, 0 meaning
// "none". Readers never turn an offset into a pointer before it has been
// checked against the file's size; pointers into the block are kept beside
// the offsets, the file itself is only changed by the code patching of the
// FUNC and VARI chunks and by the remap of older code.
//
// A string reference is the offset of a NUL-terminated UTF-8 text whose byte
// length sits in the four bytes before it (the STRG record).
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

struct FileImage {
    uint8_t* base = nullptr;
    uint32_t size = 0;

    // True when [offset, offset + length) lies inside the file.
    bool Fits(uint64_t offset, uint64_t length) const { return offset <= size && length <= size - offset; }
    // Unchecked little-endian reads: callers check with Fits first.
    uint32_t U32(uint32_t offset) const {
        uint32_t v;
        std::memcpy(&v, base + offset, 4);
        return v;
    }
    int32_t I32(uint32_t offset) const { return static_cast<int32_t>(U32(offset)); }
    float F32(uint32_t offset) const {
        float v;
        std::memcpy(&v, base + offset, 4);
        return v;
    }
    uint16_t U16(uint32_t offset) const {
        uint16_t v;
        std::memcpy(&v, base + offset, 2);
        return v;
    }
    void PutU32(uint32_t offset, uint32_t v) { std::memcpy(base + offset, &v, 4); }

    // Resolves a string reference. 0 gives true and null; a reference whose
    // text is not NUL-terminated inside the file gives false.
    bool String(uint32_t offset, const char** out) const;
};

// The loaded game file (block, size) of the process.
FileImage& GameFile();
// Makes a copy of `data` the game file block (kept zero-terminated) and
// points the image at it.
void GameFile_Adopt(std::vector<uint8_t> data);
// Takes a block of size + 1 bytes whose first `size` bytes hold the file.
void GameFile_AdoptBlock(std::unique_ptr<uint8_t[]> block, size_t size);
void GameFile_Free();

// What has been rewritten in the current block. The code patching is done
// once per block: a second walk over the same block (a restart) finds the
// operands holding ids, no longer distances, and must not follow them.
struct FilePatches {
    bool variables = false;
    bool functions = false;
    bool remapped = false;
};
FilePatches& GameFile_Patches();

// Chunk tags are four ASCII characters compared as one little-endian word.
constexpr uint32_t ChunkTag(const char (&t)[5]) {
    return uint32_t(uint8_t(t[0])) | uint32_t(uint8_t(t[1])) << 8 | uint32_t(uint8_t(t[2])) << 16 |
           uint32_t(uint8_t(t[3])) << 24;
}
// The tag as printable text (non-printing bytes become '?').
std::string ChunkTagText(uint32_t tag);

// A chunk's payload inside the file.
struct ChunkView {
    uint32_t tag = 0;
    uint32_t offset = 0;  // of the payload, from the file's first byte
    uint32_t length = 0;
};

// Load errors: the first fault found in a file is kept and makes the load
// fail. The text names the chunk and the fault.
void LoadError_Set(uint32_t tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
bool LoadError_Has();
const std::string& LoadError_Text();
void LoadError_Clear();

// u32 count, then count u32 words at the start of a payload: false (with a
// load error) when they do not fit it. Gives the count and the file offset of
// the first word.
bool ReadCountedWords(const ChunkView& chunk, uint32_t* count, uint32_t* first);

// A resource chunk: u32 count, then count u32 record offsets (0 = empty slot).
// Fills `records` after checking the table and that each non-zero offset has
// at least `minRecordSize` bytes in the file; false (with a load error) when
// not. An empty payload gives an empty list.
bool ReadRecordTable(const ChunkView& chunk, uint32_t minRecordSize, std::vector<uint32_t>& records);

// Reads a string reference held at `fieldOffset`; false (with a load error
// naming `what`) when the field or its text lies outside the file.
bool ReadStringField(uint32_t tag, uint32_t fieldOffset, const char* what, const char** out);
