#!/usr/bin/env bash
# run_tests.sh BUILD_DIR [CTEST ARGS...]: runs a build tree's tests offscreen.
set -euo pipefail
dir=$1
shift
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
jobs=${DRAVIK_JOBS:-$(nproc 2>/dev/null || echo 2)}
cd "$dir"
ctest --output-on-failure --no-tests=error -j "$jobs" "$@"
