// Actions for instances, their sprites and replacing resources from files.
#include <string>

#include "audio/engine/sound_table.h"
#include "platform/files.h"
#include "platform/random.h"
#include "resources/background.h"
#include "resources/event.h"
#include "resources/object.h"
#include "resources/room.h"
#include "resources/sprite.h"
#include "resources/sprite_runtime.h"
#include "values/getters.h"
#include "vm/errors.h"
#include "world/actions/action_common.h"
#include "world/collision_tree.h"
#include "world/instance_commands.h"
#include "world/layer.h"
#include "world/run.h"
#include "world/world_internal.h"

namespace actions {

namespace {

// Creates an instance of the object at (x, y), gives it speed and direction
// when asked, then runs its pre-create and create events.
CInstance* CreateInstance(int32_t object, float x, float y, const float* motion) {
    // Reports the bad object number in the message and gives null. The callers here ignore the
    // return value, so the event simply goes on.
    if (!Object_Exists(object)) {
        const std::string message = "Creating instance for non-existing object: " + std::to_string(object);
        Error_ReportRuntime(message.c_str(), false);
        return nullptr;
    }
    if (Run_Room == nullptr) return nullptr;
    CInstance* inst = Run_Room->CreateInstance(x, y, object);
    if (inst == nullptr) return nullptr;
    // The instance joins the collision tree and a layer before its events run, so code in those
    // events finds it already in both.
    CollisionTree_AddInstance(inst);
    Layers_AddInstanceAuto(Run_Room, inst);
    // Motion is applied ahead of the events, so the create code can read the speed and direction
    // and may still override them. A null pointer means no motion was asked for.
    if (motion != nullptr) {
        inst->SetSpeed(motion[0]);
        inst->SetDirection(motion[1]);
    }
    // Both events run with the new instance as self and as other, not the one that performed the
    // action.
    Event_Perform(inst, inst, EV_PRECREATE, 0);
    Event_Perform(inst, inst, EV_CREATE, 0);
    // Set only once both events have finished, so during them this function has not yet marked the
    // instance as created.
    inst->m_instFlags |= INSTANCE_CREATED;
    return inst;
}

// The two checks every replace action makes first.
bool ReplaceChecks(bool exists, const char* file) {
    // The resource is tested before the file, so when both are missing only the resource error is
    // reported.
    if (!exists) {
        Error_ReportRuntime("Trying to replace non-existing resource.", false);
        return false;
    }
    // The null test must come first, as it keeps a null name from reaching File_Exists.
    if (file == nullptr || !File_Exists(file)) {
        Error_ReportRuntime("File does not exist.", false);
        return false;
    }
    return true;
}

}  // namespace

ACTION_HANDLER(F_ActionKillObject) {
    (void)result, (void)other, (void)argc, (void)args;
    if (self) Command_DestroyInstance(self, true);
}

// Relative mode places the new instance at an offset from self; without a self the coordinates are
// taken as they are.
ACTION_HANDLER(F_ActionCreateObject) {
    (void)result, (void)other, (void)argc;
    const int32_t object = KXGI32(args, 0);
    const float x = KXGF(args, 1), y = KXGF(args, 2);
    CreateInstance(object, RelX(self, x), RelY(self, y), nullptr);
}

// Motion holds speed first and direction second, the order CreateInstance reads them. Relative
// mode shifts the position but not these two values.
ACTION_HANDLER(F_ActionCreateObjectMotion) {
    (void)result, (void)other, (void)argc;
    const int32_t object = KXGI32(args, 0);
    const float x = KXGF(args, 1), y = KXGF(args, 2);
    const float motion[2] = {KXGF(args, 3), KXGF(args, 4)};
    CreateInstance(object, RelX(self, x), RelY(self, y), motion);
}

// Picks one of four object numbers, where some may name no object. The same number given twice has
// twice the chance of being picked.
ACTION_HANDLER(F_ActionCreateObjectRandom) {
    (void)result, (void)other, (void)argc;
    const int32_t objects[4] = {KXGI32(args, 0), KXGI32(args, 1), KXGI32(args, 2), KXGI32(args, 3)};
    const float x = KXGF(args, 4), y = KXGF(args, 5);
    bool any = false;
    // Makes sure that at least one choice exists; without this test the loop below would never end
    // when all four are missing.
    for (int32_t object : objects) any = any || Object_Exists(object);
    if (!any) return;
    int32_t pick = -1;
    // Draws again until it hits an existing object, so empty choices take no share: with two of
    // the four valid, only those two can come out.
    do {
        pick = objects[Random_Int(4)];
    } while (!Object_Exists(pick));
    CreateInstance(pick, RelX(self, x), RelY(self, y), nullptr);
}

// The perform flag is handed on to Command_ChangeObject; without a self the action does nothing.
ACTION_HANDLER(F_ActionChangeObject) {
    (void)result, (void)other, (void)argc;
    const int32_t object = KXGI32(args, 0);
    const bool perform = KXGB(args, 1);
    if (self) Command_ChangeObject(self, object, perform);
}

// Needs no self: without one, RelX and RelY return the given point unchanged and the command still
// runs.
ACTION_HANDLER(F_ActionKillPosition) {
    (void)result, (void)other, (void)argc;
    const float x = KXGF(args, 0), y = KXGF(args, 1);
    Command_PositionDestroy(RelX(self, x), RelY(self, y));
}

ACTION_HANDLER(F_ActionSetSprite) {
    (void)result, (void)other, (void)argc;
    const int32_t sprite = KXGI32(args, 0);
    const float scale = KXGF(args, 1);
    if (self == nullptr) return;
    Command_SetSprite(self, sprite);
    // One scale serves both axes. Zero or a negative value leaves the instance's present scales
    // alone and changes only the sprite.
    if (scale > 0) {
        self->SetImageXScale(scale);
        self->SetImageYScale(scale);
    }
}

ACTION_HANDLER(F_ActionSpriteSet) {
    (void)result, (void)other, (void)argc;
    const int32_t sprite = KXGI32(args, 0);
    const float subimage = KXGF(args, 1), speed = KXGF(args, 2);
    if (self == nullptr) return;
    Command_SetSprite(self, sprite);
    // A negative subimage keeps the current frame index after the sprite change, while the
    // animation speed is set in every case.
    if (subimage >= 0) self->i_imageindex = subimage;
    self->i_imagespeed = speed;
}

// Sets scales and angle outright, as the relative flag is not consulted here.
ACTION_HANDLER(F_ActionSpriteTransform) {
    (void)result, (void)other, (void)argc;
    const float xscale = KXGF(args, 0), yscale = KXGF(args, 1), angle = KXGF(args, 2);
    const int32_t mirror = KXGI32(args, 3);
    if (self == nullptr) return;
    // Mirror 1 flips x, 2 flips y and 3 flips both, by negating the scale: scales 2 and 1 with
    // mirror 3 become -2 and -1. Any other number leaves the signs as given.
    self->SetImageXScale(mirror == 1 || mirror == 3 ? -xscale : xscale);
    self->SetImageYScale(mirror == 2 || mirror == 3 ? -yscale : yscale);
    self->SetImageAngle(angle);
}

// Replaces blend colour and alpha together; alpha is passed on without a range check here.
ACTION_HANDLER(F_ActionSpriteColor) {
    (void)result, (void)other, (void)argc;
    const uint32_t colour = static_cast<uint32_t>(KXGI32(args, 0));
    const float alpha = KXGF(args, 1);
    if (self == nullptr) return;
    self->SetImageBlend(colour);
    self->SetImageAlpha(alpha);
}

// Swaps the image of an existing sprite for one from a file, with a new frame count.
ACTION_HANDLER(F_ActionReplaceSprite) {
    (void)result, (void)self, (void)other, (void)argc;
    const int32_t index = KXGI32(args, 0);
    const char* file = KXGS(args, 1);
    // A std::string must not be built from null, so a null name becomes empty here; ReplaceChecks
    // still tests the original pointer.
    const std::string name = file ? file : "";
    const int32_t frames = KXGI32(args, 2);
    CSprite* sprite = Sprite_Data(index);
    if (!ReplaceChecks(sprite != nullptr, file)) return;
    // The settings and origin of the present sprite are passed along, so only the image and frame
    // count come from the action. The sprite pointer is read only after the checks have shown it
    // is not null.
    Sprite_Replace(index, name.c_str(), frames, sprite->precise, sprite->transparent, sprite->smooth, sprite->preload,
                   sprite->xorigin, sprite->yorigin);
}

// Works like the sprite version, but has no frame count or origin to pass on.
ACTION_HANDLER(F_ActionReplaceBackground) {
    (void)result, (void)self, (void)other, (void)argc;
    const int32_t index = KXGI32(args, 0);
    const char* file = KXGS(args, 1);
    const std::string name = file ? file : "";
    CBackground* background = Background_Data(index);
    if (!ReplaceChecks(background != nullptr, file)) return;
    Background_Replace(index, name.c_str(), background->transparent, background->smooth, background->preload);
}

// Keeps the kind and preload setting of the sound being replaced; the new file supplies the rest.
ACTION_HANDLER(F_ActionReplaceSound) {
    (void)result, (void)self, (void)other, (void)argc;
    const int32_t index = KXGI32(args, 0);
    const char* file = KXGS(args, 1);
    const std::string name = file ? file : "";
    CSound* sound = Sound_Data(index);
    if (!ReplaceChecks(sound != nullptr, file)) return;
    Sound_Replace(index, name.c_str(), sound->kind, sound->preload);
}

}  // namespace actions
