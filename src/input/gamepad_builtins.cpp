// The gamepad_* built-ins over the slot table and the mapping database.
#include "input/gamepad.h"
#include "input/gamepad_builtins.h"
#include "input/gamepad_mapping.h"
#include "platform/console.h"
#include "values/getters.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

// Implements the script functions for gamepads: most take a slot number, find the CGamepad for it
// and read or change that pad, while a few work on the mapping database instead. Where no pad is
// found, most handlers write no result and leave it as their caller set it. Button and axis
// queries first pass the script's index through Gamepad_ButtonIndex or Gamepad_AxisIndex for that
// slot. InitGamepadFunctions registers the table, rebuilds the database and clears the flag below,
// so a missing controller layer can be reported again after it runs.
bool g_MissingReported = false;

// The controller layer's absence is reported once per run.
void ReportIfMissing() {
    // The flag is set only when the message is really printed, so calls made while support is
    // present do not use up the single report.
    if (Gamepad_IsSupported() || g_MissingReported) return;
    g_MissingReported = true;
    DebugConsole().Output("!!!!! %s not found. Gamepad support disabled", "xinput1_3.dll");
}

// Argument 0 is the slot. The pointer may be null, so each caller has to test it before use.
CGamepad* Pad(const KXValue* args) { return Gamepad_Slot(KXGI32(args, 0)); }

BUILTIN_FUNCTION(F_GamepadIsSupported) { SetResultReal(result, Gamepad_IsSupported() ? 1 : 0); }
BUILTIN_FUNCTION(F_GamepadGetDeviceCount) { SetResultReal(result, Gamepad_Count()); }
BUILTIN_FUNCTION(F_GamepadIsConnected) {
    // With no pad for the slot nothing is written here, not even 0.
    if (CGamepad* p = Pad(args)) SetResultReal(result, p->Connected() ? 1 : 0);
}
BUILTIN_FUNCTION(F_GamepadGetDescription) {
    CGamepad* p = Pad(args);
    // Unlike the numeric getters, this one writes a result in both cases, an empty string when
    // there is no pad.
    SetResultString(result, p ? p->Description() : "");
}
BUILTIN_FUNCTION(F_GamepadGetButtonThreshold) {
    if (CGamepad* p = Pad(args)) SetResultReal(result, p->threshold);
}
BUILTIN_FUNCTION(F_GamepadSetButtonThreshold) {
    CGamepad* p = Pad(args);
    // Argument 1 is converted before the pad is tested, so it is read even when the slot has no
    // pad.
    const float v = KXGF(args, 1);
    if (!p) return;
    // Both ends are accepted: 0 and 1 are stored, while 1.5 shows the error and leaves the old
    // threshold in place.
    if (v < 0 || v > 1)
        Error_Show("Button threshold is outside the accepted range", false);
    else
        p->threshold = v;
}
BUILTIN_FUNCTION(F_GamepadGetAxisDeadzone) {
    if (CGamepad* p = Pad(args)) SetResultReal(result, p->deadZone);
}
BUILTIN_FUNCTION(F_GamepadSetAxisDeadzone) {
    CGamepad* p = Pad(args);
    const float v = KXGF(args, 1);
    if (!p) return;
    // Same rule as for the button threshold: 0 to 1 inclusive, and a rejected value leaves the
    // dead zone unchanged.
    if (v < 0 || v > 1)
        Error_Show("Axis dead zone is outside the accepted range", false);
    else
        p->deadZone = v;
}
BUILTIN_FUNCTION(F_GamepadButtonCount) {
    if (CGamepad* p = Pad(args)) SetResultReal(result, p->ButtonCount());
}

// The member function is a template argument, so the three button checks share one body and differ
// only in the pad method called.
template <bool (CGamepad::*Test)(int) const>
void ButtonTest(KXValue* result, const KXValue* args) {
    ReportIfMissing();
    const int slot = KXGI32(args, 0);
    // The button translation needs the slot number as well as the pad, which is why the slot is
    // read into its own variable instead of going through Pad.
    if (CGamepad* p = Gamepad_Slot(slot))
        SetResultReal(result, (p->*Test)(Gamepad_ButtonIndex(slot, KXGI32(args, 1))) ? 1 : 0);
}
BUILTIN_FUNCTION(F_GamepadButtonCheck) { ButtonTest<&CGamepad::ButtonDown>(result, args); }
BUILTIN_FUNCTION(F_GamepadButtonCheckPressed) { ButtonTest<&CGamepad::ButtonPressed>(result, args); }
BUILTIN_FUNCTION(F_GamepadButtonCheckReleased) { ButtonTest<&CGamepad::ButtonReleased>(result, args); }
BUILTIN_FUNCTION(F_GamepadButtonValue) {
    ReportIfMissing();
    const int slot = KXGI32(args, 0);
    if (CGamepad* p = Gamepad_Slot(slot))
        SetResultReal(result, p->ButtonValue(Gamepad_ButtonIndex(slot, KXGI32(args, 1))));
}
BUILTIN_FUNCTION(F_GamepadAxisCount) {
    if (CGamepad* p = Pad(args)) SetResultReal(result, p->AxisCount());
}
BUILTIN_FUNCTION(F_GamepadAxisValue) {
    ReportIfMissing();
    const int slot = KXGI32(args, 0);
    if (CGamepad* p = Gamepad_Slot(slot)) SetResultReal(result, p->AxisValue(Gamepad_AxisIndex(slot, KXGI32(args, 1))));
}
BUILTIN_FUNCTION(F_GamepadHatCount) {
    if (CGamepad* p = Pad(args)) result->val = p->HatCount();
}
BUILTIN_FUNCTION(F_GamepadHatValue) {
    ReportIfMissing();
    // The hat number goes to the pad as given, without the per-slot translation that buttons and
    // axes get.
    if (CGamepad* p = Pad(args)) result->val = static_cast<uint32_t>(p->HatValue(KXGI32(args, 1)));
}
BUILTIN_FUNCTION(F_GamepadRemoveMapping) {
    if (CGamepad* p = Pad(args)) p->RemoveMapping();
}
BUILTIN_FUNCTION(F_GamepadTestMapping) {
    CGamepad* p = Pad(args);
    const char* text = KXGS(args, 1);
    // A null string is read as empty because a string_view must not be built from null. Text with
    // fewer than two commas parses to null, and that null is handed to SetMapping. The mapping
    // goes to this pad only and is not added to the database.
    if (p) p->SetMapping(Mapping_Parse(text ? text : ""));
}
BUILTIN_FUNCTION(F_GamepadGetMapping) {
    CGamepad* p = Pad(args);
    // Failure is told in the result string itself, so scripts see this text where a mapping would
    // be.
    if (!p) {
        SetResultString(result, "device index out of range");
        return;
    }
    const std::string text = p->GetMappingString();
    SetResultString(result, text.empty() ? "no mapping" : text);
}
BUILTIN_FUNCTION(F_GamepadGetGuid) {
    CGamepad* p = Pad(args);
    if (!p) {
        SetResultString(result, "device index out of range");
        return;
    }
    // GetGUID may give null, which becomes the text "none".
    SetResultString(result, p->GetGUID() ? p->GetGUID() : "none");
}
BUILTIN_FUNCTION(F_GamepadSetVibration) {
    ReportIfMissing();
    if (CGamepad* p = Pad(args)) p->SetVibration(KXGF(args, 1), KXGF(args, 2));
}
BUILTIN_FUNCTION(F_GamepadAddHardwareMappingFromString) {
    const char* text = KXGS(args, 0);
    // Once moved into the database the new mapping is the first one a lookup meets, so it
    // overrides earlier ones with the same GUID.
    if (auto m = Mapping_Parse(text ? text : ""))
        Mapping_AddToDatabase(std::move(m));
    else
        OutputConsole().Output("Unable to parse mapping string - %s\n", text ? text : "");
}
BUILTIN_FUNCTION(F_GamepadAddHardwareMappingFromFile) {
    const char* name = KXGS(args, 0);
    // The result is the number of mappings added, 0 when the file is in neither place that is
    // searched.
    SetResultReal(result, Mapping_LoadFile(name ? name : ""));
}
BUILTIN_FUNCTION(F_GamepadGetHardwareMappings) { SetResultString(result, Mapping_DatabaseText()); }
BUILTIN_FUNCTION(F_GamepadSetColour) {
    ReportIfMissing();
    const uint32_t colour = static_cast<uint32_t>(KXGI32(args, 1));
    if (!Pad(args)) return;
    // The low 24 bits are kept and bit 24 is set, so 0x12345678 prints as 0x1345678.
    DebugConsole().Output("setting pad color to 0x%x\n", (colour & 0xFFFFFFu) | 0x1000000u);
    SetResultReal(result, 0);
}

// The last number is the argument count. Handlers index args without checking a count, so it must
// cover the highest index they read: vibration reads args 0 to 2 and is listed with 3. Both
// spellings of colour share one handler.
constexpr BuiltinTableEntry kGamepadFunctions[] = {
    {"gamepad_is_supported", F_GamepadIsSupported, 0},
    {"gamepad_get_device_count", F_GamepadGetDeviceCount, 0},
    {"gamepad_is_connected", F_GamepadIsConnected, 1},
    {"gamepad_get_description", F_GamepadGetDescription, 1},
    {"gamepad_get_button_threshold", F_GamepadGetButtonThreshold, 1},
    {"gamepad_set_button_threshold", F_GamepadSetButtonThreshold, 2},
    {"gamepad_get_axis_deadzone", F_GamepadGetAxisDeadzone, 1},
    {"gamepad_set_axis_deadzone", F_GamepadSetAxisDeadzone, 2},
    {"gamepad_button_count", F_GamepadButtonCount, 1},
    {"gamepad_button_check", F_GamepadButtonCheck, 2},
    {"gamepad_button_check_pressed", F_GamepadButtonCheckPressed, 2},
    {"gamepad_button_check_released", F_GamepadButtonCheckReleased, 2},
    {"gamepad_button_value", F_GamepadButtonValue, 2},
    {"gamepad_axis_count", F_GamepadAxisCount, 1},
    {"gamepad_axis_value", F_GamepadAxisValue, 2},
    {"gamepad_hat_count", F_GamepadHatCount, 1},
    {"gamepad_hat_value", F_GamepadHatValue, 2},
    {"gamepad_remove_mapping", F_GamepadRemoveMapping, 1},
    {"gamepad_test_mapping", F_GamepadTestMapping, 2},
    {"gamepad_get_mapping", F_GamepadGetMapping, 1},
    {"gamepad_get_guid", F_GamepadGetGuid, 1},
    {"gamepad_set_vibration", F_GamepadSetVibration, 3},
    {"gamepad_add_hardware_mapping_from_string", F_GamepadAddHardwareMappingFromString, 1},
    {"gamepad_add_hardware_mapping_from_file", F_GamepadAddHardwareMappingFromFile, 1},
    {"gamepad_get_hardware_mappings", F_GamepadGetHardwareMappings, 0},
    {"gamepad_set_color", F_GamepadSetColour, 2},
    {"gamepad_set_colour", F_GamepadSetColour, 2},
};

}  // namespace

void InitGamepadFunctions() {
    BuiltinFunction_AddTable(kGamepadFunctions);
    // Clearing comes before loading, otherwise a second call would append another copy of the
    // built-in lines. It also drops mappings that scripts added earlier.
    Mapping_FreeDatabase();
    Mapping_LoadDatabase();
    g_MissingReported = false;
}
