// Random-number built-ins: how the generator's 32-bit outputs become reals
// and integers, and which ends of each range are reachable.
#include <cmath>

#include "platform/clock.h"
#include "vm/builtins/builtins_internal.h"
#include "platform/random.h"
#include "vm/builtins/random_core.h"

namespace {

int64_t DrawInt64(int64_t m) {
    const uint32_t low = Random_Next();
    const uint32_t high = Random_Next();
    return Random_DrawInt64(m, low, high);
}

}  // namespace

BUILTIN_FUNCTION(F_Random) {
    const double n = KXGR(args, 0);
    SetResultReal(result, Random_Real(1.0) * n);
}

BUILTIN_FUNCTION(F_RandomRange) {
    const double a = KXGR(args, 0);
    const double b = KXGR(args, 1);
    const double lo = b > a ? a : b;
    const double hi = b > a ? b : a;
    SetResultReal(result, lo + Random_Real(1.0) * (hi - lo));
}

BUILTIN_FUNCTION(F_IRandom) {
    const int64_t n = KXGI64(args, 0);
    // n + 1 (or n - 1) so that both 0 and n itself are reachable; the
    // extreme values saturate instead of overflowing.
    const int64_t m = n >= 0 ? (n == INT64_MAX ? n : n + 1) : (n == INT64_MIN ? n : n - 1);
    SetResultReal(result, static_cast<double>(DrawInt64(m)));
}

BUILTIN_FUNCTION(F_IRandomRange) {
    const int64_t a = KXGI64(args, 0);
    const int64_t b = KXGI64(args, 1);
    const int64_t lo = a < b ? a : b;
    const int64_t hi = a < b ? b : a;
    // hi - lo + 1 in unsigned arithmetic: a span wider than int64 wraps to a
    // negative count, which the draw treats by its magnitude.
    const int64_t span = static_cast<int64_t>(static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo) + 1u);
    const int64_t draw = DrawInt64(span);
    SetResultReal(result,
                  static_cast<double>(static_cast<int64_t>(static_cast<uint64_t>(lo) + static_cast<uint64_t>(draw))));
}

BUILTIN_FUNCTION(F_Choose) {
    if (argc <= 0) return;
    const uint32_t drawn = Random_Int(argc);
    int k = static_cast<int>(std::floor(static_cast<float>(drawn)));
    if (k > argc - 1) k = argc - 1;
    SetResultCopy(result, &args[k]);
}

BUILTIN_FUNCTION(F_RandomSetSeed) { Random_Seed(KXGU32(args, 0)); }

BUILTIN_FUNCTION(F_RandomGetSeed) { SetResultReal(result, static_cast<double>(Random_LastSeed())); }

BUILTIN_FUNCTION(F_Randomize) {
    const uint64_t t = static_cast<uint64_t>(Timing_Time()) + Timing_StartCount();
    SetResultReal(result, static_cast<double>(Random_Seed(Random_ClockSeed(t))));
}

BUILTIN_FUNCTION(F_RandomUseOldVersion) { Random_UseOldVersion(KXGI32(args, 0) >= 1); }
