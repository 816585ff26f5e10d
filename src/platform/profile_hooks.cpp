#include "platform/profile_hooks.h"

bool Profiler_IsOn = false;

ProfileHooks& Profile_Hooks() {
    static ProfileHooks hooks;
    return hooks;
}

void ProfileHooks::ListEmpty(std::vector<std::string>& out) const {
    if (begin == nullptr) out.push_back("ProfileHooks.begin");
    if (end == nullptr) out.push_back("ProfileHooks.end");
    if (beginMarker == nullptr) out.push_back("ProfileHooks.beginMarker");
    if (endMarker == nullptr) out.push_back("ProfileHooks.endMarker");
}
