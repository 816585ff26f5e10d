/*
 * Fills two tables of callbacks, through which the built-in variables and the window reach input,
 * layers, sprites, backgrounds and the running room. The public function at the end runs one
 * helper for the input entries, sets the layer, sprite and display entries itself, then runs the
 * helper for the window's room entries and hands over the registrars. The room callbacks look up
 * Run_Room when they are called, not when they are installed, so a change of room needs no new
 * wiring.
 */
#include "app/wiring_variables.h"

#include <string>

#include "graphics/graphics.h"
#include "input/input.h"
#include "platform/window.h"
#include "resources/background.h"
#include "resources/game_header.h"
#include "resources/room.h"
#include "resources/sprite.h"
#include "values/instance.h"
#include "vm/builtin_variables.h"
#include "vm/builtins/variable_host.h"
#include "world/camera.h"
#include "world/layer.h"
#include "world/run.h"

namespace {

constexpr int kDevice = 0;  // the mouse the variables read

// The running room's fields as the built-in variables see them; null
// between rooms.
const RoomVariableFields* CurrentRoom() { return Run_Room != nullptr ? &Run_Room->fields : nullptr; }

void InstallInputHooks() {
    BuiltinVariableHost& v = VariableHost();
    v.mouseRoomX = [] { return Window_GetMouseRoomX(kDevice); };
    v.mouseRoomY = [] { return Window_GetMouseRoomY(kDevice); };
    v.mouseButton = [] { return static_cast<int32_t>(IO_GetMouseButton(kDevice)); };
    v.setMouseButton = [](int32_t button) { IO_SetMouseButton(button, kDevice); };
    v.mouseLastButton = [] { return static_cast<int32_t>(IO_GetMouseLastButton(kDevice)); };
    v.setMouseLastButton = [](int32_t button) { IO_SetMouseLastButton(button, kDevice); };
    // Unlike the mouse calls above, the keyboard calls take no device number.
    v.keyboardKey = [] { return static_cast<int32_t>(IO_GetKeyboardKey()); };
    v.setKeyboardKey = [](int32_t key) { IO_SetKeyboardKey(key); };
    v.keyboardLastKey = [] { return static_cast<int32_t>(IO_GetKeyboardLastKey()); };
    v.setKeyboardLastKey = [](int32_t key) { IO_SetKeyboardLastKey(key); };
    v.keyboardLastChar = [] { return IO_GetKeyboardLastChar(); };
    v.setKeyboardLastChar = [](uint8_t c) { IO_SetKeyboardLastChar(c); };
    v.keyboardString = [] { return IO_GetKeyboardString(); };
    v.setKeyboardString = [](const char* text) { IO_SetKeyboardString(text); };
}

// The window maps the mouse into the running room: through the views that
// draw to the window, else scaled by the room's size over the window's.
// Version-2 games map through the views' cameras.
void InstallWindowRoomHooks() {
    WindowRoomHooks& w = Window_RoomHooks();
    w.currentRoom = [](int32_t* width, int32_t* height) {
        // Between rooms the answer is false and both outputs stay unwritten, so the caller must
        // test the result first.
        const RoomVariableFields* room = CurrentRoom();
        if (!room) return false;
        *width = room->width;
        *height = room->height;
        return true;
    };
    w.viewDrawsToWindow = [](int view) {
        const RoomVariableFields* room = CurrentRoom();
        // The range test has to come before the array access: view -1 or kRoomViewCount gives
        // false instead of an index outside views.
        if (!room || view < 0 || view >= kRoomViewCount) return false;
        const CRoomView& v = room->views[view];
        // Both conditions must hold: a visible view whose surfaceId is 2 gives false, as does a
        // hidden one with -1.
        return v.visible != 0 && v.surfaceId == -1;
    };
    w.usesCameras = [] { return Header().version2; };
    w.cameraMatrices = Camera_Matrices;
}

}  // namespace

void Wiring_InstallVariableHosts() {
    InstallInputHooks();
    VariableHost().computeBoundingBox = [](CInstance* instance) { instance->ComputeBoundingBox(true); };
    VariableHost().layerExists = [](int32_t id, bool* madeForDepth) {
        const CLayer* layer = Layers_FindLayerById(Run_Room, id);
        // madeForDepth may be null, and it is written only when the layer is found.
        if (layer && madeForDepth) *madeForDepth = layer->dynamic != 0;
        return layer != nullptr;
    };
    VariableHost().layerAddInstance = [](int32_t id, CInstance* instance) {
        Layers_AddInstance(Run_Room, Layers_FindLayerById(Run_Room, id), instance);
    };
    VariableHost().layerRemoveInstance = [](CInstance* instance) { Layers_RemoveInstance(Run_Room, instance); };
    VariableHost().spriteInfo = [](int32_t sprite, float* width, float* height, float* xorigin, float* yorigin) {
        // An unknown index and a sprite without data both end as null here, so the one test below
        // covers them and the four outputs stay untouched.
        const CSprite* data = Sprite_Exists(sprite) ? Sprite_Data(sprite) : nullptr;
        if (!data) return false;
        *width = static_cast<float>(data->width);
        *height = static_cast<float>(data->height);
        *xorigin = static_cast<float>(data->xorigin);
        *yorigin = static_cast<float>(data->yorigin);
        return true;
    };
    VariableHost().backgroundSize = [](int32_t background, int32_t* width, int32_t* height) {
        const CBackground* data = Background_Exists(background) ? Background_Data(background) : nullptr;
        if (!data) return false;
        *width = data->width;
        *height = data->height;
        return true;
    };
    VariableHost().invalidateCullBounds = Graphics_InvalidateCullBounds;
    // The lambda reads the mask at each call; storing the value would freeze it at start-up.
    VariableHost().displayAA = [] { return GR_AntialiasMask; };
    InstallWindowRoomHooks();
    BuiltinVariable_SetRegistrars(BuiltinVariables_RegisterInstanceGroup, BuiltinVariables_RegisterGlobalGroup,
                                  InitTeskVariables);
}
