// The shared texts of single characters beyond ASCII.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>

#include "values/ascii_texts.h"
#include "values/value.h"

// Every text of a lead byte above ASCII alone (a character cut short by the
// end of its text) or followed by one more byte: [lead - 0x80][second], the
// lone lead in column 0 (no second byte is NUL). Untouched rows cost no
// memory until a character of theirs is first asked for.
using TwoByteCharacterTexts = std::array<std::array<std::atomic<RefCountedString*>, 256>, 128>;
extern TwoByteCharacterTexts g_TwoByteCharacterTexts;

// Three-byte characters share a fixed number of places, one per low 12 bits
// of what they decode to: the first character to take a place keeps it, so
// a record once handed out is never replaced, and a text of a few thousand
// distinct characters (most of one script's) still allocates nothing.
inline constexpr size_t kThreeByteCharacterPlaces = 4096;
using ThreeByteCharacterTexts = std::array<std::atomic<RefCountedString*>, kThreeByteCharacterPlaces>;
extern ThreeByteCharacterTexts g_ThreeByteCharacterTexts;

// Makes the record of bytes for place if it is still empty (one maker at a
// time, so no record is made twice) and gives what the place then holds.
RefCountedString* CharacterTexts_Make(std::atomic<RefCountedString*>* place, const char* bytes, size_t length);

// The shared text of one character as a text is split into characters (a
// lead byte's length, cut short by the text's end): the given bytes, one to
// three, none NUL. Like the ASCII ones, each record is immortal and made
// once, its shape and hash measured before any thread sees it, so a text
// read a character at a time allocates nothing. Null for bytes that are not
// one such character, for a three-byte character whose place another holds,
// and when no record could be had: the caller makes its own.
// (Inline: a text read a character at a time asks at every character.)
[[gnu::always_inline]] inline RefCountedString* RefCountedString_Character(const char* bytes, size_t length) {
    if (length == 0 || length > 3) return nullptr;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (length == 1) {
        if (lead < 0x80) return RefCountedString_AsciiCharacter(bytes[0]);
        std::atomic<RefCountedString*>& place = g_TwoByteCharacterTexts[lead - 0x80][0];
        RefCountedString* record = place.load(std::memory_order_acquire);
        return record != nullptr ? record : CharacterTexts_Make(&place, bytes, 1);
    }
    const auto second = static_cast<unsigned char>(bytes[1]);
    if (lead < 0x80 || second == 0) return nullptr;
    if (length == 2) {
        std::atomic<RefCountedString*>& place = g_TwoByteCharacterTexts[lead - 0x80][second];
        RefCountedString* record = place.load(std::memory_order_acquire);
        return record != nullptr ? record : CharacterTexts_Make(&place, bytes, 2);
    }
    // Only a three-byte lead (bit 0x20 set) begins a three-byte character.
    const auto third = static_cast<unsigned char>(bytes[2]);
    if ((lead & 0x20u) == 0 || third == 0) return nullptr;
    std::atomic<RefCountedString*>& place =
        g_ThreeByteCharacterTexts[((second & 0x3Fu) << 6 | (third & 0x3Fu)) % kThreeByteCharacterPlaces];
    RefCountedString* record = place.load(std::memory_order_acquire);
    if (record == nullptr) record = CharacterTexts_Make(&place, bytes, 3);
    if (record == nullptr || record->m_size != 3 || record->m_Thing[0] != bytes[0] || record->m_Thing[1] != bytes[1] ||
        record->m_Thing[2] != bytes[2])
        return nullptr;
    return record;
}
