// The platform-service built-ins whose platform part is empty on this
// system: fixed results, empty hooks and the argument checks they keep.
#include <cstdio>
#include <cstring>
#include <string>

#include "net/service_builtins.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/save_area.h"
#include "resources/game_header.h"
#include "values/getters.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

// The cloud layer's request id: the empty cloud hook never advances it.
int32_t g_CloudRequestId = 0;

// The mask leaves only the value's type, so other bits in the kind field do not upset the
// comparison.
bool ServiceStubsIsString(const KXValue& v) { return (v.kind & KIND_MASK) == VALUE_STRING; }
// Booleans and both integer kinds pass as numbers, not just reals.
bool IsNumber(const KXValue& v) {
    const uint32_t k = v.kind & KIND_MASK;
    return k == VALUE_REAL || k == VALUE_INT32 || k == VALUE_INT64 || k == VALUE_BOOL;
}

// Advertising slots 0 to 4; a larger one is reported.
bool CheckAdSlot(int32_t slot) {
    if (slot > 4) {
        Error_ReportRuntime("Illegal advertising slot number", false);
        return false;
    }
    return true;
}

// The usage text of each Windows Phone tile built-in.
const char* WinphoneParameters(const char* name) {
    static const struct {
        const char* name;
        const char* parameters;
    } kUsage[] = {
        {"winphone_tile_title", "title"},
        {"winphone_tile_back_title", "title"},
        {"winphone_tile_back_content", "content"},
        {"winphone_tile_back_content_wide", "content"},
        {"winphone_tile_front_image", "filename"},
        {"winphone_tile_front_image_small", "filename"},
        {"winphone_tile_front_image_wide", "filename"},
        {"winphone_tile_back_image", "filename"},
        {"winphone_tile_back_image_wide", "filename"},
        {"winphone_tile_icon_image", "filename"},
        {"winphone_tile_small_icon_image", "filename"},
        {"winphone_tile_small_background_image", "filename"},
        {"winphone_tile_cycle_images", "filename1, filename2, ... up to filename9"},
    };
    for (const auto& u : kUsage)
        if (std::strcmp(u.name, name) == 0) return u.parameters;
    // Null tells F_WinphoneTile that the name has no usage entry, and it then skips the argument
    // check.
    return nullptr;
}

}  // namespace

bool Tesk_CheckArgs(int argc, const KXValue* args, const char* kinds) {
    // The kinds string gives the count as well: "sr" asks for exactly two arguments, a string and
    // then a number.
    const int expected = static_cast<int>(std::strlen(kinds));
    // Checked before the kinds, so the loop never reads beyond the arguments supplied.
    if (argc != expected) {
        Error_ReportRuntime("Illegal argument count", false);
        return false;
    }
    for (int i = 0; i < expected; ++i) {
        const bool ok = kinds[i] == 's' ? ServiceStubsIsString(args[i]) : IsNumber(args[i]);
        if (!ok) {
            Error_ReportRuntime("Illegal argument type", false);
            return false;
        }
    }
    return true;
}

ServiceHost& Service_Host() {
    // Created on first use and shared by the whole family. Its entries can still be empty, which
    // is why callers test one before calling it.
    static ServiceHost host;
    return host;
}

BUILTIN_FUNCTION(F_ConsolePlatformStub) { SetResultReal(result, -1); }
BUILTIN_FUNCTION(F_ReturnZero) { SetResultReal(result, 0); }
BUILTIN_FUNCTION(F_ReturnEmptyString) { SetResultString(result, ""); }
// An empty platform hook: no result.
BUILTIN_FUNCTION(F_PlatformHook) {}

BUILTIN_FUNCTION(F_AdsDisable) {
    // The slot check is the whole effect; without arguments there is nothing to check.
    if (argc >= 1) CheckAdSlot(KXGI32(args, 0));
}

BUILTIN_FUNCTION(F_AdsGetDisplaySize) {
    // A bad slot returns before the result is written, while a call without arguments still gets
    // 0.
    if (argc >= 1 && !CheckAdSlot(KXGI32(args, 0))) return;
    SetResultReal(result, 0);
}

BUILTIN_FUNCTION(F_AdsMove) {
    // The slot is the third argument here, so shorter calls go unchecked.
    if (argc >= 3) CheckAdSlot(KXGI32(args, 2));
}

BUILTIN_FUNCTION(F_AnalyticsEventExt) {
    if (argc < 1) return;
    // Pairs start after the first argument. With four arguments only the pair at 1 and 2 is
    // checked, because the last one has no partner.
    for (int i = 1; i + 1 < argc; i += 2)
        if (!ServiceStubsIsString(args[i]) || !IsNumber(args[i + 1])) {
            Error_Show("malformed analytics parameter must be string, number pair", false);
            return;
        }
}

// The cloud saves' argument checks: two arguments, at least one a string.
static bool CloudArgs(int argc, const KXValue* args) {
    if (argc != 2) {
        Error_ReportRuntime("Illegal argument count", false);
        return false;
    }
    // Fails only when neither argument is a string; one of either position is enough.
    if (!ServiceStubsIsString(args[0]) && !ServiceStubsIsString(args[1])) {
        Error_ReportRuntime("Illegal argument type", false);
        return false;
    }
    return true;
}

BUILTIN_FUNCTION(F_CloudStringSave) {
    // Written first so that a failed argument check still leaves a result of 0.
    SetResultReal(result, 0);
    if (CloudArgs(argc, args)) SetResultReal(result, g_CloudRequestId);
}

BUILTIN_FUNCTION(F_CloudFileSave) {
    SetResultReal(result, 0);
    if (!CloudArgs(argc, args)) return;
    const char* name = KXGS(args, 0);
    // The file is read only to find out whether it can be opened; its contents are discarded.
    if (!LoadSave_ReadSaveOrBundleFile(name)) {
        DebugConsole().Output("ERROR!!! :: Failed to open file: %s\n", name != nullptr ? name : "");
        return;
    }
    SetResultReal(result, g_CloudRequestId);
}

BUILTIN_FUNCTION(F_CloudSynchronise) { SetResultReal(result, g_CloudRequestId); }

BUILTIN_FUNCTION(F_WinphoneTile) {
    SetResultReal(result, 0);
    // One handler serves all the tile built-ins, so the name of the running built-in decides which
    // argument rule applies.
    const char* name = g_pCurrentBuiltinName ? g_pCurrentBuiltinName : "";
    const char* parameters = WinphoneParameters(name);
    bool expected = true;
    if (parameters) {
        if (std::strcmp(name, "winphone_tile_cycle_images") == 0) {
            // Up to nine file names, each a string; a call with no arguments passes too. The loop
            // stops at the first argument that is not a string.
            expected = argc <= 9;
            for (int i = 0; i < argc && expected; ++i) expected = ServiceStubsIsString(args[i]);
        } else {
            expected = argc == 1 && ServiceStubsIsString(args[0]);
        }
    }
    // The check can fail only for a name found in the usage table, so the parameters text is not
    // null when the other message prints it.
    if (expected)
        DebugConsole().Output("Windows Phone functionality not supported on this platform\n");
    else
        DebugConsole().Output("incorrect arguments to %s( %s )\n", name, parameters);
}

BUILTIN_FUNCTION(F_UrlGetDomain) { SetResultString(result, "localhost"); }

// A double holds whole numbers exactly up to 2^53, so the conversion loses nothing below that.
BUILTIN_FUNCTION(F_GetTimer) { SetResultReal(result, static_cast<double>(Timing_Time())); }

BUILTIN_FUNCTION(F_TeskGetDevice) { SetResultReal(result, -1); }

BUILTIN_FUNCTION(F_OsGetConfig) { SetResultString(result, Header().configName.c_str()); }

BUILTIN_FUNCTION(F_PwlReleaseMode) {
    const double flag = KXGR(args, 0);
    // The sense is inverted: an argument of 0 passes 1 to the host, and 0.5 or more passes 0.
    if (Service_Host().setReleaseMode) Service_Host().setReleaseMode(flag < 0.5 ? 1 : 0);
}
