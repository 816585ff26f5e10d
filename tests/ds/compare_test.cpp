// The value comparison every ds search, sort and key match uses.
#include <cmath>

#include "ds_test_util.h"

namespace {

struct CompareCase {
    const char* what;
    Val a, b;
    // The exact result wanted for a against b. A 1 does not prove an order: an object against
    // itself and NaN on either side give 1 as well.
    int expected;
};

// Both comparison functions run on each row with the precision 1e-08, so reals 1e-09 apart count
// as equal and reals 1e-05 apart do not.
TEST(DsCompare, KindPairsFollowTheComparisonTable) {
    // Supplies two distinct addresses. The pointer one past marker may be formed and compared, but
    // must not be read through.
    int marker = 0;
    const Val obj = Val::OfKind(VALUE_OBJECT);
    const Val arr = Val::Array({Val::Real(1)});
    // Several rows turn on number width. 16777217 is 2^24 + 1, which single precision rounds to
    // 16777216, so a real and an int32 meet as equal while two int32 values stay apart. 4294967296
    // is 2^32, whose low 32 bits are 0, so its text equals int32 0 but not int64 0.
    const CompareCase cases[] = {
        {"reals within the precision", Val::Real(1), Val::Real(1.000000001), 0},
        {"reals beyond the precision", Val::Real(1), Val::Real(1.00001), -1},
        {"bool and real", Val::Bool(true), Val::Real(1), 0},
        {"real and int32 in single precision", Val::Real(16777217), Val::I32(16777216), 0},
        {"int32 and real", Val::I32(2), Val::Real(3), -1},
        {"real truncated against int64", Val::Real(5.9), Val::I64(5), 0},
        {"int64 against truncated real", Val::I64(-5), Val::Real(-5.9), 0},
        {"int32 extremes as 64-bit", Val::I32(2147483647), Val::I32(-1), 1},
        {"int32 and int64", Val::I32(-1), Val::I64(4294967295LL), -1},
        {"int32 and bool", Val::I32(1), Val::Bool(true), 0},
        {"non-numeric text equals the real 0", Val::Str("abc"), Val::Real(0), 0},
        {"real and its digit text", Val::Real(5), Val::Str("5"), 0},
        {"texts byte by byte", Val::Str("abc"), Val::Str("abd"), -1},
        {"a text that begins the other is smaller", Val::Str("ab"), Val::Str("abc"), -1},
        {"texts are case-sensitive", Val::Str("B"), Val::Str("a"), -1},
        {"int32 and a text cut to 32 bits", Val::I32(0), Val::Str("4294967296"), 0},
        {"int64 and the same text", Val::I64(0), Val::Str("4294967296"), -1},
        {"bool and a bool text", Val::Bool(true), Val::Str("TRUE"), 0},
        {"object never equals itself", obj, obj, 1},
        {"real and undefined", Val::Real(3), Val::Undef(), -1},
        {"undefined and real", Val::Undef(), Val::Real(3), 1},
        {"undefined and undefined", Val::Undef(), Val::Undef(), 0},
        {"undefined never equals a text", Val::Undef(), Val::Str(""), 1},
        {"the same array record", arr, arr, 0},
        {"different array records", arr, Val::Array({Val::Real(1)}), 1},
        {"equal pointers", Val::Ptr(&marker), Val::Ptr(&marker), 0},
        {"pointers order against their addresses", Val::Ptr(&marker), Val::Ptr(&marker + 1), 1},
        {"NaN against a real compares above", Val::Real(std::nan("")), Val::Real(1), 1},
        {"a real against NaN compares above", Val::Real(1), Val::Real(std::nan("")), 1},
        {"bools within the precision", Val::Bool(true), Val::Bool(true), 0},
        {"int32 pair below", Val::I32(-7), Val::I32(3), -1},
        {"int32 pair equal", Val::I32(42), Val::I32(42), 0},
        {"int32 pair above, beyond single precision", Val::I32(16777217), Val::I32(16777216), 1},
    };
    // The in-line form the queues' scans use answers every pair alike.
    for (const CompareCase& c : cases) {
        EXPECT_EQ(DS_CompareValues(c.a.v(), c.b.v(), 1e-08), c.expected) << c.what;
        EXPECT_EQ(DS_CompareValuesInLine(c.a.v(), c.b.v(), 1e-08), c.expected) << c.what << " (in line)";
    }
}

TEST(DsCompare, AStringWithoutTextEqualsOnlyEmptyTexts) {
    Val none = Val::OfKind(VALUE_STRING);  // a string value without its record
    EXPECT_EQ(DS_CompareValues(none.v(), Val::Str("").v(), 1e-08), 0);
    EXPECT_EQ(DS_CompareValues(none.v(), none.v(), 1e-08), 0);
    // Swapping the operands gives 1 both times, so a string without a record is unequal to a
    // non-empty text but has no order against it.
    EXPECT_EQ(DS_CompareValues(none.v(), Val::Str("x").v(), 1e-08), 1);
    EXPECT_EQ(DS_CompareValues(Val::Str("x").v(), none.v(), 1e-08), 1);
}

TEST(DsCompare, PrecisionIsStoredAsItsAbsoluteValue) {
    DS_SetPrecision(-0.5);
    EXPECT_EQ(DS_GetPrecision(), 0.5);
    // No fixture resets the precision here, so the test puts the default back itself; otherwise
    // 0.5 would stay in force for later tests.
    DS_SetPrecision(1e-08);
}

// Numeric keys of different kinds that compare equal need one hash, or a lookup by hash would miss
// them.
TEST(DsCompare, HashesOfKeysThatMustMatchAgree) {
    EXPECT_EQ(DS_HashValue(Val::Real(5).v()), DS_HashValue(Val::I32(5).v()));
    EXPECT_EQ(DS_HashValue(Val::Real(5).v()), DS_HashValue(Val::I64(5).v()));
    EXPECT_EQ(DS_HashValue(Val::Real(1).v()), DS_HashValue(Val::Bool(true).v()));
    // The text "5" compares equal to the real 5 yet must hash apart, so a comparison result of 0
    // does not imply equal hashes.
    EXPECT_NE(DS_HashValue(Val::Real(5).v()), DS_HashValue(Val::Str("5").v()));
    // 0 and -0.0 are equal as C++ doubles, but their hashes are expected to differ.
    EXPECT_NE(DS_HashValue(Val::Real(0).v()), DS_HashValue(Val::Real(-0.0).v()));
    EXPECT_EQ(DS_HashValue(Val::Undef().v()), 0u);
    EXPECT_EQ(DS_HashValue(Val::OfKind(VALUE_STRING).v()), DS_HashValue(Val::Str("").v()));
}

}  // namespace
