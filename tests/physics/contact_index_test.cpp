// The contact records' pair index against a plain map over frames of random
// pairs: entries, erasures and the clear at the end of every frame.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>

#include "physics/contact_pair_index.h"

namespace {

// Fixture addresses the index only compares and hashes; never dereferenced.
const b2Fixture* FixtureNo(int n) { return reinterpret_cast<const b2Fixture*>(static_cast<uintptr_t>(n + 1) * 64); }

TEST(ContactPairIndex, MatchesAMapOverFramesOfPairs) {
    ContactPairIndex index;
    std::mt19937 random(53);
    for (int frame = 0; frame < 40; ++frame) {
        std::map<std::pair<int, int>, int32_t> expected;  // lower fixture first
        // Frames of very different sizes: the table grows while slots of
        // older frames are still in it.
        const int pairs = frame % 4 == 0 ? 3000 : 200;
        int32_t next = 0;
        for (int i = 0; i < pairs; ++i) {
            int a = static_cast<int>(random() % 500), b = static_cast<int>(random() % 500);
            if (random() % 2) std::swap(a, b);  // either order names the pair
            int32_t& entry = index.Entry(FixtureNo(a), FixtureNo(b));
            const auto key = std::minmax(a, b);
            auto it = expected.find(key);
            if (it == expected.end()) {
                ASSERT_EQ(entry, -1) << "frame " << frame << " pair " << a << "," << b;
                entry = next;
                expected[key] = next++;
            } else {
                ASSERT_EQ(entry, it->second);
            }
            if (random() % 16 == 0) {
                const auto gone = expected.begin();
                index.Erase(FixtureNo(gone->first.second), FixtureNo(gone->first.first));
                expected.erase(gone);
            }
        }
        for (const auto& [key, record] : expected)
            ASSERT_EQ(index.Find(FixtureNo(key.second), FixtureNo(key.first)), record);
        index.Clear();
        for (const auto& [key, record] : expected)
            ASSERT_EQ(index.Find(FixtureNo(key.first), FixtureNo(key.second)), -1);
    }
}

}  // namespace
