// What every action handler shares: the relative flag, the text form of a
// text argument, and calling another registered built-in by name.
#pragma once

#include <string>

#include "values/instance.h"
#include "vm/builtin_registry.h"

#define ACTION_HANDLER(name) void name(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args)

namespace actions {

// The relative flag the last action_set_relative of the running event set.
bool Relative();
// x and y offset by self's position when the relative flag is set.
float RelX(const CInstance* self, float x);
float RelY(const CInstance* self, float y);

// Argument i as text (the value's text form); in games without the
// version-2 features '#' becomes a line break.
std::string TextArgument(const KXValue* args, int i);

// Runs the registered built-in of that name with the given arguments, the
// action's self and other; its result goes to `result` (a scratch value when
// null). False when no built-in of that name is registered.
bool CallBuiltin(const char* name, KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args);

// The comparison of the question actions: operation 1 smaller than, 2
// larger than, anything else equal.
template <typename T>
bool Compare(T value, T against, int32_t operation) {
    if (operation == 1) return value < against;
    if (operation == 2) return value > against;
    return value == against;
}

// A real argument list for CallBuiltin.
template <int N>
struct Reals {
    KXValue values[N];
    explicit Reals(const double (&v)[N]) {
        for (int i = 0; i < N; ++i) KXValue_SetReal(&values[i], v[i]);
    }
};

// The handlers of the registration table, by group.
ACTION_HANDLER(F_ActionNothing);
ACTION_HANDLER(F_ActionSetRelative);
ACTION_HANDLER(F_ActionMove);
ACTION_HANDLER(F_ActionSetMotion);
ACTION_HANDLER(F_ActionSetHspeed);
ACTION_HANDLER(F_ActionSetVspeed);
ACTION_HANDLER(F_ActionSetGravity);
ACTION_HANDLER(F_ActionSetFriction);
ACTION_HANDLER(F_ActionMovePoint);
ACTION_HANDLER(F_ActionMoveTo);
ACTION_HANDLER(F_ActionMoveStart);
ACTION_HANDLER(F_ActionMoveRandom);
ACTION_HANDLER(F_ActionSnap);
ACTION_HANDLER(F_ActionWrap);
ACTION_HANDLER(F_ActionReverseXdir);
ACTION_HANDLER(F_ActionReverseYdir);
ACTION_HANDLER(F_ActionMoveContact);
ACTION_HANDLER(F_ActionBounce);
ACTION_HANDLER(F_ActionPath);
ACTION_HANDLER(F_ActionPathEnd);
ACTION_HANDLER(F_ActionPathPosition);
ACTION_HANDLER(F_ActionPathSpeed);
ACTION_HANDLER(F_ActionLinearStep);
ACTION_HANDLER(F_ActionPotentialStep);

ACTION_HANDLER(F_ActionKillObject);
ACTION_HANDLER(F_ActionCreateObject);
ACTION_HANDLER(F_ActionCreateObjectMotion);
ACTION_HANDLER(F_ActionCreateObjectRandom);
ACTION_HANDLER(F_ActionChangeObject);
ACTION_HANDLER(F_ActionKillPosition);
ACTION_HANDLER(F_ActionSetSprite);
ACTION_HANDLER(F_ActionSpriteSet);
ACTION_HANDLER(F_ActionSpriteTransform);
ACTION_HANDLER(F_ActionSpriteColor);
ACTION_HANDLER(F_ActionReplaceSprite);
ACTION_HANDLER(F_ActionReplaceSound);
ACTION_HANDLER(F_ActionReplaceBackground);

ACTION_HANDLER(F_ActionAnotherRoom);
ACTION_HANDLER(F_ActionCurrentRoom);
ACTION_HANDLER(F_ActionPreviousRoom);
ACTION_HANDLER(F_ActionNextRoom);
ACTION_HANDLER(F_ActionIfPreviousRoom);
ACTION_HANDLER(F_ActionIfNextRoom);
ACTION_HANDLER(F_ActionSetAlarm);
ACTION_HANDLER(F_ActionSleep);
ACTION_HANDLER(F_ActionSetTimeline);
ACTION_HANDLER(F_ActionSetTimelinePosition);
ACTION_HANDLER(F_ActionSetTimelineSpeed);
ACTION_HANDLER(F_ActionTimelineSet);
ACTION_HANDLER(F_ActionTimelineStart);
ACTION_HANDLER(F_ActionTimelinePause);
ACTION_HANDLER(F_ActionTimelineStop);
ACTION_HANDLER(F_ActionMessage);
ACTION_HANDLER(F_ActionShowInfo);
ACTION_HANDLER(F_ActionShowVideo);
ACTION_HANDLER(F_ActionEndGame);
ACTION_HANDLER(F_ActionRestartGame);
ACTION_HANDLER(F_ActionSaveGame);
ACTION_HANDLER(F_ActionLoadGame);

ACTION_HANDLER(F_ActionIfEmpty);
ACTION_HANDLER(F_ActionIfCollision);
ACTION_HANDLER(F_ActionIf);
ACTION_HANDLER(F_ActionIfNumber);
ACTION_HANDLER(F_ActionIfObject);
ACTION_HANDLER(F_ActionIfQuestion);
ACTION_HANDLER(F_ActionIfDice);
ACTION_HANDLER(F_ActionIfMouse);
ACTION_HANDLER(F_ActionIfAligned);
ACTION_HANDLER(F_ActionExecuteScript);
ACTION_HANDLER(F_ActionInherited);
ACTION_HANDLER(F_ActionIfVariable);

ACTION_HANDLER(F_ActionDrawVariable);
ACTION_HANDLER(F_ActionSetScore);
ACTION_HANDLER(F_ActionIfScore);
ACTION_HANDLER(F_ActionDrawScore);
ACTION_HANDLER(F_ActionHighscoreShow);
ACTION_HANDLER(F_ActionHighscoreClear);
ACTION_HANDLER(F_ActionSetLife);
ACTION_HANDLER(F_ActionIfLife);
ACTION_HANDLER(F_ActionDrawLife);
ACTION_HANDLER(F_ActionDrawLifeImages);
ACTION_HANDLER(F_ActionSetHealth);
ACTION_HANDLER(F_ActionIfHealth);
ACTION_HANDLER(F_ActionDrawHealth);
ACTION_HANDLER(F_ActionSetCaption);

ACTION_HANDLER(F_ActionSound);
ACTION_HANDLER(F_ActionEndSound);
ACTION_HANDLER(F_ActionIfSound);
ACTION_HANDLER(F_ActionCdPlay);
ACTION_HANDLER(F_ActionCdCommand);
ACTION_HANDLER(F_ActionCdQuery);
ACTION_HANDLER(F_ActionSetCursor);
ACTION_HANDLER(F_ActionWebpage);

ACTION_HANDLER(F_ActionDrawSprite);
ACTION_HANDLER(F_ActionDrawBackground);
ACTION_HANDLER(F_ActionDrawText);
ACTION_HANDLER(F_ActionDrawTextTransformed);
ACTION_HANDLER(F_ActionDrawRectangle);
ACTION_HANDLER(F_ActionDrawGradientHor);
ACTION_HANDLER(F_ActionDrawGradientVert);
ACTION_HANDLER(F_ActionDrawEllipse);
ACTION_HANDLER(F_ActionDrawEllipseGradient);
ACTION_HANDLER(F_ActionDrawLine);
ACTION_HANDLER(F_ActionDrawArrow);
ACTION_HANDLER(F_ActionColor);
ACTION_HANDLER(F_ActionFont);
ACTION_HANDLER(F_ActionFullscreen);
ACTION_HANDLER(F_ActionSnapshot);

// The actions' own particle system and its 16 type and 16 emitter slots:
// none until the first particle action.
void ActionParticles_Reset();
ACTION_HANDLER(F_ActionPartsystCreate);
ACTION_HANDLER(F_ActionPartsystDestroy);
ACTION_HANDLER(F_ActionPartsystClear);
ACTION_HANDLER(F_ActionParttypeCreateOld);
ACTION_HANDLER(F_ActionParttypeCreate);
ACTION_HANDLER(F_ActionParttypeColor);
ACTION_HANDLER(F_ActionParttypeLife);
ACTION_HANDLER(F_ActionParttypeSpeed);
ACTION_HANDLER(F_ActionParttypeGravity);
ACTION_HANDLER(F_ActionParttypeSecondary);
ACTION_HANDLER(F_ActionPartemitCreate);
ACTION_HANDLER(F_ActionPartemitDestroy);
ACTION_HANDLER(F_ActionPartemitBurst);
ACTION_HANDLER(F_ActionPartemitStream);
ACTION_HANDLER(F_ActionEffect);

}  // namespace actions
