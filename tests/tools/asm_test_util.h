#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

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

// Removes the scratch paths a test was given once that test ends, so runs
// leave nothing behind in the shared temp folder.
class ScratchCleaner : public testing::EmptyTestEventListener {
  public:
    void OnTestEnd(const testing::TestInfo&) override {
        std::error_code ignored;
        for (const std::string& path : paths) std::filesystem::remove_all(path, ignored);
        paths.clear();
    }
    std::vector<std::string> paths;
};

inline ScratchCleaner& Cleaner() {
    // gtest owns (and deletes) an appended listener.
    static ScratchCleaner* cleaner = [] {
        auto* c = new ScratchCleaner;
        testing::UnitTest::GetInstance()->listeners().Append(c);
        return c;
    }();
    return *cleaner;
}

// A scratch path of the running test under the test temp folder, unique per
// process and test: CTest runs tests side by side, and two build trees may
// test at once.
inline std::string TempPath(const std::string& name) {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string path =
        testing::TempDir() + "/asm_" + std::to_string(getpid()) + "_" + (info ? info->name() : "setup") + "_" + name;
    Cleaner().paths.push_back(path);
    return path;
}

}  // namespace asmtest
