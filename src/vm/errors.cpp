#include "vm/errors.h"
#include "platform/format_checks.h"
#include "vm/breakpoints.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/window_system.h"
#include "values/value.h"
#include "vm/call_stack.h"
#include "vm/vm.h"

namespace vmerrors_detail {
ErrorState g_state;
}  // namespace vmerrors_detail

using vmerrors_detail::g_state;

namespace {

// The next-room code that ends the game after a fatal error.
constexpr int kNextRoomAfterFatalError = -400;

CurrentEventRecord g_event;
ErrorHooks g_errorsHooks;

const char* OrUndefined(const char* text) { return text ? text : "<undefined>"; }

void WriteOutput(const std::string& line) {
    if (g_errorsHooks.writeOutput)
        g_errorsHooks.writeOutput(line.c_str());
    else
        OutputConsole().Output("%s", line.c_str());
}

DRAVIK_PRINTF_FORMAT(1, 0) std::string Format(const char* format, va_list args) {
    char buffer[1024];
    std::vsnprintf(buffer, sizeof buffer, format, args);  // longer messages are cut
    return buffer;
}

// After a report that ends the game: stop every running context so that the
// interpreter loops unwind (the process normally exits before this matters;
// it matters when the exit hook returns, as in tests).
void StopCode(VMExecContext* ctx) {
    ctx->pc = ctx->CodeLength();
    ctx->nextIndex = ctx->Offsets() ? ctx->Offsets()[ctx->CodeLength() / 4] : 0;
    ctx->frameCount = 0;
    ctx->stopped = true;
}

void StopRunningCode() {
    for (VMExecContext* ctx = g_CurrentContext; ctx; ctx = ctx->outer) StopCode(ctx);
}

void EndAfterReport(int exitCode) {
    if (g_state.launchedAsChild && g_errorsHooks.gameEnd) {
        g_errorsHooks.gameEnd();
        StopRunningCode();
        return;
    }
    if (g_errorsHooks.exitProcess) {
        g_errorsHooks.exitProcess(exitCode);
        StopRunningCode();
        return;
    }
    // The report comes from the middle of a frame, with the interpreter and
    // the worker threads still running: the process ends at once, with its
    // output written out, and without running the destructors of global
    // state that running code still uses.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

// Not an event type: selects the plain header for an error outside events.
constexpr int kNoEventHeader = -1000;

std::string Header(const char* prefix, int action, const char* message) {
    char buffer[32768];
    // Type -1 is also the record between events (no event runs): only the
    // shader compiler's report, which names its shader, selects the shader
    // header; anything else reported there gets the plain form.
    const int type = g_event.eventType == -1 && g_event.shaderName == nullptr ? kNoEventHeader : g_event.eventType;
    switch (type) {
        case -2:
            std::snprintf(buffer, sizeof buffer, "%sFATAL ERROR in Room Creation Code for room %s\n\n\n%s\n", prefix,
                          OrUndefined(g_errorsHooks.roomName ? g_errorsHooks.roomName(g_event.roomIndex) : nullptr),
                          message);
            break;
        case -1:
            std::snprintf(buffer, sizeof buffer, "%s%s\n\n\n%s\n",
                          g_event.fragmentShader ? "FATAL ERROR in Fragment Shader compilation\n\nShaderName: "
                                                 : "FATAL ERROR in Vertex Shader compilation\n\nShaderName: ",
                          OrUndefined(g_event.shaderName), message);
            break;
        case 100000:
            std::snprintf(
                buffer, sizeof buffer, "%sERROR in\naction number %d\nat time step%d\nof time line %s:\n\n\n%s", prefix,
                action, g_event.eventSubtype,
                OrUndefined(g_errorsHooks.timeLineName ? g_errorsHooks.timeLineName(g_event.objectIndex) : nullptr),
                message);
            break;
        default:
            std::snprintf(
                buffer, sizeof buffer, "%sERROR in\naction number %d\nof %s\nfor object %s:\n\n\n%s", prefix, action,
                OrUndefined(g_errorsHooks.eventName ? g_errorsHooks.eventName(g_event.eventType, g_event.eventSubtype)
                                                    : nullptr),
                OrUndefined(g_errorsHooks.objectName ? g_errorsHooks.objectName(g_event.objectIndex) : nullptr),
                message);
            break;
    }
    return buffer;
}

}  // namespace

CurrentEventRecord& Error_CurrentEvent() { return g_event; }
ErrorHooks& Error_Hooks() { return g_errorsHooks; }

void VM_ReportError(VMExecContext* ctx, const char* format, ...) {
    g_state.instructionError = true;
    if (g_state.quietMode) {
        if (ctx) StopCode(ctx);
        return;
    }
    va_list args;
    va_start(args, format);
    Error_ReportRuntime(Format(format, args).c_str(), true);
    va_end(args);
    EndAfterReport(-1);
}

void Error_Fatal(const char* format, ...) {
    if (g_state.quietMode) {
        g_state.instructionError = true;
        return;
    }
    va_list args;
    va_start(args, format);
    Error_ReportRuntime(Format(format, args).c_str(), true);
    va_end(args);
    EndAfterReport(1);
}

void Error_ReportRuntime(const char* message, bool fatal) {
    if (message == nullptr) message = "";
    g_state.exitCode = 1;
    if (g_errorsHooks.setExitCode) g_errorsHooks.setExitCode(1);
    const char* prefix = fatal ? "FATAL " : "";
    int action = g_event.actionIndex + 1;

    VMExecContext* ctx = g_CurrentContext;
    std::string stack = CallStack_ErrorText(ctx, &action);

    std::string full(92, '#');
    full += "\n";
    full += Header(prefix, action, message);
    full += "\n";
    if (ctx) {
        CallStackPlace place = CallStack_PlaceOf(ctx->Name(), ctx->LineTable(), ctx->SourceText(), ctx->currentPc);
        char line[16384];
        if (ctx->LineTable())
            std::snprintf(line, sizeof line, " at %s (line %d) - %s\n", place.file.c_str(), place.line,
                          place.sourceLine.c_str());
        else
            std::snprintf(line, sizeof line, "at %s\n", OrUndefined(ctx->Name()));
        full += line;
    }
    full += std::string(92, '#');
    full += "\n";
    full += stack;
    if (!g_state.aborting) Error_Show(full.c_str(), fatal);
}

std::string Error_DialogText(const char* text) {
    std::string out = "\r\n" + std::string(43, '_') + "\r\n";
    if (text == nullptr) return out;
    std::string line;
    for (const char* p = text; *p; ++p) {
        char c = *p;
        if (c == '\r' || c == '\n') {
            out += line;
            out += "\r\n";
            line.clear();
            // CR LF (or LF CR) is one break.
            if ((p[1] == '\r' || p[1] == '\n') && p[1] != c) ++p;
        } else if (c == '\t') {
            line.append(7, ' ');
        } else {
            line += c;
        }
    }
    out += line;
    return out;
}

namespace {

// The error dialog: "Abort", "Ignore" (when allowed) and "Copy" (puts the
// text on the clipboard and shows the box again). Without a display no box
// is shown and the default answers: "Ignore" where allowed, else "Abort".
bool ShowDialogDefault(const char* text, bool allowIgnore) {
    const std::string body = Error_DialogText(text);
    for (;;) {
        switch (ErrorBox_Show(body.c_str(), allowIgnore)) {
            case ErrorBoxChoice::Copy:
                Clipboard_SetText(text ? text : "");
                continue;
            case ErrorBoxChoice::Abort:
                return true;
            case ErrorBoxChoice::Ignore:
                return false;
            case ErrorBoxChoice::None:
                return !allowIgnore;
        }
    }
}

}  // namespace

void Error_Show(const char* text, bool fatal) {
    if (g_state.aborting) return;
    if (text == nullptr) text = "";
    bool abort = fatal || (g_errorsHooks.abortOnEveryError && g_errorsHooks.abortOnEveryError());
    const BreakpointHooks& debugger = Breakpoint_Hooks();
    if (debugger.takeRuntimeError && debugger.takeRuntimeError(Error_DialogText(text).c_str())) {
        // The debugger answers "continue": an error that ends the game
        // anyway (fatal, or every error under the abort option) still does.
    } else if (!g_state.headless) {
        if (g_errorsHooks.prepareForDialog) g_errorsHooks.prepareForDialog();
        if (g_state.showErrors) {
            auto dialog = g_errorsHooks.showDialog ? g_errorsHooks.showDialog : ShowDialogDefault;
            if (abort)
                dialog(text, false);
            else
                abort = dialog(text, true);
        }
    }
    if (g_errorsHooks.ioClear) g_errorsHooks.ioClear();
    g_state.lastError = text;
    if (!g_state.quietMode) WriteOutput(std::string("ERROR!!! :: ") + text + "\n");
    g_state.errorOccurred = true;
    if (abort) {
        g_state.aborting = true;
        if (g_errorsHooks.setNextRoom) g_errorsHooks.setNextRoom(kNextRoomAfterFatalError);
        if (g_errorsHooks.postQuit) g_errorsHooks.postQuit();
    }
}

std::string VM_GetCallStackText() { return CallStack_PlainText(g_CurrentContext); }

void F_DebugGetCallstack(KXValue* result, CInstance*, CInstance*, int, KXValue*) {
    std::vector<CallStackEntry> entries;
    // The walk stops before a context once 50 entries are written.
    int written = 0;
    for (VMExecContext* ctx = g_CurrentContext; ctx && written < 50; ctx = ctx->outer) {
        VMExecContext* outer = ctx->outer;
        ctx->outer = nullptr;  // this context alone
        std::vector<CallStackEntry> mine = CallStack_Entries(ctx);
        ctx->outer = outer;
        for (CallStackEntry& e : mine) entries.push_back(std::move(e));
        written = static_cast<int>(entries.size());
    }
    int count = 0;
    for (VMExecContext* ctx = g_CurrentContext; ctx; ctx = ctx->outer) count += 1 + ctx->frameCount;
    KXValue_Release(result);
    KXValue_SetUnset(result);
    // One row of n + 1 elements, all real 0, then the entries as strings.
    KXValue zero;
    KXValue_SetReal(&zero, 0.0);
    KXValue_Assign(result, &zero, count);
    for (size_t i = 0; i < entries.size() && static_cast<int>(i) < count; ++i) {
        std::string text = entries[i].name;
        if (entries[i].line >= 0) text += ":" + std::to_string(entries[i].line);  // name alone without a line table
        KXValue s;
        KXValue_SetUnset(&s);
        KXValue_MakeString(&s, text.c_str());
        KXValue_Assign(result, &s, static_cast<int32_t>(i));
        KXValue_Release(&s);
    }
}
