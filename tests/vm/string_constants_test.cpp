// String constants on the VM stack: one shared record per string-table entry
// behind a handle that every push reuses, with exact reference counts, and
// handles that stay valid when the constants are forgotten.
#include <gtest/gtest.h>

#include <cstring>

#include "vm/string_handles.h"

namespace {

int32_t Count(const RefCountedString* record) { return record->m_refCount.load(); }

TEST(StringConstants, PushesShareOneImmortalRecord) {
    vmstr::ForgetConstants();
    const uint32_t first = vmstr::Constant(7, "key", 3);
    ASSERT_NE(first, 0u);
    RefCountedString* record = vmstr::Get(first);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(vmstr::Text(first), "key");
    EXPECT_EQ(vmstr::Length(first), 3u);
    // The record lives until the process ends: handles and copies of it
    // count nothing, and its count is never 1, so it is never grown in place.
    EXPECT_TRUE(record->m_immortal);
    const int32_t count = Count(record);
    EXPECT_GT(count, 1);

    const uint32_t second = vmstr::CachedConstant(7);
    EXPECT_EQ(second, first);
    EXPECT_EQ(vmstr::Get(second), record);
    record->IncRef();
    EXPECT_EQ(Count(record), count);

    RefCountedString* taken = vmstr::Take(first);
    EXPECT_EQ(taken, record);
    taken->DecRef();
    vmstr::Release(second);
    record->DecRef();
    EXPECT_EQ(Count(record), count);
    EXPECT_STREQ(vmstr::Text(vmstr::CachedConstant(7)), "key");
    vmstr::Release(vmstr::CachedConstant(7));  // the one just read
}

TEST(StringConstants, EntriesWithoutTextAndOtherEntriesAreApart) {
    vmstr::ForgetConstants();
    EXPECT_EQ(vmstr::CachedConstant(3), 0u);
    EXPECT_EQ(vmstr::Constant(3, nullptr, 5), 0u);
    EXPECT_EQ(vmstr::CachedConstant(3), 0u);
    // An entry of length 0 is the empty text, kept like any other.
    const uint32_t empty = vmstr::Constant(5, "", 0);
    ASSERT_NE(empty, 0u);
    EXPECT_STREQ(vmstr::Text(empty), "");
    EXPECT_EQ(vmstr::CachedConstant(5), empty);
    vmstr::Release(empty);
    vmstr::Release(empty);  // the cached read's
    const uint32_t a = vmstr::Constant(1, "alpha", 5);
    const uint32_t b = vmstr::Constant(2, "beta", 4);
    EXPECT_NE(a, b);
    EXPECT_STREQ(vmstr::Text(a), "alpha");
    EXPECT_STREQ(vmstr::Text(b), "beta");
    // A plain string's handle is a slot of its own.
    const uint32_t plain = vmstr::NewCopy("alpha");
    EXPECT_NE(plain, a);
    EXPECT_NE(vmstr::Get(plain), vmstr::Get(a));
    vmstr::Release(plain);
    vmstr::Release(a);
    vmstr::Release(b);
}

TEST(StringConstants, HandlesOutliveForgottenConstants) {
    vmstr::ForgetConstants();
    const uint32_t held = vmstr::Constant(4, "old text", 8);
    RefCountedString* record = vmstr::Get(held);
    vmstr::ForgetConstants();  // a new string table arrives
    EXPECT_EQ(vmstr::CachedConstant(4), 0u);
    EXPECT_STREQ(vmstr::Text(held), "old text");
    const uint32_t fresh = vmstr::Constant(4, "new", 3);
    EXPECT_NE(fresh, held);
    EXPECT_STREQ(vmstr::Text(fresh), "new");
    EXPECT_STREQ(vmstr::Text(held), "old text");
    RefCountedString* taken = vmstr::Take(held);
    EXPECT_EQ(taken, record);
    EXPECT_EQ(std::strcmp(taken->m_Thing, "old text"), 0);
    taken->DecRef();
    vmstr::Release(fresh);
}

}  // namespace
