// Extension packages: groups of native library functions that a game ships
// beside its data file and calls like built-in functions. The "EXTN" chunk
// lists the packages, their library files and each file's functions with
// its initialization and finalization function names. Preparation binds
// every function to a native library function (vm/external); game code
// reaches it through function id 500000 + its extension id. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resources/game_file.h"
#include "values/value.h"

inline constexpr int kExtensionMaxArgumentTypes = 16;

struct CExtensionFunction {
    std::string name;          // the name game code uses
    std::string externalName;  // the symbol looked up in the library
    int32_t kind = 0;          // calling-convention code (12: convention 0)
    int32_t id = 0;            // extension id
    int32_t argumentCount = -1;
    int32_t argumentTypes[kExtensionMaxArgumentTypes] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    int32_t returnType = 2;  // 1 string, anything else real
};

struct CExtensionFile {
    std::string fileName;  // the library, relative to the game's folder
    int32_t kind = 0;      // stored, not consulted
    std::string initFunction;
    std::string finalFunction;
    std::vector<std::unique_ptr<CExtensionFunction>> functions;
};

struct CExtensionPackage {
    std::string name;
    std::string secondText;  // stored, not read
    std::string thirdText;   // stored, not read
    std::vector<std::unique_ptr<CExtensionFile>> files;

    const CExtensionFunction* FindById(int32_t id) const;
    const CExtensionFunction* FindByName(const char* name) const;
};

// The "EXTN" reader of the chunk dispatch.
bool Extension_Load(const ChunkView& chunk);
// Drops every package and binding (before a game is read again).
void Extension_Clear();
// Removes the engine's own package, then binds every function of every file
// of every other package to its library; always true.
bool Extension_Prepare();
// Runs each file's initialization (finalization) function: a script of that
// name, else the package's extension function of that name. A missing
// function or a failing script is shown with abort and gives false.
bool Extension_RunInitFunctions();
bool Extension_RunFinalFunctions();
// False (result untouched) when the id is outside the bound range or not
// bound; otherwise calls the bound library function (real 0 when the
// binding failed).
bool Extension_CallFunction(int32_t id, int32_t argc, KXValue* args, KXValue* result);
// The argument count of the function with that id, -100 when none has it.
int32_t Extension_GetFunctionArgCount(int32_t id);
// The extension id of the first function of that name, -1 when none.
int32_t Extension_FindFunctionId(const char* name);

int32_t Extension_PackageCount();
const CExtensionPackage* Extension_Package(int32_t index);
