#pragma once

#include <cstdint>
#include <vector>

// Positions in a long text kept with its record, so that a built-in asked
// for a character by its number does not walk the text from its start at
// every call. Each user fills what it needs on first use; all of it is
// forgotten when the text grows.
struct TextIndex {
    // The script model's characters (vm/builtins/utf8.h): their count (-1:
    // not counted yet), the byte offset of every kBlockChars-th one, and
    // each one's offset from the start of its block, so that any character
    // is found by two reads whatever order a script asks in (a scan that
    // reads on while cutting pieces from behind it walks nothing). A block
    // spans at most 63 characters of 3 bytes before its last, so an offset
    // fits a byte.
    static constexpr int32_t kBlockChars = 64;
    int32_t chars = -1;
    std::vector<uint32_t> blockStarts;
    std::vector<uint8_t> charOffsets;
    // The text as UTF-16 code units, as the String methods count positions
    // (unitsKnown: decoded).
    bool unitsKnown = false;
    std::vector<uint16_t> units;
};
