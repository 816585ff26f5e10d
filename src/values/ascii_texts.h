// The shared texts of single ASCII characters.
#pragma once

#include <array>
#include <atomic>

#include "values/value.h"

using AsciiCharacterTexts = std::array<RefCountedString*, 128>;
// The records, once the first caller has made them.
extern std::atomic<const AsciiCharacterTexts*> g_AsciiCharacterTexts;
const AsciiCharacterTexts* AsciiCharacterTexts_Make();

// The text of one ASCII character (NUL excluded: null for it), one
// immortal record per character kept for the life of the process, its shape
// and hash measured before any thread sees it: a text read a character at a
// time allocates nothing, and its pieces' copies and releases count
// nothing. Null when the records could not be had. (Inline: a text read a
// character at a time asks at every character.)
inline RefCountedString* RefCountedString_AsciiCharacter(char c) {
    const auto code = static_cast<unsigned char>(c);
    if (code == 0 || code >= 128) return nullptr;
    const AsciiCharacterTexts* records = g_AsciiCharacterTexts.load(std::memory_order_acquire);
    if (records == nullptr) records = AsciiCharacterTexts_Make();
    return (*records)[code];
}
