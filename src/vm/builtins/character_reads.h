// A script that walks a text a character at a time reads each character
// with string_char_at and hands it at once to ord or to a compare with a
// constant text. These read the character where it lies in the text, so
// that the run loop can answer the pair without making the character's
// text; the answers are the ones the built-ins' own calls give.
#pragma once

#include <cstdint>

#include "values/getters.h"
#include "values/value.h"

// The fast entries of the character built-ins (functions_string.cpp). The
// run loop tells a site's record by its entry: a replaced built-in has
// other entries (or none).
bool FastOrd(KXValue* result, int argc, const KXValue* args);
bool FastStringCopy(KXValue* result, int argc, const KXValue* args);
bool FastStringCharAt(KXValue* result, int argc, const KXValue* args);
bool FastStringOrdAt(KXValue* result, int argc, const KXValue* args);

// The character reads of a text that is not known to be ASCII: the
// character at position n (1-based, as string_char_at takes it) of record's
// text, which is a counted text, decoded by ord and compared as a text.
double Text_OrdOfCharAtSlow(RefCountedString* record, int32_t n);
int Text_CompareCharAtSlow(RefCountedString* record, int32_t n, const char* constant);

// Whether args[0] is a counted text and args[1] a real: the arguments the
// reads below take (the built-ins' own calls convert the others, and
// report). The position is then args[1] as string_char_at reads it.
inline bool Text_CharacterArguments(const KXValue* args, int32_t* n) {
    const RefCountedString* const record = args[0].pRefString;
    if (KXValue_Kind(&args[0]) != VALUE_STRING || record == nullptr || record->m_Thing == nullptr ||
        KXValue_Kind(&args[1]) != VALUE_REAL)
        return false;
    *n = KXGI32(args, 1);
    return true;
}

// The byte of an ASCII text at position n (1-based): its character, 0
// past either end; -1 where the text is not known to be ASCII.
inline int32_t Text_AsciiByteAt(const RefCountedString* record, int32_t n) {
    if (!record->m_shapeKnown || !record->m_shapeAscii) return -1;
    const uint32_t at = n < 1 ? 0u : static_cast<uint32_t>(n) - 1;
    return at < record->m_shapeBytes ? static_cast<unsigned char>(record->m_Thing[at]) : 0;
}

// ord(string_char_at(args[0], args[1])): the first code of the character,
// 0 where the position lies past either end. False, nothing done, unless
// Text_CharacterArguments holds; true lets go the text's reference, as the
// call would. (In line: most texts walked are ASCII.)
inline bool Text_OrdOfCharAt(const KXValue* args, double* code) {
    int32_t n;
    if (!Text_CharacterArguments(args, &n)) return false;
    RefCountedString* const record = args[0].pRefString;
    const int32_t byte = Text_AsciiByteAt(record, n);
    *code = byte >= 0 ? static_cast<double>(byte) : Text_OrdOfCharAtSlow(record, n);
    record->DecRef();
    return true;
}

// The sign of comparing string_char_at(args[0], args[1]) with the text
// `constant` (null as the empty text), as the compare instructions order
// two texts (String_CompareSign: bytes as unsigned, up to the first NUL;
// a null text against a non-empty one +1 on either side). False, nothing
// done, unless Text_CharacterArguments holds; true lets go the text's
// reference.
inline bool Text_CompareCharAt(const KXValue* args, const char* constant, int* sign) {
    int32_t n;
    if (!Text_CharacterArguments(args, &n)) return false;
    RefCountedString* const record = args[0].pRefString;
    const int32_t byte = Text_AsciiByteAt(record, n);
    if (byte < 0) {
        *sign = Text_CompareCharAtSlow(record, n, constant);
    } else if (constant == nullptr) {
        *sign = byte == 0 ? 0 : 1;
    } else {
        // The character is that byte alone, or the empty text.
        const int32_t first = static_cast<unsigned char>(constant[0]);
        if (byte != first)
            *sign = byte < first ? -1 : 1;
        else
            *sign = byte == 0 || constant[1] == 0 ? 0 : -1;
    }
    record->DecRef();
    return true;
}
