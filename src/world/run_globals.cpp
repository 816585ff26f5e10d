// The classic game-state globals behind the built-in variables (score,
// lives, health and their captions, cursor, drawing switch, transition),
// set at program start and freed at exit.
#include "values/object_base.h"
#include "values/value.h"
#include "values/variables.h"
#include "vm/builtins/variable_host.h"
#include "world/run.h"
#include "world/run_state.h"

bool Run_DrawingEnabled = true;

namespace {

void FreeCaption(RefCountedString*& caption) { caption = RefCountedString_Release(caption); }

}  // namespace

void Run_InitGlobals() {
    World_InstallServices();
    Run_ResetScriptState();
    ScriptRunState& s = Run_GameState();
    s.captionScore = RefCountedString::Make("Score: '");
    s.captionLives = RefCountedString::Make("Lives: ");
    s.captionHealth = RefCountedString::Make("Health: ");
    s.score = 0;
    s.showScore = 1;
    s.lives = -1;
    s.showLives = 0;
    s.health = 100.0;
    s.showHealth = 0;
    s.scoreDisplaySet = 0;
    s.transitionKind = 0;
    s.cursorSprite = -1;
    s.viewCurrent = 0;
    s.applicationSurface = static_cast<int32_t>(0xFEEEDEADu);
    Run_DrawingEnabled = true;
    Run_StepCounter = 0;
    Run_SetRunning(false);
    Run_Paused = false;
    // The graphics device reports no display whose vertical blank paces its
    // presents, so the main loop paces every frame by sleeping (software and
    // offscreen displays have none).
    Run_Pacing().revertedToSleep = true;
}

void Run_FreeGlobals() {
    ScriptRunState& s = Run_GameState();
    FreeCaption(s.captionScore);
    FreeCaption(s.captionLives);
    FreeCaption(s.captionHealth);
    s.applicationSurface = static_cast<int32_t>(0xFEEEDEADu);
    if (g_pGlobal) {
        KXObjectBase_Free(g_pGlobal);
        g_pGlobal = nullptr;
    }
    g_pGlobalScope = nullptr;
    KXObjectBase_PurgeFreeList();
    Run_ResetDeferredQueues();
    Commands_Reset();
}

void Run_StartUpHook() {}
