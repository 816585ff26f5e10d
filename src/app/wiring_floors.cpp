/*
 * Fills the tables of function pointers through which the window, console and values code call
 * into input, graphics, debugger, interpreter, resources, world and physics, so the lower code
 * needs no direct dependency on them. Most providers are stored as they are; small lambdas adapt
 * those whose shape differs or that need a check or a second step. The tables are shared objects
 * reached through accessor functions, and a caller sees an entry only once the installer has run.
 * The listing function then asks the same tables which entries are still empty and drops those
 * known to have no provider.
 */
#include "app/wiring_floors.h"

#include <algorithm>
#include <string_view>

#include "debug/debugger.h"
#include "ds/buffer.h"
#include "ds/request_maps.h"
#include "graphics/graphics.h"
#include "input/input.h"
#include "net/net.h"
#include "object_runtime/js_function.h"
#include "object_runtime/js_regexp.h"
#include "object_runtime/js_services.h"
#include "object_runtime/js_vm_services.h"
#include "platform/console.h"
#include "platform/request_context.h"
#include "platform/window.h"
#include "resources/code_chunks.h"
#include "resources/object.h"
#include "resources/skeleton/skeleton_sprite.h"
#include "resources/sprite_collision.h"
#include "resources/path.h"
#include "resources/values_services.h"
#include "vm/code_listing.h"
#include "values/hosts.h"
#include "vm/builtin_registry.h"
#include "vm/breakpoints.h"
#include "vm/builtin_variables.h"
#include "vm/errors.h"
#include "world/layer.h"
#include "world/collision_tree.h"
#include "world/values_services.h"
#include "physics/instance_body.h"
#include "physics/object.h"

namespace {

// Entries whose provider is not part of the program: no buffers. Their
// callers take the absent-provider path of their table.
constexpr std::string_view kNoProvider[] = {
    "AsyncMapService.deleteBuffer",
};

// The host is taken by reference, so each assignment lands in the shared table itself. A copy here
// would compile just as well and leave the window code with empty entries.
void InstallWindowHosts() {
    WindowInputHost& in = Window_InputHost();
    in.onKeyDown = IO_OnKeyDown;
    in.onKeyUp = IO_OnKeyUp;
    in.onChar = IO_OnChar;
    in.onMouseDown = IO_OnMouseDown;
    in.onMouseUp = IO_OnMouseUp;
    in.onMouseWheelUp = IO_OnMouseWheelUp;
    in.onMouseWheelDown = IO_OnMouseWheelDown;
    in.setWindowMousePosition = IO_SetWindowMousePosition;
    in.onPointer = IO_OnDevicePointer;
    in.mouseWindowX = IO_GetMouseWindowX;
    in.mouseWindowY = IO_GetMouseWindowY;
    in.clearKeys = IO_ClearKeys;
    in.clearMouseDevice = IO_ClearMouseDevice;
    in.createGamepadSlots = Gamepad_CreateSlots;
    in.directInputInit = DInput_Init;
    in.directInputRescan = DInput_Rescan;
    in.joystickUpdateConnected = Joystick_UpdateConnected;
    in.xinputRefreshConnections = XInput_RefreshConnections;
    Window_GraphicsHost().display = Graphics_Display;
    Window_NetHost().registerPauseEvent = PauseEvent_Register;
}

void InstallConsoleHosts() {
    // The caption is fetched when the reporter asks for it, not now, so a caption changed during
    // the game is the one shown. The std::string gives the reporter its own copy of the text.
    ShowErrorMessage_SetCaptionSource([] { return std::string(Window_GetCaption()); });
    ShowErrorMessage_SetPrepareHook(GR_PrepareForDialog);
    // This record is a local that ends with the function, so both entries are filled before it is
    // handed over. A new entry has to be set above the hand-over as well.
    ConsoleDebuggerLog log;
    log.Debug_IsConnected = Debug_IsConnected;
    log.Debug_AppendLog = Debug_AppendLog;
    Console_SetDebuggerLog(log);
}

void InstallValuesHosts() {
    // Code listings print the game's strings and the debugger's expression
    // strings.
    g_CodeListingStrings.stringTable = [](int32_t index) -> const char* { return String_Get(index); };
    // The sign is tested before the cast, because -1 as an unsigned number would be 4294967295.
    // With a count of 3, indices 0 to 2 give a text, while 3, a negative index or a missing table
    // gives null. The strings are looked up on each call, so a set loaded after installation is
    // found.
    g_CodeListingStrings.debugStrings = [](int32_t index) -> const char* {
        const DebugExpressionStrings& d = g_DebugExpressionStrings;
        return index >= 0 && static_cast<uint32_t>(index) < d.count && d.texts ? d.texts[index] : nullptr;
    };
    ValuesInterpreterHost& vm = Values_InterpreterHost();
    vm.builtinFunctionName = BuiltinFunction_GetName;
    // The cast fixes the signature that is stored: the form that takes a C string and returns an
    // int32_t, whatever other overloads the name has.
    vm.builtinFunctionFind = static_cast<int32_t (*)(const char*)>(BuiltinFunction_Find);
    vm.builtinFunctionHandler = BuiltinFunction_GetHandler;
    vm.builtinVariableCount = BuiltinVariable_Count;
    vm.builtinVariableName = BuiltinVariable_GetName;
    vm.builtinVariableFind = BuiltinVariable_Find;
    vm.builtinVariableGetter = BuiltinVariable_Getter;
    vm.builtinVariableSetter = BuiltinVariable_Setter;
    // The message goes in as an argument of "%s", so a percent sign inside it is printed and not
    // read as a format.
    vm.reportFatal = [](const char* text) { Error_Fatal("%s", text); };

    ValuesObjectRuntimeHost& js = Values_ObjectRuntimeHost();
    js.toNumber = JS_ToNumber;
    js.isCallable = JS_IsCallable;
    js.getProperty = JSVM_GetPropertyCopy;
    js.callValue = JS_CallValue;
    js.callGetter = JS_CallGetter;
    js.callSetter = JS_CallSetter;
    js.makeAccessor = JS_MakeVariableAccessor;
    js.builtinVariableIsGlobal = BuiltinVariable_IsGlobal;
    js.regexFree = JS_RegExpFreeWord;

    ValuesResourcesHost& res = Values_ResourcesHost();
    // The whole table is cleared before it is filled, so a second run starts from the same state.
    // Anything set in it earlier by other code is lost, so such code must run after this
    // installer. The interpreter and object runtime tables above are not cleared and keep entries
    // not named here.
    res = ValuesResourcesHost{};
    res.objectFind = ObjectTable_Find;
    res.objectName = Object_GetName;
    res.objectAddInstance = CObject_AddInstance;
    res.objectRemoveInstance = CObject_RemoveInstance;
    res.objectForEachInstance = CObject_ForEachInstance;
    res.objectGetInfo = CObject_GetInfo;
    res.isVersion2 = Game_IsVersion2;
    res.scriptContainerName = Script_FindContainerName;
    res.collisionTruncates = CollisionTree_BoxesTruncate;
    res.spriteFrameCount = Sprite_FrameCount;
    res.spriteCollisionInfo = Sprite_CollisionInfo;
    res.spritePreciseShape = Sprite_PreciseShapeHost;
    res.spritePreciseSprite = Sprite_PreciseSpriteHost;
    res.pathInfo = Path_Info;
    res.pathPosition = Path_Position;
    res.skeletonFrameCount = Skeleton_FrameCount;
    res.skeletonFree = Skeleton_FreeInstanceState;
    res.skeletonScaleFrame = Skeleton_ScaleInstanceFrame;
    res.skeletonBox = Skeleton_InstanceBox;
    res.skeletonPreciseShape = Skeleton_InstancePreciseShape;
    res.skeletonPreciseInstance = Skeleton_InstancePreciseInstance;

    ValuesWorldHost& world = Values_WorldHost();
    // Cleared first like the resources table, with the same demand on order for anyone else who
    // fills it.
    world = ValuesWorldHost{};
    world.firstActiveInstance = Run_FirstActiveInstance;
    world.pendingObjectChangeCount = Run_PendingObjectChangeCount;
    world.pendingObjectChange = Run_PendingObjectChange;
    world.pendingActivationCount = Run_PendingActivationCount;
    world.pendingActivation = Run_PendingActivation;
    world.addPendingObjectChange = Run_AddPendingObjectChange;
    world.addDepthChange = Run_AddDepthChange;
    world.markInstanceListsChanged = Run_MarkInstanceListsChanged;
    // One entry serves two holders of instance pointers, the run's deferred queues and the layers.
    // Both have to forget the instance; dropping either call would leave a pointer behind to an
    // instance the values code has asked to remove.
    world.removeFromDeferredQueues = [](CInstance* instance) {
        Run_RemoveInstanceFromDeferredQueues(instance);
        Layers_ForgetInstance(instance);
    };
    world.currentDepthList = Run_CurrentDepthList;
    world.collisionQueryCounter = CollisionTree_QueryCounter;
    world.collisionMarkDirty = CollisionTree_MarkDirty;
    world.collisionUnlink = CollisionTree_UnlinkInstance;
    world.collisionUpdateInstance = CollisionTree_UpdateInstance;

    ValuesPhysicsHost& physics = Values_PhysicsHost();
    physics.destroyInstanceBody = Physics_DestroyInstanceBody;
    physics.createInstanceBody = Physics_CreateInstanceBody;
    physics.instanceChanged = Physics_NoteInstanceChanged;
}

}  // namespace

// The console hooks go in first, so the error reporter's caption and the debugger log are in place
// while the other tables are filled.
void Wiring_InstallFloorHosts() {
    InstallConsoleHosts();
    InstallWindowHosts();
    InstallValuesHosts();
    HttpContext_UseDsMaps(Buffer_Delete);
}

// The names are gathered in a local list so that the filter sees just this function's entries;
// what the caller already has in the list stays untouched, and the remaining names are added at
// its end.
void Wiring_ListEmptyFloorHosts(std::vector<std::string>& out) {
    std::vector<std::string> empty;
    Console_DebuggerLog().ListEmpty(empty);
    ShowErrorMessage_ListEmptyHooks(empty);
    Window_InputHost().ListEmpty(empty);
    Window_GraphicsHost().ListEmpty(empty);
    Window_NetHost().ListEmpty(empty);
    HttpContext_MapService().ListEmpty(empty);
    Values_InterpreterHost().ListEmpty(empty);
    Values_ObjectRuntimeHost().ListEmpty(empty);
    Values_ResourcesHost().ListEmpty(empty);
    Values_WorldHost().ListEmpty(empty);
    Values_PhysicsHost().ListEmpty(empty);
    // The loop variable is a non-const reference because the strings are moved out. The comparison
    // with the exclusion list comes before the move, while the text is still there.
    for (std::string& entry : empty)
        if (std::find(std::begin(kNoProvider), std::end(kNoProvider), entry) == std::end(kNoProvider))
            out.push_back(std::move(entry));
}
