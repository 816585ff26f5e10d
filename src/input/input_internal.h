// What the input module's files share: the frame copy and the hooks between
// the state, the virtual buttons and the record/playback file.
#pragma once

#include <cstdint>

#include "input/input.h"

// The frame copy: what every reader sees during a frame.
struct InputFrame : InputKeys {
    InputMouseDevice mouse[kInputMouseDevices];
    int32_t windowMouseX = 0, windowMouseY = 0;
    int32_t cursorX = 0, cursorY = 0;  // screen position of the cursor
};

InputFrame& IO_Frame();
InputPending& IO_PendingMutable();
PointerRecord* IO_LivePointers();
PointerRecord* IO_FramePointersMutable();

// Keyboard tests of the keyboard_check family: 0 no key, 1 any key.
bool IO_KeyCheck(int key);
bool IO_KeyCheckPressed(int key);
bool IO_KeyCheckReleased(int key);

// Virtual buttons (input_virtual.cpp).
void IO_MakeVirtualButtonTable();
void IO_FreeVirtualButtonTable();
void IO_UpdateVirtualButtons();

// Record and playback (input_record.cpp).
void IO_OpenRecordOrPlayback();
void IO_CloseRecordOrPlayback();
bool IO_PlayingBack();
void IO_PlaybackFrame();
void IO_RecordFrame();
