// Debugging and profiling: the start of the subsystem. The debugger's
// protocol, the profiler's tables and the overlay's drawing come with their
// own work; what is here is what the start-up, the consoles, the built-ins
// and the shut-down already call: the event queue and log buffer that go to
// a connected debugger, the debug server's listening socket, and the
// profiler and overlay entry points.
//
// Main thread only, except Debug_AppendLog (any thread, under its lock).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A text event for the connected debugger (kind 1: a user message).
// printf-style: callers hand a script's text over as the argument of "%s".
inline constexpr int kDebugEventTextMax = 512;
inline constexpr int kDebugEventQueueMax = 4096;
void Debug_AddEvent(int kind, const char* format, ...) __attribute__((format(printf, 2, 3)));
struct DebugEvent {
    int kind;
    std::string text;
};
// The events queued for the next frame's debug data, and the overflow flag.
const std::vector<DebugEvent>& Debug_PendingEvents();
bool Debug_EventsOverflowed();
void Debug_ClearEvents();

// The debugger's log buffer (32,768 bytes; a text that would fill it is
// dropped).
inline constexpr int kDebugLogSize = 32768;
void Debug_AppendLog(const char* text);
std::string Debug_TakeLog();

// Non-null while the debug server has a client.
extern void* Debug_Connection;
bool Debug_IsConnected();

// Nothing to set up on this platform.
void Debug_InitRemoteInterface();
// The debugger pump of the main loop.
void Debug_Update();
// Creates the debugger's UDP ping socket.
void DebuggerCreateIPSocket();

// The debug-server holder: Create opens the TCP server on the port (default
// 6502), trying up to 5 following ports; false when none could be opened.
class DbgServer {
  public:
    explicit DbgServer(bool flag);
    ~DbgServer();
    DbgServer(const DbgServer&) = delete;
    DbgServer& operator=(const DbgServer&) = delete;
    bool Create(int port = 6502);
    int Port() const { return port_; }

  private:
    bool flag_;
    int socket_ = -1;
    int port_ = -1;
};

// Profiler: off unless the run asks for a profile dump.
extern bool Profiler_IsOn;
void Profiler_Begin(int kind, int id);
void Profiler_End();
void Profiler_SetSuspended(bool suspended);
// Set up at the run start with the profile dump file and count.
void Profiler_Setup(const char* dumpFile, int32_t dumpCount);
void Profiler_DumpOnExit();
void Profiler_Free();

// Debug overlay: the flags word selects what it draws (value 2: frame-rate
// bars, bit 0x10: audio display). The frame time gives fps_real.
void DebugOverlay_Draw();
void DebugOverlay_FrameStart();
void DebugOverlay_FrameEnd();
int64_t DebugOverlay_FrameTime();
// Logs the minimum, maximum and average frame rates.
void DebugOverlay_PrintFPSStats();
