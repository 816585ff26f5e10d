// Line tables and the bytecode listing.
#include "vm/code_listing.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "values/host_calls.h"
#include "values/variables.h"
#include "vm/opcodes.h"

// Maps code offsets back to source lines and renders bytecode as text, one line per instruction.
// DebugInfo_FindLine picks a table entry, which together with the source text gives a line number
// or the line itself; both walks step by whole UTF-8 characters, because source positions count
// characters. Code_DisassembleBuffer drives Code_DisassembleInstruction by feeding each returned
// offset back in until fewer than four bytes remain. The lookups in this global supply the texts
// of string operands.
CodeListingStrings g_CodeListingStrings;

namespace {

// Overwritten by each DebugInfo_GetSourceLineText call that has an entry, so a caller that keeps
// the text has to copy it first.
char g_sourceLine[256];

// Bytes of the UTF-8 character at p, from its lead byte alone, never past the NUL.
size_t CharAdvance(const char* p) {
    unsigned char c = static_cast<unsigned char>(*p);
    // A lead byte of 0xE2 gives 3. A stray continuation byte (0x80 to 0xBF) counts as a two-byte
    // lead. The loop below stops at a NUL, so a character cut off at the end cannot carry a walk
    // past the terminator.
    size_t n = c < 0x80 ? 1 : (c < 0xE0 ? 2 : (c < 0xF0 ? 3 : 4));
    for (size_t i = 1; i < n; ++i)
        if (!p[i]) return i;
    return n;
}

int64_t CharCount(const char* text) {
    int64_t n = 0;
    for (const char* p = text; *p; p += CharAdvance(p)) ++n;
    return n;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

template <typename T>
T ReadAt(const uint8_t* p) {
    T v;
    // Copied bytewise, because an eight-byte operand behind a four-byte word need not be aligned
    // for its type.
    std::memcpy(&v, p, sizeof v);
    return v;
}

void AppendF(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void AppendF(std::string& out, const char* format, ...) {
    char buffer[512];
    va_list ap;
    va_start(ap, format);
    // Output past 511 bytes is cut, so a very long string operand is listed only in part.
    std::vsnprintf(buffer, sizeof buffer, format, ap);
    va_end(ap);
    out += buffer;
}

}  // namespace

const DebugLineEntry* DebugInfo_FindLine(const DebugLineEntry* table, int32_t byteSize, int32_t offset) {
    if (!table || byteSize < static_cast<int32_t>(sizeof(DebugLineEntry))) return nullptr;
    int32_t count = byteSize / static_cast<int32_t>(sizeof(DebugLineEntry));
    const DebugLineEntry* found = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        // Relies on ascending offsets: the last entry at or before offset wins. With entries at 0,
        // 8 and 20, offset 12 gives the one at 8; an offset before the first entry gives null.
        if (table[i].codeOffset > offset) break;
        found = &table[i];
    }
    return found;
}

int32_t DebugInfo_GetLineNumber(const DebugLineEntry* entry, const char* text, char** fileName) {
    if (!entry || !text) return -1;
    int64_t limit = entry->sourcePosition;
    int64_t bytes = static_cast<int64_t>(std::strlen(text));
    // There are at least as many bytes as characters, so this bound is loose for multi-byte text
    // and the loop's NUL test does the rest. An empty text makes the limit -1 and is rejected
    // below.
    if (limit > bytes - 1) limit = bytes - 1;
    if (limit < 0) return -1;
    int32_t newlines = 0;
    const char* p = text;
    for (int64_t n = 0; n < limit && *p; ++n) {
        char c = *p;
        p += CharAdvance(p);
        if (c != '\n') continue;
        // A "#line file n" directive starting at the second byte of the next
        // line renumbers what follows.
        if (p[0] && std::strncmp(p + 1, "#line ", 6) == 0) {
            // Skips the line's first byte and the six of "#line ". The name ends at the next white
            // space, so it cannot contain a blank.
            const char* name = p + 7;
            const char* end = name;
            while (*end && !IsSpace(*end)) ++end;
            const char* number = end;
            while (*number && IsSpace(*number)) ++number;
            int32_t line = std::atoi(number);
            if (fileName) {
                size_t len = static_cast<size_t>(end - name);
                *fileName = static_cast<char*>(MemAlloc(len + 1, "values/code_listing.cpp", __LINE__, false));
                // A failed allocation leaves *fileName null; the line number is returned all the
                // same.
                if (*fileName) {
                    std::memcpy(*fileName, name, len);
                    (*fileName)[len] = '\0';
                }
            }
            return newlines + line - 1;
        }
        ++newlines;
    }
    return newlines + 1;
}

const char* DebugInfo_GetSourceLineText(const DebugLineEntry* entry, const char* text) {
    if (!entry) return "<unknown source line>";
    g_sourceLine[0] = '\0';
    if (!text) return g_sourceLine;
    int64_t limit = entry->sourcePosition;
    int64_t chars = CharCount(text);
    // Clamped in characters here, so a position past the end selects the last line of the text.
    if (limit > chars - 1) limit = chars - 1;
    const char* p = text;
    const char* lineStart = text;
    for (int64_t n = 0; n < limit && *p; ++n) {
        char c = *p;
        p += CharAdvance(p);
        // Only newlines before the position move the start, so a position on a newline belongs to
        // the line it ends. For "ab\ncd" and position 4 the start is byte 3 and the text is "cd".
        if (c == '\n') lineStart = p;
    }
    size_t out = 0;
    for (const char* q = lineStart; *q && *q != '\n';) {
        size_t n = CharAdvance(q);
        // Stops between characters, so a line cut to the buffer's 255 bytes does not end in half
        // of one.
        if (out + n > sizeof g_sourceLine - 1) break;
        std::memcpy(g_sourceLine + out, q, n);
        out += n;
        q += n;
    }
    g_sourceLine[out] = '\0';
    return g_sourceLine;
}

const char* Code_OpcodeName(uint32_t byte) {
#define DRAVIK_OP_NAME(name, opcodeByte, listing, ...) \
    case (opcodeByte):                                 \
        return listing;
    // The opcode list expands to one case per opcode: a new entry gets its name without a change
    // here, and two entries with the same byte fail to compile.
    switch (byte) {
        DRAVIK_OPCODES(DRAVIK_OP_NAME, DRAVIK_OP_NAME)
        default:
            return "unknown";
    }
#undef DRAVIK_OP_NAME
}

const char* Code_TypeSuffix(uint32_t type) {
    static const char* const kSuffix[16] = {".d", ".f", ".i", ".l", ".b", ".v", ".s", ".ds",
                                            ".~", ".u", "",   "",   "",   "",   "",   ".e"};
    return kSuffix[type & 15];
}

int Code_OperandSize(uint32_t type) { return static_cast<int>(vmop::OperandSize(type & 15)); }

size_t Code_DisassembleInstruction(const char* codeName, const uint8_t* code, size_t size, size_t offset,
                                   std::string& out) {
    // Too few bytes for an instruction word: nothing is appended, and returning size ends a
    // caller's loop.
    if (offset + 4 > size) return size;
    const uint32_t word = ReadAt<uint32_t>(code + offset);
    const uint32_t opcode = word >> 24;
    const uint32_t type1 = (word >> 16) & 15;
    const uint32_t type2 = (word >> 20) & 15;
    const bool hasOperand = vmop::HasOperand(word);
    size_t length = vmop::InstructionSize(word);
    // An operand that runs past the buffer is not read.
    const bool operandInside = offset + length <= size;
    // Clamped so that the hex dump stays inside the buffer; the returned offset is then exactly
    // size.
    if (!operandInside) length = size - offset;

    AppendF(out, "[%08" PRIxPTR "] %08zx : ", reinterpret_cast<uintptr_t>(code + offset), offset);
    // A word with an eight-byte operand makes 24 digits, so padding to 25 leaves one space before
    // the name.
    size_t hexStart = out.size();
    for (size_t i = 0; i < length; ++i) AppendF(out, "%02x", code[offset + i]);
    while (out.size() - hexStart < 25) out += ' ';

    size_t nameWidth = 0;
    const char* name = Code_OpcodeName(opcode);
    out += name;
    nameWidth += std::strlen(name);
    // Bit 0x20 set means no suffix. With it clear, bit 0x80 means one type and its absence two.
    if ((opcode & 0xA0) == 0x80) {
        out += Code_TypeSuffix(type1);
        nameWidth += 2;
    } else if ((opcode & 0xA0) == 0) {
        out += Code_TypeSuffix(type1);
        out += Code_TypeSuffix(type2);
        nameWidth += 4;
    }
    while (nameWidth < 10) {
        out += ' ';
        ++nameWidth;
    }

    const uint8_t* operand = code + offset + 4;
    if (hasOperand && operandInside) {
        switch (type1) {
            case 0:
                AppendF(out, "%f", ReadAt<double>(operand));
                break;
            case 1:
                AppendF(out, "%f", static_cast<double>(ReadAt<float>(operand)));
                break;
            case 2: {
                int32_t v = ReadAt<int32_t>(operand);
                const char* function =
                    (opcode == vmop::kOpCall && v < kScriptFunctionBase) ? Host_BuiltinFunctionName(v) : nullptr;
                if (function)
                    AppendF(out, "%s", function);
                else
                    AppendF(out, "%d", v);
                break;
            }
            case 3:
                AppendF(out, "%" PRId64, ReadAt<int64_t>(operand));
                break;
            case 4:
                out += ReadAt<int32_t>(operand) == 1 ? "true" : "false";
                break;
            case 5: {
                uint32_t ref = ReadAt<uint32_t>(operand);
                if (!(ref & (1u << 29))) {
                    out += "$unknown$";
                } else {
                    // The scope is the signed low half of the word: 0xFFFB is -5, and bit 30 of
                    // the operand turns that into 99995.
                    int32_t scope = static_cast<int16_t>(word & 0xFFFF);
                    if (ref & (1u << 30)) scope += 100000;
                    AppendF(out, "$%s$", Variable_GetName(codeName, scope, static_cast<int32_t>(ref & 0x0FFFFFFF)));
                }
                break;
            }
            case 6:
            case 7: {
                int32_t index = ReadAt<int32_t>(operand);
                auto lookup = type1 == 6 ? g_CodeListingStrings.stringTable : g_CodeListingStrings.debugStrings;
                const char* text = lookup ? lookup(index) : nullptr;
                AppendF(out, "\"%s\"", text ? text : "");
                break;
            }
            case 15:
                AppendF(out, "%d", static_cast<int32_t>(static_cast<int16_t>(word & 0xFFFF)));
                break;
            default:
                break;
        }
    } else if (!hasOperand && (opcode & 0x20)) {
        // The low 23 bits are a signed distance in four-byte words from this instruction. At
        // offset 0x20, 0x7FFFFE is -2 and the target printed is 0x18.
        int32_t delta = static_cast<int32_t>(word << 9) >> 9;
        AppendF(out, "0x%08" PRIx32,
                static_cast<uint32_t>(static_cast<int64_t>(offset) + static_cast<int64_t>(delta) * 4));
    }
    out += '\n';
    return offset + length;
}

void Code_DisassembleBuffer(const char* codeName, const uint8_t* code, size_t size,
                            void (*write)(const char* line, void* ctx), void* ctx) {
    for (size_t offset = 0; offset + 4 <= size;) {
        std::string line;
        offset = Code_DisassembleInstruction(codeName, code, size, offset, line);
        // The text lives only until the end of this pass, so write has to copy what it wants to
        // keep.
        write(line.c_str(), ctx);
    }
}
