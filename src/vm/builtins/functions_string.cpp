// String built-ins: thin wrappers over string_ops, which holds the UTF-8
// position rules.
#include <cstring>
#include <string_view>

#include "platform/memory_manager.h"
#include "values/character_texts.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_variables.h"
#include "vm/builtins/builtins_internal.h"
#include "vm/builtins/character_reads.h"
#include "vm/builtins/math_functions.h"
#include "vm/builtins/string_ops.h"
#include "vm/builtins/utf8.h"
#include "vm/errors.h"

BUILTIN_FUNCTION(F_StringFormat) {
    if (args[0].kind == VALUE_STRING) {
        SetResultCopy(result, &args[0]);
        return;
    }
    const double x = KXGR(args, 0);
    const int32_t total = KXGI32(args, 1);
    const int32_t decimals = KXGI32(args, 2);
    SetResultString(result, Str_Format(x, total, decimals));
}

BUILTIN_FUNCTION(F_Chr) { SetResultString(result, Str_Chr(KXGI32(args, 0))); }
BUILTIN_FUNCTION(F_AnsiChar) { SetResultString(result, Str_AnsiChar(KXGI32(args, 0))); }
BUILTIN_FUNCTION(F_StringLength) { SetResultReal(result, UTF8_Length(ArgTextShaped(args, 0))); }

BUILTIN_FUNCTION(F_StringPos) {
    const Utf8Text sub = ArgTextShaped(args, 0);
    SetResultReal(result, Str_Pos(sub, ArgTextShaped(args, 1)));
}

namespace {

// result := a text of the given bytes, which may lie in an argument's text
// (the result may be that argument: the text is had before it is released).
// One character's text is the shared record of it, so a text read or cut a
// character at a time allocates nothing.
void SetResultRecord(KXValue* result, RefCountedString* record) {
    if (KXValue_NeedsRelease(result)) KXValue_Release(result);
    result->v64 = 0;
    result->flags = 0;
    result->kind = VALUE_STRING;
    result->pRefString = record;
}

void SetResultPiece(KXValue* result, std::string_view piece) {
    RefCountedString* record = RefCountedString_Character(piece.data(), piece.size());
    if (record == nullptr) record = RefCountedString::MakeCopy(piece.data(), static_cast<uint32_t>(piece.size()));
    SetResultRecord(result, record);
}

void CharAt(KXValue* result, const Utf8Text& s, int32_t n) {
    // In an ASCII text character n is byte n, its record the ASCII one (a
    // NUL never lies before the text's end): most texts take this path.
    const size_t at = n < 1 ? 0 : static_cast<size_t>(n) - 1;
    RefCountedString* const ascii = s.ascii && at < s.bytes ? RefCountedString_AsciiCharacter(s.text[at]) : nullptr;
    if (ascii != nullptr) {
        SetResultRecord(result, ascii);
        return;
    }
    SetResultPiece(result, Str_CharAtView(s, n));
}

// What the fast entries take where the arguments lie: a counted text with
// its bytes (its shape kept in its record, as ArgTextShaped reads it) and a
// real. Any other argument is the handler's, with its conversions and
// reports.
bool CountedText(const KXValue& v) {
    return KXValue_Kind(&v) == VALUE_STRING && v.pRefString != nullptr && v.pRefString->m_Thing != nullptr;
}
bool Real(const KXValue& v) { return KXValue_Kind(&v) == VALUE_REAL; }
Utf8Text Shaped(const KXValue& v) { return Utf8Text(v.pRefString, v.pRefString->Shape()); }

// The reference the call's push gave its text argument, let go once the
// answer no longer reads the text's bytes and before it is written over
// the last argument's place.
void LetGo(const KXValue& text) { text.pRefString->DecRef(); }

}  // namespace

BUILTIN_FUNCTION(F_Ord) { SetResultReal(result, Str_Ord(ArgText(args, 0))); }

BUILTIN_FUNCTION(F_StringCopy) {
    const Utf8Text s = ArgTextShaped(args, 0);
    const int32_t index = KXGI32(args, 1);
    SetResultPiece(result, Str_CopyView(s, index, KXGI32(args, 2)));
}

BUILTIN_FUNCTION(F_StringCharAt) { CharAt(result, ArgTextShaped(args, 0), KXGI32(args, 1)); }

BUILTIN_FUNCTION(F_StringOrdAt) {
    const Utf8Text s = ArgTextShaped(args, 0);
    SetResultReal(result, Str_OrdAt(s, KXGI32(args, 1)));
}

// The same four read a character at a time by a script walking a text
// (ord(string_char_at(s, i)), string_ord_at, string_copy): answered where
// the arguments lie, without the handler's round trip.
bool FastOrd(KXValue* result, int argc, const KXValue* args) {
    if (argc != 1 || !CountedText(args[0])) return false;
    const double code = Str_Ord(args[0].pRefString->m_Thing);
    LetGo(args[0]);
    KXValue_SetReal(result, code);
    return true;
}

bool FastStringCharAt(KXValue* result, int argc, const KXValue* args) {
    if (argc != 2 || !CountedText(args[0]) || !Real(args[1])) return false;
    KXValue answer;
    KXValue_SetReal(&answer, 0.0);
    CharAt(&answer, Shaped(args[0]), KXGI32(args, 1));
    LetGo(args[0]);
    *result = answer;
    return true;
}

bool FastStringOrdAt(KXValue* result, int argc, const KXValue* args) {
    if (argc != 2 || !CountedText(args[0]) || !Real(args[1])) return false;
    const double code = Str_OrdAt(Shaped(args[0]), KXGI32(args, 1));
    LetGo(args[0]);
    KXValue_SetReal(result, code);
    return true;
}

bool FastStringCopy(KXValue* result, int argc, const KXValue* args) {
    if (argc != 3 || !CountedText(args[0]) || !Real(args[1]) || !Real(args[2])) return false;
    KXValue answer;
    KXValue_SetReal(&answer, 0.0);
    SetResultPiece(&answer, Str_CopyView(Shaped(args[0]), KXGI32(args, 1), KXGI32(args, 2)));
    LetGo(args[0]);
    *result = answer;
    return true;
}

// The character string_char_at would give, as the bytes it would copy:
// they lie in the text, and a read past either end is the empty text.
namespace {
std::string_view CharacterOf(RefCountedString* record, int32_t n) {
    return Str_CharAtView(Utf8Text(record, record->Shape()), n);
}
}  // namespace

double Text_OrdOfCharAtSlow(RefCountedString* record, int32_t n) {
    const std::string_view character = CharacterOf(record, n);
    // ord decodes the character's text from its first byte. The bytes a
    // decode reads are the character's own, cut short only where the text
    // ends (a NUL there as in the copy), so decoding them in the text gives
    // what decoding the copy gives, a broken sequence included.
    const char* p = character.data();
    return character.empty() ? 0.0 : static_cast<double>(UTF8_GetCharAdvance(&p));
}

int Text_CompareCharAtSlow(RefCountedString* record, int32_t n, const char* constant) {
    const std::string_view character = CharacterOf(record, n);
    if (constant == nullptr) return character.empty() ? 0 : 1;
    // (The character holds no NUL: a text ends at its first.)
    size_t i = 0;
    for (; i < character.size(); ++i) {
        const auto a = static_cast<unsigned char>(character[i]), b = static_cast<unsigned char>(constant[i]);
        if (a != b) return a < b ? -1 : 1;
    }
    return constant[i] != 0 ? -1 : 0;
}

BUILTIN_FUNCTION(F_StringByteLength) { SetResultReal(result, static_cast<double>(std::strlen(ArgText(args, 0)))); }

BUILTIN_FUNCTION(F_StringByteAt) {
    const char* s = ArgText(args, 0);
    SetResultReal(result, Str_ByteAt(s, KXGI32(args, 1)));
}

BUILTIN_FUNCTION(F_StringSetByteAt) {
    const char* s = ArgText(args, 0);
    const int32_t n = KXGI32(args, 1);
    const int32_t byte = KXGI32(args, 2);
    bool inRange = false;
    const std::string out = Str_SetByteAt(s, n, byte, &inRange);
    if (!inRange) Error_ReportRuntime("string_set_byte_at : index beyond end of string", false);
    SetResultString(result, out);
}

BUILTIN_FUNCTION(F_StringDelete) {
    const char* s = ArgText(args, 0);
    const int32_t index = KXGI32(args, 1);
    SetResultString(result, Str_Delete(s, index, KXGI32(args, 2)));
}

BUILTIN_FUNCTION(F_StringInsert) {
    const char* sub = ArgText(args, 0);
    const char* s = ArgText(args, 1);
    SetResultString(result, Str_Insert(sub, s, KXGI32(args, 2)));
}

BUILTIN_FUNCTION(F_StringLower) { SetResultString(result, Str_Lower(ArgText(args, 0))); }
BUILTIN_FUNCTION(F_StringUpper) { SetResultString(result, Str_Upper(ArgText(args, 0))); }

BUILTIN_FUNCTION(F_StringRepeat) {
    const char* s = ArgText(args, 0);
    const int64_t n = KXGI32(args, 1);
    std::string out;
    if (!Str_Repeat(s, n, &out)) Error_ReportRuntime("string_repeat : result would be too long", false);
    SetResultString(result, out);
}

BUILTIN_FUNCTION(F_StringLetters) { SetResultString(result, Str_Letters(ArgText(args, 0))); }
BUILTIN_FUNCTION(F_StringDigits) { SetResultString(result, Str_Digits(ArgText(args, 0))); }
BUILTIN_FUNCTION(F_StringLettersDigits) { SetResultString(result, Str_LettersDigits(ArgText(args, 0))); }

BUILTIN_FUNCTION(F_StringReplace) {
    const char* s = ArgText(args, 0);
    const char* sub = ArgText(args, 1);
    SetResultString(result, Str_Replace(s, sub, ArgText(args, 2)));
}

BUILTIN_FUNCTION(F_StringReplaceAll) {
    const char* s = ArgText(args, 0);
    const char* sub = ArgText(args, 1);
    SetResultString(result, Str_ReplaceAll(s, sub, ArgText(args, 2)));
}

BUILTIN_FUNCTION(F_StringCount) {
    const char* sub = ArgText(args, 0);
    SetResultReal(result, Str_Count(sub, ArgText(args, 1)));
}

BUILTIN_FUNCTION(F_StringHashToNewline) {
    if (args[0].kind == VALUE_STRING) {
        const char* text = KXValue_GetString(&args[0]);
        SetResultString(result, Str_HashToNewline(text != nullptr ? text : ""));
        return;
    }
    char* text = KXValue_ToNewString(&args[0]);
    SetResultString(result, Str_HashToNewline(text));
    MemFree(text);
}
