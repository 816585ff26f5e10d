// The dravik-asm program: outputs, exit codes and what a failure leaves.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct AsmRun {
    int status;
    std::string err;
};

AsmRun RunAsm(const std::string& args) {
    // Per test: CTest runs the tests of this file side by side.
    const std::string errFile = testing::TempDir() + "/asm_stderr_" + std::to_string(getpid()) + "_" +
                                testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    const std::string cmd = std::string("'") + DRAVIK_ASM_PATH + "' " + args + " 2>'" + errFile + "'";
    const int raw = std::system(cmd.c_str());
    std::ifstream in(errFile);
    std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, err};
}

class AsmCommandLine : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(DRAVIK_ASM_PATH)) << DRAVIK_ASM_PATH << " is not built";
        dir_ = testing::TempDir() + "/asm_cli_" + std::to_string(getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir_ + "/" + name) << text; }
    std::string dir_;
};

TEST_F(AsmCommandLine, WritesTheDataFileAndDebugSymbols) {
    write("game.asm", ".script s\n    exit.i\n");
    const AsmRun r = RunAsm("'" + dir_ + "/game.asm' -o '" + dir_ + "/data.win' -g");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir_ + "/data.win"));
    EXPECT_TRUE(fs::exists(dir_ + "/data.kxdebug"));
    EXPECT_FALSE(fs::exists(dir_ + "/data.win.tmp"));
}

TEST_F(AsmCommandLine, BadSourceLeavesThePreviousFileAlone) {
    write("data.win", "previous");
    write("bad.asm", ".script s\n    exit.i\n    frob\n");
    const AsmRun r = RunAsm("'" + dir_ + "/bad.asm' -o '" + dir_ + "/data.win'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, dir_ + "/bad.asm:3: unknown instruction 'frob'\n");
    std::ifstream in(dir_ + "/data.win");
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "previous");
}

TEST_F(AsmCommandLine, UsageErrors) {
    EXPECT_EQ(RunAsm("").status, 2);
    EXPECT_EQ(RunAsm("'" + dir_ + "/x.asm'").status, 2) << "no -o";
    EXPECT_EQ(RunAsm("a.asm -o b.win --frob").status, 2);
    const AsmRun missing = RunAsm("'" + dir_ + "/none.asm' -o '" + dir_ + "/d.win'");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.asm:0: cannot read the source file"), std::string::npos);
    const AsmRun unwritable = RunAsm("'" + dir_ + "/none.asm' -o /nonexistent/dir/d.win");
    EXPECT_EQ(unwritable.status, 1);
}

}  // namespace
