// The program's own assertion routine. The dynamic linker binds the calls
// of shared libraries to the program's definition first, so a prebuilt
// library's assertions arrive here too. Whatever the installed handler does
// not take goes on to the C library's routine.
//
// No header of the C library's assertions is included: it declares the
// routine as one that cannot throw, and a handler may end the operation with
// an exception.
#include "platform/assert_hook.h"

#include <dlfcn.h>

#include <atomic>

namespace {
std::atomic<PlatformAssertionHandler> g_Handler{nullptr};
using AssertFail = void (*)(const char*, const char*, unsigned int, const char*);
}  // namespace

void Platform_SetAssertionHandler(PlatformAssertionHandler handler) { g_Handler.store(handler); }

extern "C" [[noreturn]] void __assert_fail(const char* assertion, const char* file, unsigned int line,
                                           const char* function) {
    if (PlatformAssertionHandler handler = g_Handler.load()) handler(assertion, file);
    if (auto next = reinterpret_cast<AssertFail>(dlsym(RTLD_NEXT, "__assert_fail")))
        next(assertion, file, line, function);
    __builtin_abort();
}
