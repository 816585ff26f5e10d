#!/usr/bin/env bash
# Builds the optimised build and compares the platform hash maps and the
# small-block allocator with the standard library. Prints time per run and
# the ratio ours / standard (below 1: ours is faster). Extra arguments go to
# the benchmark program (for example --benchmark_filter=Text).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" play >/dev/null
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# Medians of three runs: other work on the machine makes single runs noisy.
"$root/build/bench/bench_platform" --benchmark_format=json --benchmark_min_time=0.3 \
  --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@" >"$out"
python3 - "$out" <<'PY'
import json, sys
runs = {b["run_name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"]
        if b.get("aggregate_name", "median") == "median"}
pairs = [
    ("integer insert 1M", "BM_IntInsert_CHashMap", "BM_IntInsert_StdUnorderedMap"),
    ("integer insert 1M, no growth", "BM_IntInsertWarm_CHashMap", "BM_IntInsertWarm_StdUnorderedMap"),
    ("integer find 1M", "BM_IntFind_CHashMap", "BM_IntFind_StdUnorderedMap"),
    ("text insert 1M", "BM_TextInsert_CHashMap", "BM_TextInsert_StdUnorderedMap"),
    ("text find 1M", "BM_TextFind_CHashMap", "BM_TextFind_StdUnorderedMap"),
]
pairs.append(("1M appends, growth by 1/8", "BM_GrowByEighth_MemRealloc", "BM_GrowByEighth_Realloc"))
for size in (16, 64, 256):
    pairs.append((f"alloc+free {size} B x10000", f"BM_SmallAlloc_MemAlloc/{size}", f"BM_SmallAlloc_Malloc/{size}"))
print(f"{'case':28} {'ours':>12} {'standard':>12} {'ratio':>7}")
for label, ours, std in pairs:
    if ours not in runs or std not in runs:
        continue
    a, b = runs[ours], runs[std]
    unit = a["time_unit"]
    print(f"{label:28} {a['real_time']:10.2f}{unit:>2} {b['real_time']:10.2f}{unit:>2} {a['real_time'] / b['real_time']:7.2f}")
PY
