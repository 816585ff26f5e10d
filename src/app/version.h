#pragma once
// The engine's version, shown in the start-up banner and by the debugger.
namespace dravik {
struct Version {
    int major;
    int minor;
    int build;
    int revision;
};
const Version& EngineVersion();
}  // namespace dravik
