// Actions for rooms, alarms, timelines, the game as a whole, questions and
// running code.
#include <cmath>
#include <string>

#include "ds/ds_compare.h"
#include "graphics/graphics.h"
#include "input/dialogs.h"
#include "input/input.h"
#include "input/interaction_builtins.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/random.h"
#include "resources/event.h"
#include "resources/graphics_start.h"
#include "resources/object.h"
#include "resources/room.h"
#include "resources/script.h"
#include "values/getters.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"
#include "world/actions/action_common.h"
#include "world/game_save.h"
#include "world/instance_commands.h"
#include "world/render_pass.h"
#include "world/run.h"

namespace actions {

namespace {

// Gives the instance's path and timeline state through EnsurePathState, or null when there is no
// instance. Callers that go through it for the null test need no test of self of their own.
PathTimelineState* Timeline(CInstance* self) { return self ? self->EnsurePathState() : nullptr; }

// Changes the given bits only and leaves the other instance flags as they are.
void SetFlag(CInstance* self, uint32_t flag, bool on) {
    if (on)
        self->m_instFlags |= flag;
    else
        self->m_instFlags &= ~flag;
}

}  // namespace

ACTION_HANDLER(F_ActionAnotherRoom) {
    (void)result, (void)self, (void)other, (void)argc;
    Command_GotoRoom(KXGI32(args, 0));
}

ACTION_HANDLER(F_ActionCurrentRoom) {
    (void)result, (void)self, (void)other, (void)argc, (void)args;
    Command_RestartRoom();
}

ACTION_HANDLER(F_ActionPreviousRoom) {
    (void)result, (void)self, (void)other, (void)argc, (void)args;
    Command_PreviousRoom();
}

ACTION_HANDLER(F_ActionNextRoom) {
    (void)result, (void)self, (void)other, (void)argc, (void)args;
    Command_NextRoom();
}

ACTION_HANDLER(F_ActionIfPreviousRoom) {
    (void)self, (void)other, (void)argc, (void)args;
    // Answers whether there is a room to go back to: 1 unless the current room is the first in the
    // room order.
    SetResultReal(result, Run_CurrentRoomIndex() != Room_First() ? 1 : 0);
}

ACTION_HANDLER(F_ActionIfNextRoom) {
    (void)self, (void)other, (void)argc, (void)args;
    SetResultReal(result, Run_CurrentRoomIndex() != Room_Last() ? 1 : 0);
}

ACTION_HANDLER(F_ActionSetAlarm) {
    (void)result, (void)other, (void)argc;
    int32_t steps = KXGI32(args, 0);
    const int32_t alarm = KXGI32(args, 1);
    // The alarm number comes from the game, so it is checked before it is used as an index.
    if (self == nullptr || alarm < 0 || alarm >= INSTANCE_ALARM_COUNT) return;
    // Relative adds only to an alarm that is not negative. With 30 steps, an alarm at 10 goes to
    // 40, while one at -1 is set to 30 and not to 29.
    if (Relative() && self->GetAlarm(alarm) >= 0) steps += self->GetAlarm(alarm);
    self->SetAlarm(alarm, steps);
}

ACTION_HANDLER(F_ActionSleep) {
    (void)result, (void)self, (void)other, (void)argc;
    const double milliseconds = KXGR(args, 0);
    // With the second argument set, the room is drawn and the frame ended before the wait, so the
    // screen shows the current state while the game stands still. A new frame is begun at once
    // because the step that called this goes on inside one.
    if (KXGB(args, 1)) {
        Room_Draw();
        Graphics_EndFrame(true);
        Graphics_BeginFrame();
    }
    // Timing_Sleep gets the time multiplied by 1000 and rounded, so 2.5 milliseconds becomes 2500.
    // Zero and negative times must not reach the cast, which would turn a negative number into a
    // huge unsigned one.
    if (milliseconds > 0) Timing_Sleep(static_cast<uint64_t>(std::llround(milliseconds * 1000.0)));
}

ACTION_HANDLER(F_ActionSetTimeline) {
    (void)result, (void)other, (void)argc;
    const int32_t timeline = KXGI32(args, 0);
    const float position = KXGF(args, 1);
    PathTimelineState* state = Timeline(self);
    if (state == nullptr) return;
    state->timelineIndex = timeline;
    state->timelinePosition = position;
    // Setting a timeline also starts it. The loop flag and the speed stay as they were.
    SetFlag(self, INSTANCE_TIMELINE_RUNNING, true);
}

ACTION_HANDLER(F_ActionTimelineSet) {
    (void)result, (void)other, (void)argc;
    const int32_t timeline = KXGI32(args, 0);
    const float position = KXGF(args, 1);
    const int32_t start = KXGI32(args, 2), loop = KXGI32(args, 3);
    PathTimelineState* state = Timeline(self);
    if (state == nullptr) return;
    state->timelineIndex = timeline;
    state->timelinePosition = position;
    // The start argument counts the other way round from a switch: 0 starts the timeline, and any
    // other value leaves it standing at the position. Loop is on for exactly 1.
    SetFlag(self, INSTANCE_TIMELINE_RUNNING, start == 0);
    SetFlag(self, INSTANCE_TIMELINE_LOOP, loop == 1);
}

ACTION_HANDLER(F_ActionSetTimelinePosition) {
    (void)result, (void)other, (void)argc;
    float value = KXGF(args, 0);
    if (self == nullptr) return;
    // The old position is read before Timeline() can make the state. An instance without one
    // counts from -1, so a relative 5 gives 4.
    if (Relative()) value += self->m_pPathAndTimeline ? self->m_pPathAndTimeline->timelinePosition : -1.0f;
    Timeline(self)->timelinePosition = value;
}

ACTION_HANDLER(F_ActionSetTimelineSpeed) {
    (void)result, (void)other, (void)argc;
    float value = KXGF(args, 0);
    if (self == nullptr) return;
    // Same base as for the position: the current speed, or -1 for an instance without a state.
    if (Relative()) value += self->m_pPathAndTimeline ? self->m_pPathAndTimeline->timelineSpeed : -1.0f;
    Timeline(self)->timelineSpeed = value;
}

ACTION_HANDLER(F_ActionTimelineStart) {
    (void)result, (void)other, (void)argc, (void)args;
    if (self) SetFlag(self, INSTANCE_TIMELINE_RUNNING, true);
}

ACTION_HANDLER(F_ActionTimelinePause) {
    (void)result, (void)other, (void)argc, (void)args;
    // Clears the flag alone. The position is kept, so the start action goes on from there; the
    // stop action also puts it back to 0.
    if (self) SetFlag(self, INSTANCE_TIMELINE_RUNNING, false);
}

ACTION_HANDLER(F_ActionTimelineStop) {
    (void)result, (void)other, (void)argc, (void)args;
    PathTimelineState* state = Timeline(self);
    if (state == nullptr) return;
    state->timelinePosition = 0;
    SetFlag(self, INSTANCE_TIMELINE_RUNNING, false);
}

ACTION_HANDLER(F_ActionMessage) {
    (void)result, (void)self, (void)other, (void)argc;
    const std::string text = TextArgument(args, 0);
    ShowErrorMessage(text.c_str());
    // Clears the input after the message returns, so that a key or click meant for the message is
    // not taken for one in the game.
    IO_Clear();
}

ACTION_HANDLER(F_ActionShowInfo) {
    (void)result, (void)self, (void)other, (void)argc, (void)args;
    IO_Clear();
}

ACTION_HANDLER(F_ActionShowVideo) {
    (void)result, (void)self, (void)other, (void)argc;
    const char* file = KXGS(args, 0);
    // The fullscreen setting goes in before the video is shown, as the show call itself takes only
    // the file and the loop flag.
    Splash_SetShowFullscreen(KXGB(args, 1));
    const bool loop = KXGB(args, 2);
    if (!Dravik_ShowVideo(file, loop)) Error_ReportRuntime("Video file not found (or name too long).", false);
    IO_Clear();
}

ACTION_HANDLER(F_ActionEndGame) {
    (void)result, (void)self, (void)other, (void)argc, (void)args;
    Command_EndGame();
}

ACTION_HANDLER(F_ActionRestartGame) {
    (void)result, (void)self, (void)other, (void)argc, (void)args;
    Command_RestartGame();
}

ACTION_HANDLER(F_ActionSaveGame) {
    (void)result, (void)self, (void)other, (void)argc;
    Run_SaveGameToFile(KXGS(args, 0));
}

ACTION_HANDLER(F_ActionLoadGame) {
    (void)result, (void)self, (void)other, (void)argc;
    Run_LoadGameFromFile(KXGS(args, 0));
}

ACTION_HANDLER(F_ActionIfEmpty) {
    (void)other, (void)argc;
    const float x = KXGF(args, 0), y = KXGF(args, 1);
    const bool all = KXGB(args, 2);
    // Without an instance there is no place to test, and the result is left as the caller set it.
    if (self == nullptr) return;
    const float px = RelX(self, x), py = RelY(self, y);
    // RelX and RelY turn the arguments into the place to test. The third argument picks PlaceEmpty
    // over PlaceFree.
    SetResultReal(result, (all ? Command_PlaceEmpty(self, px, py) : Command_PlaceFree(self, px, py)) ? 1 : 0);
}

ACTION_HANDLER(F_ActionIfCollision) {
    (void)other, (void)argc;
    const float x = KXGF(args, 0), y = KXGF(args, 1);
    const bool all = KXGB(args, 2);
    if (self == nullptr) return;
    const float px = RelX(self, x), py = RelY(self, y);
    // The same test as in F_ActionIfEmpty with the answer turned round: 1 when the place is not
    // empty or not free.
    SetResultReal(result, (all ? Command_PlaceEmpty(self, px, py) : Command_PlaceFree(self, px, py)) ? 0 : 1);
}

ACTION_HANDLER(F_ActionIf) {
    (void)self, (void)other, (void)argc;
    // The value itself is the answer; it is handed on as it came and not reduced to 0 or 1.
    SetResultCopy(result, &args[0]);
}

ACTION_HANDLER(F_ActionIfNumber) {
    (void)self, (void)other, (void)argc;
    const int32_t object = KXGI32(args, 0), number = KXGI32(args, 1), operation = KXGI32(args, 2);
    SetResultReal(result, Compare(Command_CountInstances(object), number, operation) ? 1 : 0);
}

ACTION_HANDLER(F_ActionIfObject) {
    (void)other, (void)argc;
    const int32_t object = KXGI32(args, 0);
    const float x = KXGF(args, 1), y = KXGF(args, 2);
    if (self == nullptr) return;
    SetResultReal(result, Command_PlaceMeeting(self, object, RelX(self, x), RelY(self, y)) ? 1 : 0);
}

ACTION_HANDLER(F_ActionIfQuestion) {
    (void)self, (void)other, (void)argc;
    const std::string text = TextArgument(args, 0);
    const bool yes = Dialog_ShowQuestion("", text.c_str());
    SetResultReal(result, yes ? 1 : 0);
    IO_Clear();
}

ACTION_HANDLER(F_ActionIfDice) {
    (void)self, (void)other, (void)argc;
    const double sides = KXGR(args, 0);
    // With one side or fewer the answer is certain, and no random number is drawn. This also keeps
    // zero and negative bounds away from Random_Int.
    if (sides <= 1) {
        SetResultReal(result, 1);
        return;
    }
    // Sides are counted in thousandths so that fractions work: 2.5 sides gives a bound of 2500,
    // against which 1000 stands for one side.
    const auto bound = static_cast<int32_t>(std::llround(sides * 1000.0));
    SetResultReal(result, Random_Int(bound) <= 1000u ? 1 : 0);
}

ACTION_HANDLER(F_ActionIfMouse) {
    (void)self, (void)other, (void)argc;
    const int32_t button = KXGI32(args, 0);
    bool answer = false;
    if (button >= 1 && button <= 3) {
        // A button counts while it is held and also when it is reported as released.
        answer = IO_MouseButtonDown(0, button) || IO_MouseButtonReleased(0, button);
    } else {
        // Any number outside 1 to 3 asks for no button: the answer is 1 when none of the three is
        // down.
        answer = !(IO_MouseButtonDown(0, 1) || IO_MouseButtonDown(0, 2) || IO_MouseButtonDown(0, 3));
    }
    SetResultReal(result, answer ? 1 : 0);
}

ACTION_HANDLER(F_ActionIfAligned) {
    (void)other, (void)argc;
    const double hsnap = KXGR(args, 0), vsnap = KXGR(args, 1);
    if (self == nullptr) return;
    bool aligned = true;
    // Compares x with its nearest multiple of the snap. For snap 16, x = 33 gives 2.0625, rounded
    // to 2, so 32; the distance 1 is not aligned. Distances below 0.001 pass, and a snap of 0 or
    // less leaves the axis out, which also avoids dividing by zero.
    if (hsnap > 0 && std::fabs(self->i_x - std::nearbyint(self->i_x / hsnap) * hsnap) >= 0.001) aligned = false;
    if (vsnap > 0 && std::fabs(self->i_y - std::nearbyint(self->i_y / vsnap) * vsnap) >= 0.001) aligned = false;
    SetResultReal(result, aligned ? 1 : 0);
}

ACTION_HANDLER(F_ActionExecuteScript) {
    (void)argc;
    const int32_t script = KXGI32(args, 0);
    // The script releases its arguments: it gets counted copies.
    KXValue copies[5];
    // Argument 0 is the script, so the script's five arguments are args[1] to args[5], and all of
    // them must be present.
    for (int i = 0; i < 5; ++i) KXValue_CopyInto(&copies[i], &args[1 + i]);
    if (!Script_Exists(script)) {
        // The script will not run, so nobody else releases the copies. The result is left
        // untouched.
        for (KXValue& v : copies) KXValue_Release(&v);
        return;
    }
    if (!Script_Execute(script, self, other, 5, result, copies)) {
        // Copied into a string first, so the report does not read its text out of the error state
        // it deals with.
        const std::string text = Error_State().lastError;
        Error_ReportRuntime(text.c_str(), false);
    }
}

ACTION_HANDLER(F_ActionInherited) {
    (void)result, (void)argc, (void)args;
    const CurrentEvent event = Event_Current();
    // Starts from the object whose event is running and not from the instance's own object. For a
    // child, its parent and a grandparent, this lets an inherited event call its own parent in
    // turn.
    const CObject* object = Object_Data(event.object);
    if (object == nullptr || !Object_Exists(object->parentIndex)) return;
    Event_PerformAsObject(self, other, object->parentIndex, event.type, event.subtype);
}

ACTION_HANDLER(F_ActionIfVariable) {
    (void)self, (void)other, (void)argc;
    const int32_t operation = KXGI32(args, 2);
    const int c = DS_CompareValues(args[0], args[1], DS_GetPrecision());
    // Equality is the answer for operation 0 and for any number not listed below. With 3 and 5,
    // operation 1 gives c < 0 and so 1; operation 4 gives 0. The precision decides how close two
    // numbers count as equal.
    bool answer = c == 0;
    if (operation == 1) answer = c < 0;
    if (operation == 2) answer = c > 0;
    if (operation == 3) answer = c <= 0;
    if (operation == 4) answer = c >= 0;
    SetResultReal(result, answer ? 1 : 0);
}

}  // namespace actions
