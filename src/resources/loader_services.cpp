#include "resources/loader_services.h"

#include <cstdarg>
#include <cstdio>

namespace {

LoaderServices g_Services;

void WriteStdout(const char* text) { std::fputs(text, stdout); }

void Emit(void (*sink)(const char*), const char* format, va_list ap) {
    char line[2048];
    std::vsnprintf(line, sizeof line, format, ap);
    (sink ? sink : WriteStdout)(line);
}

}  // namespace

LoaderServices& Loader_Services() { return g_Services; }

void Loader_ResetServices() { g_Services = LoaderServices{}; }

void Loader_Trace(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    Emit(g_Services.traceOutput, format, ap);
    va_end(ap);
}

void Loader_DebugOutput(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    Emit(g_Services.debugOutput, format, ap);
    va_end(ap);
}

void Loader_Output(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    Emit(g_Services.output, format, ap);
    va_end(ap);
}

void LoaderServices::ListEmpty(std::vector<std::string>& out) const {
    if (traceOutput == nullptr) out.push_back("LoaderServices.traceOutput");
    if (debugOutput == nullptr) out.push_back("LoaderServices.debugOutput");
    if (output == nullptr) out.push_back("LoaderServices.output");
    if (builtinFunctionFind == nullptr) out.push_back("LoaderServices.builtinFunctionFind");
    if (initPWLFunctions == nullptr) out.push_back("LoaderServices.initPWLFunctions");
    if (variableInitTables == nullptr) out.push_back("LoaderServices.variableInitTables");
    if (variableRegister == nullptr) out.push_back("LoaderServices.variableRegister");
    if (variableFindOrAddId == nullptr) out.push_back("LoaderServices.variableFindOrAddId");
    if (variableLoadLocalNames == nullptr) out.push_back("LoaderServices.variableLoadLocalNames");
    if (codeTableReady == nullptr) out.push_back("LoaderServices.codeTableReady");
    if (codeCreate == nullptr) out.push_back("LoaderServices.codeCreate");
    if (codeDestroy == nullptr) out.push_back("LoaderServices.codeDestroy");
    if (codeExecuteReportErrors == nullptr) out.push_back("LoaderServices.codeExecuteReportErrors");
    if (codeExecuteScript == nullptr) out.push_back("LoaderServices.codeExecuteScript");
    if (releaseArguments == nullptr) out.push_back("LoaderServices.releaseArguments");
    if (errorShow == nullptr) out.push_back("LoaderServices.errorShow");
    if (errorReportRuntime == nullptr) out.push_back("LoaderServices.errorReportRuntime");
    if (lastErrorText == nullptr) out.push_back("LoaderServices.lastErrorText");
    if (setLastErrorText == nullptr) out.push_back("LoaderServices.setLastErrorText");
    if (errorBeingReported == nullptr) out.push_back("LoaderServices.errorBeingReported");
    if (showErrorMessage == nullptr) out.push_back("LoaderServices.showErrorMessage");
    if (getArgumentRelative == nullptr) out.push_back("LoaderServices.getArgumentRelative");
    if (setArgumentRelative == nullptr) out.push_back("LoaderServices.setArgumentRelative");
    if (roomChangePending == nullptr) out.push_back("LoaderServices.roomChangePending");
    if (currentRoomPersistent == nullptr) out.push_back("LoaderServices.currentRoomPersistent");
    if (roomFirstActive == nullptr) out.push_back("LoaderServices.roomFirstActive");
    if (instanceNext == nullptr) out.push_back("LoaderServices.instanceNext");
    if (instanceObjectIndex == nullptr) out.push_back("LoaderServices.instanceObjectIndex");
    if (instanceFlags == nullptr) out.push_back("LoaderServices.instanceFlags");
    if (setRoomCounters == nullptr) out.push_back("LoaderServices.setRoomCounters");
    if (instanceFindById == nullptr) out.push_back("LoaderServices.instanceFindById");
    if (roomFirstDeactivated == nullptr) out.push_back("LoaderServices.roomFirstDeactivated");
    if (pendingObjectChange == nullptr) out.push_back("LoaderServices.pendingObjectChange");
    if (pendingObjectChangeCount == nullptr) out.push_back("LoaderServices.pendingObjectChangeCount");
    if (pendingActivation == nullptr) out.push_back("LoaderServices.pendingActivation");
    if (pendingActivationCount == nullptr) out.push_back("LoaderServices.pendingActivationCount");
    if (currentEventChanged == nullptr) out.push_back("LoaderServices.currentEventChanged");
    if (extensionPrepare == nullptr) out.push_back("LoaderServices.extensionPrepare");
    if (codeConstantPrepare == nullptr) out.push_back("LoaderServices.codeConstantPrepare");
    if (roomPrepare == nullptr) out.push_back("LoaderServices.roomPrepare");
    if (audioStartUp == nullptr) out.push_back("LoaderServices.audioStartUp");
    if (soundPrepare == nullptr) out.push_back("LoaderServices.soundPrepare");
    if (audioPrepareGroups == nullptr) out.push_back("LoaderServices.audioPrepareGroups");
    if (textureCreateFromPageData == nullptr) out.push_back("LoaderServices.textureCreateFromPageData");
    if (textureSetValue == nullptr) out.push_back("LoaderServices.textureSetValue");
    if (textureGroupsResolve == nullptr) out.push_back("LoaderServices.textureGroupsResolve");
    if (resetOtherResources == nullptr) out.push_back("LoaderServices.resetOtherResources");
    if (createGlobalObject == nullptr) out.push_back("LoaderServices.createGlobalObject");
    if (createResourceObject == nullptr) out.push_back("LoaderServices.createResourceObject");
    if (programDirectory == nullptr) out.push_back("LoaderServices.programDirectory");
    if (askForGameFile == nullptr) out.push_back("LoaderServices.askForGameFile");
    if (iniLoad == nullptr) out.push_back("LoaderServices.iniLoad");
    if (iniLookup == nullptr) out.push_back("LoaderServices.iniLookup");
    if (iniLoaded == nullptr) out.push_back("LoaderServices.iniLoaded");
    if (gameEnd == nullptr) out.push_back("LoaderServices.gameEnd");
    if (windowSetColour == nullptr) out.push_back("LoaderServices.windowSetColour");
    if (setDisplayMode == nullptr) out.push_back("LoaderServices.setDisplayMode");
    if (graphicsInit == nullptr) out.push_back("LoaderServices.graphicsInit");
    if (backgroundInitTextures == nullptr) out.push_back("LoaderServices.backgroundInitTextures");
    if (spriteInitTextures == nullptr) out.push_back("LoaderServices.spriteInitTextures");
    if (fontInitTextures == nullptr) out.push_back("LoaderServices.fontInitTextures");
    if (activeCameraNot2D == nullptr) out.push_back("LoaderServices.activeCameraNot2D");
    if (frameTimerSetFPS == nullptr) out.push_back("LoaderServices.frameTimerSetFPS");
    if (debuggerWaitArmed == nullptr) out.push_back("LoaderServices.debuggerWaitArmed");
    if (debugUpdate == nullptr) out.push_back("LoaderServices.debugUpdate");
}
