#include "vm/builtins/variable_host.h"

#include <string>

#include "platform/console.h"

namespace {

BuiltinVariableHost g_variableHost;
// The working directory of the run: set once from the game file's path, and
// forgotten at shut-down so that a game relaunched in the same process (a
// child game among them) takes its own.
struct WorkingDirectory {
    std::string path;
    bool set = false;

    void Reset() { *this = WorkingDirectory{}; }
};

WorkingDirectory g_workingDirectory;

}  // namespace

BuiltinVariableHost& VariableHost() { return g_variableHost; }

void BuiltinVariable_InitWorkingDirectory(const char* gameFilePath) {
    if (g_workingDirectory.set) return;
    g_workingDirectory.set = true;
    const std::string path = gameFilePath != nullptr ? gameFilePath : "";
    size_t cut = path.rfind('/');
    if (cut == std::string::npos) cut = path.rfind('\\');
    g_workingDirectory.path = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    if (g_workingDirectory.path.empty()) return;
    const std::string rule(73, '#');
    TraceConsole().Output("%s\n", rule.c_str());
    TraceConsole().Output("####!!!!$$$$$$ pwd - %s\n", g_workingDirectory.path.c_str());
    TraceConsole().Output("%s\n", rule.c_str());
}

const char* BuiltinVariable_WorkingDirectory() { return g_workingDirectory.path.c_str(); }

void BuiltinVariable_ForgetWorkingDirectory() { g_workingDirectory.Reset(); }
