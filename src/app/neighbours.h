// The start-up and shut-down call into every subsystem. Subsystems whose
// code is still being written are declared here as weak references: the
// executable links whether or not they exist yet, and each call site checks
// the function is there before calling (NEIGHBOUR_CALL). When a subsystem's
// own header lands, its names move out of this list and are called directly.
//
// A weak reference is resolved when the defining object file is part of the
// link; once a subsystem lands, its functions are called through its header
// so that the reference also pulls the file in.
#pragma once

#include <cstdint>

#include "world/run.h"

struct KXValue;

#define DRAVIK_WEAK __attribute__((weak))

// Calls `fn(args...)` when the function is linked in.
#define NEIGHBOUR_CALL(fn, ...)  \
    do {                         \
        if (fn) fn(__VA_ARGS__); \
    } while (0)

// ---- game loop, rooms and world --------------------------------------------------
DRAVIK_WEAK void Game_End(int argc, KXValue* args);
DRAVIK_WEAK void HighScore_Clear();
DRAVIK_WEAK void HighScore_Load();
DRAVIK_WEAK void HighScore_SaveIfChanged();
DRAVIK_WEAK void InitCameraFunctions();
DRAVIK_WEAK void InitActionFunctions();
DRAVIK_WEAK void InitLayerFunctions();
DRAVIK_WEAK void MotionGrid_FreeAll();
DRAVIK_WEAK void Room_FreeAll();
DRAVIK_WEAK int32_t MotionGrid_CountActive();
DRAVIK_WEAK int32_t Room_CountActive();

// ---- game data and resources -------------------------------------------------------
DRAVIK_WEAK void Path_ClearTable();
DRAVIK_WEAK void Sprite_FreeAll();
DRAVIK_WEAK void Background_FreeAll();
DRAVIK_WEAK void Font_FreeAllTextures();
DRAVIK_WEAK void GR_Text_Init();
DRAVIK_WEAK int32_t Sprite_CountForDebug();
DRAVIK_WEAK int32_t Path_CountForDebug();
DRAVIK_WEAK int32_t Font_CountForDebug();
DRAVIK_WEAK int32_t TimeLine_CountForDebug();

// ---- values (collector) -------------------------------------------------------------
DRAVIK_WEAK void GC_FreeAll();
DRAVIK_WEAK void GC_Reset();

// ---- built-in families of other subsystems -------------------------------------------
DRAVIK_WEAK void InitGraphicFunctions();
DRAVIK_WEAK void InitFileFunctions();
DRAVIK_WEAK void InitInteractionFunctions();
DRAVIK_WEAK void Init3DFunctions();
DRAVIK_WEAK void InitParticleFunctions();
DRAVIK_WEAK void InitSoundFunctions();
DRAVIK_WEAK void InitPhysicsFunctions();
DRAVIK_WEAK void InitGamepadFunctions();
DRAVIK_WEAK void InitBufferFunctions();
DRAVIK_WEAK void InitVertexBufferFunctions();
DRAVIK_WEAK void InitNetworkingFunctions();
DRAVIK_WEAK void InitShaderFunctions();
DRAVIK_WEAK void InitVertexFormatFunctions();
DRAVIK_WEAK void InitSteamFunctions();
DRAVIK_WEAK void InitPushFunctions();
DRAVIK_WEAK void InitTeskFunctions();
DRAVIK_WEAK void InitWin8Functions();

// ---- data structures, buffers and files ------------------------------------------------
DRAVIK_WEAK void File_CloseAll();
DRAVIK_WEAK void Buffer_FreeAll();
DRAVIK_WEAK int32_t Buffer_CountAlive();
DRAVIK_WEAK void Buffer_Delete(int bufferId);
DRAVIK_WEAK void DS_ReplaceGridAccessors(bool checking);
