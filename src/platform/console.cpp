/*
 * Formats log messages and sends them to standard output, a log file and the debugger's log, and
 * shows error texts in a message box. Output packs its arguments and calls the virtual OutputV,
 * which either drops the message or formats and distributes it. All consoles share one settings
 * object, whose hooks and flag are atomics and whose file names are copied under a lock. Naming a
 * debug output file also switches the trace console from the silent object to the debug one.
 */
#include "platform/console.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

#include "platform/window_system.h"

namespace {

// Settings are written at start-up (command line, header) and read by every
// Output from any thread; the lock only guards the two names while copied.
struct ConsoleSettings {
    std::mutex lock;
    std::string outputFile;
    std::string debugOutputFile;
    std::atomic<bool> version2{false};
    // The hooks are null until installed, so each use loads the pointer once and tests that copy
    // before calling it.
    std::atomic<bool (*)()> isConnected{nullptr};
    std::atomic<void (*)(const char*)> appendLog{nullptr};
    std::atomic<std::string (*)()> caption{nullptr};
    std::atomic<void (*)()> prepareDialog{nullptr};
};

// Built on first use, so a console also works when called from another file's static initialiser.
ConsoleSettings& Settings() {
    static ConsoleSettings settings;
    return settings;
}

TConsole& DebugConsoleObject() {
    static TConsole console(TConsole::kDebugOutputFile);
    return console;
}

DummyConsole& SilentConsole() {
    static DummyConsole console;
    return console;
}

std::atomic<tagIConsole*>& TraceConsolePointer() {
    static std::atomic<tagIConsole*> pointer{&SilentConsole()};
    return pointer;
}

// One open/append/close per line: the log is complete at every moment and
// several runs append to the same file. O_APPEND makes the single write land
// at the end even when two processes share the file.
void AppendToFile(const std::string& name, const char* text, size_t length) {
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    // write may take only part of the text, so the loop goes on with the rest. An interrupted call
    // is repeated; after another error the remainder is dropped.
    while (length > 0) {
        ssize_t written = ::write(fd, text, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            break;
        }
        text += written;
        length -= static_cast<size_t>(written);
    }
    ::close(fd);
}

// Folds every CR LF and every LF CR pair into one LF.
std::string FoldLineEnds(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        // Reading p[1] is within bounds because p[0] is not the terminator. Pairs are taken from
        // the left: LF CR LF gives two LFs, one for the pair and one for the last character.
        if ((p[0] == '\r' && p[1] == '\n') || (p[0] == '\n' && p[1] == '\r')) {
            out.push_back('\n');
            ++p;
        } else {
            out.push_back(*p);
        }
    }
    return out;
}

}  // namespace

void tagIConsole::Output(const char* format, ...) {
    va_list args;
    va_start(args, format);
    OutputV(format, args);
    va_end(args);
}

void TConsole::OutputV(const char* format, va_list args) {
    if (format == nullptr) return;
    ConsoleSettings& settings = Settings();
    const bool version2 = settings.version2.load();

    // Older games print the whole message, uncut, before anything else.
    if (!version2) {
        va_list direct;
        // Formatting consumes a va_list, and args is needed again for the line buffer below, so
        // the direct print works on a copy.
        va_copy(direct, args);
        std::vfprintf(stdout, format, direct);
        va_end(direct);
    }

    char line[kConsoleLineMax + 1];
    // Cuts the message to kConsoleLineMax characters and always leaves room for the terminator.
    std::vsnprintf(line, sizeof line, format, args);

    auto isConnected = settings.isConnected.load();
    auto appendLog = settings.appendLog.load();
    if (isConnected && appendLog && isConnected()) appendLog(line);

    std::string fileName;
    {
        // Only the copy is made under the lock; the slower file access then runs without holding
        // up other threads.
        std::lock_guard<std::mutex> guard(settings.lock);
        fileName = kind == kDebugOutputFile ? settings.debugOutputFile : settings.outputFile;
    }
    if (!fileName.empty()) AppendToFile(fileName, line, std::strlen(line));

    // Folding affects standard output only: the file and the debugger's log have already received
    // the line with its own line ends. The text printed here is the cut one.
    if (version2) {
        std::string folded = FoldLineEnds(line);
        std::fwrite(folded.data(), 1, folded.size(), stdout);
    }
    std::fflush(stdout);
}

// The pointer is read on each call, so a reference kept from before Console_SetDebugOutputFile
// still leads to the earlier console.
tagIConsole& TraceConsole() { return *TraceConsolePointer().load(); }

tagIConsole& DebugConsole() { return DebugConsoleObject(); }

tagIConsole& OutputConsole() {
    static TConsole console(TConsole::kOutputFile);
    return console;
}

void Console_SetOutputFile(const char* name) {
    std::lock_guard<std::mutex> guard(Settings().lock);
    Settings().outputFile = name ? name : "";
}

void Console_SetDebugOutputFile(const char* name) {
    bool on = name != nullptr && *name != '\0';
    {
        // The name is stored before the trace pointer changes, so when the file is switched on, a
        // trace line that reaches the debug console finds its name set.
        std::lock_guard<std::mutex> guard(Settings().lock);
        Settings().debugOutputFile = on ? name : "";
    }
    // From now on every trace line is written like a debug-output line.
    TraceConsolePointer().store(on ? static_cast<tagIConsole*>(&DebugConsoleObject())
                                   : static_cast<tagIConsole*>(&SilentConsole()));
}

void Console_SetVersion2Features(bool on) { Settings().version2.store(on); }

void Console_SetDebuggerLog(const ConsoleDebuggerLog& hooks) {
    Settings().isConnected.store(hooks.Debug_IsConnected);
    Settings().appendLog.store(hooks.Debug_AppendLog);
}

ConsoleDebuggerLog Console_DebuggerLog() {
    ConsoleDebuggerLog hooks;
    hooks.Debug_IsConnected = Settings().isConnected.load();
    hooks.Debug_AppendLog = Settings().appendLog.load();
    return hooks;
}

void ShowErrorMessage_ListEmptyHooks(std::vector<std::string>& out) {
    if (!Settings().caption.load()) out.push_back("ShowErrorMessage.captionSource");
    if (!Settings().prepareDialog.load()) out.push_back("ShowErrorMessage.prepareHook");
}

void ShowErrorMessage_SetCaptionSource(std::string (*caption)()) { Settings().caption.store(caption); }

void ShowErrorMessage_SetPrepareHook(void (*prepare)()) { Settings().prepareDialog.store(prepare); }

void ShowErrorMessage(const char* text) {
    if (text == nullptr) text = "";
    // Runs before the caption is fetched, and also when the text ends up on standard error.
    if (auto prepare = Settings().prepareDialog.load()) prepare();
    auto captionSource = Settings().caption.load();
    std::string caption = captionSource ? captionSource() : std::string();
    // SDL returns 0 on success. If dialogs are not allowed or the box fails, the text goes to
    // standard error, as "caption: text", or as the text alone when the caption is empty.
    if (WindowSystem_DialogsAllowed() && SDL_ShowSimpleMessageBox(0, caption.c_str(), text, nullptr) == 0) return;
    std::fprintf(stderr, "%s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ", text);
    std::fflush(stderr);
}
