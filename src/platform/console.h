// Console objects: every log line of the engine goes through one of three
// consoles with a printf-style Output.
//
//   TraceConsole()   start-up steps and loader traces; silent until
//                    "-debugoutput" names a file, then it writes like the
//                    debug-output console.
//   DebugConsole()   the engine's general log (errors, warnings, traces);
//                    appends to the "-debugoutput" file.
//   OutputConsole()  debugger, networking and a few other messages; appends to
//                    the "-output" file.
//
// A writing console prints each line to standard output and flushes it at
// once, appends it to its log file (opened, appended and closed per line, so
// the file is complete at every moment, also after a crash), and copies it to
// the debugger's log while a debugger is connected.
//
// Thread rule: Output may be called from any thread. The consoles keep no
// state of their own besides their kind; the line buffer lives on the stack.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

#include "platform/format_checks.h"
#include "platform/host_table.h"
#include <vector>

// The console interface. Subclasses override OutputV; callers use Output.
struct tagIConsole {
    virtual ~tagIConsole() = default;
    // Reserved operation of the interface: no caller uses it, every console
    // answers true.
    virtual bool Reserved(int, int) { return true; }
    // One message, printf-style; the message normally ends with "\n".
    void Output(const char* format, ...) DRAVIK_PRINTF_FORMAT(2, 3);
    virtual void OutputV(const char* format, va_list args) DRAVIK_PRINTF_FORMAT(2, 0) = 0;
};

// Discards everything it is given.
struct DummyConsole final : tagIConsole {
    void OutputV(const char*, va_list) override {}
};

// Writes to standard output, its log file and the debugger's log.
struct TConsole final : tagIConsole {
    enum Kind : uint8_t { kOutputFile = 0, kDebugOutputFile = 1 };
    explicit TConsole(Kind k) : kind(k) {}
    void OutputV(const char* format, va_list args) override DRAVIK_PRINTF_FORMAT(2, 0);
    Kind kind;
};

tagIConsole& TraceConsole();
tagIConsole& DebugConsole();
tagIConsole& OutputConsole();

// Longest line a console writes to its file and the debugger log (the rest of
// a longer message is cut).
constexpr size_t kConsoleLineMax = 4095;

// Settings from the command line. A null or empty name switches the file off.
// Setting the debug output file also makes the trace console write.
void Console_SetOutputFile(const char* name);
void Console_SetDebugOutputFile(const char* name);
// The game's version-2 features flag (set when the general header is read):
// such games get CR LF / LF CR folded to LF on standard output.
void Console_SetVersion2Features(bool on);

// The debugger's log, installed at start-up: Debug_IsConnected and
// Debug_AppendLog. Without them no line goes to a debugger log.
// clang-format off
#define DRAVIK_CONSOLE_DEBUGGER_LOG_ENTRIES(ENTRY)     \
    ENTRY(Debug_IsConnected, bool (*)())               \
    ENTRY(Debug_AppendLog, void (*)(const char* text))
// clang-format on
struct ConsoleDebuggerLog {
    DRAVIK_CONSOLE_DEBUGGER_LOG_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "ConsoleDebuggerLog.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(ConsoleDebuggerLog, DRAVIK_CONSOLE_DEBUGGER_LOG_ENTRIES)
};
void Console_SetDebuggerLog(const ConsoleDebuggerLog& hooks);
ConsoleDebuggerLog Console_DebuggerLog();

// Shows a UTF-8 text in a message box titled with the window caption (see
// ShowErrorMessage_SetCaptionSource). Without a display the text goes to
// standard error. Returns when the box is closed.
void ShowErrorMessage(const char* text);
// The source of the current caption, installed at start-up; without one the
// caption is empty.
void ShowErrorMessage_SetCaptionSource(std::string (*caption)());
// Appends "ShowErrorMessage.captionSource" and "ShowErrorMessage.prepareHook"
// for each of the two hooks below that is not installed.
void ShowErrorMessage_ListEmptyHooks(std::vector<std::string>& out);
// Hook called before every message box or dialog (GR_PrepareForDialog).
void ShowErrorMessage_SetPrepareHook(void (*prepare)());
