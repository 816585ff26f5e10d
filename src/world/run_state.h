// The run state behind the game's built-in variables: the world resets it
// at game start and writes the per-frame values (fps, delta_time,
// async_load, ...); the variables read and write it through the variable
// host. Main thread only.
#pragma once

#include <cstdint>

#include "values/value.h"
#include "vm/builtins/variable_host.h"

// Run-state values of the script variables (defaults at game start).
struct ScriptRunState {
    int32_t roomIndex = -1;
    int32_t score = 0;
    int32_t lives = -1;
    double health = 100;
    uint8_t showScore = 1, showLives = 0, showHealth = 0;
    uint8_t scoreDisplaySet = 0;  // the game set show_score (kept by game saves)
    RefCountedString* captionScore = nullptr;
    RefCountedString* captionLives = nullptr;
    RefCountedString* captionHealth = nullptr;
    int32_t transitionKind = 0;
    int32_t cursorSprite = -1;
    int32_t viewCurrent = 0;
    int32_t fps = 0;
    double fpsReal = 0;
    int64_t deltaTime = 0;
    int32_t asyncLoad = -1;
    int32_t eventData = -1;
    int32_t iapData = -1;
    uint8_t argumentRelative = 0;
    int64_t fontTexturePageSize = 1024;
    int32_t applicationSurface = static_cast<int32_t>(0xFEEEDEADu);
};
ScriptRunState& Run_GameState();
// Back to the defaults above (captions released).
void Run_ResetScriptState();

// The variable host's view of the run state.
double RunState_Get(RunField field);
void RunState_Set(RunField field, double value);
RefCountedString** RunState_Caption(RunCaption which);
