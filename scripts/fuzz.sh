#!/usr/bin/env bash
# fuzz.sh [SECONDS] [TARGET...]: builds the libFuzzer targets (build-fuzz/,
# clang) and runs each for SECONDS (default 60) on its committed corpus,
# tests/fuzz/corpus/<target>/. New inputs go to build-fuzz/corpus/<target>/;
# a crash, a leak or a time-out fails the run and leaves its input in
# build-fuzz/. DRAVIK_WERROR=ON builds with warnings as errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(loader_fuzz code_exec_fuzz platform_text_fuzz ds_text value_reader debug_symbols command_line image_decode_fuzz file_formats json_parse regexp game_run_fuzz debug_wire_fuzz net_packet_fuzz string_builtins physics_calls)
DRAVIK_TARGETS="${targets[*]}" bash "$root/scripts/build.sh" fuzz -DDRAVIK_WERROR="${DRAVIK_WERROR:-OFF}"
out="$root/build-fuzz"
for t in "${targets[@]}"; do
  seeds="$root/tests/fuzz/corpus/$t"
  if [ ! -d "$seeds" ]; then
    echo "fuzz.sh: no corpus $seeds" >&2
    exit 1
  fi
  mkdir -p "$out/corpus/$t"
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$out/$t-")
  [ -f "$root/tests/fuzz/$t.dict" ] && args+=(-dict="$root/tests/fuzz/$t.dict")
  # The leak check runs for each input (libFuzzer) and at exit (the
  # sanitizer), for every target: code stopped by a report, or left by a
  # script exception, hands back what it held.
  echo "fuzz.sh: $t for ${seconds}s"
  # The parsers log what they read to standard output; keep the run quiet.
  (cd "$out" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1" "./tests/fuzz/$t" "${args[@]}" -detect_leaks=1 "corpus/$t" "$seeds" >"$out/$t.log" 2>&1) || {
    tail -n 60 "$out/$t.log" >&2
    echo "fuzz.sh: $t failed (log: $out/$t.log)" >&2
    exit 1
  }
  grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|Done)" "$out/$t.log" || true
done
