// Headless runs: a crash or a failed run-time check prints what the scripts
// were doing and ends the process with exit code 1, without any dialog.
#include "app/entry.h"

#include "vm/errors.h"
#include "vm/vm.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

void OnFatalSignal(int signal, siginfo_t* info, void*) {
    // The process ends here whatever happens; the report is best effort.
    std::printf("\nException detected during headless!\nPWL stack frame is!\n");
    std::string stack = VM_GetCallStackText();
    if (!stack.empty()) std::printf("%s\n", stack.c_str());
    if (g_CurrentContext && g_CurrentContext->SourceText() && *g_CurrentContext->SourceText())
        std::printf("Failing function is\n%s", g_CurrentContext->SourceText());
    std::printf("Exception happened code=%08x address=%p\n", static_cast<unsigned>(signal),
                info ? info->si_addr : nullptr);
    std::fflush(stdout);
    _exit(1);
}

}  // namespace

void Main_InstallHeadlessHandlers() {
#ifdef DRAVIK_SANITIZE
    // Sanitizer builds keep the sanitizer's own, fuller crash report.
    return;
#endif
    struct sigaction action = {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) sigaction(s, &action, nullptr);
}

void FatalError(int errorType, const char* sourceFile, int line, const char* module) {
    std::printf("Error type %d at %s line %d in %s", errorType, sourceFile ? sourceFile : "", line,
                module ? module : "");
    std::fflush(stdout);
    std::exit(1);
}
