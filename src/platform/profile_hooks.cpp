/*
 * Holds the profiling flag and the hook table, built on first use.
 */
#include "platform/profile_hooks.h"

bool Profiler_IsOn = false;

ProfileHooks& Profile_Hooks() {
    static ProfileHooks hooks;
    return hooks;
}
