// String built-ins: thin wrappers over string_ops, which holds the UTF-8
// position rules.
#include <cstring>

#include "platform/memory_manager.h"
#include "vm/builtins/builtins_internal.h"
#include "vm/builtins/math_functions.h"
#include "vm/builtins/string_ops.h"
#include "vm/builtins/utf8.h"
#include "vm/errors.h"

BUILTIN_HANDLER(F_StringFormat) {
    if (args[0].kind == VALUE_STRING) {
        SetResultCopy(result, &args[0]);
        return;
    }
    const double x = KXGR(args, 0);
    const int32_t total = KXGI32(args, 1);
    const int32_t decimals = KXGI32(args, 2);
    SetResultString(result, Str_Format(x, total, decimals));
}

BUILTIN_HANDLER(F_Chr) { SetResultString(result, Str_Chr(KXGI32(args, 0))); }
BUILTIN_HANDLER(F_AnsiChar) { SetResultString(result, Str_AnsiChar(KXGI32(args, 0))); }
BUILTIN_HANDLER(F_Ord) { KXValue_SetReal(result, Str_Ord(ArgText(args, 0))); }
BUILTIN_HANDLER(F_StringLength) { KXValue_SetReal(result, UTF8_Length(ArgText(args, 0))); }

BUILTIN_HANDLER(F_StringPos) {
    const char* sub = ArgText(args, 0);
    KXValue_SetReal(result, Str_Pos(sub, ArgText(args, 1)));
}

BUILTIN_HANDLER(F_StringCopy) {
    const char* s = ArgText(args, 0);
    const int32_t index = KXGI32(args, 1);
    SetResultString(result, Str_Copy(s, index, KXGI32(args, 2)));
}

BUILTIN_HANDLER(F_StringCharAt) {
    const char* s = ArgText(args, 0);
    SetResultString(result, Str_CharAt(s, KXGI32(args, 1)));
}

BUILTIN_HANDLER(F_StringOrdAt) {
    const char* s = ArgText(args, 0);
    KXValue_SetReal(result, Str_OrdAt(s, KXGI32(args, 1)));
}

BUILTIN_HANDLER(F_StringByteLength) { KXValue_SetReal(result, static_cast<double>(std::strlen(ArgText(args, 0)))); }

BUILTIN_HANDLER(F_StringByteAt) {
    const char* s = ArgText(args, 0);
    KXValue_SetReal(result, Str_ByteAt(s, KXGI32(args, 1)));
}

BUILTIN_HANDLER(F_StringSetByteAt) {
    const char* s = ArgText(args, 0);
    const int32_t n = KXGI32(args, 1);
    const int32_t byte = KXGI32(args, 2);
    bool inRange = false;
    const std::string out = Str_SetByteAt(s, n, byte, &inRange);
    if (!inRange) Error_ReportRuntime("string_set_byte_at : index beyond end of string", false);
    SetResultString(result, out);
}

BUILTIN_HANDLER(F_StringDelete) {
    const char* s = ArgText(args, 0);
    const int32_t index = KXGI32(args, 1);
    SetResultString(result, Str_Delete(s, index, KXGI32(args, 2)));
}

BUILTIN_HANDLER(F_StringInsert) {
    const char* sub = ArgText(args, 0);
    const char* s = ArgText(args, 1);
    SetResultString(result, Str_Insert(sub, s, KXGI32(args, 2)));
}

BUILTIN_HANDLER(F_StringLower) { SetResultString(result, Str_Lower(ArgText(args, 0))); }
BUILTIN_HANDLER(F_StringUpper) { SetResultString(result, Str_Upper(ArgText(args, 0))); }

BUILTIN_HANDLER(F_StringRepeat) {
    const char* s = ArgText(args, 0);
    const int64_t n = KXGI32(args, 1);
    std::string out;
    if (!Str_Repeat(s, n, &out)) Error_ReportRuntime("string_repeat : result would be too long", false);
    SetResultString(result, out);
}

BUILTIN_HANDLER(F_StringLetters) { SetResultString(result, Str_Letters(ArgText(args, 0))); }
BUILTIN_HANDLER(F_StringDigits) { SetResultString(result, Str_Digits(ArgText(args, 0))); }
BUILTIN_HANDLER(F_StringLettersDigits) { SetResultString(result, Str_LettersDigits(ArgText(args, 0))); }

BUILTIN_HANDLER(F_StringReplace) {
    const char* s = ArgText(args, 0);
    const char* sub = ArgText(args, 1);
    SetResultString(result, Str_Replace(s, sub, ArgText(args, 2)));
}

BUILTIN_HANDLER(F_StringReplaceAll) {
    const char* s = ArgText(args, 0);
    const char* sub = ArgText(args, 1);
    SetResultString(result, Str_ReplaceAll(s, sub, ArgText(args, 2)));
}

BUILTIN_HANDLER(F_StringCount) {
    const char* sub = ArgText(args, 0);
    KXValue_SetReal(result, Str_Count(sub, ArgText(args, 1)));
}

BUILTIN_HANDLER(F_StringHashToNewline) {
    if (args[0].kind == VALUE_STRING) {
        const char* text = KXValue_GetString(&args[0]);
        SetResultString(result, Str_HashToNewline(text != nullptr ? text : ""));
        return;
    }
    char* text = KXValue_ToNewString(&args[0]);
    SetResultString(result, Str_HashToNewline(text));
    MemFree(text);
}
