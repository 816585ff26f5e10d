// The physics library's assertions. The library is a prebuilt shared object
// whose failed assertions call the C library's routine, which the program
// takes (platform/assert_hook.h). A failed condition in one of the library's
// files is reported as a runtime error and the operation is ended by a C++
// exception that the physics entry points catch (Physics_Guarded).
#include <cstring>

#include "physics/physics.h"
#include "platform/assert_hook.h"

namespace {

bool FromPhysicsLibrary(const char* file) {
    if (!file) return false;
    const char* slash = std::strrchr(file, '/');
    const char* name = slash ? slash + 1 : file;
    return std::strncmp(name, "b2_", 3) == 0;
}

bool HandlePhysicsAssertion(const char* condition, const char* file) {
    if (!FromPhysicsLibrary(file)) return false;
    Physics_AssertHandler(false, condition);
    throw PhysicsLibraryAssertion{};
}

}  // namespace

void Physics_InstallAssertHook() { Platform_SetAssertionHandler(HandlePhysicsAssertion); }
