#!/usr/bin/env bash
# Sets up, builds the sanitizer build (warnings as errors) and runs every test,
# then plays the whole games again as CI's optimised tree does with its
# game_handlers.* and game_checked.* tests: on the run loop's handlers alone
# and on the checked handlers. Arguments go to ctest for both passes (e.g.
# -R vm_loop_shapes: the game's tests and its two plays).
#
# The plays are tests of the sanitizer tree only while DRAVIK_PATH_PLAYS is
# set (tests/games/CMakeLists.txt), so they run in a pass of their own after
# the first: a play never shares a game's folder with the game's other tests,
# and a plain ctest run there plays each game once.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" test -DDRAVIK_WERROR=ON
status=0
bash "$root/scripts/run_tests.sh" "$root/build-test" "$@" || status=$?
export DRAVIK_PATH_PLAYS=1
# Arguments that select no game (-R test_vm) leave nothing to play again.
# The list is counted whole: `grep -q` would leave at the first line and,
# under pipefail, the write it cut short would fail the test and skip the
# plays without a word.
plays=$(cd "$root/build-test" && ctest -N "$@" -L '^path_plays$' | grep -c '^ *Test *#' || true)
if [ "${plays:-0}" -gt 0 ]; then
  bash "$root/scripts/run_tests.sh" "$root/build-test" "$@" -L '^path_plays$' || status=$?
fi
exit $status
