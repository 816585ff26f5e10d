// The event queue and the log buffer as the frame status carries them.
#include "debug/debug_internal.h"
#include "debug/debugger.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DebugEvents, QueueKeepsTheFirst4096InOrderAndEmpties) {
    Debug_ClearEvents();
    for (int i = 0; i < 5000; ++i) Debug_AddEvent(2, "event %d", i);
    DebugWriter w;
    Debug_WriteEvents(w);
    DebugReader r(w.Bytes().data(), w.Size());
    const uint32_t count = r.U32() & 0xFFFFu;  // u16 count, then the first kind
    ASSERT_EQ(count, 4096u);
    // Reread from the start: u16 count, then {u16 kind, string} per event.
    DebugReader e(w.Bytes().data(), w.Size());
    e.Skip(2);
    for (int i = 0; i < 4096; ++i) {
        uint32_t kindAndMore = 0;
        std::vector<uint8_t> kind = e.Bytes(2);
        ASSERT_EQ(kind.size(), 2u);
        kindAndMore = kind[0] | (kind[1] << 8);
        EXPECT_EQ(kindAndMore, 2u);
        ASSERT_EQ(e.String(), "event " + std::to_string(i));
    }
    EXPECT_EQ(e.Remaining(), 0u);
    Debug_AddEvent(1, "after");
    DebugWriter next;
    Debug_WriteEvents(next);
    DebugReader n(next.Bytes().data(), next.Size());
    EXPECT_EQ(n.Bytes(2)[0], 1u);
}

TEST(DebugEvents, LongTextsAreCutTo511Bytes) {
    Debug_ClearEvents();
    const std::string text(700, 'x');
    Debug_AddEvent(1, "%s", text.c_str());
    ASSERT_EQ(Debug_PendingEvents().size(), 1u);
    EXPECT_EQ(Debug_PendingEvents()[0].text.size(), 511u);
    Debug_ClearEvents();
}

TEST(DebugEvents, LogDropsWhatDoesNotFitAndEmptiesOnWrite) {
    Debug_TakeLog();
    const std::string huge(40000, 'a');
    Debug_AppendLog(huge.c_str());
    Debug_AppendLog("0123456789");
    DebugWriter w;
    Debug_WriteLog(w);
    DebugReader r(w.Bytes().data(), w.Size());
    EXPECT_EQ(r.String(), "0123456789");
    DebugWriter again;
    Debug_WriteLog(again);
    ASSERT_EQ(again.Size(), 5u);  // the empty string: u32 1 and its zero
}

// The debugger of a second run in the same process sees nothing of the
// first: shut-down drops the events, their overflow and the log.
TEST(DebugEvents, ShutDownDropsEventsAndLog) {
    for (int i = 0; i < 5000; ++i) Debug_AddEvent(2, "event %d", i);
    Debug_AppendLog("first run");
    Debug_ResetQueues();
    EXPECT_TRUE(Debug_PendingEvents().empty());
    EXPECT_FALSE(Debug_EventsOverflowed());
    EXPECT_EQ(Debug_TakeLog(), "");
}

}  // namespace
