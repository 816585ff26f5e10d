// Test support for the language built-ins: value makers, calls of
// registered handlers by name, and an error trap that records reports
// instead of ending the process.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "values/getters.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/builtins/math_functions.h"
#include "vm/builtins/misc_functions.h"
#include "vm/errors.h"

namespace builtins_test {

inline KXValue Real(double d) {
    KXValue v{};
    KXValue_SetReal(&v, d);
    return v;
}

inline KXValue Str(const char* text) {
    KXValue v{};
    KXValue_SetUndefined(&v);
    KXValue_MakeString(&v, text);
    return v;
}

inline KXValue Int64(int64_t n) {
    KXValue v{};
    v.v64 = n;
    v.flags = 0;
    v.kind = VALUE_INT64;
    return v;
}

inline KXValue Undefined() {
    KXValue v{};
    KXValue_SetUndefined(&v);
    return v;
}

inline std::string Text(const KXValue& v) {
    const char* text = KXValue_GetString(&v);
    return text != nullptr ? text : "";
}

// Reports seen while a Trap is alive: fatal ones do not end the process.
struct ErrorTrap {
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }

    ErrorTrap() {
        Lines().clear();
        Error_State() = ErrorState{};
        g_ArrayError = ArrayErrorRecord{};
        Error_State().headless = true;
        Error_State().showErrors = false;
        Error_Hooks().writeOutput = [](const char* line) { Lines().emplace_back(line); };
        Error_Hooks().exitProcess = [](int) { Error_State().aborting = false; };
    }
    ~ErrorTrap() { Error_Hooks() = ErrorHooks{}; }

    // True when some report contained the text.
    bool Saw(const std::string& text) const {
        for (const std::string& line : Lines()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    size_t Count() const { return Lines().size(); }
};

// A registry holding the math and miscellaneous families, made once.
inline void EnsureFamiliesRegistered() {
    if (BuiltinFunction_Find("is_bool") < 0) {
        InitMathFunctions();
        InitMiscFunctions();
    }
}

// Calls a registered built-in by name; the caller releases the result.
inline KXValue Call(const char* name, std::vector<KXValue> args = {}, CInstance* self = nullptr) {
    EnsureFamiliesRegistered();
    const int32_t id = BuiltinFunction_Find(name);
    EXPECT_GE(id, 0) << name;
    KXValue result = Real(0);
    if (id < 0) return result;
    const BuiltinFunction* record = BuiltinFunction_Get(id);
    g_pCurrentBuiltinName = record->name;
    record->handler(&result, self, nullptr, static_cast<int>(args.size()), args.data());
    g_pCurrentBuiltinName = nullptr;
    for (KXValue& v : args) KXValue_Free(&v);
    return result;
}

inline double CallReal(const char* name, std::vector<KXValue> args = {}, CInstance* self = nullptr) {
    KXValue result = Call(name, std::move(args), self);
    EXPECT_EQ(KXValue_Kind(&result), VALUE_REAL) << name;
    const double d = result.val;
    KXValue_Free(&result);
    return d;
}

inline std::string CallText(const char* name, std::vector<KXValue> args = {}) {
    KXValue result = Call(name, std::move(args));
    EXPECT_EQ(KXValue_Kind(&result), VALUE_STRING) << name;
    const std::string text = Text(result);
    KXValue_Free(&result);
    return text;
}

}  // namespace builtins_test
