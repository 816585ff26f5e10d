/*
 * Decodes the header chunk of the game file into one process-wide state, which Header() and
 * Room_Order() hand out by reference. Header_PrePass takes names, flags, the function mask and
 * other version-dependent fields; Header_Load takes the counters, the room order and the frame
 * rate. Both publish some values to globals or optional loader services on the way. Bytes come
 * from GameFile(), so the file must be adopted first. A false return has recorded a load error and
 * can leave the state partly filled.
 */
#include "resources/game_header.h"

#include "platform/program_paths.h"

#include "resources/loader_options.h"
#include "resources/loader_services.h"
#include "object_runtime/js_runtime.h"
#include "values/object_base.h"
#include "values/variables.h"

namespace {

// The loaded file's header and its room order. Reset() (before a load)
// leaves the state of process start.
struct HeaderState {
    // The game name in here is a bare pointer into the file block, so it is valid only while that
    // block stays loaded.
    GameHeaderInfo header;
    std::vector<int> roomOrder;

    void Reset() { *this = HeaderState{}; }
};
HeaderState g_Loaded;

const uint32_t kTagGEN8 = ChunkTag("GEN8");

// Reads a u32 of the header payload, failing on a field past its end.
bool HeaderWord(const ChunkView& c, uint32_t at, uint32_t* out) {
    // The sum is made in 64 bits so a huge offset cannot wrap. With a 100-byte header, offset 96
    // passes and 97 fails. This checks the chunk's length only; the read after it relies on the
    // chunk lying inside the file.
    if (uint64_t(at) + 4 > c.length) {
        LoadError_Set(c.tag, "header of %u bytes ends before its field at offset %u", c.length, at);
        return false;
    }
    *out = GameFile().U32(c.offset + at);
    return true;
}

bool HeaderText(const ChunkView& c, uint32_t at, const char* what, const char** out) {
    uint32_t dummy;
    // The word itself is dropped; the call is the bounds check. ReadStringField checks against the
    // whole file only, so without this a short header would take its field from the bytes that
    // follow the chunk.
    if (!HeaderWord(c, at, &dummy)) return false;
    return ReadStringField(c.tag, c.offset + at, what, out);
}

// Room count position by bytecode version.
uint32_t RoomCountOffset(int version) {
    // The count moves back as fields are put in front of it: version 13 has one more word at 120,
    // giving 124, and version 14 another at 124, giving 128.
    if (version < 8) return 36;
    if (version <= 9) return 100;
    if (version == 10) return 104;
    if (version == 11) return 112;
    if (version == 12) return 120;
    if (version == 13) return 124;
    return 128;
}

bool ReadWindowFields(const ChunkView& c) {
    uint32_t w, h, flags;
    if (!HeaderWord(c, 60, &w) || !HeaderWord(c, 64, &h) || !HeaderWord(c, 68, &flags)) return false;
    g_Loaded.header.windowWidth = static_cast<int>(w);
    g_Loaded.header.windowHeight = static_cast<int>(h);
    // Cleared before the flags are stored, so infoFlags already reflects the option.
    if (Loader_Options().inAWindow) flags &= ~1u;
    g_Loaded.header.infoFlags = flags;
    g_Loaded.header.objectModel = (flags & (1u << 15)) != 0;
    // The global mirrors the header field and has to change with it; Header_Reset() clears both.
    g_IsObjectModel = g_Loaded.header.objectModel;
    return true;
}

}  // namespace

GameHeaderInfo& Header() { return g_Loaded.header; }

void Header_Reset() {
    g_Loaded.Reset();
    g_IsObjectModel = false;
    g_IsBytecode15 = true;
}

std::vector<int>& Room_Order() { return g_Loaded.roomOrder; }

bool Header_PrePass(const ChunkView& c) {
    Loader_Trace("Get Header Information\n");
    const FileImage& f = GameFile();
    if (c.length < 2) {
        LoadError_Set(c.tag, "header of %u bytes has no bytecode version", c.length);
        return false;
    }
    g_Loaded.header.debugByte = f.base[c.offset];
    g_Loaded.header.bytecodeVersion = f.base[c.offset + 1];
    const int version = g_Loaded.header.bytecodeVersion;
    // Older files name every user variable in one shared list (the
    // variable tables read it, and size objects by it).
    g_IsBytecode15 = version >= 15;

    const char* config = nullptr;
    const char* project = nullptr;
    uint32_t gameId, major = 0;
    if (!HeaderText(c, 4, "game name", &g_Loaded.header.gameName) || !HeaderText(c, 8, "configuration name", &config) ||
        !HeaderWord(c, 20, &gameId))
        return false;
    // Below version 8 the room order sits where the project name and the
    // major version are kept later.
    if (version >= 8 && (!HeaderText(c, 40, "project name", &project) || !HeaderWord(c, 44, &major))) return false;
    // The game's name is also its save folder: saves land in a folder of that
    // name under the user's data home.
    ProgramPaths_SetSaveFolderName(SaveFolder_SafeName(g_Loaded.header.gameName).c_str());
    // Keeps a missing name (reference 0, null) apart from an empty one, since configName is "" for
    // both.
    g_Loaded.header.hasConfigName = config != nullptr;
    g_Loaded.header.configName = config ? config : "";
    g_Loaded.header.projectName = project ? project : "";
    g_Loaded.header.gameId = static_cast<int>(gameId);
    g_Loaded.header.majorVersion = static_cast<int>(major);

    if (version >= 8) {
        if (!ReadWindowFields(c)) return false;
        g_Loaded.header.externalFunctionsOff = (g_Loaded.header.infoFlags & (1u << 12)) != 0;
    }
    // Comes after the flag test so the option wins, and outside the version check so it also
    // covers headers below version 8.
    if (Loader_Options().gameChange) g_Loaded.header.externalFunctionsOff = true;

    if (version >= 10) {
        const char* display = nullptr;
        if (!HeaderText(c, 100, "display name", &display)) return false;
        if (display) g_Loaded.header.displayName = display;
    }
    if (version < 12) {
        // Without a stored mask every bit counts as set.
        g_Loaded.header.functionMask = ~uint64_t(0);
    } else {
        uint32_t lo, hi;
        if (!HeaderWord(c, 112, &lo) || !HeaderWord(c, 116, &hi)) return false;
        // The low word comes first in the file: lo 1 and hi 2 give 0x200000001.
        g_Loaded.header.functionMask = uint64_t(hi) << 32 | lo;
    }
    uint32_t word;
    if (version >= 13) {
        if (!HeaderWord(c, 120, &word)) return false;
        g_Loaded.header.steamAppId = word;
    }
    if (version >= 14) {
        if (!HeaderWord(c, 124, &word)) return false;
        g_Loaded.header.debuggerPort = static_cast<int>(word);
    }
    g_Loaded.header.newCodeLayout = version >= 15;
    g_Loaded.header.dataVersion = 800;
    g_Loaded.header.version2 = g_Loaded.header.majorVersion > 1;

    Loader_Trace("InitPWLFunctions\n");
    if (auto init = Loader_Services().initPWLFunctions) init();
    return true;
}

// Names and the function mask are not read here; they keep what Header_PrePass stored.
bool Header_Load(const ChunkView& c) {
    const FileImage& f = GameFile();
    if (c.length < 2) {
        LoadError_Set(c.tag, "header of %u bytes has no bytecode version", c.length);
        return false;
    }
    g_Loaded.header.headerOffset = c.offset;
    g_Loaded.header.headerLength = c.length;
    g_Loaded.header.bytecodeVersion = f.base[c.offset + 1];
    g_Loaded.header.dataVersion = c.tag == kTagGEN8 ? 800 : 700;
    uint32_t gameId, lastInstance, lastTile, major = 0;
    // The major version is read only from version 8 on; below that it stays 0, which makes
    // version2 false.
    if (!HeaderWord(c, 20, &gameId) || !HeaderWord(c, 12, &lastInstance) || !HeaderWord(c, 16, &lastTile) ||
        (g_Loaded.header.bytecodeVersion >= 8 && !HeaderWord(c, 44, &major)))
        return false;
    g_Loaded.header.gameId = static_cast<int>(gameId);
    g_Loaded.header.lastInstanceId = static_cast<int>(lastInstance);
    g_Loaded.header.lastTileId = static_cast<int>(lastTile);
    g_Loaded.header.majorVersion = static_cast<int>(major);
    g_Loaded.header.version2 = g_Loaded.header.majorVersion > 1;
    if (auto set = Loader_Services().setRoomCounters) set(g_Loaded.header.lastInstanceId, g_Loaded.header.lastTileId);

    if (g_Loaded.header.bytecodeVersion >= 8 && !ReadWindowFields(c)) return false;
    // Must precede the frame rate, whose position depends on the number of rooms.
    if (!Room_LoadOrder(c)) return false;
    if (g_Loaded.header.objectModel) JS_InitGlobalObjects();

    // From version 14 the order starts at 132, after the count at 128. Three rooms put the rate at
    // 132 + 12 + 40 = 184, so the header needs 188 bytes.
    if (g_Loaded.header.bytecodeVersion >= 14 && g_Loaded.header.version2) {
        // Ten unused words follow the room order, then the frame rate.
        uint64_t at = 132 + 4 * uint64_t(g_Loaded.roomOrder.size()) + 40;
        if (at + 4 > c.length) {
            LoadError_Set(c.tag, "header of %u bytes ends before its frame rate", c.length);
            return false;
        }
        g_Loaded.header.frameRate = f.F32(c.offset + static_cast<uint32_t>(at));
        g_Loaded.header.frameRateD = g_Loaded.header.frameRate;
        g_Loaded.header.hasFrameRate = true;
        if (auto set = Loader_Services().frameTimerSetFPS) set(g_Loaded.header.frameRateD);
    }
    return true;
}

bool Room_LoadOrder(const ChunkView& c) {
    g_Loaded.roomOrder.clear();
    // Taken from the chunk, not the stored header. A payload under two bytes counts as version 0
    // and then fails the read at 36.
    const int version = c.length >= 2 ? GameFile().base[c.offset + 1] : 0;
    const uint32_t countAt = RoomCountOffset(version);
    uint32_t count;
    if (!HeaderWord(c, countAt, &count)) return false;
    // HeaderWord has shown that countAt + 4 fits, so the subtraction cannot wrap. Checking before
    // the resize keeps a corrupt count from causing a huge allocation.
    if (uint64_t(count) * 4 > c.length - (countAt + 4)) {
        LoadError_Set(c.tag, "room order of %u rooms does not fit the header", count);
        return false;
    }
    g_Loaded.roomOrder.resize(count);
    for (uint32_t i = 0; i < count; ++i) g_Loaded.roomOrder[i] = GameFile().I32(c.offset + countAt + 4 + 4 * i);
    return true;
}
