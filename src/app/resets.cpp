// The end of a run as one ordered list: the end-of-game clean-up, then
// every module's reset, in their fixed order. A relaunch brings everything
// up again afterwards, so every step leaves its module as the process found
// it: a record reset here is never reset again at start-up, which only
// initialises.
#include "app/resets.h"

#include "app/entry.h"
#include "app/startup.h"

#include "app/debug_window_builtins.h"
#include "audio/audio.h"
#include "debug/debugger.h"
#include "debug/overlay.h"
#include "ds/ds_tables.h"
#include "graphics/graphics.h"
#include "graphics/image/gif_capture.h"
#include "input/highscore.h"
#include "input/input.h"
#include "net/net.h"
#include "net/platform_hook.h"
#include "physics/fixture.h"
#include "physics/joints.h"
#include "physics/physics.h"
#include "platform/program_paths.h"
#include "platform/request_context.h"
#include "platform/save_area.h"
#include "platform/text_copy.h"
#include "platform/window.h"
#include "resources/background.h"
#include "resources/font.h"
#include "resources/game_load.h"
#include "resources/object.h"
#include "resources/path.h"
#include "resources/room.h"
#include "resources/script.h"
#include "resources/sprite.h"
#include "resources/text_layout.h"
#include "resources/timeline.h"
#include "ds/buffer.h"
#include "ds/file_builtins.h"
#include "object_runtime/js_exception.h"
#include "object_runtime/js_runtime.h"
#include "values/gc.h"
#include "values/instance.h"
#include "values/variables.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_variables.h"
#include "vm/builtins/constants.h"
#include "vm/builtins/date_core.h"
#include "vm/builtins/math_core.h"
#include "vm/builtins/variable_host.h"
#include "vm/errors.h"
#include "vm/vm_shutdown.h"
#include "vm/external/dll_functions.h"
#include "vm/vm.h"
#include "world/camera.h"
#include "world/collision_tree.h"
#include "world/layer.h"
#include "world/motion_planning.h"
#include "world/render_pass.h"
#include "world/run.h"

namespace {

using ResetStep = void (*)();

// The steps in their order.
constexpr ResetStep kEndOfRunSteps[] = {
    // ---- end of the game: what the last frame may still have used ----
    // The input record goes whole: keys, mouse buttons and the keyboard
    // string as well as the devices.
    IO_Shutdown,
    Audio_ShutDown,
    Profiler_DumpOnExit,
    // The window's quit request, after the game's own end and before the
    // window's state goes.
    PostQuit,
    // ---- every module, in its fixed order ----
    // The gestures' pending events hold maps: they go while the maps are there.
    Gesture_Reset,
    // The locals objects kept for later calls are registered script objects:
    // they go with the rest, and a game started after this one must not be
    // handed them.
    VM_FreeSpareLocals,
    // Every script object but the instances, which the rooms delete below.
    GC_FreeAll,
    // The standard objects' record.
    JS_ForgetGlobalObjects,
    JS_ResetExceptions,
    // Requests that were never delivered hold the maps they would have
    // carried: they go before the maps.
    HttpContext_FreeAll,
    DS_FreeAll,
    GC_Reset,
    Achievements_ShutDown,
    Network_Shutdown,
    Steam_Shutdown,
    PlatformHook_Reset,
    HighScore_SaveIfChanged,
    // Saved above: the table goes back to its "<nobody>" places.
    HighScore_Reset,
    HighScore_ResetDisplay,
    Constant_FreeAll,
    BuiltinFunction_FreeTable,
    // The library functions the game defined: the next run's definitions
    // are numbered from 0 again (the libraries themselves stay loaded).
    DLL_FreeAll,
    // What scripts switched through the built-ins freed above: the next run
    // starts with the values of process start.
    Math_ResetEpsilon,
    [] { Date_SetUseUTC(false); },
    DebugWindow_ForgetSwitches,
    MotionGrid_FreeAll,
    MotionPlan_ResetPotentialSettings,
    Room_FreeAll,
    Instance_FreeAll,
    Run_FreePersistentInstances,
    // Every instance is gone: the collision tree, the passes and the main
    // loop's pacing go back to the state of process start.
    CollisionTree_Shutdown,
    Camera_Shutdown,
    Room_ResetRenderPasses,
    Run_ResetMainLoop,
    Layers_ResetGlobals,
    // The rooms' worlds are gone: the fixtures and joints of this run go
    // too, and the next run's ids start at 1 again.
    PhysicsJoint_Reset,
    PhysicsFixture_Reset,
    Physics_ForgetAssertHandler,
    Object_FreeEventLists,
    Object_FreeAll,
    Particles_Shutdown,
    Sprite_Clear,
    VertexFormats_FreeAll,
    // Told here and again when the device is released below: the overlay's
    // frames and statistics are forgotten only after that.
    DebugOverlay_PrintFPSStats,
    Background_Clear,
    Texture_FreeAll,
    // The scripts, their lists and the global scope the global object gave.
    Script_Reset,
    BuiltinVariable_Free,
    // A relaunch may play a game from another folder (a child game).
    BuiltinVariable_ForgetWorkingDirectory,
    // The game's variable names and global declarations go with it.
    Variable_ResetNames,
    // Fonts and the default font's page go while the device is there.
    Font_FreeAll,
    GR_Text_Init,
    Dialog_FreeTable,
    File_CloseAll,
    TimeLine_FreeAll,
    Path_ClearTable,
    // The rooms' and the game-end code objects, last of the code: every
    // holder of them has gone above.
    Code_Reset,
    // The chunk view's tables went with the code above.
    EngineServices_ForgetRun,
    VM_ForgetStackChecks,
    GameData_FreeTables,
    Sound_FreeAll,
    Profiler_Free,
    GifCapture_FreeAll,
    Graphics_Shutdown,
    DebugOverlay_Free,
    [] {
        if (Window_Exists()) Window_Destroy();
    },
    // The next run's window starts from the values of process start (its
    // size limits, caption and colour among them) and is shown by its first
    // present.
    Window_ResetState,
    ShutdownGdiplus,
    Buffer_FreeAll,
    LoadSave_ForgetAllowedPaths,
    Spine_ForgetErrors,
    Main_CloseDebugServer,
    // The errors were this run's: the next starts with no error reported
    // (error_occurred, error_last, the exit code reports set) and is not
    // held in the abort a fatal error began, which would silence every
    // error it shows. Nor does it report its errors as in this run's room.
    [] { Error_State().ForgetRun(); },
    [] { Error_CurrentEvent() = CurrentEventRecord{}; },
    // ---- the run itself: what the next run is handed, then what it must
    // not inherit ----
    Main_PrepareRelaunch,
    Run_FreeGlobals,
    [] { Main_GameFileName().clear(); },
    ProgramPaths_ForgetGameDirectory,
};

}  // namespace

void Main_EndOfRun() {
    for (ResetStep step : kEndOfRunSteps) step();
}
