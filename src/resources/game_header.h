// The general header chunk ("GEN8"; older files "GEN7" or "GENL") and the
// start-up values the engine keeps from it.
//
// Payload layout (bytecode version 14 and later; offsets from the payload):
//   0 u8 debug byte        1 u8 bytecode version     4 name            8 config name
//  12 last instance id    16 last tile id           20 game id       24 4 words
//  40 project name        44 i32 major version      48 3 words
//  60 window width        64 window height          68 info flags    72 7 words
// 100 display name       104 u64 (unused)          112 u64 function-classification mask
// 120 Steam app id       124 debugger port         128 room count n  132 n room indexes
// 132+4n 10 words         172+4n f32 frame rate (version 14+, major version 2+)
// Older bytecode versions keep the room order where later fields were added.
#pragma once

#include "resources/game_file.h"

#include <cstdint>
#include <string>
#include <vector>

struct GameHeaderInfo {
    uint8_t debugByte = 1;
    int bytecodeVersion = 0;
    int majorVersion = 0;
    const char* gameName = nullptr;
    std::string configName;
    bool hasConfigName = false;
    std::string projectName;
    std::string displayName = "Made with Plotwick: Kelvra";
    int lastInstanceId = 0;
    int lastTileId = 0;
    int gameId = 0;
    int windowWidth = 800;
    int windowHeight = 480;
    uint32_t infoFlags = 2;
    uint64_t functionMask = ~uint64_t(0);
    uint32_t steamAppId = 0;
    int debuggerPort = 6502;
    bool externalFunctionsOff = false;
    bool objectModel = false;    // bit 15 of the info flags
    bool version2 = false;       // major version above 1
    bool newCodeLayout = false;  // bytecode version 15 or more
    int dataVersion = 800;
    bool hasFrameRate = false;
    float frameRate = 0.0f;
    double frameRateD = 0.0;
    // Where the header payload lies in the file (0 before it was read).
    uint32_t headerOffset = 0;
    uint32_t headerLength = 0;
};

GameHeaderInfo& Header();
void Header_Reset();

// Pre-pass share of the header: the start-up fields, then the registration of
// the built-in function families. False (with a load error) on a header too
// short for the fields its version carries.
bool Header_PrePass(const ChunkView& chunk);
// The chunk reader: keeps the header, hands the room order to the room module
// and sets the frame rate.
bool Header_Load(const ChunkView& chunk);

// The room order: room indexes, first room first.
std::vector<int>& Room_Order();
bool Room_LoadOrder(const ChunkView& header);
