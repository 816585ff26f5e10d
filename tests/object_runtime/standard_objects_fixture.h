// Fixtures of object-model tests: names 0 and 1 reserved as a game's
// compiled code has them, the object model on, and every script object
// freed at the end; with StandardObjects also a global object with the
// runtime's standard objects, and fatal reports (uncaught exceptions among
// them) collected in Report() instead of ending the process.
#pragma once

#include <string>

#include "object_runtime/js_error.h"
#include "object_runtime/js_exception.h"
#include "object_runtime/js_runtime.h"
#include "library_fixture.h"
#include "runtime_fixture.h"
#include "values/gc.h"
#include "vm/errors.h"
#include "vm/vm.h"

namespace rt {

class ObjectModel : public Runtime {
  protected:
    void SetUp() override {
        Runtime::SetUp();
        // Ids 100000 and 100001 are the internal slots of functions, Arrays
        // and Arguments objects: in a game, names the compiled code knows.
        Variable_FindOrAdd(nullptr, "reserved0");
        Variable_FindOrAdd(nullptr, "reserved1");
        g_IsObjectModel = true;
    }
    void TearDown() override {
        GC_FreeAll();
        GC_Reset();
        g_IsObjectModel = false;
        Runtime::TearDown();
    }
};

inline std::string& Report() {
    static std::string text;
    return text;
}
inline int& Exits() {
    static int n = 0;
    return n;
}

// The standard objects with fatal reports collected instead of dropped.
class StandardObjects : public Library {
  protected:
    void SetUp() override {
        Library::SetUp();
        Report().clear();
        Exits() = 0;
        Error_Hooks().writeOutput = [](const char* line) { Report() += line; };
        Error_Hooks().exitProcess = [](int) { ++Exits(); };
    }
    // Lets the next fatal report through (one per run otherwise) into an
    // empty Report().
    static void NextReport() {
        Report().clear();
        Error_State() = ErrorState{};
    }
};

}  // namespace rt
