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
# The targets run side by side, as many at once as there are processors
# (DRAVIK_FUZZ_JOBS): each is one process on one processor. Each writes its
# outcome beside its log, and the run fails after all have ended if any did.
jobs_max=${DRAVIK_FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}
for t in "${targets[@]}"; do
  if [ ! -d "$root/tests/fuzz/corpus/$t" ]; then
    echo "fuzz.sh: no corpus $root/tests/fuzz/corpus/$t" >&2
    exit 1
  fi
done
run_target() {
  local t=$1 seeds="$root/tests/fuzz/corpus/$1"
  mkdir -p "$out/corpus/$t"
  local args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
              -artifact_prefix="$out/$t-")
  [ -f "$root/tests/fuzz/$t.dict" ] && args+=(-dict="$root/tests/fuzz/$t.dict")
  if (cd "$out" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1" "./tests/fuzz/$t" "${args[@]}" -detect_leaks=1 "corpus/$t" "$seeds" >"$out/$t.log" 2>&1); then
    echo ok >"$out/$t.outcome"
    echo "fuzz.sh: $t: $(grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb)" "$out/$t.log" | tr '\n' ' ')"
  else
    echo failed >"$out/$t.outcome"
  fi
}
for t in "${targets[@]}"; do
  rm -f "$out/$t.outcome"
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || true; done
  echo "fuzz.sh: $t for ${seconds}s"
  run_target "$t" &
done
wait
failed=0
for t in "${targets[@]}"; do
  if [ "$(cat "$out/$t.outcome" 2>/dev/null)" != ok ]; then
    tail -n 60 "$out/$t.log" >&2
    echo "fuzz.sh: $t failed (log: $out/$t.log)" >&2
    failed=1
  fi
done
exit "$failed"
