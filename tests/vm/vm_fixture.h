// Shared set-up of the interpreter tests: scripts and strings served to the
// VM, errors captured instead of ending the process.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "values/value.h"
#include "vm/builtin_registry.h"
#include "vm/errors.h"
#include "vm/vm_hosts.h"
#include "vm/vm.h"
#include "vm_builder.h"

namespace vmtest {

struct TestWorld {
    std::vector<std::unique_ptr<CCode>> scripts;
    std::vector<std::string> strings;
    std::vector<std::string> errors;  // full texts shown
    std::vector<int> exitCodes;
    std::string output;
};
TestWorld& World();

class VMTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Adds a script; returns its function id (100000 + index).
    int AddScript(const CodeBuilder& b, const char* name, uint32_t locals = 4, uint32_t args = 0);
    uint32_t AddString(const std::string& s);
    // Runs code and returns its result (unset when it leaves nothing).
    KXValue Run(const CodeBuilder& b, std::vector<KXValue> args = {}, uint32_t locals = 4,
                const char* name = "test_code");
    // Runs a code object the test keeps (with self and other set to self).
    KXValue RunCode(CCode* code, std::vector<KXValue> args = {}, CInstance* self = nullptr);
    // The first line of the last report's message, or "" when none.
    std::string LastMessage() const;
    bool HasError() const { return !World().errors.empty(); }
    void ClearErrors();
};

// An interpreter test that reads the built-in variables: their table filled
// as the engine fills it.
class BuiltinVariablesVMTest : public VMTest {
  protected:
    void SetUp() override;
    static int32_t Id(const char* name);
};

KXValue Real(double d);
KXValue Int32Value(int32_t v);
KXValue Int64Value(int64_t v);
KXValue StringValue(const char* text);
std::string TextOf(const KXValue& v);

}  // namespace vmtest
