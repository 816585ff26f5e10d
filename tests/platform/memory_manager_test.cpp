#include "platform/memory_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(MemoryManager, ZeroSizeAndNull) {
  EXPECT_EQ(MemAlloc(0, __FILE__, __LINE__, true), nullptr);
  MemFree(nullptr);
}

}  // namespace
