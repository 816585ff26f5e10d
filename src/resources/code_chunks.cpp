/*
 * Checks the strings, code, functions, variables and textures of a loaded game file and patches
 * them in place, so that the program can work from the file image itself. The pre-passes keep the
 * place of the string and code offset tables in one shared record, and later lookups read through
 * it. Function and variable names become ids that are written over chains of operands, a step that
 * can be done only once per file image. Code_PrePass must run before Code_LoadChunk, and
 * TexturePages_Keep before Texture_LoadChunk if the page entries are to be patched.
 */
#include "resources/code_chunks.h"

#include "platform/run_flags.h"
#include "resources/game_header.h"
#include "resources/loader_options.h"
#include "resources/loader_services.h"
#include "vm/opcodes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Refers to the file image and copies nothing: entry i is the u32 at tableOffset + 4 * i, so a
// lookup sees the file as it is at that moment.
struct CodeChunksTable {
    uint32_t count = 0;
    uint32_t tableOffset = 0;  // first u32 of the offset table
};

// What the loader found of the strings, the code, the variable counts and
// the texture pages of the loaded file. Reset() (before a load and at
// shut-down) leaves the state of process start.
struct CodeTables {
    CodeChunksTable strings;
    CodeChunksTable code;
    bool hasCode = false;
    VariableCounts counts;
    std::vector<int> textureIds;
    ChunkView texturePages;
    bool hasTexturePages = false;

    void Reset() { *this = CodeTables{}; }
};
CodeTables g_Tables;

constexpr uint32_t kTagFUNC = ChunkTag("FUNC");
// Keeps index + 100000 within 28 bits: 0x0FFFFFFF is 268435455, so the highest index is 268335455.
constexpr int kMaxVariableIndex = 0x0FFFFFFF - 100000;
constexpr uint32_t kTagCODE = ChunkTag("CODE");
constexpr uint32_t kTagTXTR = ChunkTag("TXTR");
constexpr uint32_t kTagSTRG = ChunkTag("STRG");

// u32 count and count u32 offsets at the start of a payload.
bool ReadCountTable(const ChunkView& c, CodeChunksTable* out) {
    *out = CodeChunksTable{};
    return ReadCountedWords(c, &out->count, &out->tableOffset);
}

// Flipping the sign bit and subtracting it again spreads it upwards. With 28 bits 0x0FFFFFFC
// becomes 0x07FFFFFC, and less 0x08000000 that is -4. A width of 32 has its own mask, as shifting
// a 32-bit value by 32 is undefined.
int32_t SignExtend(uint32_t value, int bits) {
    uint32_t m = 1u << (bits - 1);
    value &= (bits == 32) ? ~0u : ((1u << bits) - 1);
    return static_cast<int32_t>((value ^ m) - m);
}

// An occurrence chain may not name more instructions than the file can hold.
bool CheckOccurrenceCount(uint32_t tag, const char* name, uint32_t count) {
    // An occurrence takes 8 bytes, an instruction and its operand, so a file of 8000 bytes holds
    // at most 1000. The limit also bounds the walk along a chain that loops back on itself.
    if (count > GameFile().size / 8) {
        LoadError_Set(tag, "\"%s\" claims %u occurrences, more than the file holds", name, count);
        return false;
    }
    return true;
}

// The operand of the occurrence at `at` must lie inside the file, past the
// container header.
bool CheckOccurrence(uint32_t tag, const char* name, int64_t at) {
    if (at < 8 || !GameFile().Fits(static_cast<uint64_t>(at), 8)) {
        LoadError_Set(tag, "occurrence of \"%s\" at offset %lld lies outside the file", name,
                      static_cast<long long>(at));
        return false;
    }
    return true;
}

// Follows an occurrence chain for `count` steps, putting the id into each
// operand: the whole word (FUNC), or its low 28 bits keeping the top four
// (VARI). The word held the distance to the next occurrence in its low
// `distanceBits` bits, read as a signed number.
bool PatchChain(uint32_t tag, const char* name, uint32_t count, uint32_t first, int id, bool wholeWord,
                int distanceBits) {
    FileImage& f = GameFile();
    // Signed 64 bits, so a step back past the start of the file shows as a negative offset and is
    // refused instead of wrapping round.
    int64_t at = first;
    for (uint32_t i = 0; i < count; ++i) {
        if (!CheckOccurrence(tag, name, at)) return false;
        uint32_t operand = static_cast<uint32_t>(at) + 4;
        // The word is read before it is overwritten, as it holds the only link to the next
        // occurrence. At offset 1000 with a word of 40, the operand at 1004 gets the id and the
        // next occurrence is at 1040. Afterwards the chain is gone, and a second pass would follow
        // ids as distances.
        uint32_t w = f.U32(operand);
        uint32_t idBits = static_cast<uint32_t>(id);
        f.PutU32(operand, wholeWord ? idBits : (w & 0xF0000000u) | (idBits & 0x0FFFFFFFu));
        at += SignExtend(w, distanceBits);
    }
    return true;
}

// Returns false in every case, so callers can return its result directly. A missing variable only
// fails the load, while a missing function also sets the exit code or ends the game.
bool FailOnLoad(uint32_t tag, const char* kind, const char* name) {
    char text[1024];
    std::snprintf(text, sizeof text, "Error on load\nUnable to find %s %s\n", kind, name);
    if (auto show = Loader_Services().errorShow) show(text, true);
    LoadError_Set(tag, "unable to find %s \"%s\"", kind, name);
    // A game naming a function this program does not have cannot run: the
    // process ends with code 1 once the start-up has stopped, or, on a game
    // change, the game ends.
    if (tag == kTagFUNC) {
        if (Loader_Options().gameChange) {
            if (auto end = Loader_Services().gameEnd) end();
        } else {
            g_ExitCode = 1;
        }
    }
    return false;
}

bool ResolveFunction(const char* name, int* id) {
    auto find = Loader_Services().builtinFunctionFind;
    return find && find(name, id) && *id >= 0;
}

int RegisterVariable(const char* name, int scope, int index) {
    if (auto reg = Loader_Services().variableRegister) return reg(name, scope, index);
    // Without the variable module: ids of the declared scopes only.
    return scope == -6 ? -1 : index + 100000;
}

bool FunctionRecord(uint32_t at) {
    const FileImage& f = GameFile();
    const char* name;
    if (!ReadStringField(kTagFUNC, at, "function name", &name)) return false;
    if (!name) name = "";
    uint32_t count = f.U32(at + 4);
    uint32_t first = f.U32(at + 8);
    int id = -1;
    // The name is looked up even when the operands are patched already, so a function this program
    // lacks still stops the load.
    if (!ResolveFunction(name, &id)) return FailOnLoad(kTagFUNC, "function", name);
    if (GameFile_Patches().functions) return true;  // this block's operands already hold their ids
    return CheckOccurrenceCount(kTagFUNC, name, count) && PatchChain(kTagFUNC, name, count, first, id, true, 32);
}

bool LocalNameTable(const ChunkView& c, uint32_t at) {
    const FileImage& f = GameFile();
    const uint32_t end = c.offset + c.length;
    if (at == end) return true;  // no local-variable table
    if (at + 4 > end) {
        LoadError_Set(c.tag, "local-variable table is cut short");
        return false;
    }
    const uint32_t tableAt = at;
    uint32_t entries = f.U32(at);
    at += 4;
    std::vector<LocalNameEntry> table;
    std::vector<std::vector<const char*>> names;
    // An entry takes at least 8 bytes, so this bounds the count before memory is set aside for it:
    // 1000 entries need 8000 bytes.
    if (uint64_t(entries) * 8 > end - at) {
        LoadError_Set(c.tag, "local-variable table of %u entries does not fit", entries);
        return false;
    }
    table.resize(entries);
    // Gets its final size here because the table entries point into the inner vectors. These are
    // freed when the function returns, so the service can use the arrays only during the call.
    names.resize(entries);
    for (uint32_t e = 0; e < entries; ++e) {
        if (uint64_t(at) + 8 > end) {
            LoadError_Set(c.tag, "local-variable entry %u is cut short", e);
            return false;
        }
        uint32_t localCount = f.U32(at);
        if (!ReadStringField(c.tag, at + 4, "code entry name", &table[e].codeName)) return false;
        if (!table[e].codeName) table[e].codeName = "";
        at += 8;
        if (uint64_t(localCount) * 8 > end - at) {
            LoadError_Set(c.tag, "local-variable entry %u of %u names does not fit", e, localCount);
            return false;
        }
        names[e].resize(localCount);
        for (uint32_t l = 0; l < localCount; ++l, at += 8) {
            if (!ReadStringField(c.tag, at + 4, "local name", &names[e][l])) return false;
            if (!names[e][l]) names[e][l] = "";
        }
        table[e].localNames = names[e].data();
        table[e].localCount = static_cast<int>(localCount);
    }
    if (auto load = Loader_Services().variableLoadLocalNames)
        load(table.data(), static_cast<int>(table.size()), tableAt);
    return true;
}

bool VariRecord(uint32_t tag, const char* name, int id, uint32_t count, uint32_t first, int bits) {
    if (id < 0) return FailOnLoad(tag, "variable", name);
    if (GameFile_Patches().variables) return true;  // this block's operands already hold their ids
    return CheckOccurrenceCount(tag, name, count) && PatchChain(tag, name, count, first, id, false, bits);
}

bool VARI_LoadOld(const ChunkView& c) {
    const FileImage& f = GameFile();
    // Older chunks have no record count: records run to the end, and a rest shorter than 12 bytes
    // is ignored. The sums are 64-bit so that they cannot wrap near the top of the 32-bit range.
    for (uint32_t at = c.offset; uint64_t(at) + 12 <= uint64_t(c.offset) + c.length; at += 12) {
        const char* name;
        if (!ReadStringField(c.tag, at, "variable name", &name)) return false;
        if (!name) name = "";
        auto findOrAdd = Loader_Services().variableFindOrAddId;
        int id = findOrAdd ? findOrAdd(name) : -1;
        if (!VariRecord(c.tag, name, id, f.U32(at + 4), f.U32(at + 8), 29)) return false;
    }
    return true;
}

}  // namespace

void CodeTables_Reset() { g_Tables.Reset(); }

bool Strings_PrePass(const ChunkView& c) {
    Loader_Trace("ID_STRG\n");
    if (!ReadCountTable(c, &g_Tables.strings)) return false;
    const FileImage& f = GameFile();
    // Only checks; nothing is stored per string. A bad offset thus fails the load here and not
    // when the string is first used.
    for (uint32_t i = 0; i < g_Tables.strings.count; ++i) {
        uint32_t rec = f.U32(g_Tables.strings.tableOffset + 4 * i);
        if (rec == 0) continue;  // an entry without a text: code pushing it gets a null string
        const char* text;
        if (rec < 8 || !f.Fits(rec, 5) || !f.String(rec + 4, &text)) {
            LoadError_Set(kTagSTRG, "string %u at offset %u lies outside the file", i, rec);
            return false;
        }
    }
    return true;
}

int String_Count() { return static_cast<int>(g_Tables.strings.count); }

// Checks the entry again on each call and gives null for a bad index, an entry without a text or
// one that does not fit the file.
const char* String_Get(int index) {
    if (index < 0 || static_cast<uint32_t>(index) >= g_Tables.strings.count) return nullptr;
    const FileImage& f = GameFile();
    uint32_t rec = f.U32(g_Tables.strings.tableOffset + 4 * static_cast<uint32_t>(index));
    const char* text = nullptr;
    if (rec < 8 || !f.Fits(rec, 5) || !f.String(rec + 4, &text)) return nullptr;
    return text;
}

bool Code_PrePass(const ChunkView& c) {
    Loader_Trace("Code_Load()\n");
    // Set even when the table turns out empty or bad: it tells that the chunk was there, not that
    // it has entries.
    g_Tables.hasCode = true;
    if (!ReadCountTable(c, &g_Tables.code)) return false;
    // Every entry is checked here so that a bad one fails the load early;
    // lookups check again, since patching may rewrite any code byte.
    for (int i = 0; i < static_cast<int>(g_Tables.code.count); ++i) {
        uint32_t off = GameFile().U32(g_Tables.code.tableOffset + 4 * static_cast<uint32_t>(i));
        CodeEntryInfo info;
        if (off != 0 && !Code_GetEntry(i, &info)) {
            LoadError_Set(kTagCODE, "code entry %d at offset %u does not fit the file", i, off);
            return false;
        }
    }
    return true;
}

bool Code_HasCode() { return g_Tables.hasCode; }

std::vector<uint32_t> Code_EntryOffsets() {
    std::vector<uint32_t> out(g_Tables.code.count);
    for (uint32_t i = 0; i < g_Tables.code.count; ++i) out[i] = GameFile().U32(g_Tables.code.tableOffset + 4 * i);
    return out;
}
int Code_EntryCount() { return static_cast<int>(g_Tables.code.count); }

// False for an empty slot as well as for a bad one, so callers that must tell them apart read the
// offset first. On false, `out` may be partly filled and its code pointer is not set.
bool Code_GetEntry(int index, CodeEntryInfo* out) {
    *out = CodeEntryInfo{};
    if (index < 0 || static_cast<uint32_t>(index) >= g_Tables.code.count) return false;
    FileImage& f = GameFile();
    uint32_t entry = f.U32(g_Tables.code.tableOffset + 4 * static_cast<uint32_t>(index));
    if (entry < 8) return false;  // empty slot
    if (Header().newCodeLayout) {
        if (!f.Fits(entry, 20) || !f.String(f.U32(entry), &out->name)) return false;
        out->length = f.U32(entry + 4);
        out->locals = f.U16(entry + 8);
        out->argsWord = f.U16(entry + 10);
        // The body offset counts from its own word and may be negative: entry 1000 with a word of
        // -500 puts the body at 1000 + 12 - 500 = 512.
        int64_t body = int64_t(entry) + 12 + f.I32(entry + 12);
        out->startOffset = f.U32(entry + 16);
        if (body < 8 || !f.Fits(static_cast<uint64_t>(body), out->length) ||
            !f.Fits(static_cast<uint64_t>(body), out->startOffset))
            return false;
        out->code = f.base + body;
    } else {
        if (!f.Fits(entry, 8) || !f.String(f.U32(entry), &out->name)) return false;
        out->length = f.U32(entry + 4);
        if (!f.Fits(uint64_t(entry) + 8, out->length)) return false;
        out->code = f.base + entry + 8;
    }
    if (!out->name) out->name = "";
    return true;
}

// Rewrites instruction words in place from old operation numbers to new ones. It may run only once
// on a block, since a second run would map the results again: 1 becomes 5, and 5 would become 9.
// On false the words before the bad one are already changed.
bool Code_RemapOpcodes(uint8_t* code, uint32_t length) {
    static const uint8_t kRemap[32] = {0,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                       20, 21, 21, 21, 21, 21, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31};
    uint32_t pc = 0;
    while (pc < length) {
        if (length - pc < 4) return false;
        uint32_t w;
        std::memcpy(&w, code + pc, 4);
        uint32_t oldOp = w >> 24;
        uint32_t n = kRemap[oldOp & 0x1F];
        uint32_t nw = (w & 0xE0FFFFFFu) | (n << 24);
        // Several old numbers fold into 21, so what set them apart moves to bits 8 to 15: old 19
        // puts 3 there, and the word 0x13000000 becomes 0x15000300.
        if (n == 21) nw = (nw & 0xFFFF00FFu) | (((oldOp - 16) & 0xFF) << 8);
        std::memcpy(code + pc, &nw, 4);
        pc += 4;
        // Operand bytes are stepped over, or they would be remapped as instructions. Bit 30 tells
        // that an operand follows, and bits 16 to 19 select its size.
        if (w & (1u << 30)) {
            uint32_t extra = vmop::OperandSize((w >> 16) & 15);
            if (length - pc < extra) return false;
            pc += extra;
        }
    }
    return true;
}

bool Code_LoadChunk(const ChunkView& c) {
    if (Header().newCodeLayout || GameFile_Patches().remapped)
        return true;  // entries are read when code objects are made, or already remapped
    CodeChunksTable t;
    if (!ReadCountTable(c, &t)) return false;
    for (int i = 0; i < static_cast<int>(t.count); ++i) {
        CodeEntryInfo info;
        // Empty slots are skipped here because Code_GetEntry would report them as failures.
        if (GameFile().U32(t.tableOffset + 4 * static_cast<uint32_t>(i)) == 0) continue;
        // The pre-pass and the walk read the same chunk; look the entry up
        // through the kept table so both agree.
        if (!Code_GetEntry(i, &info)) {
            LoadError_Set(c.tag, "code entry %d does not fit the file", i);
            return false;
        }
        if (!Code_RemapOpcodes(info.code, info.length)) {
            LoadError_Set(c.tag, "code entry %d ends inside an instruction", i);
            return false;
        }
    }
    return true;
}

bool Function_LoadChunk(const ChunkView& c) {
    const FileImage& f = GameFile();
    const uint32_t end = c.offset + c.length;
    if (!Header().newCodeLayout) {
        for (uint32_t at = c.offset; uint64_t(at) + 12 <= end; at += 12)
            if (!FunctionRecord(at)) return false;
        return true;
    }
    if (c.length < 4) {
        LoadError_Set(c.tag, "payload of %u bytes has no count", c.length);
        return false;
    }
    uint32_t count = f.U32(c.offset);
    if (uint64_t(count) * 12 > c.length - 4) {
        LoadError_Set(c.tag, "%u function records do not fit the chunk", count);
        return false;
    }
    for (uint32_t i = 0; i < count; ++i)
        if (!FunctionRecord(c.offset + 4 + 12 * i)) return false;
    // With the chunk at 1000 and 3 records, these start at 1004, 1016 and 1028, and the
    // local-variable table at 1040.
    return LocalNameTable(c, c.offset + 4 + 12 * count);
}

bool VARI_Load(const ChunkView& c) {
    // Older records are 12 bytes each, so one or two variables make a chunk
    // under 32 bytes that must still be read.
    if (!Header().newCodeLayout) {
        g_Tables.counts = VariableCounts{};
        return VARI_LoadOld(c);
    }
    if (c.length < 32) return false;  // too short to hold a record: ignored
    g_Tables.counts = VariableCounts{};

    const FileImage& f = GameFile();
    g_Tables.counts.globals = f.I32(c.offset);
    g_Tables.counts.instances = f.I32(c.offset + 4);
    g_Tables.counts.locals = f.I32(c.offset + 8);
    if (g_Tables.counts.instances == 0) g_Tables.counts.instances = 2;
    // The signs are tested before the sum, which is unsigned: counts of -1 and 2 would add up to 1
    // there and pass. On failure the counts go back to their defaults.
    if (g_Tables.counts.globals < 0 || g_Tables.counts.instances < 0 || g_Tables.counts.locals < 0 ||
        uint64_t(g_Tables.counts.globals) + uint64_t(g_Tables.counts.instances) > f.size) {
        LoadError_Set(c.tag, "variable counts %d, %d, %d are out of range", g_Tables.counts.globals,
                      g_Tables.counts.instances, g_Tables.counts.locals);
        g_Tables.counts = VariableCounts{};
        return false;
    }
    if (auto init = Loader_Services().variableInitTables)
        init(g_Tables.counts.globals, g_Tables.counts.instances, g_Tables.counts.locals);
    Loader_Trace("got %d global variables\n", g_Tables.counts.globals);
    Loader_Trace("got %d instance variables\n", g_Tables.counts.instances);
    Loader_Trace("got %d local variables\n", g_Tables.counts.locals);

    const bool objectModel = Header().objectModel;
    // Registered ahead of the records, so that it has its fixed place even when no record names
    // it.
    if (objectModel) RegisterVariable("arguments", -1, 10000000);

    const uint64_t end = uint64_t(c.offset) + c.length;
    for (uint64_t at = uint64_t(c.offset) + 12; at + 20 <= end; at += 20) {
        const uint32_t rec = static_cast<uint32_t>(at);
        if (f.U32(rec) == 0) break;
        const char* name;
        if (!ReadStringField(c.tag, rec, "variable name", &name)) return false;
        int scope = f.I32(rec + 4);
        int index = f.I32(rec + 8);
        // Ids are index + 100000 and must fit the 28 bits of an operand.
        if (index != -6 && (index < 0 || index > kMaxVariableIndex)) {
            LoadError_Set(c.tag, "variable \"%s\" has index %d, out of range", name, index);
            return false;
        }
        int id;
        if (index == -6 && objectModel && std::strcmp(name, "arguments") == 0) {
            id = RegisterVariable(name, -1, 10000000);
        } else {
            // -6 is the one negative index accepted. It is passed on as the scope too, which
            // without the variable service yields -1 and fails the load.
            if (index == -6) scope = -6;
            id = RegisterVariable(name, scope, index);
        }
        if (!VariRecord(c.tag, name, id, f.U32(rec + 12), f.U32(rec + 16), 28)) return false;
    }
    return true;
}

const VariableCounts& Variable_Counts() { return g_Tables.counts; }

// Only the view is kept, since the page entries cannot be patched until Texture_LoadChunk has the
// texture ids.
void TexturePages_Keep(const ChunkView& c) {
    g_Tables.texturePages = c;
    g_Tables.hasTexturePages = true;
}

bool Texture_LoadChunk(const ChunkView& c) {
    std::vector<uint32_t> records;
    const bool v2 = Header().version2;
    if (!ReadRecordTable(c, v2 ? 12 : 8, records)) return false;
    FileImage& f = GameFile();
    // Slots start at -1, so an empty record has no texture but keeps its index.
    g_Tables.textureIds.assign(records.size(), -1);
    for (size_t i = 0; i < records.size(); ++i) {
        uint32_t rec = records[i];
        if (rec == 0) continue;
        uint32_t flags = f.U32(rec);
        uint32_t value = v2 ? f.U32(rec + 4) : 0;
        // The data offset is the third word of a version-2 record and the second of an older one,
        // which has no value word.
        uint32_t data = f.U32(rec + (v2 ? 8 : 4));
        if (data < 8 || data >= f.size) {
            LoadError_Set(kTagTXTR, "texture %zu image data at offset %u lies outside the file", i, data);
            return false;
        }
        // An upper bound, as the size of the image is not read from the record: no more than the
        // chunk is long and no more than the file has left.
        uint32_t available = std::min(c.length, f.size - data);
        auto create = Loader_Services().textureCreateFromPageData;
        int id = create ? create(f.base + data, available, 0, (flags & 1) != 0) : static_cast<int>(i);
        g_Tables.textureIds[i] = id;
        if (v2 && value != 0)
            if (auto set = Loader_Services().textureSetValue) set(id, value);
    }
    if (g_Tables.hasTexturePages) {
        std::vector<uint32_t> entries;
        if (!ReadRecordTable(g_Tables.texturePages, 22, entries)) return false;
        const int count = static_cast<int>(g_Tables.textureIds.size());
        for (uint32_t entry : entries) {
            if (entry == 0) continue;
            int16_t index;
            std::memcpy(&index, f.base + entry + 20, 2);
            if (index >= 0 && index < count) {
                // Puts the texture id in place of the page index, so index 2 becomes 7 when
                // textureIds[2] is 7. This can be done only once per file image, as the word is no
                // index afterwards.
                int16_t id = static_cast<int16_t>(g_Tables.textureIds[static_cast<size_t>(index)]);
                std::memcpy(f.base + entry + 20, &id, 2);
            } else {
                Loader_DebugOutput("what!!!!\n");
            }
        }
    }
    if (auto resolve = Loader_Services().textureGroupsResolve) resolve();
    return true;
}

int Texture_Count() { return static_cast<int>(g_Tables.textureIds.size()); }
// The result is -1 both for a bad index and for an empty record.
int Texture_Id(int index) {
    return index >= 0 && static_cast<size_t>(index) < g_Tables.textureIds.size()
               ? g_Tables.textureIds[static_cast<size_t>(index)]
               : -1;
}
