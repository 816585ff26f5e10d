// What the data-file loader and the resource modules need of their
// neighbours (consoles, the built-in function registry, variable tables,
// code objects, error reporting, the room runtime), gathered as one table of
// hooks. The owning subsystem installs its functions at start-up; until a
// hook is installed its default keeps the loader usable on its own (consoles
// write to standard output, lookups fail, code objects are absent).
//
// Every hook runs on the main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_table.h"

class CCode;
class CInstance;
struct KXValue;

// One entry of the FUNC chunk's local-variable table, as handed to the
// variable module: the code entry's name and its local names in order.
struct LocalNameEntry {
    const char* codeName = nullptr;
    const char* const* localNames = nullptr;
    int localCount = 0;
};

// clang-format off
#define DRAVIK_LOADER_SERVICES_ENTRIES(ENTRY)                                                                             \
    /* Consoles: one finished line (already formatted, usually ending in "\n"). */                                        \
    ENTRY(traceOutput, void (*)(const char* text))                                                                        \
    ENTRY(debugOutput, void (*)(const char* text))                                                                        \
    ENTRY(output, void (*)(const char* text))                                                                             \
    /* Built-in function registry: true and the function id when the name is */                                           \
    /* known (built-in index, 100000 + script, 500000 + extension function, */                                            \
    /* 499999 for "script_execute"). */                                                                                   \
    ENTRY(builtinFunctionFind, bool (*)(const char* name, int* id))                                                       \
    /* Registers every built-in function family (run once by the pre-pass). */                                            \
    ENTRY(initPWLFunctions, void (*)())                                                                                   \
    /* Variable name tables. */                                                                                           \
    ENTRY(variableInitTables, void (*)(int globals, int instances, int locals))                                           \
    ENTRY(variableRegister, int (*)(const char* name, int scope, int index))                                              \
    ENTRY(variableFindOrAddId, int (*)(const char* name))                                                                 \
    /* The FUNC chunk's local-variable table, read and checked: the entries, */                                           \
    /* and the table's file offset for readers that take the raw block. */                                                \
    ENTRY(variableLoadLocalNames, void (*)(const LocalNameEntry* entries, int count, uint32_t tableOffset))               \
    /* The code table is known (end of the pre-pass): code objects can be made. */                                        \
    ENTRY(codeTableReady, void (*)())                                                                                     \
    /* Code objects: made from a code entry index of the CODE chunk. */                                                   \
    ENTRY(codeCreate, CCode* (*)(int codeEntryIndex, int flag))                                                           \
    ENTRY(codeDestroy, void (*)(CCode* code))                                                                             \
    /* Runs code for (self, other); failures are reported by the hook. */                                                 \
    ENTRY(codeExecuteReportErrors, bool (*)(CInstance* self, CInstance* other, CCode* code, KXValue* result, int flag))   \
    /* Runs a script's code; on failure the result becomes "ERROR". */                                                    \
    ENTRY(codeExecuteScript, bool (*)(CInstance* self, CInstance* other, CCode* code, KXValue* result, bool selfPresent)) \
    /* Releases `count` argument values and leaves each undefined. */                                                     \
    ENTRY(releaseArguments, void (*)(KXValue* args, int count))                                                           \
    /* Errors. */                                                                                                         \
    ENTRY(errorShow, void (*)(const char* text, bool abort))                                                              \
    ENTRY(errorReportRuntime, void (*)(const char* text, bool fatal))                                                     \
    ENTRY(lastErrorText, const char* (*)())                                                                               \
    ENTRY(setLastErrorText, void (*)(const char* text))                                                                   \
    ENTRY(errorBeingReported, bool (*)())                                                                                 \
    ENTRY(showErrorMessage, void (*)(const char* text))                                                                   \
    /* The action built-ins' relative-argument flag (`argument_relative`, 0 or 1): where it lives, so that every */      \
    /* event saves, clears and restores it with one call. */                                                              \
    ENTRY(argumentRelativeFlag, uint8_t* (*)())                                                                           \
    /* Room runtime. */                                                                                                   \
    ENTRY(roomChangePending, bool (*)())                                                                                  \
    ENTRY(currentRoomPersistent, bool (*)())                                                                              \
    ENTRY(roomFirstActive, CInstance* (*)())                                                                              \
    ENTRY(instanceNext, CInstance* (*)(CInstance* instance))                                                              \
    ENTRY(instanceObjectIndex, int (*)(CInstance* instance))                                                              \
    /* Instance flags word (bit 0 destroyed, 1 deactivated, 6 persistent). */                                             \
    ENTRY(instanceFlags, uint32_t (*)(CInstance* instance))                                                               \
    ENTRY(setRoomCounters, void (*)(int lastInstanceId, int lastTileId))                                                  \
    ENTRY(instanceFindById, CInstance* (*)(int id))                                                                       \
    ENTRY(roomFirstDeactivated, CInstance* (*)())                                                                         \
    /* The frame step's deferred lists: object changes and activations. */                                                \
    ENTRY(pendingObjectChangeCount, int (*)())                                                                            \
    ENTRY(pendingObjectChange, CInstance* (*)(int i))                                                                     \
    ENTRY(pendingActivationCount, int (*)())                                                                              \
    ENTRY(pendingActivation, CInstance* (*)(int i))                                                                       \
    /* Told every time the current-event state changes (the error reporter */                                             \
    /* keeps its own copy to name the running event). */                                                                  \
    ENTRY(currentEventChanged, void (*)(int type, int subtype, int object))                                               \
    /* Preparation steps owned by other modules; an absent hook succeeds. */                                              \
    ENTRY(extensionPrepare, bool (*)())                                                                                   \
    ENTRY(codeConstantPrepare, bool (*)())                                                                                \
    ENTRY(roomPrepare, bool (*)())                                                                                        \
    ENTRY(audioStartUp, void (*)())                                                                                       \
    ENTRY(soundPrepare, bool (*)())                                                                                       \
    ENTRY(audioPrepareGroups, void (*)())                                                                                 \
    /* Texture pages: made from a TXTR record's image data; the value word of */                                          \
    /* a version-2 record is handed on when non-zero. */                                                                  \
    ENTRY(textureCreateFromPageData, int (*)(const uint8_t* data, uint32_t length, int zero, bool flag))                  \
    ENTRY(textureSetValue, void (*)(int textureId, uint32_t value))                                                       \
    ENTRY(textureGroupsResolve, void (*)())                                                                               \
    /* Loading: resets of the resource modules that live outside this folder */                                           \
    /* (legacy sounds, sprites, backgrounds, paths, fonts, rooms, cameras), */                                            \
    /* run before the chunk walk; the global-scope object (slot count); */                                                \
    /* the "resource" object of object-model games. */                                                                    \
    ENTRY(resetOtherResources, void (*)())                                                                                \
    ENTRY(createGlobalObject, CInstance* (*)(int slotCount, bool objectModel))                                            \
    ENTRY(createResourceObject, void (*)())                                                                               \
    /* Files: the program's folder (with a trailing "/"), the open-file */                                                \
    /* dialog (empty text when cancelled), the options INI (load, key lookup, */                                          \
    /* and the readers of other subsystems given the loaded INI). */                                                      \
    ENTRY(programDirectory, const char* (*)())                                                                            \
    ENTRY(askForGameFile, bool (*)(char* out, int capacity))                                                              \
    ENTRY(iniLoad, void* (*)(const char* path))                                                                           \
    ENTRY(iniLookup, const char* (*)(void* ini, const char* section, const char* key))                                    \
    ENTRY(iniLoaded, void (*)(void* ini))                                                                                 \
    ENTRY(gameEnd, void (*)())                                                                                            \
    ENTRY(windowSetColour, void (*)(uint32_t rgb))                                                                        \
    /* Graphics start-up: the display mode (-1 = unchanged), the device, then */                                          \
    /* the textures of backgrounds, sprites and fonts. */                                                                 \
    ENTRY(setDisplayMode, void (*)(int width, int height, int frequency, int depth))                                      \
    ENTRY(graphicsInit, bool (*)(int width, int height, uint32_t infoFlags))                                              \
    ENTRY(backgroundInitTextures, void (*)())                                                                             \
    ENTRY(spriteInitTextures, void (*)())                                                                                 \
    ENTRY(fontInitTextures, void (*)())                                                                                   \
    /* Sprite culling: the active camera is not a plain 2D one (its */                                                    \
    /* projection does not map the room onto the culling rectangle). */                                                   \
    ENTRY(activeCameraNot2D, bool (*)())                                                                                  \
    /* Set on the frame timer by the general header. */                                                                   \
    ENTRY(frameTimerSetFPS, void (*)(double rate))                                                                        \
    /* Pumps the debugger while start-up waits for it (object-model games). */                                            \
    ENTRY(debuggerWaitArmed, bool (*)())                                                                                  \
    ENTRY(debugUpdate, void (*)())
// clang-format on
struct LoaderServices {
    DRAVIK_LOADER_SERVICES_ENTRIES(DRAVIK_HOST_ENTRY)

    // Appends "LoaderServices.entry" for every entry still empty (the start-up check).
    DRAVIK_HOST_LIST_EMPTY(LoaderServices, DRAVIK_LOADER_SERVICES_ENTRIES)
};

// The process-wide hook table. Neighbours assign their hooks into it.
LoaderServices& Loader_Services();
// Puts every hook back to its default (tests use it between cases).
void Loader_ResetServices();
// Installs the engine's own subsystems behind the hooks (start-up).
void Loader_InstallEngineServices();
class FrameTimer;
// The game's frame timer, given the header's frame rate.
void Loader_SetFrameTimer(FrameTimer* timer);

// Console helpers: printf-style formatting into one line, then the hook.
void Loader_Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Loader_DebugOutput(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Loader_Output(const char* format, ...) __attribute__((format(printf, 1, 2)));
