// The built-in variables wired to the input module and the real window: a
// mouse motion event pushed into the window's pump reaches mouse_x and
// mouse_y in room coordinates.
#include "app/wiring_variables.h"
#include "input/input.h"
#include "platform/threads.h"
#include "platform/window.h"
#include "vm/builtin_variables.h"
#include "vm/builtins/variable_host.h"
#include "resources/room.h"
#include "world/run.h"

#include <SDL.h>

#include <string>

#include <gtest/gtest.h>

namespace {

CRoom g_room;

class WiringVariables : public ::testing::Test {
  protected:
    void SetUp() override {
        Thread_MarkMainThread();
        Window_ResetState();
        Window_Config() = WindowConfig{};
        Window_RoomHooks() = WindowRoomHooks{};
        VariableHost() = BuiltinVariableHost{};
        IO_Clear();
        Wiring_InstallVariableHosts();
        BuiltinVariable_Init();
    }
    void TearDown() override {
        Window_Destroy();
        BuiltinVariable_Free();
        BuiltinVariable_SetRegistrars(nullptr, nullptr, nullptr);
        VariableHost() = BuiltinVariableHost{};
        Window_RoomHooks() = WindowRoomHooks{};
        Window_ResetState();
        IO_Clear();
        Run_Room = nullptr;
    }

    static double Read(const char* name) {
        const int32_t id = BuiltinVariable_Find(name);
        EXPECT_GE(id, 0) << name;
        KXValue v{};
        KXValue_SetReal(&v, -999);
        if (id >= 0) BuiltinVariable_Getter(id)(nullptr, ARRAY_INDEX_NO_INDEX, &v);
        return v.val;
    }

    static bool Write(const char* name, KXValue* value) {
        const int32_t id = BuiltinVariable_Find(name);
        const BuiltinVariable* entry = BuiltinVariable_Get(id);
        return entry != nullptr && entry->canSet && entry->setter(nullptr, ARRAY_INDEX_NO_INDEX, value);
    }

    // Pushes a motion event into the window and runs one pump and one input
    // update, as the main loop does before a frame.
    static void MoveMouse(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(Window_State().handle);
        e.motion.x = x;
        e.motion.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        PumpWindowMessages();
        IO_CopyLiveBlock();
        IO_Update();
    }
};

TEST_F(WiringVariables, MouseFollowsAMotionEventInRoomCoordinates) {
    Window_Create(320, 240);
    ASSERT_NE(Window_State().handle, nullptr) << "needs SDL_VIDEODRIVER=offscreen";
    g_room.fields.width = 640;
    g_room.fields.height = 480;
    Run_Room = &g_room;

    // A room twice the window's size: the window point is scaled into it.
    MoveMouse(100, 60);
    EXPECT_EQ(Read("mouse_x"), 200);
    EXPECT_EQ(Read("mouse_y"), 120);
    MoveMouse(160, 30);
    EXPECT_EQ(Read("mouse_x"), 320);
    EXPECT_EQ(Read("mouse_y"), 60);

    // Between rooms the window position itself.
    Run_Room = nullptr;
    EXPECT_EQ(Read("mouse_x"), 160);
    EXPECT_EQ(Read("mouse_y"), 30);
}

TEST_F(WiringVariables, ButtonsAndKeysReadAndWriteTheInputModule) {
    KXValue v{};
    KXValue_SetReal(&v, 3);
    EXPECT_TRUE(Write("mouse_button", &v));
    EXPECT_EQ(IO_GetMouseButton(0), 3);
    EXPECT_EQ(Read("mouse_button"), 3);
    KXValue_SetReal(&v, 7);  // not a button: ignored
    EXPECT_TRUE(Write("mouse_lastbutton", &v));
    EXPECT_EQ(IO_GetMouseLastButton(0), 0);

    KXValue_SetReal(&v, 65);
    EXPECT_TRUE(Write("keyboard_key", &v));
    EXPECT_EQ(Read("keyboard_key"), 65);
    KXValue_SetReal(&v, 300);  // 256 or more keeps the old key
    Write("keyboard_key", &v);
    EXPECT_EQ(IO_GetKeyboardKey(), 65);

    KXValue_SetString(&v, "typed text");
    EXPECT_TRUE(Write("keyboard_string", &v));
    EXPECT_EQ(IO_GetKeyboardString(), "typed text");
    KXValue_Release(&v);
    KXValue out{};
    KXValue_SetReal(&out, 0);
    BuiltinVariable_Getter(BuiltinVariable_Find("keyboard_string"))(nullptr, ARRAY_INDEX_NO_INDEX, &out);
    ASSERT_EQ(KXValue_Kind(&out), VALUE_STRING);
    EXPECT_STREQ(KXValue_GetString(&out), "typed text");
    KXValue_Release(&out);
}

}  // namespace
