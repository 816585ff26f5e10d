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

struct LoaderServices {
    // Consoles: one finished line (already formatted, usually ending in "\n").
    void (*traceOutput)(const char* text) = nullptr;
    void (*debugOutput)(const char* text) = nullptr;
    void (*output)(const char* text) = nullptr;

    // Built-in function registry: true and the function id when the name is
    // known (built-in index, 100000 + script, 500000 + extension function,
    // 499999 for "script_execute").
    bool (*builtinFunctionFind)(const char* name, int* id) = nullptr;
    // Registers every built-in function family (run once by the pre-pass).
    void (*initPWLFunctions)() = nullptr;

    // Variable name tables.
    void (*variableInitTables)(int globals, int instances, int locals) = nullptr;
    int (*variableRegister)(const char* name, int scope, int index) = nullptr;
    int (*variableFindOrAddId)(const char* name) = nullptr;
    // The FUNC chunk's local-variable table, read and checked: the entries,
    // and the table's file offset for readers that take the raw block.
    void (*variableLoadLocalNames)(const LocalNameEntry* entries, int count, uint32_t tableOffset) = nullptr;

    // The code table is known (end of the pre-pass): code objects can be made.
    void (*codeTableReady)() = nullptr;
    // Code objects: made from a code entry index of the CODE chunk.
    CCode* (*codeCreate)(int codeEntryIndex, int flag) = nullptr;
    void (*codeDestroy)(CCode* code) = nullptr;
    // Runs code for (self, other); failures are reported by the hook.
    bool (*codeExecuteReportErrors)(CInstance* self, CInstance* other, CCode* code, KXValue* result,
                                    int flag) = nullptr;
    // Runs a script's code; on failure the result becomes "ERROR".
    bool (*codeExecuteScript)(CInstance* self, CInstance* other, CCode* code, KXValue* result,
                              bool selfPresent) = nullptr;
    // Releases `count` argument values and leaves each undefined.
    void (*releaseArguments)(KXValue* args, int count) = nullptr;

    // Errors.
    void (*errorShow)(const char* text, bool abort) = nullptr;
    void (*errorReportRuntime)(const char* text, bool fatal) = nullptr;
    const char* (*lastErrorText)() = nullptr;
    void (*setLastErrorText)(const char* text) = nullptr;
    bool (*errorBeingReported)() = nullptr;
    void (*showErrorMessage)(const char* text) = nullptr;

    // The action built-ins' relative-argument flag (`argument_relative`).
    bool (*getArgumentRelative)() = nullptr;
    void (*setArgumentRelative)(bool value) = nullptr;

    // Room runtime.
    bool (*roomChangePending)() = nullptr;
    bool (*currentRoomPersistent)() = nullptr;
    CInstance* (*roomFirstActive)() = nullptr;
    CInstance* (*instanceNext)(CInstance* instance) = nullptr;
    int (*instanceObjectIndex)(CInstance* instance) = nullptr;
    // Instance flags word (bit 0 destroyed, 1 deactivated, 6 persistent).
    uint32_t (*instanceFlags)(CInstance* instance) = nullptr;
    void (*setRoomCounters)(int lastInstanceId, int lastTileId) = nullptr;
    CInstance* (*instanceFindById)(int id) = nullptr;
    CInstance* (*roomFirstDeactivated)() = nullptr;
    // The frame step's deferred lists: object changes and activations.
    int (*pendingObjectChangeCount)() = nullptr;
    CInstance* (*pendingObjectChange)(int i) = nullptr;
    int (*pendingActivationCount)() = nullptr;
    CInstance* (*pendingActivation)(int i) = nullptr;
    // Told every time the current-event state changes (the error reporter
    // keeps its own copy to name the running event).
    void (*currentEventChanged)(int type, int subtype, int object) = nullptr;

    // Preparation steps owned by other modules; an absent hook succeeds.
    bool (*extensionPrepare)() = nullptr;
    bool (*codeConstantPrepare)() = nullptr;
    bool (*roomPrepare)() = nullptr;
    void (*audioStartUp)() = nullptr;
    bool (*soundPrepare)() = nullptr;
    void (*audioPrepareGroups)() = nullptr;
    // Texture pages: made from a TXTR record's image data; the value word of
    // a version-2 record is handed on when non-zero.
    int (*textureCreateFromPageData)(const uint8_t* data, uint32_t length, int zero, bool flag) = nullptr;
    void (*textureSetValue)(int textureId, uint32_t value) = nullptr;
    void (*textureGroupsResolve)() = nullptr;
    // Loading: resets of the resource modules that live outside this folder
    // (legacy sounds, sprites, backgrounds, paths, fonts, rooms, cameras),
    // run before the chunk walk; the global-scope object (slot count);
    // the "resource" object of object-model games.
    void (*resetOtherResources)() = nullptr;
    CInstance* (*createGlobalObject)(int slotCount, bool objectModel) = nullptr;
    void (*createResourceObject)() = nullptr;
    // Files: the program's folder (with a trailing "/"), the open-file
    // dialog (empty text when cancelled), the options INI (load, key lookup,
    // and the readers of other subsystems given the loaded INI).
    const char* (*programDirectory)() = nullptr;
    bool (*askForGameFile)(char* out, int capacity) = nullptr;
    void* (*iniLoad)(const char* path) = nullptr;
    const char* (*iniLookup)(void* ini, const char* section, const char* key) = nullptr;
    void (*iniLoaded)(void* ini) = nullptr;
    void (*gameEnd)() = nullptr;
    void (*windowSetColour)(uint32_t rgb) = nullptr;
    // Graphics start-up: the display mode (-1 = unchanged), the device, then
    // the textures of backgrounds, sprites and fonts.
    void (*setDisplayMode)(int width, int height, int frequency, int depth) = nullptr;
    bool (*graphicsInit)(int width, int height, uint32_t infoFlags) = nullptr;
    void (*backgroundInitTextures)() = nullptr;
    void (*spriteInitTextures)() = nullptr;
    void (*fontInitTextures)() = nullptr;
    // Sprite culling: the active camera is not a plain 2D one (its
    // projection does not map the room onto the culling rectangle).
    bool (*activeCameraNot2D)() = nullptr;
    // Set on the frame timer by the general header.
    void (*frameTimerSetFPS)(double rate) = nullptr;
    // Pumps the debugger while start-up waits for it (object-model games).
    bool (*debuggerWaitArmed)() = nullptr;
    void (*debugUpdate)() = nullptr;

    // Appends "LoaderServices.entry" for every entry still empty (the start-up check).
    void ListEmpty(std::vector<std::string>& out) const;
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
