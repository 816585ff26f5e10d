// The executable's entry point.
#include "app/entry.h"

// The entry reaches the game loop through weak references (app/neighbours.h),
// which alone never make the linker take a file from the engine library.
// These strong references do, once the game loop is part of the engine.
#if __has_include("world/run.h")
#include "world/run.h"
__attribute__((used)) static void (*const kGameLoopEntryPoints[])() = {
    Run_InitGlobals, Run_FreeGlobals, Run_ResetDeferredQueues,     Run_Start,         Run_MainLoopIteration,
    Run_GameEnd,     Run_StartUpHook, Run_FreePersistentInstances, InitGameFunctions,
};
#endif

int main(int argc, char** argv) { return Dravik_Main(argc, argv); }
