// The dravik-asm program: outputs, exit codes and what a failure leaves.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The exit code, or -1 if the command did not exit normally, with the text it wrote to standard
// error.
struct AsmRun {
    int status;
    std::string err;
};

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so callers
// compare with expected text.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The arguments go to the shell as they are, so callers put quotes around their paths. The process
// id and the test's name in the error file's name keep parallel runs apart.
AsmRun RunAsm(const std::string& args) {
    // Per test: CTest runs the tests of this file side by side.
    const std::string errFile = testing::TempDir() + "/asm_stderr_" + std::to_string(getpid()) + "_" +
                                testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    const std::string cmd = std::string("'") + DRAVIK_ASM_PATH + "' " + args + " 2>'" + errFile + "'";
    const int raw = std::system(cmd.c_str());
    // The members of a braced list are initialised from left to right, and the error text is read
    // here, before the file is removed.
    AsmRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadText(errFile)};
    std::error_code ignored;
    // A failed removal is ignored, since it says nothing about the program under test.
    fs::remove(errFile, ignored);
    return run;
}

// Gives each test an empty directory of its own, removed afterwards.
class AsmCommandLine : public testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here skips the body of the test, so a missing program is reported once
        // and not as a string of wrong exit codes.
        ASSERT_TRUE(fs::exists(DRAVIK_ASM_PATH)) << DRAVIK_ASM_PATH << " is not built";
        dir_ = testing::TempDir() + "/asm_cli_" + std::to_string(getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an earlier run with the same process id may have left.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before the assembler starts. It creates no directories.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir_ + "/" + name) << text; }
    std::string dir_;
};

TEST_F(AsmCommandLine, WritesTheDataFileAndDebugSymbols) {
    write("game.asm", ".script s\n    exit.i\n");
    const AsmRun r = RunAsm("'" + dir_ + "/game.asm' -o '" + dir_ + "/data.win' -g");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir_ + "/data.win"));
    EXPECT_TRUE(fs::exists(dir_ + "/data.kxdebug"));
    // The temporary name next to the output must be gone after a success.
    EXPECT_FALSE(fs::exists(dir_ + "/data.win.tmp"));
}

TEST_F(AsmCommandLine, BadSourceLeavesThePreviousFileAlone) {
    write("data.win", "previous");
    write("bad.asm", ".script s\n    exit.i\n    frob\n");
    const AsmRun r = RunAsm("'" + dir_ + "/bad.asm' -o '" + dir_ + "/data.win'");
    EXPECT_EQ(r.status, 1);
    // The whole error output is compared: one line, with the path as given on the command line,
    // and nothing printed besides.
    EXPECT_EQ(r.err, dir_ + "/bad.asm:3: unknown instruction 'frob'\n");
    EXPECT_EQ(ReadText(dir_ + "/data.win"), "previous");
}

// An included file's lines stand where its .include was: it is found beside
// the file that names it, an error names the included file's own line, and
// the dependency file lists every file read.
TEST_F(AsmCommandLine, IncludedFilesReadInPlace) {
    fs::create_directories(dir_ + "/lib");
    // The name has no lib/ in front although the main source lies one level up, so it is found
    // only if the search starts beside print.inc.
    write("lib/print.inc", ".include \"body.inc\"\n");
    write("lib/body.inc", ".script helper\n    exit.i\n");
    write("game.asm", ".include \"lib/print.inc\"\n.script main\n    call.i helper 0\n    popz.v\n    exit.i\n");
    const AsmRun ok = RunAsm("'" + dir_ + "/game.asm' -o '" + dir_ + "/data.win' -g -M '" + dir_ + "/data.d'");
    ASSERT_EQ(ok.status, 0) << ok.err;
    const std::string rule = ReadText(dir_ + "/data.d");
    // rfind with position 0 tests for a prefix: the rule must begin with the output, a colon and
    // the main source.
    EXPECT_EQ(rule.rfind(dir_ + "/data.win: " + dir_ + "/game.asm", 0), 0u) << rule;
    EXPECT_NE(rule.find(dir_ + "/lib/print.inc"), std::string::npos) << rule;
    EXPECT_NE(rule.find(dir_ + "/lib/body.inc"), std::string::npos) << rule;

    struct Case {
        const char* included;
        const char* error;
    } cases[] = {
        {".script x\n    frob\n", "/lib/print.inc:2: unknown instruction 'frob'"},
        {".include \"print.inc\"\n", "/lib/print.inc:1: 'print.inc' includes itself"},
        {".include \"none.inc\"\n", "/lib/print.inc:1: cannot read included file"},
        {".include none.inc\n", "/lib/print.inc:1: .include needs one file name in quotes"},
    };
    // Each round replaces only print.inc. The errors must name that file and its own line numbers,
    // although game.asm is what the command line gives.
    for (const Case& c : cases) {
        write("lib/print.inc", c.included);
        const AsmRun bad = RunAsm("'" + dir_ + "/game.asm' -o '" + dir_ + "/bad.win'");
        EXPECT_EQ(bad.status, 1) << c.included;
        EXPECT_NE(bad.err.find(c.error), std::string::npos) << c.included << " gave " << bad.err;
    }
}

TEST_F(AsmCommandLine, UsageErrors) {
    // Status 2 is for a command line that cannot be used, status 1 for a run that started and
    // failed.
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
