// Tests of the leading text of a string value, shared by the conversions of
// values and by the interpreter. Texts are NUL-terminated; null is no text.
#pragma once

// A digit, or '+'/'-' followed by a digit.
bool String_IsIntegerStart(const char* text);
// A digit, or '+', '-' or '.' followed by a digit.
bool String_IsNumberStart(const char* text);
// A number start, or "true"/"false" in any ASCII case.
bool String_IsBoolText(const char* text);
