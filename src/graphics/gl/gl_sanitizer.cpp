/*
 * Walks the loaded libraries and marks those whose path looks like a GL driver's as never to be
 * unloaded, while the suppression list silences leak reports from them. Outside sanitizer builds
 * the call does nothing.
 */
#include "graphics/gl/gl_sanitizer.h"

#ifdef DRAVIK_SANITIZE
#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace {

bool IsDriverLibrary(const char* path) {
    static const char* const kParts[] = {"/dri/", "mesa", "libLLVM", "libglapi", "libgallium", "libGLX", "libEGL"};
    for (const char* part : kParts)
        if (std::strstr(path, part)) return true;
    return false;
}

int Pin(dl_phdr_info* info, size_t, void*) {
    // RTLD_NOLOAD only finds a library already loaded; RTLD_NODELETE then holds it until exit.
    if (info->dlpi_name && info->dlpi_name[0] && IsDriverLibrary(info->dlpi_name))
        dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

}  // namespace

namespace gl {
void KeepDriverResident() { dl_iterate_phdr(Pin, nullptr); }
}  // namespace gl

// The leak checker's built-in suppressions for this program.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libgallium\nleak:libEGL_mesa.so\nleak:libLLVM\nleak:libglapi.so\n"
           "leak:libGLX_mesa.so\n";
}
#else
namespace gl {
void KeepDriverResident() {}
}  // namespace gl
#endif
