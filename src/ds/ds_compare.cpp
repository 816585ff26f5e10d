/*
 * Orders two values of any kinds as -1, 0 or 1, and hashes map keys. The comparison takes the
 * first branch that fits the pair of kinds: numbers are brought to a common form, text that meets
 * a number is parsed, and arrays and pointers compare by identity. The hash chooses its bytes by
 * kind too. The comparison gets its precision as an argument; the setter here only stores the
 * shared one in the run record.
 */
#include "ds/ds_compare.h"
#include "platform/float_int.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "ds/value_ops.h"
#include "platform/checksums.h"

namespace {

// NaN is not below 0, so it gives 1.
int SignOf(double d) { return d < 0 ? -1 : 1; }

int Cmp64(int64_t a, int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

int64_t TruncI64(double d) { return FloatToInt64(d); }
int32_t TruncI32(double d) { return FloatToInt32(d); }

// The bound is inclusive: with precision 0.5 a difference of -0.5 gives 0 and one of -0.75 gives
// -1.
int CompareWithin(double d, double precision) { return std::fabs(d) <= precision ? 0 : SignOf(d); }
int CompareExact(double d) { return d == 0 ? 0 : SignOf(d); }

// A bool is read through RealOf just as a real is, which lets the two kinds share branches.
bool IsRealOrBool(uint32_t k) { return k == dsv::kReal || k == dsv::kBool; }
bool IsInt(uint32_t k) { return k == dsv::kInt32 || k == dsv::kInt64; }

// Byte-wise comparison including the terminator; a string without text equals
// another without text and the empty string, and is greater than any other.
int CompareTexts(const char* a, const char* b) {
    if (!a || !b) {
        const char* other = a ? a : b;
        return (other && *other) ? 1 : 0;
    }
    int c = std::strcmp(a, b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

const char* TextOrEmpty(const KXValue& v) {
    const char* t = dsv::TextOf(v);
    return t ? t : "";
}

}  // namespace

// Kept non-negative: no absolute difference lies within a negative precision, so even equal reals
// would compare as different.
void DS_SetPrecision(double precision) { DS_Run().precision = std::fabs(precision); }

int DS_CompareValues(const KXValue& a, const KXValue& b, double precision, bool report_errors) {
    (void)report_errors;  // text conversions here never report (as every caller asks)
    const uint32_t ka = dsv::KindOf(a);
    const uint32_t kb = dsv::KindOf(b);
    using namespace dsv;

    if (IsRealOrBool(ka) && IsRealOrBool(kb)) return CompareWithin(RealOf(a) - RealOf(b), precision);
    // Both sides are narrowed to float first, so the int32 16777217 becomes 16777216 and equals
    // the real 16777216 even at precision 0.
    if ((ka == kReal && kb == kInt32) || (ka == kInt32 && kb == kReal)) {
        float fa = ka == kReal ? static_cast<float>(RealOf(a)) : static_cast<float>(Int32Of(a));
        float fb = kb == kReal ? static_cast<float>(RealOf(b)) : static_cast<float>(Int32Of(b));
        float d = fa - fb;
        return std::fabs(d) <= precision ? 0 : (d < 0 ? -1 : 1);
    }
    // Against an int64 the real is converted to an integer first, and precision plays no part.
    if (IsRealOrBool(ka) && kb == kInt64) return Cmp64(TruncI64(RealOf(a)), Int64Of(b));
    if (ka == kInt64 && IsRealOrBool(kb)) return Cmp64(Int64Of(a), TruncI64(RealOf(b)));
    if (IsInt(ka) && IsInt(kb)) {
        int64_t x = ka == kInt32 ? Int32Of(a) : Int64Of(a);
        int64_t y = kb == kInt32 ? Int32Of(b) : Int64Of(b);
        return Cmp64(x, y);
    }
    if (ka == kInt32 && kb == kBool) return Cmp64(Int32Of(a), TruncI32(RealOf(b)));
    if (ka == kBool && kb == kInt32) return Cmp64(TruncI32(RealOf(a)), Int32Of(b));

    // Parsed text must match the real exactly; precision is not applied.
    if (ka == kReal && kb == kString) return CompareExact(RealOf(a) - TextToReal(TextOrEmpty(b)));
    if (ka == kString && kb == kReal) return CompareExact(TextToReal(TextOrEmpty(a)) - RealOf(b));
    // Only the low 32 bits of the parsed number count: 4294967297 compares as 1.
    if (ka == kInt32 && kb == kString)
        return Cmp64(Int32Of(a), static_cast<int32_t>(static_cast<uint32_t>(TextToInt64(TextOrEmpty(b)))));
    if (ka == kInt64 && kb == kString) return Cmp64(Int64Of(a), TextToInt64(TextOrEmpty(b)));
    if (ka == kString && kb == kInt32)
        return Cmp64(static_cast<int32_t>(static_cast<uint32_t>(TextToInt64(TextOrEmpty(a)))), Int32Of(b));
    if (ka == kString && kb == kInt64) return Cmp64(TextToInt64(TextOrEmpty(a)), Int64Of(b));
    if (ka == kBool && kb == kString) return Cmp64(TruncI32(RealOf(a)), TextToBool(TextOrEmpty(b)) ? 1 : 0);
    if (ka == kString && kb == kBool) return Cmp64(TextToBool(TextOrEmpty(a)) ? 1 : 0, TruncI32(RealOf(b)));
    if (ka == kString && kb == kString) return CompareTexts(TextOf(a), TextOf(b));

    // Equal contents are not enough: separate records give 1, whichever side each array is on.
    if (ka == kArray && kb == kArray) {
        const void* ra = ArrayRecord(a);
        return (ra && ra == ArrayRecord(b)) ? 0 : 1;
    }
    if (ka == kPtr && kb == kPtr) {
        // Pointers order the reverse of their addresses.
        auto pa = reinterpret_cast<uintptr_t>(PtrOf(a));
        auto pb = reinterpret_cast<uintptr_t>(PtrOf(b));
        return pa == pb ? 0 : (pa < pb ? 1 : -1);
    }
    if (ka == kUndefined && kb == kUndefined) return 0;
    // A pair with no rule above, two nulls included, is never equal: a real on the left gives -1,
    // anything else 1.
    return ka == kReal ? -1 : 1;
}

uint32_t DS_HashValue(const KXValue& key) {
    using namespace dsv;
    auto crc_of = [](const void* p, size_t n) { return Crc32OfBuffer(p, static_cast<int64_t>(n)); };
    switch (KindOf(key)) {
        case kUnset:
        case kUndefined:
            return 0;
        case kString:
            // A key's record keeps its CRC: a key looked up again is not
            // walked again.
            return key.pRefString ? key.pRefString->Hash() : Crc32OfStringSafe(nullptr);
        case kReal:
            return Crc32OfEightBytes(static_cast<uint64_t>(key.v64));
        case kInt32:
        case kInt64:
        case kBool:
        case kNull:
        // These kinds hash through their value as a double, so an int32 5 and an int64 5 get the
        // same hash.
        case kIterator: {
            double d = ToReal(key);
            return crc_of(&d, sizeof d);
        }
        default: {
            uint64_t bits = PayloadBits(key);
            return crc_of(&bits, sizeof bits);
        }
    }
}
