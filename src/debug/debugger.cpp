#include "debug/debugger.h"
#include "debug/debug_internal.h"

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/threads.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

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

}  // namespace

void Debug_AddEvent(int kind, const char* format, ...) {
    if (g_Events.size() >= static_cast<size_t>(kDebugEventQueueMax)) {
        g_Overflow = true;
        return;
    }
    char text[kDebugEventTextMax];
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

void Debug_WriteEvents(DebugWriter& out) {
    out.U16(static_cast<uint16_t>(g_Events.size()));
    for (const DebugEvent& e : g_Events) {
        out.U16(static_cast<uint16_t>(e.kind));
        out.String(e.text.c_str());
    }
    Debug_ClearEvents();
}

void Debug_WriteLog(DebugWriter& out) { out.String(Debug_TakeLog().c_str()); }

void Debug_WritePendingError(DebugWriter& out) { out.String(""); }

void DebuggerCreateIPSocket() {}
