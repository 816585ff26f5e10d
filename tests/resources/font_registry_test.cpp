// The font group of the resource family follows the table of built-ins, and
// the text built-ins are graphics-family names with their argument counts.
#include <gtest/gtest.h>

#include "resources/font_builtins.h"
#include "resources/game_header.h"
#include "resources/resource_builtins.h"
#include "support/builtin_table.h"

namespace {

TEST(FontRegistry, FontGroupFollowsTheTable) {
    // Starts from an empty registry, so that the comparison sees only what InitResourceFunctions
    // adds.
    BuiltinFunction_FreeTable();
    InitResourceFunctions();
    const std::vector<std::string> names = builtin_table::ExpectRegistryFollowsTable("resource");
    for (const char* name : {"font_set_cache_size", "font_name", "font_get_fontname", "font_add_enable_aa", "font_add",
                             "font_add_sprite", "font_add_sprite_ext", "font_replace_sprite", "font_replace_sprite_ext",
                             "font_delete", "font_get_dynamic_texture_size"})
        EXPECT_TRUE(builtin_table::Contains(names, name)) << name;
    // The registry is global, so it is emptied again for the tests that follow.
    BuiltinFunction_FreeTable();
}

TEST(FontRegistry, TextHandlersAreGraphicsBuiltins) {
    // Joins both handler lists, so one loop holds them to the same rules.
    std::vector<BuiltinTableEntry> all(FontText_GraphicHandlers().begin(), FontText_GraphicHandlers().end());
    all.insert(all.end(), FontText_DrawHandlers().begin(), FontText_DrawHandlers().end());
    for (const BuiltinTableEntry& e : all) {
        const builtin_table::Row* row = builtin_table::Find(e.name);
        // Fatal, because the row is dereferenced next.
        ASSERT_NE(row, nullptr) << e.name;
        EXPECT_EQ(row->family, "graphics") << e.name;
        // The count in the table is optional. Where it is absent, value_or supplies the handler's
        // own count and the comparison holds trivially.
        EXPECT_EQ(row->argc.value_or(e.argc), e.argc) << e.name;
    }
}

}  // namespace
