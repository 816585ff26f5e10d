// The read-only variables of the platform-service family: which system the
// game runs on, its browser (none: this is a desktop program) and the size of
// the window a browser game would be shown in.
#include <sys/utsname.h>

#include <cstdlib>

#include "platform/window.h"
#include "vm/builtin_variables.h"
#include "vm/builtins/variable_common.h"
#include "vm/builtins/variable_host.h"

namespace {

// The values the platform-service constants give these systems and browsers.
// A desktop build answers as the Windows desktop does: the operating-system
// type is os_windows, and there is no device and no browser.
constexpr double kOsWindows = 0;
constexpr double kNoDevice = -1;
constexpr double kNotABrowser = -1;

// major x 65536 + minor of the running kernel ("6.1.0-13-amd64" gives
// 6 x 65536 + 1); -1 when the release text cannot be read.
double OsVersion() {
    utsname names{};
    if (uname(&names) != 0) return -1;
    char* end = nullptr;
    const long major = std::strtol(names.release, &end, 10);
    if (end == names.release || *end != '.' || major < 0 || major > 32767) return -1;
    const char* minorText = end + 1;
    const long minor = std::strtol(minorText, &end, 10);
    if (end == minorText || minor < 0 || minor > 65535) return -1;
    return static_cast<double>(major * 65536 + minor);
}

VARIABLE_GETTER(GV_OsType) { return VarSetReal(result, kOsWindows); }
VARIABLE_GETTER(GV_OsDevice) { return VarSetReal(result, kNoDevice); }
VARIABLE_GETTER(GV_OsVersion) {
    static const double version = OsVersion();
    return VarSetReal(result, version);
}
VARIABLE_GETTER(GV_OsBrowser) { return VarSetReal(result, kNotABrowser); }
VARIABLE_GETTER(GV_BrowserWidth) { return VarSetReal(result, Window_GetWidth()); }
VARIABLE_GETTER(GV_BrowserHeight) { return VarSetReal(result, Window_GetHeight()); }

}  // namespace

void InitTeskVariables() {
    BuiltinVariable_Add("os_type", GV_OsType, nullptr);
    BuiltinVariable_Add("os_device", GV_OsDevice, nullptr);
    BuiltinVariable_Add("os_version", GV_OsVersion, nullptr);
    BuiltinVariable_Add("os_browser", GV_OsBrowser, nullptr);
    BuiltinVariable_Add("browser_width", GV_BrowserWidth, nullptr);
    BuiltinVariable_Add("browser_height", GV_BrowserHeight, nullptr);
}
