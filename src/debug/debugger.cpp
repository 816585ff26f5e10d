#include "debug/debugger.h"

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/threads.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstdarg>
#include <cstdio>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

void* Debug_Connection = nullptr;
bool Profiler_IsOn = false;

namespace {

std::vector<DebugEvent> g_Events;
bool g_Overflow = false;

Mutex& LogMutex() {
    static Mutex m("DebugLogMutex");
    return m;
}
std::string g_Log;

struct FrameStats {
    int64_t start = 0;
    int64_t last = 0;
    int64_t frames = 0;
    double sum = 0, min = 0, max = 0;
} g_Frames;

std::string g_ProfileFile;
int32_t g_ProfileCount = 0;
int g_ProfileDepth = 0;

}  // namespace

void Debug_AddEvent(int kind, const char* format, ...) {
    if (g_Events.size() >= static_cast<size_t>(kDebugEventQueueMax)) {
        g_Overflow = true;
        return;
    }
    char text[kDebugEventTextMax + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    g_Events.push_back({kind, text});
}

const std::vector<DebugEvent>& Debug_PendingEvents() { return g_Events; }
bool Debug_EventsOverflowed() { return g_Overflow; }

void Debug_ClearEvents() {
    g_Events.clear();
    g_Overflow = false;
}

void Debug_AppendLog(const char* text) {
    if (!text) return;
    MutexGuard guard(LogMutex());
    if (g_Log.empty()) g_Log.reserve(kDebugLogSize);
    if (g_Log.size() + std::char_traits<char>::length(text) >= static_cast<size_t>(kDebugLogSize - 1)) return;
    g_Log += text;
}

std::string Debug_TakeLog() {
    MutexGuard guard(LogMutex());
    std::string out;
    out.swap(g_Log);
    return out;
}

bool Debug_IsConnected() { return Debug_Connection != nullptr; }

void Debug_InitRemoteInterface() {}

void Debug_Update() {}

void DebuggerCreateIPSocket() {}

DbgServer::DbgServer(bool flag) : flag_(flag) {}

DbgServer::~DbgServer() {
    if (socket_ >= 0) ::close(socket_);
}

bool DbgServer::Create(int port) {
    for (int tries = 0; tries < 5; ++tries, ++port) {
        int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (s < 0) return false;
        int on = 1;
        ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        // The debugger runs on the developer's machine: only local clients.
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        if (::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(s, 1) == 0) {
            socket_ = s;
            port_ = port;
            return true;
        }
        ::close(s);
    }
    return false;
}

void Profiler_Begin(int, int) { ++g_ProfileDepth; }

void Profiler_End() {
    if (g_ProfileDepth > 0) --g_ProfileDepth;
}

void Profiler_SetSuspended(bool) {}

void Profiler_Setup(const char* dumpFile, int32_t dumpCount) {
    g_ProfileFile = dumpFile ? dumpFile : "";
    g_ProfileCount = dumpCount;
}

void Profiler_DumpOnExit() {}

void Profiler_Free() {
    Profiler_IsOn = false;
    g_ProfileDepth = 0;
    g_ProfileFile.clear();
    g_ProfileCount = 0;
}

void DebugOverlay_Draw() {}

void DebugOverlay_FrameStart() { g_Frames.start = Timing_Time(); }

void DebugOverlay_FrameEnd() {
    int64_t t = Timing_Time() - g_Frames.start;
    g_Frames.last = t;
    if (t <= 0) return;
    double fps = 1000000.0 / static_cast<double>(t);
    g_Frames.min = g_Frames.frames == 0 ? fps : std::min(g_Frames.min, fps);
    g_Frames.max = g_Frames.frames == 0 ? fps : std::max(g_Frames.max, fps);
    g_Frames.sum += fps;
    ++g_Frames.frames;
}

int64_t DebugOverlay_FrameTime() { return g_Frames.last; }

void DebugOverlay_PrintFPSStats() {
    if (g_Frames.frames == 0) return;
    DebugConsole().Output("FPS min %.1f max %.1f average %.1f over %lld frames\n", g_Frames.min, g_Frames.max,
                          g_Frames.sum / static_cast<double>(g_Frames.frames), static_cast<long long>(g_Frames.frames));
    g_Frames = FrameStats{};
}
