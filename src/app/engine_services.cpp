// Connects the loader's hooks to the engine's subsystems (consoles, the
// built-in registry, variable tables, code objects, errors, the frame timer,
// the options INI). Start-up calls Loader_InstallEngineServices once before
// reading the game; tests leave it out and install stand-ins instead.
#include "audio/engine/audio_engine.h"
#include "audio/engine/sound_table.h"
#include "graphics/shaders/shader.h"
#include "object_runtime/js_runtime.h"
#include "resources/code_chunks.h"
#include "resources/event.h"
#include "resources/font.h"
#include "resources/game_header.h"
#include "resources/game_load.h"
#include "app/startup.h"
#include "resources/loader_services.h"
#include "resources/background.h"
#include "resources/object.h"
#include "resources/sprite.h"
#include "resources/options.h"
#include "resources/path.h"
#include "resources/room.h"
#include "resources/script.h"
#include "resources/timeline.h"

#include "platform/console.h"
#include "platform/frame_timer.h"
#include "platform/ini_file.h"
#include "platform/program_paths.h"
#include "platform/save_area.h"
#include "values/instance.h"
#include "resources/values_services.h"
#include "world/values_services.h"
#include "values/object_base.h"
#include "values/value.h"
#include "values/variables.h"
#include "vm/builtin_registry.h"
#include "vm/builtins/constants.h"
#include "vm/code.h"
#include "vm/errors.h"
#include "vm/vm.h"
#include "world/run.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

FrameTimer* g_FrameTimer = nullptr;

// What the services keep for one run: the options INI the loader read, and
// the code chunk view's tables (debug symbols per code entry), which point
// into the run's game file.
struct ServicesRunState {
    std::unique_ptr<IniFile> optionsIni;
    std::vector<const char*> sourceTexts;
    std::vector<const uint32_t*> lineTables;
    std::vector<uint32_t> entryOffsets;
};
ServicesRunState g_Run;

void ShareCodeChunk() {
    const FileImage& f = GameFile();
    ServicesRunState& r = g_Run;
    r.entryOffsets = Code_EntryOffsets();
    const int n = static_cast<int>(r.entryOffsets.size());
    r.sourceTexts.assign(static_cast<size_t>(n), nullptr);
    r.lineTables.assign(static_cast<size_t>(n), nullptr);
    bool anySymbols = false;
    for (int i = 0; i < n; ++i) {
        r.sourceTexts[static_cast<size_t>(i)] = DebugSymbols_Source(i);
        const uint32_t* words;
        uint32_t count;
        // The code object reads the count word in front of the words.
        if (DebugSymbols_Lines(i, &words, &count)) r.lineTables[static_cast<size_t>(i)] = words - 1;
        anySymbols = anySymbols || r.sourceTexts[static_cast<size_t>(i)] || r.lineTables[static_cast<size_t>(i)];
    }
    CodeChunkView view;
    view.image = f.base;
    view.imageSize = f.size;
    view.entryOffsets = r.entryOffsets.data();
    view.entryCount = n;
    view.version15 = Header().newCodeLayout;
    if (anySymbols) {
        view.sourceTexts = r.sourceTexts.data();
        view.lineTables = r.lineTables.data();
    }
    Code_SetChunk(view);
}

const char* IniLookupText(void* ini, const char* section, const char* key) {
    IniKey* k = static_cast<IniFile*>(ini)->FindKey(section, key);
    return k ? static_cast<IniFile*>(ini)->ReadString(section, key, nullptr) : nullptr;
}

}  // namespace

void Loader_SetFrameTimer(FrameTimer* timer) { g_FrameTimer = timer; }

void EngineServices_ForgetRun() { g_Run = ServicesRunState{}; }

namespace {

// Asset names used as constants: the first resource kind that knows the
// name gives its index, in the order the constant table asks for among the
// kinds this program loads (sprites, legacy sounds, objects, audio assets,
// backgrounds, paths, fonts, time lines, scripts, rooms, shaders).
int SpriteByName(const char* name) { return Sprite_FindByName(name); }
int BackgroundByName(const char* name) { return Background_FindByName(name); }
int LegacySoundByName(const char* name) { return Sound_Find(name); }
int AudioAssetByName(const char* name) { return Audio_Find(name); }

bool FindAssetIndex(const char* name, int* index) {
    for (int (*find)(const char*) :
         {SpriteByName, LegacySoundByName, Object_FindByName, AudioAssetByName, BackgroundByName, Path_FindByName,
          Font_FindByName, TimeLine_FindByName, Script_FindByName}) {
        const int at = find(name);
        if (at >= 0) {
            *index = at;
            return true;
        }
    }
    const int32_t room = Room_FindByName(name);
    if (room >= 0) {
        *index = room;
        return true;
    }
    const int32_t shader = Shader_FindByName(name);
    if (shader >= 0) {
        *index = shader;
        return true;
    }
    return false;
}

// Every named resource of the "resource" object, kind by kind: objects,
// sprites, legacy sounds, audio assets, backgrounds, paths, fonts, time
// lines, scripts, rooms, shaders.
template <typename Count, typename Exists, typename Name>
void VisitKind(JSResourceVisitor visit, void* ctx, Count count, Exists exists, Name name) {
    const int n = static_cast<int>(count());
    for (int i = 0; i < n; ++i)
        if (exists(i)) visit(ctx, name(i), i);
}

void ForEachResource(JSResourceVisitor visit, void* ctx) {
    VisitKind(visit, ctx, Object_Count, Object_Exists, Object_GetName);
    VisitKind(visit, ctx, Sprite_Count, Sprite_Exists, Sprite_GetName);
    VisitKind(visit, ctx, Sound_Number, Sound_Exists, Sound_GetName);
    VisitKind(visit, ctx, Audio_Number, Audio_Exists, Audio_GetAssetName);
    VisitKind(visit, ctx, Background_Count, Background_Exists, Background_GetName);
    VisitKind(visit, ctx, Path_Count, Path_Exists, Path_GetName);
    VisitKind(visit, ctx, Font_Count, Font_Exists, Font_GetName);
    VisitKind(visit, ctx, TimeLine_Count, TimeLine_Exists, TimeLine_GetName);
    VisitKind(visit, ctx, Script_Count, Script_Exists, Script_GetName);
    VisitKind(visit, ctx, Room_Count, Room_Exists, Room_GetName);
    VisitKind(visit, ctx, Shader_Count, Shader_Exists, [](int i) { return Shader_Get(i)->name.c_str(); });
}

}  // namespace

void Loader_InstallEngineServices() {
    LoaderServices& s = Loader_Services();
    s.codeConstantPrepare = [] { return Code_Constant_Prepare(Options().constantNames); };
    Constant_SetAssetFinder(FindAssetIndex);
    s.createResourceObject = [] { JS_CreateResourceObject(ForEachResource); };
    s.traceOutput = [](const char* t) { TraceConsole().Output("%s", t); };
    s.debugOutput = [](const char* t) { DebugConsole().Output("%s", t); };
    s.output = [](const char* t) { OutputConsole().Output("%s", t); };
    s.builtinFunctionFind = [](const char* name, int* id) { return BuiltinFunction_Find(name, id); };
    s.variableInitTables = [](int globals, int instances, int) { Variable_InitTables(globals, instances); };
    s.variableRegister = [](const char* name, int scope, int index) {
        return static_cast<int>(Variable_Register(name, scope, index));
    };
    s.variableFindOrAddId = [](const char* name) { return static_cast<int>(Variable_FindOrAddId(name)); };
    s.variableLoadLocalNames = [](const LocalNameEntry*, int, uint32_t tableOffset) {
        Variable_LoadLocalNames(GameFile().base, GameFile().size, tableOffset);
    };
    s.codeTableReady = ShareCodeChunk;
    s.codeCreate = [](int index, int flag) { return new CCode(index, flag != 0); };
    s.codeDestroy = [](CCode* code) { delete code; };
    // Every event runs through this entry: no forwarding call in between.
    s.codeExecuteReportErrors = Code_ExecuteReportErrors;
    s.codeExecuteScript = [](CInstance* self, CInstance* other, CCode* code, KXValue* result, bool selfPresent) {
        // The script's arguments are what argument0.. and argument_count read.
        const ScriptArguments& args = Script_CurrentArguments();
        return Code_ExecuteScript(self, other, code, result, selfPresent ? 1 : 0, args.values, args.count);
    };
    s.releaseArguments = [](KXValue* args, int count) {
        for (int i = 0; i < count; ++i) KXValue_Release(&args[i]);
    };
    s.errorShow = [](const char* text, bool abort) { Error_Show(text, abort); };
    s.errorReportRuntime = [](const char* text, bool fatal) { Error_ReportRuntime(text, fatal); };
    s.lastErrorText = []() { return Error_State().lastError.c_str(); };
    s.setLastErrorText = [](const char* text) { Error_State().lastError = text; };
    s.errorBeingReported = []() { return Error_State().aborting; };
    s.currentEventChanged = [](int type, int subtype, int object) {
        CurrentEventRecord& r = Error_CurrentEvent();
        r.eventType = type;
        r.eventSubtype = subtype;
        r.objectIndex = object;
    };
    s.roomFirstActive = []() { return Run_FirstActiveInstance(); };
    s.instanceNext = [](CInstance* i) { return i->m_pNext; };
    s.instanceObjectIndex = [](CInstance* i) { return static_cast<int>(i->i_objindex); };
    s.instanceFlags = [](CInstance* i) { return i->m_instFlags; };
    s.pendingObjectChangeCount = []() { return static_cast<int>(Run_PendingObjectChangeCount()); };
    s.pendingObjectChange = [](int i) { return Run_PendingObjectChange(i); };
    s.pendingActivationCount = []() { return static_cast<int>(Run_PendingActivationCount()); };
    s.pendingActivation = [](int i) { return Run_PendingActivation(i); };
    s.frameTimerSetFPS = [](double rate) {
        if (g_FrameTimer) g_FrameTimer->SetFPS(rate);
    };
    s.programDirectory = []() {
        static const std::string dir = [] {
            const std::string& exe = GetProgramPath();
            size_t cut = exe.rfind('/');
            return cut == std::string::npos ? std::string() : exe.substr(0, cut + 1);
        }();
        return dir.c_str();
    };
    // The options INI lies beside the game file, whose path is already
    // resolved: it is read from there, never looked for in the save area.
    s.iniLoad = [](const char* path) -> void* {
        std::unique_ptr<IniFile>& ini = g_Run.optionsIni;
        ini = std::make_unique<IniFile>(nullptr, false);
        if (std::optional<FileBytes> bytes = LoadSave_ReadFile(path))
            ini->OpenFromString(std::string(bytes->begin(), bytes->end()).c_str());
        return ini.get();
    };
    s.iniLookup = IniLookupText;
}
