#!/usr/bin/env bash
# Runs bench_ds (optimised build) and the same work in Lua 5.4 round by round,
# the sides alternating, and prints each side's best time and the ratio
# engine / Lua (below 1: the engine is faster). Alternating rounds keep a slow
# spell of a shared machine from falling on one side only. Both sides are
# timed in processor time (Lua's os.clock, the benchmark's cpu_time), so a
# machine busy with other work slows neither side's figure.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bench=${BENCH_DS:-$root/build-rel/bench/bench_ds}
rounds=${ROUNDS:-5}
[ -x "$bench" ] || { echo "compare.sh: $bench not built (bash scripts/build.sh rel)" >&2; exit 2; }
engine_runs=() lua_runs=()
for _ in $(seq "$rounds"); do
  engine_runs+=("$("$bench" --benchmark_format=json --benchmark_repetitions=1 2>/dev/null)")
  lua_runs+=("$(lua5.4 "$root/bench/ds/lua_bench.lua" 1)")
done
python3 - "${#engine_runs[@]}" "${engine_runs[@]}" "${lua_runs[@]}" <<'PY'
import json, sys
n = int(sys.argv[1])
engine_runs, lua_runs = sys.argv[2:2 + n], sys.argv[2 + n:]
engine, lua = {}, {}
for text in engine_runs:
    for b in json.loads(text)["benchmarks"]:
        name = b["run_name"][len("BM_"):]
        engine[name] = min(engine.get(name, float("inf")), b["cpu_time"])
for text in lua_runs:
    for name, ms in (line.split() for line in text.splitlines()):
        lua[name] = min(lua.get(name, float("inf")), float(ms))
print(f"{'work (1,000,000 each of two calls)':<36}{'engine ms':>11}{'lua ms':>9}{'ratio':>8}")
for name in ("MapSetFind", "MapStringKeys", "MapDistinctKeys", "ListAddFind", "GridSetGet"):
    print(f"{name:<36}{engine[name]:>11.2f}{lua[name]:>9.2f}{engine[name] / lua[name]:>8.2f}")
PY
