#!/usr/bin/env bash
# Builds the loader's libFuzzer target with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it for a while. The loader builds on
# its own here: engine_services.cpp, which joins it to the other subsystems,
# is left out.
#   tests/fuzz/run_loader_fuzz.sh [SECONDS]   (default 300)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-300}
out="$root/build-fuzz"
mkdir -p "$out/corpus" "$out/seeds"
flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -I "$root/src")
clang++ "${flags[@]}" -o "$out/make_seeds" "$root/tests/fuzz/make_seeds.cpp"
"$out/make_seeds" "$out/seeds"
clang++ "${flags[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -o "$out/loader_fuzz" "$root/tests/fuzz/loader_fuzz.cpp" \
  $(ls "$root"/src/resources/*.cpp | grep -v /engine_services.cpp)
cd "$out"
./loader_fuzz -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -dict="$root/tests/fuzz/loader.dict" -print_final_stats=1 corpus seeds
