// Writes small game data files for the loader's tests and benchmark: a
// "FORM" container with a general header, strings, code entries, function
// and variable references with their occurrence chains, scripts, objects,
// time lines, options and global-initialisation code.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testgame {

// One chunk under construction. Fix-ups are resolved when the file is laid out.
struct Chunk {
    // Build copies exactly the first four characters into the file, so a tag must have at least
    // four.
    std::string tag;
    std::vector<uint8_t> data;
    struct Fixup {
        // Offset in the payload of the chunk that owns the fix-up. The four bytes there must exist
        // before the file is built, because resolving overwrites them and never grows the chunk.
        size_t at;
        enum Kind { String, Label } kind;
        std::string text;  // String
        int chunk = -1;    // Label: chunk index and offset in its payload
        uint32_t offset = 0;
    };
    std::vector<Fixup> fixups;

    size_t Size() const { return data.size(); }
    void U8(uint8_t v) { data.push_back(v); }
    void U16(uint16_t v) { Raw(&v, 2); }
    void U32(uint32_t v) { Raw(&v, 4); }
    void I32(int32_t v) { Raw(&v, 4); }
    void F32(float v) { Raw(&v, 4); }
    void U64(uint64_t v) { Raw(&v, 8); }
    // Appends bytes in the host's memory order and adds no alignment padding. The multi-byte
    // writers above therefore give little-endian fields only on a little-endian host.
    void Raw(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        data.insert(data.end(), b, b + n);
    }
    // Overwrites four bytes that were written earlier. There is no bounds check, so `at + 4` must
    // not pass the end of the data; memcpy lets `at` be unaligned.
    void Put32(size_t at, uint32_t v) { std::memcpy(data.data() + at, &v, 4); }
    uint32_t Get32(size_t at) const {
        uint32_t v;
        std::memcpy(&v, data.data() + at, 4);
        return v;
    }
    // A string reference (0 for "no text" when `present` is false).
    void Str(const std::string& text, bool present = true) {
        // The position is recorded before the placeholder word is appended, so the fix-up points
        // at that word. Without a fix-up the word simply stays 0.
        if (present) fixups.push_back({data.size(), Fixup::String, text});
        U32(0);
    }
    // A file offset of (chunk, offset in its payload).
    void Ref(int chunk, uint32_t offset) {
        // The target may lie ahead of what has been written so far, since it is turned into a file
        // offset only in FileWriter::Build.
        fixups.push_back({data.size(), Fixup::Label, "", chunk, offset});
        U32(0);
    }
    // Fills a slot that was reserved earlier. Offset tables work this way: zero words first, then
    // one RefAt as each record starts. A slot that gets no RefAt stays 0, which is how an absent
    // entry looks in the file.
    void RefAt(size_t at, int chunk, uint32_t offset) { fixups.push_back({at, Fixup::Label, "", chunk, offset}); }
};

// Lays chunks out in order, adds the STRG chunk where it was asked for (or
// last), and resolves every fix-up.
class FileWriter {
  public:
    // Returns an index that stays valid, whereas the push may move the chunks in memory. A Chunk
    // reference obtained before another Add must not be used after it.
    int Add(const std::string& tag) {
        chunks_.push_back(Chunk{tag, {}, {}});
        return static_cast<int>(chunks_.size()) - 1;
    }
    Chunk& operator[](int i) { return chunks_[static_cast<size_t>(i)]; }
    // Marks where the string chunk goes (default: at the end).
    void PlaceStrings() { stringsAt_ = Add("STRG"); }

    std::vector<uint8_t> Build() {
        // This comes before any reference into chunks_ is taken, because PlaceStrings adds a chunk
        // and may move the others.
        if (stringsAt_ < 0) PlaceStrings();
        // Collect strings in first-use order.
        std::vector<std::string> texts;
        // Maps a text to its position in `texts`, so equal texts share one record. The map's
        // sorted order never reaches the file; `texts` decides that.
        std::map<std::string, size_t> index;
        for (const Chunk& c : chunks_)
            for (const Chunk::Fixup& f : c.fixups)
                if (f.kind == Chunk::Fixup::String && !index.count(f.text)) {
                    index[f.text] = texts.size();
                    texts.push_back(f.text);
                }
        Chunk& strg = chunks_[static_cast<size_t>(stringsAt_)];
        // Dropping the previous contents lets Build run again on the same writer without doubling
        // the table.
        strg.data.clear();
        strg.fixups.clear();
        // The payload is a count, one offset per string, then records of length, bytes and a zero
        // byte. For the single text "ab" the table is at 4 and the record at 8, and the payload
        // ends at 15.
        strg.U32(static_cast<uint32_t>(texts.size()));
        std::vector<size_t> recordAt(texts.size());
        size_t tableAt = strg.Size();
        for (size_t i = 0; i < texts.size(); ++i) strg.U32(0);
        for (size_t i = 0; i < texts.size(); ++i) {
            recordAt[i] = strg.Size();
            // The table entry leads to the record's length word, while a reference from another
            // chunk leads four bytes further, to the first character.
            strg.RefAt(tableAt + 4 * i, stringsAt_, static_cast<uint32_t>(recordAt[i]));
            strg.U32(static_cast<uint32_t>(texts[i].size()));
            strg.Raw(texts[i].data(), texts[i].size());
            strg.U8(0);
        }
        // Lay out.
        std::vector<uint32_t> payloadAt(chunks_.size());
        // Starts past the container's own tag and size word. The first payload is thus at 16, and
        // if it holds 100 bytes the second one is at 8 + 108 + 8 = 124.
        uint32_t at = 8;
        for (size_t i = 0; i < chunks_.size(); ++i) {
            payloadAt[i] = at + 8;
            // Sizes have to be final by now. The fix-ups below patch words in place, so they
            // cannot shift the offsets computed here.
            at += 8 + static_cast<uint32_t>(chunks_[i].Size());
        }
        for (size_t i = 0; i < chunks_.size(); ++i)
            for (const Chunk::Fixup& f : chunks_[i].fixups) {
                // A string resolves to its record plus 4, which skips the length word; a label
                // resolves to the target chunk's payload start plus its offset.
                uint32_t v = f.kind == Chunk::Fixup::String ? payloadAt[static_cast<size_t>(stringsAt_)] +
                                                                  static_cast<uint32_t>(recordAt[index[f.text]]) + 4
                                                            : payloadAt[static_cast<size_t>(f.chunk)] + f.offset;
                chunks_[i].Put32(f.at, v);
            }
        std::vector<uint8_t> out;
        auto put = [&](uint32_t v) {
            uint8_t b[4];
            std::memcpy(b, &v, 4);
            out.insert(out.end(), b, b + 4);
        };
        out.insert(out.end(), {'F', 'O', 'R', 'M'});
        // After the layout loop `at` is the whole file's size, and the container's size word
        // leaves out its own 8-byte header.
        put(at - 8);
        for (const Chunk& c : chunks_) {
            out.insert(out.end(), c.tag.begin(), c.tag.begin() + 4);
            put(static_cast<uint32_t>(c.Size()));
            out.insert(out.end(), c.data.begin(), c.data.end());
        }
        return out;
    }
    // Payload offsets in the built file, by chunk index.
    uint32_t PayloadOffset(int chunk) const {
        // Repeats the sum from Build using the current chunk sizes. The result holds only if no
        // earlier chunk changes size afterwards; the string chunk gets its contents in Build, so
        // ask for chunks behind it after building.
        uint32_t at = 8;
        for (int i = 0; i < chunk; ++i) at += 8 + static_cast<uint32_t>(chunks_[static_cast<size_t>(i)].Size());
        return at + 8;
    }

  private:
    std::vector<Chunk> chunks_;
    // Negative until PlaceStrings has run; Build then appends the string chunk itself.
    int stringsAt_ = -1;
};

// Instruction words: opcode in bits 24-31, first type in 16-19, bit 30 marks
// an extra operand.
constexpr uint32_t kTypeInt = 2;
constexpr uint32_t kTypeVariable = 5;
// Word(5, kTypeInt, true) gives 0x05000000 | 0x00020000 | 0x40000000 = 0x45020000. Bit 30 lies
// inside the opcode byte, so opcodes passed in must leave that bit clear.
inline uint32_t Word(uint32_t opcode, uint32_t type, bool operand) {
    return (opcode << 24) | (type << 16) | (operand ? (1u << 30) : 0);
}

// A whole test game described at a high level.
struct Game {
    // Selects the layout of several chunks: the header changes at 8 and at 10 to 14, objects at 6
    // and 9, and code with its references at 15.
    int bytecode = 16;
    int major = 2;
    uint32_t infoFlags = 0;
    uint8_t debugByte = 1;
    int gameId = 1234;
    int lastInstanceId = 100000;
    int lastTileId = 10000000;
    int windowWidth = 640, windowHeight = 360;
    int steamAppId = 0, debuggerPort = 6502;
    uint64_t functionMask = 0;
    std::string name = "TestGame", config = "Default", project = "Project", display = "Display";
    std::vector<int> roomOrder;
    float fps = 60.0f;
    const char* headerTag = "GEN8";

    // Code entries: raw instruction words (operands included).
    struct CodeEntry {
        std::string name;
        // Operand words count as words here, so the indices in Use have to count them too.
        std::vector<uint32_t> words;
        uint16_t locals = 0;
        uint16_t args = 0;
        // Must name an entry that has its own body, since the byte length written for this entry
        // is taken from that entry's words. Negative means the entry owns its body.
        int sharesBodyOf = -1;  // newer layout: nested function in that entry's body
        uint32_t startOffset = 0;
    };
    std::vector<CodeEntry> code;
    bool bodiesAfterEntries = false;

    // A name used by code: each use is (code entry, index of the instruction
    // word whose operand follows it).
    struct Use {
        int entry;
        int word;
    };
    struct Reference {
        std::string name;
        int scope = -1;  // variables: -5 global, -1 instance, -7 local, -6 built-in
        int index = 0;
        // The list order is the chain order; it need not follow file order.
        std::vector<Use> uses;
    };
    std::vector<Reference> variables;
    std::vector<Reference> functions;
    // These counts reach the file only in the newer layout, as the first three words of VARI.
    int globals = 0, instances = 0, maxLocals = 0;
    std::vector<std::pair<std::string, std::vector<std::string>>> localNames;

    struct Event {
        int type, subtype, codeIndex;
    };
    struct Object {
        explicit Object(std::string n = {}) : name(std::move(n)) {}
        std::string name;
        int sprite = -1;
        bool visible = true, solid = false, persistent = false;
        int depth = 0, parent = -1, mask = -1;
        bool physics = false;
        std::vector<std::pair<float, float>> points;
        std::vector<Event> events;
    };
    // An empty slot still counts and leaves a zero in the offset table, so the objects behind it
    // keep their indices. Scripts and time lines work the same way.
    std::vector<std::optional<Object>> objects;

    std::vector<std::optional<std::pair<std::string, int>>> scripts;
    struct Moment {
        int step, codeIndex;
    };
    std::vector<std::optional<std::pair<std::string, std::vector<Moment>>>> timelines;
    std::vector<int> globalInit;

    bool hasOptions = true;
    bool newOptions = true;
    uint32_t optionBits = 1u << 4;  // show cursor
    std::vector<std::pair<std::string, std::string>> constants;

    // Languages: entry names, and per language its name and one string per entry.
    std::vector<std::string> languageEntries;
    // No per-language count is written, so each list must be exactly as long as languageEntries.
    std::vector<std::pair<std::string, std::vector<std::string>>> languages;

    // Extra chunks appended in order before STRG: (tag, payload).
    std::vector<std::pair<std::string, std::vector<uint8_t>>> extra;

    bool NewLayout() const { return bytecode >= 15; }

    void WriteHeader(FileWriter& w) const {
        // Writes the longest header first, 128 bytes up to the room order, and then cuts it back
        // to what the chosen version has. The fixed offsets in the table below depend on the order
        // and width of these writes.
        Chunk& c = w[w.Add(headerTag)];
        c.U8(debugByte);
        c.U8(static_cast<uint8_t>(bytecode));
        c.U16(0);
        c.Str(name);
        c.Str(config);
        c.I32(lastInstanceId);
        c.I32(lastTileId);
        c.I32(gameId);
        for (int i = 0; i < 4; ++i) c.U32(0);
        c.Str(project);
        c.I32(major);
        for (int i = 0; i < 3; ++i) c.U32(0);
        c.I32(windowWidth);
        c.I32(windowHeight);
        c.U32(infoFlags);
        for (int i = 0; i < 7; ++i) c.U32(0);
        c.Str(display);
        c.U64(0);
        c.U64(functionMask);
        c.I32(steamAppId);
        c.I32(debuggerPort);
        // Older versions keep the room order where later fields sit.
        static const std::pair<int, size_t> kCountAt[] = {{8, 36},   {10, 100}, {11, 104},
                                                          {12, 112}, {13, 120}, {14, 124}};
        // The full length of the fields above, used from version 14 on. Version 11, for example,
        // stops at 112: it keeps the display name but loses the function mask, the app id and the
        // debugger port.
        size_t countAt = 128;
        for (auto [below, at] : kCountAt)
            if (bytecode < below) {
                countAt = at;
                break;
            }
        c.data.resize(countAt);
        // Fix-ups in the removed part must go as well, or they would later overwrite the room
        // order or write past the end. With version 7 the cut is at 36: the names at 4 and 8 stay,
        // while the project at 40 and the display name at 100 are dropped.
        c.fixups.erase(
            std::remove_if(c.fixups.begin(), c.fixups.end(), [&](const Chunk::Fixup& f) { return f.at + 4 > countAt; }),
            c.fixups.end());
        c.U32(static_cast<uint32_t>(roomOrder.size()));
        for (int r : roomOrder) c.I32(r);
        // The frame rate follows the room order and ten more words, so each room moves it by 4.
        // With no rooms it sits at 128 + 4 + 40 = 172.
        if (bytecode >= 14 && major >= 2) {
            for (int i = 0; i < 10; ++i) c.U32(0);
            c.F32(fps);
        }
    }

    void WriteOptions(FileWriter& w) const {
        Chunk& c = w[w.Add("OPTN")];
        // The newer layout opens with -1 where the older one has 0. The constant count comes after
        // 15 words in the newer layout and after 35 in the older one.
        if (newOptions) {
            c.I32(-1);
            c.U32(2);
            c.U32(optionBits);
            for (int i = 3; i < 15; ++i) c.U32(i == 5 ? 0x336699u : 0u);
        } else {
            for (int i = 0; i < 35; ++i) c.U32(i == 4 ? 1u : i == 8 ? 0x336699u : 0u);
        }
        c.U32(static_cast<uint32_t>(constants.size()));
        for (auto& [n, v] : constants) {
            c.Str(n);
            c.Str(v);
        }
    }

    // Returns, per entry, the payload offset of its first instruction.
    std::vector<uint32_t> WriteCode(FileWriter& w, int& codeChunk) const {
        // Reserves the offset table, then writes bodies before, after or in between the entry
        // records, depending on the layout. The chunk index goes back through `codeChunk` because
        // the reference chains are patched into this chunk later.
        codeChunk = w.Add("CODE");
        Chunk& c = w[codeChunk];
        const uint32_t n = static_cast<uint32_t>(code.size());
        c.U32(n);
        size_t table = c.Size();
        for (uint32_t i = 0; i < n; ++i) c.U32(0);
        std::vector<uint32_t> bodyAt(n, 0), entryAt(n, 0);
        auto writeBodies = [&] {
            for (uint32_t i = 0; i < n; ++i) {
                // An entry that shares a body writes no words. The second loop gives it the
                // owner's offset, and being a separate pass it works even when the owner comes
                // later in the list.
                if (NewLayout() && code[i].sharesBodyOf >= 0) continue;
                bodyAt[i] = static_cast<uint32_t>(c.Size());
                for (uint32_t word : code[i].words) c.U32(word);
            }
            for (uint32_t i = 0; i < n; ++i)
                if (code[i].sharesBodyOf >= 0) bodyAt[i] = bodyAt[static_cast<size_t>(code[i].sharesBodyOf)];
        };
        if (NewLayout() && !bodiesAfterEntries) writeBodies();
        for (uint32_t i = 0; i < n; ++i) {
            entryAt[i] = static_cast<uint32_t>(c.Size());
            c.RefAt(table + 4 * i, codeChunk, entryAt[i]);
            c.Str(code[i].name);
            const auto& e = code[i];
            // Length in bytes. An entry that shares a body reports the owner's full length, not
            // the part from its start offset on.
            uint32_t length = static_cast<uint32_t>(
                (e.sharesBodyOf >= 0 ? code[static_cast<size_t>(e.sharesBodyOf)].words.size() : e.words.size()) * 4);
            c.U32(length);
            if (NewLayout()) {
                c.U16(e.locals);
                c.U16(e.args);
                c.I32(0);  // body offset, set below
                c.U32(e.startOffset);
            } else {
                // In the older layout the instructions follow the name and length directly, so a
                // body starts 8 bytes into its entry.
                bodyAt[i] = static_cast<uint32_t>(c.Size());
                for (uint32_t word : e.words) c.U32(word);
            }
        }
        if (NewLayout() && bodiesAfterEntries) writeBodies();
        if (NewLayout())
            for (uint32_t i = 0; i < n; ++i)
                c.Put32(entryAt[i] + 12, static_cast<uint32_t>(int64_t(bodyAt[i]) - int64_t(entryAt[i] + 12)));
        return bodyAt;
    }

    // Writes each reference's occurrence chain into the code chunk.
    static uint32_t Chain(Chunk& code, const std::vector<uint32_t>& bodyAt, const Reference& r, bool fullWordDistance,
                          int distanceBits) {
        // Links the uses through their operand words: each operand gets the byte distance from its
        // instruction to the next use's instruction, and the last gets 0. The result is the
        // payload offset of the first use, or 0 when there are none.
        std::vector<uint32_t> at;
        for (const Use& u : r.uses)
            at.push_back(bodyAt[static_cast<size_t>(u.entry)] + 4 * static_cast<uint32_t>(u.word));
        for (size_t i = 0; i < at.size(); ++i) {
            // Negative when the next use lies earlier in the file. Uses at 40 and then 20 give
            // -20, stored as 0x0FFFFFEC in 28 bits.
            int64_t distance = i + 1 < at.size() ? int64_t(at[i + 1]) - int64_t(at[i]) : 0;
            uint32_t old = code.Get32(at[i] + 4);
            // The full mask is a case of its own because shifting a 32-bit value by 32 is
            // undefined. With the narrower masks, the operand bits above the distance keep what
            // the code words held.
            uint32_t mask = fullWordDistance ? ~0u : ((1u << distanceBits) - 1);
            code.Put32(at[i] + 4, (old & ~mask) | (static_cast<uint32_t>(distance) & mask));
        }
        return at.empty() ? 0 : at[0];
    }

    std::vector<uint8_t> Build() const {
        FileWriter w;
        WriteHeader(w);
        if (hasOptions) WriteOptions(w);
        int codeChunk = -1;
        std::vector<uint32_t> bodyAt;
        // Without code there is no CODE chunk, and the variables, functions and local names are
        // not written either.
        if (!code.empty()) bodyAt = WriteCode(w, codeChunk);

        // VARI and FUNC with their chains.
        if (codeChunk >= 0) {
            Chunk& vari = w[w.Add("VARI")];
            if (NewLayout()) {
                vari.I32(globals);
                vari.I32(instances);
                vari.I32(maxLocals);
            }
            for (const Reference& r : variables) {
                // The code chunk is looked up afresh for each reference, because adding VARI may
                // have moved it. Its words are patched here, so CODE must be written before this
                // point.
                uint32_t first = Chain(w[codeChunk], bodyAt, r, false, NewLayout() ? 28 : 29);
                vari.Str(r.name);
                if (NewLayout()) {
                    vari.I32(r.scope);
                    vari.I32(r.index);
                }
                // A name without uses still gets a record, with count 0 and a plain 0 for the
                // offset. A Ref would turn into a nonzero file offset even for position 0.
                vari.U32(static_cast<uint32_t>(r.uses.size()));
                if (r.uses.empty())
                    vari.U32(0);
                else
                    vari.Ref(codeChunk, first);
            }
            // Short chunks are padded so that the reader takes them.
            while (vari.Size() < 32) vari.U32(0);
            // This Add may move the chunks, so `vari` must be complete, padding included, before
            // it.
            Chunk& func = w[w.Add("FUNC")];
            if (NewLayout()) func.U32(static_cast<uint32_t>(functions.size()));
            for (const Reference& r : functions) {
                uint32_t first = Chain(w[codeChunk], bodyAt, r, true, 32);
                func.Str(r.name);
                func.U32(static_cast<uint32_t>(r.uses.size()));
                if (r.uses.empty())
                    func.U32(0);
                else
                    func.Ref(codeChunk, first);
            }
            if (NewLayout()) {
                func.U32(static_cast<uint32_t>(localNames.size()));
                // Each block holds the number of locals, the entry's name, then pairs of position
                // and local name.
                for (auto& [entry, locals] : localNames) {
                    func.U32(static_cast<uint32_t>(locals.size()));
                    func.Str(entry);
                    for (size_t i = 0; i < locals.size(); ++i) {
                        func.U32(static_cast<uint32_t>(i));
                        func.Str(locals[i]);
                    }
                }
            }
        }

        if (!scripts.empty()) {
            int ci = w.Add("SCPT");
            Chunk& c = w[ci];
            c.U32(static_cast<uint32_t>(scripts.size()));
            size_t table = c.Size();
            for (size_t i = 0; i < scripts.size(); ++i) c.U32(0);
            for (size_t i = 0; i < scripts.size(); ++i) {
                if (!scripts[i]) continue;
                c.RefAt(table + 4 * i, ci, static_cast<uint32_t>(c.Size()));
                c.Str(scripts[i]->first);
                c.I32(scripts[i]->second);
            }
        }
        if (!globalInit.empty()) {
            Chunk& c = w[w.Add("GLOB")];
            c.U32(static_cast<uint32_t>(globalInit.size()));
            for (int g : globalInit) c.I32(g);
        }
        if (!objects.empty()) WriteObjects(w);
        if (!timelines.empty()) WriteTimeLines(w);
        if (!languages.empty()) {
            Chunk& c = w[w.Add("LANG")];
            c.U32(1);
            c.U32(static_cast<uint32_t>(languages.size()));
            c.U32(static_cast<uint32_t>(languageEntries.size()));
            for (const std::string& e : languageEntries) c.Str(e);
            for (const auto& [language, strings] : languages) {
                c.Str(language);
                c.Str("");
                for (const std::string& t : strings) c.Str(t);
            }
        }
        // Payloads go in byte for byte with no fix-ups, so any file offsets inside them must
        // already be right.
        for (auto& [tag, payload] : extra) {
            Chunk& c = w[w.Add(tag)];
            c.Raw(payload.data(), payload.size());
        }
        return w.Build();
    }

    // Event data {action count, offset of action}, action record with the
    // code entry index in its ninth word.
    static void WriteEventData(Chunk& c, int chunk, int codeIndex) {
        c.U32(1);
        // The size is read before Ref appends its word, so adding 4 gives the position just behind
        // that word. If the data starts at 100, the reference at 104 points to 108 and the code
        // index lands at 140. `chunk` must be the index of `c`.
        c.Ref(chunk, static_cast<uint32_t>(c.Size() + 4));
        for (int i = 0; i < 8; ++i) c.U32(0);
        c.I32(codeIndex);
    }

    void WriteObjects(FileWriter& w) const {
        int ci = w.Add("OBJT");
        Chunk& c = w[ci];
        // Offsets are nested three deep: the chunk lists objects, an object lists event types, and
        // a type lists its events. At each level the table is reserved first and filled as its
        // records start.
        c.U32(static_cast<uint32_t>(objects.size()));
        size_t table = c.Size();
        for (size_t i = 0; i < objects.size(); ++i) c.U32(0);
        for (size_t i = 0; i < objects.size(); ++i) {
            if (!objects[i]) continue;
            const Object& o = *objects[i];
            c.RefAt(table + 4 * i, ci, static_cast<uint32_t>(c.Size()));
            c.Str(o.name);
            c.I32(o.sprite);
            c.U32(o.visible);
            c.U32(o.solid);
            c.I32(o.depth);
            c.U32(o.persistent);
            c.I32(o.parent);
            c.I32(o.mask);
            // Older versions have no physics block, so an object's points are silently left out
            // there.
            if (bytecode >= 6) {
                c.U32(o.physics);
                c.U32(0);
                c.U32(1);
                c.F32(0.5f);
                c.F32(0.1f);
                c.I32(0);
                c.F32(0.1f);
                c.F32(0.1f);
                // From version 9 on, three more words stand between this count and the points it
                // counts.
                c.I32(static_cast<int32_t>(o.points.size()));
                if (bytecode >= 9) {
                    c.F32(0.2f);
                    c.U32(1);
                    c.U32(0);
                }
                for (auto [x, y] : o.points) {
                    c.F32(x);
                    c.F32(y);
                }
            }
            // The table is indexed by event type, so it reaches up to the highest type in use.
            // Events of types 0 and 3 give four slots, where 1 and 2 lead to lists with a count of
            // 0 rather than being 0 themselves. No events give an empty table.
            int types = 0;
            for (const Event& e : o.events) types = std::max(types, e.type + 1);
            c.U32(static_cast<uint32_t>(types));
            size_t typeTable = c.Size();
            for (int t = 0; t < types; ++t) c.U32(0);
            for (int t = 0; t < types; ++t) {
                std::vector<const Event*> list;
                // Keeps the order of `events` within a type; nothing sorts by subtype.
                for (const Event& e : o.events)
                    if (e.type == t) list.push_back(&e);
                c.RefAt(typeTable + 4 * static_cast<size_t>(t), ci, static_cast<uint32_t>(c.Size()));
                c.U32(static_cast<uint32_t>(list.size()));
                size_t evTable = c.Size();
                for (size_t k = 0; k < list.size(); ++k) c.U32(0);
                for (size_t k = 0; k < list.size(); ++k) {
                    c.RefAt(evTable + 4 * k, ci, static_cast<uint32_t>(c.Size()));
                    c.I32(list[k]->subtype);
                    WriteEventData(c, ci, list[k]->codeIndex);
                }
            }
        }
    }

    void WriteTimeLines(FileWriter& w) const {
        int ci = w.Add("TMLN");
        Chunk& c = w[ci];
        c.U32(static_cast<uint32_t>(timelines.size()));
        size_t table = c.Size();
        for (size_t i = 0; i < timelines.size(); ++i) c.U32(0);
        for (size_t i = 0; i < timelines.size(); ++i) {
            if (!timelines[i]) continue;
            const auto& [timelineName, moments] = *timelines[i];
            c.RefAt(table + 4 * i, ci, static_cast<uint32_t>(c.Size()));
            c.Str(timelineName);
            c.U32(static_cast<uint32_t>(moments.size()));
            size_t momentAt = c.Size();
            for (size_t m = 0; m < moments.size(); ++m) {
                // The moments form a table of 8-byte pairs, step and offset, and the event data
                // follows after the whole table.
                c.I32(moments[m].step);
                c.U32(0);
            }
            for (size_t m = 0; m < moments.size(); ++m) {
                // The offset is the second word of its pair: for the third moment that is 8 * 2 +
                // 4 = 20 bytes into the table.
                c.RefAt(momentAt + 8 * m + 4, ci, static_cast<uint32_t>(c.Size()));
                WriteEventData(c, ci, moments[m].codeIndex);
            }
        }
    }
};

}  // namespace testgame
