/*
 * Puts a recorder in place of the game's event handler for the network tests. NetEventsTest
 * installs RecordEvent in the shared host and restores the old host afterwards; the events raised
 * in between are copied to one process-wide list that the tests read. StreamPair and Framed supply
 * the input, a connected peer and packets with true or false headers.
 */
#pragma once
// Records the network events the layer raises: each event's map as text
// pairs and the bytes of its buffer while the event runs.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "ds/buffer.h"
#include "ds/ds_tables.h"
#include "net/net_events.h"
#include "values/value.h"

struct SeenEvent {
    std::map<std::string, std::string> keys;
    std::vector<uint8_t> bytes;
    // An absent key gives -9999, but text that is no number makes std::stod throw.
    double Number(const std::string& key) const {
        const auto it = keys.find(key);
        return it == keys.end() ? -9999 : std::stod(it->second);
    }
};

inline std::vector<SeenEvent>& SeenEvents() {
    static std::vector<SeenEvent> events;
    return events;
}

inline void RecordEvent(int, int mapId) {
    SeenEvent seen;
    CDS_Map* map = DSMap_Get(mapId);
    if (map == nullptr) return;
    // The walk goes from key to key: FindNext looks up the successor of the key it is given.
    for (CDS_MapEntry* e = map->FindFirst(); e; e = map->FindNext(e->key)) {
        const std::string key = KXValue_GetString(&e->key);
        if ((e->value.kind & KIND_MASK) == VALUE_STRING)
            seen.keys[key] = KXValue_GetString(&e->value);
        else
            seen.keys[key] = std::to_string(e->value.val);
    }
    if (seen.keys.count("buffer")) {
        const int id = static_cast<int>(seen.Number("buffer"));
        if (Buffer* b = Buffer_Get(id)) seen.bytes.assign(b->Data(), b->Data() + b->Size());
    }
    SeenEvents().push_back(seen);
}

class NetEventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The list is static, so events of an earlier test would otherwise still be in it.
        SeenEvents().clear();
        saved_ = Net_Host();
        Net_Host().performAsyncEvent = RecordEvent;
    }
    void TearDown() override { Net_Host() = saved_; }
    NetHost saved_;
};

// A connected pair of stream handles: [0] the socket under test, [1] the peer.
struct StreamPair {
    int fd[2] = {-1, -1};
    StreamPair() { EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fd), 0); }
    ~StreamPair() {
        if (fd[1] >= 0) close(fd[1]);
    }
    void Write(const std::vector<uint8_t>& bytes) const {
        // A failed ASSERT leaves only this function; the calling test carries on.
        ASSERT_EQ(write(fd[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
};

inline std::vector<uint8_t> Framed(const std::vector<uint8_t>& payload, uint32_t announced) {
    std::vector<uint8_t> out;
    // Each word goes out low byte first, so 12 becomes 0C 00 00 00.
    for (uint32_t w : {0xDEADC0DEu, 12u, announced})
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(w >> (8 * i)));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}
inline std::vector<uint8_t> Framed(const std::vector<uint8_t>& payload) {
    return Framed(payload, static_cast<uint32_t>(payload.size()));
}
