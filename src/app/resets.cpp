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
#include "object_runtime/js_error.h"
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

// The steps in their order. Each step is named as it is called, so that a
// trace or a test can say which one it was.
constexpr ResetStep kEndOfRunSteps[] = {
    // ---- end of the game: what the last frame may still have used ----
    // The input record goes whole: keys, mouse buttons and the keyboard
    // string as well as the devices.
    {"IO_Shutdown", IO_Shutdown},
    {"Audio_ShutDown", Audio_ShutDown},
    {"Profiler_DumpOnExit", Profiler_DumpOnExit},
    // The window's quit request, after the game's own end and before the
    // window's state goes.
    {"PostQuit", PostQuit},
    // ---- every module, in its fixed order ----
    // The gestures' pending events hold maps: they go while the maps are there.
    {"Gesture_Reset", Gesture_Reset},
    // The locals objects kept for later calls are registered script objects:
    // they go with the rest, and a game started after this one must not be
    // handed them.
    {"VM_FreeSpareLocals", VM_FreeSpareLocals},
    // Every script object but the instances, which the rooms delete below.
    {"GC_FreeAll", GC_FreeAll},
    {"JS_ForgetErrors", JS_ForgetErrors},
    {"JS_ForgetGlobalObjects", JS_ForgetGlobalObjects},
    {"JS_ResetExceptions", JS_ResetExceptions},
    // Requests that were never delivered hold the maps they would have
    // carried: they go before the maps.
    {"HttpContext_FreeAll", HttpContext_FreeAll},
    {"DS_FreeAll", DS_FreeAll},
    {"GC_Reset", GC_Reset},
    {"Achievements_ShutDown", Achievements_ShutDown},
    {"Network_Shutdown", Network_Shutdown},
    {"Steam_Shutdown", Steam_Shutdown},
    {"PlatformHook_Reset", PlatformHook_Reset},
    {"HighScore_SaveIfChanged", HighScore_SaveIfChanged},
    // Saved above: the table goes back to its "<nobody>" places.
    {"HighScore_Reset", HighScore_Reset},
    {"HighScore_ResetDisplay", HighScore_ResetDisplay},
    {"Constant_FreeAll", Constant_FreeAll},
    {"BuiltinFunction_FreeTable", BuiltinFunction_FreeTable},
    // The library functions the game defined: the next run's definitions
    // are numbered from 0 again (the libraries themselves stay loaded).
    {"DLL_FreeAll", DLL_FreeAll},
    // What scripts switched through the built-ins freed above: the next run
    // starts with the values of process start.
    {"Math_ResetEpsilon", Math_ResetEpsilon},
    {"Date_SetUseUTC(false)", [] { Date_SetUseUTC(false); }},
    {"DebugWindow_ForgetSwitches", DebugWindow_ForgetSwitches},
    {"MotionGrid_FreeAll", MotionGrid_FreeAll},
    {"MotionPlan_ResetPotentialSettings", MotionPlan_ResetPotentialSettings},
    {"Room_FreeAll", Room_FreeAll},
    {"Instance_FreeAll", Instance_FreeAll},
    {"Run_FreePersistentInstances", Run_FreePersistentInstances},
    // Every instance is gone: the collision tree, the passes and the main
    // loop's pacing go back to the state of process start.
    {"CollisionTree_Shutdown", CollisionTree_Shutdown},
    {"Camera_Shutdown", Camera_Shutdown},
    {"Room_ResetRenderPasses", Room_ResetRenderPasses},
    {"Run_ResetMainLoop", Run_ResetMainLoop},
    {"Layers_ResetGlobals", Layers_ResetGlobals},
    // The rooms' worlds are gone: the fixtures and joints of this run go
    // too, and the next run's ids start at 1 again.
    {"PhysicsJoint_Reset", PhysicsJoint_Reset},
    {"PhysicsFixture_Reset", PhysicsFixture_Reset},
    {"Physics_ForgetAssertHandler", Physics_ForgetAssertHandler},
    {"Object_FreeEventLists", Object_FreeEventLists},
    {"Object_FreeAll", Object_FreeAll},
    {"Particles_Shutdown", Particles_Shutdown},
    {"Sprite_Clear", Sprite_Clear},
    {"VertexFormats_FreeAll", VertexFormats_FreeAll},
    // Told here and again when the device is released below: the overlay's
    // frames and statistics are forgotten only after that.
    {"DebugOverlay_PrintFPSStats", DebugOverlay_PrintFPSStats},
    {"Background_Clear", Background_Clear},
    {"Texture_FreeAll", Texture_FreeAll},
    // The scripts, their lists and the global scope the global object gave.
    {"Script_Reset", Script_Reset},
    {"BuiltinVariable_Free", BuiltinVariable_Free},
    // A relaunch may play a game from another folder (a child game).
    {"BuiltinVariable_ForgetWorkingDirectory", BuiltinVariable_ForgetWorkingDirectory},
    // The game's variable names and global declarations go with it.
    {"Variable_ResetNames", Variable_ResetNames},
    // Fonts and the default font's page go while the device is there.
    {"Font_FreeAll", Font_FreeAll},
    {"GR_Text_Init", GR_Text_Init},
    {"Dialog_FreeTable", Dialog_FreeTable},
    {"File_CloseAll", File_CloseAll},
    {"TimeLine_FreeAll", TimeLine_FreeAll},
    {"Path_ClearTable", Path_ClearTable},
    // The rooms' and the game-end code objects, last of the code: every
    // holder of them has gone above.
    {"Code_Reset", Code_Reset},
    {"VM_ForgetStackChecks", VM_ForgetStackChecks},
    {"GameData_FreeTables", GameData_FreeTables},
    {"Sound_FreeAll", Sound_FreeAll},
    {"Profiler_Free", Profiler_Free},
    {"GifCapture_FreeAll", GifCapture_FreeAll},
    {"Graphics_Shutdown", Graphics_Shutdown},
    {"DebugOverlay_Free", DebugOverlay_Free},
    {"Window_Destroy",
     [] {
         if (Window_Exists()) Window_Destroy();
     }},
    // The next run's window starts from the values of process start (its
    // size limits, caption and colour among them) and is shown by its first
    // present.
    {"Window_ResetState", Window_ResetState},
    {"ShutdownGdiplus", ShutdownGdiplus},
    {"Buffer_FreeAll", Buffer_FreeAll},
    {"LoadSave_ForgetAllowedPaths", LoadSave_ForgetAllowedPaths},
    {"Spine_ForgetErrors", Spine_ForgetErrors},
    {"Main_CloseDebugServer", Main_CloseDebugServer},
    // The errors were this run's: the next starts with no error reported
    // (error_occurred, error_last, the exit code reports set) and is not
    // held in the abort a fatal error began, which would silence every
    // error it shows. Nor does it report its errors as in this run's room.
    {"Error_State().ForgetRun()", [] { Error_State().ForgetRun(); }},
    {"Error_CurrentEvent() = {}", [] { Error_CurrentEvent() = CurrentEventRecord{}; }},
    // ---- the run itself: what the next run is handed, then what it must
    // not inherit ----
    {"Main_PrepareRelaunch", Main_PrepareRelaunch},
    {"Run_FreeGlobals", Run_FreeGlobals},
    {"Main_GameFileName().clear()", [] { Main_GameFileName().clear(); }},
    {"ProgramPaths_ForgetGameDirectory", ProgramPaths_ForgetGameDirectory},
};

}  // namespace

std::span<const ResetStep> Main_EndOfRunSteps() { return kEndOfRunSteps; }

void Main_EndOfRun() {
    for (const ResetStep& step : kEndOfRunSteps) step.run();
}
