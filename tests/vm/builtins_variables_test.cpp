// Built-in variables read and written through the variable table, on real
// instances and with the world's hooks standing in for the current room.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "builtins_support.h"
#include "resources/room.h"
#include "world/run_state.h"
#include "values/instance.h"
#include "vm/builtin_variables.h"
#include "vm/builtins/variable_host.h"
#include "vm/vm.h"

namespace {

using namespace builtins_test;

// Gives each test a fresh variable table and an empty host, then connects the host's run-state
// hooks to the world's functions. The helpers go through the table by name, as a script's access
// would, while tests change the host or the instance directly to set up a case.
class BuiltinVariables : public ::testing::Test {
  protected:
    void SetUp() override {
        // The registrars have to be in place before BuiltinVariable_Init, which fills the table
        // from the three groups in this order.
        BuiltinVariable_SetRegistrars(BuiltinVariables_RegisterInstanceGroup, BuiltinVariables_RegisterGlobalGroup,
                                      InitTeskVariables);
        BuiltinVariable_Init();
        // Starts with no hooks, so a test sees the fallback values unless it installs a hook
        // itself.
        VariableHost() = BuiltinVariableHost{};
        // The run state is the world's.
        VariableHost().runGet = RunState_Get;
        VariableHost().runSet = RunState_Set;
        VariableHost().runCaption = RunState_Caption;
        Run_ResetScriptState();
    }
    void TearDown() override {
        VariableHost() = BuiltinVariableHost{};
        Run_ResetScriptState();
        // The argument test points this at a context on its own stack, so it must not survive that
        // test.
        g_CurrentContext = nullptr;
    }

    // Reads a variable; the caller releases the result.
    static KXValue Get(const char* name, CInstance* self = nullptr, int32_t index = ARRAY_INDEX_NO_INDEX) {
        const int32_t id = BuiltinVariable_Find(name);
        EXPECT_GE(id, 0) << name;
        KXValue result = Real(0);
        // The check above does not stop the function, so this guard keeps an unknown name from
        // being used as an index.
        if (id >= 0) BuiltinVariable_Getter(id)(self, index, &result);
        return result;
    }

    // For variables that yield a real. The number is taken out before the value is released, and a
    // value of another kind fails the check rather than being converted.
    static double GetReal(const char* name, CInstance* self = nullptr, int32_t index = ARRAY_INDEX_NO_INDEX) {
        KXValue v = Get(name, self, index);
        EXPECT_EQ(KXValue_Kind(&v), VALUE_REAL) << name;
        const double d = v.val;
        KXValue_Free(&v);
        return d;
    }

    // Writes a variable as the pop instruction does: read-only ones fail
    // without a call.
    static bool Set(const char* name, KXValue value, CInstance* self = nullptr, int32_t index = ARRAY_INDEX_NO_INDEX) {
        const int32_t id = BuiltinVariable_Find(name);
        EXPECT_GE(id, 0) << name;
        const BuiltinVariable* entry = BuiltinVariable_Get(id);
        // The order of the tests matters: a missing entry or a read-only one ends the chain before
        // the setter is reached. False can therefore mean read-only, as with fps, or refused by
        // the setter, as with a room_speed of 0.4.
        bool taken = entry != nullptr && entry->canSet && entry->setter(self, index, &value);
        // The value belongs to this helper and is released whatever the outcome, so the caller
        // must not free it. A setter that keeps a text needs its own copy, which the room_caption
        // test relies on.
        KXValue_Free(&value);
        return taken;
    }
};

// Ids 0 to 86, from x to layer. The position in this list is the id, so a name inserted here moves
// the ones after it and also the start of the global group.
const char* const kInstanceGroup[] = {
    "x",
    "y",
    "xprevious",
    "yprevious",
    "xstart",
    "ystart",
    "hspeed",
    "vspeed",
    "direction",
    "speed",
    "friction",
    "gravity",
    "gravity_direction",
    "in_collision_tree",
    "object_index",
    "id",
    "alarm",
    "solid",
    "visible",
    "persistent",
    "depth",
    "bbox_left",
    "bbox_right",
    "bbox_top",
    "bbox_bottom",
    "sprite_index",
    "image_index",
    "image_single",
    "image_number",
    "sprite_width",
    "sprite_height",
    "sprite_xoffset",
    "sprite_yoffset",
    "image_xscale",
    "image_yscale",
    "image_angle",
    "image_alpha",
    "image_blend",
    "image_speed",
    "mask_index",
    "path_index",
    "path_position",
    "path_positionprevious",
    "path_speed",
    "path_scale",
    "path_orientation",
    "path_endaction",
    "timeline_index",
    "timeline_position",
    "timeline_speed",
    "timeline_running",
    "timeline_loop",
    "async_load",
    "event_data",
    "iap_data",
    "phy_rotation",
    "phy_position_x",
    "phy_position_y",
    "phy_angular_velocity",
    "phy_linear_velocity_x",
    "phy_linear_velocity_y",
    "phy_speed_x",
    "phy_speed_y",
    "phy_angular_damping",
    "phy_linear_damping",
    "phy_bullet",
    "phy_fixed_rotation",
    "phy_active",
    "phy_mass",
    "phy_inertia",
    "phy_com_x",
    "phy_com_y",
    "phy_speed",
    "phy_dynamic",
    "phy_kinematic",
    "phy_sleeping",
    "phy_position_xprevious",
    "phy_position_yprevious",
    "phy_collision_points",
    "phy_collision_x",
    "phy_collision_y",
    "phy_col_normal_x",
    "phy_col_normal_y",
    "display_aa",
    "delta_time",
    "webgl_enabled",
    "layer",
};

// Ids 87 to 204, directly after the instance group: 87 + 118 - 1 puts font_texture_page_size at
// 204. The six platform names follow from 205.
const char* const kGlobalGroup[] = {
    "argument_relative",
    "argument",
    "argument0",
    "argument1",
    "argument2",
    "argument3",
    "argument4",
    "argument5",
    "argument6",
    "argument7",
    "argument8",
    "argument9",
    "argument10",
    "argument11",
    "argument12",
    "argument13",
    "argument14",
    "argument15",
    "argument_count",
    "debug_mode",
    "pointer_invalid",
    "pointer_null",
    "undefined",
    "room",
    "room_first",
    "room_last",
    "transition_kind",
    "transition_steps",
    "score",
    "lives",
    "health",
    "game_id",
    "game_guid",
    "game_display_name",
    "game_project_name",
    "game_save_id",
    "working_directory",
    "temp_directory",
    "program_directory",
    "instance_count",
    "instance_id",
    "room_width",
    "room_height",
    "room_caption",
    "room_speed",
    "room_persistent",
    "background_color",
    "background_showcolor",
    "background_colour",
    "background_showcolour",
    "background_visible",
    "background_foreground",
    "background_index",
    "background_x",
    "background_y",
    "background_width",
    "background_height",
    "background_htiled",
    "background_vtiled",
    "background_xscale",
    "background_yscale",
    "background_hspeed",
    "background_vspeed",
    "background_blend",
    "background_alpha",
    "view_enabled",
    "view_current",
    "view_visible",
    "view_xview",
    "view_yview",
    "view_wview",
    "view_hview",
    "view_xport",
    "view_yport",
    "view_wport",
    "view_hport",
    "view_angle",
    "view_hborder",
    "view_vborder",
    "view_hspeed",
    "view_vspeed",
    "view_object",
    "view_surface_id",
    "view_camera",
    "mouse_x",
    "mouse_y",
    "mouse_button",
    "mouse_lastbutton",
    "keyboard_key",
    "keyboard_lastkey",
    "keyboard_lastchar",
    "keyboard_string",
    "cursor_sprite",
    "show_score",
    "show_lives",
    "show_health",
    "caption_score",
    "caption_lives",
    "caption_health",
    "fps",
    "fps_real",
    "current_time",
    "current_year",
    "current_month",
    "current_day",
    "current_weekday",
    "current_hour",
    "current_minute",
    "current_second",
    "event_type",
    "event_number",
    "event_object",
    "event_action",
    "secure_mode",
    "error_occurred",
    "error_last",
    "application_surface",
    "font_texture_page_size",
};

TEST_F(BuiltinVariables, NamesInRegistrationOrder) {
    // One counter runs through the three groups, so a gap or an extra name between them shows up
    // as a mismatch.
    int id = 0;
    for (const char* name : kInstanceGroup) EXPECT_STREQ(BuiltinVariable_GetName(id++), name);
    for (const char* name : kGlobalGroup) EXPECT_STREQ(BuiltinVariable_GetName(id++), name);
    for (const char* name : {"os_type", "os_device", "os_version", "os_browser", "browser_width", "browser_height"})
        EXPECT_STREQ(BuiltinVariable_GetName(id++), name);
    // Every id has been named by now; a larger count would mean that something is registered after
    // the platform names.
    EXPECT_EQ(id, BuiltinVariable_Count());
}

TEST_F(BuiltinVariables, TableLayout) {
    EXPECT_EQ(BuiltinVariable_Count(), 87 + 118 + 6);
    // The border between variables that belong to an instance and those that do not; it has to
    // equal the number of instance names.
    EXPECT_EQ(BuiltinVariable_FirstGlobalIndex, 87);
    EXPECT_EQ(BuiltinVariable_Find("x"), 0);
    EXPECT_EQ(BuiltinVariable_Find("layer"), 86);
    EXPECT_EQ(BuiltinVariable_Find("argument_relative"), 87);
    EXPECT_EQ(BuiltinVariable_Find("font_texture_page_size"), 204);
    const BuiltinVariable* color = BuiltinVariable_Get(BuiltinVariable_Find("background_color"));
    const BuiltinVariable* colour = BuiltinVariable_Get(BuiltinVariable_Find("background_colour"));
    // Both spellings must use the same functions, or a write through one might not be seen through
    // the other.
    EXPECT_EQ(color->getter, colour->getter);
    EXPECT_EQ(color->setter, colour->setter);
    // A read-only variable refuses the write before a setter is called, and without a hook fps
    // reads 0.
    EXPECT_FALSE(Set("fps", Real(99)));
    EXPECT_EQ(GetReal("fps"), 0);
}

// An index outside the alarms, whether too large, negative or left out, falls back to alarm 0. The
// last three checks all meet the 5 stored through index 12.
TEST_F(BuiltinVariables, AlarmIndexClampsAndWritesRoundDown) {
    CInstance self(0, 0, 100001, -1, false);
    ASSERT_TRUE(Set("alarm", Real(7), &self, 3));
    EXPECT_EQ(GetReal("alarm", &self, 3), 7);
    ASSERT_TRUE(Set("alarm", Real(2.7), &self, 1));
    EXPECT_EQ(self.GetAlarm(1), 2);
    // Shows rounding down rather than cutting off the fraction, which would give 0 here instead of
    // -1.
    ASSERT_TRUE(Set("alarm", Real(-0.5), &self, 1));
    EXPECT_EQ(self.GetAlarm(1), -1);
    ASSERT_TRUE(Set("alarm", Real(5), &self, 12));  // past the end: alarm 0
    EXPECT_EQ(self.GetAlarm(0), 5);
    EXPECT_EQ(GetReal("alarm", &self), 5);
    EXPECT_EQ(GetReal("alarm", &self, -3), 5);
}

TEST_F(BuiltinVariables, TruthTestsPerVariable) {
    CInstance self(0, 0, 100001, -1, false);
    // Starts with no flags set, so a bit found later was put there by the write under test.
    self.m_instFlags = 0;
    Set("visible", Real(-1), &self);  // test 1: -1 rounds to -1, not 0
    EXPECT_NE(self.m_instFlags & INSTANCE_VISIBLE, 0u);
    Set("timeline_running", Real(1.5), &self);  // test 2: 1.5 rounds to 2
    EXPECT_NE(self.m_instFlags & INSTANCE_TIMELINE_RUNNING, 0u);
    Set("timeline_running", Real(0.5), &self);
    EXPECT_EQ(self.m_instFlags & INSTANCE_TIMELINE_RUNNING, 0u);
    // The bit is already clear at this point, so it is set first; only then does the next write
    // show that -1 clears it. Test 2 wants a positive number after rounding, where test 1 takes
    // anything but 0.
    Set("timeline_running", Real(1), &self);
    Set("timeline_running", Real(-1), &self);
    EXPECT_EQ(self.m_instFlags & INSTANCE_TIMELINE_RUNNING, 0u);
    // The whole flag word is compared in this part, so side effects count too: clearing solid
    // leaves 0, while setting it also marks the bounding box as dirty.
    self.m_instFlags = INSTANCE_SOLID;
    Set("solid", Real(0), &self);
    EXPECT_EQ(self.m_instFlags, 0u);
    Set("solid", Real(1), &self);
    EXPECT_EQ(self.m_instFlags, INSTANCE_SOLID | INSTANCE_BBOX_DIRTY);
    EXPECT_FALSE(Set("id", Real(5), &self));
}

// Covers image_single, which has no storage of its own: it is expressed through the image speed
// and index. It also covers a flag that has to follow the image properties.
TEST_F(BuiltinVariables, ImageSingleAndTheUntransformedBit) {
    CInstance self(0, 0, 100001, -1, false);
    self.i_imageindex = 4;
    // -1 restarts the animation at speed 1 and leaves the index at 4. Any later read gives -1 for
    // as long as the speed says the image is running.
    Set("image_single", Real(-1), &self);
    EXPECT_EQ(self.i_imagespeed, 1.0f);
    EXPECT_EQ(self.i_imageindex, 4.0f);
    EXPECT_EQ(GetReal("image_single", &self), -1);
    // Another number freezes the animation: the speed goes to 0 and the index to 3, which is then
    // what a read returns.
    Set("image_single", Real(3), &self);
    EXPECT_EQ(self.i_imagespeed, 0.0f);
    EXPECT_EQ(GetReal("image_single", &self), 3);

    Set("image_alpha", Real(1), &self);
    // With alpha 1 the bit is set, and with 0.5 it has to go, so it cannot be computed once and
    // kept.
    EXPECT_NE(self.m_instFlags & INSTANCE_UNTRANSFORMED, 0u);
    Set("image_alpha", Real(0.5), &self);
    EXPECT_EQ(self.m_instFlags & INSTANCE_UNTRANSFORMED, 0u);
}

// Reading must not create the record: without one, path and timeline values read as -1, and the
// pointer is still null after four reads. The first accepted write makes it with its defaults.
TEST_F(BuiltinVariables, PathAndTimelineRecordIsMadeByTheFirstWrite) {
    CInstance self(0, 0, 100001, -1, false);
    EXPECT_EQ(GetReal("path_index", &self), -1);
    EXPECT_EQ(GetReal("timeline_index", &self), -1);
    EXPECT_EQ(GetReal("timeline_position", &self), -1);
    EXPECT_EQ(GetReal("timeline_speed", &self), -1);
    EXPECT_EQ(self.m_pPathAndTimeline, nullptr);
    Set("path_speed", Real(2), &self);
    // These are defaults of the new record, not values anyone wrote: only path_speed was set, yet
    // the timeline now has speed 1 and position 0 instead of -1.
    EXPECT_EQ(GetReal("timeline_speed", &self), 1);
    EXPECT_EQ(GetReal("timeline_position", &self), 0);
    EXPECT_EQ(GetReal("path_speed", &self), 2);
    EXPECT_FALSE(Set("path_index", Real(3), &self));
}

TEST_F(BuiltinVariables, SpritesLayersAndPhysicsGoThroughTheHost) {
    CInstance self(0, 0, 100001, -1, false);
    self.i_spriteindex = -1;
    // Without a sprite the size is 0, and no hook is installed yet.
    EXPECT_EQ(GetReal("sprite_width", &self), 0);
    // Fills in the sizes for whatever number it is asked about, but reports success only for
    // sprite 3.
    VariableHost().spriteInfo = [](int32_t sprite, float* w, float* h, float* xo, float* yo) {
        *w = 32;
        *h = 16;
        *xo = 4;
        *yo = 2;
        return sprite == 3;
    };
    self.i_spriteindex = 3;
    self.i_imagescalex = -2;
    // The sign of the scale is kept: 32 * -2 gives -64, and the offset 4 * -2 gives -8.
    EXPECT_EQ(GetReal("sprite_width", &self), -64);
    EXPECT_EQ(GetReal("sprite_xoffset", &self), -8);

    VariableHost().layerExists = [](int32_t id, bool* madeForDepth) {
        *madeForDepth = false;
        return id == 9;
    };
    // The flag and the number are set by hand to put the instance on layer 9, the only one that
    // the hook knows.
    self.m_instFlags |= INSTANCE_ON_LAYER;
    self.m_layerID = 9;
    EXPECT_EQ(GetReal("layer", &self), 9);
    Set("layer", Real(1234), &self);
    // The hook knows no layer 1234, so after that write the variable reads -1.
    EXPECT_EQ(GetReal("layer", &self), -1);

    // Made before the physics calls, because it turns error reports into recorded lines; a fatal
    // one would otherwise end the process.
    ErrorTrap trap;
    KXValue rotation = Get("phy_rotation", &self);
    EXPECT_EQ(rotation.kind, VALUE_UNDEFINED);
    EXPECT_FALSE(Set("phy_rotation", Real(45), &self));
    EXPECT_TRUE(trap.Saw("Can not set the physics property for object"));
    EXPECT_FALSE(Set("phy_speed_x", Real(2), &self));
    // The two setters refuse with different texts, so both reports are looked for separately.
    EXPECT_TRUE(trap.Saw("Can not set any physics properties as physics has not been in this room."));
}

TEST_F(BuiltinVariables, ArgumentsOfTheRunningScript) {
    // Two arguments received, at the running frame's header; the slots
    // after them belong to someone else.
    alignas(16) uint8_t frame[kFrameHeaderSize + 4 * sizeof(KXValue)] = {};
    // The getters decide by this count, not by what lies in the slots: with 2, only argument0 and
    // argument1 exist.
    reinterpret_cast<VMFrameHeader*>(frame)->calleeArgc = 2;
    KXValue* const stack = VM_FrameArgs(frame);
    const KXValue values[4] = {Real(10), Real(20), Real(-1), Real(-2)};
    // Copying raw bytes is enough here, since reals own no memory. The -1 and -2 mark the two
    // slots that must stay untouched.
    std::memcpy(stack, values, sizeof values);
    VMExecContext ctx;
    ctx.frameHeader = frame;
    g_CurrentContext = &ctx;
    ErrorTrap trap;

    EXPECT_EQ(GetReal("argument1"), 20);
    KXValue third = Get("argument2");
    EXPECT_EQ(third.kind, VALUE_UNDEFINED);
    EXPECT_EQ(GetReal("argument_count"), 2);
    KXValue element = Get("argument", nullptr, 2);
    EXPECT_EQ(element.kind, VALUE_UNDEFINED);
    // The access came through the indexed form, argument[2], one past the last argument received.
    EXPECT_TRUE(trap.Saw("illegal access of argument, argument is not provided to script"));

    EXPECT_TRUE(Set("argument", Real(7), nullptr, 20));  // any other index: slot 0
    EXPECT_EQ(stack[0].val, 7);
    EXPECT_TRUE(Set("argument1", Real(8)));
    EXPECT_EQ(stack[1].val, 8);

    // Writes to slots the script did not receive are dropped.
    EXPECT_TRUE(Set("argument2", Real(99)));
    EXPECT_TRUE(Set("argument3", Real(99)));
    EXPECT_TRUE(Set("argument", Real(99), nullptr, 3));
    EXPECT_EQ(stack[2].val, -1);
    EXPECT_EQ(stack[3].val, -2);
    KXValue still = Get("argument2");
    EXPECT_EQ(still.kind, VALUE_UNDEFINED);
}

TEST_F(BuiltinVariables, RoomVariablesActOnTheCurrentRoom) {
    // Static so that the hooks, which are lambdas without captures, can reach it. It is reset on
    // the next line because a static keeps its contents when the test is run again.
    static RoomVariableFields room;
    room = RoomVariableFields{};
    room.speed = 30;
    BuiltinVariableHost& host = VariableHost();
    host.roomGet = [](RoomField field, int32_t slot, double* out) { return RoomFields_Get(room, field, slot, out); };
    host.roomSet = [](RoomField field, int32_t slot, double value) { return RoomFields_Set(room, field, slot, value); };
    host.roomCaption = []() -> const char* { return room.caption; };
    host.setRoomCaption = [](const char* text) { RoomFields_SetCaption(room, text); };
    ErrorTrap trap;

    // The test rounds first: 0.4 becomes 0 and is refused with a report, leaving the speed at 30,
    // while 0.6 becomes 1 and passes.
    EXPECT_FALSE(Set("room_speed", Real(0.4)));
    EXPECT_TRUE(trap.Saw("Trying to set the room speed to a value <= 0."));
    EXPECT_EQ(room.speed, 30);
    EXPECT_TRUE(Set("room_speed", Real(0.6)));  // passes the test, truncates to 0
    EXPECT_EQ(room.speed, 0);

    room.views[0].xview = 11;
    EXPECT_EQ(GetReal("view_xview"), 11);
    // Index 9 is outside the views and falls back to view 0, like the access without an index
    // above.
    EXPECT_EQ(GetReal("view_xview", nullptr, 9), 11);
    Set("background_visible", Real(0.6), nullptr, 3);
    EXPECT_EQ(room.backgrounds[3].visible, 1);
    // Exactly 0.5 still counts as hidden; the 0.6 above was enough to show the background.
    Set("background_visible", Real(0.5), nullptr, 3);
    EXPECT_EQ(room.backgrounds[3].visible, 0);

    Set("room_caption", Str("Level 1"));
    KXValue caption = Get("room_caption");
    EXPECT_EQ(Text(caption), "Level 1");
    KXValue_Free(&caption);
    // A number is not turned into text: writing 3 empties the caption rather than making it "3".
    Set("room_caption", Real(3));
    caption = Get("room_caption");
    EXPECT_EQ(Text(caption), "");
    KXValue_Free(&caption);

    // The blend colour keeps its bits and reads back signed.
    Set("background_blend", Real(-1), nullptr, 2);
    // -1 is kept as 32 set bits; reading them as a signed number gives -1 again, not 4294967295.
    EXPECT_EQ(room.backgrounds[2].blend, 0xFFFFFFFFu);
    EXPECT_EQ(GetReal("background_blend", nullptr, 2), -1);
    // The static room outlives the test, so its caption is dropped by hand.
    RoomFields_SetCaption(room, nullptr);
}

TEST_F(BuiltinVariables, RunStateAndConstants) {
    EXPECT_EQ(GetReal("instance_id"), -4);
    EXPECT_EQ(GetReal("secure_mode"), 0);
    KXValue guid = Get("game_guid");
    EXPECT_EQ(guid.kind, VALUE_STRING);
    EXPECT_EQ(Text(guid), "");
    KXValue_Free(&guid);
    // Accepted and ignored: the write reports success, but the value still reads 0. The same holds
    // for transition_kind below.
    EXPECT_TRUE(Set("transition_steps", Real(9)));
    EXPECT_EQ(GetReal("transition_steps"), 0);
    Set("transition_kind", Real(5));
    EXPECT_EQ(GetReal("transition_kind"), 0);
    EXPECT_EQ(GetReal("lives"), -1);
    EXPECT_EQ(GetReal("health"), 100);
    // The score is kept as a whole number, so the half is lost.
    Set("score", Real(2.5));
    EXPECT_EQ(GetReal("score"), 2);
    EXPECT_EQ(GetReal("application_surface"), -17899859);
    // Read with Get because this one is a 64-bit integer, and GetReal would fail on its kind.
    KXValue pageSize = Get("font_texture_page_size");
    EXPECT_EQ(pageSize.kind, VALUE_INT64);
    EXPECT_EQ(pageSize.v64, 1024);

    Set("caption_score", Str("Points: "));
    KXValue caption = Get("caption_score");
    EXPECT_EQ(Text(caption), "Points: ");
    KXValue_Free(&caption);

    // Starts with some text so that the empty result proves the hook was called: a number written
    // to keyboard_string arrives as an empty text, not as "12".
    static std::string typed = "abc";
    VariableHost().setKeyboardString = [](const char* text) { typed = text; };
    Set("keyboard_string", Real(12));
    EXPECT_EQ(typed, "");
}

TEST_F(BuiltinVariables, PlatformVariablesAreReadOnlyDesktopValues) {
    EXPECT_EQ(GetReal("os_type"), 0);
    EXPECT_EQ(GetReal("os_device"), -1);
    EXPECT_EQ(GetReal("os_browser"), -1);
    // Only the sign is checked, because the version depends on the machine that runs the test.
    EXPECT_GT(GetReal("os_version"), 0);
    for (const char* name : {"os_type", "os_device", "os_version", "os_browser", "browser_width", "browser_height"})
        EXPECT_FALSE(Set(name, Real(3))) << name;
}

TEST_F(BuiltinVariables, InputVariablesGoThroughTheHost) {
    // Static for the same reason as in the other hook tests: the lambdas become plain function
    // pointers and cannot capture locals.
    static int button = 0, lastKey = 0;
    static uint8_t lastChar = 0;
    VariableHost().mouseRoomX = [] { return int32_t{123}; };
    VariableHost().mouseButton = [] { return int32_t{button}; };
    VariableHost().setMouseButton = [](int32_t b) { button = b; };
    VariableHost().setKeyboardLastKey = [](int32_t k) { lastKey = k; };
    VariableHost().setKeyboardLastChar = [](uint8_t c) { lastChar = c; };
    VariableHost().keyboardString = [] { return std::string("typed"); };
    EXPECT_EQ(GetReal("mouse_x"), 123);
    EXPECT_EQ(GetReal("mouse_y"), 0);  // no hook: 0
    EXPECT_FALSE(Set("mouse_x", Real(5)));
    // Rounded before it reaches the hook, so 2.4 is stored and read back as button 2.
    EXPECT_TRUE(Set("mouse_button", Real(2.4)));
    EXPECT_EQ(GetReal("mouse_button"), 2);
    Set("keyboard_lastkey", Real(65));
    EXPECT_EQ(lastKey, 65);
    // Only the first character of the text is passed on.
    Set("keyboard_lastchar", Str("xyz"));
    EXPECT_EQ(lastChar, 'x');
    Set("keyboard_lastchar", Real(66));  // not a string: ignored
    EXPECT_EQ(lastChar, 'x');
    KXValue typed = Get("keyboard_string");
    EXPECT_EQ(Text(typed), "typed");
    KXValue_Free(&typed);
}

TEST_F(BuiltinVariables, WorkingDirectoryIsTheGameFilesFolder) {
    // Everything after the last separator is cut off and the separator stays, so a file name can
    // be appended directly. Both kinds of slash count, as the second path shows.
    BuiltinVariable_InitWorkingDirectory("D:\\games\\demo\\data.win");
    KXValue dir = Get("working_directory");
    EXPECT_EQ(Text(dir), "D:\\games\\demo\\");
    KXValue_Free(&dir);
    // Set once per run: a later call changes nothing.
    BuiltinVariable_InitWorkingDirectory("/elsewhere/data.win");
    EXPECT_STREQ(BuiltinVariable_WorkingDirectory(), "D:\\games\\demo\\");
    // A relaunch into a game of another folder (shut-down, then its start-up)
    // takes that game's folder.
    BuiltinVariable_ForgetWorkingDirectory();
    BuiltinVariable_InitWorkingDirectory("/elsewhere/child.win");
    EXPECT_STREQ(BuiltinVariable_WorkingDirectory(), "/elsewhere/");
    // The folder is not part of what the fixture resets, so it is forgotten here; otherwise it
    // would stay fixed for the tests that follow.
    BuiltinVariable_ForgetWorkingDirectory();
}

}  // namespace
