// The command line: words, options and the start-up settings they set.
#include "app/entry.h"

#include "physics/physics.h"

#include <cstdlib>
#include <cstring>

namespace {

// The parse results for the whole process. The accessors below return references to them, so
// callers read and change the live values, not copies.
StartupSettings g_Settings;
std::vector<std::string> g_ArgumentList;
std::string g_GameFileName;

// Copies the word that starts at or after `pos` into `word`; returns the
// position behind it, or the end of the text when only blanks are left (the
// word then stays empty and `found` false).
size_t ReadWord(size_t pos, const char* text, std::string& word, bool& found) {
    word.clear();
    found = false;
    // Bytes are compared as unsigned, since a signed char would make bytes of 128 and up negative
    // and so count them as blanks.
    auto at = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    while (at(pos) != 0 && at(pos) <= 32) ++pos;
    if (at(pos) == 0) return pos;
    // Set before quotes are looked at, so a bare pair of quotes counts as a found word that is
    // empty.
    found = true;
    bool quoted = false;
    for (; at(pos) != 0; ++pos) {
        unsigned char c = at(pos);
        // A quote switches blank-keeping on or off and is itself dropped, even in mid-word: a"b
        // c"d reads as the one word ab cd. An unclosed quote runs to the end of the text.
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && c <= 32) break;
        // A word keeps at most its buffer's worth of bytes; the rest of an
        // overlong word is read past and dropped.
        if (word.size() < static_cast<size_t>(kArgumentWordMax)) word.push_back(static_cast<char>(c));
    }
    return pos;
}

void AppendArgument(const std::string& word) {
    // Words beyond the list's limit are left out silently; Main_ParseArguments still acts on them
    // as options.
    if (g_ArgumentList.size() < static_cast<size_t>(kArgumentListMax)) g_ArgumentList.push_back(word);
}

// Resets just the settings that must not carry over from an earlier parse. Others, such as
// traceScripts, headless or the game file name, keep their value until Startup_ResetAll.
void ResetPerParseDefaults() {
    StartupSettings& s = g_Settings;
    s.debugMode = false;
    s.skipExternalCalls = false;
    s.recordInput = false;
    s.playbackInput = false;
    s.runCode = true;
    s.noAudio = false;
    s.inAWindow = false;
    s.debugOverlayFlags = 0;
}

void SetLaunchAddress(const std::string& word) {
    std::string w = word;
    size_t prefix = w.compare(0, 11, "pwplayer://") == 0 ? 11 : 9;
    if (!w.empty() && w.back() == '/') w.pop_back();
    g_Settings.hasLaunchAddress = true;
    g_Settings.launchAddress = w.size() > prefix ? w.substr(prefix) : std::string();
}

}  // namespace

StartupSettings& Startup_Settings() { return g_Settings; }
std::vector<std::string>& ArgumentList() { return g_ArgumentList; }
std::string& Main_GameFileName() { return g_GameFileName; }

void Startup_ResetAll() {
    g_Settings = StartupSettings{};
    g_ArgumentList.clear();
    g_GameFileName.clear();
}

// Adds one word to the argument list without treating it as an option. The result can be passed
// back in as pos to read the next word.
size_t Main_NextArgument(size_t pos, const char* text) {
    if (!text) return pos;
    std::string word;
    bool found = false;
    pos = ReadWord(pos, text, word, found);
    if (found) AppendArgument(word);
    return pos;
}

std::vector<std::string> Main_SplitCommandLine(const char* text) {
    std::vector<std::string> words;
    if (!text) return words;
    std::string word;
    bool found = false;
    for (size_t pos = 0;;) {
        pos = ReadWord(pos, text, word, found);
        // Tests found and not an empty word, because a quoted empty argument must not end the
        // split.
        if (!found) break;
        words.push_back(word);
    }
    return words;
}

void Main_ParseCommandLine(const char* text) {
    if (!text) {
        // A null text resets the settings but keeps the old argument list; an empty text goes
        // through Main_ParseArguments and clears it too.
        ResetPerParseDefaults();
        return;
    }
    Main_ParseArguments(Main_SplitCommandLine(text));
}

// Walks the words once from left to right, so a later option overrides an earlier one. Unknown
// words merely stay in the list. The words must not be the list ArgumentList() returns, as it is
// cleared before they are read.
void Main_ParseArguments(const std::vector<std::string>& words) {
    ResetPerParseDefaults();
    g_ArgumentList.clear();
    StartupSettings& s = g_Settings;
    size_t i = 0;
    // An option's argument is the next word (also kept in the list); a
    // missing one reads as the empty text.
    auto next = [&]() -> std::string {
        // Takes the next word whatever it looks like: in "-record -game" the file name becomes
        // "-game" and no game option is seen.
        if (i >= words.size()) return std::string();
        AppendArgument(words[i]);
        return words[i++];
    };
    while (i < words.size()) {
        const std::string word = words[i++];
        AppendArgument(word);
        if (word == "-debug") {
            // Counts only while no game file is named, so -debug has to stand before -game to take
            // effect.
            if (g_GameFileName.empty()) {
                s.debugMode = true;
                s.debugOverlayFlags = 2;
                Physics_InstallAssertHandler();
            }
        } else if (word == "-trace") {
            s.traceScripts = true;
        } else if (word == "-vmtrace") {
            s.vmTrace = true;
        } else if (word == "-ext") {
            s.skipExternalCalls = true;
        } else if (word == "-noerrors") {
            s.showErrorDialogs = false;
        } else if (word == "-oldexec") {
            s.runCode = false;
        } else if (word == "-noaudio") {
            s.noAudio = true;
        } else if (word == "-inawindow") {
            s.inAWindow = true;
        } else if (word == "-game") {
            g_GameFileName = next();
        } else if (word == "-exit") {
            s.returnGame = next();
            s.hasReturnGame = true;
        } else if (word == "-dir") {
            s.directoryOption = next();
        } else if (word == "-kxdebugpath") {
            s.debugFilePath = next();
        } else if (word == "-record") {
            s.recordInput = true;
            // Recording and playback share this name; the last option given sets it.
            s.inputFileName = next();
        } else if (word == "-steam") {
            s.sandboxMode = true;
        } else if (word == "-software") {
            s.softwareDevice = true;
        } else if (word == "-intel") {
            s.intelDevice = true;
            s.intelDevice2 = true;
        } else if (word == "-audiodebug") {
            s.debugOverlayFlags |= 0x10;
        } else if (word == "-networkdebug") {
            s.networkDebug = true;
        } else if (word == "-vanillaGFX") {
            s.vanillaGraphics = true;
        } else if (word == "-playback") {
            s.playbackInput = true;
            s.inputFileName = next();
        } else if (word == "-output") {
            s.outputFileOn = true;
            s.outputFile = next();
        } else if (word == "-debugoutput") {
            s.debugOutputFileOn = true;
            s.debugOutputFile = next();
        } else if (word == "-headless") {
            s.headless = true;
            s.exitAtFirstRoom = true;
            s.noMessageBoxes = true;
            s.noSplash = true;
        } else if (word == "-profiledump") {
            s.profileDumpFile = next();
            // Reads a second word, the count. A missing or non-numeric one becomes 0 through atoi.
            s.profileDumpCount = std::atoi(next().c_str());
        } else if (word.compare(0, 9, "pwplayer:") == 0) {
            SetLaunchAddress(word);
        } else if (word == "-sleepmargin") {
            s.sleepMargin = std::atoi(next().c_str());
            // Lets readers tell an explicit margin of 0 from no option at all.
            s.sleepMarginGiven = true;
        } else if (word == "-multivb") {
            s.vertexBufferMethodGiven = true;
            s.singleVertexBuffer = false;
        } else if (word == "-novb") {
            s.vertexBufferMethodGiven = true;
            s.noVertexBuffer = true;
        } else if (word == "-compresstextures") {
            s.compressTextures = true;
        } else if (word == "-manualvsync") {
            s.manualVSync = true;
        } else if (word == "-nodirectinput") {
            s.noDirectInput = true;
        }
    }
}
