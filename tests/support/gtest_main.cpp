// The unit-test programs' entry. CTest runs one suite per process
// (cmake/TestSuites.cmake), so a skipped case cannot be a test of its own
// that CTest shows as skipped: a run in which cases were skipped and none
// failed ends with 77, which CTest reports as a skipped test; a failure
// beside a skip still ends with 1.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (RUN_ALL_TESTS() != 0) return 1;
    return testing::UnitTest::GetInstance()->skipped_test_count() > 0 ? 77 : 0;
}
