/*
 * Gives the ds tests an owning wrapper for KXValue, a direct way to call built-in handlers,
 * capture of runtime errors and a fixture that resets the ds state. A test builds arguments with
 * Val's factories, hands them to Call and checks the returned Val with IsReal or IsStr. Captured
 * errors go into one static list, so constructing a second ErrorCapture clears what the first has
 * collected.
 */
#pragma once
// Values, handler calls and error capture for the ds tests.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "ds/builtins_common.h"
#include "ds/ds_builtins.h"
#include "ds/ds_compare.h"
#include "ds/ds_helpers.h"
#include "ds/ds_tables.h"
#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/errors.h"

// A value the test owns (released at the end of its scope).
class Val {
  public:
    Val() { KXValue_SetReal(&v_, 0); }
    Val(const KXValue& v) {  // NOLINT: a reference copy
        KXValue_SetReal(&v_, 0);
        KXValue_CopyInto(&v_, &v);
    }
    Val(const Val& o) : Val(o.v_) {}
    Val& operator=(const Val& o) {
        // Self-assignment has to be skipped, since the release would drop the very value that is
        // copied next.
        if (this != &o) {
            KXValue_Release(&v_);
            KXValue_CopyInto(&v_, &o.v_);
        }
        return *this;
    }
    ~Val() { KXValue_Release(&v_); }

    static Val Real(double d) {
        Val r;
        KXValue_SetReal(&r.v_, d);
        return r;
    }
    static Val Str(const char* s) {
        Val r;
        KXValue_SetString(&r.v_, s);
        return r;
    }
    static Val I32(int32_t i) {
        Val r;
        r.v_.v64 = 0;
        r.v_.v32 = i;
        r.v_.kind = VALUE_INT32;
        return r;
    }
    static Val I64(int64_t i) {
        Val r;
        r.v_.v64 = i;
        r.v_.kind = VALUE_INT64;
        return r;
    }
    static Val Bool(bool b) {
        Val r;
        r.v_.val = b ? 1 : 0;
        r.v_.kind = VALUE_BOOL;
        return r;
    }
    static Val Undef() {
        Val r;
        KXValue_SetUndefined(&r.v_);
        return r;
    }
    static Val Ptr(void* p) {
        Val r;
        r.v_.v64 = 0;
        r.v_.ptr = p;
        r.v_.kind = VALUE_PTR;
        return r;
    }
    // A value of a kind that holds a pointer the ds code never follows.
    static Val OfKind(uint32_t kind) {
        Val r;
        // The zero payload means that VALUE_STRING gives a string with no text record behind it.
        r.v_.v64 = 0;
        r.v_.kind = kind;
        return r;
    }
    // A one-row array of the given values.
    static Val Array(std::initializer_list<Val> items) {
        Val r;
        int i = 0;
        // Writing to index 0, 1, 2 and so on turns r from a real into an array in the order of the
        // list.
        for (const Val& it : items) KXValue_Assign(&r.v_, &it.v_, i++);
        return r;
    }

    KXValue& v() { return v_; }
    const KXValue& v() const { return v_; }
    // Drops the bits outside KIND_MASK; kindWord() keeps them, so IsReal also fails on a real that
    // carries extra bits.
    uint32_t kind() const { return v_.kind & KIND_MASK; }
    uint32_t kindWord() const { return v_.kind; }
    // Reads val without any conversion, so it is meaningful for kinds that store their number
    // there, such as Real and Bool, but not for I32 or I64.
    double real() const { return v_.val; }
    std::string str() const {
        const char* t = KXValue_GetString(&v_);
        return t ? t : "<null>";
    }
    bool isUndefined() const { return v_.kind == VALUE_UNDEFINED; }

  private:
    KXValue v_{};
};

inline ::testing::AssertionResult IsReal(const Val& v, double d) {
    // The number must match exactly, with no precision applied; an expected NaN would never match.
    if (v.kindWord() == VALUE_REAL && v.real() == d) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "kind word " << v.kindWord() << " value " << v.real() << ", expected real "
                                         << d;
}
inline ::testing::AssertionResult IsStr(const Val& v, const char* s) {
    if (v.kind() == VALUE_STRING && v.str() == s) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "kind " << v.kind() << " text " << v.str() << ", expected string " << s;
}

// Calls a built-in handler with the interpreter's preset result (real 0).
inline Val Call(BuiltinHandler h, std::vector<Val> args) {
    Val result;
    std::vector<KXValue> raw;
    // These are plain struct copies that take no ownership. args holds the values until the
    // handler returns and releases them once; releasing raw as well would release them twice.
    for (Val& a : args) raw.push_back(a.v());
    // The second and third arguments are null, so this suits handlers that can do without them.
    h(&result.v(), nullptr, nullptr, static_cast<int>(raw.size()), raw.data());
    return result;
}

// Collects the runtime errors reported while it lives (fatal ones do not end
// the process).
class ErrorCapture {
  public:
    ErrorCapture() {
        lines().clear();
        // The hooks must be saved before the lines below replace them, because the destructor puts
        // this copy back.
        saved_ = Error_Hooks();
        Error_Hooks().showDialog = nullptr;
        // The lambda captures nothing and so cannot reach a member, which is why the lines live in
        // a static list.
        Error_Hooks().writeOutput = [](const char* line) { lines().push_back(line); };
        Error_Hooks().exitProcess = [](int) {};
        Error_Hooks().gameEnd = [] {};
        Error_Hooks().postQuit = [] {};
        // Cleared here and in the destructor, so a flag left set by one test does not carry into
        // the next.
        Error_State().aborting = false;
    }
    ~ErrorCapture() {
        Error_Hooks() = saved_;
        Error_State().aborting = false;
    }
    static std::vector<std::string>& lines() {
        static std::vector<std::string> l;
        return l;
    }
    std::string all() const {
        // Joining the lines lets saw() find a text that was written in several pieces.
        std::string s;
        for (auto& l : lines()) s += l;
        return s;
    }
    bool saw(const char* text) const { return all().find(text) != std::string::npos; }
    bool empty() const { return lines().empty(); }

  private:
    ErrorHooks saved_;
};

inline constexpr char kNoSuch[] = "Data structure with index does not exist.";

// Every test starts and ends with no structures and the default precision.
class DsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DS_FreeAll();
        DS_SetPrecision(1e-08);
    }
    void TearDown() override {
        DS_FreeAll();
        DS_SetPrecision(1e-08);
        // A test may switch the accessors with false, so the setting is put back even if that test
        // ends early.
        DS_ReplaceGridAccessors(true);
    }
    ErrorCapture errors;
};

// Console output of a block.
template <class Fn>
std::string StdoutOf(Fn&& fn) {
    ::testing::internal::CaptureStdout();
    // GoogleTest allows one stdout capture at a time, so fn must not start another.
    fn();
    return ::testing::internal::GetCapturedStdout();
}
