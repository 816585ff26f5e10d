#!/usr/bin/env bash
# Builds the platform parsers' libFuzzer target with clang (AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs it for a while.
#   tests/fuzz/run_platform_fuzz.sh [SECONDS]   (default 120)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-120}
out="$root/build-fuzz"
mkdir -p "$out/platform_corpus"
p="$root/src/platform"
clang++ -std=c++20 -g -O1 -fno-omit-frame-pointer -I "$root/src" \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -DDRAVIK_SANITIZE=1 \
  -o "$out/platform_text_fuzz" "$root/tests/fuzz/platform_text_fuzz.cpp" \
  "$p/ini_file.cpp" "$p/memory_stream.cpp" "$p/file_handle.cpp" "$p/save_area.cpp" "$p/files.cpp" \
  "$p/program_paths.cpp" "$p/console.cpp" "$p/clock.cpp" "$p/memory_manager.cpp" "$p/threads.cpp" "$p/checksums.cpp" \
  $(pkg-config --cflags --libs zlib sdl2)
cd "$out"
# Parsers log to standard output; keep the run quiet.
./platform_text_fuzz -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 platform_corpus >/dev/null
