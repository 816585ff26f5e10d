#!/usr/bin/env bash
# Sets up, builds the sanitizer build (warnings as errors) and runs every test.
# Arguments go to ctest (e.g. -R game.).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" test -DDRAVIK_WERROR=ON
bash "$root/scripts/run_tests.sh" "$root/build-test" "$@"
