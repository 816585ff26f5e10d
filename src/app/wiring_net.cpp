/*
 * Joins the networking and service code to the world in both directions: services get calls into
 * the run, and the world gets the pumps it calls for them. A launch request starts nothing here;
 * it is written to a shared record, which launchPending reads.
 */
#include "app/wiring_net.h"

#include "app/entry.h"
#include "app/startup.h"
#include "net/iap.h"
#include "net/net_builtins.h"
#include "net/net_events.h"
#include "net/platform_hook.h"
#include "net/push_win8.h"
#include "net/service_builtins.h"
#include "net/steam/steam.h"
#include "vm/builtins/constants.h"
#include "world/render_pass.h"
#include "world/run.h"
#include "world/world_host.h"

void Wiring_InstallNetHosts() {
    Net_Host().performAsyncEvent = Run_PerformServiceEvent;
    Service_Host().setReleaseMode = SetReleaseMode;
    Service_Host().updateGuiBounds = [] {
        // Without a current room there are no bounds to update, so the call is skipped.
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

    // The player: a game's launch request waits in the relaunch record
    // until the run ends.
    Service_Host().requestLaunch = [](const char* gameFile, const char* nextSavePrefix, const char* saveFolder) {
        // Taken by reference, so the request is pending as soon as the fields are set; a second
        // request overwrites the first.
        RelaunchRequestRecord& r = Main_Launch().request;
        const StartupSettings& s = Startup_Settings();
        r.hasNextGame = true;
        r.nextGame = gameFile;
        r.nextSavePrefix = nextSavePrefix;
        r.parentSaveFolder = saveFolder;
        r.hasReturnAddress = s.hasLaunchAddress;
        // Emptied when there is no address, so that one from an earlier request cannot linger.
        r.returnAddress = s.hasLaunchAddress ? s.launchAddress : std::string();
    };
    Service_Host().launchAddress = []() -> const char* {
        const StartupSettings& s = Startup_Settings();
        // The pointer belongs to the settings' string and is good only while that string is
        // unchanged. Without an address the caller gets an empty text, not null.
        return s.hasLaunchAddress ? s.launchAddress.c_str() : "";
    };
    Service_Host().relaunched = [] { return !Main_Launch().firstLaunch; };
    World_Host().launchPending = [] { return Main_Launch().request.hasNextGame; };

    // The family's constants follow the built-in list in the constant table.
    Constant_SetServiceRegistration(RegisterOSConstants);
}

void Wiring_ListEmptyNetHosts(std::vector<std::string>& out) {
    Net_Host().ListEmpty(out);
    Service_Host().ListEmpty(out);
}
