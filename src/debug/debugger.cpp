/*
 * Holds events, log text and a runtime error until a reply to the debugger carries them off;
 * writing each one out also empties it. Appending to and taking the log happen under LogMutex,
 * while events and the pending error are used without it outside the reset.
 */
#include "debug/debugger.h"
#include "debug/debug_internal.h"

#include "platform/console.h"
#include "platform/threads.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

Mutex& LogMutex() {
    static Mutex m("DebugLogMutex");
    return m;
}

// What waits for the debugger: the events, the log (under its lock) and the
// error a paused run shows. Reset() (shut-down) leaves the state of process
// start, so a second run's debugger sees nothing of the first run.
struct DebuggerQueues {
    std::vector<DebugEvent> events;
    bool overflow = false;
    std::string log;
    std::string pendingError;

    void Reset() { *this = DebuggerQueues{}; }
};
DebuggerQueues g_Queues;

}  // namespace

void Debug_AddEvent(int kind, const char* format, ...) {
    // A full queue keeps its oldest events and drops new ones; the flag records the loss until the
    // events are cleared.
    if (g_Queues.events.size() >= static_cast<size_t>(kDebugEventQueueMax)) {
        g_Queues.overflow = true;
        return;
    }
    char text[kDebugEventTextMax];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    g_Queues.events.push_back({kind, text});
}

const std::vector<DebugEvent>& Debug_PendingEvents() { return g_Queues.events; }
bool Debug_EventsOverflowed() { return g_Queues.overflow; }

void Debug_ClearEvents() {
    g_Queues.events.clear();
    g_Queues.overflow = false;
}

void Debug_ResetQueues() {
    MutexGuard guard(LogMutex());
    g_Queues.Reset();
}

void Debug_AppendLog(const char* text) {
    if (!text) return;
    MutexGuard guard(LogMutex());
    if (g_Queues.log.empty()) g_Queues.log.reserve(kDebugLogSize);
    // A text that does not fit is dropped whole, never cut; a shorter one may still fit later.
    if (g_Queues.log.size() + std::char_traits<char>::length(text) >= static_cast<size_t>(kDebugLogSize - 1)) return;
    g_Queues.log += text;
}

std::string Debug_TakeLog() {
    MutexGuard guard(LogMutex());
    std::string out;
    // The swap also gives away the reserved buffer, which is why Debug_AppendLog reserves again
    // when the log is empty.
    out.swap(g_Queues.log);
    return out;
}

void Debug_WriteEvents(DebugWriter& out) {
    out.U16(static_cast<uint16_t>(g_Queues.events.size()));
    for (const DebugEvent& e : g_Queues.events) {
        out.U16(static_cast<uint16_t>(e.kind));
        out.String(e.text.c_str());
    }
    // This resets the overflow flag too, so Debug_EventsOverflowed must be asked before the events
    // are written.
    Debug_ClearEvents();
}

void Debug_WriteLog(DebugWriter& out) { out.String(Debug_TakeLog().c_str()); }

void Debug_WritePendingError(DebugWriter& out) {
    out.String(g_Queues.pendingError.c_str());
    g_Queues.pendingError.clear();
}

bool Debug_TakeRuntimeError(const char* dialogText) {
    if (!Debug_IsConnected()) return false;
    // Set before the wait so that a reply written during the pause can carry it; cleared
    // afterwards so that an error nobody fetched does not show up at a later pause.
    g_Queues.pendingError = dialogText ? dialogText : "";
    Debug_WaitWhilePaused();
    g_Queues.pendingError.clear();
    return true;
}
