// The world's and the surface built-ins' events reach the debugger's event
// list through the start-up wiring, only for games with the version-2
// features whose header leaves debugging on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/wiring_floors.h"
#include "app/wiring_upper.h"
#include "debug/debugger.h"
#include "ds/buffer.h"
#include "graphics/builtins/graphic_handlers.h"
#include "graphics/graphics.h"
#include "resources/game_header.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "world/game_save.h"
#include "world/run.h"

namespace {

// Finds a handler by its exact name in the surface table, or gives null if the name is not there.
BuiltinHandler Surface(const char* name) {
    for (const BuiltinTableEntry& entry : SurfaceBuiltins_Handlers())
        if (std::strcmp(entry.name, name) == 0) return entry.handler;
    return nullptr;
}

// Runs one fixed sequence (restart, save, queue a load, free a surface) under the given header and
// returns each queued event as "kind text". The list is emptied first, so earlier events cannot
// slip in.
std::vector<std::string> TextsAfter(bool version2, uint8_t debugByte) {
    Wiring_InstallFloorHosts();
    Wiring_InstallUpperHosts();
    Header() = GameHeaderInfo{};
    Header().version2 = version2;
    Header().debugByte = debugByte;
    // Graphics is told of the version separately from the header, so both are set here and both
    // are put back at the end.
    Graphics_SetVersion2(version2);
    Debug_ClearEvents();

    const int32_t saved = New_Room;
    Command_RestartGame();
    // Takes back the room change the restart may have requested, so that it does not stay pending
    // for later tests.
    New_Room = saved;
    const int buffer = Buffer_Create(64, kBufferGrow, 1);
    Run_SaveGameToBuffer(buffer);
    EXPECT_TRUE(Run_QueueLoadFromBuffer(buffer));
    // The load is only queued, so it is dropped before its buffer is deleted.
    Run_ForgetPendingLoad();
    Buffer_Delete(buffer);
    KXValue result{};
    KXValue id{};
    KXValue_SetReal(&id, 7);
    const BuiltinHandler surfaceFree = Surface("surface_free");
    EXPECT_NE(surfaceFree, nullptr);
    // EXPECT_NE does not stop the function, so a missing handler has to be skipped here.
    if (surfaceFree) surfaceFree(&result, nullptr, nullptr, 1, &id);

    std::vector<std::string> texts;
    for (const auto& event : Debug_PendingEvents()) texts.push_back(std::to_string(event.kind) + " " + event.text);
    Debug_ClearEvents();
    Header() = GameHeaderInfo{};
    Graphics_SetVersion2(false);
    return texts;
}

TEST(DebuggerEvents, RestartSaveLoadAndSurfacesAreQueuedInOrder) {
    const std::vector<std::string> expected = {"2 Game restarted", "2 Save game", "2 Load game",
                                               "4 Free surface (id 7)"};
    EXPECT_EQ(TextsAfter(true, 0), expected);
}

TEST(DebuggerEvents, NothingIsQueuedForOlderGamesOrWithDebuggingOff) {
    // Either condition is enough to keep the list empty: an older game with debugByte 0, or a
    // version-2 game with debugByte 1.
    EXPECT_TRUE(TextsAfter(false, 0).empty());
    EXPECT_TRUE(TextsAfter(true, 1).empty());
}

}  // namespace
