// End-of-game clean-up and the shut-down of every module, in their fixed
// order. A relaunch brings everything up again afterwards, so every step
// leaves its module ready for a second initialisation.
#include "app/startup.h"

#include "audio/audio.h"
#include "debug/debugger.h"
#include "debug/overlay.h"
#include "ds/ds_tables.h"
#include "graphics/graphics.h"
#include "input/highscore.h"
#include "input/input.h"
#include "net/net.h"
#include "platform/program_paths.h"
#include "platform/request_context.h"
#include "platform/window.h"
#include "resources/game_load.h"
#include "resources/object.h"
#include "resources/room.h"
#include "resources/script.h"
#include "resources/text_layout.h"
#include "resources/timeline.h"
#include "ds/buffer.h"
#include "ds/file_builtins.h"
#include "object_runtime/js_error.h"
#include "object_runtime/js_exception.h"
#include "object_runtime/js_runtime.h"
#include "values/gc.h"
#include "values/instance.h"
#include "values/variables.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_variables.h"
#include "vm/builtins/constants.h"
#include "vm/vm.h"
#include "world/motion_planning.h"
#include "world/run.h"

void Main_EndGame() {
    IO_Shutdown();
    Audio_ShutDown();
    Profiler_DumpOnExit();
}

void Main_ShutDown() {
    // Files the game left open keep what it wrote.
    File_CloseAll();
    Gesture_FreeAll();
    // Requests that were never delivered go before the maps they carry.
    HttpContext_FreeAll();
    DS_FreeAll();
    Buffer_FreeAll();
    Achievements_ShutDown();
    Network_Shutdown();
    Steam_Shutdown();
    HighScore_SaveIfChanged();
    Constant_FreeAll();
    BuiltinFunction_FreeTable();
    Room_FreeAll();
    Instance_FreeAll();
    Run_FreePersistentInstances();
    // The locals objects kept for later calls first: the registered ones are
    // in the table GC_FreeAll empties, and a game started after this one must
    // not be handed them.
    VM_FreeSpareLocals();
    // Every script object but the instances deleted above.
    GC_FreeAll();
    GC_Reset();
    JS_ForgetErrors();
    JS_ForgetGlobalObjects();
    JS_ResetExceptions();
    Object_FreeEventLists();
    Object_FreeAll();
    Particles_Shutdown();
    VertexFormats_FreeAll();
    DebugOverlay_PrintFPSStats();
    DebugOverlay_Free();
    Texture_FreeAll();
    Script_FreeAll();
    BuiltinVariable_Free();
    // The game's variable names and global declarations go with it.
    Variable_ResetNames();
    Dialog_FreeTable();
    TimeLine_FreeAll();
    MotionGrid_FreeAll();
    GameData_FreeTables();
    GR_Text_Init();  // the default font's page goes while the device is there
    Sound_FreeAll();
    Profiler_Free();
    Graphics_Shutdown();
    if (Window_Exists()) {
        Window_Destroy();
        // The next run's window is shown by its first present.
        Window_State().notYetShown = true;
    }
    ShutdownGdiplus();
    Main_CloseDebugServer();
}
