/*
 * Launches other programs from argument vectors and hands documents or links to the desktop's
 * handler. Both public launchers go through Spawn, which yields a pid that then has to be reaped:
 * WaitPumping polls for it on the calling thread, while ReapLater leaves it to a detached thread.
 * Callers learn only whether the start worked, as the exit status is read and dropped.
 */
#include "platform/process.h"

#include "platform/clock.h"
#include "platform/files.h"

#include <cerrno>
#include <ctime>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// The argv entries point into the caller's strings, which therefore have to stay unchanged until
// posix_spawnp returns. A program name without a slash is looked up in PATH, which is how plain
// "xdg-open" is found.
bool Spawn(const std::string& program, const std::vector<std::string>& args, const char* folder, pid_t& pid) {
    std::vector<char*> argv;
    // Two extra slots hold the program name in front and the closing null pointer.
    argv.reserve(args.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (folder != nullptr && *folder != '\0')
        posix_spawn_file_actions_addchdir_np(&actions, Path_ToSlashes(folder).c_str());
    int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0;
}

// A program not waited for is still reaped, so it leaves no zombie behind.
void ReapLater(pid_t pid) {
    // The pid is captured by value because the thread outlives this call.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
}

void WaitPumping(pid_t pid) {
    for (;;) {
        int status = 0;
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        // With WNOHANG a result of 0 means the child still runs. An error other than EINTR also
        // ends the wait, since polling again could not succeed.
        if (r == pid || (r < 0 && errno != EINTR)) return;
        Timing_PumpMessages();
        timespec pause{0, 50'000'000};
        nanosleep(&pause, nullptr);
    }
}

bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

// Quotes may open or close inside a word: -x "a b"c gives the two words -x and a bc. A bare ""
// gives an empty word, and an unclosed quote runs to the end of the text.
std::vector<std::string> Process_SplitArguments(const char* arguments) {
    std::vector<std::string> words;
    if (arguments == nullptr) return words;
    // Unsigned bytes keep UTF-8 bytes above 127 from comparing as negative and being taken for
    // blanks.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(arguments);
    for (;;) {
        while (*p != 0 && *p <= 32) ++p;
        if (*p == 0) break;
        std::string word;
        bool quoted = false;
        for (; *p != 0 && (quoted || *p > 32); ++p) {
            if (*p == '"')
                quoted = !quoted;
            else
                word.push_back(static_cast<char>(*p));
        }
        words.push_back(std::move(word));
    }
    return words;
}

bool ExecuteProgram(const char* program, const char* arguments, const char* folder, bool wait) {
    if (program == nullptr || *program == '\0') return false;
    pid_t pid = 0;
    if (!Spawn(Path_ToSlashes(program), Process_SplitArguments(arguments), folder, pid)) return false;
    if (wait)
        WaitPumping(pid);
    else
        ReapLater(pid);
    return true;
}

bool ExecuteShell(const char* file, const char* parameters, const char* folder) {
    if (file == nullptr || *file == '\0') return false;
    std::string target = file;
    // A local name gets '/' separators; a URL is passed on as it is.
    if (target.find("://") == std::string::npos) target = Path_ToSlashes(target);
    if (IsExecutableFile(target)) return ExecuteProgram(target.c_str(), parameters, folder, false);
    // xdg-open would read a leading '-' as an option.
    if (target[0] == '-') target = "./" + target;
    pid_t pid = 0;
    if (!Spawn("xdg-open", {target}, folder, pid)) return false;
    ReapLater(pid);
    return true;
}
