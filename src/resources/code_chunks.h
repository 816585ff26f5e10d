// The code chunks: strings (STRG), code entries (CODE), the references from
// code to functions (FUNC) and to variables (VARI), and texture pages (TXTR).
//
// STRG: u32 count, count u32 offsets of {u32 byte length, bytes, NUL}.
// CODE: u32 count, count u32 offsets of code entries.
//   newer layout (bytecode 15+): {name, u32 length, u16 locals, u16 args
//     (low 13 bits count, top 3 flags), i32 body offset from entry + 12,
//     u32 start offset inside the body}
//   older layout: {name, u32 length, the instructions inline}
// FUNC: newer: u32 count, count {name, u32 occurrences, u32 first occurrence},
//   then u32 n and n {u32 local count, name, count {u32 index, name}};
//   older: the 12-byte records fill the chunk.
// VARI: newer: u32 globals, u32 instances, u32 max locals, then 20-byte
//   records {name, i32 scope, i32 index, u32 occurrences, u32 first};
//   older: 12-byte records {name, u32 occurrences, u32 first}.
// An occurrence is the offset of an instruction; its operand (offset + 4)
// holds the distance to the next occurrence until it is patched with the id.
#pragma once

#include "resources/game_file.h"

#include <cstdint>
#include <vector>

// One code entry, checked against the file at each lookup.
struct CodeEntryInfo {
    const char* name = nullptr;
    uint8_t* code = nullptr;  // first byte of the code body
    uint32_t length = 0;      // code length in bytes
    uint16_t locals = 0;
    uint16_t argsWord = 0;     // low 13 bits argument count, top 3 flags
    uint32_t startOffset = 0;  // of this entry's first instruction in the body
};

void CodeTables_Reset();

// Pre-pass readers.
bool Strings_PrePass(const ChunkView& chunk);
bool Code_PrePass(const ChunkView& chunk);
bool VARI_Load(const ChunkView& chunk);

// Chunk readers.
bool Code_LoadChunk(const ChunkView& chunk);
bool Function_LoadChunk(const ChunkView& chunk);
bool Texture_LoadChunk(const ChunkView& chunk);
void TexturePages_Keep(const ChunkView& chunk);

// Remaps the instructions of one older-layout entry in place; false when an
// instruction's operand runs past the entry's end.
bool Code_RemapOpcodes(uint8_t* code, uint32_t length);

// The data file has a CODE chunk.
bool Code_HasCode();
int Code_EntryCount();
// The file offset of every code entry (0 for an empty slot).
std::vector<uint32_t> Code_EntryOffsets();
// False for an index out of range, an empty slot or an entry that does not
// fit the file.
bool Code_GetEntry(int index, CodeEntryInfo* out);

int String_Count();
// The text of string index i, null when out of range or outside the file.
const char* String_Get(int index);

struct VariableCounts {
    int globals = 0;
    int instances = 0;
    int locals = 0;
};
const VariableCounts& Variable_Counts();

// Texture ids of the TXTR records.
int Texture_Count();
int Texture_Id(int index);
