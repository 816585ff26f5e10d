// The high-score table and its file: see highscore.h.
#include "input/highscore.h"

#include <array>
#include <cstring>

#include "platform/console.h"
#include "platform/save_area.h"

namespace {

// Keeps the high-score table as one object shared by all the functions here, and turns it into
// file bytes and back. Loading decodes the save-area file over the current entries, an insertion
// keeps the scores in descending order and marks the table changed, and that mark decides whether
// saving encodes and writes anything. Loading belongs before the first insertion, because decoding
// overwrites entries and clears the mark. The name and score queries count places from 1, while
// the array and the newest place count from 0.
constexpr char kFileName[] = "hiscore.dat";

struct Entry {
    // Tells an entry inserted with a null name from one whose name is merely empty; only the first
    // makes HighScore_GetName return nullopt.
    bool hasName = false;
    std::string name;
    int32_t score = 0;
};

struct Table {
    std::array<Entry, kHighScorePlaces> entries;
    bool changed = false;
    int32_t newest = 0;
    std::string defaultName = "<nobody>";

    // A table starts cleared: every place named with the default name.
    Table() {
        // defaultName already holds its text here, since member initialisers run before the
        // constructor body.
        for (Entry& e : entries) e = Entry{true, defaultName, 0};
    }
};

Table& T() {
    static Table table;
    return table;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Little-endian reads that refuse to run past the end of the file's data.
struct Reader {
    const std::vector<uint8_t>& bytes;
    size_t end;
    size_t at = 0;
    bool U32(uint32_t* v) {
        // The first test protects the subtraction: a file that gives its length as 5 puts end at 5
        // while at is already 8, and end - at would wrap to a huge unsigned number.
        if (at > end || end - at < 4) return false;
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(bytes[at + static_cast<size_t>(i)]) << (8 * i);
        at += 4;
        *v = u;
        return true;
    }
};

}  // namespace

void HighScore_Clear() {
    for (Entry& e : T().entries) e = Entry{true, T().defaultName, 0};
}

void HighScore_Reset() { T() = Table{}; }

void HighScore_Insert(const char* name, int32_t score) {
    Table& t = T();
    // Stops at the first place with a lower score, so a tie ranks below the older entry: with 90,
    // 70, 70, 50 a new 70 gets p = 3.
    int p = 0;
    while (p < kHighScorePlaces && t.entries[static_cast<size_t>(p)].score >= score) ++p;
    if (p == kHighScorePlaces) return;
    t.newest = p;
    // Runs from the bottom up so that each entry is copied before it is overwritten; the one in
    // the last place drops out.
    for (int i = kHighScorePlaces - 1; i > p; --i)
        t.entries[static_cast<size_t>(i)] = t.entries[static_cast<size_t>(i - 1)];
    t.entries[static_cast<size_t>(p)] = Entry{name != nullptr, name ? name : "", score};
    t.changed = true;
}

std::optional<std::string> HighScore_GetName(int32_t place) {
    if (place < 1 || place > kHighScorePlaces) return std::nullopt;
    const Entry& e = T().entries[static_cast<size_t>(place - 1)];
    if (!e.hasName) return std::nullopt;
    return e.name;
}

int32_t HighScore_GetScore(int32_t place) {
    if (place < 1 || place > kHighScorePlaces) return 0;
    return T().entries[static_cast<size_t>(place - 1)].score;
}

bool HighScore_Changed() { return T().changed; }

int32_t HighScore_NewestPlace() { return T().newest; }

void HighScore_Show(int32_t) {}

void HighScore_SetDefaultName(const char* name) { T().defaultName = name ? name : ""; }

const std::string& HighScore_DefaultName() { return T().defaultName; }

std::vector<uint8_t> HighScore_Encode() {
    std::vector<uint8_t> out = {'H', 'I', 'S', 'C', 0, 0, 0, 0};
    for (const Entry& e : T().entries) {
        if (!e.hasName) {
            PutU32(out, 0);
            PutU32(out, 0);
            continue;
        }
        const auto length = static_cast<uint32_t>(e.name.size());
        PutU32(out, length);
        out.insert(out.end(), e.name.begin(), e.name.end());
        for (uint32_t pad = length; pad % 4 != 0; ++pad) out.push_back(0xF0);
        PutU32(out, static_cast<uint32_t>(e.score));
    }
    const auto total = static_cast<uint32_t>(out.size());
    // The length is known only once all entries are written, so it replaces the four zero bytes
    // after the tag.
    for (int i = 0; i < 4; ++i) out[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(total >> (8 * i));
    T().changed = false;
    return out;
}

void HighScore_Decode(const std::vector<uint8_t>& file) {
    Table& t = T();
    t.changed = false;
    if (file.size() < 8 || std::memcmp(file.data(), "HISC", 4) != 0) return;
    Reader r{file, file.size(), 4};
    uint32_t total = 0;
    if (!r.U32(&total) || total > file.size()) return;
    // Entries are read within the length the file gives for itself; one that
    // runs past it ends the reading, and it and the places after it keep
    // what they held.
    r.end = total;
    for (Entry& e : t.entries) {
        uint32_t length = 0;
        if (!r.U32(&length) || length > kHighScoreNameMax) return;
        // Reading into a local is what leaves a place untouched when its entry is cut short: e is
        // assigned only after the score has been read.
        Entry read;
        if (length > 0) {
            // Steps over the filler as well as the name: a length of 5 takes 8 bytes, a length of
            // 8 takes exactly 8.
            const size_t padded = (static_cast<size_t>(length) + 3) / 4 * 4;
            if (r.at > r.end || r.end - r.at < padded) return;
            read.hasName = true;
            read.name.assign(reinterpret_cast<const char*>(file.data() + r.at), length);
            r.at += padded;
        }
        uint32_t score = 0;
        if (!r.U32(&score)) return;
        read.score = static_cast<int32_t>(score);
        e = std::move(read);
    }
}

void HighScore_Load() {
    std::optional<FileBytes> bytes = LoadSave_ReadSaveFile(kFileName);
    if (bytes)
        HighScore_Decode(*bytes);
    else
        T().changed = false;
}

void HighScore_SaveIfChanged() {
    if (!T().changed) return;
    const std::vector<uint8_t> bytes = HighScore_Encode();
    if (!LoadSave_WriteFile(kFileName, bytes.data(), bytes.size()))
        DebugConsole().Output("WARNING: %s could not be written\n", kFileName);
}
