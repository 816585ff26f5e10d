// For tests that run the engine as a child: the stack of every thread of a
// child that did not end in time, printed to standard error before the test
// kills it, so that a hang is diagnosed from the test's log.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <cstdlib>
#include <string>

inline void PrintStacksOf(pid_t pid) {
    std::fprintf(stderr, "process %d did not end in time; the stack of every thread follows\n", static_cast<int>(pid));
    std::fflush(stderr);
    const std::string command =
        "bash '" DRAVIK_SOURCE_DIR "/tests/support/watchdog.sh' --dump " + std::to_string(static_cast<int>(pid));
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "the stack dump failed\n");
}
