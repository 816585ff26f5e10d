/*
 * Judges a string by its opening characters, skipping no blanks and parsing no value: "12abc"
 * passes every test, " 12" none.
 */
#include "values/value_text.h"

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool EqualsIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        char x = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a + 32) : *a;
        char y = (*b >= 'A' && *b <= 'Z') ? static_cast<char>(*b + 32) : *b;
        if (x != y) return false;
    }
    // A prefix is unequal: "tru" against "true" ends on NUL against 'e'.
    return *a == *b;
}
}  // namespace

bool String_IsIntegerStart(const char* text) {
    if (!text) return false;
    if (IsDigit(text[0])) return true;
    return (text[0] == '+' || text[0] == '-') && IsDigit(text[1]);
}

bool String_IsNumberStart(const char* text) {
    if (!text) return false;
    if (IsDigit(text[0])) return true;
    // text[1] is read only after a sign or point, so an empty text is never read past its NUL.
    return (text[0] == '+' || text[0] == '-' || text[0] == '.') && IsDigit(text[1]);
}

bool String_IsBoolText(const char* text) {
    if (!text) return false;
    // The words must match whole: "true1" fails, though "1true" passes as a number start.
    return String_IsNumberStart(text) || EqualsIgnoringCase(text, "true") || EqualsIgnoringCase(text, "false");
}
