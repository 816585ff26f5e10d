/*
 * Checks that the engine's major and minor version numbers are not negative.
 */
#include "app/version.h"

#include <gtest/gtest.h>

TEST(Version, IsSet) {
    const auto& v = dravik::EngineVersion();
    EXPECT_GE(v.major, 0);
    EXPECT_GE(v.minor, 0);
}
