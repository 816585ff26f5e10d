// Plays a game twice in one process through the program's own entry: the
// whole start-up, main loop and shut-down, then all of it again, as a
// relaunch does. Every module must come back from its shut-down as it was at
// process start, so the second run prints what the first printed; a module
// that keeps a value across the shut-down shows as a difference between the
// two halves of the output (or, under the sanitizers, as a leak or a use of
// freed memory in the second run).
//
// The command line is the engine's own. Standard output holds the first
// run's output followed by the second's; the exit code is the runs' shared
// exit code, or 99 when they differ.
#include "app/entry.h"

#include <cstdio>

int main(int argc, char** argv) {
    int first = Dravik_Main(argc, argv);
    std::fflush(stdout);
    int second = Dravik_Main(argc, argv);
    std::fflush(stdout);
    if (first != second) {
        std::fprintf(stderr, "play_twice: the first run exited with %d, the second with %d\n", first, second);
        return 99;
    }
    return second;
}
