// The input state: what a frame sees of the messages between two frames,
// the typed text, the frame record of record/playback and the save block.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "input/input.h"
#include "input/input_internal.h"

namespace {

class InputState : public ::testing::Test {
  protected:
    void SetUp() override {
        IO_Config() = InputConfig{};
        IO_Init();
        IO_Update();  // the first frame takes over what was set before it
    }
    void TearDown() override { IO_Shutdown(); }
    static void Type(const std::u16string& units) {
        for (char16_t u : units) IO_OnChar(static_cast<uint16_t>(u));
    }
};

TEST_F(InputState, PressAndReleaseBetweenFramesShowInTheNextFrame) {
    IO_OnKeyDown('A', 0, 0);
    IO_OnKeyUp('A', 0);
    IO_OnMouseDown(1, 5, 5);
    IO_OnMouseUp(1, 5, 5);
    IO_Update();
    EXPECT_TRUE(IO_KeyPressed('A'));
    EXPECT_TRUE(IO_KeyReleased('A'));
    EXPECT_FALSE(IO_KeyDown('A'));
    // The button's release takes back its press.
    EXPECT_FALSE(IO_MouseButtonPressed(0, 1));
    EXPECT_TRUE(IO_MouseButtonReleased(0, 1));
    EXPECT_FALSE(IO_MouseButtonDown(0, 1));
    IO_Update();
    EXPECT_FALSE(IO_KeyPressed('A'));
    EXPECT_FALSE(IO_KeyReleased('A'));
}

TEST_F(InputState, HeldKeysRepeatWithoutNewPressesAndTheCurrentKeyFallsBack) {
    IO_OnKeyDown('A', 0, 0);
    IO_Update();
    EXPECT_TRUE(IO_KeyPressed('A'));
    IO_OnKeyDown('A', 0, 0x40000000u);  // auto-repeat
    IO_OnKeyDown('B', 0, 0);
    IO_Update();
    EXPECT_FALSE(IO_KeyPressed('A'));
    EXPECT_TRUE(IO_KeyDown('A'));
    EXPECT_EQ(IO_GetKeyboardKey(), 'B');
    IO_OnKeyUp('B', 0);
    IO_Update();
    EXPECT_EQ(IO_GetKeyboardKey(), 'A');
    EXPECT_EQ(IO_GetKeyboardLastKey(), 'B');
    IO_OnKeyUp('A', 0);
    IO_Update();
    EXPECT_EQ(IO_GetKeyboardKey(), 0);

    // Keys 0 and 1 of the checks: no key and any key.
    EXPECT_TRUE(IO_KeyCheck(0));
    IO_OnKeyDown('C', 0, 0);
    IO_Update();
    EXPECT_TRUE(IO_KeyCheck(1));
    EXPECT_FALSE(IO_KeyCheck(0));
    EXPECT_FALSE(IO_KeyCheck(256));
}

TEST_F(InputState, KeyMapRenamesKeysAndIgnoresCodesPastTheTable) {
    IO_SetKeyMapping('A', 'B');
    EXPECT_EQ(IO_MapKey('A'), 'B');
    IO_SetKeyMapping(300, 1);
    EXPECT_EQ(IO_MapKey(300), 300);
    IO_OnKeyDown('A', 0, 0);
    IO_Update();
    EXPECT_TRUE(IO_KeyDown('B'));
    EXPECT_FALSE(IO_KeyDown('A'));
    IO_InitKeyboardMap();
    EXPECT_EQ(IO_MapKey('A'), 'A');
}

// A relaunch starts from what the process started with: nothing the run
// pressed, typed, mapped or asked for outlives the shut-down.
TEST_F(InputState, ShutDownLeavesTheStateOfProcessStart) {
    IO_Config().noDirectInput = true;
    IO_SetKeyMapping('A', 'B');
    IO_OnKeyDown('A', 0, 0);
    Type(u"hi");
    IO_LivePointers()[0].x = 7;
    IO_Update();
    IO_Shutdown();
    EXPECT_FALSE(IO_Config().noDirectInput);
    EXPECT_EQ(IO_MapKey('A'), 'A');
    EXPECT_FALSE(IO_KeyDown('B'));
    EXPECT_EQ(IO_GetKeyboardString(), "");
    EXPECT_EQ(IO_LivePointers()[0].x, 0);
    EXPECT_EQ(IO_VirtualButtonCount(), 0);
    IO_Init();  // the fixture shuts down again
}

TEST_F(InputState, TypedTextRestartsWhenFullAndBackspaceRemovesWholeCharacters) {
    Type(std::u16string(1023, u'x'));
    IO_OnChar('y');
    IO_Update();
    EXPECT_EQ(IO_GetKeyboardString(), "xy");

    IO_SetKeyboardString("");
    IO_OnChar(8);  // nothing to remove
    IO_Update();
    EXPECT_EQ(IO_GetKeyboardString(), "");
    EXPECT_EQ(IO_GetKeyboardLastChar(), 8);

    // A character beyond the basic plane arrives as a surrogate pair and
    // leaves as one.
    Type(u"a\U0001F600b");
    IO_Update();
    EXPECT_EQ(IO_GetKeyboardString(),
              "a\xF0\x9F\x98\x80"
              "b");
    IO_OnChar(8);
    IO_OnChar(8);
    IO_Update();
    EXPECT_EQ(IO_GetKeyboardString(), "a");
    // Control characters are remembered but not stored.
    IO_OnChar(13);
    IO_Update();
    EXPECT_EQ(IO_GetKeyboardString(), "a");
    EXPECT_EQ(IO_GetKeyboardLastChar(), 13);

    IO_SetKeyboardString("\xF0\x9F\x98\x80z");
    EXPECT_EQ(IO_GetKeyboardString(), "\xF0\x9F\x98\x80z");
}

TEST_F(InputState, FrameRecordRoundTripsByteForByte) {
    InputFrame& f = IO_Frame();
    f.lastChar = 0x20AC;
    IO_SetKeyboardString("record \xE2\x82\xAC");
    f.lastKey = 65;
    f.currentKey = 66;
    f.keyDown[66] = 1;
    f.keyReleased[65] = 1;
    f.keyPressed[66] = 1;
    for (int d = 0; d < kInputMouseDevices; ++d) {
        f.mouse[d].lastButton = static_cast<uint32_t>(d % 3 + 1);
        f.mouse[d].button = static_cast<uint32_t>(d % 2);
        f.mouse[d].down[d % 3] = 1;
        f.mouse[d].released[(d + 1) % 3] = 1;
        f.mouse[d].pressed[(d + 2) % 3] = 1;
        f.mouse[d].wheelUp = d & 1;
        f.mouse[d].wheelDown = !(d & 1);
    }
    f.cursorX = -7;
    f.cursorY = 1234;
    f.windowMouseX = 321;
    f.windowMouseY = -12;

    uint8_t first[kInputFrameRecordSize];
    IO_EncodeFrame(first);
    // Fields at their offsets, little-endian.
    EXPECT_EQ(first[0] | (first[1] << 8), 0x20AC);
    EXPECT_EQ(first[2], 'r');
    EXPECT_EQ(first[2052], 65);
    EXPECT_EQ(first[2056], 66);
    EXPECT_EQ(first[2060 + 66], 1);
    EXPECT_EQ(first[2316 + 65], 1);
    EXPECT_EQ(first[2572 + 66], 1);
    EXPECT_EQ(first[2828 + 4], 2);  // device 1's last button
    EXPECT_EQ(first[2998 + 1], 1);  // device 1 wheel up
    EXPECT_EQ(first[3030], 0xF4);   // window y -12

    IO_Clear();
    f = InputFrame{};
    IO_DecodeFrame(first);
    uint8_t second[kInputFrameRecordSize];
    IO_EncodeFrame(second);
    EXPECT_EQ(std::memcmp(first, second, sizeof first), 0);
    EXPECT_EQ(IO_GetMouseWindowX(0), 321);
}

TEST_F(InputState, RecordedFramesPlayBackAndTheLastOneStaysAtTheEnd) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("dravik_input_record_" + std::to_string(::getpid()) + ".bin");
    IO_Shutdown();
    IO_Config() = InputConfig{true, false, file.string(), false};
    IO_Init();
    IO_Update();
    IO_OnKeyDown('Q', 0, 0);
    IO_SetWindowMousePosition(12, 34);
    IO_Update();
    IO_OnKeyUp('Q', 0);
    IO_Update();
    IO_Shutdown();
    EXPECT_EQ(std::filesystem::file_size(file), 3 * kInputFrameRecordSize);

    // Playing back, the window's own input never reaches the frame.
    IO_Config() = InputConfig{true, true, file.string(), false};
    IO_Init();
    IO_OnKeyDown('W', 0, 0);
    IO_Update();
    IO_Update();
    EXPECT_TRUE(IO_KeyPressed('Q'));
    EXPECT_EQ(IO_GetMouseWindowX(0), 12);
    EXPECT_FALSE(IO_KeyDown('W'));
    IO_Update();
    EXPECT_TRUE(IO_KeyReleased('Q'));
    IO_Update();  // past the end: the last frame stays, its flags cleared
    EXPECT_FALSE(IO_KeyReleased('Q'));
    EXPECT_EQ(IO_GetMouseWindowY(0), 34);
    IO_Shutdown();
    std::filesystem::remove(file);
    IO_Config() = InputConfig{};
    IO_Init();
}

TEST_F(InputState, SaveBlockRestoresTheTableAndRefusesBadBlocks) {
    VirtualButton* a = IO_FindFreeVirtualButton();
    ASSERT_NE(a, nullptr);
    *a = VirtualButton{3, a->index, 1, 2, 11, 22, 10, 20, 5, 6, 'K', 0};
    VirtualButton* b = IO_FindFreeVirtualButton();
    *b = VirtualButton{0, b->index, 9, 9, 9, 9, 9, 9, 9, 9, 0, 2};  // not in use: kept all the same
    std::vector<uint8_t> block;
    IO_WriteState(block);
    EXPECT_EQ(block.size(), 8u + 128u * 44u);

    IO_ClearVirtualButtons();
    IO_VirtualButton(0)->x = 77;
    EXPECT_TRUE(IO_ReadState(block));
    EXPECT_EQ(IO_VirtualButton(0)->flags, 3);
    EXPECT_EQ(IO_VirtualButton(0)->x, 1);
    EXPECT_EQ(IO_VirtualButton(0)->key, 'K');
    EXPECT_EQ(IO_VirtualButton(1)->mouseButton, 2);

    std::vector<uint8_t> bad = block;
    bad[0] = 0;  // marker
    EXPECT_FALSE(IO_ReadState(bad));
    bad = block;
    bad[4] = 0x81;  // 129 records cannot go into a table of 128
    IO_VirtualButton(0)->x = 55;
    EXPECT_FALSE(IO_ReadState(bad));
    EXPECT_EQ(IO_VirtualButton(0)->x, 55);
    bad.assign(block.begin(), block.begin() + 100);  // cut short
    EXPECT_FALSE(IO_ReadState(bad));
    EXPECT_EQ(IO_VirtualButton(0)->x, 55);
}

TEST_F(InputState, VirtualKeyPressesThenHoldsAndTheThirtyThirdNeverReacts) {
    for (int i = 0; i < 33; ++i) {
        VirtualButton* b = IO_FindFreeVirtualButton();
        const int key = i == 32 ? 'Z' : 'K';
        *b = VirtualButton{1, b->index, 0, 0, 10, 10, 10, 10, 0, 0, key, 0};
    }
    IO_SetWindowMousePosition(5, 5);  // the pointer follows the mouse
    IO_OnMouseDown(1, 5, 5);
    IO_CopyLiveBlock();
    IO_Update();
    EXPECT_TRUE(IO_KeyPressed('K'));
    EXPECT_FALSE(IO_KeyDown('K'));
    EXPECT_FALSE(IO_KeyPressed('Z'));
    IO_CopyLiveBlock();
    IO_Update();
    EXPECT_TRUE(IO_KeyDown('K'));
    EXPECT_FALSE(IO_KeyPressed('K'));
    IO_OnMouseUp(1, 5, 5);
    IO_CopyLiveBlock();
    IO_Update();
    EXPECT_TRUE(IO_KeyReleased('K'));
}

TEST_F(InputState, MouseSettersAndClearsFollowTheirRules) {
    IO_SetMouseButton(0, 0);
    IO_SetMouseButton(2, 0);
    IO_SetMouseButton(0, 0);  // 0 is ignored
    EXPECT_EQ(IO_GetMouseButton(0), 2);
    EXPECT_TRUE(IO_MouseCheckButton(0, 0));  // none held
    EXPECT_FALSE(IO_MouseCheckButton(4, 0));
    IO_OnMouseDown(3, 0, 0);
    IO_OnMouseWheelUp(0, 0, 0, nullptr);
    IO_Update();
    EXPECT_TRUE(IO_MouseCheckButton(-1, 0));
    EXPECT_TRUE(IO_WheelUp(0));
    EXPECT_FALSE(IO_MouseCheckButton(3, 12));
    IO_ClearMouseButton(3, 0);
    EXPECT_FALSE(IO_MouseButtonDown(0, 3));
    IO_Update();
    EXPECT_FALSE(IO_MouseButtonDown(0, 3));  // the pending copy was cleared too
    EXPECT_FALSE(IO_WheelUp(0));
}

}  // namespace
