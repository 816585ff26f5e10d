/*
 * Turns the option and language chunks into one shared state, reached through Options() and
 * Languages(). Option_Load picks a layout by the sign of the first word, fills the settings in
 * place and then sorts the name/value pairs that follow into special settings and ordinary
 * constants. Language_Load fills a local table and publishes it only when complete. Option_Init
 * renews the options but carries some over, while Option_Reset drops everything, languages
 * included.
 */
#include "resources/options.h"

#include "platform/clock.h"

#include "resources/game_header.h"
#include "resources/loader_options.h"
#include "resources/loader_services.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The game's options and its language table. Option_Reset() at shut-down
// leaves the state of process start: a relaunched game whose options leave
// out what the last game's set (an older layout's missing bits, the sleep
// margin, the draw colour) does not take the last game's values.
struct OptionState {
    GameOptions options;
    LanguageTable languages;

    void Reset() { *this = OptionState{}; }
};
OptionState g_OptionState;

struct Pair {
    const char* name;
    const char* value;
};

// Callers must first check with TooShort that the count word lies inside the chunk, or the
// unsigned subtraction below would wrap. With countWord 35 and a chunk of 160 bytes, 16 bytes
// remain, so n may be at most 2.
bool ReadPairs(const ChunkView& c, uint32_t countWord, std::vector<Pair>& pairs) {
    const FileImage& f = GameFile();
    const uint32_t countAt = c.offset + 4 * countWord;
    uint32_t n = f.U32(countAt);
    if (uint64_t(n) * 8 > c.length - 4 * (countWord + 1)) {
        LoadError_Set(c.tag, "%u constants do not fit the chunk", n);
        return false;
    }
    pairs.resize(n);
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t at = countAt + 4 + 8 * i;
        if (!ReadStringField(c.tag, at, "constant name", &pairs[i].name) ||
            !ReadStringField(c.tag, at + 4, "constant value", &pairs[i].value))
            return false;
        // Null becomes an empty string because Option_Load hands both pointers to strcmp and
        // std::string.
        if (!pairs[i].name) pairs[i].name = "";
        if (!pairs[i].value) pairs[i].value = "";
    }
    return true;
}

// True means failure, with the load error already set, so callers return false on it.
bool TooShort(const ChunkView& c, uint32_t words) {
    if (c.length >= 4 * words) return false;
    LoadError_Set(c.tag, "options of %u bytes end before word %u", c.length, words - 1);
    return true;
}

}  // namespace

// The reference stays good across Option_Init and Option_Reset, since both assign into the same
// object.
GameOptions& Options() { return g_OptionState.options; }

void Option_Reset() { g_OptionState.Reset(); }

void Option_Init() {
    // Fields not copied back below, the constant lists among them, return to their defaults.
    GameOptions kept = std::move(g_OptionState.options);
    g_OptionState.options = GameOptions{};
    g_OptionState.options.newAudioEngine = kept.newAudioEngine;
    g_OptionState.options.collisionTree = kept.collisionTree;
    g_OptionState.options.secondCollision = kept.secondCollision;
    g_OptionState.options.versionMajor = kept.versionMajor;
    g_OptionState.options.versionMinor = kept.versionMinor;
    g_OptionState.options.sleepMargin = kept.sleepMargin;
    g_OptionState.options.sleepMarginSet = kept.sleepMarginSet;
    g_OptionState.options.drawColour = kept.drawColour;
    g_OptionState.options.drawColourSet = kept.drawColourSet;
}

bool Option_Load(const ChunkView& c) {
    const FileImage& f = GameFile();
    if (c.length < 4) {
        LoadError_Set(c.tag, "options of %u bytes have no layout word", c.length);
        return false;
    }
    const uint32_t o = c.offset;
    GameOptions& opt = g_OptionState.options;
    uint32_t countWord;
    if (f.I32(o) >= 0) {
        // 36 words reach through word 35, the count that ReadPairs reads. This layout leaves
        // collisionTree and secondCollision as they were.
        if (TooShort(c, 36)) return false;
        opt.fullScreen = f.U32(o) != 0;
        opt.newAudioEngine = f.U32(o + 8) != 0;
        opt.showCursor = f.U32(o + 16) != 0;
        opt.windowColour = f.U32(o + 32);
        opt.changeDisplayMode = f.U32(o + 36) != 0;
        opt.colourDepthCode = f.I32(o + 40);
        opt.resolutionCode = f.I32(o + 44);
        opt.frequencyCode = f.I32(o + 48);
        opt.altEnterToggles = f.U32(o + 60) != 0;
        opt.freezeOnLostFocus = f.U32(o + 88) != 0;
        opt.abortOnEveryError = f.U32(o + 128) != 0;
        countWord = 35;
    } else {
        if (TooShort(c, 2)) return false;
        if (f.U32(o + 4) != 2) return false;  // unknown layout version: nothing is read
        if (TooShort(c, 16)) return false;
        uint32_t bits = f.U32(o + 8);
        // With this header flag both collision settings come out true, whatever the stored bits
        // say.
        if (Header().version2) bits |= (1u << 26) | (1u << 27);
        opt.fullScreen = bits & (1u << 0);
        opt.newAudioEngine = bits & (1u << 2);
        opt.showCursor = bits & (1u << 4);
        opt.changeDisplayMode = bits & (1u << 7);
        opt.altEnterToggles = bits & (1u << 9);
        opt.freezeOnLostFocus = bits & (1u << 15);
        opt.abortOnEveryError = bits & (1u << 21);
        opt.collisionTree = bits & (1u << 26);
        opt.secondCollision = bits & (1u << 27);
        opt.windowColour = f.U32(o + 20);
        opt.colourDepthCode = f.I32(o + 24);
        opt.resolutionCode = f.I32(o + 28);
        opt.frequencyCode = f.I32(o + 32);
        countWord = 15;
    }
    // Runs after either layout so that the loader's choice overrides the file's.
    if (Loader_Options().inAWindow) opt.fullScreen = false;
    if (auto set = Loader_Services().windowSetColour) set(opt.windowColour);

    std::vector<Pair> pairs;
    // The pairs are read before the old lists are cleared, so a failure here keeps the previous
    // constants.
    if (!ReadPairs(c, countWord, pairs)) return false;
    opt.constantNames.clear();
    opt.constantValues.clear();
    opt.constantNames.reserve(pairs.size());
    opt.constantValues.reserve(pairs.size());
    for (const Pair& p : pairs) {
        // The two @@ names set options and stay out of the constant list; VersionMajor and
        // VersionMinor do both.
        if (std::strcmp(p.name, "@@SleepMargin") == 0) {
            // Text without a number gives 0. A value of -5 is stored as -5, and only the timer
            // gets it raised to 0.
            opt.sleepMargin = static_cast<int>(std::strtol(p.value, nullptr, 10));
            opt.sleepMarginSet = true;
            Timing_SetSleepMargin(std::max(0, opt.sleepMargin));
        } else if (std::strcmp(p.name, "@@DrawColour") == 0) {
            // Base 0 takes the radix from the prefix: 0x10 gives 16, 010 gives 8 and 10 gives 10.
            opt.drawColour = static_cast<uint32_t>(std::strtoul(p.value, nullptr, 0));
            opt.drawColourSet = true;
        } else {
            opt.constantNames.emplace_back(p.name);
            opt.constantValues.emplace_back(p.value);
            if (std::strcmp(p.name, "VersionMajor") == 0)
                opt.versionMajor = std::atoi(p.value);
            else if (std::strcmp(p.name, "VersionMinor") == 0)
                opt.versionMinor = std::atoi(p.value);
        }
    }
    return true;
}

LanguageTable& Languages() { return g_OptionState.languages; }

bool Language_Load(const ChunkView& c) {
    // Cleared first, so a failed load or an empty table leaves no languages from an earlier one.
    g_OptionState.languages = LanguageTable{};
    const FileImage& f = GameFile();
    if (c.length < 12) {
        LoadError_Set(c.tag, "language table of %u bytes has no counts", c.length);
        return false;
    }
    int32_t languages = f.I32(c.offset + 4);
    int32_t entries = f.I32(c.offset + 8);
    if (languages < 1 || entries < 1) return true;  // no languages: the current language stays -1
    // Header, entry names, then per language two references and its strings: 3 entries in 2
    // languages need 12 + 12 + 5 * 4 * 2 = 64 bytes.
    const uint64_t need = 12 + 4 * uint64_t(entries) + (uint64_t(entries) + 2) * 4 * uint64_t(languages);
    if (need > c.length) {
        LoadError_Set(c.tag, "%d languages of %d strings do not fit the chunk", languages, entries);
        return false;
    }
    LanguageTable t;
    t.languageCount = languages;
    t.entryCount = entries;
    t.current = 0;
    t.entryNames.resize(static_cast<size_t>(entries));
    uint32_t at = c.offset + 12;
    // The position runs on from here through the language blocks, so the reads must keep the order
    // of the chunk.
    for (auto& name : t.entryNames) {
        if (!ReadStringField(c.tag, at, "language entry name", &name)) return false;
        at += 4;
    }
    t.languages.resize(static_cast<size_t>(languages));
    for (auto& lang : t.languages) {
        if (!ReadStringField(c.tag, at, "language name", &lang.name) ||
            !ReadStringField(c.tag, at + 4, "language text", &lang.secondText))
            return false;
        at += 8;
        lang.strings.resize(static_cast<size_t>(entries));
        for (auto& s : lang.strings) {
            if (!ReadStringField(c.tag, at, "language string", &s)) return false;
            at += 4;
        }
    }
    g_OptionState.languages = std::move(t);
    return true;
}
