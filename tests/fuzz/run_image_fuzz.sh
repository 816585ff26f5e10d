#!/usr/bin/env bash
# Builds the image decoders' libFuzzer target with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it for a while.
#   tests/fuzz/run_image_fuzz.sh [SECONDS]   (default 120)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-120}
out="$root/build-fuzz"
mkdir -p "$out/image_corpus" "$out/image_seeds"
clang++ -std=c++20 -g -O1 -I "$root/tests" -o "$out/make_image_seeds" "$root/tests/fuzz/make_image_seeds.cpp" \
  $(pkg-config --cflags --libs libpng libjpeg) -lgif
"$out/make_image_seeds" "$out/image_seeds"
p="$root/src/platform"
i="$root/src/graphics/image"
clang++ -std=c++20 -g -O1 -fno-omit-frame-pointer -I "$root/src" \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -DDRAVIK_SANITIZE=1 \
  -o "$out/image_decode_fuzz" "$root/tests/fuzz/image_decode_fuzz.cpp" \
  "$i/gif_decode.cpp" "$i/jpeg_decode.cpp" "$i/png_decode.cpp" "$i/raw_image.cpp" \
  "$p/console.cpp" "$p/clock.cpp" "$p/memory_manager.cpp" "$p/threads.cpp" "$p/files.cpp" "$p/program_paths.cpp" \
  "$p/save_area.cpp" "$p/checksums.cpp" \
  $(pkg-config --cflags --libs libpng libjpeg sdl2 zlib) -lgif
cd "$out"
# The decoders log to standard output and libraries to standard error; keep the run quiet.
./image_decode_fuzz -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
  -print_final_stats=1 image_corpus image_seeds >/dev/null 2>"$out/image_fuzz.log" || { tail -60 "$out/image_fuzz.log"; exit 1; }
tail -12 "$out/image_fuzz.log"
