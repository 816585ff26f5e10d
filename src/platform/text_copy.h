// Small text services: byte/UTF-16 copies, the trimmed copy used for constant
// names, and the sink of the skeletal-animation runtime's error messages.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// One UTF-16 unit per byte, the byte's value as the unit.
std::u16string Common_CharToWide(std::string_view bytes);
// One byte per unit, the unit's low byte (meant for ASCII names).
std::string Common_WideToChar(std::u16string_view wide);
// The text without bytes of value 32 or less at either end (bytes compared
// unsigned, so UTF-8 sequences are never trimmed); null stays null.
std::optional<std::string> String_TrimCopy(const char* text);

// Error callback of the skeletal-animation runtime: logs "Spine Error:%s",
// keeps the last text (at most 1,023 bytes) and counts the errors.
void Spine_ErrorSink(const char* text);
int Spine_ErrorCount();
std::string Spine_LastError();
// Shut-down: no error counted, no text kept.
void Spine_ForgetErrors();
