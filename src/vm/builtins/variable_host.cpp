#include "vm/builtins/variable_host.h"

#include <string>

#include "platform/console.h"

namespace {

BuiltinVariableHost g_host;
std::string g_workingDirectory;
bool g_workingDirectorySet = false;

}  // namespace

BuiltinVariableHost& VariableHost() { return g_host; }

void BuiltinVariable_InitWorkingDirectory(const char* gameFilePath) {
    if (g_workingDirectorySet) return;
    g_workingDirectorySet = true;
    const std::string path = gameFilePath != nullptr ? gameFilePath : "";
    size_t cut = path.rfind('/');
    if (cut == std::string::npos) cut = path.rfind('\\');
    g_workingDirectory = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    if (g_workingDirectory.empty()) return;
    const std::string rule(73, '#');
    TraceConsole().Output("%s\n", rule.c_str());
    TraceConsole().Output("####!!!!$$$$$$ pwd - %s\n", g_workingDirectory.c_str());
    TraceConsole().Output("%s\n", rule.c_str());
}

const char* BuiltinVariable_WorkingDirectory() { return g_workingDirectory.c_str(); }

void BuiltinVariableHost::ListEmpty(std::vector<std::string>& out) const {
    if (roomGet == nullptr) out.push_back("BuiltinVariableHost.roomGet");
    if (roomSet == nullptr) out.push_back("BuiltinVariableHost.roomSet");
    if (roomCaption == nullptr) out.push_back("BuiltinVariableHost.roomCaption");
    if (setRoomCaption == nullptr) out.push_back("BuiltinVariableHost.setRoomCaption");
    if (runGet == nullptr) out.push_back("BuiltinVariableHost.runGet");
    if (runSet == nullptr) out.push_back("BuiltinVariableHost.runSet");
    if (runCaption == nullptr) out.push_back("BuiltinVariableHost.runCaption");
    if (gotoRoom == nullptr) out.push_back("BuiltinVariableHost.gotoRoom");
    if (layerExists == nullptr) out.push_back("BuiltinVariableHost.layerExists");
    if (layerAddInstance == nullptr) out.push_back("BuiltinVariableHost.layerAddInstance");
    if (layerRemoveInstance == nullptr) out.push_back("BuiltinVariableHost.layerRemoveInstance");
    if (spriteInfo == nullptr) out.push_back("BuiltinVariableHost.spriteInfo");
    if (backgroundSize == nullptr) out.push_back("BuiltinVariableHost.backgroundSize");
    if (computeBoundingBox == nullptr) out.push_back("BuiltinVariableHost.computeBoundingBox");
    if (invalidateCullBounds == nullptr) out.push_back("BuiltinVariableHost.invalidateCullBounds");
    if (displayAA == nullptr) out.push_back("BuiltinVariableHost.displayAA");
    if (mouseRoomX == nullptr) out.push_back("BuiltinVariableHost.mouseRoomX");
    if (mouseRoomY == nullptr) out.push_back("BuiltinVariableHost.mouseRoomY");
    if (mouseButton == nullptr) out.push_back("BuiltinVariableHost.mouseButton");
    if (setMouseButton == nullptr) out.push_back("BuiltinVariableHost.setMouseButton");
    if (mouseLastButton == nullptr) out.push_back("BuiltinVariableHost.mouseLastButton");
    if (setMouseLastButton == nullptr) out.push_back("BuiltinVariableHost.setMouseLastButton");
    if (keyboardKey == nullptr) out.push_back("BuiltinVariableHost.keyboardKey");
    if (setKeyboardKey == nullptr) out.push_back("BuiltinVariableHost.setKeyboardKey");
    if (keyboardLastKey == nullptr) out.push_back("BuiltinVariableHost.keyboardLastKey");
    if (setKeyboardLastKey == nullptr) out.push_back("BuiltinVariableHost.setKeyboardLastKey");
    if (keyboardLastChar == nullptr) out.push_back("BuiltinVariableHost.keyboardLastChar");
    if (setKeyboardLastChar == nullptr) out.push_back("BuiltinVariableHost.setKeyboardLastChar");
    if (keyboardString == nullptr) out.push_back("BuiltinVariableHost.keyboardString");
    if (setKeyboardString == nullptr) out.push_back("BuiltinVariableHost.setKeyboardString");
    if (roomHasPhysicsWorld == nullptr) out.push_back("BuiltinVariableHost.roomHasPhysicsWorld");
    if (physicsGet == nullptr) out.push_back("BuiltinVariableHost.physicsGet");
    if (physicsSet == nullptr) out.push_back("BuiltinVariableHost.physicsSet");
}
