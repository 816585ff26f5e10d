#pragma once

#include <cstdint>
#include <vector>

// Positions in a long text kept with its record, so that a built-in asked
// for a character by its number does not walk the text from its start at
// every call. Each user fills what it needs on first use; all of it is
// forgotten when the text grows.
struct TextIndex {
    // The script model's characters (vm/builtins/utf8.h): their count (-1:
    // not counted yet) and the byte offset of every kCharStride-th one.
    static constexpr int32_t kCharStride = 64;
    int32_t chars = -1;
    std::vector<uint32_t> charStarts;
    // The character found last (the characters before it) and its byte
    // offset: a text read character by character, or piece after piece, is
    // walked on from there rather than from the indexed start before it.
    int32_t lastChar = 0;
    uint32_t lastByte = 0;
    // The text as UTF-16 code units, as the String methods count positions
    // (unitsKnown: decoded).
    bool unitsKnown = false;
    std::vector<uint16_t> units;
};
