// The high-score table: insertion order, clearing, and the hiscore.dat bytes
// written and read, also from files that end early or lie about their length.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "input/highscore.h"

namespace {

class HighScores : public ::testing::Test {
  protected:
    void SetUp() override {
        HighScore_SetDefaultName("<nobody>");
        HighScore_Clear();
        HighScore_Decode({});  // clears the changed flag
    }
    std::string Name(int place) { return HighScore_GetName(place).value_or("(none)"); }
};

TEST_F(HighScores, InsertionKeepsDescendingOrderAndTiesGoBelow) {
    EXPECT_EQ(Name(1), "<nobody>");
    HighScore_Insert("zero", 0);  // 0 is not above 0
    EXPECT_EQ(Name(1), "<nobody>");
    EXPECT_FALSE(HighScore_Changed());
    HighScore_Insert("a", 10);
    HighScore_Insert("b", 30);
    HighScore_Insert("c", 10);
    EXPECT_EQ(Name(1), "b");
    EXPECT_EQ(Name(2), "a");
    EXPECT_EQ(Name(3), "c");
    EXPECT_EQ(HighScore_NewestPlace(), 2);
    EXPECT_TRUE(HighScore_Changed());
    EXPECT_EQ(HighScore_GetScore(0), 0);
    EXPECT_EQ(HighScore_GetName(11), std::nullopt);

    HighScore_Clear();
    for (int s = 1; s <= 11; ++s) HighScore_Insert(std::to_string(s).c_str(), s * 100);
    for (int place = 1; place <= 10; ++place) EXPECT_EQ(HighScore_GetScore(place), (12 - place) * 100);

    HighScore_SetDefaultName("empty");
    HighScore_Clear();
    EXPECT_EQ(Name(10), "empty");
    EXPECT_EQ(HighScore_GetScore(10), 0);
}

// Shut-down hands the next run the table of process start, whatever the
// game set: the places, the default name and the changed flag.
TEST_F(HighScores, ResetGivesTheTableOfProcessStart) {
    HighScore_SetDefaultName("empty");
    HighScore_Clear();
    HighScore_Insert("a", 10);
    ASSERT_TRUE(HighScore_Changed());
    HighScore_Reset();
    EXPECT_FALSE(HighScore_Changed());
    EXPECT_EQ(HighScore_DefaultName(), "<nobody>");
    for (int place = 1; place <= 10; ++place) {
        EXPECT_EQ(Name(place), "<nobody>");
        EXPECT_EQ(HighScore_GetScore(place), 0);
    }
}

TEST_F(HighScores, FileLayoutPadsNamesAndReadsBack) {
    HighScore_Insert("abcde", 7);
    HighScore_Insert(nullptr, 3);  // an entry without a name
    const std::vector<uint8_t> file = HighScore_Encode();
    EXPECT_FALSE(HighScore_Changed());
    ASSERT_GE(file.size(), 32u);
    EXPECT_EQ(std::memcmp(file.data(), "HISC", 4), 0);
    uint32_t total = 0, length = 0;
    std::memcpy(&total, file.data() + 4, 4);
    EXPECT_EQ(total, file.size());
    std::memcpy(&length, file.data() + 8, 4);
    EXPECT_EQ(length, 5u);
    EXPECT_EQ(std::memcmp(file.data() + 12, "abcde\xF0\xF0\xF0", 8), 0);
    int32_t score = 0, nameless = -1;
    std::memcpy(&score, file.data() + 20, 4);
    EXPECT_EQ(score, 7);
    std::memcpy(&length, file.data() + 24, 4);
    std::memcpy(&nameless, file.data() + 28, 4);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(nameless, 0);  // nameless entries are written with score 0

    HighScore_Clear();
    HighScore_Decode(file);
    EXPECT_EQ(Name(1), "abcde");
    EXPECT_EQ(HighScore_GetScore(1), 7);
    EXPECT_EQ(HighScore_GetName(2), std::nullopt);
    EXPECT_EQ(Name(3), "<nobody>");
    EXPECT_EQ(HighScore_Encode(), file);
}

TEST_F(HighScores, ShortOrLyingFilesAreReadOnlyAsFarAsTheirData) {
    HighScore_Insert("first", 50);
    HighScore_Insert("second", 40);
    const std::vector<uint8_t> file = HighScore_Encode();

    // Every cut of the file: entries past the cut keep what they held.
    for (size_t cut = 0; cut < file.size(); ++cut) {
        std::vector<uint8_t> part(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut));
        if (cut >= 8) {
            const auto n = static_cast<uint32_t>(cut);
            std::memcpy(part.data() + 4, &n, 4);
        }
        HighScore_SetDefaultName("kept");
        HighScore_Clear();
        HighScore_Decode(part);
        if (cut >= 8 + 4 + 8 + 4) {
            EXPECT_EQ(Name(1), "first") << cut;
        } else {
            EXPECT_EQ(Name(1), "kept") << cut;
        }
        EXPECT_EQ(Name(10), "kept") << cut;
    }

    // A length field larger than the file: nothing is read.
    std::vector<uint8_t> lying = file;
    const uint32_t big = static_cast<uint32_t>(file.size()) + 1;
    std::memcpy(lying.data() + 4, &big, 4);
    HighScore_Clear();
    HighScore_Decode(lying);
    EXPECT_EQ(Name(1), "kept");

    // A name longer than 256 bytes ends the reading.
    std::vector<uint8_t> longName = file;
    const uint32_t tooLong = 257;
    std::memcpy(longName.data() + 8, &tooLong, 4);
    HighScore_Decode(longName);
    EXPECT_EQ(Name(1), "kept");
}

}  // namespace
