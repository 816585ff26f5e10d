// The interaction family: keyboard, mouse and joystick built-ins, dialogs,
// splash and legacy show built-ins; InitInteractionFunctions registers them
// (and, for version-2 games, the gesture family).
#pragma once

#include "vm/builtin_registry.h"

void InitInteractionFunctions();

// The window settings the show built-ins share with the splash settings:
// the splash fullscreen byte takes `fullscreen`, the main-window flag its
// opposite.
void Splash_SetShowFullscreen(bool fullscreen);

// Handlers shared between the family's files.
BUILTIN_FUNCTION(F_KeyboardGetNumlock);
BUILTIN_FUNCTION(F_KeyboardSetNumlock);
BUILTIN_FUNCTION(F_KeyboardKeyPress);
BUILTIN_FUNCTION(F_KeyboardKeyRelease);
BUILTIN_FUNCTION(F_KeyboardSetMap);
BUILTIN_FUNCTION(F_KeyboardGetMap);
BUILTIN_FUNCTION(F_KeyboardUnsetMap);
BUILTIN_FUNCTION(F_KeyboardCheck);
BUILTIN_FUNCTION(F_KeyboardCheckPressed);
BUILTIN_FUNCTION(F_KeyboardCheckReleased);
BUILTIN_FUNCTION(F_KeyboardCheckDirect);
BUILTIN_FUNCTION(F_MouseCheckButton);
BUILTIN_FUNCTION(F_MouseCheckButtonPressed);
BUILTIN_FUNCTION(F_MouseCheckButtonReleased);
BUILTIN_FUNCTION(F_MouseWheelUp);
BUILTIN_FUNCTION(F_MouseWheelDown);
BUILTIN_FUNCTION(F_KeyboardVirtualNothing);
BUILTIN_FUNCTION(F_JoystickExists);
BUILTIN_FUNCTION(F_JoystickDirection);
BUILTIN_FUNCTION(F_JoystickName);
BUILTIN_FUNCTION(F_JoystickAxes);
BUILTIN_FUNCTION(F_JoystickButtons);
BUILTIN_FUNCTION(F_JoystickHasPov);
BUILTIN_FUNCTION(F_JoystickCheckButton);
BUILTIN_FUNCTION(F_JoystickXPos);
BUILTIN_FUNCTION(F_JoystickYPos);
BUILTIN_FUNCTION(F_JoystickZPos);
BUILTIN_FUNCTION(F_JoystickRPos);
BUILTIN_FUNCTION(F_JoystickUPos);
BUILTIN_FUNCTION(F_JoystickVPos);
BUILTIN_FUNCTION(F_JoystickPov);
BUILTIN_FUNCTION(F_KeyboardClear);
BUILTIN_FUNCTION(F_MouseClear);
BUILTIN_FUNCTION(F_IoClear);
BUILTIN_FUNCTION(F_IoHandle);
BUILTIN_FUNCTION(F_DeviceMouseDbclickEnable);
BUILTIN_FUNCTION(F_KeyboardWait);
BUILTIN_FUNCTION(F_MouseWait);
BUILTIN_FUNCTION(F_DoNothing);
BUILTIN_FUNCTION(F_HighscoreShow);
BUILTIN_FUNCTION(F_HighscoreSetBackground);
BUILTIN_FUNCTION(F_HighscoreSetBorder);
BUILTIN_FUNCTION(F_HighscoreSetFont);
BUILTIN_FUNCTION(F_HighscoreSetStrings);
BUILTIN_FUNCTION(F_HighscoreSetColors);
BUILTIN_FUNCTION(F_HighscoreShowExt);
BUILTIN_FUNCTION(F_HighscoreClear);
BUILTIN_FUNCTION(F_HighscoreAdd);
BUILTIN_FUNCTION(F_HighscoreAddCurrent);
BUILTIN_FUNCTION(F_HighscoreValue);
BUILTIN_FUNCTION(F_HighscoreName);
BUILTIN_FUNCTION(F_DrawHighscore);
