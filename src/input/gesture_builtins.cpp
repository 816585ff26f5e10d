// The gesture_* built-ins: read and change the gesture settings. Times are
// seconds at the script's side and whole microseconds inside.
#include "input/gesture.h"
#include "values/getters.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"

namespace {

// Lets scripts tune the gesture recognisers by writing straight into the one GestureSettings
// object that Gesture_Settings() hands out, and by reading it back. Each setter takes argument 0
// and stores it without a range check, and each getter returns its field as a real. The
// recognisers read the same object during their updates, so a new value also affects gestures
// already under way. InitGestureFunctions hands the table of names and functions to the registry.
GestureSettings& S() { return Gesture_Settings(); }
// The cast cuts towards zero, so 0.25 gives 250000 and 0.0000019 gives 1. The product has to fit
// in int64_t.
int64_t Micro(double seconds) { return static_cast<int64_t>(seconds * 1000000.0); }
// The cast comes before the division, as whole-number division would turn 160000 into 0 instead of
// 0.16.
double Seconds(int64_t micro) { return static_cast<double>(micro) / 1000000.0; }

BUILTIN_FUNCTION(F_GestureDragTime) { S().dragTime = Micro(KXGR(args, 0)); }
BUILTIN_FUNCTION(F_GestureDragDistance) { S().dragDistance = KXGF(args, 0); }
BUILTIN_FUNCTION(F_GestureFlickSpeed) { S().flickSpeed = KXGF(args, 0); }
BUILTIN_FUNCTION(F_GestureDoubleTapTime) { S().doubleTapTime = Micro(KXGR(args, 0)); }
BUILTIN_FUNCTION(F_GestureDoubleTapDistance) { S().doubleTapDistance = KXGF(args, 0); }
BUILTIN_FUNCTION(F_GesturePinchDistance) { S().pinchDistance = KXGF(args, 0); }
// Angles stay in degrees here; the detection code turns them into radians when it uses them.
BUILTIN_FUNCTION(F_GesturePinchAngleTowards) { S().pinchAngleTowards = KXGF(args, 0); }
BUILTIN_FUNCTION(F_GesturePinchAngleAway) { S().pinchAngleAway = KXGF(args, 0); }
BUILTIN_FUNCTION(F_GestureRotateTime) { S().rotateTime = Micro(KXGR(args, 0)); }
BUILTIN_FUNCTION(F_GestureRotateAngle) { S().rotateAngle = KXGF(args, 0); }
BUILTIN_FUNCTION(F_GestureTapCount) { S().tapCountMode = KXGB(args, 0); }
BUILTIN_FUNCTION(F_GestureGetDragTime) { SetResultReal(result, Seconds(S().dragTime)); }
// The field is a float, so 0.1 set by a script comes back as about 0.1000000015 once widened.
BUILTIN_FUNCTION(F_GestureGetDragDistance) { SetResultReal(result, S().dragDistance); }
BUILTIN_FUNCTION(F_GestureGetFlickSpeed) { SetResultReal(result, S().flickSpeed); }
BUILTIN_FUNCTION(F_GestureGetDoubleTapTime) { SetResultReal(result, Seconds(S().doubleTapTime)); }
BUILTIN_FUNCTION(F_GestureGetDoubleTapDistance) { SetResultReal(result, S().doubleTapDistance); }
BUILTIN_FUNCTION(F_GestureGetPinchDistance) { SetResultReal(result, S().pinchDistance); }
BUILTIN_FUNCTION(F_GestureGetPinchAngleTowards) { SetResultReal(result, S().pinchAngleTowards); }
BUILTIN_FUNCTION(F_GestureGetPinchAngleAway) { SetResultReal(result, S().pinchAngleAway); }
BUILTIN_FUNCTION(F_GestureGetRotateTime) { SetResultReal(result, Seconds(S().rotateTime)); }
BUILTIN_FUNCTION(F_GestureGetRotateAngle) { SetResultReal(result, S().rotateAngle); }
BUILTIN_FUNCTION(F_GestureGetTapCount) { SetResultReal(result, S().tapCountMode ? 1 : 0); }

// The third column is 1 for the functions that read argument 0 and 0 for those that read none, so
// a new row has to match its function.
constexpr BuiltinTableEntry kGestureFunctions[] = {
    {"gesture_drag_time", F_GestureDragTime, 1, 0},
    {"gesture_drag_distance", F_GestureDragDistance, 1, 0},
    {"gesture_flick_speed", F_GestureFlickSpeed, 1, 0},
    {"gesture_double_tap_time", F_GestureDoubleTapTime, 1, 0},
    {"gesture_double_tap_distance", F_GestureDoubleTapDistance, 1, 0},
    {"gesture_pinch_distance", F_GesturePinchDistance, 1, 0},
    {"gesture_pinch_angle_towards", F_GesturePinchAngleTowards, 1, 0},
    {"gesture_pinch_angle_away", F_GesturePinchAngleAway, 1, 0},
    {"gesture_rotate_time", F_GestureRotateTime, 1, 0},
    {"gesture_rotate_angle", F_GestureRotateAngle, 1, 0},
    {"gesture_tap_count", F_GestureTapCount, 1, 0},
    {"gesture_get_drag_time", F_GestureGetDragTime, 0, 0},
    {"gesture_get_drag_distance", F_GestureGetDragDistance, 0, 0},
    {"gesture_get_flick_speed", F_GestureGetFlickSpeed, 0, 0},
    {"gesture_get_double_tap_time", F_GestureGetDoubleTapTime, 0, 0},
    {"gesture_get_double_tap_distance", F_GestureGetDoubleTapDistance, 0, 0},
    {"gesture_get_pinch_distance", F_GestureGetPinchDistance, 0, 0},
    {"gesture_get_pinch_angle_towards", F_GestureGetPinchAngleTowards, 0, 0},
    {"gesture_get_pinch_angle_away", F_GestureGetPinchAngleAway, 0, 0},
    {"gesture_get_rotate_time", F_GestureGetRotateTime, 0, 0},
    {"gesture_get_rotate_angle", F_GestureGetRotateAngle, 0, 0},
    {"gesture_get_tap_count", F_GestureGetTapCount, 0, 0},
};

}  // namespace

void InitGestureFunctions() { BuiltinFunction_AddTable(kGestureFunctions); }
