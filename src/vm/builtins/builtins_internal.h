// Shared helpers of the language built-in handlers (internal to this folder).
#pragma once

#include <cstdint>
#include <string>

#include "values/getters.h"
#include "values/value.h"
#include "vm/builtin_registry.h"

class CInstance;

// Handlers share one signature; most use only some of its parameters.
#define BUILTIN_HANDLER(name)                                                                                        \
    void name([[maybe_unused]] KXValue* result, [[maybe_unused]] CInstance* self, [[maybe_unused]] CInstance* other, \
              [[maybe_unused]] int argc, [[maybe_unused]] KXValue* args)

// Text argument i; a string without a record reads as the empty text.
inline const char* ArgText(KXValue* args, int i) {
    const char* text = KXGS(args, i);
    return text != nullptr ? text : "";
}

inline void SetResultString(KXValue* result, const std::string& text) { KXValue_SetString(result, text.c_str()); }

inline void SetResultBool(KXValue* result, bool value) {
    KXValue_Release(result);
    result->v64 = 0;
    result->val = value ? 1.0 : 0.0;
    result->flags = 0;
    result->kind = VALUE_BOOL;
}

inline void SetResultInt64(KXValue* result, int64_t value) {
    KXValue_Release(result);
    result->v64 = value;
    result->flags = 0;
    result->kind = VALUE_INT64;
}

// Makes result a copy of source (the call prepared result as the real 0).
inline void SetResultCopy(KXValue* result, const KXValue* source) {
    KXValue_Release(result);
    KXValue_CopyInto(result, source);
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
