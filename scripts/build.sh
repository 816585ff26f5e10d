#!/usr/bin/env bash
# build.sh KIND [CMAKE OPTIONS...]: configures and builds one build tree.
#   play  -> build/       optimised; only the engine, the assembler and the demo
#   test  -> build-test/  Debug with AddressSanitizer and UndefinedBehaviorSanitizer
#   rel   -> build-rel/   optimised (RelWithDebInfo), with tests and benchmarks
#   fuzz  -> build-fuzz/  clang, with the libFuzzer targets
#   tsan  -> build-tsan/  ThreadSanitizer (-O1, line tables only), with tests,
#                         compiled in batches (DRAVIK_UNITY); builds only the
#                         threaded tests and what they run
#                         (dravik_threaded_tests) unless DRAVIK_TARGETS says
# Extra arguments go to cmake's configure step (e.g. -DDRAVIK_WERROR=ON).
# DRAVIK_JOBS sets the parallel build jobs (default: every core);
# DRAVIK_TARGETS (space-separated) builds only those targets.
# DRAVIK_CHECK_LAYERS, DRAVIK_TEST_WHOLE_ARCHIVE and DRAVIK_UNITY (ON or OFF)
# set the options of the same names. DRAVIK_UNITY (batched compilation,
# cmake/Unity.cmake) is off by default but for tsan: a batch is compiled again
# whole when one of its files changes, which slows the rebuilds of a tree one
# works in; CI, which builds each tree once, turns it on.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-play}
shift || true
layers=(-DDRAVIK_CHECK_LAYERS="${DRAVIK_CHECK_LAYERS:-ON}"
        -DDRAVIK_TEST_WHOLE_ARCHIVE="${DRAVIK_TEST_WHOLE_ARCHIVE:-ON}")
unity=${DRAVIK_UNITY:-OFF}
targets=()
env=()
case "$kind" in
  play)
    dir="$root/build"
    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRAVIK_SANITIZE=OFF -DDRAVIK_TESTS=OFF -DDRAVIK_BENCH=OFF
           -DDRAVIK_FUZZ=OFF)
    targets=(--target dravik dravik-asm demo_game) ;;
  test)
    dir="$root/build-test"
    flags=(-DCMAKE_BUILD_TYPE=Debug -DDRAVIK_SANITIZE=ON -DDRAVIK_TESTS=ON -DDRAVIK_BENCH=OFF -DDRAVIK_FUZZ=OFF) ;;
  rel)
    dir="$root/build-rel"
    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRAVIK_SANITIZE=OFF -DDRAVIK_TESTS=ON -DDRAVIK_BENCH=ON
           -DDRAVIK_FUZZ=OFF) ;;
  fuzz)
    dir="$root/build-fuzz"
    env=(CC=clang CXX=clang++)
    # -O1 and line tables, as the ThreadSanitizer tree: the fuzzers run
    # about as fast, a crash's stack still has its lines, and the tree,
    # compiled file by file, builds in less of the compiler's time.
    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
           "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DDRAVIK_FUZZ=ON -DDRAVIK_TESTS=OFF -DDRAVIK_BENCH=OFF) ;;
  tsan)
    dir="$root/build-tsan"
    # -O1 keeps the instrumented code fast enough to run; line tables are
    # all the race reports need. The tree is only built to be tested, so it
    # is compiled in batches: about a third of the compiler's time.
    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
           "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DDRAVIK_TSAN=ON -DDRAVIK_SANITIZE=OFF
           -DDRAVIK_TESTS=ON -DDRAVIK_BENCH=OFF -DDRAVIK_FUZZ=OFF)
    unity=${DRAVIK_UNITY:-ON}
    targets=(--target dravik_threaded_tests) ;;
  *) echo "build.sh: unknown kind '$kind' (play, test, rel, fuzz or tsan)" >&2; exit 2 ;;
esac
[ -n "${DRAVIK_TARGETS:-}" ] && read -r -a targets <<< "--target $DRAVIK_TARGETS"
jobs=${DRAVIK_JOBS:-$(nproc 2>/dev/null || echo 2)}
env "${env[@]}" cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" "${layers[@]}" -DDRAVIK_UNITY="$unity" "$@"
cmake --build "$dir" -j "$jobs" "${targets[@]}"
