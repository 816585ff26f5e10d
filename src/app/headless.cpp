// Headless runs: a crash or a failed run-time check prints what the scripts
// were doing and ends the process with exit code 1, without any dialog.
#include "app/entry.h"

#include "vm/errors.h"
#include "vm/vm.h"

#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include <unistd.h>

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// What each signal did before the report went in: sanitizer builds keep
// their own, fuller report, which follows ours.
struct sigaction g_Previous[std::size(kFatalSignals)];

void HandToPrevious(int signal, siginfo_t* info, void* context) {
    for (size_t i = 0; i < std::size(kFatalSignals); ++i) {
        if (kFatalSignals[i] != signal) continue;
        const struct sigaction& previous = g_Previous[i];
        if (previous.sa_flags & SA_SIGINFO) {
            if (previous.sa_sigaction) previous.sa_sigaction(signal, info, context);
        } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
            previous.sa_handler(signal);
        }
    }
}

// Set once the report is out: a handler further down the chain (a
// sanitizer's) may end by raising another fatal signal, which must not
// print the report a second time.
volatile sig_atomic_t g_Reported = 0;

void OnFatalSignal(int signal, siginfo_t* info, void* context) {
    if (g_Reported) {
        HandToPrevious(signal, info, context);
        _exit(1);
    }
    g_Reported = 1;
    // The process ends here whatever happens; the report is best effort.
    std::printf("\nException detected during headless!\nPWL stack frame is!\n");
    // One "name:line" entry a line.
    std::string stack = VM_GetCallStackText();
    if (!stack.empty()) std::printf("%s", stack.c_str());
    if (g_CurrentContext && g_CurrentContext->SourceText() && *g_CurrentContext->SourceText())
        std::printf("Failing function is\n%s", g_CurrentContext->SourceText());
    // Only a fault has an address; a signal sent to the process (an abort)
    // has none.
    const bool fault = info && info->si_code > 0 && signal != SIGABRT;
    std::printf("Exception happened code=%08x address=%p\n", static_cast<unsigned>(signal),
                fault ? info->si_addr : nullptr);
    std::fflush(stdout);
    HandToPrevious(signal, info, context);
    _exit(1);
}

}  // namespace

void Main_InstallHeadlessHandlers() {
    // Once per process: a relaunched game keeps them, and a handler that
    // came later and chains to this one (the interpreter's stack-overflow
    // handler) stays in front.
    static bool installed = false;
    if (installed) return;
    installed = true;
    struct sigaction action = {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kFatalSignals); ++i) sigaction(kFatalSignals[i], &action, &g_Previous[i]);
}

void FatalError(int errorType, const char* sourceFile, int line, const char* module) {
    std::printf("Error type %d at %s line %d in %s", errorType, sourceFile ? sourceFile : "", line,
                module ? module : "");
    std::fflush(stdout);
    std::exit(1);
}
