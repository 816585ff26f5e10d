// Gamepad records, controller mappings and a virtual joystick through SDL.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "input/gamepad.h"
#include "input/gamepad_mapping.h"
#include "ds/ds_tables.h"
#include "input/input.h"
#include "input/joystick.h"
#include "values/value.h"
#include "platform/request_context.h"

namespace {

// The connection events posted since the last call: "event_type pad_index".
std::vector<std::string> g_Events;
std::vector<std::string> ConnectionEvents() {
    g_Events.clear();
    AsyncEventPass pass;
    pass.raiseEvent = [](int subtype, int mapId) {
        CDS_Map* m = DS_MapTable().Get(mapId);
        if (subtype != 75 || !m) return;
        KXValue type, index;
        KXValue_SetString(&type, "event_type");
        KXValue_SetString(&index, "pad_index");
        const CDS_MapEntry* t = m->Find(type);
        const CDS_MapEntry* i = m->Find(index);
        if (t && i)
            g_Events.push_back(std::string(KXValue_GetString(&t->value)) + " " + std::to_string(int(i->value.val)));
        KXValue_Release(&type);
        KXValue_Release(&index);
    };
    HttpContext_ServiceList(pass);
    return g_Events;
}

TEST(GamepadMapping, ParseAndPrintFollowTheGrammar) {
    struct Case {
        const char* text;
        const char* printed;  // null: no mapping
    } cases[] = {
        {"0300abcd,Pad", nullptr},
        {"0300abcd,Pad,", "0300abcd,Pad,platform:Windows,"},
        {"g,P,a:b0,x,b:b1,", "g,P,platform:Windows,a:b0,"},
        {"g,P,guide:,b:z1,a:b3,", "g,P,platform:Windows,a:b3,"},
        {"g,P,b:b1,a:b0,platform:LINUX,", "g,P,platform:linux,a:b0,b:b1,"},
        {"g,P,leftx:a12~,dpup:h10.4,back:+b17,", "g,P,platform:Windows,dpup:h10.4,leftx:a12,back:b17,"},
        {"g,P,platform:Mac OS X,righty:-a3", "g,P,platform:Mac OS X,righty:a3,"},
    };
    for (const Case& c : cases) {
        auto m = Mapping_Parse(c.text);
        if (!c.printed) {
            EXPECT_EQ(m, nullptr) << c.text;
            continue;
        }
        ASSERT_NE(m, nullptr) << c.text;
        EXPECT_EQ(Mapping_ToString(*m), c.printed) << c.text;
        // What was printed parses back to the same text.
        EXPECT_EQ(Mapping_ToString(*Mapping_Parse(Mapping_ToString(*m))), c.printed);
    }
}

TEST(GamepadMapping, FlagsAndMasksAreReadAfterTheNumberWhateverItsLength) {
    auto m = Mapping_Parse("g,P,leftx:a12~,lefty:-a1,dpup:h11.8,");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->bindings[16].index, 12);
    EXPECT_EQ(m->bindings[16].flags, 4);
    EXPECT_EQ(m->bindings[17].flags, 2);
    EXPECT_EQ(m->bindings[12].kind, 3);
    EXPECT_EQ(m->bindings[12].index, 11);
    EXPECT_EQ(m->bindings[12].hatMask, 8);
}

TEST(GamepadMapping, DatabaseFindsTheNewestOfAGuidOnThisPlatformOnly) {
    Mapping_FreeDatabase();
    EXPECT_EQ(Mapping_ParseDatabase("# comment\r\nabc,First,a:b0,\n\nabc,Second,a:b1,\r\nlin,L,platform:Linux,\nbad\n"),
              3);
    const GamepadMapping* m = Mapping_FindForGUID("ABC");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, "Second");
    EXPECT_TRUE(m->shared);
    EXPECT_EQ(Mapping_FindForGUID("lin"), nullptr);
    EXPECT_EQ(Mapping_DatabaseText(),
              "lin,L,platform:linux,\nabc,Second,platform:Windows,a:b1,\nabc,First,platform:Windows,a:b0,\n");
    Mapping_FreeDatabase();
    Mapping_LoadDatabase();
    EXPECT_NE(Mapping_FindForGUID("7e050920000000000000504944564944"), nullptr);
    Mapping_FreeDatabase();
}

TEST(Gamepad, ThresholdDeadZoneAndAxisHalves) {
    CGamepad pad(16, 4);
    pad.SetConnected(true);
    float buttons[16] = {};
    float axes[4] = {0.5f, -0.2f, 0, 0};
    buttons[10] = 0.4f;
    pad.SetValues(buttons, axes);
    buttons[10] = 0.5f;
    pad.SetValues(buttons, axes);
    EXPECT_TRUE(pad.ButtonDown(10));  // a trigger at the threshold counts
    EXPECT_TRUE(pad.ButtonPressed(10));
    EXPECT_FALSE(pad.ButtonPressed(16));
    EXPECT_FLOAT_EQ(pad.AxisValue(0x8000), -0.5f);
    pad.deadZone = 0.25f;
    EXPECT_NEAR(pad.AxisValue(0), 0.3333f, 1e-4);
    EXPECT_EQ(pad.AxisValue(1), 0.0f);
    pad.deadZone = 0;
    EXPECT_FLOAT_EQ(pad.ButtonValue(0x1000), 0.5f);               // positive half of axis 0
    EXPECT_FLOAT_EQ(pad.ButtonValue(0x1000 | 0x2000 | 1), 0.2f);  // negative half of axis 1
    // An axis the pad does not have reads as centred.
    EXPECT_EQ(pad.ButtonValue(0x1000 | 39), 0.0f);
    EXPECT_EQ(pad.ButtonValue(0x1000 | 0x0FFF), 0.0f);

    pad.SetDescription(std::string(600, 'd').c_str());
    EXPECT_EQ(std::string(pad.Description()), std::string(511, 'd'));
    pad.SetConnected(false);
    EXPECT_EQ(pad.ButtonCount(), 0);
    EXPECT_EQ(pad.ButtonValue(10), 0.0f);
    HttpContext_FreeAll();  // the connection events
}

TEST(Gamepad, PointOfViewReadingsBecomeHatBits) {
    EXPECT_EQ(Gamepad_HatFromPOV(0), 1);
    EXPECT_EQ(Gamepad_HatFromPOV(4500), 3);
    EXPECT_EQ(Gamepad_HatFromPOV(31500), 9);
    EXPECT_EQ(Gamepad_HatFromPOV(0xFFFF), 0);
    EXPECT_EQ(Gamepad_ButtonIndex(0, 32769), 12);
    EXPECT_EQ(Gamepad_ButtonIndex(5, 32769), 0);
    EXPECT_EQ(Gamepad_AxisIndex(0, 32786), 0x8001);
    EXPECT_EQ(Gamepad_AxisIndex(4, 32786), 1);
}

// A virtual joystick that is no game controller lands in slot 4; a mapping
// for its GUID rearranges it into the standard pad.
TEST(Gamepad, VirtualJoystickWithAMappingReadsAsAStandardPad) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 1);
    ASSERT_GE(device, 0) << SDL_GetError();
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(device), guid, sizeof guid);
    Mapping_FreeDatabase();
    Mapping_ParseDatabase(std::string(guid) + ",Test Pad,a:b2,b:b0,dpup:h0.1,leftx:a1,lefty:a0,");

    IO_Config() = InputConfig{};
    Gamepad_CreateSlots();
    Gamepad_InitSlots();
    ASSERT_EQ(Gamepad_Count(), 12);
    CGamepad* pad = Gamepad_Slot(4);
    ASSERT_NE(pad, nullptr);
    EXPECT_STREQ(pad->Description(), "Test Pad");
    EXPECT_EQ(pad->GetGUID(), std::string(guid));

    SDL_Joystick* j = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(j, nullptr);
    SDL_JoystickSetVirtualButton(j, 2, 1);
    SDL_JoystickSetVirtualAxis(j, 1, 16384);
    SDL_JoystickSetVirtualHat(j, 0, SDL_HAT_UP);
    ConnectionEvents();
    Gamepad_Update();
    EXPECT_TRUE(pad->Connected());
    EXPECT_EQ(ConnectionEvents(), std::vector<std::string>{"gamepad discovered 4"});
    // 17 standard buttons and the raw buttons no element took (1 and 3).
    EXPECT_EQ(pad->ButtonCount(), 19);
    EXPECT_EQ(pad->AxisCount(), 4);
    EXPECT_TRUE(pad->ButtonDown(Gamepad_ButtonIndex(4, 32769)));   // a = raw button 2
    EXPECT_FALSE(pad->ButtonDown(Gamepad_ButtonIndex(4, 32770)));  // b = raw button 0
    EXPECT_TRUE(pad->ButtonDown(Gamepad_ButtonIndex(4, 32781)));   // pad up from the hat
    EXPECT_NEAR(pad->AxisValue(Gamepad_AxisIndex(4, 32785)), 0.5f, 1e-3);
    pad->deadZone = 0.6f;
    EXPECT_EQ(pad->AxisValue(Gamepad_AxisIndex(4, 32785)), 0.0f);

    // The legacy joystick 1 is the same device: it has a point of view
    // because it has a hat; joystick 2, with axes but no hat, has none.
    const int second = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 4, 2, 0);
    ASSERT_GE(second, 0) << SDL_GetError();
    JoystickCaps caps;
    ASSERT_TRUE(Joystick_Caps(1, &caps));
    EXPECT_TRUE(caps.hasPov);
    ASSERT_TRUE(Joystick_Caps(2, &caps));
    EXPECT_FALSE(caps.hasPov);
    EXPECT_EQ(caps.axes, 4);
    Joystick_CloseAll();
    SDL_JoystickDetachVirtual(second);

    SDL_JoystickDetachVirtual(device);
    Gamepad_Rescan();
    EXPECT_FALSE(pad->Connected());
    EXPECT_EQ(ConnectionEvents(), std::vector<std::string>{"gamepad lost 4"});
    EXPECT_STREQ(pad->Description(), "");
    Gamepad_Shutdown();
    Mapping_FreeDatabase();
    HttpContext_FreeAll();
}

// The program quits SDL at its end; a second start in the same process (a
// relaunch, or a second game) starts the controller layer again and finds
// the devices attached then.
TEST(Gamepad, ASecondStartAfterSdlQuitOpensTheControllerLayerAgain) {
    IO_Config() = InputConfig{};
    Gamepad_CreateSlots();
    Gamepad_InitSlots();
    ASSERT_TRUE(Gamepad_IsSupported());
    Gamepad_Shutdown();
    SDL_Quit();

    Gamepad_CreateSlots();
    Gamepad_InitSlots();
    EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    Gamepad_Rescan();
    Gamepad_Update();
    ASSERT_NE(Gamepad_Slot(4), nullptr);
    EXPECT_TRUE(Gamepad_Slot(4)->Connected());
    SDL_JoystickDetachVirtual(device);
    Gamepad_Shutdown();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    HttpContext_FreeAll();
}

}  // namespace
