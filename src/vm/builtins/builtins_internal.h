// Shared helpers of the language built-in handlers (internal to this folder).
#pragma once

#include <cstdint>
#include <string>

#include "values/getters.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"
#include "vm/builtins/utf8.h"

class CInstance;

// Text argument i; a string without a record reads as the empty text.
inline const char* ArgText(KXValue* args, int i) {
    const char* text = KXGS(args, i);
    return text != nullptr ? text : "";
}

// Text argument i with its shape: a string's is kept in its record (a text
// searched or indexed again is not measured again), any other argument's
// text is measured here.
inline Utf8Text ArgTextShaped(KXValue* args, int i) {
    const KXValue* a = &args[i];
    if (KXValue_Kind(a) == VALUE_STRING && a->pRefString != nullptr && a->pRefString->m_Thing != nullptr)
        return Utf8Text(a->pRefString, a->pRefString->Shape());
    return Utf8Text(ArgText(args, i));
}

// Reports a call with fewer arguments than the handler reads, naming the
// running built-in ("abs() - wrong number of arguments").
void ReportWrongArgumentCount();

// Registers Handler so that it runs only with at least Needed arguments:
// compiled code always passes them, so only a malformed call is refused, and
// no handler reads past the arguments it was given.
template <BuiltinHandler Handler, int Needed>
void WithArguments(KXValue* result, CInstance* self, CInstance* other, int argc, KXValue* args) {
    if (argc < Needed) {
        ReportWrongArgumentCount();
        return;
    }
    Handler(result, self, other, argc, args);
}
