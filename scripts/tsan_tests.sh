#!/usr/bin/env bash
# tsan_tests.sh [CTEST ARGS...]: builds the ThreadSanitizer tree (build-tsan/,
# only the tests labelled "threads" and what they run) and runs those tests:
# the audio games on SDL's disk output, networking, the collector, the
# debugger link, the asynchronous pass and the unit tests of locks and
# shared tables. A race report fails the test that found it.
# Configure options such as -DDRAVIK_WERROR=ON come from DRAVIK_CMAKE_ARGS.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
read -r -a cmake_args <<< "${DRAVIK_CMAKE_ARGS:-}"
bash "$root/scripts/build.sh" tsan "${cmake_args[@]}"
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$root/scripts/tsan.supp}
bash "$root/scripts/run_tests.sh" "$root/build-tsan" -L threads "$@"
