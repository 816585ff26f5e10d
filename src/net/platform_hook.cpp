// Per-frame platform hook, pause flags and queued script callbacks.
#include "net/platform_hook.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <deque>
#include <mutex>

#include "net/achievements.h"
#include "net/net.h"
#include "platform/console.h"
#include "resources/script.h"
#include "values/value.h"

namespace {

struct QueuedCall {
    int32_t index = -1;
    std::vector<ScriptCallbackArg> args;
};

std::mutex& CallbackLock() {
    static std::mutex lock;
    return lock;
}

// The pause flags and the script calls queued for the main thread. Reset()
// (shut-down) leaves the state of process start: no call one run queued
// reaches the next run's scripts.
struct HookState {
    // Set by the window procedure's thread of control and read on the main
    // thread; both run on the main thread here.
    bool pauseRegistered = false;
    bool paused = false;
    std::deque<QueuedCall> callbacks;  // under CallbackLock()

    void Reset() { *this = HookState{}; }
};

HookState& Hook() {
    static HookState state;
    return state;
}

}  // namespace

void PauseEvent_Register() { Hook().pauseRegistered = true; }

void PlatformHook_Reset() {
    std::lock_guard<std::mutex> guard(CallbackLock());
    Hook().Reset();
}
bool PauseEvent_IsPaused() { return Hook().paused; }

void Platform_FrameUpdate() {
    Achievements_Update();
    if (Hook().pauseRegistered) {
        DebugConsole().Output("Pause event has been registered for this frame\n");
        Hook().paused = true;
        Hook().pauseRegistered = false;
    } else if (Hook().paused) {
        DebugConsole().Output("Pause event has been unregistered\n");
        Hook().paused = false;
    }
}

bool Platform_HasNetworkConnection() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool connected = false;
    for (ifaddrs* p = list; p && !connected; p = p->ifa_next)
        connected =
            p->ifa_addr && (p->ifa_flags & IFF_UP) && (p->ifa_flags & IFF_RUNNING) && !(p->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return connected;
}

void ScriptCallback_RunPending() {
    std::deque<QueuedCall> calls;
    {
        std::lock_guard<std::mutex> guard(CallbackLock());
        calls.swap(Hook().callbacks);
    }
    for (QueuedCall& call : calls) {
        if (call.index < 0) continue;
        std::vector<KXValue> args(call.args.size());
        for (size_t i = 0; i < call.args.size(); ++i) {
            KXValue_SetReal(&args[i], 0);
            if (const double* number = std::get_if<double>(&call.args[i]))
                KXValue_SetReal(&args[i], *number);
            else
                KXValue_SetString(&args[i], std::get<std::string>(call.args[i]).c_str());
        }
        KXValue result;
        KXValue_SetReal(&result, 0);
        Script_Execute(call.index, nullptr, nullptr, static_cast<int>(args.size()), &result, args.data());
        KXValue_Release(&result);
        for (KXValue& v : args) KXValue_Release(&v);
    }
}
