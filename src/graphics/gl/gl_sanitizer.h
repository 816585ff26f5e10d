// Sanitizer builds: the system's GL driver keeps a few allocations until
// its libraries are unloaded, which the leak checker would report against
// every run. The driver's libraries are kept resident (so their frames stay
// named) and their allocations are not reported.
#pragma once

namespace gl {
// Keeps the loaded GL driver libraries resident; nothing outside sanitizer
// builds.
void KeepDriverResident();
}  // namespace gl
