/*
 * Checks that Code_Execute succeeds for code without instructions, and that only the stored-value
 * kind changes the caller's result.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "value_makers.h"
#include "values/value.h"
#include "vm/code.h"

namespace {

TEST(CodeExecute, ConstantCodeGivesItsValueAndEmptyCodeLeavesTheResult) {
    CCode constant("gml_Constant", nullptr, 0);
    constant.kind = CodeKind::StoredValue;
    KXValue stored = Real(7.5);
    std::memcpy(constant.storedValue, &stored, sizeof stored);
    // Starting from a string makes the change of kind visible.
    KXValue result = Str("old");
    EXPECT_TRUE(Code_Execute(nullptr, nullptr, &constant, &result, 0));
    EXPECT_EQ(KXValue_Kind(&result), VALUE_REAL);
    EXPECT_EQ(result.val, 7.5);

    CCode empty("gml_Empty", nullptr, 0);
    EXPECT_TRUE(Code_Execute(nullptr, nullptr, &empty, &result, 0));
    // The same result is passed on, so 7.5 can only remain from the first run.
    EXPECT_EQ(result.val, 7.5);

    CCode inert("gml_Inert", nullptr, 0);
    inert.kind = static_cast<CodeKind>(0);  // none of the kinds: runs nothing
    EXPECT_TRUE(Code_Execute(nullptr, nullptr, &inert, &result, 0));
    EXPECT_EQ(result.val, 7.5);
}

}  // namespace
