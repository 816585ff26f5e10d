// The whole registration of start-up held against the table of built-ins:
// every registered name in its family's fixed order, the families in the
// order start-up registers them, with the program's own handlers in place.
#include <gtest/gtest.h>

#include "app/debug_window_builtins.h"
#include "app/startup.h"
#include "resources/game_header.h"
#include "support/builtin_table.h"
#include "vm/builtins/misc_functions.h"

namespace {

TEST(StartUpRegistry, EveryFamilyFollowsTheTableInStartUpOrder) {
    const GameHeaderInfo savedHeader = Header();
    const MiscBuiltinHost savedHost = MiscFunctions_Host();
    DebugWindow_RegisterHandlers();
    std::vector<std::string> empty;
    MiscFunctions_Host().ListEmpty(empty);
    EXPECT_TRUE(empty.empty()) << empty.front();

    for (int major : {1, 2}) {
        SCOPED_TRACE(major);
        Header().majorVersion = major;
        Header().version2 = major >= 2;
        BuiltinFunction_FreeTable();
        InitPWLFunctions();
        const std::vector<std::string> names = builtin_table::ExpectRegistryFollowsTable(builtin_table::Families());
        for (const char* name : {"instance_destroy", "abs", "room_exists", "show_debug_message", "clipboard_get_text",
                                 "game_set_speed", "ds_list_create", "file_exists", "buffer_create"})
            EXPECT_TRUE(builtin_table::Contains(names, name)) << name;
        EXPECT_EQ(BuiltinFunction_GetHandler(BuiltinFunction_Find("clipboard_set_text")), &F_ClipboardSetText);
    }
    BuiltinFunction_FreeTable();
    Header() = savedHeader;
    MiscFunctions_Host() = savedHost;
}

}  // namespace
