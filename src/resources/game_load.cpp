/*
 * Takes a game from a path on disk to loaded resources, in two walks over the same chunk list.
 * DravikLoadGame settles the path, reads the options INI and debug symbols beside it, then the
 * game file itself. Code_Load checks the container and pre-passes strings, header, code and
 * variables; ProcessChunks resets the resource modules and hands the non-empty chunks to their
 * readers. Code_Load has to run first, because ProcessChunks relies on the header, the variable
 * counts and the load error it leaves. The load error, not a reader's return value, is what stops
 * the second walk.
 */
#include "resources/game_load.h"

#include "graphics/shaders/shader.h"
#include "resources/code_chunks.h"
#include "resources/extension.h"
#include "resources/font.h"
#include "resources/game_header.h"
#include "resources/loader_options.h"
#include "resources/loader_services.h"
#include "resources/object.h"
#include "resources/options.h"
#include "resources/path.h"
#include "resources/room.h"
#include "resources/script.h"
#include "resources/skeleton/skeleton_sprite.h"
#include "resources/sound_chunks.h"
#include "resources/texture_group_chunks.h"
#include "resources/background.h"
#include "resources/sprite.h"
#include "resources/timeline.h"
#include "resources/vector_draw.h"
#include "values/variables.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// What the loader knows of this run: its options, the game file's path,
// the debug symbols and the settings of the options INI. Reset() at
// shut-down leaves the state of process start but for the first path, which
// names the game the process began with across relaunches: a relaunched
// game whose INI leaves a key out does not take the last game's value.
struct LoadState {
    LoaderOptions options;
    // Set before the file is read, so after a failed read it still names the file that was tried.
    std::string gamePath;
    std::string firstPath;
    DebugSymbols debug;
    IniSettings ini;

    void Reset() {
        options = LoaderOptions{};
        gamePath.clear();
        debug = DebugSymbols{};
        ini = IniSettings{};
    }
};
LoadState g_Load;

// ReadContainer takes either tag as the start of a container and reads the words after it the same
// way for both.
constexpr uint32_t kTagFORM = ChunkTag("FORM");
constexpr uint32_t kTagMROF = ChunkTag("MROF");

using ChunkReader = bool (*)(const ChunkView&);

// Marks a tag as known with nothing to do. Dropping such an entry from the table would make
// ProcessChunks report the chunk as unknown and return false.
bool Skip(const ChunkView&) { return true; }

// SHDR: the shader records and their programs.
bool ShaderChunk_Load(const ChunkView& c) {
    const FileImage& f = GameFile();
    std::string error;
    if (Shaders_Load(f.base, f.size, c.offset, c.length, &error)) return true;
    // ProcessChunks looks only at the load error, so the shader module's error text has to be
    // turned into one here. It goes through "%s" so that a percent sign in it is not read as a
    // format.
    LoadError_Set(c.tag, "%s", error.c_str());
    return false;
}
bool KeepTexturePages(const ChunkView& c) {
    TexturePages_Keep(c);
    return true;
}

struct DispatchEntry {
    uint32_t tag;
    ChunkReader reader;
};

// The chunk readers by tag. Chunks whose resources are read elsewhere
// (rooms, extensions, shaders) are accepted and passed over here.
const DispatchEntry kDispatch[] = {
    {ChunkTag("GEN8"), Header_Load},
    {ChunkTag("GEN7"), Header_Load},
    {ChunkTag("GENL"), Header_Load},
    {ChunkTag("OPTN"), Option_Load},
    {ChunkTag("LANG"), Language_Load},
    {ChunkTag("EXTN"), Extension_Load},
    {ChunkTag("SOND"), Sound_LoadChunk},
    {ChunkTag("AGRP"), AudioGroup_LoadChunk},
    {ChunkTag("AUDO"), AudioData_LoadChunk},
    {ChunkTag("SPRT"), Sprite_Load},
    {ChunkTag("BGND"), Background_Load},
    {ChunkTag("PATH"), Path_Load},
    {ChunkTag("SCPT"), Script_Load},
    {ChunkTag("GLOB"), GlobalInit_Keep},
    {ChunkTag("SHDR"), ShaderChunk_Load},
    {ChunkTag("FONT"), Font_Load},
    {ChunkTag("TMLN"), TimeLine_Load},
    {ChunkTag("OBJT"), Object_Load},
    {ChunkTag("ROOM"), Room_Load},
    {ChunkTag("TPAG"), KeepTexturePages},
    {ChunkTag("TGIN"), TextureGroups_LoadChunk},
    {ChunkTag("CODE"), Code_LoadChunk},
    {ChunkTag("FUNC"), Function_LoadChunk},
    {ChunkTag("TXTR"), Texture_LoadChunk},
    {ChunkTag("EMBI"), EmbeddedImages_LoadChunk},
    {ChunkTag("PWEN"), GameEnd_Keep},
    {ChunkTag("VARI"), Skip},
    {ChunkTag("STRG"), Skip},
    {ChunkTag("DAFL"), Skip},
    {ChunkTag("HELP"), Skip},
    {ChunkTag("RASP"), Skip},
    {ChunkTag("PSPS"), Skip},
    {ChunkTag("STAT"), Skip},
};

ChunkReader FindReader(uint32_t tag) {
    for (const DispatchEntry& e : kDispatch)
        if (e.tag == tag) return e.reader;
    // Null means an unknown tag, which ProcessChunks treats differently from a tag mapped to Skip.
    return nullptr;
}

bool IsHeaderTag(uint32_t tag) { return tag == ChunkTag("GEN8") || tag == ChunkTag("GEN7") || tag == ChunkTag("GENL"); }

// Checks the container and every chunk header against the file, filling the
// chunk list. Any fault is a load error: nothing of such a file is read.
bool ReadContainer(const FileImage& f, std::vector<ChunkView>& chunks) {
    chunks.clear();
    // Both container words need these 8 bytes, and the subtraction of 8 from the size further down
    // cannot wrap once this has passed.
    if (!f.base || f.size < 8) {
        LoadError_Set(kTagFORM, "file of %u bytes is too short for a container", f.size);
        return false;
    }
    uint32_t tag = f.U32(0);
    if (tag != kTagFORM && tag != kTagMROF) {
        LoadError_Set(kTagFORM, "file starts with \"%s\", not a FORM container", ChunkTagText(tag).c_str());
        return false;
    }
    uint32_t sizeWord = f.U32(4);
    // The size word leaves out the tag and itself: a file of 100 bytes must say 92.
    if (sizeWord != f.size - 8) {
        LoadError_Set(kTagFORM, "container size word %u does not match the file (%u bytes after it)", sizeWord,
                      f.size - 8);
        return false;
    }
    // The offset never passes the file size, so the subtractions in the loop cannot wrap. In a
    // file of 40 bytes, a chunk at 8 with length 12 has its payload at 16 and the next header at
    // 28; that one's payload starts at 36 and may hold at most 4 bytes.
    for (uint32_t at = 8; at < f.size;) {
        if (f.size - at < 8) {
            LoadError_Set(kTagFORM, "chunk header at offset %u is cut short by the end of the file", at);
            return false;
        }
        ChunkView c{f.U32(at), at + 8, f.U32(at + 4)};
        // Compared by subtraction because offset plus length could wrap in 32 bits, and a huge
        // length would then pass.
        if (c.length > f.size - c.offset) {
            LoadError_Set(c.tag, "payload of %u bytes at offset %u runs past the end of the file", c.length, c.offset);
            return false;
        }
        chunks.push_back(c);
        // Chunks follow each other without padding, so the next header starts right after this
        // payload.
        at = c.offset + c.length;
    }
    return true;
}

// Code_Load and ProcessChunks both come through here. When the second call names the same block
// and size, the patch flags set after the pre-pass survive; a different block starts with fresh
// ones.
void PointAt(uint8_t* base, uint32_t size) {
    FileImage& f = GameFile();
    if (f.base != base || f.size != size) GameFile_Patches() = FilePatches{};  // another block: nothing patched yet
    f.base = base;
    f.size = size;
}

bool PrePassChunk(const ChunkView& c) {
    if (c.tag == ChunkTag("STRG")) return Strings_PrePass(c);
    if (IsHeaderTag(c.tag)) return Header_PrePass(c);
    if (c.tag == ChunkTag("CODE")) return Code_PrePass(c);
    if (c.tag == ChunkTag("VARI")) {
        Loader_Trace("VARI_Load()\n");
        VARI_Load(c);
        // The outcome of the variable chunk is judged by the load error, so an error left from
        // before would fail it too; Code_Load clears the error first.
        return !LoadError_Has();
    }
    return true;
}

// Reads a whole file into a new block with one spare byte at its end.
bool ReadWholeFile(const std::string& path, std::unique_ptr<uint8_t[]>& out, size_t& size) {
    // Opened at its end, so that the first tellg gives the file size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    std::streamoff end = in.tellg();
    // Offsets and sizes in the file image are 32 bits wide, so a larger file is refused rather
    // than cut.
    if (end < 0 || static_cast<uint64_t>(end) > UINT32_MAX) return false;
    size = static_cast<size_t>(end);
    out.reset(new uint8_t[size + 1]);  // no zero fill: the read overwrites it
    in.seekg(0);
    // A read that comes up short sets the stream's fail state and gives false. An empty file reads
    // successfully with size 0 and is turned down later by ReadContainer.
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out.get()), end));
}

bool FileExists(const std::string& path) {
    // The error_code form does not throw for a path that cannot be examined; it just gives false.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

// The one rule for every file start-up reads beside the game (options.ini,
// the debug symbols): a regular file whose real location, symbolic links
// followed, is still inside the game's own folder. A link that leads out of
// the folder is treated as no file at all.
bool FileBesideGame(const std::string& path, const std::string& gamePath) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    const fs::path real = fs::canonical(path, ec);
    if (ec) return false;
    fs::path folder = fs::path(gamePath).parent_path();
    // A bare file name has an empty parent path, which canonical could not resolve; the working
    // directory stands for it.
    if (folder.empty()) folder = ".";
    const fs::path realFolder = fs::canonical(folder, ec);
    if (ec) return false;
    // Both paths are canonical by now, so comparing them as text is enough. With the folder /g,
    // /g/options.ini becomes "options.ini" and is accepted, while /other/options.ini becomes
    // "../other/options.ini" and is refused. The result is empty when the two share no root.
    const fs::path rel = real.lexically_relative(realFolder);
    return !rel.empty() && *rel.begin() != ".." && rel.is_relative();
}

namespace {

// Stops a start-up that has no game: the caller ends the process (or, on a
// game change, the game).
bool NoGame(const std::string& name) {
    char text[1100];
    // The name is capped at 1024 characters; with the 23 characters before it and the terminator
    // that makes at most 1048, which fits the buffer.
    std::snprintf(text, sizeof text, "Unable to find game!!: %.1024s", name.c_str());
    if (auto show = Loader_Services().showErrorMessage)
        show(text);
    else
        Loader_DebugOutput("%s\n", text);
    if (g_Load.options.gameChange)
        if (auto end = Loader_Services().gameEnd) end();
    return false;
}

// The two words must match in exact case. Other text is read as a number, so "1" is true, and text
// without leading digits gives 0 and is false.
bool IniTrue(const char* v) {
    if (std::strcmp(v, "True") == 0) return true;
    if (std::strcmp(v, "False") == 0) return false;
    return std::atoi(v) != 0;
}

}  // namespace

LoaderOptions& Loader_Options() { return g_Load.options; }
const std::string& GameFile_Path() { return g_Load.gamePath; }
const std::string& GameFile_FirstPath() { return g_Load.firstPath; }
IniSettings& Ini_Settings() { return g_Load.ini; }
const DebugSymbols& Debug_Symbols() { return g_Load.debug; }

std::string OptionsIniPathFor(const std::string& path) {
    // A backslash is looked for only when the path has no forward slash. "/g/data.win" gives
    // "/g/options.ini"; a bare file name gives "", and DravikLoadGame then looks for no INI.
    size_t cut = path.rfind('/');
    if (cut == std::string::npos) cut = path.rfind('\\');
    if (cut == std::string::npos) return "";
    return path.substr(0, cut) + "/options.ini";
}

std::string DebugSymbolsPathFor(const std::string& path) {
    // Replaces what follows the last dot: "/g/data.win" gives "/g/data.kxdebug".
    size_t dot = path.rfind('.');
    if (dot == std::string::npos) return "";
    return path.substr(0, dot) + ".kxdebug";
}

bool GameFile_ReadFromPath(const std::string& path) {
    // Reads into a block of its own and hands it over only when complete, so a failed read does
    // not replace the block already held.
    std::unique_ptr<uint8_t[]> block;
    size_t size = 0;
    Loader_Trace("Reading File %s\n", path.c_str());
    if (!ReadWholeFile(path, block, size)) {
        Loader_Output("FAILED to load File %s\n", path.c_str());
        return false;
    }
    GameFile_AdoptBlock(std::move(block), size);
    Loader_Trace("Loaded File %s(%d)\n", path.c_str(), static_cast<int>(GameFile().size));
    return true;
}

bool DravikLoadGame() {
    const LoaderServices& svc = Loader_Services();
    std::string name = g_Load.options.gameFileName;
    Loader_Trace("DravikLoadGame: %s\n", name.c_str());
    std::string path;
    if (!name.empty()) {
        // A file of that name in the program directory wins. Otherwise the name is used as given,
        // unchecked: if it does not exist, the read further down fails and ends in NoGame.
        std::string bundled = std::string(svc.programDirectory ? svc.programDirectory() : "") + name;
        path = FileExists(bundled) ? bundled : name;
    } else {
        char chosen[2048] = {0};
        // The order of tests matters: a headless run never opens the dialog. The buffer starts
        // zeroed, so a dialog that reports success without writing a name also counts as no
        // choice.
        if (g_Load.options.headless || !svc.askForGameFile || !svc.askForGameFile(chosen, sizeof chosen) ||
            chosen[0] == 0)
            return NoGame(name);
        path = chosen;
    }
    Loader_Trace("DravikLoadGame() - %s\n", path.c_str());
    g_Load.gamePath = path;
    Loader_Trace("KXG Game launching. Game file: %s\n", path.c_str());

    std::string ini = OptionsIniPathFor(path);
    if (!ini.empty()) {
        Loader_Trace("Checking if INIFile exists at %s\n", ini.c_str());
        if (FileBesideGame(ini, path) && svc.iniLoad) {
            Loader_Trace("INIFile %s Exists, loading....\n", ini.c_str());
            // The handle is announced through iniLoaded before the options are looked up in it.
            // Each of these services may be absent, and a null handle leaves the settings as they
            // were.
            if (void* loaded = svc.iniLoad(ini.c_str())) {
                if (svc.iniLoaded) svc.iniLoaded(loaded);
                if (svc.iniLookup) Dravik_ReadIniOptions(svc.iniLookup, loaded);
            }
        }
    }

    std::string debugPath = DebugSymbolsPathFor(path);
    std::unique_ptr<uint8_t[]> debugBlock;
    size_t debugSize = 0;
    // Debug symbols are optional: a missing or unreadable file is passed over, and the result of
    // parsing is not looked at.
    if (!debugPath.empty() && FileBesideGame(debugPath, path) && ReadWholeFile(debugPath, debugBlock, debugSize))
        DebugFile_Load(std::vector<uint8_t>(debugBlock.get(), debugBlock.get() + debugSize));

    // When the file came from the dialog there is no configured name, so the message shows the
    // chosen path instead.
    if (!GameFile_ReadFromPath(path)) return NoGame(name.empty() ? path : name);
    const FileImage& f = GameFile();
    // Only traces. A file that starts otherwise is still kept here, and ReadContainer rejects it
    // in Code_Load.
    if (f.size >= 4 && (f.U32(0) == kTagFORM || f.U32(0) == kTagMROF)) Loader_Trace("IFF wad found\n");
    // Set only after a successful read, so a failed first attempt does not claim the place.
    if (g_Load.firstPath.empty()) g_Load.firstPath = path;
    return false;
}

bool Code_Load(uint8_t* base, uint32_t size) {
    PointAt(base, size);
    // Errors and tables of an earlier file have to go first, as both walks stop on any load error
    // they find.
    LoadError_Clear();
    CodeTables_Reset();
    Header_Reset();
    std::vector<ChunkView> chunks;
    if (!ReadContainer(GameFile(), chunks)) return false;
    // The code and variable chunks are read in the header's layout, so any
    // that come before the header wait for it.
    size_t header = chunks.size();
    // An index equal to the chunk count means no header was found. An empty header chunk does not
    // count, because the walk below skips it and would never release the chunks waiting for it.
    for (size_t i = 0; i < chunks.size() && header == chunks.size(); ++i)
        if (IsHeaderTag(chunks[i].tag) && chunks[i].length != 0) header = i;
    std::vector<ChunkView> waiting;
    for (size_t i = 0; i < chunks.size(); ++i) {
        const ChunkView& c = chunks[i];
        if (c.length == 0) continue;
        if (i < header && (c.tag == ChunkTag("CODE") || c.tag == ChunkTag("VARI"))) {
            waiting.push_back(c);
            continue;
        }
        if (!PrePassChunk(c)) return false;
        // With CODE, GEN8, VARI in the file, CODE is set aside, GEN8 is read, CODE follows at
        // once, and VARI is then read in its turn. Waiting chunks keep their file order.
        if (i == header)
            for (const ChunkView& w : waiting)
                if (!PrePassChunk(w)) return false;
    }
    // Reached only when no pre-pass step failed; an early return leaves the flag alone and the
    // service uncalled.
    GameFile_Patches().variables = true;
    if (auto ready = Loader_Services().codeTableReady) ready();
    return true;
}

bool LoadGameData() {
    Loader_Trace("LoadGameData()\n");
    return ProcessChunks(GameFile().base, GameFile().size);
}

bool ProcessChunks(uint8_t* base, uint32_t size) {
    const LoaderServices& svc = Loader_Services();
    Loader_Trace("initialise everything!\n");
    // The resets come before the checks on the block and the load error, so a failed load also
    // clears out the last game's resources.
    if (svc.resetOtherResources) svc.resetOtherResources();
    Script_Reset();
    TimeLine_Reset();
    Sprite_Clear();
    Background_Clear();
    Path_ClearTable();
    Object_Reset();
    Font_Init();
    Option_Init();
    if (svc.createGlobalObject) {
        // These counts come from the pre-pass. With 40 globals and 25 instance variables the
        // global object gets 40 slots.
        const VariableCounts& v = Variable_Counts();
        // An older file's VARI chunk gives no counts: its globals are
        // numbered in the shared name list, as its instance variables are.
        const int32_t slots = g_IsBytecode15 ? std::max(v.globals, v.instances) : Variable_InstanceNameCount();
        Script_SetGlobalScope(svc.createGlobalObject(slots, Header().objectModel));
    }
    if (!base) return false;
    if (LoadError_Has()) return false;  // the pre-pass already found the file malformed
    PointAt(base, size);
    std::vector<ChunkView> chunks;
    if (!ReadContainer(GameFile(), chunks)) return false;
    bool result = true;
    for (const ChunkView& c : chunks) {
        Loader_Trace("Process Chunk: %s   %d\n", ChunkTagText(c.tag).c_str(), static_cast<int>(c.length));
        if (c.length == 0) continue;
        ChunkReader reader = FindReader(c.tag);
        // An unknown tag spoils only the result; the walk goes on, so later chunks still load. A
        // load error ends it at once.
        if (!reader) {
            Loader_DebugOutput("unknown Chunk %s:%d\n", ChunkTagText(c.tag).c_str(), static_cast<int>(c.tag));
            result = false;
            continue;
        }
        // The reader's own return value is ignored: a reader that wants to stop the load must set
        // the load error.
        reader(c);
        if (LoadError_Has()) return false;  // a malformed chunk: nothing after it can be trusted
    }
    GameFile_Patches().functions = true;
    GameFile_Patches().remapped = true;
    if (Header().objectModel && svc.createResourceObject) svc.createResourceObject();
    return result;
}

bool DebugFile_Load(std::vector<uint8_t> block) {
    // The old symbols go first, so a file that is turned down leaves none rather than those loaded
    // before.
    g_Load.debug = DebugSymbols{};
    FileImage f{block.data(), static_cast<uint32_t>(std::min<size_t>(block.size(), UINT32_MAX))};
    if (f.size < 8 || f.U32(0) != kTagFORM || f.U32(4) != f.size - 8) {
        Loader_DebugOutput("Debug symbols file is not a valid container; ignored\n");
        return true;
    }
    DebugSymbols d;
    for (uint32_t at = 8; at + 8 <= f.size;) {
        uint32_t tag = f.U32(at), len = f.U32(at + 4), payload = at + 8;
        // A chunk that runs past the end stops the walk without an error, and the tables found
        // before it are kept.
        if (len > f.size - payload) break;
        if (len >= 4) {
            uint32_t count = f.U32(payload);
            // Number of whole four-byte entries after the count word. A payload of 20 bytes has
            // room for 4, so a count of 10 is cut to 4 for the line and source tables.
            uint32_t room = (len - 4) / 4;
            if (tag == ChunkTag("DBGI")) {
                d.lineTable = payload + 4;
                d.lineCount = std::min(count, room);
            } else if (tag == ChunkTag("SCPT")) {
                d.sourceTable = payload + 4;
                d.sourceCount = std::min(count, room);
            } else if (tag == ChunkTag("INST")) {
                d.instRecords = payload + 4;
                d.instCount = count;
            }
        }
        at = payload + len;
    }
    // The tables are offsets rather than pointers, so they stay valid as the block moves into its
    // final place.
    d.block = std::move(block);
    g_Load.debug = std::move(d);
    return true;
}

namespace {

// The u32 at entry i of a per-entry table of the debug-symbols block, when
// it names a place with at least four bytes in the block.
bool DebugTableEntry(uint32_t table, uint32_t count, int i, FileImage& f, uint32_t* at) {
    const DebugSymbols& d = g_Load.debug;
    f = FileImage{const_cast<uint8_t*>(d.block.data()), static_cast<uint32_t>(d.block.size())};
    // The sign is tested before the cast, which would turn a negative index into a huge one. The
    // counts were cut to the payload, so an accepted entry lies inside the block; without symbols
    // they are 0 and each lookup fails here.
    if (i < 0 || static_cast<uint32_t>(i) >= count) return false;
    *at = f.U32(table + 4 * static_cast<uint32_t>(i));
    return f.Fits(*at, 4);
}

}  // namespace

bool DebugSymbols_Lines(int i, const uint32_t** words, uint32_t* count) {
    const DebugSymbols& d = g_Load.debug;
    FileImage f;
    uint32_t at;
    if (!DebugTableEntry(d.lineTable, d.lineCount, i, f, &at)) return false;
    uint32_t n = f.U32(at);
    // Computed in 64 bits because a count of 0x40000000 times 4 would wrap to 0 in 32. The words
    // are handed out in place as u32, so they must start on a multiple of 4: a record at 12
    // passes, one at 10 does not.
    if (!f.Fits(uint64_t(at) + 4, uint64_t(n) * 4) || ((at + 4) & 3) != 0) return false;
    *words = reinterpret_cast<const uint32_t*>(d.block.data() + at + 4);
    *count = n;
    return true;
}

// Follows two offsets: the table entry leads to a record, whose first word leads to the text. The
// result points into the symbols block and ends with it, at the next DebugFile_Load or
// GameData_FreeTables.
const char* DebugSymbols_Source(int i) {
    const DebugSymbols& d = g_Load.debug;
    FileImage f;
    uint32_t at;
    if (!DebugTableEntry(d.sourceTable, d.sourceCount, i, f, &at)) return nullptr;
    uint32_t text = f.U32(at);
    // Offset 0 stands for no text. A terminator must be found before the block ends, or a caller
    // reading the string would run past it.
    if (text == 0 || text >= f.size || !std::memchr(f.base + text, 0, f.size - text)) return nullptr;
    return reinterpret_cast<const char*>(f.base + text);
}

void Dravik_ReadWindowsIniOptions(IniLookup lookup, void* ini) {
    // A value already set in the loader options wins over the INI, and a missing key leaves the
    // setting unchanged.
    if (!g_Load.options.multiVBSet)
        if (const char* v = lookup(ini, "Windows", "VertexBufferMethod")) g_Load.ini.vertexBufferMethod = std::atoi(v);
    if (!g_Load.options.manualVSyncSet)
        if (const char* v = lookup(ini, "Windows", "AlternateSyncMethod")) g_Load.ini.alternateSync = std::atoi(v) != 0;
    // Negative numbers become 0, so the default of -1 remains only when the key is absent or
    // overridden.
    if (!g_Load.options.sleepMarginSet)
        if (const char* v = lookup(ini, "Windows", "SleepMargin")) g_Load.ini.sleepMargin = std::max(0, std::atoi(v));
}

void Dravik_ReadIniOptions(IniLookup lookup, void* ini) {
    Dravik_ReadWindowsIniOptions(lookup, ini);
    if (const char* v = lookup(ini, "DEFAULT", "OrientLandscape")) g_Load.ini.orientLandscape = IniTrue(v);
    if (const char* v = lookup(ini, "DEFAULT", "OrientLandscapeFlipped"))
        g_Load.ini.orientLandscapeFlipped = IniTrue(v);
    if (const char* v = lookup(ini, "DEFAULT", "OrientPortrait")) g_Load.ini.orientPortrait = IniTrue(v);
    if (const char* v = lookup(ini, "DEFAULT", "OrientPortraitFlipped")) g_Load.ini.orientPortraitFlipped = IniTrue(v);
    if (const char* v = lookup(ini, "DEFAULT", "Debug")) g_Load.ini.debug = std::atoi(v) != 0;
    if (const char* v = lookup(ini, "DEFAULT", "Trace")) g_Load.ini.trace = std::atoi(v) != 0;
    if (const char* v = lookup(ini, "DEFAULT", "NewDebugger")) g_Load.ini.newDebugger = std::atoi(v) != 0;
    // "devbox:6510" gives host "devbox" and port 6510, and turns the new debugger on even if
    // NewDebugger, read just before, said 0. Without a colon only the host changes.
    if (const char* v = lookup(ini, "DEFAULT", "debugIP")) {
        std::string host = v;
        size_t colon = host.find(':');
        if (colon != std::string::npos) {
            // The port has to be read before the host is cut at the colon.
            g_Load.ini.debugPort = std::atoi(host.c_str() + colon + 1);
            host.resize(colon);
            g_Load.ini.newDebugger = true;
        }
        g_Load.ini.debugHost = host;
        Loader_DebugOutput("debugIP=%s Port=%d\n", g_Load.ini.debugHost.c_str(), g_Load.ini.debugPort);
    }
}

void GameData_FreeTables() {
    TimeLine_FreeAll();
    Font_FreeAll();
    Sprite_Clear();
    Skeleton_ResetDrawState();
    Draw_ResetShapeState();
    Background_Clear();
    Path_ClearTable();
    // A game without extension packages finds none of the last game's.
    Extension_Clear();
    Option_Reset();
    GameFile_Free();
    // Also puts the loader options back to their defaults, so the game file name must be set again
    // before another DravikLoadGame, or it falls back to asking for a file.
    g_Load.Reset();
    CodeTables_Reset();
}
