#include "debug/debugger.h"
#include "debug/debug_internal.h"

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

void Debug_WriteEvents(DebugWriter& out) {
    out.U16(static_cast<uint16_t>(g_Events.size()));
    for (const DebugEvent& e : g_Events) {
        out.U16(static_cast<uint16_t>(e.kind));
        out.String(e.text.c_str());
    }
    Debug_ClearEvents();
}

void Debug_WriteLog(DebugWriter& out) { out.String(Debug_TakeLog().c_str()); }

namespace {
std::string g_PendingError;
}

void Debug_WritePendingError(DebugWriter& out) {
    out.String(g_PendingError.c_str());
    g_PendingError.clear();
}

bool Debug_TakeRuntimeError(const char* dialogText) {
    if (!Debug_IsConnected()) return false;
    g_PendingError = dialogText ? dialogText : "";
    Debug_WaitWhilePaused();
    g_PendingError.clear();
    return true;
}
