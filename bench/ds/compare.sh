#!/usr/bin/env bash
# Runs bench_ds (optimised build) and the same work in Lua 5.4, and prints the
# time of each and the ratio engine / Lua (below 1: the engine is faster).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bench=${BENCH_DS:-$root/build/bench/bench_ds}
[ -x "$bench" ] || { echo "compare.sh: $bench not built (bash scripts/build.sh play)" >&2; exit 2; }
json=$("$bench" --benchmark_format=json --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null)
lua_out=$(lua5.4 "$root/bench/ds/lua_bench.lua")
python3 - "$json" "$lua_out" <<'PY'
import json, sys
engine = {}
for b in json.loads(sys.argv[1])["benchmarks"]:
    if b.get("aggregate_name") == "mean":
        engine[b["run_name"][len("BM_"):]] = b["real_time"]
lua = dict((name, float(ms)) for name, ms in (line.split() for line in sys.argv[2].splitlines()))
print(f"{'work (1,000,000 each of two calls)':<36}{'engine ms':>11}{'lua ms':>9}{'ratio':>8}")
for name in ("MapSetFind", "ListAddFind"):
    print(f"{name:<36}{engine[name]:>11.2f}{lua[name]:>9.2f}{engine[name] / lua[name]:>8.2f}")
PY
