// The external_* built-ins: define a native library function, call it, free
// its library. They belong to the miscellaneous family, after
// event_perform_object, and exist only outside sandbox mode.
#include "vm/external/external_builtins.h"

#include <array>

#include "values/getters.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"
#include "vm/external/dll_functions.h"

namespace {

// Arguments are the library, function name, convention, result type and parameter count, followed
// by one type per parameter. A two-parameter function therefore needs argc 7. The result starts at
// -1, so every early return reports failure.
void ExternalDefine(KXValue* result, CInstance*, CInstance*, int argc, KXValue* args) {
    SetResultReal(result, -1);
    if (argc < 5) {
        Error_ReportRuntime("Wrong number of arguments to external_define()", false);
        return;
    }
    const int32_t count = KXGI32(args, 4);
    // This also rejects a negative count: argc is at least 5 here, while a count of -1 would
    // require 4.
    if (argc != count + 5) {
        Error_ReportRuntime("Wrong number of arguments to external_define()", false);
        return;
    }
    // Must come before the loop below, because kinds has only 16 slots.
    if (count >= 17) {
        Error_ReportRuntime("DLL functions can have at most 16 arguments", false);
        return;
    }
    std::array<int32_t, kDllMaxArguments> kinds{};
    for (int i = 0; i < count; ++i) {
        const int32_t type = KXGI32(args, 5 + i);
        // With five or more parameters any non-zero type is refused, even a 2, which a shorter
        // list would accept as a real.
        if (count >= 5 && type != 0) {
            Error_ReportRuntime("DLL functions with more than 4 arguments cannot have string arguments", false);
            return;
        }
        kinds[static_cast<size_t>(i)] = type == 1 ? 1 : 0;
    }
    const char* dll = KXGS(args, 0);
    const char* name = KXGS(args, 1);
    const int32_t convention = KXGI32(args, 2);
    const int32_t resultKind = KXGI32(args, 3) == 1 ? 1 : 0;
    const int32_t id = DLL_Define(dll, name, convention, count, kinds.data(), resultKind);
    SetResultReal(result, id);
    if (id == -1) Error_ReportRuntime("Error defining an external function.", false);
}

// external_defineN: dll, name, then N argument types (N <= 4) and the result
// type, or only the result type (N >= 5, all reals).
template <int N>
void ExternalDefineN(KXValue* result, CInstance*, CInstance*, int argc, KXValue* args) {
    SetResultReal(result, -1);
    // For N = 3 the types sit in args[2] to args[4] and the result type in args[5]. For N = 6 the
    // result type is args[2], and the zero-filled kinds declare six reals.
    constexpr int kTypes = N <= 4 ? N : 0;
    if (argc < 3 + kTypes) return;
    std::array<int32_t, kDllMaxArguments> kinds{};
    for (int i = 0; i < kTypes; ++i) kinds[static_cast<size_t>(i)] = KXGI32(args, 2 + i) == 1 ? 1 : 0;
    const int32_t resultKind = KXGI32(args, 2 + kTypes) == 1 ? 1 : 0;
    const int32_t id = DLL_Define(KXGS(args, 0), KXGS(args, 1), 0, N, kinds.data(), resultKind);
    SetResultReal(result, id);
    if (id == -1) Error_ReportRuntime("Error defining an external function.", false);
}

void ExternalCall(KXValue* result, CInstance*, CInstance*, int argc, KXValue* args) {
    if (argc < 1) {
        SetResultReal(result, -1);
        return;
    }
    const int32_t id = KXGI32(args, 0);
    if (id < 0) {
        SetResultReal(result, -1);
        return;
    }
    // DLL_Call releases its result before writing to it, so the temporary must hold a valid value
    // first.
    KXValue temporary;
    KXValue_SetReal(&temporary, 0);
    // The id is not counted: external_call(id, 3, 4) passes 2, which must equal the defined count
    // or the result is 0. An id past the last definition also gives 0, whereas a negative one gave
    // -1 above.
    DLL_Call(id, argc - 1, args + 1, &temporary);
    SetResultCopy(result, &temporary);
    KXValue_Release(&temporary);
}

// Passes N as the count, so arguments beyond N are ignored and an id defined with another count
// gives 0. A negative id gives 0 too, unlike in ExternalCall.
template <int N>
void ExternalCallN(KXValue* result, CInstance*, CInstance*, int argc, KXValue* args) {
    if (argc < 1 + N) {
        SetResultReal(result, 0);
        return;
    }
    DLL_Call(KXGI32(args, 0), N, args + 1, result);
}

void ExternalFree(KXValue*, CInstance*, CInstance*, int argc, KXValue* args) {
    if (argc < 1) return;
    if (const char* dll = KXGS(args, 0)) DLL_Free(dll);
}

}  // namespace

std::span<const BuiltinTableEntry> ExternalFunctions_Table() {
    // Static, so the returned span stays valid. The third column agrees with the argc checks
    // above: external_define2 has 2 + 2 + 1 = 5, external_define5 has 3. Keep both in step.
    static const BuiltinTableEntry table[] = {
        {"external_define", ExternalDefine, -1, 1}, {"external_call", ExternalCall, -1, 1},
        {"external_free", ExternalFree, 1, 1},      {"external_define0", ExternalDefineN<0>, 3, 1},
        {"external_call0", ExternalCallN<0>, 1, 1}, {"external_define1", ExternalDefineN<1>, 4, 1},
        {"external_call1", ExternalCallN<1>, 2, 1}, {"external_define2", ExternalDefineN<2>, 5, 1},
        {"external_call2", ExternalCallN<2>, 3, 1}, {"external_define3", ExternalDefineN<3>, 6, 1},
        {"external_call3", ExternalCallN<3>, 4, 1}, {"external_define4", ExternalDefineN<4>, 7, 1},
        {"external_call4", ExternalCallN<4>, 5, 1}, {"external_define5", ExternalDefineN<5>, 3, 1},
        {"external_call5", ExternalCallN<5>, 6, 1}, {"external_define6", ExternalDefineN<6>, 3, 1},
        {"external_call6", ExternalCallN<6>, 7, 1}, {"external_define7", ExternalDefineN<7>, 3, 1},
        {"external_call7", ExternalCallN<7>, 8, 1}, {"external_define8", ExternalDefineN<8>, 3, 1},
        {"external_call8", ExternalCallN<8>, 9, 1},
    };
    return table;
}
