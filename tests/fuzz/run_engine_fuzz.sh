#!/usr/bin/env bash
# Builds the engine library with clang for fuzzing (AddressSanitizer and
# UndefinedBehaviorSanitizer), links the parser targets that need the whole
# engine (ds text forms, binary value reader, debug-symbols file, command
# line) and runs each on its committed seed corpus for a while.
#   tests/fuzz/run_engine_fuzz.sh [SECONDS-PER-TARGET]   (default 60)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
out="$root/build-fuzz-engine"
san=(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
CC=clang CXX=clang++ cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDRAVIK_TESTS=OFF -DDRAVIK_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="${san[*]} -fsanitize=fuzzer-no-link -DDRAVIK_SANITIZE=1" >/dev/null
ninja -C "$out" -j4 dravik_engine >/dev/null
libs=$(pkg-config --libs zlib libpng libjpeg libzip json-c ogg vorbisidec libpcre2-8 freetype2 sdl2 libcurl \
  libffi libmpg123 libutf8proc gl egl)
cd "$out"
for target in ds_text value_reader debug_symbols command_line; do
  clang++ -std=c++20 -g -O1 "${san[@]}" -fsanitize=fuzzer -DDRAVIK_SANITIZE=1 -I "$root/src" \
    -o "$out/${target}_fuzz" "$root/tests/fuzz/${target}_fuzz.cpp" \
    -Wl,--whole-archive "$out/libdravik_engine.a" -Wl,--no-whole-archive $libs -lgif -lbox2d -ldl
  mkdir -p "$out/corpus_$target"
  # Parsers log to standard output; keep the run quiet.
  "$out/${target}_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$out/corpus_$target" "$root/tests/fuzz/corpus/$target" >/dev/null
done
