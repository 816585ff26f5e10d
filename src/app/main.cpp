// Program entry. The start-up sequence lives in src/app; until it is in place
// the executable only reports what it is.
#include "app/version.h"

#include <cstdio>

int main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    const auto& v = dravik::EngineVersion();
    std::printf("Dravik v%d.%d(%d)[r%d]\n", v.major, v.minor, v.build, v.revision);
    return 0;
}
