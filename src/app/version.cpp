#include "app/version.h"

namespace dravik {
const Version& EngineVersion() {
    static const Version version{0, 1, 0, 0};
    return version;
}
}  // namespace dravik
