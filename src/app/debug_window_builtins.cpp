/*
 * Implements script built-ins that write debug messages, flip debugging switches and reach the
 * window, the clipboard, the process priority and the frame rate. DebugWindow_RegisterHandlers
 * puts the handlers into the miscellaneous family's host, through which scripts reach them. Most
 * handlers first set a result of 0 and return early when arguments are missing, so a bad call
 * still leaves a defined result. Switches live partly in the shared start-up settings, which the
 * command line also writes, and partly in globals. The game speed is not stored here but read back
 * from the frame timer.
 */
#include "app/debug_window_builtins.h"

#include "app/entry.h"
#include "audio/audio.h"
#include "debug/debugger.h"
#include "ds/buffer.h"
#include "ds/ds_tables.h"
#include "graphics/graphics.h"
#include "graphics/image/gif_capture.h"
#include "platform/console.h"
#include "platform/frame_timer.h"
#include "platform/memory_manager.h"
#include "platform/window.h"
#include "platform/window_system.h"
#include "resources/font.h"
#include "resources/game_header.h"
#include "resources/path.h"
#include "resources/room.h"
#include "resources/sprite.h"
#include "resources/timeline.h"
#include "values/getters.h"
#include "values/value.h"
#include "vm/builtins/misc_functions.h"
#include "vm/errors.h"
#include "vm/vm.h"
#include "world/motion_planning.h"
#include "world/run.h"

#include <sys/resource.h>

#include <cstring>
#include <string>

// The starting value must match the one DebugWindow_ForgetSwitches restores.
bool g_RequestMultithreadGC = true;

namespace {

// Text bytes per piece; the buffer in DebugMessage_Write has one more for the terminating zero.
constexpr size_t kPiece = 1023;

// Texts go to the debugger only from debug builds of version-2 games; the
// text is always data, never a format.
void HandToDebugger(const char* text) {
    if (Header().version2 && Header().debugByte == 0) Debug_AddEvent(1, "%s", text);
}

// Asks each subsystem for its count at the moment of the call and writes to the debug console, not
// to the output console that script messages use.
void ResourceCounts() {
    tagIConsole& out = DebugConsole();
    out.Output("Resource Counts\n");
    out.Output("DS Lists: %d\n", DSList_CountAlive());
    out.Output("DS Maps: %d\n", DSMap_CountAlive());
    out.Output("DS Queues: %d\n", DSQueue_CountAlive());
    out.Output("DS Grids: %d\n", DSGrid_CountAlive());
    out.Output("DS Priority: %d\n", DSPriority_CountAlive());
    out.Output("DS Stacks: %d\n", DSStack_CountAlive());
    out.Output("MP Grids: %d\n", MotionGrid_CountActive());
    out.Output("Instances: %d\n", Run_InstanceCount());
    out.Output("Sprites: %d\n", Sprite_CountForDebug());
    out.Output("Surfaces: %d\n", Surface_CountForDebug());
    out.Output("Paths: %d\n", Path_CountForDebug());
    out.Output("Buffers: %d\n", Buffer_CountAlive());
    out.Output("Fonts: %d\n", Font_CountForDebug());
    out.Output("Rooms: %d\n", Room_CountActive());
    out.Output("Timelines: %d\n", TimeLine_Count());
    out.Output("Audio Emitters: %d\n", Audio_CountForDebug());
    out.Output("Particle Systems: %d\n", ParticleSystem_CountForDebug());
    out.Output("Particle Types: %d\n", ParticleType_CountForDebug());
    out.Output("Particle Emitters: %d\n", ParticleEmitter_CountForDebug());
}

// Compares the first n characters only, so text after a command is ignored: with n of 9,
// "VMTraceOn now" matches. A text shorter than n fails at its terminating zero.
bool StartsWith(const char* text, const char* command, size_t n) { return std::strncmp(text, command, n) == 0; }

// Fills the value in as a raw pointer. A null pointer is stored the same way, so the script gets a
// pointer value either way.
void SetPointer(KXValue* result, void* pointer) {
    result->v64 = 0;
    result->ptr = pointer;
    result->flags = 0;
    result->kind = VALUE_PTR;
}

}  // namespace

// The text must be zero-terminated and length must be its strlen: the short path and the debugger
// go by the terminator, the long path by length. The debugger gets the text once and whole, not in
// pieces.
void DebugMessage_Write(const char* text, size_t length) {
    tagIConsole& out = OutputConsole();
    char piece[kPiece + 1];
    if (length <= kPiece + 1) {
        // Up to 1,024 bytes go out as one line.
        out.Output("%s\n", text);
    } else {
        // Subtracting 1 keeps the last piece between 1 and 1,023 bytes, so it fits the buffer and
        // is never empty. A length of 2,500 gives 2 whole pieces and a rest of 454; 2,046 gives 1
        // and a rest of 1,023.
        size_t whole = (length - 1) / kPiece;
        for (size_t i = 0; i < whole; ++i) {
            std::memcpy(piece, text + i * kPiece, kPiece);
            piece[kPiece] = 0;
            out.Output("%s", piece);
        }
        size_t rest = length - whole * kPiece;
        std::memcpy(piece, text + whole * kPiece, rest);
        piece[rest] = 0;
        out.Output("%s\n", piece);
    }
    HandToDebugger(text);
}

void F_ShowDebugMessage(KXValue* result, CInstance*, CInstance*, int argc, KXValue* args) {
    KXValue_SetReal(result, 0);
    if (argc < 1) return;
    const KXValue* v = &args[0];
    if (KXValue_Kind(v) == VALUE_STRING) {
        // A string is written straight from the value's own storage. A missing one becomes an
        // empty text, which still puts out a line break.
        const char* text = v->pRefString && v->pRefString->Get() ? v->pRefString->Get() : "";
        DebugMessage_Write(text, std::strlen(text));
        return;
    }
    char* position = nullptr;
    char* start = nullptr;
    int capacity = 0;
    // Other kinds are turned into text in a buffer that this function has to free, and only after
    // the write, since text points into it.
    KXValue_AppendText(&position, &start, &capacity, v);
    const char* text = start ? start : "";
    DebugMessage_Write(text, std::strlen(text));
    if (start) MemFree(start);
}

void F_ShowDebugOverlay(KXValue* result, CInstance*, CInstance*, int argc, KXValue* args) {
    KXValue_SetReal(result, 0);
    if (argc < 1) return;
    // A reference into the start-up settings. Only the bit that -debug also sets is changed, so
    // the 0x10 bit from -audiodebug survives.
    uint32_t& flags = Startup_Settings().debugOverlayFlags;
    if (KXGB(args, 0))
        flags |= 2u;
    else
        flags &= ~2u;
}

void F_DebugEvent(KXValue* result, CInstance*, CInstance*, int argc, KXValue* args) {
    KXValue_SetReal(result, 0);
    if (argc < 1) return;
    // The text is traced first, then tried against the commands, of which at most one runs.
    // Unknown texts are no error.
    const char* text = KXGS(args, 0);
    if (!text) return;
    TraceEvent("%s", text);
    if (StartsWith(text, "DumpMemory", 6))
        MemDumpTotal();
    else if (StartsWith(text, "VMTraceOn", 9))
        Startup_Settings().vmTrace = true;
    else if (StartsWith(text, "VMTraceOff", 10))
        Startup_Settings().vmTrace = false;
    else if (StartsWith(text, "VMBadRefsIgnore", 15))
        g_VMBadRefsIgnore = true;
    else if (StartsWith(text, "VMBadRefsCrash", 14))
        g_VMBadRefsIgnore = false;
    else if (StartsWith(text, "MultithreadGCOn", 15))
        g_RequestMultithreadGC = true;
    else if (StartsWith(text, "MultithreadGCOff", 15))
        g_RequestMultithreadGC = false;
    else if (StartsWith(text, "ResourceCounts", 14))
        ResourceCounts();
    // Reached for commands and unknown texts alike, after the command has taken effect.
    HandToDebugger(text);
}

void F_WindowHandle(KXValue* result, CInstance*, CInstance*, int, KXValue*) {
    SetPointer(result, Window_State().handle);
}

void F_WindowDevice(KXValue* result, CInstance*, CInstance*, int, KXValue*) { SetPointer(result, GR_D3D_Device); }

void F_ClipboardHasText(KXValue* result, CInstance*, CInstance*, int, KXValue*) {
    KXValue_SetReal(result, Clipboard_HasText() ? 1.0 : 0.0);
}

void F_ClipboardGetText(KXValue* result, CInstance*, CInstance*, int, KXValue*) {
    KXValue_SetString(result, Clipboard_GetText().c_str());
}

void F_ClipboardSetText(KXValue* result, CInstance*, CInstance*, int argc, KXValue* args) {
    KXValue_SetReal(result, 0);
    if (argc < 1) return;
    const char* text = KXGS(args, 0);
    if (text) Clipboard_SetText(text);
}

void F_SetApplicationTitle(KXValue* result, CInstance*, CInstance*, int argc, KXValue* args) {
    KXValue_SetReal(result, 0);
    if (argc < 1) return;
    const char* text = KXGS(args, 0);
    // Without a window the title is dropped here, not kept for a later one.
    if (text && Window_State().handle) Window_ApplyCaption(text, true);
}

// Values outside -3 to 3 are treated like 0 and select normal priority. The thread priority
// follows the value except at the ends, where 3 becomes 15 and -3 becomes -15.
ProgramPriority ProgramPriority_For(int32_t value) {
    switch (value) {
        case -3:
            return {64, -15};
        case -2:
            return {32, -2};
        case -1:
            return {32, -1};
        case 1:
            return {32, 1};
        case 2:
            return {128, 2};
        case 3:
            return {256, 15};
        default:
            return {32, 0};
    }
}

// Leaves vmTrace alone, although debug_event can turn it too: that one belongs to the start-up
// settings, which Startup_ResetAll restores.
void DebugWindow_ForgetSwitches() {
    g_VMBadRefsIgnore = false;
    g_RequestMultithreadGC = true;
}

void F_SetProgramPriority(KXValue* result, CInstance*, CInstance*, int argc, KXValue* args) {
    KXValue_SetReal(result, 0);
    if (argc < 1) return;
    ProgramPriority p = ProgramPriority_For(KXGI32(args, 0));
    // The nearest equivalents here: the process's nice value for the class
    // (raising it may be refused without privileges, which changes nothing)
    // and the window system's priority for the main thread.
    int nice = p.priorityClass == 64 ? 19 : p.priorityClass == 128 ? -5 : p.priorityClass == 256 ? -10 : 0;
    // The 0 stands for the caller itself. Values -2, -1 and 1 all share class 32 and so nice 0;
    // they differ only in the thread priority set next.
    setpriority(PRIO_PROCESS, 0, nice);
    Thread_SetMainPriority(p.threadPriority);
}

void GameSpeed_SetFixedRate(double framesPerSecond) { GameFrameTimer().SetFPS(framesPerSecond); }

// Read from the timer itself: the header's rate and room_speed set it too.
double GameSpeed_FixedRate() {
    const double rate = GameFrameTimer().FixedRate();
    // A rate of 0 or less means measured timing and is reported as a plain 0, so callers need a
    // single test.
    return rate > 0 ? rate : 0;
}

void F_GameSetSpeed(KXValue* result, CInstance*, CInstance*, int argc, KXValue* args) {
    KXValue_SetReal(result, 0);
    if (argc < 2) return;
    double value = KXGR(args, 0);
    int32_t type = KXGI32(args, 1);
    if (value < 0) {
        Error_Show("game_set_speed() - game time can't run backwards", false);
        return;
    }
    // Zero selects measured timing for either type, and handling it here keeps the division below
    // from seeing a zero.
    if (value == 0) {
        GameSpeed_SetFixedRate(0);
        return;
    }
    // Type 0 is frames per second, type 1 microseconds per frame: 20000 gives 1000000 / 20000 = 50
    // frames per second. Another type leaves the rate unchanged.
    if (type == 0)
        GameSpeed_SetFixedRate(value);
    else if (type == 1)
        GameSpeed_SetFixedRate(1000000.0 / value);
}

void F_GameGetSpeed(KXValue* result, CInstance*, CInstance*, int argc, KXValue* args) {
    KXValue_SetReal(result, 0);
    if (argc < 1) return;
    int32_t type = KXGI32(args, 0);
    double fps = GameSpeed_FixedRate();
    // With measured timing the result stays the 0 set above, and the division is not reached.
    if (!(fps > 0)) return;
    // Unlike the setter, every type other than 0 is answered in microseconds per frame: at 50
    // frames per second that is 20000.
    KXValue_SetReal(result, type == 0 ? fps : 1000000.0 / fps);
}

// Only fills function slots and calls no handler. A new built-in needs a slot in MiscBuiltinHost
// as well as a line here.
void DebugWindow_RegisterHandlers() {
    MiscBuiltinHost& host = MiscFunctions_Host();
    host.windowHandle = F_WindowHandle;
    host.windowDevice = F_WindowDevice;
    host.showDebugMessage = F_ShowDebugMessage;
    host.showDebugOverlay = F_ShowDebugOverlay;
    host.debugEvent = F_DebugEvent;
    host.setProgramPriority = F_SetProgramPriority;
    host.setApplicationTitle = F_SetApplicationTitle;
    host.clipboardHasText = F_ClipboardHasText;
    host.clipboardSetText = F_ClipboardSetText;
    host.clipboardGetText = F_ClipboardGetText;
    host.gameSetSpeed = F_GameSetSpeed;
    host.gameGetSpeed = F_GameGetSpeed;
    host.gifAddSurface = F_GifAddSurface;
    host.gifSave = F_GifSave;
    host.gifSaveBuffer = F_GifSaveBuffer;
    host.gifOpen = F_GifOpen;
}
