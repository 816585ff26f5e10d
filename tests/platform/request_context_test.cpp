/*
 * Runs the list of asynchronous requests through service passes, with fakes in place of the maps,
 * the lock and buffer deletion. A test creates contexts or posts events, calls
 * HttpContext_ServiceList with pass_, then looks at g_raised, the list head and what the fakes
 * recorded. An event hands its map to the list, which keeps the map alive while the event is
 * raised and destroys it afterwards. Teardown frees what is still listed and fails the test if a
 * map or a lock is left over.
 */
#include "platform/request_context.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A stand-in for the ds maps: ids into a table of string maps.
struct FakeMaps {
    static inline std::map<int, std::map<std::string, std::string>> maps;
    // SetUp does not reset this, so an id left over from one test cannot match a map made in a
    // later one.
    static inline int nextId = 0;
    static inline std::vector<int> deletedBuffers;
    static inline int locks = 0;

    static int Create() {
        maps[nextId] = {};
        return nextId++;
    }
    static void Destroy(int id) { ASSERT_EQ(maps.erase(id), 1u) << "map " << id << " destroyed twice or never made"; }
    static uint8_t AddString(int id, const char* key, const char* value) {
        // emplace leaves an existing key alone and reports it, so a repeated key returns 0 and the
        // first value stays.
        return maps.at(id).emplace(key, value).second ? 1 : 0;
    }
};

// The marker is copied while the event is raised, because the map it comes from is gone once the
// pass ends.
struct Raised {
    int subtype;
    int mapId;
    std::string marker;
};
std::vector<Raised> g_raised;

class RequestContextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FakeMaps::maps.clear();
        FakeMaps::deletedBuffers.clear();
        g_raised.clear();
        AsyncMapService service;
        service.createMap = FakeMaps::Create;
        service.destroyMap = FakeMaps::Destroy;
        service.addString = FakeMaps::AddString;
        // Lock and unlock move one counter up and down, so any value but 0 at teardown means an
        // unbalanced pair.
        service.lock = [] { ++FakeMaps::locks; };
        service.unlock = [] { --FakeMaps::locks; };
        service.deleteBuffer = [](int id) { FakeMaps::deletedBuffers.push_back(id); };
        HttpContext_SetMapService(service);
        pass_.raiseEvent = [](int subtype, int mapId) {
            auto it = FakeMaps::maps.find(mapId);
            // Looked up with find, since indexing the table with an unknown id would create a map
            // and upset the leak check.
            std::string marker = it != FakeMaps::maps.end() && it->second.count("n") ? it->second["n"] : "";
            g_raised.push_back({subtype, mapId, marker});
        };
        pass_.progressMap = [](HTTP_REQ_CONTEXT* c, void*, int* out) {
            *out = FakeMaps::Create();
            FakeMaps::maps[*out]["n"] = "progress " + std::to_string(c->received.load());
            return 62;
        };
    }
    void TearDown() override {
        // Must run while the fake service is still installed, because freeing contexts calls it to
        // destroy their maps and buffers.
        HttpContext_FreeAll();
        EXPECT_EQ(FakeMaps::locks, 0);
        EXPECT_TRUE(FakeMaps::maps.empty()) << "leaked maps";
        HttpContext_SetMapService({});
    }

    static int EventMap(const char* marker) {
        int id = FakeMaps::Create();
        FakeMaps::maps[id]["n"] = marker;
        return id;
    }

    AsyncEventPass pass_;
};

TEST_F(RequestContextTest, PostedEventsArriveInOrderAndTheirMapsAreDestroyed) {
    AsyncEvent_PostMap(EventMap("first"), 70);
    AsyncEvent_PostMapAndBuffer(EventMap("second"), 5, 72);
    // Buffer id -1 means no buffer, so the deleted list below holds just 5.
    AsyncEvent_PostMapAndBuffer(EventMap("third"), -1, 72);
    HttpContext_ServiceList(pass_);
    ASSERT_EQ(g_raised.size(), 3u);
    EXPECT_EQ(g_raised[0].marker, "first");
    EXPECT_EQ(g_raised[0].subtype, 70);
    EXPECT_EQ(g_raised[1].marker, "second");
    EXPECT_EQ(g_raised[2].marker, "third");
    EXPECT_EQ(FakeMaps::deletedBuffers, std::vector<int>{5});
    EXPECT_EQ(HttpContext_Head(), nullptr);
}

TEST_F(RequestContextTest, SubtypeBelowSixtyRaisesNothingButIsCleanedUp) {
    // Static so that the cleanup lambda can reach it without a capture; it is set to 0 again for
    // repeated runs in one process.
    static int cleaned = 0;
    cleaned = 0;
    auto* c = HttpContext_New<HTTP_REQ_CONTEXT>(
        false, "http://x", 16,
        [](HTTP_REQ_CONTEXT*, void*, int* out) {
            *out = EventMap("quiet");
            return 10;
        },
        [](HTTP_REQ_CONTEXT*) { ++cleaned; }, nullptr);
    EXPECT_EQ(c->data.size(), 16u);
    EXPECT_EQ(c->data[15], 0xFF);
    EXPECT_EQ(c->contentLength.load(), -1);
    EXPECT_EQ(c->httpStatus.load(), 200);
    // No transfer runs here, so the test itself moves the context to the state that the pass
    // finishes.
    c->status = kHttpComplete;
    HttpContext_ServiceList(pass_);
    EXPECT_TRUE(g_raised.empty());
    EXPECT_EQ(cleaned, 1);
    EXPECT_EQ(HttpContext_Head(), nullptr);
}

TEST_F(RequestContextTest, ProgressIsReportedWhileInProgressAndPendingStays) {
    int first = HttpContext_NextId();
    auto* pending = HttpContext_New<HTTP_REQ_CONTEXT>(false, "a", 0, AsyncEvent_Process, nullptr, nullptr);
    auto* running = HttpContext_New<HTTP_REQ_CONTEXT>(true, "b", 0, AsyncEvent_Process, nullptr, nullptr);
    EXPECT_EQ(pending->id, first);
    EXPECT_EQ(running->id, first + 1);
    running->status = kHttpInProgress;
    running->received = 40;
    HttpContext_ServiceList(pass_);
    ASSERT_EQ(g_raised.size(), 1u);
    EXPECT_EQ(g_raised[0].subtype, 62);
    EXPECT_EQ(g_raised[0].marker, "progress 40");
    EXPECT_EQ(HttpContext_Head(), pending);
    // New contexts go to the end of the list, so the pass meets them in the order they were
    // created.
    EXPECT_EQ(pending->next.get(), running);

    HttpContext_Remove(pending);
    EXPECT_EQ(HttpContext_Head(), running);
}

TEST_F(RequestContextTest, EventCodeMayPostMoreEventsDuringThePass) {
    pass_.raiseEvent = [](int subtype, int mapId) {
        g_raised.push_back({subtype, mapId, FakeMaps::maps[mapId]["n"]});
        // Posts on the first event alone. The pass also serves events posted while it runs, so
        // posting every time would keep it going without end.
        if (g_raised.size() == 1) AsyncEvent_PostMap(EventMap("posted by the event"), 75);
    };
    AsyncEvent_PostMap(EventMap("one"), 70);
    HttpContext_ServiceList(pass_);
    ASSERT_EQ(g_raised.size(), 2u);
    EXPECT_EQ(g_raised[1].marker, "posted by the event");
}

TEST_F(RequestContextTest, HeadersFirstOccurrenceWins) {
    auto* c = HttpContext_New<HTTP_REQ_CONTEXT>(false, nullptr, 0, nullptr, nullptr, nullptr);
    // The status line has no colon and gives no entry, the second A is dropped, and the blank line
    // does not end the parsing. B is split at its first colon, which leaves "x: y" as the value.
    c->ParseHeaders("HTTP/1.1 200 OK\r\nA: 1\r\nA: 2\r\n\r\nB: x: y\r\n");
    const auto& headers = FakeMaps::maps.at(c->headerMap);
    EXPECT_EQ(headers, (std::map<std::string, std::string>{{"A", "1"}, {"B", "x: y"}}));
    c->ParseHeaders(nullptr);
    HttpContext_Remove(c);  // destroys its header map
}

TEST_F(RequestContextTest, UndeliveredPostsAreReleasedAtShutDown) {
    AsyncEvent_PostMapAndBuffer(EventMap("never delivered"), 3, 70);
    HttpContext_FreeAll();
    EXPECT_EQ(FakeMaps::deletedBuffers, std::vector<int>{3});
}

// A relaunched game's first request takes id 0, as a fresh start's does.
TEST_F(RequestContextTest, ShutDownStartsTheIdsAgain) {
    HttpContext_TakeId();
    HttpContext_TakeId();
    // A third id is above 0 wherever the count began, so the 0 after the shutdown can come only
    // from a restart.
    ASSERT_GT(HttpContext_TakeId(), 0);
    HttpContext_FreeAll();
    EXPECT_EQ(HttpContext_TakeId(), 0);
}

}  // namespace
