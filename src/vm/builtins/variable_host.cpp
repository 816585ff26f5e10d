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
