#!/usr/bin/env bash
# build.sh KIND: configures and builds one build tree.
#   play  -> build/       optimised, for playing games
#   test  -> build-test/  with AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-play}
case "$kind" in
  play) dir="$root/build"; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRAVIK_SANITIZE=OFF) ;;
  test) dir="$root/build-test"; flags=(-DCMAKE_BUILD_TYPE=Debug -DDRAVIK_SANITIZE=ON -DDRAVIK_BENCH=OFF) ;;
  *) echo "build.sh: unknown kind '$kind' (play or test)" >&2; exit 2 ;;
esac
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}"
cmake --build "$dir" -j "$jobs"
