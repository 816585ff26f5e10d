// The high-score table: the ten best scores with their players' names, in
// descending order, read from "hiscore.dat" in the save area at start-up and
// written back at exit when an insertion changed it. The interaction
// family's high-score built-ins work on it. Main thread only.
//
// hiscore.dat, little-endian: "HISC", u32 total file length, then ten
// entries from place 1: u32 name length L (0: no name), L name bytes, 0xF0
// bytes up to the next multiple of 4 from the start of the name, i32 score.
// An entry without a name is written with score 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr int kHighScorePlaces = 10;
inline constexpr uint32_t kHighScoreNameMax = 256;

// Every place gets the default name and score 0; the changed flag stays.
void HighScore_Clear();
// The table as at process start (shut-down): cleared places, "<nobody>" as
// the default name, nothing changed.
void HighScore_Reset();
// Inserts below every entry whose score is at least `score`; nothing when
// the score is not above the tenth.
void HighScore_Insert(const char* name, int32_t score);
// Place 1..10; no name (nullopt) for an entry without one or a place outside the table.
std::optional<std::string> HighScore_GetName(int32_t place);
// Place 1..10; 0 outside the table.
int32_t HighScore_GetScore(int32_t place);
bool HighScore_Changed();
// The 0-based place of the last insertion.
int32_t HighScore_NewestPlace();
// Shows nothing on this platform.
void HighScore_Show(int32_t score);

// The name that clearing writes ("<nobody>" until replaced).
void HighScore_SetDefaultName(const char* name);
const std::string& HighScore_DefaultName();

// The file's bytes for the current table; parsing a file's bytes into the
// table (nothing changes for a missing, foreign or short file; entries are
// read only as far as the file's data holds them). Both clear the changed flag.
std::vector<uint8_t> HighScore_Encode();
void HighScore_Decode(const std::vector<uint8_t>& file);
// Start-up and exit: "hiscore.dat" in the save area. A failed write is
// reported on the debug-output console.
void HighScore_Load();
void HighScore_SaveIfChanged();
// The display settings the game set (caption, colours, font) back to the
// values of process start.
void HighScore_ResetDisplay();
