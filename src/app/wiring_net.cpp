#include "app/wiring_net.h"

#include "app/startup.h"
#include "net/iap.h"
#include "net/net_builtins.h"
#include "net/net_events.h"
#include "net/platform_hook.h"
#include "net/push_win8.h"
#include "net/service_builtins.h"
#include "net/steam/steam.h"
#include "world/render_pass.h"
#include "world/run.h"
#include "world/world_host.h"

void Wiring_InstallNetHosts() {
    Net_Host().performAsyncEvent = Run_PerformAsyncEvent;
    Service_Host().setReleaseMode = SetReleaseMode;
    Service_Host().updateGuiBounds = [] {
        if (Run_Room) Room_UpdateGUIBounds();
    };
    World_Host().platformFrameUpdate = Platform_FrameUpdate;
    // Steam's pump runs right after the network's.
    World_Host().networkUpdate = [] {
        Network_Update();
        Steam_Update();
    };
    World_Host().asyncServices = [] {
        IAP_FlushEventQueue();
        Push_ProcessEvents();
        ScriptCallback_RunPending();
    };
}

void Wiring_ListEmptyNetHosts(std::vector<std::string>& out) {
    Net_Host().ListEmpty(out);
    Service_Host().ListEmpty(out);
}
