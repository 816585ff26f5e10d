// Line tables of code objects and the readable listing of bytecode.
//
// Line table: 8-byte entries {int32 code offset, int32 source position} in
// ascending code offset; the source position counts UTF-8 characters from
// the start of the code's source text.
// Listing line: "[address] offset : " hex bytes padded to 25, the opcode
// name with its type suffixes padded to 10, then the operand.
// Main thread only (the source-line buffer is shared).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/host_table.h"
#include <vector>

struct DebugLineEntry {
    int32_t codeOffset;
    int32_t sourcePosition;
};

// The table is byteSize bytes of entries; null when no entry covers offset.
const DebugLineEntry* DebugInfo_FindLine(const DebugLineEntry* table, int32_t byteSize, int32_t offset);
// 1-based line (honouring "#line file n" directives), -1 without entry or text.
// fileName, when given and a directive applies, receives a MemAlloc copy.
int32_t DebugInfo_GetLineNumber(const DebugLineEntry* entry, const char* text, char** fileName);
const char* DebugInfo_GetSourceLineText(const DebugLineEntry* entry, const char* text);

const char* Code_OpcodeName(uint32_t byte);
const char* Code_TypeSuffix(uint32_t type);
int Code_OperandSize(uint32_t type);

// Strings the listing prints for string operands (type 6) and debugger
// expression strings (type 7); null entries print as empty texts.
// clang-format off
#define DRAVIK_CODE_LISTING_STRINGS_ENTRIES(ENTRY)      \
    ENTRY(stringTable, const char* (*)(int32_t index))  \
    ENTRY(debugStrings, const char* (*)(int32_t index))
// clang-format on
struct CodeListingStrings {
    DRAVIK_CODE_LISTING_STRINGS_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "CodeListingStrings.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(CodeListingStrings, DRAVIK_CODE_LISTING_STRINGS_ENTRIES)
};
extern CodeListingStrings g_CodeListingStrings;

// Appends the listing line of the instruction at offset to out and returns
// the offset of the next instruction (size if the instruction runs past it).
size_t Code_DisassembleInstruction(const char* codeName, const uint8_t* code, size_t size, size_t offset,
                                   std::string& out);
// Lists every instruction of a buffer; each line goes to write(line).
void Code_DisassembleBuffer(const char* codeName, const uint8_t* code, size_t size,
                            void (*write)(const char* line, void* ctx), void* ctx);
