// Actions for motion, paths and motion planning.
#include <cmath>
#include <string>

#include "platform/random.h"
#include "values/getters.h"
#include "world/actions/action_common.h"
#include "world/game_builtins_internal.h"
#include "world/instance_commands.h"
#include "world/motion_planning.h"
#include "vm/errors.h"
#include "world/run.h"
#include "world/run_state.h"

namespace actions {

// Leaves even the result slot untouched.
ACTION_HANDLER(F_ActionNothing) { (void)result, (void)self, (void)other, (void)argc, (void)args; }

// Stores the flag in the run state, where Relative() reads it. The motion actions below read it
// without clearing it, so it holds for following actions until it is set again.
ACTION_HANDLER(F_ActionSetRelative) {
    (void)result, (void)self, (void)other, (void)argc;
    Run_GameState().argumentRelative = KXGB(args, 0) ? 1 : 0;
}

// Chooses one of the marked directions at random. Argument 0 is nine characters, one per
// direction, with '1' marking those allowed, and argument 1 is the speed.
ACTION_HANDLER(F_ActionMove) {
    (void)result, (void)other, (void)argc;
    const KXValue* arg = &args[0];
    // Only a real string is accepted; a value of another kind becomes null and ends in the error
    // below.
    const char* directions = KXValue_Kind(arg) == VALUE_STRING ? KXGS(args, 0) : nullptr;
    if (directions == nullptr || std::char_traits<char>::length(directions) != 9) {
        Error_ReportRuntime("Wrong argument to action_move().", false);
        return;
    }
    const std::string chosen(directions);
    // With no '1' in the string the loop below could never end, so the action stops here without
    // an error.
    if (chosen.find('1') == std::string::npos || self == nullptr) return;
    float speed = KXGF(args, 1);
    if (Relative()) speed += self->i_speed;
    size_t index = 0;
    // Retries until it lands on a marked place, so with several marked only those can be chosen.
    do {
        index = Random_Int(9);
    } while (chosen[index] != '1');
    // Angles by position in the string: "000000001" can only give index 8, which is 45 degrees.
    static constexpr float kDirections[9] = {225, 270, 315, 180, 0, 0, 135, 90, 45};
    self->SetDirection(kDirections[index]);
    // Index 4, the middle character, means standing still, so it gives speed 0 even when relative
    // mode added the current speed.
    self->SetSpeed(index == 4 ? 0.0f : speed);
}

// Relative mode adds the given motion to the current one through AddMotion; otherwise direction
// and speed are both replaced.
ACTION_HANDLER(F_ActionSetMotion) {
    (void)result, (void)other, (void)argc;
    const float direction = KXGF(args, 0), speed = KXGF(args, 1);
    if (self == nullptr) return;
    if (Relative()) {
        self->AddMotion(direction, speed);
    } else {
        self->SetDirection(direction);
        self->SetSpeed(speed);
    }
}

// Changes the horizontal part only: with i_hspeed at 3, a relative value of -5 gives -2.
ACTION_HANDLER(F_ActionSetHspeed) {
    (void)result, (void)other, (void)argc;
    const float value = KXGF(args, 0);
    if (self) self->SetHSpeed(Relative() ? self->i_hspeed + value : value);
}

ACTION_HANDLER(F_ActionSetVspeed) {
    (void)result, (void)other, (void)argc;
    const float value = KXGF(args, 0);
    if (self) self->SetVSpeed(Relative() ? self->i_vspeed + value : value);
}

// Relative mode adds to both the gravity direction and its strength, so passing 0 for one of them
// keeps it as it is.
ACTION_HANDLER(F_ActionSetGravity) {
    (void)result, (void)other, (void)argc;
    const float direction = KXGF(args, 0), amount = KXGF(args, 1);
    if (self == nullptr) return;
    self->i_gravitydir = Relative() ? self->i_gravitydir + direction : direction;
    self->i_gravity = Relative() ? self->i_gravity + amount : amount;
}

ACTION_HANDLER(F_ActionSetFriction) {
    (void)result, (void)other, (void)argc;
    const float value = KXGF(args, 0);
    if (self) self->i_friction = Relative() ? self->i_friction + value : value;
}

// The relative flag shifts the target point, while the speed is used as given.
ACTION_HANDLER(F_ActionMovePoint) {
    (void)result, (void)other, (void)argc;
    const float x = KXGF(args, 0), y = KXGF(args, 1), speed = KXGF(args, 2);
    if (self) Command_MoveTowardsPoint(self, RelX(self, x), RelY(self, y), speed);
}

ACTION_HANDLER(F_ActionMoveTo) {
    (void)result, (void)other, (void)argc;
    const float x = KXGF(args, 0), y = KXGF(args, 1);
    if (self) self->SetPosition(RelX(self, x), RelY(self, y));
}

// Returns to the stored start position and ignores the relative flag.
ACTION_HANDLER(F_ActionMoveStart) {
    (void)result, (void)other, (void)argc, (void)args;
    if (self) self->SetPosition(self->i_xstart, self->i_ystart);
}

ACTION_HANDLER(F_ActionMoveRandom) {
    (void)result, (void)other, (void)argc;
    Instance_MoveRandom(self, KXGF(args, 0), KXGF(args, 1), MoveRandomRule{99, true});
}

// The two values are grid steps, not coordinates, so they do not go through RelX and RelY.
ACTION_HANDLER(F_ActionSnap) {
    (void)result, (void)other, (void)argc;
    const float hsnap = KXGF(args, 0), vsnap = KXGF(args, 1);
    if (self) Command_MoveSnap(self, hsnap, vsnap);
}

ACTION_HANDLER(F_ActionWrap) {
    (void)result, (void)other, (void)argc;
    const int32_t direction = KXGI32(args, 0);
    // Direction 0 sets the first flag, 1 the second and 2 both; any other number sets neither.
    if (self) Command_Wrap(self, direction == 0 || direction == 2, direction == 1 || direction == 2);
}

// Negates the horizontal part and leaves the vertical part to the matching action below.
ACTION_HANDLER(F_ActionReverseXdir) {
    (void)result, (void)other, (void)argc, (void)args;
    if (self) self->SetHSpeed(-self->i_hspeed);
}

ACTION_HANDLER(F_ActionReverseYdir) {
    (void)result, (void)other, (void)argc, (void)args;
    if (self) self->SetVSpeed(-self->i_vspeed);
}

ACTION_HANDLER(F_ActionMoveContact) {
    (void)result, (void)other, (void)argc;
    const float direction = KXGF(args, 0), maximum = KXGF(args, 1);
    const bool all = KXGB(args, 2);
    if (self) Command_MoveContact(self, direction, maximum, all);
}

ACTION_HANDLER(F_ActionBounce) {
    (void)result, (void)other, (void)argc;
    const bool precise = KXGB(args, 0), all = KXGB(args, 1);
    if (self) Command_Bounce(self, precise, all);
}

ACTION_HANDLER(F_ActionPath) {
    (void)result, (void)other, (void)argc;
    const int32_t path = KXGI32(args, 0);
    const float speed = KXGF(args, 1);
    const int32_t endAction = KXGI32(args, 2);
    const bool absolute = KXGB(args, 3);
    // The flag is inverted because the action's argument says absolute while this parameter takes
    // the opposite. The two fixed values, 1 and 0, are the same ones the path end action passes.
    if (self) self->StartPath(path, speed, 1.0f, 0.0f, !absolute, endAction);
}

ACTION_HANDLER(F_ActionPathEnd) {
    (void)result, (void)other, (void)argc, (void)args;
    // Ends the path by starting path -1 with speed 0, so there is no separate stop call.
    if (self) self->StartPath(-1, 0.0f, 1.0f, 0.0f, false, 0);
}

ACTION_HANDLER(F_ActionPathPosition) {
    (void)result, (void)other, (void)argc;
    float value = KXGF(args, 0);
    if (self == nullptr) return;
    // An instance may have no path data yet; the null test then counts the current position as 0,
    // so a relative value works like an absolute one.
    if (Relative()) value += self->m_pPathAndTimeline ? self->m_pPathAndTimeline->pathPosition : 0.0f;
    self->SetPathPosition(value);
}

// Handles the speed as the previous action handles the position: a relative 2 on a path speed of 4
// gives 6, or 2 when there is no path data.
ACTION_HANDLER(F_ActionPathSpeed) {
    (void)result, (void)other, (void)argc;
    float value = KXGF(args, 0);
    if (self == nullptr) return;
    if (Relative()) value += self->m_pPathAndTimeline ? self->m_pPathAndTimeline->pathSpeed : 0.0f;
    self->SetPathSpeed(value);
}

// Makes one step towards the goal per call, so it has to be performed repeatedly to get there.
// Relative mode measures the goal from where self stands at that moment.
ACTION_HANDLER(F_ActionLinearStep) {
    (void)result, (void)other, (void)argc;
    const float x = KXGF(args, 0), y = KXGF(args, 1), speed = KXGF(args, 2);
    const bool all = KXGB(args, 3);
    if (self) MotionPlan_LinearStep(self, RelX(self, x), RelY(self, y), speed, -3, all);
}

ACTION_HANDLER(F_ActionPotentialStep) {
    (void)result, (void)other, (void)argc;
    const float x = KXGF(args, 0), y = KXGF(args, 1), speed = KXGF(args, 2);
    // Tests for a number above 0, so a negative value counts as false here.
    const bool all = KXGI32(args, 3) > 0;
    if (self) MotionPlan_PotentialStep(self, RelX(self, x), RelY(self, y), speed, -3, all);
}

}  // namespace actions
