#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "assembler.h"
#include "data_file_view.h"

namespace asmtest {

inline DataFileView Assemble(const std::string& source) {
    return DataFileView(dasm::AssembleSource(source, "test.asm").data);
}

// The error text of a source the assembler must refuse; "" when accepted.
inline std::string AssembleError(const std::string& source) {
    try {
        dasm::AssembleSource(source, "bad.asm");
    } catch (const dasm::AsmError& e) {
        return e.what();
    }
    return "";
}

// A scratch path of the running test under the test temp folder, unique per
// process and test: CTest runs tests side by side, and two build trees may
// test at once.
inline std::string TempPath(const std::string& name) {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    return testing::TempDir() + "/asm_" + std::to_string(getpid()) + "_" + (info ? info->name() : "setup") + "_" + name;
}

}  // namespace asmtest
